/*
 * Reads the role text from a staff user's record and checks it against the administrator role.
 */
#include "utils/permisos.h"

#include "utils/record.h"

using namespace Qt::StringLiterals;

namespace Permisos {

QString rol(const QVariantMap &usuario) {
    return record::texto(usuario, u"rol"_s);
}

bool esAdmin(const QVariantMap &usuario) {
    return rol(usuario) == "admin"_L1;
}

} // namespace Permisos
