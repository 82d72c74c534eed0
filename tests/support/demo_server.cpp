#include "demo_server.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

namespace {

quint16 freeLoopbackPort() {
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    return probe.serverPort();
}

bool accepts(quint16 port) {
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    return socket.waitForConnected(200);
}

QString readText(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

} // namespace

DemoServer::~DemoServer() {
    stop();
}

bool DemoServer::start(const Options &options) {
    stop();
    m_error.clear();
    m_dir = std::make_unique<QTemporaryDir>();
    // VELMORA_KEEP_DEMO_DATA=1 keeps the folder (database, logs, outbox) for a look after the test.
    m_dir->setAutoRemove(qEnvironmentVariableIntValue("VELMORA_KEEP_DEMO_DATA") == 0);
    if (!m_dir->isValid()) {
        m_error = QStringLiteral("no temporary folder");
        return false;
    }
    m_port = freeLoopbackPort();
    if (m_port == 0) {
        m_error = QStringLiteral("no free port");
        return false;
    }
    const QString script = QStringLiteral(VELMORA_SOURCE_DIR "/server/serve");
    m_process = std::make_unique<QProcess>();
    m_process->setProcessChannelMode(QProcess::MergedChannels);
    m_process->setStandardOutputFile(m_dir->filePath(QStringLiteral("serve.log")));
    QStringList arguments = {script,
                             QStringLiteral("--host"),
                             QStringLiteral("127.0.0.1"),
                             QStringLiteral("--port"),
                             QString::number(m_port),
                             QStringLiteral("--data"),
                             dataDir(),
                             QStringLiteral("--session-lifetime"),
                             QString::number(options.sessionLifetimeSeconds),
                             QStringLiteral("--seed-size"),
                             QString::number(options.seedSize),
                             QStringLiteral("--stop-with"),
                             QString::number(QCoreApplication::applicationPid())};
    if (options.attemptLimit > 0)
        arguments << QStringLiteral("--attempt-limit") << QString::number(options.attemptLimit);
    if (options.attemptWindowSeconds > 0)
        arguments << QStringLiteral("--attempt-window") << QString::number(options.attemptWindowSeconds);
    if (!options.publicUrl.isEmpty())
        arguments << QStringLiteral("--public-url") << options.publicUrl;
    m_process->start(QStringLiteral("bash"), arguments);
    if (!m_process->waitForStarted(5000)) {
        m_error = QStringLiteral("cannot run ") + script;
        stop();
        return false;
    }
    const QDeadlineTimer deadline(options.startTimeoutMs);
    while (!deadline.hasExpired()) {
        if (m_process->state() == QProcess::NotRunning) {
            m_error =
                QStringLiteral("server exited: ") + readText(m_dir->filePath(QStringLiteral("serve.log")));
            stop();
            return false;
        }
        if (accepts(m_port))
            return true;
        QThread::msleep(50);
    }
    m_error = QStringLiteral("server did not answer in time: ") +
              readText(m_dir->filePath(QStringLiteral("serve.log")));
    stop();
    return false;
}

void DemoServer::stop() {
    if (m_process) {
        if (m_process->state() != QProcess::NotRunning) {
            m_process->terminate();
            if (!m_process->waitForFinished(10000)) {
                m_process->kill();
                m_process->waitForFinished(5000);
            }
        }
        m_process.reset();
    }
}

bool DemoServer::isRunning() const {
    return m_process && m_process->state() == QProcess::Running;
}

QString DemoServer::baseUrl() const {
    return QStringLiteral("http://127.0.0.1:%1").arg(m_port);
}

QString DemoServer::dataDir() const {
    return m_dir ? m_dir->filePath(QStringLiteral("data")) : QString();
}

QStringList DemoServer::requestLog() const {
    QStringList lines;
    const QStringList raw =
        readText(dataDir() + QStringLiteral("/requests.log")).split(u'\n', Qt::SkipEmptyParts);
    for (const QString &line : raw) {
        // "<time> METHOD TARGET STATUS": the time is dropped.
        const int space = line.indexOf(u' ');
        if (space > 0)
            lines << line.mid(space + 1);
    }
    return lines;
}

void DemoServer::clearLog() {
    QFile file(dataDir() + QStringLiteral("/requests.log"));
    if (file.exists())
        file.resize(0);
}

QString DemoServer::lastCode(const QString &email) const {
    // Messages start with "==== <time>", then "Para: <address>"; the code is on "Código: NNNNNN".
    static const QRegularExpression codeLine(QStringLiteral("^Código: (\\d{6})$"),
                                             QRegularExpression::MultilineOption);
    const QStringList messages =
        readText(dataDir() + QStringLiteral("/outbox.txt")).split(QStringLiteral("==== "));
    for (auto it = messages.crbegin(); it != messages.crend(); ++it) {
        const QString para = QStringLiteral("\nPara: ") + email.trimmed() + u'\n';
        if (!it->contains(para, Qt::CaseInsensitive))
            continue;
        const QRegularExpressionMatch m = codeLine.match(*it);
        if (m.hasMatch())
            return m.captured(1);
    }
    return {};
}

QJsonArray DemoServer::sql(const QString &statement) {
    // PHP's own SQLite driver, the one the server uses; the statement goes as an argument.
    static const QString script = QStringLiteral(
        "$db = new PDO('sqlite:' . $argv[1]);"
        "$db->setAttribute(PDO::ATTR_ERRMODE, PDO::ERRMODE_EXCEPTION);"
        "$db->exec('PRAGMA busy_timeout = 10000');"
        "echo json_encode($db->query($argv[2])->fetchAll(PDO::FETCH_ASSOC), JSON_INVALID_UTF8_SUBSTITUTE);");
    QProcess php;
    php.start(QStringLiteral("php"),
              {QStringLiteral("-d"), QStringLiteral("memory_limit=-1"), QStringLiteral("-r"), script,
               dataDir() + QStringLiteral("/velmora.sqlite"), statement});
    if (!php.waitForFinished(120000) || php.exitCode() != 0) {
        m_error = QStringLiteral("sql failed: ") + QString::fromUtf8(php.readAllStandardError());
        return {};
    }
    return QJsonDocument::fromJson(php.readAllStandardOutput()).array();
}
