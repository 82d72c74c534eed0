#pragma once

#include <QAbstractListModel>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// The castings shown on the board, in server order, with each card's texts ready for the view.
class CastingsLista : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by CastingsScreen")

public:
    enum Rol {
        TituloRol = Qt::UserRole + 1,
        EstadoRol,      // badge text
        ColorRol,       // badge colour
        FechaRol,       // date line, "" when not shown
        LugarRol,       // place line
        PersonasRol,    // kind and places line
        DescripcionRol, // "" when not shown
        ResumenRol,     // the card in one sentence, for a screen reader
    };
    Q_ENUM(Rol)

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setCastings(const QVariantList &castings);
    // The record shown at a row; empty for a row out of range.
    QVariantMap casting(int row) const;

private:
    QList<QVariantMap> m_castings;
};
