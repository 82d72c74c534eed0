#include "screens/portal/asistencia_resumen.h"

#include "theme/app_theme.h"
#include "utils/record.h"

namespace {

constexpr int kPuntos = 10;

bool presente(const QVariant &registro) {
    return record::flag(registro.toMap(), QStringLiteral("presente"), record::FormaSi::Verdadero);
}

} // namespace

AsistenciaResumen AsistenciaResumen::de(const QVariantList &asistencias) {
    AsistenciaResumen r;
    r.total = int(asistencias.size());
    bool seguida = true;
    for (const QVariant &registro : asistencias) {
        const bool vino = presente(registro);
        r.presentes += vino ? 1 : 0;
        seguida = seguida && vino;
        r.racha += seguida ? 1 : 0;
    }
    const int mostrados = std::min(kPuntos, r.total);
    for (int i = mostrados - 1; i >= 0; --i)
        r.puntos << presente(asistencias.at(i));
    return r;
}

double AsistenciaResumen::tasa() const {
    return total == 0 ? 0.0 : double(presentes) / total;
}

int AsistenciaResumen::porcentaje() const {
    // Whole numbers only, so that 57 of 200 gives 29 and not what 28.4999... would give.
    return total == 0 ? 0 : (200 * presentes + total) / (2 * total);
}

QColor AsistenciaResumen::colorAnillo() const {
    if (total > 0 && 5 * presentes >= 4 * total)
        return AppTheme::green();
    if (total > 0 && 2 * presentes >= total)
        return AppTheme::gold();
    return AppTheme::danger();
}

QString AsistenciaResumen::conteo() const {
    return QString::number(presentes) + QStringLiteral(" de ") + QString::number(total) +
           QStringLiteral(" clases");
}

QString AsistenciaResumen::lineaRacha() const {
    if (hayRacha())
        return QStringLiteral("Racha de ") + QString::number(racha) + QStringLiteral(" clases seguidas");
    if (total > 0)
        return QStringLiteral("Sigue asistiendo para crear racha");
    return QStringLiteral("Aún no hay clases registradas");
}
