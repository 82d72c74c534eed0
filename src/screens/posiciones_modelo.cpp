/*
 * Swaps in a grid's new rows with the smallest set of row signals. Rows past the new count are
 * removed first, shared rows are reported changed, and extra rows are inserted last.
 */
#include "screens/posiciones_modelo.h"

#include <algorithm>

int PosicionesModelo::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(m_posiciones.size());
}

void PosicionesModelo::_mostrar(QList<int> posiciones, const std::function<void()> &cambiarFuente) {
    const int antes = int(m_posiciones.size());
    const int despues = int(posiciones.size());
    const int comunes = std::min(antes, despues);
    if (despues < antes) {
        beginRemoveRows({}, despues, antes - 1);
        m_posiciones.resize(despues);
        endRemoveRows();
    }
    // The source list changes only after the surplus rows are gone, so no remaining row points
    // past the new list's length.
    cambiarFuente();
    // Shared rows take their new positions before dataChanged, so views rebinding them read the
    // new values.
    m_posiciones = posiciones.mid(0, comunes);
    if (comunes > 0)
        emit dataChanged(index(0), index(comunes - 1));
    if (despues > antes) {
        beginInsertRows({}, antes, despues - 1);
        m_posiciones = std::move(posiciones);
        endInsertRows();
    }
}

void PosicionesModelo::_cambiaronTodas(int rol) {
    if (!m_posiciones.isEmpty())
        emit dataChanged(index(0), index(int(m_posiciones.size()) - 1), {rol});
}
