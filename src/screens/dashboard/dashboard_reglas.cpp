/*
 * Turns the dashboard stats answer and the user's name into the strings and row maps the view
 * binds to, keeping no state. acceptAnswer checks the raw HTTP response first. counters,
 * splitAgenda followed by row, and quickLinks each shape one part of the accepted map. Results are
 * rebuilt from their inputs on each call, so call order does not matter.
 */
#include "screens/dashboard/dashboard_reglas.h"

#include "services/http_client.h"
#include "services/section.h"
#include "utils/record.h"

#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace DashboardReglas {

// There is no range check: 11 gives "Buenos días", 12 "Buenas tardes", 18 "Buenas noches". A
// negative hour also falls into the first branch.
QString saludo(int hour) {
    if (hour < 12)
        return u"Buenos días"_s;
    if (hour < 18)
        return u"Buenas tardes"_s;
    return u"Buenas noches"_s;
}

QString primerNombre(const QString &nombre) {
    // Splits on a single space after trimming, so "  Ana María " gives "Ana". A name that is blank
    // or only spaces falls back to "Usuario".
    const QString first = nombre.trimmed().section(QLatin1Char(' '), 0, 0);
    return first.isEmpty() ? u"Usuario"_s : first;
}

QString greeting(int hour, const QString &nombre) {
    return saludo(hour) + u", "_s + primerNombre(nombre);
}

QString counterText(const QVariant &value) {
    // A yes/no is no count.
    const QString shown = value.typeId() == QMetaType::Bool ? QString() : record::texto(value).trimmed();
    // A value whose text is only spaces is trimmed to empty and is also shown as "--".
    return shown.isEmpty() ? u"--"_s : shown;
}

QString graduadosCaption(const QVariant &value) {
    const QString count = record::texto(value).trimmed();
    // A missing or blank count still gives a caption, "0 graduados", so the Grupos card never has
    // an empty subtitle.
    return (count.isEmpty() ? u"0"_s : count) + u" graduados"_s;
}

QVariantList counters(const QVariantMap &stats) {
    const auto counter = [](const QString &label, const QVariant &value, const QString &caption) {
        const QString shown = counterText(value);
        // Read aloud as a sentence; a missing count is said as such rather than as two dashes.
        const QString said = shown == "--"_L1 ? u"sin dato"_s : shown;
        return QVariantMap{{u"label"_s, label},
                           {u"value"_s, shown},
                           {u"caption"_s, caption},
                           {u"resumen"_s, label + u": "_s + said + u", "_s + caption}};
    };
    // The order is fixed and the view shows it as is. Only Grupos has a derived caption:
    // grupos_activos 8 and grupos_graduados 2 give value "8", caption "2 graduados" and resumen
    // "Grupos: 8, 2 graduados".
    return {
        counter(u"Estudiantes"_s, stats.value(u"estudiantes_activos"_s), u"En grupos activos"_s),
        counter(u"Grupos"_s, stats.value(u"grupos_activos"_s),
                graduadosCaption(stats.value(u"grupos_graduados"_s))),
        counter(u"Modelos"_s, stats.value(u"total_modelos"_s), u"Portafolio activo"_s),
        counter(u"Personas"_s, stats.value(u"total_personas"_s), u"Fichas registradas"_s),
    };
}

std::optional<QVariantMap> acceptAnswer(const std::optional<HttpResponse> &response) {
    // No response at all (a failed request) and any non-200 status are treated the same way:
    // nothing is accepted.
    if (!response || response->status != 200)
        return std::nullopt;
    const QJsonDocument doc = QJsonDocument::fromJson(response->body);
    if (!doc.isObject())
        return std::nullopt;
    const QJsonObject object = doc.object();
    // This is a strict comparison with the JSON boolean true, so "ok": 1 or "ok": "true" is
    // refused.
    if (object.value(u"ok"_s) != QJsonValue(true))
        return std::nullopt;
    // Returns the whole top-level object, ok included; callers read keys such as agenda and
    // estudiantes_activos directly from it.
    return object.toVariantMap();
}

Agenda splitAgenda(const QVariant &agenda) {
    Agenda split;
    // An agenda that is missing or not a list gives two empty lists, not an error.
    if (agenda.typeId() != QMetaType::QVariantList)
        return split;
    for (const QVariant &item : agenda.toList()) {
        // Entries that are not maps are dropped, so they never reach row().
        if (item.typeId() != QMetaType::QVariantMap)
            continue;
        const bool today = record::flag(item.toMap(), u"es_hoy"_s, record::siCualquiera);
        (today ? split.hoy : split.proximos) << item;
    }
    return split;
}

QString dayColumn(const QVariant &dia, const QVariant &fecha) {
    const QString day = record::texto(dia);
    const QString date = record::texto(fecha);
    // mid(8, 2) takes the day from a year-month-day text: dia "viernes" with such a date ending in
    // 07 gives "VIERNES 07". A date shorter than ten characters leaves only the weekday.
    const QString column = date.size() >= 10 ? day + QLatin1Char(' ') + date.mid(8, 2) : day;
    return column.toUpper();
}

QString topicsText(const QVariant &temas) {
    QStringList topics;
    for (const QVariant &item : temas.toList()) {
        const QVariantMap tema = item.toMap();
        // An entry that is not a map converts to an empty map and is skipped. A map lacking both
        // keys still adds ": ".
        if (tema.isEmpty())
            continue;
        topics << record::texto(tema.value(u"enfoque"_s)) + u": "_s + record::texto(tema.value(u"titulo"_s));
    }
    return topics.isEmpty() ? u"Sin tema programado"_s : topics.join(u" · "_s);
}

QVariantMap row(const QVariantMap &entry, bool withDay) {
    const QVariant numero = entry.value(u"numero_clase"_s);
    const QString clase = record::texto(numero);
    const QString grupo = record::texto(entry.value(u"grupo"_s));
    const QString temas = topicsText(entry.value(u"temas"_s));
    // Read aloud in the row's order: when (coming days only), which group, which class, what about.
    QStringList resumen;
    if (withDay) {
        const QString dia = record::texto(entry.value(u"dia"_s));
        const QString fecha = record::texto(entry.value(u"fecha"_s));
        // Repeats the dayColumn logic but does not uppercase, so the spoken summary keeps the
        // original case. A blank result adds nothing.
        const QString cuando = fecha.size() >= 10 ? dia + QLatin1Char(' ') + fecha.mid(8, 2) : dia;
        if (!cuando.trimmed().isEmpty())
            resumen << cuando.trimmed();
    }
    resumen << (grupo.isEmpty() ? u"Sin grupo"_s : grupo);
    // The class part is left out of the summary when numero_clase has no text, instead of saying
    // "clase " with nothing after it.
    if (!clase.isEmpty())
        resumen << u"clase "_s + clase;
    resumen << temas;
    return {
        {u"dia"_s, withDay ? dayColumn(entry.value(u"dia"_s), entry.value(u"fecha"_s)) : QString()},
        // Coming days keep the column even when there is no day text, so their rows line up.
        {u"conDia"_s, withDay},
        {u"grupo"_s, grupo},
        {u"grupoId"_s, entry.value(u"grupo_id"_s)},
        {u"clase"_s, clase.isEmpty() ? QString() : u"Clase #"_s + clase},
        {u"temas"_s, temas},
        {u"resumen"_s, resumen.join(u", "_s)},
    };
}

QVariantList quickLinks(bool esAdmin) {
    const auto link = [](const QString &titulo, const QString &subtitulo, const QString &icono,
                         Section destino) {
        return QVariantMap{{u"titulo"_s, titulo},
                           {u"subtitulo"_s, subtitulo},
                           {u"resumen"_s, titulo + u", "_s + subtitulo},
                           {u"icono"_s, icono},
                           {u"destino"_s, indexOf(destino)}};
    };
    QVariantList links{
        link(u"Personas"_s, u"Buscar, filtrar y matricular"_s, u"people"_s, Section::Personas),
        link(u"Grupos"_s, u"Clases y asistencias"_s, u"groups"_s, Section::Grupos),
        link(u"Modelos"_s, u"Portafolio y polaroids"_s, u"face_retouching_natural"_s, Section::Modelos),
    };
    // Administrators get a fourth link; other users get only the first three.
    if (esAdmin)
        links << link(u"Usuarios"_s, u"Equipo e invitaciones"_s, u"shield"_s, Section::Usuarios);
    return links;
}

} // namespace DashboardReglas
