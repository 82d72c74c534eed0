#pragma once

#include "screens/modelos/modelos_catalogo.h"
#include "screens/posiciones_modelo.h"

#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <memory>

// The catalogue grid: the models the filter and search leave, as positions into the catalogue.
class ModelosListaModelo : public PosicionesModelo {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the models screen")

public:
    enum Rol {
        NombreRol = Qt::UserRole + 1, // the full name, "—" when empty
        InicialesRol,
        FotoRol, // the photo's address resolved against the server; empty without one
        MenorRol,
        ResumenRol, // the card in one sentence, for a screen reader: name, under age, without photo
    };
    Q_ENUM(Rol)

    explicit ModelosListaModelo(QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void mostrar(std::shared_ptr<const ModelosCatalogo> catalogo, QList<int> posiciones);
    void setBase(const QUrl &base) { m_base = base; }
    // The person record of that row (an empty map outside the rows).
    QVariantMap persona(int fila) const;

private:
    std::shared_ptr<const ModelosCatalogo> m_catalogo;
    QUrl m_base;
};
