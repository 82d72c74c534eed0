/*
 * Answers the people grid's roles from a shared index and a list of positions. Each row maps
 * through posiciones() to a position in the index. The record at that position is built into a map
 * only when a role needs it, and it is kept until another position is asked for. mostrar swaps the
 * index and the positions together; setSeleccion refreshes only the selection role.
 */
#include "screens/personas/personas_lista_modelo.h"

#include "screens/personas/persona_tarjeta.h"

PersonasListaModelo::PersonasListaModelo(QObject *parent) : PosicionesModelo(parent) {}

QVariantMap PersonasListaModelo::persona(int fila) const {
    if (!m_indice || fila < 0 || fila >= posiciones().size())
        return {};
    return m_indice->persona(posiciones().at(fila));
}

QVariant PersonasListaModelo::data(const QModelIndex &index, int role) const {
    if (!m_indice || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const int posicion = posiciones().at(index.row());
    // A card asks for its roles one after another: its record is turned into a map once.
    const auto p = [this, posicion]() -> const QVariantMap & {
        if (m_ultima != posicion) {
            m_ultimaPersona = m_indice->persona(posicion);
            m_ultima = posicion;
        }
        return m_ultimaPersona;
    };
    switch (role) {
    case PersonaIdRol:
        // The id comes straight from the index, without building the record map.
        return m_indice->id(posicion);
    case TarjetaRol:
        return PersonaTarjeta::datos(p());
    case FotoRol:
        return PersonaTarjeta::fotoUrl(p(), m_base);
    case SeleccionadaRol:
        return m_seleccion.contains(m_indice->id(posicion));
    default:
        return {};
    }
}

QHash<int, QByteArray> PersonasListaModelo::roleNames() const {
    return {{PersonaIdRol, "personaId"},
            {TarjetaRol, "tarjeta"},
            {FotoRol, "foto"},
            {SeleccionadaRol, "seleccionada"}};
}

void PersonasListaModelo::mostrar(std::shared_ptr<const PersonasIndice> indice, QList<int> posiciones) {
    _mostrar(std::move(posiciones), [&] {
        m_indice = std::move(indice);
        // The positions now point into the new index, so the cached record must not be reused; -1
        // matches no position.
        m_ultima = -1;
    });
}

void PersonasListaModelo::setSeleccion(const QSet<qint64> &seleccion) {
    // An unchanged selection emits nothing, so no row repaints.
    if (seleccion == m_seleccion)
        return;
    m_seleccion = seleccion;
    _cambiaronTodas(SeleccionadaRol);
}
