/*
 * Narrows the classes of a calendar down to what one group's classes tab lists, and builds the
 * tab's header and card maps. `delCalendario` keeps the classes that fit the group's weekdays and
 * start date. `mostradas` narrows that result further to the group's semester and to upcoming
 * dates, unless everything is asked for. Dates are compared throughout as "yyyy-MM-dd" texts.
 */
#include "screens/grupos/clases_calendario.h"

#include "utils/dias_semana.h"
#include "utils/record.h"

using namespace Qt::StringLiterals;

namespace ClasesCalendario {

QVariantList delCalendario(const QVariantList &clases, const QVariantMap &grupo) {
    const QSet<QString> dias = dias_semana::parseDiasSemana(record::texto(grupo, u"dias_semana"_s));
    const QString inicio = record::texto(grupo, u"fecha_inicio"_s);
    QVariantList out;
    for (const QVariant &c : clases) {
        const QString fecha = record::texto(c.toMap(), u"fecha"_s);
        // A class without a date always passes. A dated class must fall on one of the parsed
        // weekdays and, when the group has a start, be on or after it as text.
        if (fecha.isEmpty() ||
            (dias_semana::fechaCoincideConDias(fecha, dias) && (inicio.isEmpty() || fecha >= inicio)))
            out << c;
    }
    return out;
}

QVariantList mostradas(const QVariantList &calendario, const QVariantMap &grupo, bool verTodo,
                       const QString &hoy) {
    if (verTodo)
        return calendario;
    const QString semestre = record::texto(grupo, u"semestre"_s);
    QVariantList out;
    for (const QVariant &c : calendario) {
        const QVariantMap clase = c.toMap();
        // An empty group semester turns the semester filter off; it does not match only classes
        // with an empty semester.
        if (!semestre.isEmpty() && record::texto(clase, u"semestre"_s) != semestre)
            continue;
        const QString fecha = record::texto(clase, u"fecha"_s);
        // A class dated today is still listed, since the comparison is >=.
        if (fecha.isEmpty() || fecha >= hoy)
            out << c;
    }
    return out;
}

QString encabezado(bool verTodo, int enCalendario, int mostradas, const QVariantMap &grupo) {
    if (verTodo)
        return u"Todas las clases del calendario ("_s + QString::number(enCalendario) + u")"_s;
    const QString semestre = record::texto(grupo, u"semestre"_s);
    // "—" is shown in place of a missing semester, while the count stays the one given.
    return u"Semestre "_s + (semestre.isEmpty() ? u"—"_s : semestre) + u" · desde hoy ("_s +
           QString::number(mostradas) + u")"_s;
}

QVariantMap tarjeta(const QVariantMap &clase) {
    const QString titulo = record::texto(clase, u"titulo"_s);
    const QString enfoque = record::texto(clase, u"enfoque"_s);
    return {
        {u"titulo"_s, titulo.isEmpty() ? u"—"_s : titulo},
        {u"enfoque"_s, enfoque},
        {u"expresion"_s, enfoque == u"Expresión"_s},
        {u"fecha"_s, record::texto(clase, u"fecha"_s)},
        {u"numero"_s, u"Clase #"_s + record::texto(clase, u"numero_clase"_s)},
        {u"semestre"_s, u"Sem. "_s + record::texto(clase, u"semestre"_s)},
        {u"clase"_s, clase},
    };
}

} // namespace ClasesCalendario
