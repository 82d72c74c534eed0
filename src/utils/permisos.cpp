#include "utils/permisos.h"

#include "services/auth_service.h"

namespace Permisos {

QString rol(const AuthService &auth) {
    return auth.userData().value(QStringLiteral("rol")).toString();
}

QString rol() {
    return rol(AuthService::instance());
}

bool esAdmin(const AuthService &auth) {
    return rol(auth) == QLatin1String("admin");
}

bool esAdmin() {
    return esAdmin(AuthService::instance());
}

} // namespace Permisos
