#pragma once

#include <QString>
#include <QVariant>

// The plain preference store of the program (QSettings, organization "Velmora", application "velmora").
// Only non-secret values go here: credentials and cookies belong in SecretStore.
namespace Preferences {

QVariant value(const QString &key);
// The stored text, or "" when the key is missing.
QString text(const QString &key);
bool contains(const QString &key);
void setValue(const QString &key, const QVariant &value);
void remove(const QString &key);
// Where the platform keeps the preferences (a file on Linux).
QString location();

} // namespace Preferences
