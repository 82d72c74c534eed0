#pragma once

#include <QAbstractListModel>
#include <QList>

#include <functional>

// A grid's rows as positions into a loaded list. A new answer changes the rows that stay in place
// and removes or inserts only the difference, so the grid rebinds the cards it has instead of
// destroying and building every visible one per keystroke.
class PosicionesModelo : public QAbstractListModel {
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    const QList<int> &posiciones() const { return m_posiciones; }

protected:
    // Shows `posiciones`; `cambiarFuente` swaps in the list they point into, at the moment no row
    // refers to a position the new list may not have.
    void _mostrar(QList<int> posiciones, const std::function<void()> &cambiarFuente);
    // Every row's `rol` changed.
    void _cambiaronTodas(int rol);

private:
    QList<int> m_posiciones;
};
