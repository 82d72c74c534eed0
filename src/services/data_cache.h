#pragma once

#include <QCoroTask>
#include <QJsonValue>
#include <QString>
#include <QVariant>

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
    static QCoro::Task<std::optional<QJsonValue>> loadJson(QString name);
    // Removes every cache entry and nothing else.
    static QCoro::Task<> clear();

    static QString folder();
};
