#pragma once

#include "utils/personas_indice.h"

#include "screens/posiciones_modelo.h"

#include <QList>
#include <QSet>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <memory>

// The people grid: the rows the filter leaves, as positions into the loaded list, in their order.
// A card's values are derived only when the view asks for a visible row, so 20,000 people cost one
// integer each here.
class PersonasListaModelo : public PosicionesModelo {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the people screen")

public:
    enum Rol {
        PersonaIdRol = Qt::UserRole + 1,
        TarjetaRol,      // what the card draws (PersonaTarjeta::datos)
        FotoRol,         // the thumbnail's address; empty without a photo
        SeleccionadaRol, // the row's id is in the selection
    };
    Q_ENUM(Rol)

    explicit PersonasListaModelo(QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // A new result: the list it indexes and the positions shown.
    void mostrar(std::shared_ptr<const PersonasIndice> indice, QList<int> posiciones);
    void setSeleccion(const QSet<qint64> &seleccion);
    void setBase(const QUrl &base) { m_base = base; }

    // The record shown in that row (an empty map outside the rows).
    QVariantMap persona(int fila) const;

private:
    std::shared_ptr<const PersonasIndice> m_indice;
    // The last record turned into a map: its position in the list shown (-1: none).
    mutable int m_ultima = -1;
    mutable QVariantMap m_ultimaPersona;
    QSet<qint64> m_seleccion;
    QUrl m_base;
};
