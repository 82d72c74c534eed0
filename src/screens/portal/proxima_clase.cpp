#include "screens/portal/proxima_clase.h"

#include "utils/dias_semana.h"

#include <QRegularExpression>

namespace {

constexpr qint64 kMinutoMs = 60 * 1000;
constexpr qint64 kHoraMs = 60 * kMinutoMs;
constexpr qint64 kDiaMs = 24 * kHoraMs;
// A class is still the next one until two hours after its start.
constexpr qint64 kDuracionMs = 2 * kHoraMs;
constexpr int kDiasBuscados = 14;

const char *const kMeses[] = {"enero", "febrero", "marzo",      "abril",   "mayo",      "junio",
                              "julio", "agosto",  "septiembre", "octubre", "noviembre", "diciembre"};

} // namespace

std::optional<int> ProximaClase::horaInicio(const QString &nombreGrupo) {
    static const QRegularExpression rango(QStringLiteral("(\\d{1,2})\\s*[-–]\\s*(\\d{1,2})"));
    const QRegularExpressionMatch match = rango.match(nombreGrupo);
    if (!match.hasMatch())
        return std::nullopt;
    bool ok = false;
    int hora = match.captured(1).toInt(&ok);
    if (!ok)
        return std::nullopt;
    if (hora >= 1 && hora <= 7)
        hora += 12;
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
        const int indice = int(canonicos.indexOf(dia));
        if (indice >= 0)
            numeros.insert(indice + 1);
    }
    if (numeros.isEmpty())
        return clase;
    const std::optional<int> hora = horaInicio(nombreGrupo);
    const QTime comienzo = hora ? QTime(*hora, 0) : QTime(23, 59);
    const QDate hoy = ahora.date();
    for (int i = 0; i < kDiasBuscados; ++i) {
        const QDate dia = hoy.addDays(i);
        if (!numeros.contains(dia.dayOfWeek()))
            continue;
        const QDateTime candidato(dia, comienzo, ahora.timeSpec());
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
        return QStringLiteral("—");
    const QDate dia = inicio.date();
    QString texto = dias_semana::diasCanonicos().at(dia.dayOfWeek() - 1) + u' ' + QString::number(dia.day()) +
                    QStringLiteral(" de ") + QString::fromUtf8(kMeses[dia.month() - 1]);
    if (horaConocida) {
        const int hora = inicio.time().hour();
        texto += QStringLiteral(" · ") + QString::number(hora > 12 ? hora - 12 : hora) +
                 QStringLiteral(":00 ") + (hora < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
    }
    return texto;
}

QString ProximaClase::textoCuenta(const QDateTime &ahora) const {
    if (!existe)
        return QString();
    const qint64 d = ahora.msecsTo(inicio);
    if (d < 0)
        return QStringLiteral("¡Es ahora! Tu clase está en curso");
    if (d < kDiaMs) {
        // Within a day the class may already fall on the next calendar day.
        const QString cuando =
            inicio.date() == ahora.date() ? QStringLiteral("¡Es hoy!") : QStringLiteral("¡Es mañana!");
        if (!horaConocida)
            return cuando;
        if (d < kHoraMs)
            return cuando + QStringLiteral(" Faltan ") + QString::number(d / kMinutoMs) +
                   QStringLiteral(" minutos");
        return cuando + QStringLiteral(" Faltan ") + QString::number(d / kHoraMs) + QStringLiteral(" h ") +
               QString::number((d % kHoraMs) / kMinutoMs) + QStringLiteral(" min");
    }
    const qint64 dias = d / kDiaMs;
    QString texto = QStringLiteral("Faltan ") + QString::number(dias) +
                    (dias == 1 ? QStringLiteral(" día") : QStringLiteral(" días"));
    if (horaConocida)
        texto += QStringLiteral(" y ") + QString::number((d % kDiaMs) / kHoraMs) + QStringLiteral(" h");
    return texto;
}

qint64 ProximaClase::msHastaCambio(const QDateTime &ahora) const {
    if (!existe)
        return kMinutoMs;
    const qint64 d = ahora.msecsTo(inicio);
    if (d < 0)
        return kMinutoMs;
    if (d < kMinutoMs)
        return d % 1000 + 1;
    return d % kMinutoMs + 1;
}
