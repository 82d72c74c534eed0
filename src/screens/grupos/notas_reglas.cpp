/*
 * Pure functions over grade data, used by the student's grade editor and by the group's grades
 * tab. Texts go through leer to become optional numbers, promedio averages whatever values are
 * present, and formato and tono turn an average into its one-decimal text and its colour.
 * mapaDesdeRegistros and desdeRespuesta build the semester → area → item map that the editor
 * holds, and cuerpo writes the editor's request. tarjetasGrupo groups flat grade records by
 * student and semester into display cards that each carry a screen-reader summary.
 */
#include "screens/grupos/notas_reglas.h"

#include "services/http.h"
#include "theme/app_theme.h"
#include "utils/record.h"

#include <QHash>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace NotasReglas {

const QStringList &areas() {
    // Static, so every call returns the same list; the positions 0, 1 and 2 are the editor's field
    // groups.
    static const QStringList a{u"cognitivo"_s, u"procedimental"_s, u"actitudinal"_s};
    return a;
}

QString nombreArea(const QString &area) {
    if (area.isEmpty())
        return area;
    // Only the first character is upper-cased; the rest is kept as it is.
    return area.left(1).toUpper() + area.mid(1);
}

std::optional<double> leer(const QVariant &nota) {
    return record::decimal(nota);
}

Mapa mapaDesdeRegistros(const QVariantList &notas) {
    Mapa mapa;
    for (const QVariant &n : notas) {
        const QVariantMap r = n.toMap();
        const int semestre = int(record::entero(r, u"semestre"_s).value_or(1));
        const int item = int(record::entero(r, u"item"_s).value_or(1));
        mapa[semestre][record::texto(r, u"area"_s)][item] = record::texto(r, u"nota"_s);
    }
    return mapa;
}

Areas desdeRespuesta(const QVariantMap &notas) {
    Areas out;
    for (auto it = notas.constBegin(); it != notas.constEnd(); ++it) {
        // Entries that are not objects are skipped instead of becoming an empty area.
        if (it.value().metaType().id() != QMetaType::QVariantMap)
            continue;
        Items items;
        const QVariantMap porItem = it.value().toMap();
        for (auto i = porItem.constBegin(); i != porItem.constEnd(); ++i)
            items[int(record::entero(QVariant(i.key())).value_or(0))] = record::texto(i.value());
        out.insert(it.key(), items);
    }
    return out;
}

std::optional<double> promedio(const QList<std::optional<double>> &valores) {
    double suma = 0;
    int n = 0;
    for (const auto &v : valores)
        if (v) {
            suma += *v;
            ++n;
        }
    if (n == 0)
        return std::nullopt;
    // Example: 4.0, none and 3.0 give (4.0 + 3.0) / 2 = 3.5, not 7 / 3.
    return suma / n;
}

QString formato(std::optional<double> valor) {
    // Rounded half away from zero on the decimal value, so 3.25 shows 3.3 as people expect.
    return valor ? QString::number(std::round(*valor * 10 + (*valor >= 0 ? 1e-9 : -1e-9)) / 10, 'f', 1)
                 : u"—"_s;
}

QString tono(std::optional<double> valor) {
    if (!valor)
        return {};
    // The boundaries are inclusive: 3.5 is green, 3.49 and 3.0 are amber, and 2.99 is red.
    const QColor c = *valor >= 3.5   ? AppTheme::green()
                     : *valor >= 3.0 ? AppTheme::amber()
                                     : AppTheme::danger();
    return c.name();
}

QString aviso(const QString &texto) {
    const QString t = texto.trimmed();
    // Blank text gets no warning, since an empty field means no grade yet.
    if (t.isEmpty())
        return {};
    const auto v = leer(t);
    if (!v)
        return u"No es un número"_s;
    // Both ends are accepted: 0 and 5 pass, while "5,1" warns.
    if (*v < 0.0 || *v > 5.0)
        return u"Debe estar entre 0.0 y 5.0"_s;
    return {};
}

QByteArray cuerpo(int estudianteId, int semestre, const QString &csrf, const Areas &campos) {
    // The fixed fields come first; only the CSRF token needs encoding here because the other two
    // are numbers.
    QByteArray body = "estudiante_id=" + QByteArray::number(estudianteId) +
                      "&semestre=" + QByteArray::number(semestre) + "&csrf=" + Http::encodeQuery(csrf);
    for (const QString &area : areas()) {
        const Items items = campos.value(area);
        // This always writes twelve n[area][item] pairs, in areas() order with items 1 to 4, so a
        // cleared field is sent as an empty value instead of being left out.
        for (int item = 1; item <= 4; ++item) {
            const QString nombre = u"n["_s + area + u"]["_s + QString::number(item) + u"]"_s;
            body += '&' + Http::encodeQuery(nombre) + '=' + Http::encodeQuery(items.value(item).trimmed());
        }
    }
    return body;
}

namespace {

// One student's grades in the group tab: unreadable grades are kept as none, so they replace an
// earlier record but stay out of every average.
using Valores = QMap<int, std::optional<double>>;
struct Semestre {
    QHash<QString, Valores> porArea;
};
// id is the text key used for grouping; estudianteId is its integer reading, used on the card.
struct Estudiante {
    QString id;
    QString nombre;
    int estudianteId = 0;
    QList<int> orden; // semesters in the order first met
    QHash<int, Semestre> semestres;
};

// Values come in item order with the nones included; promedio drops the nones.
QList<std::optional<double>> valores(const Valores &v) {
    return v.values();
}

} // namespace

QVariantList tarjetasGrupo(const QVariantList &notas) {
    QList<Estudiante> lista;
    // indice maps a student's id text to its position in lista. The positions stay valid because
    // lista is only appended to until the sort after the loop.
    QHash<QString, qsizetype> indice;
    for (const QVariant &n : notas) {
        const QVariantMap r = n.toMap();
        const QString id = record::texto(r, u"estudiante_id"_s);
        const QString area = record::texto(r, u"area"_s);
        // Records without a student id or an area are skipped entirely.
        if (id.isEmpty() || area.isEmpty())
            continue;
        auto pos = indice.constFind(id);
        if (pos == indice.constEnd()) {
            Estudiante e;
            e.id = id;
            const QString nombre = record::texto(r, u"estudiante_nombre"_s);
            // A blank name falls back to the id, so the card and the sort still have a label.
            e.nombre = nombre.isEmpty() ? id : nombre;
            e.estudianteId = int(record::entero(r, u"estudiante_id"_s).value_or(0));
            lista << e;
            pos = indice.insert(id, lista.size() - 1);
        }
        Estudiante &e = lista[*pos];
        const int semestre = int(record::entero(r, u"semestre"_s).value_or(1));
        // orden keeps semesters in the order they are first met, so cards list them as the records
        // come instead of sorted.
        if (!e.semestres.contains(semestre))
            e.orden << semestre;
        // A later record for the same semester, area and item overwrites the earlier value.
        e.semestres[semestre].porArea[area][int(record::entero(r, u"item"_s).value_or(1))] =
            leer(r.value(u"nota"_s));
    }
    // The sort is stable, so students with the same name keep the order in which they were first
    // met.
    std::stable_sort(lista.begin(), lista.end(),
                     [](const Estudiante &a, const Estudiante &b) { return a.nombre < b.nombre; });

    QVariantList out;
    for (const Estudiante &e : std::as_const(lista)) {
        QList<std::optional<double>> todas;
        QVariantList semestres;
        // Read aloud with the areas and semesters written out, and "sin nota" where the card draws a dash.
        const auto dicha = [](std::optional<double> valor) { return valor ? formato(valor) : u"sin nota"_s; };
        QStringList porSemestre;
        for (int s : e.orden) {
            const Semestre &sem = e.semestres.value(s);
            QList<std::optional<double>> delSemestre;
            QVariantMap fila{{u"titulo"_s, u"Sem "_s + QString::number(s)}};
            QStringList dichoSemestre;
            for (const QString &area : areas()) {
                const QList<std::optional<double>> v = valores(sem.porArea.value(area));
                // The keys c, p and a come from the area's first letter; an area without readable
                // grades shows "—".
                fila.insert(area.left(1), formato(promedio(v)));
                dichoSemestre << area + QLatin1Char(' ') + dicha(promedio(v));
                // Each grade is appended on its own rather than the area average, so the semester
                // average gives every grade equal weight.
                delSemestre << v;
            }
            // Areas outside the three still count in the semester's and the student's averages.
            for (auto it = sem.porArea.constBegin(); it != sem.porArea.constEnd(); ++it)
                if (!areas().contains(it.key()))
                    delSemestre << valores(it.value());
            const auto p = promedio(delSemestre);
            fila.insert(u"promedio"_s, formato(p));
            fila.insert(u"tono"_s, tono(p));
            porSemestre << u"semestre "_s + QString::number(s) + u": "_s + dichoSemestre.join(u", "_s) +
                               u", promedio "_s + dicha(p);
            semestres << fila;
            todas << delSemestre;
        }
        // The student average covers every grade of every semester: grades 4 and 4 in semester 1
        // and 2 in semester 2 give 10 / 3, shown as 3.3, not the 3.0 you would get from averaging
        // the two semester averages.
        const auto p = promedio(todas);
        QStringList resumen{e.nombre, p ? u"promedio "_s + formato(p) : u"sin promedio"_s};
        resumen << porSemestre;
        // promedio is empty and tono is "" when no grade reads as a number; resumen joins the
        // name, the average and the per-semester sentences with "; ".
        out << QVariantMap{{u"id"_s, e.id},
                           {u"estudianteId"_s, e.estudianteId},
                           {u"nombre"_s, e.nombre},
                           {u"promedio"_s, p ? u"Prom: "_s + formato(p) : QString()},
                           {u"tono"_s, tono(p)},
                           {u"semestres"_s, semestres},
                           {u"resumen"_s, resumen.join(u"; "_s)}};
    }
    return out;
}

} // namespace NotasReglas
