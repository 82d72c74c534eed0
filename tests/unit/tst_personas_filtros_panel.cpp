/*
 * Builds a PersonasFiltrosPanel over six people and the group list from test data, acts on it the
 * way the sheet does, and reads back the chip lists, the footer texts and both the working filter
 * f() and the final filter final(). The index and groups are loaded once in initTestCase and
 * shared by every panel. Most tests take a fresh panel from panel(), so no selection carries over
 * between tests. The last test opens the panel as a sheet through ScriptedUi, edits it while open,
 * answers the sheet, and checks that mostrar yields a filter only on a confirmed answer.
 */
#include "screens/personas/personas_filtros_panel.h"
#include "scripted_ui.h"
#include "services/ui.h"
#include "test_data.h"

#include <QCoroTask>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {
// Turns chip maps into their "texto" strings, adding " *" to each chip whose "sel" is true, so one
// comparison checks both the labels and which chip is chosen; a chosen Modelos chip reads "Modelos
// · 2 *".
QStringList textos(const QVariantList &chips) {
    QStringList t;
    for (const QVariant &c : chips)
        t << c.toMap().value("texto").toString() + (c.toMap().value("sel").toBool() ? " *" : "");
    return t;
}
} // namespace

// The filter panel's working state: chips, live counts, ranges, group search, footer and answer.
class TestPersonasFiltrosPanel : public QObject {
    Q_OBJECT

    std::shared_ptr<const PersonasIndice> m_indice;
    // Group records handed to every panel; the active and graduated group chips come from these,
    // and with an empty list there are none.
    QVariantList m_grupos;

    // The default {} opens the panel with an empty filter; tests that need a starting state pass a
    // prepared filter instead.
    std::unique_ptr<PersonasFiltrosPanel> panel(const PersonasFiltro &f = {}) {
        return std::make_unique<PersonasFiltrosPanel>(f, m_indice, m_grupos);
    }

private slots:
    void initTestCase() {
        // The six-person size is checked because every count written in the tests below depends on
        // it.
        m_indice = std::make_shared<const PersonasIndice>(TestData::list("personas/lista.json", "personas"));
        m_grupos = TestData::list("personas/grupos.json", "grupos");
        QCOMPARE(m_indice->size(), 6);
    }

    // With no choice made, each chip shows how many of the six people it would leave; "Solo
    // activos" and "Solo graduados" carry no count, and a group with nobody keeps its chip with "·
    // 0".
    void everyChipWithItsCount() {
        auto p = panel();
        QCOMPARE(textos(p->chipsRol()), (QStringList{"Modelos · 2", "Estudiantes · 2", "Sin rol · 3"}));
        QCOMPARE(textos(p->chipsGrupo()), (QStringList{"Sin grupo · 3", "Solo activos", "Solo graduados"}));
        QCOMPARE(textos(p->gruposActivos()), (QStringList{"Pasarela A · 2", "Sin número · 0"}));
        QCOMPARE(textos(p->gruposGraduados()), (QStringList{"Foto B · 1", "Élite Pasarela · 0"}));
        QCOMPARE(textos(p->chipsEdad()), (QStringList{"Menores · 1", "Mayores · 5"}));
        QCOMPARE(textos(p->chipsDivision()), (QStringList{"Mujer · 1", "Hombre · 1", "Adolescente · 1"}));
        QCOMPARE(textos(p->chipsFoto()), (QStringList{"Con foto · 2", "Sin foto · 4"}));
        QCOMPARE(textos(p->chipsPortal()), (QStringList{"Activado · 2", "Sin activar · 4"}));
        QStringList titulos;
        for (const QVariant &m : p->multis())
            titulos << m.toMap().value("titulo").toString();
        // The multi-choice sections come in this fixed order; the Ciudad section, checked next,
        // lists Bogotá, Cali and Medellín with their counts.
        QCOMPARE(titulos, (QStringList{"Color de ojos", "Color de cabello", "Tono de piel", "Ciudad"}));
        QCOMPARE(textos(p->multis().last().toMap().value("chips").toList()),
                 (QStringList{"Bogotá · 1", "Cali · 1", "Medellín · 2"}));
        QCOMPARE(p->textoActivos(), QString("Sin filtros"));
        QCOMPARE(p->textoVer(), QString("Ver 6 personas"));
    }

    // Choosing "modelo" leaves the role chips at 2, 2, 3 while the footer drops to 2, because a
    // dimension does not narrow its own counts; adding Cali then cuts them to 1, 1, 0, because the
    // city choice does narrow other dimensions.
    void aDimensionIsLeftOutOfItsOwnCounts() {
        auto p = panel();
        p->tocar("rol", "modelo");
        QCOMPARE(textos(p->chipsRol()), (QStringList{"Modelos · 2 *", "Estudiantes · 2", "Sin rol · 3"}));
        QCOMPARE(p->textoVer(), QString("Ver 2 personas"));
        QCOMPARE(p->textoActivos(), QString("1 filtro activo"));
        p->tocar("ciudad", "Cali");
        QCOMPARE(textos(p->chipsRol()), (QStringList{"Modelos · 1 *", "Estudiantes · 1", "Sin rol · 0"}));
        // A count of one gives the singular "persona".
        QCOMPARE(p->textoVer(), QString("Ver 1 persona"));
        QCOMPARE(p->textoActivos(), QString("2 filtros activos"));
        p->tocar("rol", "modelo"); // tapped again: released
        QVERIFY(!p->f().rol());
        // City is multi-choice: tapping an unchosen city appends it, and tapping a chosen one
        // removes only that city.
        p->tocar("ciudad", "Medellín");
        QCOMPARE(p->f().ciudad(), (QStringList{"Cali", "Medellín"}));
        p->tocar("ciudad", "Cali");
        QCOMPARE(p->f().ciudad(), QStringList{"Medellín"});
    }

    // Photo takes a single value, so the second tap replaces "con" with "sin"; adding portal
    // activado and menor leaves nobody, and tapping portal again releases it, leaving one person.
    void singleChoiceChipsReplaceEachOther() {
        auto p = panel();
        p->tocar("foto", "con");
        p->tocar("foto", "sin");
        QCOMPARE(p->f().foto(), std::optional<QString>("sin"));
        p->tocar("portal", "activado");
        p->tocar("edad", "menor");
        QCOMPARE(p->textoVer(), QString("Ver 0 personas"));
        p->tocar("portal", "activado");
        QCOMPARE(p->textoVer(), QString("Ver 1 persona"));
    }

    // Setting soloActivos or soloGraduados clears the other, in either order; a chosen group id
    // and sinGrupo can both be set, yet the group dimension still counts as one active filter.
    void onlyActiveAndOnlyGraduatedExcludeEachOther() {
        auto p = panel();
        p->tocar("soloActivos", true);
        QVERIFY(p->f().soloActivos());
        p->tocar("soloGraduados", true);
        QVERIFY(p->f().soloGraduados());
        QVERIFY(!p->f().soloActivos());
        QCOMPARE(textos(p->chipsGrupo()), (QStringList{"Sin grupo · 3", "Solo activos", "Solo graduados *"}));
        p->tocar("soloActivos", true);
        QVERIFY(p->f().soloActivos());
        QVERIFY(!p->f().soloGraduados());
        p->tocar("grupo", 4);
        p->tocar("sinGrupo", true);
        QCOMPARE(p->f().grupos(), QList<qint64>{4});
        QVERIFY(p->f().sinGrupo());
        QCOMPARE(p->textoActivos(), QString("1 filtro activo"));
    }

    // The group search matches names regardless of case ("PASARELA" finds "Pasarela A" and "Élite
    // Pasarela") and of accents ("elite" finds "Élite Pasarela"); limpiarTodo also empties the
    // search, so both active groups return.
    void groupSearch() {
        auto p = panel();
        p->setQGrupo("PASARELA");
        QCOMPARE(textos(p->gruposActivos()), QStringList{"Pasarela A · 2"});
        QCOMPARE(textos(p->gruposGraduados()), QStringList{"Élite Pasarela · 0"});
        p->setQGrupo("elite");
        QVERIFY(p->gruposActivos().isEmpty());
        QCOMPARE(p->gruposGraduados().size(), 1);
        p->limpiarTodo();
        QCOMPARE(p->qGrupo(), QString());
        QCOMPARE(p->gruposActivos().size(), 2);
    }

    // Moving a range turns it on and changes the footer and the active count, but not the
    // Menores/Mayores chips; the label rounds the ends (4.6 to 5, 18.4 to 18, 176.5 to 177), while
    // the stored ends stay exact.
    void rangesMoveTheFooterNotTheChips() {
        auto p = panel();
        QCOMPARE(p->rangoEdad().value("etiqueta").toString(), QString("Rango de edad: cualquiera"));
        QCOMPARE(p->rangoEstatura().value("etiqueta").toString(), QString("Rango de estatura: cualquiera"));
        p->moverEdad(4.6, 18.4);
        QCOMPARE(p->rangoEdad().value("etiqueta").toString(), QString("Rango de edad: 5 – 18 años"));
        QCOMPARE(p->rangoEdad().value("minTexto").toString(), QString("5"));
        QCOMPARE(p->textoVer(), QString("Ver 1 persona"));
        QCOMPARE(textos(p->chipsEdad()), (QStringList{"Menores · 1", "Mayores · 5"}));
        QCOMPARE(p->textoActivos(), QString("1 filtro activo"));
        // Turning the range off restores "cualquiera" and all six people, but keeps the ends that
        // were moved, so turning it on again restores them.
        p->activarEdad(false);
        QCOMPARE(p->rangoEdad().value("etiqueta").toString(), QString("Rango de edad: cualquiera"));
        QCOMPARE(p->rangoEdad().value("max").toDouble(), 18.4); // the ends stay
        QCOMPARE(p->textoVer(), QString("Ver 6 personas"));

        p->moverEstatura(170, 176.5);
        QCOMPARE(p->rangoEstatura().value("etiqueta").toString(), QString("Rango de estatura: 170 – 177 cm"));
        QCOMPARE(p->textoVer(), QString("Ver 2 personas"));
        // final() carries the unrounded ends 170–176.5, and only while the range is turned on.
        QCOMPARE(p->final().estatura(), std::optional(RangoNum{170, 176.5}));
        p->activarEstatura(false);
        QVERIFY(!p->final().estatura());
        p->activarEstatura(true);
        QCOMPARE(p->final().estatura(), std::optional(RangoNum{170, 176.5}));
    }

    // The counts come from the filter the panel was opened with, ranges included.
    void countsUseTheWorkingCopyNotTheFinalFilter() {
        // The panel opens with an age range of 5–18 already set, so the role chips start narrowed
        // to 0, 0, 1.
        auto p = panel(PersonasFiltro().copyWith({.rangoEdad = RangoNum{5, 18}}));
        QCOMPARE(p->rangoEdad().value("etiqueta").toString(), QString("Rango de edad: 5 – 18 años"));
        QCOMPARE(textos(p->chipsRol()), (QStringList{"Modelos · 0", "Estudiantes · 0", "Sin rol · 1"}));
        p->activarEdad(false);
        QCOMPARE(p->textoVer(), QString("Ver 6 personas"));
        // After the range is turned off, the footer and final() drop it, yet the role chips still
        // show 0, 0, 1.
        QCOMPARE(textos(p->chipsRol()), (QStringList{"Modelos · 0", "Estudiantes · 0", "Sin rol · 1"}));
        QVERIFY(!p->final().rangoEdad());
    }

    // For the segmented controls, index 1 maps to true, 2 to false and 0 to no value; each segment
    // that is set counts as one active filter.
    void otherSegments() {
        auto p = panel();
        p->setNewFace(1);
        QCOMPARE(p->f().newFace(), std::optional(true));
        QCOMPARE(p->newFace(), 1);
        p->setViaja(2);
        QCOMPARE(p->f().viaja(), std::optional(false));
        QCOMPARE(p->textoActivos(), QString("2 filtros activos"));
        p->setNewFace(0);
        QVERIFY(!p->f().newFace());
    }

    void clearAllKeepsTextAndOrder() {
        auto p = panel(PersonasFiltro().copyWith({.texto = u"ana"_s,
                                                  .rol = u"modelo"_s,
                                                  .estatura = RangoNum{150, 160},
                                                  .orden = OrdenPersonas::edad,
                                                  .desc = true}));
        // limpiarTodo clears every choice, the role included, but keeps the search text, the order
        // and its direction; the height range keeps its ends (min 150) even though no filter
        // remains active.
        p->limpiarTodo();
        QCOMPARE(p->final().texto(), QString("ana"));
        QCOMPARE(p->final().orden(), OrdenPersonas::edad);
        QVERIFY(p->final().desc());
        QCOMPARE(p->final().activos(), 0);
        QCOMPARE(p->rangoEstatura().value("min").toDouble(), 150.0);
        QCOMPARE(p->textoActivos(), QString("Sin filtros"));
    }

    void noCitySectionWithoutCities() {
        const QVariantList sinCiudad{QVariantMap{{"nombres", "A"}, {"color_ojos", "azules"}}};
        // Built directly with an empty filter, a one-person index that has only an eye colour, and
        // no groups.
        PersonasFiltrosPanel p({}, std::make_shared<const PersonasIndice>(sinCiudad), {});
        // Only keys with values get a section, so the lone eye colour gives one section and there
        // is no Ciudad section.
        QCOMPARE(p.multis().size(), 1);
        QCOMPARE(p.multis().first().toMap().value("titulo").toString(), QString("Color de ojos"));
        QVERIFY(p.gruposActivos().isEmpty()); // no groups loaded: no group chips
    }

    // An answer of true confirms ("see"), false closes, and a null QVariant stands for a sheet
    // dismissed without an answer; only the first yields a filter.
    void answersTheConfirmedFilterOnly_data() {
        QTest::addColumn<QVariant>("answer");
        QTest::addColumn<bool>("confirmed");
        QTest::newRow("see") << QVariant(true) << true;
        QTest::newRow("close") << QVariant(false) << false;
        QTest::newRow("dismissed") << QVariant() << false;
    }
    void answersTheConfirmedFilterOnly() {
        QFETCH(QVariant, answer);
        QFETCH(bool, confirmed);
        ScriptedUi ui;
        auto p = panel();
        // The sheet request is already recorded right after mostrar is called, with the panel
        // itself passed as the "panel" argument to the PersonasFiltros view.
        auto task = PersonasFiltrosPanel::mostrar(p.get());
        QCOMPARE(ui.requests.size(), 1);
        QCOMPARE(ui.requests[0].kind, QString("sheet"));
        QCOMPARE(ui.requests[0].view, QString(Views::PersonasFiltros));
        QCOMPARE(ui.requests[0].args.value("panel").value<QObject *>(), p.get());
        // Changes made while the sheet is open must appear in the confirmed result, so the answer
        // carries the panel's state at the moment of answering.
        p->tocar("rol", "estudiante");
        p->moverEstatura(170, 180);
        QVERIFY(ui.answerOpen(Views::PersonasFiltros, answer));
        // waitFor runs the task to completion after the scripted answer; the result is nullopt
        // unless the sheet was confirmed.
        const std::optional<PersonasFiltro> r = QCoro::waitFor(std::move(task));
        QCOMPARE(r.has_value(), confirmed);
        if (confirmed) {
            QCOMPARE(r->rol(), std::optional<QString>("estudiante"));
            QCOMPARE(r->estatura(), std::optional(RangoNum{170, 180}));
        }
    }
};

QTEST_MAIN(TestPersonasFiltrosPanel)
#include "tst_personas_filtros_panel.moc"
