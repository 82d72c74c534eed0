#include "utils/permisos.h"

#include "utils/record.h"

namespace Permisos {

QString rol(const QVariantMap &usuario) {
    return record::texto(usuario, QStringLiteral("rol"));
}

bool esAdmin(const QVariantMap &usuario) {
    return rol(usuario) == QLatin1String("admin");
}

} // namespace Permisos
