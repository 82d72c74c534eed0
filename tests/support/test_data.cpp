#include "test_data.h"

#include <QFile>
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

FakeResponse answer(const QString &path, int status) {
    return FakeResponse::json(bytes(path), status);
}

} // namespace TestData
