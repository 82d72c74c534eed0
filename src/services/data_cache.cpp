/*
 * Keeps copies of list answers as small JSON files in the program's data folder. Every save, load,
 * snapshot and clear is queued as a task on one single-thread pool, and the coroutine awaits that
 * task's QFuture. The work runs off the UI thread, and the tasks run one at a time in the order
 * they were queued. Each entry wraps its payload with a millisecond timestamp. Entries are written
 * through QSaveFile, so a failed write leaves the previous file.
 */
#include "services/data_cache.h"

#include <QCoroFuture>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>
#include <QThreadPool>
#include <QtConcurrent>

using namespace Qt::StringLiterals;

namespace {

const QString kPrefix = u"cache_v1_"_s;

// One worker keeps the file operations in call order.
QThreadPool &worker() {
    // With one thread and equal priorities, queued tasks run one at a time in the order they were
    // started, which is what makes a later save win.
    static QThreadPool *pool = [] {
        auto *p = new QThreadPool;
        p->setMaxThreadCount(1);
        return p;
    }();
    return *pool;
}

QString entryPath(const QString &folder, const QString &name) {
    // Name "pedidos" gives folder + "/cache_v1_pedidos".
    return folder + QLatin1Char('/') + kPrefix + name;
}

void writeEntryText(const QString &dir, const QString &name, const QByteArray &text) {
    // If the folder cannot be created, the save does nothing and reports nothing.
    if (!QDir().mkpath(dir))
        return;
    QSaveFile file(entryPath(dir, name));
    // commit happens only when every byte was written; otherwise QSaveFile discards the temporary
    // file and the old entry stays.
    if (file.open(QIODevice::WriteOnly) && file.write(text) == text.size())
        file.commit();
}

void writeEntry(const QString &dir, const QString &name, const QJsonValue &payload, qint64 ts) {
    const QJsonObject entry{{u"ts"_s, ts}, {u"data"_s, payload}};
    writeEntryText(dir, name, QJsonDocument(entry).toJson(QJsonDocument::Compact));
}

std::optional<QJsonValue> readEntry(const QString &dir, const QString &name) {
    QFile file(entryPath(dir, name));
    // A missing file, broken JSON, a non-object or an entry without "data" all give none. A stored
    // "data": null comes back as a null value, not as none.
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    const QJsonObject entry = doc.object();
    if (!entry.contains("data"_L1))
        return std::nullopt;
    return entry.value("data"_L1);
}

} // namespace

QString DataCache::folder() {
    // A fixed subfolder of the shared data location, the same one clear() empties.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + u"/Velmora/velmora"_s;
}

QCoro::Task<> DataCache::save(QString name, QVariant payload) {
    const QString dir = folder();
    // The timestamp is taken when the call is made, not when the worker writes.
    const qint64 ts = QDateTime::currentMSecsSinceEpoch();
    // The conversion of a large list happens on the worker too.
    const QFuture<void> done = QtConcurrent::run(
        &worker(), [dir, name, payload, ts] { writeEntry(dir, name, QJsonValue::fromVariant(payload), ts); });
    co_await done;
}

QCoro::Task<> DataCache::saveJson(QString name, QJsonValue payload) {
    const QString dir = folder();
    const qint64 ts = QDateTime::currentMSecsSinceEpoch();
    const QFuture<void> done =
        QtConcurrent::run(&worker(), [dir, name, payload, ts] { writeEntry(dir, name, payload, ts); });
    co_await done;
}

QCoro::Task<> DataCache::saveJsonText(QString name, QByteArray payload) {
    const QString dir = folder();
    const qint64 ts = QDateTime::currentMSecsSinceEpoch();
    const QFuture<void> done = QtConcurrent::run(&worker(), [dir, name, payload, ts] {
        // What writeEntry writes for the same payload: the keys in QJsonObject's (sorted) order.
        writeEntryText(dir, name, "{\"data\":" + payload + ",\"ts\":" + QByteArray::number(ts) + '}');
    });
    co_await done;
}

QCoro::Task<std::optional<QVariant>> DataCache::load(QString name) {
    const QString dir = folder();
    const auto read = [dir, name]() -> std::optional<QVariant> {
        const std::optional<QJsonValue> payload = readEntry(dir, name);
        // Arrays come back as QVariantList and objects as QVariantMap, as QJsonValue::toVariant
        // converts them.
        return payload ? std::optional(payload->toVariant()) : std::nullopt;
    };
    const QFuture<std::optional<QVariant>> done = QtConcurrent::run(&worker(), read);
    const std::optional<QVariant> payload = co_await done;
    co_return payload;
}

QCoro::Task<std::optional<QJsonValue>> DataCache::loadJson(QString name) {
    const QString dir = folder();
    const QFuture<std::optional<QJsonValue>> done =
        QtConcurrent::run(&worker(), [dir, name] { return readEntry(dir, name); });
    const std::optional<QJsonValue> payload = co_await done;
    co_return payload;
}

QCoro::Task<> DataCache::saveSnapshot(QString name, QString owner, SnapshotContents contents) {
    const QString file = ListSnapshot::path(folder(), name, owner);
    // contents() is called on the worker, so building the rows also stays off the UI thread and
    // runs in order with the entries.
    const QFuture<void> done = QtConcurrent::run(
        &worker(), [file, owner, contents] { ListSnapshot::write(file, owner, contents()); });
    co_await done;
}

QCoro::Task<std::optional<ListSnapshot::Contents>> DataCache::loadSnapshot(QString name, QString owner) {
    const QString file = ListSnapshot::path(folder(), name, owner);
    const QFuture<std::optional<ListSnapshot::Contents>> done =
        QtConcurrent::run(&worker(), [file, owner] { return ListSnapshot::read(file, owner); });
    std::optional<ListSnapshot::Contents> contents = co_await done;
    co_return contents;
}

QCoro::Task<> DataCache::clear() {
    const QString dir = folder();
    const auto removeEntries = [dir] {
        // Only files carrying the entry prefix or the snapshot prefix are removed, hidden ones
        // included; every other file and every subfolder stays.
        QDir folder(dir);
        const QStringList entries =
            folder.entryList({kPrefix + QLatin1Char('*'), ListSnapshot::prefix() + QLatin1Char('*')},
                             QDir::Files | QDir::Hidden);
        for (const QString &entry : entries)
            folder.remove(entry);
    };
    const QFuture<void> done = QtConcurrent::run(&worker(), removeEntries);
    co_await done;
}
