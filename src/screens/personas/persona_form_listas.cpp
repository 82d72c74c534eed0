/*
 * Turns the option catalogues and the form holders into what the drop-downs and chips show. Lists
 * led by "— Selecciona —" shift every real entry by one, so their index functions return position
 * + 1 and 0 for none. The option fields have no such leading entry and use direct positions.
 */
#include "screens/personas/persona_form_listas.h"

#include "utils/persona_opciones.h"

using namespace Qt::StringLiterals;

namespace PersonaFormListas {

QStringList conSelecciona(const QStringList &lista) {
    return QStringList{u"— Selecciona —"_s} + lista;
}

int indice(const QStringList &lista, const std::optional<QString> &valor) {
    if (!valor)
        return 0;
    const int i = int(lista.indexOf(*valor));
    // For example, the third entry of the list (position 2) gives 3, and a value not in the list
    // gives 0.
    return i < 0 ? 0 : i + 1;
}

QStringList disponibilidades() {
    QStringList etiquetas;
    for (const persona_opciones::OpcionClave &o : persona_opciones::disponibilidadesTiempo())
        etiquetas << o.etiqueta;
    return conSelecciona(etiquetas);
}

int indiceDisponibilidad(const std::optional<QString> &clave) {
    const auto &lista = persona_opciones::disponibilidadesTiempo();
    // Matches the stored key, not the shown label, so a key outside the catalogue gives 0.
    for (int i = 0; i < lista.size(); ++i)
        if (clave == lista.at(i).clave)
            return i + 1;
    return 0;
}

QVariantMap opciones(const PersonaFormDatos &datos) {
    QVariantMap todas;
    for (const QString &clave : PersonaFormDatos::camposOpcion()) {
        const QStringList &lista = PersonaFormDatos::opcionesDe(clave);
        const QString mostrada = datos.opcionMostrada(clave);
        // indice is -1, showing no entry, both when nothing is shown and when the shown text is
        // not in the list. "cual" is true only for "Otro", which opens the free-text field.
        todas.insert(clave, QVariantMap{{u"entradas"_s, lista},
                                        {u"indice"_s, mostrada.isEmpty() ? -1 : int(lista.indexOf(mostrada))},
                                        {u"cual"_s, mostrada == u"Otro"_s}});
    }
    return todas;
}

QVariantList idiomas(const PersonaFormDatos &datos) {
    QVariantList chips;
    for (const QString &idioma : persona_opciones::idiomasComunes())
        chips << QVariantMap{{u"nombre"_s, idioma}, {u"elegido"_s, datos.idiomasSel.contains(idioma)}};
    return chips;
}

} // namespace PersonaFormListas
