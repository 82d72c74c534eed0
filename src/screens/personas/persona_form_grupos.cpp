/*
 * Builds the group drop-down from the group list answer and maps between an entry index and a
 * group id. setGrupos stores every group and picks out the active ones. entradas builds the
 * entries anew from the person's current group on each call, and indice and elegir rebuild them
 * from the same `actual`. An index therefore only means something against entries built from that
 * same current group.
 */
#include "screens/personas/persona_form_grupos.h"

#include "screens/personas/persona_ficha.h"
#include "utils/record.h"

using namespace Qt::StringLiterals;

void PersonaFormGrupos::setGrupos(const QVariantList &grupos) {
    m_grupos = grupos;
    m_activos = PersonaFicha::gruposActivos(grupos);
}

QVariantList PersonaFormGrupos::entradas(std::optional<qint64> actual) const {
    QVariantList entradas{
        QVariantMap{{u"texto"_s, u"Sin grupo"_s}, {u"habilitado"_s, true}, {u"graduado"_s, false}}};
    bool activo = false;
    for (const QVariant &g : m_activos)
        activo = activo || (actual && record::entero(g.toMap(), u"id"_s) == actual);
    // When the current group is not among the active ones, it gets its own disabled entry right
    // after "Sin grupo". Its name comes from the full list, or is "Grupo <id>" when the id is
    // absent there. For example, actual 7 found nowhere gives "Grupo 7 (graduado)".
    if (actual && !activo) {
        QString nombre = u"Grupo "_s + QString::number(*actual);
        for (const QVariant &g : m_grupos)
            if (record::entero(g.toMap(), u"id"_s) == actual)
                nombre = record::texto(g.toMap(), u"nombre"_s);
        entradas << QVariantMap{{u"texto"_s, nombre + u" (graduado)"_s},
                                {u"habilitado"_s, false},
                                {u"graduado"_s, true},
                                {u"id"_s, *actual}};
    }
    for (const QVariant &g : m_activos) {
        const auto id = record::entero(g.toMap(), u"id"_s);
        // Active groups without a readable id get no entry, so they cannot be chosen.
        if (!id)
            continue;
        entradas << QVariantMap{{u"texto"_s, record::texto(g.toMap(), u"nombre"_s)},
                                {u"habilitado"_s, true},
                                {u"graduado"_s, false},
                                {u"id"_s, *id}};
    }
    return entradas;
}

int PersonaFormGrupos::indice(std::optional<qint64> actual) const {
    if (!actual)
        return 0;
    const QVariantList lista = entradas(actual);
    for (int i = 1; i < lista.size(); ++i)
        if (record::entero(lista.at(i).toMap(), u"id"_s) == actual)
            return i;
    return 0;
}

bool PersonaFormGrupos::elegir(int index, std::optional<qint64> actual, std::optional<qint64> &grupo) const {
    const QVariantList lista = entradas(actual);
    if (index < 0 || index >= lista.size())
        return false;
    const QVariantMap entrada = lista.at(index).toMap();
    // The graduated entry is disabled, so choosing it returns false and leaves `grupo` untouched.
    if (!entrada.value(u"habilitado"_s).toBool())
        return false;
    grupo = record::entero(entrada, u"id"_s);
    return true;
}
