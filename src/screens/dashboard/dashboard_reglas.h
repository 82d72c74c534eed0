#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

struct HttpResponse;

// What the dashboard shows, derived from the answer of "/desktop/api/dashboard_stats.php" and the
// signed-in user, without any state.
namespace DashboardReglas {

// "Buenos días" (0–11), "Buenas tardes" (12–17), "Buenas noches" (18–23).
QString saludo(int hour);
// The first word of the name, or "Usuario" when there is none.
QString primerNombre(const QString &nombre);
QString greeting(int hour, const QString &nombre);

// A counter's value as text; "--" when missing, empty or not a number or text.
QString counterText(const QVariant &value);
// "<grupos_graduados> graduados", 0 when missing or without a text form.
QString graduadosCaption(const QVariant &value);
// The four counters in their order: label, value, caption, and resumen for a screen reader
// ("Grupos: 8, 2 graduados"; a missing count is "sin dato").
QVariantList counters(const QVariantMap &stats);

// The answer's stats object, or nothing unless it is a 200 whose body is a JSON object with ok true.
std::optional<QVariantMap> acceptAnswer(const std::optional<HttpResponse> &response);

struct Agenda {
    QVariantList hoy;
    QVariantList proximos;
};
// Splits the class entries, in their order, into today's (es_hoy true) and the coming days'.
Agenda splitAgenda(const QVariant &agenda);
// "VIERNES 07": the weekday and the day of the month when the date is complete, else the weekday.
QString dayColumn(const QVariant &dia, const QVariant &fecha);
// "enfoque: titulo · enfoque: titulo", or "Sin tema programado".
QString topicsText(const QVariant &temas);
// A row for the view: dia (the day column text, "" without it), grupo, grupoId, clase, temas, and
// resumen, the row in one sentence for a screen reader ("Viernes 14, Foto B, clase 3, <temas>").
QVariantMap row(const QVariantMap &entry, bool withDay);

// The quick links the role may use: titulo, subtitulo, icono, destino (an all-sections index), and
// resumen ("<titulo>, <subtitulo>") for a screen reader.
QVariantList quickLinks(bool esAdmin);

} // namespace DashboardReglas
