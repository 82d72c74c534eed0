#pragma once

#include "services/list_snapshot.h"

#include <QByteArray>
#include <QCoroTask>
#include <QJsonValue>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

// Copies of the last answer of each long list, so that a list shows at once before the server answers.
// Each entry is its own file "cache_v1_" + name in the program's data folder holding {ts, data}; files
// are encoded, decoded and written on one background thread, in call order, so a later save wins and
// a load sees every save made before it.
class DataCache {
public:
    static QCoro::Task<> save(QString name, QVariant payload);
    // The payload as saved, or none when there is no readable entry.
    static QCoro::Task<std::optional<QVariant>> load(QString name);
    // The same entries as JSON values: long lists stay in JSON's compact form instead of becoming
    // a map per record.
    static QCoro::Task<> saveJson(QString name, QJsonValue payload);
    // The same with the payload already written as compact JSON text by this program (a list kept as
    // its text): it is stored as it is.
    static QCoro::Task<> saveJsonText(QString name, QByteArray payload);
    static QCoro::Task<std::optional<QJsonValue>> loadJson(QString name);
    // The snapshot of list `name` for `owner` (ListSnapshot), written beside the entries and in order
    // with them; `contents` gives its first rows and whole list, and runs on the background thread.
    using SnapshotContents = std::function<ListSnapshot::Rows()>;
    static QCoro::Task<> saveSnapshot(QString name, QString owner, SnapshotContents contents);
    // The snapshot, or none when there is none that can be trusted.
    static QCoro::Task<std::optional<ListSnapshot::Contents>> loadSnapshot(QString name, QString owner);
    // Removes every cache entry and every snapshot, and nothing else.
    static QCoro::Task<> clear();

    static QString folder();
};
