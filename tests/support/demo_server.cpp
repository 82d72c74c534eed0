/*
 * Runs the PHP demo server as a child process for integration tests and reads what it leaves in
 * its data folder. start picks a free loopback port and launches server/serve through bash in a
 * fresh temporary folder, with its output in serve.log. It then polls until the port accepts
 * connections or the process dies; stop terminates the process and kills it if needed. requestLog,
 * clearLog and lastCode read the request log and mail outbox under dataDir. sql runs a statement
 * on the SQLite database through a separate php process, so each of these needs a folder made by
 * start.
 */
#include "demo_server.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

using namespace Qt::StringLiterals;

namespace {

// Port 0 lets the system choose one; the probe closes on return, freeing that port for the server
// to bind.
quint16 freeLoopbackPort() {
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    return probe.serverPort();
}

bool accepts(quint16 port) {
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    // A connection within 200 ms means the server is listening.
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
    // Calling start again restarts the server: the old process is stopped, and replacing m_dir
    // drops the previous folder unless auto-removal was switched off.
    stop();
    m_error.clear();
    m_dir = std::make_unique<QTemporaryDir>();
    // VELMORA_KEEP_DEMO_DATA=1 keeps the folder (database, logs, outbox) for a look after the test.
    m_dir->setAutoRemove(qEnvironmentVariableIntValue("VELMORA_KEEP_DEMO_DATA") == 0);
    if (!m_dir->isValid()) {
        m_error = u"no temporary folder"_s;
        return false;
    }
    m_port = freeLoopbackPort();
    if (m_port == 0) {
        m_error = u"no free port"_s;
        return false;
    }
    const QString script = QStringLiteral(VELMORA_SOURCE_DIR "/server/serve");
    m_process = std::make_unique<QProcess>();
    m_process->setProcessChannelMode(QProcess::MergedChannels);
    m_process->setStandardOutputFile(m_dir->filePath(u"serve.log"_s));
    // The server gets the test process's own pid as --stop-with.
    QStringList arguments = {script,
                             u"--host"_s,
                             u"127.0.0.1"_s,
                             u"--port"_s,
                             QString::number(m_port),
                             u"--data"_s,
                             dataDir(),
                             u"--session-lifetime"_s,
                             QString::number(options.sessionLifetimeSeconds),
                             u"--seed-size"_s,
                             QString::number(options.seedSize),
                             u"--stop-with"_s,
                             QString::number(QCoreApplication::applicationPid())};
    // Limits are passed only when positive, so 0 leaves the server's defaults in force.
    if (options.attemptLimit > 0)
        arguments << u"--attempt-limit"_s << QString::number(options.attemptLimit);
    if (options.attemptWindowSeconds > 0)
        arguments << u"--attempt-window"_s << QString::number(options.attemptWindowSeconds);
    if (!options.publicUrl.isEmpty())
        arguments << u"--public-url"_s << options.publicUrl;
    // The script is given to bash as an argument, so it need not be executable.
    m_process->start(u"bash"_s, arguments);
    // Up to 5 s for the process to launch; on failure, stop clears the process object.
    if (!m_process->waitForStarted(5000)) {
        m_error = u"cannot run "_s + script;
        stop();
        return false;
    }
    // Polls every 50 ms until startTimeoutMs runs out. An exited process fails at once with its
    // log in the error; an accepting port succeeds.
    const QDeadlineTimer deadline(options.startTimeoutMs);
    while (!deadline.hasExpired()) {
        if (m_process->state() == QProcess::NotRunning) {
            m_error = u"server exited: "_s + readText(m_dir->filePath(u"serve.log"_s));
            stop();
            return false;
        }
        if (accepts(m_port))
            return true;
        QThread::msleep(50);
    }
    // The deadline passed without the port accepting connections; the log so far goes into the
    // error.
    m_error = u"server did not answer in time: "_s + readText(m_dir->filePath(u"serve.log"_s));
    stop();
    return false;
}

void DemoServer::stop() {
    if (m_process) {
        // Asks the process to terminate, then kills it if it hasn't finished after 10 s.
        if (m_process->state() != QProcess::NotRunning) {
            m_process->terminate();
            if (!m_process->waitForFinished(10000)) {
                m_process->kill();
                m_process->waitForFinished(5000);
            }
        }
        // Only the process is dropped; m_dir stays, so the logs and database remain readable after
        // stop.
        m_process.reset();
    }
}

bool DemoServer::isRunning() const {
    return m_process && m_process->state() == QProcess::Running;
}

QString DemoServer::baseUrl() const {
    return u"http://127.0.0.1:%1"_s.arg(m_port);
}

QString DemoServer::dataDir() const {
    return m_dir ? m_dir->filePath(u"data"_s) : QString();
}

QStringList DemoServer::requestLog() const {
    QStringList lines;
    // A missing log reads as empty text, giving an empty list.
    const QStringList raw = readText(dataDir() + u"/requests.log"_s).split(u'\n', Qt::SkipEmptyParts);
    for (const QString &line : raw) {
        // "<time> METHOD TARGET STATUS": the time is dropped.
        const int space = line.indexOf(u' ');
        // Lines without a space, or starting with one, are dropped.
        if (space > 0)
            lines << line.mid(space + 1);
    }
    return lines;
}

void DemoServer::clearLog() {
    QFile file(dataDir() + u"/requests.log"_s);
    // The log is truncated in place rather than deleted; a missing file is left alone.
    if (file.exists())
        file.resize(0);
}

QString DemoServer::lastCode(const QString &email) const {
    // Messages start with "==== <time>", then "Para: <address>"; the code is on "Código: NNNNNN".
    static const QRegularExpression codeLine(u"^Código: (\\d{6})$"_s, QRegularExpression::MultilineOption);
    // Splitting on "==== " gives one piece per message, plus whatever precedes the first marker;
    // the walk goes from the newest message back.
    const QStringList messages = readText(dataDir() + u"/outbox.txt"_s).split(u"==== "_s);
    for (auto it = messages.crbegin(); it != messages.crend(); ++it) {
        const QString para = u"\nPara: "_s + email.trimmed() + u'\n';
        if (!it->contains(para, Qt::CaseInsensitive))
            continue;
        // A message to that address without a code line is skipped, and the search continues with
        // older ones.
        const QRegularExpressionMatch m = codeLine.match(*it);
        if (m.hasMatch())
            return m.captured(1);
    }
    return {};
}

QJsonArray DemoServer::sql(const QString &statement) {
    // PHP's own SQLite driver, the one the server uses; the statement goes as an argument.
    static const QString script =
        u"$db = new PDO('sqlite:' . $argv[1]);"
        "$db->setAttribute(PDO::ATTR_ERRMODE, PDO::ERRMODE_EXCEPTION);"
        "$db->exec('PRAGMA busy_timeout = 10000');"
        "echo json_encode($db->query($argv[2])->fetchAll(PDO::FETCH_ASSOC), JSON_INVALID_UTF8_SUBSTITUTE);"_s;
    QProcess php;
    // The database path and the statement go in as argv[1] and argv[2], not inside the script
    // text; memory_limit=-1 lifts PHP's memory cap for large results.
    php.start(u"php"_s,
              {u"-d"_s, u"memory_limit=-1"_s, u"-r"_s, script, dataDir() + u"/velmora.sqlite"_s, statement});
    // Waits up to 2 minutes. With ERRMODE_EXCEPTION, a failing statement ends php with a non-zero
    // code, and its stderr becomes the error.
    if (!php.waitForFinished(120000) || php.exitCode() != 0) {
        m_error = u"sql failed: "_s + QString::fromUtf8(php.readAllStandardError());
        return {};
    }
    // Output that isn't a JSON array gives an empty array.
    return QJsonDocument::fromJson(php.readAllStandardOutput()).array();
}
