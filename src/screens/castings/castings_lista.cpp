/*
 * Flat list model over a copy of the filtered castings. setCastings replaces them all inside a
 * model reset. data derives each role's text from CastingReglas on every read, so nothing per row
 * is cached.
 */
#include "screens/castings/castings_lista.h"

#include "screens/castings/casting_reglas.h"
#include "utils/record.h"

using namespace Qt::StringLiterals;

int CastingsLista::rowCount(const QModelIndex &parent) const {
    // A flat list: any valid parent has no children.
    return parent.isValid() ? 0 : int(m_castings.size());
}

QVariant CastingsLista::data(const QModelIndex &index, int role) const {
    // Rejects indexes that are invalid or have a parent before the row is read with at().
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const QVariantMap &casting = m_castings.at(index.row());
    switch (role) {
    case TituloRol:
        return CastingReglas::tituloTarjeta(casting);
    case EstadoRol:
        return CastingReglas::capitalizada(CastingReglas::estado(casting));
    case ColorRol:
        return CastingReglas::colorEstado(CastingReglas::estado(casting));
    case FechaRol:
        return CastingReglas::lineaFecha(casting);
    case LugarRol:
        return CastingReglas::lineaLugar(casting);
    case PersonasRol:
        return CastingReglas::lineaPersonas(casting);
    case DescripcionRol:
        return record::texto(casting, u"descripcion"_s);
    case ResumenRol:
        return CastingReglas::resumenTarjeta(casting);
    default:
        return {};
    }
}

QHash<int, QByteArray> CastingsLista::roleNames() const {
    return {
        {TituloRol, "titulo"},
        {EstadoRol, "estado"},
        {ColorRol, "color"},
        {FechaRol, "fecha"},
        {LugarRol, "lugar"},
        {PersonasRol, "personas"},
        {DescripcionRol, "descripcion"},
        {ResumenRol, "resumen"},
    };
}

void CastingsLista::setCastings(const QVariantList &castings) {
    beginResetModel();
    m_castings.clear();
    m_castings.reserve(castings.size());
    for (const QVariant &entry : castings)
        m_castings << entry.toMap();
    endResetModel();
}

QVariantMap CastingsLista::casting(int row) const {
    // An out-of-range row gives an empty map, which the screen treats as "no casting".
    return row >= 0 && row < m_castings.size() ? m_castings.at(row) : QVariantMap();
}
