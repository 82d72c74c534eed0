#pragma once

#include <QString>

// What every test program starts with (see offline.cpp).
namespace Offline {

// Nothing listens on this loopback port: a connection is refused at once.
constexpr int kRefusedPort = 1;
// The base address every test program starts with.
QString refusedAddress();
bool isLoopback(const QString &host);

} // namespace Offline
