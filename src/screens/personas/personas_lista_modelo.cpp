#include "screens/personas/personas_lista_modelo.h"

#include "screens/personas/persona_tarjeta.h"

#include <algorithm>

PersonasListaModelo::PersonasListaModelo(QObject *parent) : QAbstractListModel(parent) {}

int PersonasListaModelo::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(m_posiciones.size());
}

QVariantMap PersonasListaModelo::persona(int fila) const {
    if (!m_indice || fila < 0 || fila >= m_posiciones.size())
        return {};
    return m_indice->personas().at(m_posiciones.at(fila)).toMap();
}

QVariant PersonasListaModelo::data(const QModelIndex &index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const QVariantMap p = persona(index.row());
    switch (role) {
    case PersonaIdRol:
        return PersonaTarjeta::idDe(p);
    case TarjetaRol:
        return PersonaTarjeta::datos(p);
    case FotoRol:
        return PersonaTarjeta::fotoUrl(p, m_base);
    case SeleccionadaRol:
        return m_seleccion.contains(PersonaTarjeta::idDe(p));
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

// Rows that stay are changed in place and only the difference is removed or inserted, so the grid
// rebinds the cards it has instead of destroying and building every visible one per keystroke.
void PersonasListaModelo::mostrar(std::shared_ptr<const PersonasIndice> indice, QList<int> posiciones) {
    const int antes = int(m_posiciones.size());
    const int despues = int(posiciones.size());
    const int comunes = std::min(antes, despues);
    if (despues < antes) {
        beginRemoveRows({}, despues, antes - 1);
        m_posiciones.resize(despues);
        endRemoveRows();
    }
    m_indice = std::move(indice);
    m_posiciones = posiciones.mid(0, comunes);
    if (comunes > 0)
        emit dataChanged(index(0), index(comunes - 1));
    if (despues > antes) {
        beginInsertRows({}, antes, despues - 1);
        m_posiciones = std::move(posiciones);
        endInsertRows();
    }
}

void PersonasListaModelo::setSeleccion(const QSet<qint64> &seleccion) {
    if (seleccion == m_seleccion)
        return;
    m_seleccion = seleccion;
    if (!m_posiciones.isEmpty())
        emit dataChanged(index(0), index(int(m_posiciones.size()) - 1), {SeleccionadaRol});
}
