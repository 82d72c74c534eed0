/*
 * Reads portal answer files through TestData by putting "portal/" before the name, and wraps them
 * as JSON answers.
 */
#include "portal_fixtures.h"

#include "test_data.h"

using namespace Qt::StringLiterals;

namespace PortalFixtures {

QByteArray bytes(const QString &name) {
    return TestData::bytes(u"portal/"_s + name);
}

FakeResponse json(const QString &name, int status) {
    return FakeResponse::json(bytes(name), status);
}

} // namespace PortalFixtures
