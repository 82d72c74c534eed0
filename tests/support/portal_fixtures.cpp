#include "portal_fixtures.h"

#include <QFile>

namespace PortalFixtures {

QByteArray bytes(const QString &name) {
    QFile file(QStringLiteral(VELMORA_TEST_DATA "/portal/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

FakeResponse json(const QString &name, int status) {
    return FakeResponse::json(bytes(name), status);
}

} // namespace PortalFixtures
