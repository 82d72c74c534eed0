#pragma once

#include "services/http.h"

#include <QSet>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

struct HttpResponse;

// The group record as the groups screens read it, without any state: which list a group belongs
// to, what its tile and the header band say, and the form's starting values.
namespace GrupoReglas {

// True or the number 1 mean graduated; anything else (the text "1" too) is an active group.
bool esGraduado(const QVariant &graduado);

struct Listas {
    QVariantList activos;
    QVariantList graduados;
};
// Splits the records, keeping the server's order.
Listas separar(const QVariantList &grupos);

// The `grupos` list of a 200 answer whose body is a JSON object with ok true and such a list.
std::optional<QVariantList> aceptarLista(const std::optional<HttpResponse> &response);

// "<n> grupos activos · <m> estudiantes", m the sum of the active groups' total_estudiantes
// (a missing or non-numeric count adds 0).
QString encabezado(const QVariantList &activos);

// Columns of the tile grid: on wide windows max(1, min(4, floor(width / 360))), else 1.
int columnas(double anchoGrid, bool estrecho);

// "Cal A · Sem II": the parts whose value is present, "" when both are empty.
QString pastilla(const QVariantMap &grupo);

// What a tile shows: id, nombre ("—" when empty), dias (as the server wrote them), graduado,
// total ("0" when empty), pastilla, mensualidad ("" when there is no fee, else in money format),
// the record itself as grupo, and for a screen reader resumen (the tile in one sentence) and
// nombreMenu ("Más opciones de <nombre>", or "de este grupo" without a name).
QVariantMap tile(const QVariantMap &grupo);

// A row of the group's students (posicion counts from 1 among total): nombre ("—" when empty),
// posicion, foto, and for a screen reader resumen ("<nombre>, estudiante 2 de 12") and nombreFicha
// (what the academic file button opens, with the name).
QVariantMap filaEstudiante(const QVariantMap &estudiante, int posicion, int total);

// The name used in the delete confirmation: `nombre`, or "este grupo".
QString nombreParaEliminar(const QVariantMap &grupo);
// "¿Eliminar "<nombre>"?"
QString preguntaEliminar(const QString &nombre);

// The body of a delete: `id` as text, "0" when missing.
Http::Fields camposId(const QVariantMap &registro);

// The form's starting values.
QString calendarioInicial(const QVariantMap &grupo); // "A" unless the record says "A" or "B"
QString semestreInicial(const QVariantMap &grupo);   // "I" unless "I", "II", "III" or "C"

// The text a status answer carries: `msg` (or `fallback`) on success, `error` (or "Error") otherwise.
QString textoRespuesta(const QVariantMap &answer, const QString &fallback);
// The failure text of an answer: `error`, or "Error" when it has none.
QString textoError(const QVariantMap &answer);

} // namespace GrupoReglas
