#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QQueue>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>

class QTcpServer;
class QTcpSocket;

using HeaderList = QList<std::pair<QByteArray, QByteArray>>;

// One request as it arrived on the wire.
struct FakeRequest {
    QByteArray method;
    QByteArray target; // path and query as sent
    QByteArray path;   // without the query
    QByteArray query;  // without "?"
    HeaderList headers;
    QByteArray body;

    QByteArray header(const QByteArray &name) const; // first match, case-insensitive
    int headerCount(const QByteArray &name) const;
    QList<QByteArray> headerNames() const;
    // The body read as a query-encoded form ("+" a blank): "name=value" texts, decoded, in order.
    QStringList formFields() const;
    QByteArray line() const { return method + ' ' + target; }
};

// Keeps the answers given to it until release(): a test chooses the order in which answers arrive.
class FakeHold : public QObject {
    Q_OBJECT

public:
    bool released() const { return m_released; }
    void release();

signals:
    void releasing();

private:
    bool m_released = false;
};

// One scripted answer: any status, headers in order (repeat a name for several Set-Cookie lines),
// body and a delay before it is written or a hold it waits for; or a connection closed without any
// answer.
struct FakeResponse {
    int status = 200;
    HeaderList headers;
    QByteArray body;
    int delayMs = 0;
    bool dropConnection = false;
    QPointer<FakeHold> hold;

    static FakeResponse json(const QByteArray &body, int status = 200);
    static FakeResponse html(const QByteArray &body, int status = 200);
    static FakeResponse redirect(const QByteArray &location, int status = 302);
    static FakeResponse drop();
    FakeResponse &header(const QByteArray &name, const QByteArray &value);
    FakeResponse &delay(int ms);
    FakeResponse &heldBy(FakeHold *hold);
};
Q_DECLARE_METATYPE(FakeResponse)

// A scripted HTTP/1.1 server on a free loopback port, plain or TLS with a throw-away self-signed
// certificate. Answers come, per method and path, from one-shot answers in order, then a handler,
// then a fixed answer; anything else gets 404. Every request is recorded.
class FakeServer : public QObject {
    Q_OBJECT

public:
    using Handler = std::function<FakeResponse(const FakeRequest &)>;

    explicit FakeServer(QObject *parent = nullptr);
    ~FakeServer() override;

    bool listen();
    // TLS with a certificate made by openssl for this run; false when that is not possible.
    bool listenTls();
    quint16 port() const;
    // "http://127.0.0.1:<port>" or "https://127.0.0.1:<port>".
    QString baseAddress() const;

    void on(const QByteArray &method, const QByteArray &path, const FakeResponse &response);
    void onNext(const QByteArray &method, const QByteArray &path, const FakeResponse &response);
    void handle(const QByteArray &method, const QByteArray &path, Handler handler);

    QList<FakeRequest> requests() const { return m_requests; }
    // "METHOD target" of every request, in arrival order.
    QList<QByteArray> lines() const;
    int count(const QByteArray &method, const QByteArray &path) const;
    // The newest request with that method (any when empty) to that path (any when empty); an empty
    // request when there is none.
    FakeRequest last(const QByteArray &method, const QByteArray &path = {}) const;
    // Every request with that method (any when empty) to that path (any when empty), in arrival order.
    QList<FakeRequest> requestsTo(const QByteArray &method, const QByteArray &path = {}) const;
    void clearRequests() { m_requests.clear(); }

signals:
    void requestReceived(const FakeRequest &request);

private:
    struct Route {
        QQueue<FakeResponse> once;
        Handler handler;
        // A list of at most one answer: std::optional here trips a false GCC 12 -Wmaybe-uninitialized in
        // Release.
        QList<FakeResponse> fixed;
    };
    void accept();
    void readFrom(QTcpSocket *socket);
    FakeResponse answer(const FakeRequest &request);
    void write(QTcpSocket *socket, const FakeResponse &response);

    QTcpServer *m_server = nullptr;
    bool m_tls = false;
    QHash<QByteArray, Route> m_routes; // key: "METHOD path"
    QHash<QTcpSocket *, QByteArray> m_buffers;
    QList<FakeRequest> m_requests;
};
