/*
 * Counts how many of the fixed profile keys hold text and turns that count into a fraction, a
 * rounded percentage and a complete flag.
 */
#include "screens/portal/perfil_completitud.h"

#include "utils/record.h"

using namespace Qt::StringLiterals;

const QStringList &PerfilCompletitud::claves() {
    static const QStringList kClaves{
        u"telefono"_s,   u"fecha_nacimiento"_s, u"ciudad"_s,         u"estatura"_s,
        u"peso"_s,       u"talla_camisa"_s,     u"talla_pantalon"_s, u"talla_calzado"_s,
        u"color_ojos"_s, u"color_cabello"_s,    u"instagram"_s};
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
    // Rounded like attendance: 5 of 11 gives 1011 / 22 = 45.
    return (200 * llenos + total) / (2 * total);
}

bool PerfilCompletitud::completo() const {
    // Complete only when all eleven keys are filled.
    return llenos == claves().size();
}
