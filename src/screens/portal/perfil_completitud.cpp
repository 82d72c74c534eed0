#include "screens/portal/perfil_completitud.h"

#include "utils/record.h"

const QStringList &PerfilCompletitud::claves() {
    static const QStringList kClaves{QStringLiteral("telefono"),       QStringLiteral("fecha_nacimiento"),
                                     QStringLiteral("ciudad"),         QStringLiteral("estatura"),
                                     QStringLiteral("peso"),           QStringLiteral("talla_camisa"),
                                     QStringLiteral("talla_pantalon"), QStringLiteral("talla_calzado"),
                                     QStringLiteral("color_ojos"),     QStringLiteral("color_cabello"),
                                     QStringLiteral("instagram")};
    return kClaves;
}

PerfilCompletitud PerfilCompletitud::de(const QVariantMap &persona) {
    PerfilCompletitud p;
    for (const QString &clave : claves())
        p.llenos += record::texto(persona, clave).trimmed().isEmpty() ? 0 : 1;
    return p;
}

double PerfilCompletitud::valor() const {
    return double(llenos) / claves().size();
}

int PerfilCompletitud::porcentaje() const {
    const int total = int(claves().size());
    return (200 * llenos + total) / (2 * total);
}

bool PerfilCompletitud::completo() const {
    return llenos == claves().size();
}
