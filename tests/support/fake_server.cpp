/*
 * Serves scripted HTTP/1.1 answers on a loopback port. accept() hooks each new socket to
 * readFrom(), which buffers the socket's bytes and cuts out every complete request. Each request
 * is recorded and signalled, and answer() picks the reply for its route. write() sends that reply
 * at once, after a delay or once a FakeHold is released, or the socket is aborted instead. Routes
 * are keyed by method and path and can be scripted before or after listening. Until listen() or
 * listenTls() succeeds, port() is 0.
 */
#include "fake_server.h"

#include <QFile>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// Any code not listed here, such as 403, is sent with the reason "Status".
QByteArray reason(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 302:
        return "Found";
    case 401:
        return "Unauthorized";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}

// The query is not part of the key, so "GET /a?x=1" and "GET /a" share one route.
QByteArray routeKey(const QByteArray &method, const QByteArray &path) {
    return method + ' ' + path;
}

} // namespace

QByteArray FakeRequest::header(const QByteArray &name) const {
    // With no match the result is a null QByteArray.
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return QByteArray();
}

// Counts repeated headers, which header() alone cannot reveal.
int FakeRequest::headerCount(const QByteArray &name) const {
    return int(std::count_if(headers.begin(), headers.end(), [&name](const auto &h) {
        return h.first.compare(name, Qt::CaseInsensitive) == 0;
    }));
}

QStringList FakeRequest::formFields() const {
    QStringList fields;
    for (const QByteArray &pair : body.split('&')) {
        const qsizetype eq = pair.indexOf('=');
        const auto decode = [](QByteArray text) {
            // "+" becomes a blank before percent-decoding, so a literal plus must arrive as %2B.
            // For example, "a=1+2&b=%C3%A9" gives "a=1 2" and "b=é".
            return QString::fromUtf8(QByteArray::fromPercentEncoding(text.replace('+', ' ')));
        };
        fields << decode(pair.left(eq)) + u'=' + decode(pair.mid(eq + 1));
    }
    return fields;
}

QList<QByteArray> FakeRequest::headerNames() const {
    QList<QByteArray> names;
    for (const auto &header : headers)
        names << header.first;
    return names;
}

FakeResponse FakeResponse::json(const QByteArray &body, int status) {
    FakeResponse r;
    r.status = status;
    r.body = body;
    r.headers.append({QByteArray("Content-Type"), QByteArray("application/json; charset=utf-8")});
    return r;
}

FakeResponse FakeResponse::html(const QByteArray &body, int status) {
    FakeResponse r;
    r.status = status;
    r.body = body;
    r.headers.append({QByteArray("Content-Type"), QByteArray("text/html; charset=utf-8")});
    return r;
}

FakeResponse FakeResponse::redirect(const QByteArray &location, int status) {
    FakeResponse r;
    r.status = status;
    // No body and no Content-Type; write() still adds "Content-Length: 0".
    r.headers.append({"Location", location});
    return r;
}

FakeResponse FakeResponse::drop() {
    FakeResponse r;
    // Status and headers are ignored because write() aborts the socket instead.
    r.dropConnection = true;
    return r;
}

FakeResponse &FakeResponse::header(const QByteArray &name, const QByteArray &value) {
    // Appends rather than replaces, so the same name may appear several times.
    headers.append({name, value});
    return *this;
}

FakeResponse &FakeResponse::delay(int ms) {
    delayMs = ms;
    return *this;
}

// hold is a QPointer. If the hold is deleted before the request arrives, the answer goes out as if
// it had no hold.
FakeResponse &FakeResponse::heldBy(FakeHold *by) {
    hold = by;
    return *this;
}

void FakeHold::release() {
    // The flag is set before the signal, so answers that arrive after release are written at once.
    m_released = true;
    emit releasing();
}

FakeServer::FakeServer(QObject *parent) : QObject(parent) {}

FakeServer::~FakeServer() = default;

bool FakeServer::listen() {
    m_server = new QTcpServer(this);
    connect(m_server, &QTcpServer::pendingConnectionAvailable, this, &FakeServer::accept);
    // Port 0 lets the system choose a free port, which port() then reports. Each call creates a
    // new QTcpServer.
    return m_server->listen(QHostAddress::LocalHost, 0);
}

bool FakeServer::listenTls() {
    // The directory and its files are removed when this returns, after both files have been read
    // into memory.
    QTemporaryDir dir;
    const QString keyPath = dir.filePath(u"key.pem"_s);
    const QString certPath = dir.filePath(u"cert.pem"_s);
    QProcess openssl;
    openssl.start(u"openssl"_s, {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                                 "-nodes", "-keyout", keyPath, "-out", certPath, "-days", "2", "-subj",
                                 "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"});
    // Gives up after 30 seconds or on a non-zero exit, and the server is left not listening.
    if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0)
        return false;
    QFile keyFile(keyPath), certFile(certPath);
    if (!keyFile.open(QIODevice::ReadOnly) || !certFile.open(QIODevice::ReadOnly))
        return false;
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    config.setPrivateKey(QSslKey(keyFile.readAll(), QSsl::Ec));
    config.setLocalCertificate(QSslCertificate(certFile.readAll()));
    auto *server = new QSslServer(this);
    server->setSslConfiguration(config);
    m_server = server;
    // Set here so that baseAddress() switches to https only once the TLS server is in place.
    m_tls = true;
    connect(m_server, &QTcpServer::pendingConnectionAvailable, this, &FakeServer::accept);
    return m_server->listen(QHostAddress::LocalHost, 0);
}

quint16 FakeServer::port() const {
    return m_server ? m_server->serverPort() : 0;
}

QString FakeServer::baseAddress() const {
    return u"%1://127.0.0.1:%2"_s.arg(m_tls ? "https" : "http").arg(port());
}

void FakeServer::on(const QByteArray &method, const QByteArray &path, const FakeResponse &response) {
    // Replaces any earlier fixed answer, so the list never holds more than one entry.
    m_routes[routeKey(method, path)].fixed = {response};
}

void FakeServer::onNext(const QByteArray &method, const QByteArray &path, const FakeResponse &response) {
    // Queued answers are used once each, oldest first, ahead of a handler or a fixed answer.
    m_routes[routeKey(method, path)].once.enqueue(response);
}

void FakeServer::handle(const QByteArray &method, const QByteArray &path, Handler handler) {
    m_routes[routeKey(method, path)].handler = std::move(handler);
}

QList<QByteArray> FakeServer::lines() const {
    QList<QByteArray> out;
    for (const FakeRequest &request : m_requests)
        out << request.line();
    return out;
}

int FakeServer::count(const QByteArray &method, const QByteArray &path) const {
    return int(std::count_if(m_requests.begin(), m_requests.end(),
                             [&](const FakeRequest &r) { return r.method == method && r.path == path; }));
}

FakeRequest FakeServer::last(const QByteArray &method, const QByteArray &path) const {
    for (auto it = m_requests.crbegin(); it != m_requests.crend(); ++it)
        if ((method.isEmpty() || it->method == method) && (path.isEmpty() || it->path == path))
            return *it;
    return {};
}

QList<FakeRequest> FakeServer::requestsTo(const QByteArray &method, const QByteArray &path) const {
    QList<FakeRequest> found;
    for (const FakeRequest &request : m_requests)
        if ((method.isEmpty() || request.method == method) && (path.isEmpty() || request.path == path))
            found << request;
    return found;
}

void FakeServer::accept() {
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        // Parented to the server, so sockets still open are deleted with it.
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_buffers.remove(socket);
            socket->deleteLater();
        });
        // Without this, bytes that arrived before readyRead was connected would wait for the next
        // read.
        if (socket->bytesAvailable() > 0)
            readFrom(socket);
    }
}

void FakeServer::readFrom(QTcpSocket *socket) {
    QByteArray &buffer = m_buffers[socket];
    buffer.append(socket->readAll());
    // Several requests may follow each other on one kept-alive connection.
    for (;;) {
        const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
        if (headEnd < 0)
            return;
        // Lines are split on "\n" and then trimmed, which drops each trailing "\r".
        const QList<QByteArray> headLines = buffer.left(headEnd).split('\n');
        FakeRequest request;
        const QList<QByteArray> requestLine = headLines.value(0).trimmed().split(' ');
        request.method = requestLine.value(0);
        request.target = requestLine.value(1);
        const qsizetype mark = request.target.indexOf('?');
        request.path = mark < 0 ? request.target : request.target.left(mark);
        request.query = mark < 0 ? QByteArray() : request.target.mid(mark + 1);
        for (qsizetype i = 1; i < headLines.size(); ++i) {
            const QByteArray line = headLines[i].trimmed();
            const qsizetype colon = line.indexOf(':');
            if (colon > 0)
                request.headers.append({line.left(colon), line.mid(colon + 1).trimmed()});
        }
        // Without a Content-Length header this is 0 and the body is empty.
        const qsizetype length = request.header("Content-Length").toLongLong();
        // Waits for the whole body. With headEnd 40 and length 10, 54 bytes must be buffered.
        if (buffer.size() < headEnd + 4 + length)
            return;
        request.body = buffer.mid(headEnd + 4, length);
        buffer.remove(0, headEnd + 4 + length);

        // Recorded and signalled before answering. A handler therefore sees the current request in
        // requests(), and a directly connected slot can still script this request's answer with
        // onNext.
        m_requests.append(request);
        emit requestReceived(request);
        const FakeResponse response = answer(request);
        if (response.hold && !response.hold->released()) {
            // The socket is the context, so a socket that closes meanwhile never gets the answer.
            // Answers reach the client in the order their holds are released, not the order of the
            // requests.
            connect(
                response.hold, &FakeHold::releasing, socket,
                [this, socket, response] { write(socket, response); }, Qt::SingleShotConnection);
        } else if (response.delayMs > 0) {
            // A held answer ignores delayMs. A delayed answer is written when the timer fires,
            // unless its socket is gone.
            QTimer::singleShot(response.delayMs, socket,
                               [this, socket, response] { write(socket, response); });
        } else if (response.dropConnection) {
            // Returns so the loop reads no further from the dropped buffer.
            socket->abort(); // drops this socket's buffer too
            return;
        } else {
            write(socket, response);
        }
    }
}

FakeResponse FakeServer::answer(const FakeRequest &request) {
    auto route = m_routes.find(routeKey(request.method, request.path));
    if (route == m_routes.end())
        return FakeResponse::json(R"({"ok":false,"error":"no route"})", 404);
    // One-shot answers come before a handler too, which is how onNext overrides a scripted
    // endpoint.
    if (!route->once.isEmpty())
        return route->once.dequeue();
    if (route->handler)
        return route->handler(request);
    if (!route->fixed.isEmpty())
        return route->fixed.first();
    // Reached by a route with an emptied queue, no handler and no fixed answer.
    return FakeResponse::json(R"({"ok":false,"error":"no answer"})", 404);
}

void FakeServer::write(QTcpSocket *socket, const FakeResponse &response) {
    // Also reached for a drop that was held or delayed.
    if (response.dropConnection) {
        socket->abort();
        return;
    }
    QByteArray out =
        "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reason(response.status) + "\r\n";
    for (const auto &[name, value] : response.headers)
        out += name + ": " + value + "\r\n";
    // Always added from the body's size, so a Content-Length among the scripted headers would be
    // sent twice.
    out += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n\r\n";
    out += response.body;
    socket->write(out);
}
