#pragma once

#include <QJsonArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

// Runs server/serve (the PHP demo server) on a free loopback port with a fresh data folder,
// for integration tests over real HTTP. Stopped by stop() or the destructor.
class DemoServer {
public:
    struct Options {
        int sessionLifetimeSeconds = 3600;
        int seedSize = 30; // people in the seeded database; small so that start-up is fast
        int startTimeoutMs = 60000;
        // Failed sign-ins, look-ups and code requests per account before a lock (0: the server's own),
        // and the window in which they count, in seconds (0: the server's own).
        int attemptLimit = 0;
        int attemptWindowSeconds = 0;
        // The address photo addresses start with ("": the server's own, http://127.0.0.1:PORT).
        QString publicUrl;
    };

    DemoServer() = default;
    ~DemoServer();
    DemoServer(const DemoServer &) = delete;
    DemoServer &operator=(const DemoServer &) = delete;

    // Seeds a new database and waits until the server accepts connections.
    bool start(const Options &options);
    bool start() { return start(Options{}); }
    void stop();

    bool isRunning() const;
    QString baseUrl() const; // "http://127.0.0.1:PORT", no trailing slash
    QString dataDir() const;
    QString errorString() const { return m_error; }

    // Lines of the request log as "METHOD /path?query STATUS", oldest first.
    QStringList requestLog() const;
    void clearLog();

    // The last six-digit code written to the outbox for that address, or "".
    QString lastCode(const QString &email) const;

    // Runs one SQL statement of the test's own on the server's database, as data written by an
    // older version or a look at what is stored; the rows it gives (column name to value), or an
    // empty list with errorString() set when it fails.
    QJsonArray sql(const QString &statement);

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QProcess> m_process;
    quint16 m_port = 0;
    QString m_error;
};
