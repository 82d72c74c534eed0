#pragma once

#include <QString>

class AuthService;

// Role checks on the signed-in staff user's record.
namespace Permisos {

// The record's `rol` as text; "" without a record or a role.
QString rol(const AuthService &auth);
QString rol();
// Exactly "admin" (case matters) unlocks the management actions.
bool esAdmin(const AuthService &auth);
bool esAdmin();

} // namespace Permisos
