/*
 * Builds the models' catalogue in one pass over a people list. Each row's six keys are read into a
 * small map, and rows without the model role are skipped. The remaining rows keep their JSON, next
 * to a Modelo with the ready name, search text, photo and flags, while the photo and minor counts
 * are tallied. Filtering then only compares those ready values, and instantanea() and persona()
 * read the kept JSON.
 */
#include "screens/modelos/modelos_catalogo.h"

#include "screens/personas/persona_tarjeta.h"
#include "services/list_snapshot.h"
#include "utils/personas_filtro.h"
#include "utils/record.h"

#include <QJsonObject>

#include <array>

using namespace Qt::Literals::StringLiterals;

namespace {

// The keys the catalogue reads from a record.
const std::array<QString, 6> &claves() {
    // Built once; its order is the order valores is filled and read in.
    static const std::array<QString, 6> c{u"apellidos"_s,      u"es_menor_edad"_s, u"foto_book_principal"_s,
                                          u"foto_principal"_s, u"nombres"_s,       u"roles"_s};
    return c;
}

} // namespace

ModelosCatalogo::ModelosCatalogo(const QVariantList &personas)
    : ModelosCatalogo(QJsonArray::fromVariantList(personas)) {}

ModelosCatalogo::ModelosCatalogo(const QJsonArray &personas) {
    // One buffer reused for every row, paired with claves() by position.
    std::array<QVariant, 6> valores;
    for (const QJsonValue &fila : personas) {
        // Only the keys read below become a map: the rest of the record stays as it came.
        record::leer(fila.toObject(), claves(), valores);
        QVariantMap p;
        for (size_t k = 0; k < claves().size(); ++k)
            p.insert(claves()[k], valores[k]);
        if (!PersonaTarjeta::esModelo(p))
            continue;
        // m_personas and m_modelos grow together, so position i in one is the same model in the
        // other.
        m_personas.append(fila);
        Modelo m;
        m.nombre = PersonaTarjeta::nombreCompleto(p);
        m.busqueda = PersonasFiltro::norm(m.nombre);
        // A model shows the book photo first.
        m.foto = PersonaTarjeta::fotoDe(p);
        m.conFoto = !record::texto(p, u"foto_principal"_s).isEmpty();
        // The same yes forms as every other flag of a person record.
        m.menor = record::flag(p, u"es_menor_edad"_s, record::siCualquiera);
        // Each true flag adds one, so sinFoto() can be derived as total minus conFoto.
        m_conFoto += int(m.conFoto);
        m_menores += int(m.menor);
        m_modelos.push_back(std::move(m));
    }
}

QString ModelosCatalogo::valorDe(Filtro filtro) {
    switch (filtro) {
    case Filtro::con_foto:
        return u"con_foto"_s;
    case Filtro::sin_foto:
        return u"sin_foto"_s;
    case Filtro::menores:
        return u"menores"_s;
    case Filtro::todos:
        break;
    }
    return u"todos"_s;
}

ModelosCatalogo::Filtro ModelosCatalogo::filtroDe(const QString &valor) {
    for (Filtro f : {Filtro::con_foto, Filtro::sin_foto, Filtro::menores})
        if (valorDe(f) == valor)
            return f;
    return Filtro::todos;
}

ListSnapshot::Rows ModelosCatalogo::instantanea() const {
    QJsonArray primeras;
    // At most ListSnapshot::kPrimeras records, or all of them when the catalogue is shorter.
    for (qsizetype i = 0; i < m_personas.size() && i < ListSnapshot::kPrimeras; ++i)
        primeras.append(m_personas.at(i));
    return ListSnapshot::rowsOf(primeras, m_personas);
}

QVariantMap ModelosCatalogo::persona(qsizetype i) const {
    // Out of range, at() gives an undefined value, which becomes an empty object and so an empty
    // map.
    return m_personas.at(i).toObject().toVariantMap();
}

int ModelosCatalogo::cuenta(Filtro filtro) const {
    switch (filtro) {
    case Filtro::con_foto:
        return conFoto();
    case Filtro::sin_foto:
        return sinFoto();
    case Filtro::menores:
        return menores();
    case Filtro::todos:
        break;
    }
    return total();
}

QList<int> ModelosCatalogo::filtrar(Filtro filtro, const QString &busqueda) const {
    // Folded the same way as each Modelo's busqueda, so both sides compare alike.
    const QString q = PersonasFiltro::norm(busqueda);
    QList<int> filas;
    filas.reserve(qsizetype(m_modelos.size()));
    for (size_t i = 0; i < m_modelos.size(); ++i) {
        const Modelo &m = m_modelos[i];
        const bool admitido = filtro == Filtro::todos || (filtro == Filtro::con_foto && m.conFoto) ||
                              (filtro == Filtro::sin_foto && !m.conFoto) ||
                              (filtro == Filtro::menores && m.menor);
        // An empty search keeps every row the filter admits; the menores filter with "ana" keeps
        // minors whose folded name contains the folded "ana".
        if (admitido && (q.isEmpty() || m.busqueda.contains(q)))
            filas.append(int(i));
    }
    return filas;
}
