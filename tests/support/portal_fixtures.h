#pragma once

#include "fake_server.h"

#include <QByteArray>
#include <QString>

// Portal answers kept as files under tests/data/portal.
namespace PortalFixtures {

// The file's bytes; empty when it cannot be read (the test then fails on the answer it expected).
QByteArray bytes(const QString &name);
FakeResponse json(const QString &name, int status = 200);

} // namespace PortalFixtures
