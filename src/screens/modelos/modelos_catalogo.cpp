#include "screens/modelos/modelos_catalogo.h"

#include "screens/personas/persona_tarjeta.h"
#include "utils/personas_filtro.h"
#include "utils/record.h"

using namespace Qt::Literals::StringLiterals;

ModelosCatalogo::ModelosCatalogo(const QVariantList &personas) {
    for (const QVariant &fila : personas) {
        const QVariantMap p = fila.toMap();
        if (!PersonaTarjeta::esModelo(p))
            continue;
        Modelo m;
        m.persona = p;
        m.nombre = PersonaTarjeta::nombreCompleto(p);
        m.busqueda = PersonasFiltro::norm(m.nombre);
        // A model shows the book photo first.
        m.foto = PersonaTarjeta::fotoDe(p);
        m.conFoto = !record::texto(p, u"foto_principal"_s).isEmpty();
        // The same yes forms as every other flag of a person record.
        m.menor = record::flag(p, u"es_menor_edad"_s, record::siCualquiera);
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

QVariantList ModelosCatalogo::personas() const {
    QVariantList lista;
    lista.reserve(qsizetype(m_modelos.size()));
    for (const Modelo &m : m_modelos)
        lista.append(m.persona);
    return lista;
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
    const QString q = PersonasFiltro::norm(busqueda);
    QList<int> filas;
    filas.reserve(qsizetype(m_modelos.size()));
    for (size_t i = 0; i < m_modelos.size(); ++i) {
        const Modelo &m = m_modelos[i];
        const bool admitido = filtro == Filtro::todos || (filtro == Filtro::con_foto && m.conFoto) ||
                              (filtro == Filtro::sin_foto && !m.conFoto) || (filtro == Filtro::menores && m.menor);
        if (admitido && (q.isEmpty() || m.busqueda.contains(q)))
            filas.append(int(i));
    }
    return filas;
}
