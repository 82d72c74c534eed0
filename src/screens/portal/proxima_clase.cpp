/*
 * Works out a student's next class from the group's class days and the hour range in its name,
 * then renders that start as a date line, a countdown and a redraw delay. calcular() is the only
 * place the fields are filled. textoFecha(), textoCuenta() and msHastaCambio() only read those
 * fields. The last two should get the same `ahora`, so the countdown text and the moment it is
 * redrawn agree.
 */
#include "screens/portal/proxima_clase.h"

#include "utils/dias_semana.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

constexpr qint64 kMinutoMs = 60 * 1000;
constexpr qint64 kHoraMs = 60 * kMinutoMs;
constexpr qint64 kDiaMs = 24 * kHoraMs;
// A class is still the next one until two hours after its start.
constexpr qint64 kDuracionMs = 2 * kHoraMs;
// Two weeks holds every weekday twice, so a day whose class has already ended today still finds
// next week's date.
constexpr int kDiasBuscados = 14;

const char *const kMeses[] = {"enero", "febrero", "marzo",      "abril",   "mayo",      "junio",
                              "julio", "agosto",  "septiembre", "octubre", "noviembre", "diciembre"};

} // namespace

std::optional<int> ProximaClase::horaInicio(const QString &nombreGrupo) {
    // Only the first number of a range such as "2-5" or "9 – 12" (hyphen or en dash) is read; the
    // second capture is ignored.
    static const QRegularExpression rango(u"(\\d{1,2})\\s*[-–]\\s*(\\d{1,2})"_s);
    const QRegularExpressionMatch match = rango.match(nombreGrupo);
    if (!match.hasMatch())
        return std::nullopt;
    bool ok = false;
    int hora = match.captured(1).toInt(&ok);
    if (!ok)
        return std::nullopt;
    // Example: "2-5" gives 2, read as 14:00; "9-11" stays 9; "12-2" stays 12.
    if (hora >= 1 && hora <= 7)
        hora += 12;
    // After the shift only 0 and values above 21 can fail here, e.g. "0-2" or "22-23" give no
    // hour.
    if (hora < 6 || hora > 21)
        return std::nullopt;
    return hora;
}

ProximaClase ProximaClase::calcular(const QString &diasSemana, const QString &nombreGrupo,
                                    const QDateTime &ahora) {
    ProximaClase clase;
    const QSet<QString> dias = dias_semana::parseDiasSemana(diasSemana);
    QSet<int> numeros;
    const QStringList &canonicos = dias_semana::diasCanonicos();
    for (const QString &dia : dias) {
        // Position plus one is compared with QDate::dayOfWeek() (1 to 7), the same mapping
        // textoFecha() uses in reverse; day names outside the canonical list are dropped.
        const int indice = int(canonicos.indexOf(dia));
        if (indice >= 0)
            numeros.insert(indice + 1);
    }
    if (numeros.isEmpty())
        return clase;
    const std::optional<int> hora = horaInicio(nombreGrupo);
    // An unknown hour puts the class at 23:59, so with kDuracionMs its day stays the next class
    // until 01:59 the following day.
    const QTime comienzo = hora ? QTime(*hora, 0) : QTime(23, 59);
    const QDate hoy = ahora.date();
    for (int i = 0; i < kDiasBuscados; ++i) {
        const QDate dia = hoy.addDays(i);
        if (!numeros.contains(dia.dayOfWeek()))
            continue;
        const QDateTime candidato(dia, comienzo, ahora.timeSpec());
        // Example: a class at 14:00 with ahora at 15:30 gives -90 min + 120 min = 30 min > 0, so
        // it is still chosen; at 16:00 the sum is 0 and the next matching day is taken.
        if (ahora.msecsTo(candidato) + kDuracionMs > 0) {
            clase.existe = true;
            clase.inicio = candidato;
            clase.horaConocida = hora.has_value();
            return clase;
        }
    }
    return clase;
}

QString ProximaClase::textoFecha() const {
    if (!existe)
        return u"—"_s;
    const QDate dia = inicio.date();
    QString texto = dias_semana::diasCanonicos().at(dia.dayOfWeek() - 1) + u' ' + QString::number(dia.day()) +
                    u" de "_s + QString::fromUtf8(kMeses[dia.month() - 1]);
    if (horaConocida) {
        const int hora = inicio.time().hour();
        // Example: 14 gives "2:00 PM", 12 gives "12:00 PM", 9 gives "9:00 AM"; hour 0 cannot reach
        // here because horaInicio() rejects it.
        texto += u" · "_s + QString::number(hora > 12 ? hora - 12 : hora) + u":00 "_s +
                 (hora < 12 ? u"AM"_s : u"PM"_s);
    }
    return texto;
}

QString ProximaClase::textoCuenta(const QDateTime &ahora) const {
    if (!existe)
        return QString();
    const qint64 d = ahora.msecsTo(inicio);
    if (d < 0)
        return u"¡Es ahora! Tu clase está en curso"_s;
    if (d < kDiaMs) {
        // Within a day the class may already fall on the next calendar day.
        const QString cuando = inicio.date() == ahora.date() ? u"¡Es hoy!"_s : u"¡Es mañana!"_s;
        if (!horaConocida)
            return cuando;
        // Division truncates: 40 min 50 s reads "Faltan 40 minutos", and 3 h 25 min reads "Faltan
        // 3 h 25 min".
        if (d < kHoraMs)
            return cuando + u" Faltan "_s + QString::number(d / kMinutoMs) + u" minutos"_s;
        return cuando + u" Faltan "_s + QString::number(d / kHoraMs) + u" h "_s +
               QString::number((d % kHoraMs) / kMinutoMs) + u" min"_s;
    }
    const qint64 dias = d / kDiaMs;
    // Example: 2 days 5 h gives "Faltan 2 días y 5 h"; exactly 1 day gives the singular "día".
    QString texto = u"Faltan "_s + QString::number(dias) + (dias == 1 ? u" día"_s : u" días"_s);
    if (horaConocida)
        texto += u" y "_s + QString::number((d % kDiaMs) / kHoraMs) + u" h"_s;
    return texto;
}

qint64 ProximaClase::msHastaCambio(const QDateTime &ahora) const {
    if (!existe)
        return kMinutoMs;
    const qint64 d = ahora.msecsTo(inicio);
    // A class in progress keeps the same text, so a one-minute poll is enough until calcular()
    // runs again.
    if (d < 0)
        return kMinutoMs;
    // In the last minute the text shows no seconds, but the delay still lands just past the next
    // whole second, e.g. d = 59 400 ms gives 401 ms.
    if (d < kMinutoMs)
        return d % 1000 + 1;
    // Lands just after the remaining minutes drop by one, e.g. d = 5 min 12.3 s gives 12 301 ms,
    // after which d / kMinutoMs reads 4.
    return d % kMinutoMs + 1;
}
