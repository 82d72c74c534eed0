/*
 * Reduces a list of attendance records in one pass to the total, the present count, the leading
 * streak and the last ten dots. From those counts it derives the rate, the percentage, the ring
 * colour and the texts of the home card.
 */
#include "screens/portal/asistencia_resumen.h"

#include "theme/app_theme.h"
#include "utils/record.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int kPuntos = 10;

// Only the record::FormaSi::Verdadero form of `presente` counts as present here.
bool presente(const QVariant &registro) {
    return record::flag(registro.toMap(), u"presente"_s, record::FormaSi::Verdadero);
}

} // namespace

AsistenciaResumen AsistenciaResumen::de(const QVariantList &asistencias) {
    AsistenciaResumen r;
    r.total = int(asistencias.size());
    bool seguida = true;
    for (const QVariant &registro : asistencias) {
        const bool vino = presente(registro);
        r.presentes += vino ? 1 : 0;
        // `seguida` turns false at the first absence and stays false. Example: present, present,
        // absent, present gives racha 2 and presentes 3.
        seguida = seguida && vino;
        r.racha += seguida ? 1 : 0;
    }
    const int mostrados = std::min(kPuntos, r.total);
    // Walks from the oldest of the shown records to the newest, so the newest lands last in
    // `puntos`.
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
    // Integer cross-multiplication makes 4 of 5 exactly green. With no records, both tests fail
    // and the result is danger.
    if (total > 0 && 5 * presentes >= 4 * total)
        return AppTheme::green();
    if (total > 0 && 2 * presentes >= total)
        return AppTheme::gold();
    return AppTheme::danger();
}

QString AsistenciaResumen::conteo() const {
    return QString::number(presentes) + u" de "_s + QString::number(total) + u" clases"_s;
}

QString AsistenciaResumen::lineaRacha() const {
    if (hayRacha())
        return u"Racha de "_s + QString::number(racha) + u" clases seguidas"_s;
    if (total > 0)
        return u"Sigue asistiendo para crear racha"_s;
    return u"Aún no hay clases registradas"_s;
}
