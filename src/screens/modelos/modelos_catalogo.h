#pragma once

#include "services/list_snapshot.h"

#include <QJsonArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <vector>

// The models of a people list, prepared once so that each search keystroke and quick filter is a
// walk over ready values: the folded name, whether the polaroid photo is there, whether a minor.
class ModelosCatalogo {
public:
    // The quick filters, in the order of their chips.
    enum class Filtro { todos, con_foto, sin_foto, menores };

    struct Modelo {
        QString nombre;       // nombres + " " + apellidos, trimmed
        QString busqueda;     // the name as the people search folds it
        QString foto;         // book photo first, else the polaroid; "" without either
        bool conFoto = false; // the quick filters look at the polaroid photo only
        bool menor = false;
    };

    ModelosCatalogo() = default;
    // Every row of `personas` whose roles include "modelo", in their order. The rows stay in JSON's
    // compact form.
    explicit ModelosCatalogo(const QJsonArray &personas);
    // Records built in code, read as they would arrive from the server.
    explicit ModelosCatalogo(const QVariantList &personas);

    static QString valorDe(Filtro filtro);
    // The filter of a chip value; "todos" for anything else.
    static Filtro filtroDe(const QString &valor);

    const std::vector<Modelo> &modelos() const { return m_modelos; }
    // The models as the cache keeps them.
    const QJsonArray &personas() const { return m_personas; }
    // What a snapshot of the catalogue keeps: the first models as a new screen shows them (every
    // model, in list order), and all of them.
    ListSnapshot::Rows instantanea() const;
    // The record of the model at that position, as a map (an empty map outside the catalogue).
    QVariantMap persona(qsizetype i) const;
    int total() const { return int(m_modelos.size()); }
    int conFoto() const { return m_conFoto; }
    int sinFoto() const { return total() - m_conFoto; }
    int menores() const { return m_menores; }
    int cuenta(Filtro filtro) const;

    // Positions of the models shown for this filter and search text, in list order.
    QList<int> filtrar(Filtro filtro, const QString &busqueda) const;

private:
    QJsonArray m_personas; // the models' records, in the order of m_modelos
    std::vector<Modelo> m_modelos;
    int m_conFoto = 0;
    int m_menores = 0;
};
