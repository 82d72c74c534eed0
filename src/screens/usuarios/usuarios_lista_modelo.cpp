/*
 * Exposes a list of account maps to the users grid. setUsuarios() resets the whole model. data()
 * derives each card's texts from one record through UsuariosReglas. usuario() returns a row's full
 * record for the card's actions.
 */
#include "screens/usuarios/usuarios_lista_modelo.h"

#include "screens/usuarios/usuarios_reglas.h"
#include "utils/record.h"

using namespace Qt::StringLiterals;

UsuariosListaModelo::UsuariosListaModelo(QObject *parent) : QAbstractListModel(parent) {}

int UsuariosListaModelo::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(m_usuarios.size());
}

QVariant UsuariosListaModelo::data(const QModelIndex &index, int role) const {
    // Invalid indexes and indexes with a parent get an empty QVariant instead of reaching at().
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    // The row is converted to a map on every call, once per requested role.
    const QVariantMap u = m_usuarios.at(index.row()).toMap();
    const QString nombre = record::texto(u, u"nombre"_s);
    switch (role) {
    case NombreRole:
        return nombre.isEmpty() ? u"—"_s : nombre;
    case EmailRole:
        return record::texto(u, u"email"_s);
    case InicialesRole:
        return UsuariosReglas::iniciales(nombre);
    case RolTextoRole:
        return UsuariosReglas::rolTexto(u);
    case RolIconoRole:
        return UsuariosReglas::rolIcono(record::texto(u, u"rol"_s));
    case UsuarioRole:
        return u;
    case ResumenRole:
        return UsuariosReglas::resumen(u);
    case NombreMenuRole:
        return UsuariosReglas::nombreMenu(u);
    default:
        return {};
    }
}

QHash<int, QByteArray> UsuariosListaModelo::roleNames() const {
    // These names are what the grid's delegates read each role by.
    return {{NombreRole, "nombre"},     {EmailRole, "email"},          {InicialesRole, "iniciales"},
            {RolTextoRole, "rolTexto"}, {RolIconoRole, "rolIcono"},    {UsuarioRole, "usuario"},
            {ResumenRole, "resumen"},   {NombreMenuRole, "nombreMenu"}};
}

void UsuariosListaModelo::setUsuarios(const QVariantList &usuarios) {
    beginResetModel();
    m_usuarios = usuarios;
    endResetModel();
}

QVariantMap UsuariosListaModelo::usuario(int row) const {
    // Out-of-range rows such as -1 give an empty map, which the form treats as creating a new
    // account.
    return row >= 0 && row < m_usuarios.size() ? m_usuarios.at(row).toMap() : QVariantMap();
}
