#include "portal_fixtures.h"

#include "test_data.h"

namespace PortalFixtures {

QByteArray bytes(const QString &name) {
    return TestData::bytes(QStringLiteral("portal/") + name);
}

FakeResponse json(const QString &name, int status) {
    return FakeResponse::json(bytes(name), status);
}

} // namespace PortalFixtures
