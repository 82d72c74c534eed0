#include "services/http_client.h"

#include "services/app_config.h"

#include <QCoreApplication>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

#include <atomic>
#include <coroutine>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QString kClosedUnfinished = u"la conexión se cerró"_s;

std::atomic<int> exchangesWaiting{0};

// Counts an exchange as waiting from its sending until its waiter has its outcome.
class Waiting {
public:
    Waiting() { ++exchangesWaiting; }
    ~Waiting() { --exchangesWaiting; }
    Q_DISABLE_COPY_MOVE(Waiting)
};

struct LaterDeleter {
    void operator()(QObject *object) const { object->deleteLater(); }
};

// HTTP statuses arrive as "content" or "server" errors; everything else means there was no answer.
bool isHttpAnswer(QNetworkReply::NetworkError error) {
    // 400 is reported as an invalid operation, but it is an answer of the server all the same.
    return error == QNetworkReply::NoError || error == QNetworkReply::ProtocolInvalidOperationError ||
           (error >= QNetworkReply::ContentAccessDenied && error < QNetworkReply::ProtocolUnknownError) ||
           error >= QNetworkReply::InternalServerError;
}

QString failureText(const QNetworkReply &reply, bool connectTimedOut) {
    if (connectTimedOut)
        return u"tiempo de espera agotado al conectar con el servidor"_s;
    switch (reply.error()) {
    case QNetworkReply::TimeoutError:
    case QNetworkReply::OperationCanceledError:
        return u"tiempo de espera agotado"_s;
    case QNetworkReply::ConnectionRefusedError:
        return u"el servidor rechazó la conexión"_s;
    case QNetworkReply::HostNotFoundError:
        return u"no se encontró el servidor"_s;
    case QNetworkReply::RemoteHostClosedError:
        return u"el servidor cerró la conexión"_s;
    case QNetworkReply::SslHandshakeFailedError:
        return u"el certificado del servidor no es válido"_s;
    case QNetworkReply::InsecureRedirectError:
    case QNetworkReply::TooManyRedirectsError:
        return u"redirección no permitida"_s;
    default:
        return reply.errorString();
    }
}

// Waits until the reply finishes or is destroyed unfinished (its manager went away with the service
// that owned it). Either way the request goes on: a caller left waiting forever would be a flow
// nobody resumes.
class ReplyEnd {
public:
    explicit ReplyEnd(QNetworkReply *reply) : m_reply(reply) {}

    bool await_ready() const { return !m_reply || m_reply->isFinished(); }
    void await_suspend(std::coroutine_handle<> handle) {
        const auto resumed = std::make_shared<bool>(false);
        const auto resume = [resumed, handle] {
            if (*resumed)
                return;
            *resumed = true;
            handle.resume();
        };
        // An answer goes on from the event loop, never inside the reply's own signal: the flow may end
        // by deleting the network manager whose timer is still emitting.
        QObject::connect(m_reply, &QNetworkReply::finished, QCoreApplication::instance(), resume,
                         Qt::QueuedConnection);
        // A reply deleted with its manager (its service is going away) wakes the waiter at once: the
        // event loop may never run again (the program is ending), and a queued wake-up would then be
        // dropped with the waiting flows still suspended. The services' flows check that they are
        // still alive after every request.
        QObject::connect(m_reply, &QObject::destroyed, resume);
    }
    void await_resume() const {}

private:
    QPointer<QNetworkReply> m_reply;
};

} // namespace

QByteArray HttpResponse::header(const QByteArray &name) const {
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return QByteArray();
}

QString HttpResponse::setCookies() const {
    const QList<QByteArray> lines = header("Set-Cookie").split('\n');
    QStringList cookies;
    for (const QByteArray &line : lines) {
        if (!line.trimmed().isEmpty())
            cookies << QString::fromUtf8(line);
    }
    return cookies.join(u", "_s);
}

namespace Http {

Request Request::get(const QUrl &url, const Headers &headers) {
    Request request;
    request.method = "GET";
    request.url = url;
    request.headers = headers;
    return request;
}

Request Request::post(const QUrl &url, const Headers &headers, const QByteArray &body) {
    Request request;
    request.method = "POST";
    request.url = url;
    request.headers = headers;
    request.body = body;
    return request;
}

Request Request::post(const QUrl &url, const Headers &headers, QHttpMultiPart *multipart) {
    Request request = post(url, headers, QByteArray());
    request.multipart = multipart;
    return request;
}

Request &Request::transferTimeout(int ms) {
    transferTimeoutMs = ms;
    return *this;
}

Request &Request::connectTimeout(int ms) {
    connectTimeoutMs = ms;
    return *this;
}

Request &Request::noRedirects() {
    followRedirects = false;
    return *this;
}

QString addressRefusal(const QUrl &url) {
    // A path on a refused base address stays relative: the settings explain why.
    if (url.isRelative()) {
        const QString error = AppConfig::instance().error();
        return error.isEmpty() ? u"dirección del servidor no válida"_s : error;
    }
    return AppConfig::checkBaseAddress(
        url.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment).toString());
}

QCoro::Task<Exchange> send(QNetworkAccessManager &network, Request request) {
    std::unique_ptr<QHttpMultiPart> multipart(request.multipart);
    if (const QString refusal = addressRefusal(request.url); !refusal.isEmpty())
        co_return Exchange{std::nullopt, refusal};

    QNetworkRequest req(request.url);
    for (const auto &[name, value] : request.headers)
        req.setRawHeader(name, value);
    req.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    req.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    // Redirects stay on the origin, so headers meant for the server never reach another host.
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, request.followRedirects
                                                                   ? QNetworkRequest::SameOriginRedirectPolicy
                                                                   : QNetworkRequest::ManualRedirectPolicy);
    req.setTransferTimeout(request.transferTimeoutMs);

    QNetworkReply *sent = nullptr;
    if (request.method == "POST" && multipart) {
        sent = network.post(req, multipart.get());
        multipart.release()->setParent(sent);
    } else if (request.method == "POST") {
        sent = network.post(req, request.body);
    } else {
        sent = network.get(req);
    }
    std::unique_ptr<QNetworkReply, LaterDeleter> reply(sent);

    bool connectTimedOut = false;
    std::unique_ptr<QTimer> connectTimer;
    if (request.connectTimeoutMs > 0) {
        connectTimer = std::make_unique<QTimer>();
        connectTimer->setSingleShot(true);
        QObject::connect(connectTimer.get(), &QTimer::timeout, reply.get(),
                         [&connectTimedOut, r = reply.get()] {
                             connectTimedOut = true;
                             r->abort();
                         });
        QObject::connect(reply.get(), &QNetworkReply::requestSent, connectTimer.get(), &QTimer::stop);
        connectTimer->start(request.connectTimeoutMs);
    }

    const Waiting waiting;
    const QPointer<QNetworkReply> alive(sent);
    ReplyEnd end(sent);
    co_await end;
    if (!alive) {
        (void)reply.release(); // already deleted with its manager
        co_return Exchange{std::nullopt, kClosedUnfinished};
    }

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid() || !isHttpAnswer(reply->error()))
        co_return Exchange{std::nullopt, failureText(*reply, connectTimedOut)};
    HttpResponse response;
    response.status = status.toInt();
    response.body = reply->readAll();
    for (const auto &[name, value] : reply->rawHeaderPairs())
        response.headers.append({name, value});
    co_return Exchange{std::move(response), QString()};
}

int waiting() {
    return exchangesWaiting.load();
}

} // namespace Http
