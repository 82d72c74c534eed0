/*
 * Pure functions that derive what the dashboard view shows from the stats answer and the user's
 * name. acceptAnswer decides whether a response is usable and returns its top-level map. counters
 * builds the four number cards, splitAgenda divides the class list into today and later, and row
 * turns each entry into a display map with a spoken summary. quickLinks depends only on the role.
 * None of them keeps state.
 */
#include "screens/dashboard/dashboard_rules.h"

#include "services/http_client.h"
#include "services/section.h"
#include "utils/record.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace DashboardRules {

QString saludo(int hour) {
    // Boundaries are exclusive upper bounds: hour 11 is morning, 12 afternoon, 17 still afternoon,
    // 18 evening. Values outside 0–23 are not rejected.
    if (hour < 12)
        return QStringLiteral("Buenos días");
    if (hour < 18)
        return QStringLiteral("Buenas tardes");
    return QStringLiteral("Buenas noches");
}

QString primerNombre(const QString &nombre) {
    // Only the first space-separated word is kept after trimming: "  Luis Ángel" gives "Luis". An
    // empty name gives "Usuario".
    const QString first = nombre.trimmed().section(QLatin1Char(' '), 0, 0);
    return first.isEmpty() ? QStringLiteral("Usuario") : first;
}

QString greeting(int hour, const QString &nombre) {
    return saludo(hour) + QStringLiteral(", ") + primerNombre(nombre);
}

QString counterText(const QVariant &value) {
    // A yes/no is no count.
    const QString shown = value.typeId() == QMetaType::Bool ? QString() : record::texto(value).trimmed();
    return shown.isEmpty() ? QStringLiteral("--") : shown;
}

QString graduadosCaption(const QVariant &value) {
    const QString count = record::texto(value).trimmed();
    // A missing count still yields "0 graduados" rather than an empty caption.
    return (count.isEmpty() ? QStringLiteral("0") : count) + QStringLiteral(" graduados");
}

QVariantList counters(const QVariantMap &stats) {
    const auto counter = [](const QString &label, const QVariant &value, const QString &caption) {
        const QString shown = counterText(value);
        // Read aloud as a sentence; a missing count is said as such rather than as two dashes.
        const QString said = shown == QLatin1String("--") ? QStringLiteral("sin dato") : shown;
        return QVariantMap{{QStringLiteral("label"), label},
                           {QStringLiteral("value"), shown},
                           {QStringLiteral("caption"), caption},
                           {QStringLiteral("resumen"),
                            label + QStringLiteral(": ") + said + QStringLiteral(", ") + caption}};
    };
    // The four cards always come in this order. Grupos is the only one whose caption comes from
    // the stats; the others are fixed texts.
    return {
        counter(QStringLiteral("Estudiantes"), stats.value(QStringLiteral("estudiantes_activos")),
                QStringLiteral("En grupos activos")),
        counter(QStringLiteral("Grupos"), stats.value(QStringLiteral("grupos_activos")),
                graduadosCaption(stats.value(QStringLiteral("grupos_graduados")))),
        counter(QStringLiteral("Modelos"), stats.value(QStringLiteral("total_modelos")),
                QStringLiteral("Portafolio activo")),
        counter(QStringLiteral("Personas"), stats.value(QStringLiteral("total_personas")),
                QStringLiteral("Fichas registradas")),
    };
}

std::optional<QVariantMap> acceptAnswer(const std::optional<HttpResponse> &response) {
    // A request that produced no response and any status other than 200 both give nullopt, so the
    // caller cannot tell them apart.
    if (!response || response->status != 200)
        return std::nullopt;
    const QJsonDocument doc = QJsonDocument::fromJson(response->body);
    if (!doc.isObject())
        return std::nullopt;
    const QJsonObject object = doc.object();
    // Only the JSON boolean true passes. A number 1, a string "true" or a missing ok are all
    // refused.
    if (object.value(QStringLiteral("ok")) != QJsonValue(true))
        return std::nullopt;
    return object.toVariantMap();
}

Agenda splitAgenda(const QVariant &agenda) {
    Agenda split;
    // A missing or non-list agenda leaves both hoy and proximos empty.
    if (agenda.typeId() != QMetaType::QVariantList)
        return split;
    for (const QVariant &item : agenda.toList()) {
        // Non-map items are skipped silently. Map entries keep their relative order in whichever
        // list they join.
        if (item.typeId() != QMetaType::QVariantMap)
            continue;
        const bool today = record::flag(item.toMap(), QStringLiteral("es_hoy"), record::siCualquiera);
        (today ? split.hoy : split.proximos) << item;
    }
    return split;
}

QString dayColumn(const QVariant &dia, const QVariant &fecha) {
    const QString day = record::texto(dia);
    const QString date = record::texto(fecha);
    // Characters 8–9 of a year-month-day date are its day of the month. With a date of fewer than
    // ten characters only the weekday remains, so an empty dia and a short date give an empty
    // column.
    const QString column = date.size() >= 10 ? day + QLatin1Char(' ') + date.mid(8, 2) : day;
    return column.toUpper();
}

QString topicsText(const QVariant &temas) {
    QStringList topics;
    for (const QVariant &item : temas.toList()) {
        const QVariantMap tema = item.toMap();
        // A list item that is not a map becomes an empty map and is skipped. With no usable topics
        // the text becomes "Sin tema programado".
        if (tema.isEmpty())
            continue;
        topics << record::texto(tema.value(QStringLiteral("enfoque"))) + QStringLiteral(": ") +
                      record::texto(tema.value(QStringLiteral("titulo")));
    }
    return topics.isEmpty() ? QStringLiteral("Sin tema programado") : topics.join(QStringLiteral(" · "));
}

QVariantMap row(const QVariantMap &entry, bool withDay) {
    const QVariant numero = entry.value(QStringLiteral("numero_clase"));
    // numero_clase is kept as text; empty means there is no class number and no "Clase #" label.
    const QString clase = record::texto(numero);
    const QString grupo = record::texto(entry.value(QStringLiteral("grupo")));
    const QString temas = topicsText(entry.value(QStringLiteral("temas")));
    // Read aloud in the row's order: when (coming days only), which group, which class, what about.
    QStringList resumen;
    if (withDay) {
        const QString dia = record::texto(entry.value(QStringLiteral("dia")));
        const QString fecha = record::texto(entry.value(QStringLiteral("fecha")));
        // Built like dayColumn but not uppercased, so a screen reader hears the day as the server
        // wrote it.
        const QString cuando = fecha.size() >= 10 ? dia + QLatin1Char(' ') + fecha.mid(8, 2) : dia;
        if (!cuando.trimmed().isEmpty())
            resumen << cuando.trimmed();
    }
    // A row always names a group, using "Sin grupo" when the text is empty, so the summary never
    // starts with a comma.
    resumen << (grupo.isEmpty() ? QStringLiteral("Sin grupo") : grupo);
    if (!clase.isEmpty())
        resumen << QStringLiteral("clase ") + clase;
    resumen << temas;
    return {
        {QStringLiteral("dia"),
         withDay ? dayColumn(entry.value(QStringLiteral("dia")), entry.value(QStringLiteral("fecha")))
                 : QString()},
        // Coming days keep the column even when there is no day text, so their rows line up.
        {QStringLiteral("conDia"), withDay},
        {QStringLiteral("grupo"), grupo},
        {QStringLiteral("grupoId"), entry.value(QStringLiteral("grupo_id"))},
        {QStringLiteral("clase"), clase.isEmpty() ? QString() : QStringLiteral("Clase #") + clase},
        {QStringLiteral("temas"), temas},
        {QStringLiteral("resumen"), resumen.join(QStringLiteral(", "))},
    };
}

QVariantList quickLinks(bool esAdmin) {
    const auto link = [](const QString &titulo, const QString &subtitulo, const QString &icono,
                         Section destino) {
        // destino is the all-sections index that openQuickLink later turns back into a section.
        return QVariantMap{{QStringLiteral("titulo"), titulo},
                           {QStringLiteral("subtitulo"), subtitulo},
                           {QStringLiteral("resumen"), titulo + QStringLiteral(", ") + subtitulo},
                           {QStringLiteral("icono"), icono},
                           {QStringLiteral("destino"), indexOf(destino)}};
    };
    QVariantList links{
        link(QStringLiteral("Personas"), QStringLiteral("Buscar, filtrar y matricular"),
             QStringLiteral("people"), Section::Personas),
        link(QStringLiteral("Grupos"), QStringLiteral("Clases y asistencias"), QStringLiteral("groups"),
             Section::Grupos),
        link(QStringLiteral("Modelos"), QStringLiteral("Portafolio y polaroids"),
             QStringLiteral("face_retouching_natural"), Section::Modelos),
    };
    // Administrators get a fourth link to Usuarios; no other role sees it.
    if (esAdmin)
        links << link(QStringLiteral("Usuarios"), QStringLiteral("Equipo e invitaciones"),
                      QStringLiteral("shield"), Section::Usuarios);
    return links;
}

} // namespace DashboardRules
