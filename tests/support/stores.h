#pragma once

#include <QString>

#include <optional>

// The process-wide stores of the program, for tests: everything a session leaves behind.
namespace TestStores {

// Removes the session keys from the secure store and the preferences, and every cache entry.
// The first call also takes the keyring for this test process (see lockKeyring).
void reset();
// Removes the portal's session keys from the secure store and its person record from the preferences.
void resetPortal();
// All test programs of one run share one keyring and the same keys: a program that uses it holds
// this lock until it ends, so programs running in parallel do not change each other's secrets.
void lockKeyring();
std::optional<QString> secret(const QString &key);
void setSecret(const QString &key, const QString &value);
// Every byte under the user's configuration and data folders (preferences, settings, cache).
QByteArray allPlainFiles();

} // namespace TestStores
