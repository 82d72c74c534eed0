// PersonasFiltro as a value: copyWith, limpiar, the active counts, the chips of resumen and the
// sort menu's choice.
#include "personas_prueba.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace personas_prueba;
using F = PersonasFiltro;

namespace {

// Pulls each chip's label, so chip lists compare as plain string lists.
QStringList etiquetas(const QList<FiltroActivo> &chips) {
    QStringList l;
    for (const FiltroActivo &c : chips)
        l.append(c.etiqueta);
    return l;
}

} // namespace

class TstPersonasFiltroValor : public QObject {
    Q_OBJECT

private slots:
    // copyWith with no changes returns an equal filter, and setting one field leaves the rest
    // alone. A key given as null in the changes clears its optional field, while a key left out
    // keeps it.
    void copyWithNoneClearsAbsentKeeps() {
        const F lleno = filtro(R"({"texto": "ana", "rol": "modelo", "grupos": [3], "sinGrupo": true,
            "edad": "menor", "rangoEdad": [18, 25], "division": ["Mujer"], "foto": "con", "portal": "no",
            "estatura": [160, 170], "ojos": ["Verdes"], "ciudad": ["Bello"], "newFace": false, "viaja": true,
            "orden": "edad", "desc": true})");
        QCOMPARE(lleno.copyWith({}), lleno);
        QCOMPARE(lleno.copyWith({.texto = u"x"_s}).rol(), std::optional(u"modelo"_s));

        const F vacio = lleno.copyWith(cambios(R"({"rol": null, "edad": null, "rangoEdad": null, "foto": null,
            "portal": null, "estatura": null, "newFace": null, "viaja": null})"));
        QVERIFY(!vacio.rol() && !vacio.edad() && !vacio.rangoEdad() && !vacio.foto() && !vacio.portal() &&
                !vacio.estatura() && !vacio.newFace() && !vacio.viaja());
        // The fields that cannot be none are untouched.
        QCOMPARE(vacio, F().copyWith(cambios(R"({"texto": "ana", "grupos": [3], "sinGrupo": true,
            "division": ["Mujer"], "ojos": ["Verdes"], "ciudad": ["Bello"], "orden": "edad", "desc": true})")));
        // A value object: the original is unchanged.
        QCOMPARE(lleno.rol(), std::optional(u"modelo"_s));
        QCOMPARE(lleno.newFace(), std::optional(false));
    }

    // Groups and cities drop repeats and keep first-seen order, so {2, 1, 2} becomes {2, 1}.
    // Equality treats them as sets: order is ignored, but a missing member still makes them
    // unequal.
    void setsDropRepeatsAndCompareAsSets() {
        const F f =
            F().copyWith({.grupos = QList<qint64>{2, 1, 2}, .ciudad = QStringList{u"A"_s, u"B"_s, u"A"_s}});
        QCOMPARE(f.grupos(), (QList<qint64>{2, 1}));
        QCOMPARE(f.ciudad(), (QStringList{u"A"_s, u"B"_s}));
        QCOMPARE(f, F().copyWith({.grupos = QList<qint64>{1, 2}, .ciudad = QStringList{u"B"_s, u"A"_s}}));
        QVERIFY(!(f == F().copyWith({.grupos = QList<qint64>{1}, .ciudad = f.ciudad()})));
    }

    // limpiar keeps the search text exactly, blanks included, along with the sort order and
    // direction. Every other condition goes, leaving zero active.
    void limpiarKeepsTextAndOrder() {
        const F f = filtro(R"({"texto": " ana ", "rol": "modelo", "soloGraduados": true, "rangoEdad": [1, 2],
            "piel": ["Morena"], "newFace": true, "orden": "registro", "desc": true})");
        QCOMPARE(f.limpiar(), filtro(R"({"texto": " ana ", "orden": "registro", "desc": true})"));
        QCOMPARE(f.limpiar().activos(), 0);
    }

    // Equality needs both bounds equal, and equal ranges hash equal under the same seed. contiene
    // includes both ends, but nothing past them.
    void rangoNum() {
        QCOMPARE((RangoNum{160, 170}), (RangoNum{160, 170}));
        QVERIFY(!(RangoNum{160, 170} == RangoNum{160, 171}));
        QCOMPARE(qHash(RangoNum{160, 170}, 7), qHash(RangoNum{160, 170}, 7));
        const RangoNum r{160, 170};
        QVERIFY(r.contiene(160) && r.contiene(170));
        QVERIFY(!r.contiene(170.01) && !r.contiene(159.99));
    }

    // activos counts dimensions, not values: groups with sinGrupo, menor with rangoEdad, or two
    // divisions each count once, while foto and portal count apart. activosFisicos counts the
    // subset height, eyes, hair, skin, city, newFace and viaja: 7 of the 13 in the last row. A
    // false newFace still counts.
    void activos_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<int>("activos");
        QTest::addColumn<int>("fisicos");
        QTest::newRow("default") << u"{}"_s << 0 << 0;
        QTest::newRow("text and order never count")
            << uR"({"texto": "ana", "orden": "edad", "desc": true})"_s << 0 << 0;
        QTest::newRow("role") << uR"({"rol": "sin_rol"})"_s << 1 << 0;
        QTest::newRow("three groups and no group: one")
            << uR"({"grupos": [1, 2, 3], "sinGrupo": true})"_s << 1 << 0;
        QTest::newRow("only active groups") << uR"({"soloActivos": true})"_s << 1 << 0;
        QTest::newRow("minors and age range: one")
            << uR"({"edad": "menor", "rangoEdad": [5, 10]})"_s << 1 << 0;
        QTest::newRow("age range alone") << uR"({"rangoEdad": [5, 10]})"_s << 1 << 0;
        QTest::newRow("two divisions: one") << uR"({"division": ["Mujer", "Hombre"]})"_s << 1 << 0;
        QTest::newRow("photo and portal") << uR"({"foto": "sin", "portal": "activado"})"_s << 2 << 0;
        QTest::newRow("height") << uR"({"estatura": [150, 160]})"_s << 1 << 1;
        QTest::newRow("four value sets")
            << uR"({"ojos": ["A"], "cabello": ["B"], "piel": ["C"], "ciudad": ["D", "E"]})"_s << 4 << 4;
        QTest::newRow("new face false counts") << uR"({"newFace": false})"_s << 1 << 1;
        QTest::newRow("everything")
            << uR"({"rol": "modelo", "soloGraduados": true, "edad": "mayor", "division": ["Mujer"],
            "foto": "con", "portal": "no", "estatura": [1, 2], "ojos": ["A"], "cabello": ["B"], "piel": ["C"],
            "ciudad": ["D"], "newFace": true, "viaja": false})"_s
            << 13 << 7;
    }
    void activos() {
        QFETCH(QString, json);
        QFETCH(int, activos);
        QFETCH(int, fisicos);
        const F f = filtro(json.toUtf8().constData());
        QCOMPARE(f.activos(), activos);
        QCOMPARE(f.activosFisicos(), fisicos);
        QCOMPARE(f.hayFiltros(), activos > 0);
    }

    // Chips follow a fixed order, one per value. A known group id shows its name and an unknown
    // one its number. Ranges round to whole numbers, so 17.5 gives 18 and 170.5 gives 171. texto
    // makes no chip.
    void resumenLabelsInOrder() {
        const F f = filtro(
            R"({"texto": "x", "rol": "modelo", "grupos": [4, 99], "sinGrupo": true, "soloActivos": true,
            "soloGraduados": true, "edad": "menor", "rangoEdad": [17.5, 25.4], "division": ["Mujer", "Hombre"],
            "foto": "con", "portal": "activado", "estatura": [159.5, 170.5], "ojos": ["Verdes"], "cabello": ["Negro"],
            "piel": ["Morena"], "ciudad": ["Medellín", "Bello"], "newFace": true, "viaja": false})");
        const QHash<qint64, QString> nombres{{4, u"Pasarela A"_s}, {5, u"Otro"_s}};
        QCOMPARE(etiquetas(f.resumen(nombres)), (QStringList{u"Modelos"_s,
                                                             u"Grupo: Pasarela A"_s,
                                                             u"Grupo: 99"_s,
                                                             u"Sin grupo"_s,
                                                             u"Grupos activos"_s,
                                                             u"Graduados"_s,
                                                             u"Menores"_s,
                                                             u"Edad 18–25"_s,
                                                             u"Mujer"_s,
                                                             u"Hombre"_s,
                                                             u"Con foto"_s,
                                                             u"Portal activado"_s,
                                                             u"Estatura 160–171 cm"_s,
                                                             u"Ojos: Verdes"_s,
                                                             u"Cabello: Negro"_s,
                                                             u"Piel: Morena"_s,
                                                             u"Ciudad: Medellín"_s,
                                                             u"Ciudad: Bello"_s,
                                                             u"New face"_s,
                                                             u"No viaja"_s}));
        // The default filter yields no chips at all.
        QVERIFY(F().resumen().isEmpty());
    }

    void resumenOtherLabels_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QStringList>("etiquetas");
        QTest::newRow("students") << uR"({"rol": "estudiante"})"_s << QStringList{u"Estudiantes"_s};
        QTest::newRow("no role") << uR"({"rol": "sin_rol"})"_s << QStringList{u"Sin rol"_s};
        QTest::newRow("adults") << uR"({"edad": "mayor"})"_s << QStringList{u"Mayores"_s};
        QTest::newRow("no photo") << uR"({"foto": "sin"})"_s << QStringList{u"Sin foto"_s};
        QTest::newRow("no portal") << uR"({"portal": "no"})"_s << QStringList{u"Sin portal"_s};
        QTest::newRow("booleans") << uR"({"newFace": false, "viaja": true})"_s
                                  << QStringList{u"No new face"_s, u"Disponible para viajar"_s};
        QTest::newRow("halves away from zero")
            << uR"({"rangoEdad": [-0.4, 20.5]})"_s << QStringList{u"Edad 0–21"_s};
        // An id present in the names map with an empty name shows that empty name, not the number.
        QTest::newRow("group name empty but known") << uR"({"grupos": [5]})"_s << QStringList{u"Grupo: "_s};
    }
    void resumenOtherLabels() {
        QFETCH(QString, json);
        QFETCH(QStringList, etiquetas);
        // ::etiquetas names the helper, because the QFETCH variable of the same name hides it
        // here. The map knows only group 5, with an empty name.
        QCOMPARE(::etiquetas(filtro(json.toUtf8().constData()).resumen({{5, u""_s}})), etiquetas);
    }

    // Each chip's quitar must drop exactly its own label and keep texto, orden and desc. With two
    // groups or two cities, removing one chip keeps the other.
    void quitarRemovesOnlyItsCondition() {
        const F f = filtro(
            R"({"texto": "x", "rol": "modelo", "grupos": [4, 99], "sinGrupo": true, "soloActivos": true,
            "soloGraduados": true, "edad": "menor", "rangoEdad": [18, 25], "division": ["Mujer", "Hombre"],
            "foto": "con", "portal": "activado", "estatura": [160, 170], "ojos": ["Verdes"], "cabello": ["Negro"],
            "piel": ["Morena"], "ciudad": ["Medellín", "Bello"], "newFace": true, "viaja": false,
            "orden": "grupo", "desc": true})");
        const QList<FiltroActivo> chips = f.resumen();
        const QStringList todas = etiquetas(chips);
        for (qsizetype i = 0; i < chips.size(); ++i) {
            const F sin = chips[i].quitar();
            QStringList esperadas = todas;
            esperadas.removeAt(i);
            QCOMPARE(etiquetas(sin.resumen()), esperadas);
            QCOMPARE(sin.texto(), f.texto());
            QCOMPARE(sin.orden(), f.orden());
            QCOMPARE(sin.desc(), f.desc());
        }
        // Removing every chip one after the other gives the default filter, text and order aside.
        F g = f;
        // Each pass rebuilds the chips from the newest filter, and each quitar removes one chip,
        // so the loop ends.
        while (!g.resumen().isEmpty())
            g = g.resumen().first().quitar();
        QCOMPARE(g, f.limpiar());
    }

    // Choosing the current order flips desc. Switching to registro starts descending, and to any
    // other order ascending. The rows starting from {} show that the default order is apellido,
    // ascending.
    void elegirOrden_data() {
        QTest::addColumn<QString>("desde");
        QTest::addColumn<int>("elegido");
        QTest::addColumn<QString>("resultado");
        QTest::newRow("same order flips")
            << u"{}"_s << int(OrdenPersonas::apellido) << uR"({"orden": "apellido", "desc": true})"_s;
        QTest::newRow("flips back") << uR"({"orden": "registro", "desc": true})"_s
                                    << int(OrdenPersonas::registro)
                                    << uR"({"orden": "registro", "desc": false})"_s;
        QTest::newRow("registro starts newest first")
            << u"{}"_s << int(OrdenPersonas::registro) << uR"({"orden": "registro", "desc": true})"_s;
        QTest::newRow("others start ascending")
            << uR"({"orden": "edad", "desc": true})"_s << int(OrdenPersonas::nombre)
            << uR"({"orden": "nombre", "desc": false})"_s;
    }
    void elegirOrden() {
        QFETCH(QString, desde);
        QFETCH(int, elegido);
        QFETCH(QString, resultado);
        // A role is set on both sides to check that elegirOrden leaves other conditions as they
        // were.
        const F f = filtro(desde.toUtf8().constData()).copyWith({.rol = u"modelo"_s});
        QCOMPARE(f.elegirOrden(OrdenPersonas(elegido)),
                 filtro(resultado.toUtf8().constData()).copyWith({.rol = u"modelo"_s}));
    }
};

QTEST_GUILESS_MAIN(TstPersonasFiltroValor)
#include "tst_personas_filtro_valor.moc"
