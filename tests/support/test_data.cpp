/*
 * Reads files below the VELMORA_TEST_DATA folder and turns them into maps, lists, edited JSON or
 * scripted answers. Every helper goes through bytes(), so an unreadable file becomes an empty
 * document rather than an error.
 */
#include "test_data.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace TestData {

QByteArray bytes(const QString &path) {
    QFile file(QStringLiteral(VELMORA_TEST_DATA "/") + path);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("test data %s: %s", qPrintable(path), qPrintable(file.errorString()));
        return {};
    }
    return file.readAll();
}

QVariantMap map(const QString &path) {
    return QJsonDocument::fromJson(bytes(path)).object().toVariantMap();
}

QVariantList list(const QString &path, const QString &key) {
    return map(path).value(key).toList();
}

QByteArray withEntry(const QString &path, const QString &key, const QVariantMap &entry) {
    // An unreadable file or a missing key yields an empty object or list, so the result is then
    // just {key: [entry]}.
    QJsonObject object = QJsonDocument::fromJson(bytes(path)).object();
    QJsonArray list = object.value(key).toArray();
    list.append(QJsonObject::fromVariantMap(entry));
    object.insert(key, list);
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

FakeResponse answer(const QString &path, int status) {
    return FakeResponse::json(bytes(path), status);
}

} // namespace TestData
