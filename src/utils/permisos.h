#pragma once

#include <QString>
#include <QVariantMap>

// Role checks on a staff user's record (the signed-in user's, as the session service keeps it).
namespace Permisos {

// The record's `rol` as text; "" without a record or a role.
QString rol(const QVariantMap &usuario);
// Exactly "admin" (case matters) unlocks the management actions.
bool esAdmin(const QVariantMap &usuario);

} // namespace Permisos
