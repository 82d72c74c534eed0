#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <iterator>

// What the castings board derives from a casting record, without any state: its state and colour,
// the tab filter and search, the card and detail texts, the save and delete requests.
namespace CastingReglas {

// The tabs in their order: label and the state they keep ("todos" keeps every casting).
struct Pestana {
    const char *etiqueta;
    const char *filtro;
};
inline constexpr Pestana kPestanas[] = {
    {"Todos", "todos"},
    {"Publicados", "publicado"},
    {"Borradores", "borrador"},
    {"Cerrados", "cerrado"},
};
inline constexpr int kNumPestanas = int(std::size(kPestanas));
// The filter value of a tab; "todos" for an index out of range.
QString filtroDePestana(int pestana);

// The values the form offers, in order.
QStringList estados();
QStringList tipos();

// The casting's state; a missing or empty one counts as "borrador".
QString estado(const QVariantMap &casting);
// The text with its first letter upper-cased ("publicado" → "Publicado").
QString capitalizada(const QString &texto);
// The badge colour of a state (the text exactly as stored).
QColor colorEstado(const QString &estado);

// The text the search looks in: titulo, ciudad and lugar, folded as the people search folds
// (PersonasFiltro::norm: case, accents, blanks).
QString textoBuscable(const QVariantMap &casting);
// Kept when the filter is "todos" or the casting's state, and the folded search text is empty or part
// of the searchable text.
bool coincide(const QVariantMap &casting, const QString &filtro, const QString &busqueda);
// The castings kept by `coincide`, in their order; entries that are not records are left out.
QVariantList filtrar(const QVariantList &castings, const QString &filtro, const QString &busqueda);

// "N CASTINGS".
QString contador(int cuantos);

// Card lines: the title ("—" without one); the date with the hours; city and place; kind and
// places; each "" when it has nothing to show.
QString tituloTarjeta(const QVariantMap &casting);
QString lineaFecha(const QVariantMap &casting);
QString lineaLugar(const QVariantMap &casting);
QString lineaPersonas(const QVariantMap &casting);

// The card in one sentence for a screen reader: title ("Sin título"), state, date with its hours,
// city, place, kind and places, each only when present.
QString resumenTarjeta(const QVariantMap &casting);

// The detail sheet: titulo, estado (badge text), color, filas (label/value, empty and "-" values left
// out), descripcion.
QVariantMap detalle(const QVariantMap &casting);

// The id as the server wants it back: its text, "0" without one.
QString idTexto(const QVariantMap &casting);

// The delete confirmation's text: ¿Eliminar "<titulo>"? ("este casting" without a title).
QString textoEliminar(const QVariantMap &casting);

} // namespace CastingReglas
