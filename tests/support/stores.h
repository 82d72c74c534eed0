#pragma once

#include <QString>

#include <optional>

// The process-wide stores of the program, for tests: everything a session leaves behind.
namespace TestStores {

// Removes the session keys from the secure store and the preferences, and every cache entry.
void reset();
std::optional<QString> secret(const QString &key);
void setSecret(const QString &key, const QString &value);
// Every byte under the user's configuration and data folders (preferences, settings, cache).
QByteArray allPlainFiles();

} // namespace TestStores
