#pragma once

#include <QAbstractListModel>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The staff accounts shown in the users grid, with what each card draws.
class UsuariosListaModelo : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Held by the users section")

public:
    enum Role {
        NombreRole = Qt::UserRole + 1, // "—" when empty
        EmailRole,
        InicialesRole,
        RolTextoRole,
        RolIconoRole,
        UsuarioRole,    // the whole record
        ResumenRole,    // the card in one sentence, for a screen reader
        NombreMenuRole, // what the options button does, with the name
    };

    explicit UsuariosListaModelo(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setUsuarios(const QVariantList &usuarios);
    QVariantMap usuario(int row) const;

private:
    QVariantList m_usuarios;
};
