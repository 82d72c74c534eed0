/*
 * Checks the pure rules of the castings board against a fixed fixture and hand-built maps. The
 * fixture castings.json is read through TestData::list and checked with the filter, the detail
 * rows and the title tests. The hand-built maps hold only the keys each case needs. CastingReglas
 * builds each visible text and colour from a casting map. One test goes through a CastingsLista
 * model to read the spoken summary by its role name, the way the view does.
 */
#include "test_data.h"

#include "screens/castings/casting_reglas.h"
#include "screens/castings/castings_lista.h"

#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// The ids of the kept castings, in order; 0 for one without an id.
QList<int> ids(const QVariantList &castings) {
    QList<int> list;
    for (const QVariant &c : castings)
        list << c.toMap().value("id").toInt();
    return list;
}

// Lets a data row list only the keys it tests; a key left out stands for a casting that lacks that
// field.
QVariantMap casting(std::initializer_list<std::pair<const QString, QVariant>> values) {
    return QVariantMap(values);
}

} // namespace

// The castings board's rules: the tab and search filter, state colours and badge texts, the card and
// detail texts, the delete confirmation.
class TestCastingReglas : public QObject {
    Q_OBJECT

private slots:
    void tabsInOrder() {
        QStringList labels, filters;
        // kPestanas pairs each tab label with the estado value that tab filters on; index 0 is the
        // catch-all.
        for (const auto &p : CastingReglas::kPestanas) {
            labels << QString::fromLatin1(p.etiqueta);
            filters << QString::fromLatin1(p.filtro);
        }
        QCOMPARE(labels, QStringList({"Todos", "Publicados", "Borradores", "Cerrados"}));
        QCOMPARE(filters, QStringList({"todos", "publicado", "borrador", "cerrado"}));
        QCOMPARE(CastingReglas::filtroDePestana(2), QString("borrador"));
        QCOMPARE(CastingReglas::filtroDePestana(7), QString("todos"));
    }

    void filter_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QList<int>>("kept");
        // 11 publicado Medellín, 12 cerrado Medellín, 13 no state Envigado, 14 "Abonado" BOGOTÁ,
        // 15 borrador without a city, 0 "Completado" Cartagena (the 42 is no record).
        QTest::newRow("todos") << 0 << "" << QList<int>{11, 12, 13, 14, 15, 0};
        // Only the exact lower-case "publicado" goes under Publicados; 14's "Abonado" does not.
        QTest::newRow("publicados") << 1 << "" << QList<int>{11};
        // 13 has no estado and still lands in Borradores, matching the Borrador that a missing
        // state shows as its badge in stateColours.
        QTest::newRow("borradores take a missing state") << 2 << "" << QList<int>{13, 15};
        QTest::newRow("cerrados") << 3 << "" << QList<int>{12};
        // Tab and search both apply, so a casting is kept only when it passes each of them.
        QTest::newRow("city, todos") << 0 << "medellín" << QList<int>{11, 12};
        QTest::newRow("city in capitals") << 0 << "MEDELLÍN" << QList<int>{11, 12};
        QTest::newRow("city, its state's tab") << 1 << "Medellín" << QList<int>{11};
        QTest::newRow("city, the other state's tab") << 3 << "medellín" << QList<int>{12};
        // The two Medellín castings are publicado and cerrado, so the Borradores tab leaves
        // nothing.
        QTest::newRow("city, a tab of neither") << 2 << "medellín" << QList<int>{};
        QTest::newRow("stored in capitals") << 0 << "bogotá" << QList<int>{14};
        QTest::newRow("Abonado is under no state tab") << 1 << "bogotá" << QList<int>{};
        QTest::newRow("Abonado, borradores") << 2 << "bogotá" << QList<int>{};
        QTest::newRow("Abonado, cerrados") << 3 << "bogotá" << QList<int>{};
        // Per these rows, the search runs as one phrase over title, city and place in that order.
        // "madre" ends 11's title "Campaña Día de la Madre", "medellín" is its city and "plaza"
        // starts its place, so a search across that seam matches.
        QTest::newRow("title then city") << 0 << "madre medellín" << QList<int>{11};
        QTest::newRow("city then place") << 0 << "medellín plaza" << QList<int>{11};
        // Both Estudio Velmora castings match: 12 in Medellín and 15 with no city.
        QTest::newRow("place") << 0 << "estudio velmora" << QList<int>{12, 15};
        // Accents and letter case are folded as in the people search, on both sides.
        QTest::newRow("city without its accent") << 0 << "medellin" << QList<int>{11, 12};
        QTest::newRow("city in capitals without its accent") << 0 << "MEDELLIN" << QList<int>{11, 12};
        QTest::newRow("without accent, its state's tab") << 1 << "medellin" << QList<int>{11};
        QTest::newRow("stored in capitals with an accent") << 0 << "bogota" << QList<int>{14};
        QTest::newRow("title without its accents") << 0 << "catalogo" << QList<int>{14};
        // Folding applies to the typed text as well as the stored one, so an accent that the
        // stored city lacks still matches.
        QTest::newRow("accents in the search, none stored") << 0 << "cartagéna" << QList<int>{0};
        // ñ folds to n here, so "campana" meets "Campaña" and "dia" meets "Día".
        QTest::newRow("ñ and í fold too") << 0 << "campana dia de la madre" << QList<int>{11};
        // Blanks as the people search takes them: trimmed, and a run counts as one.
        QTest::newRow("a missing city's blanks count as one") << 0 << "temporada estudio" << QList<int>{15};
        QTest::newRow("a run of blanks in the search") << 0 << "temporada   estudio" << QList<int>{15};
        QTest::newRow("leading blank") << 0 << " cartagena" << QList<int>{0};
        QTest::newRow("trailing blank") << 0 << "velmora " << QList<int>{12, 15};
        // A search that trims to nothing filters by tab alone and keeps all six.
        QTest::newRow("only blanks: no search") << 0 << "   " << QList<int>{11, 12, 13, 14, 15, 0};
        // Only title, city and place are searched. "joyería" is in 11's description, and "evento"
        // is 12's tipo, yet neither search matches.
        QTest::newRow("description is not searched") << 0 << "joyería" << QList<int>{};
        QTest::newRow("kind is not searched") << 0 << "evento" << QList<int>{};
        QTest::newRow("no match") << 0 << "Cali" << QList<int>{};
    }
    void filter() {
        QFETCH(int, tab);
        QFETCH(QString, search);
        QFETCH(QList<int>, kept);
        const QVariantList all = TestData::list("castings.json", "castings");
        QCOMPARE(all.size(), 7);
        QCOMPARE(ids(CastingReglas::filtrar(all, CastingReglas::filtroDePestana(tab), search)), kept);
    }

    void stateColours_data() {
        QTest::addColumn<QVariantMap>("casting");
        QTest::addColumn<QString>("badge");
        QTest::addColumn<QColor>("colour");
        // The four colours the board uses. Any state it does not know gets amber, the same as a
        // draft.
        const QColor green("#22C55E"), blue("#3B82F6"), red("#EF4444"), amber("#F59E0B");
        // "Completado" and "Abonado" are matched with a capital first letter, while the three
        // board states are matched in lower case; any other spelling falls to amber.
        QTest::newRow("Completado") << casting({{"estado", "Completado"}}) << "Completado" << green;
        QTest::newRow("Abonado") << casting({{"estado", "Abonado"}}) << "Abonado" << blue;
        QTest::newRow("publicado") << casting({{"estado", "publicado"}}) << "Publicado" << green;
        QTest::newRow("cerrado") << casting({{"estado", "cerrado"}}) << "Cerrado" << red;
        QTest::newRow("borrador") << casting({{"estado", "borrador"}}) << "Borrador" << amber;
        // A missing, null or empty estado reads as borrador, badge and colour alike.
        QTest::newRow("missing") << casting({}) << "Borrador" << amber;
        QTest::newRow("null") << casting({{"estado", QVariant()}}) << "Borrador" << amber;
        QTest::newRow("empty") << casting({{"estado", ""}}) << "Borrador" << amber;
        QTest::newRow("capitalised publicado is no known state")
            << casting({{"estado", "Publicado"}}) << "Publicado" << amber;
        QTest::newRow("abonado in small letters") << casting({{"estado", "abonado"}}) << "Abonado" << amber;
        QTest::newRow("unknown") << casting({{"estado", "en revisión"}}) << "En revisión" << amber;
        // Capitalising handles letters outside ASCII, turning "ú" into "Ú".
        QTest::newRow("accented first letter") << casting({{"estado", "últimos"}}) << "Últimos" << amber;
        // A number as estado is shown as its text and treated as an unknown state.
        QTest::newRow("a number") << casting({{"estado", 3}}) << "3" << amber;
    }
    void stateColours() {
        QFETCH(QVariantMap, casting);
        QFETCH(QString, badge);
        QFETCH(QColor, colour);
        const QString estado = CastingReglas::estado(casting);
        QCOMPARE(CastingReglas::capitalizada(estado), badge);
        QCOMPARE(CastingReglas::colorEstado(estado), colour);
        // detalle must agree with the standalone badge and colour helpers, so the card and the
        // detail view cannot show different states for one casting.
        const QVariantMap detalle = CastingReglas::detalle(casting);
        QCOMPARE(detalle.value("estado").toString(), badge);
        QCOMPARE(detalle.value("color").value<QColor>(), colour);
    }

    void cardLines_data() {
        QTest::addColumn<QVariantMap>("casting");
        QTest::addColumn<QStringList>("lines"); // title, date, place, people
        // The date line joins date and hours with " · " and the two hours with " - ". The place
        // line joins city and place, and the people line joins kind with "N cupos".
        QTest::newRow("everything") << casting({{"titulo", "Editorial"},
                                                {"fecha_casting", "2026-05-02"},
                                                {"hora_desde", "9:00"},
                                                {"hora_hasta", "13:00"},
                                                {"ciudad", "Medellín"},
                                                {"lugar", "Plaza Mayor"},
                                                {"tipo", "campaña"},
                                                {"cupos", 8}})
                                    << QStringList{"Editorial", "2026-05-02 · 9:00 - 13:00",
                                                   "Medellín · Plaza Mayor", "campaña · 8 cupos"};
        // An empty start hour with no end leaves the date alone, with no dangling separator.
        QTest::newRow("date alone") << casting({{"titulo", "A"},
                                                {"fecha_casting", "2026-05-02"},
                                                {"hora_desde", ""}})
                                    << QStringList{"A", "2026-05-02", "", ""};
        // With only an end hour the dash still leads it: "2026-05-02 - 18:00".
        QTest::newRow("end time without a start")
            << casting({{"titulo", "A"}, {"fecha_casting", "2026-05-02"}, {"hora_hasta", "18:00"}})
            << QStringList{"A", "2026-05-02 - 18:00", "", ""};
        // Hours are shown only next to a date; without one the whole date line is empty.
        QTest::newRow("hours without a date")
            << casting({{"titulo", "A"}, {"hora_desde", "9:00"}, {"hora_hasta", "10:00"}})
            << QStringList{"A", "", "", ""};
        QTest::newRow("place alone") << casting(
                                            {{"titulo", "A"}, {"ciudad", QVariant()}, {"lugar", "Estudio"}})
                                     << QStringList{"A", "", "Estudio", ""};
        // Zero places is still a count and is shown, while an empty cupos text in the next row
        // counts as absent.
        QTest::newRow("places alone, zero")
            << casting({{"titulo", "A"}, {"cupos", 0}}) << QStringList{"A", "", "", "0 cupos"};
        QTest::newRow("kind alone, places empty")
            << casting({{"titulo", "A"}, {"tipo", "evento"}, {"cupos", ""}})
            << QStringList{"A", "", "", "evento"};
        // An empty, blank-only or missing title becomes an em dash on the card.
        QTest::newRow("no title") << casting({{"titulo", ""}}) << QStringList{"—", "", "", ""};
        QTest::newRow("blank title") << casting({{"titulo", "   "}}) << QStringList{"—", "", "", ""};
        QTest::newRow("missing title") << casting({}) << QStringList{"—", "", "", ""};
    }
    void cardLines() {
        QFETCH(QVariantMap, casting);
        QFETCH(QStringList, lines);
        QCOMPARE(QStringList({CastingReglas::tituloTarjeta(casting), CastingReglas::lineaFecha(casting),
                              CastingReglas::lineaLugar(casting), CastingReglas::lineaPersonas(casting)}),
                 lines);
    }

    // What a screen reader says for a card on the board: the whole card in one sentence, from the
    // board's model by the name the view binds.
    void spokenSummary_data() {
        QTest::addColumn<QVariantMap>("casting");
        QTest::addColumn<QString>("resumen");
        // Parts are joined with ", " and the hours are worded "de … a …". The description is left
        // out even when present.
        QTest::newRow("everything") << casting({{"titulo", "Editorial"},
                                                {"estado", "publicado"},
                                                {"fecha_casting", "2026-05-02"},
                                                {"hora_desde", "9:00"},
                                                {"hora_hasta", "13:00"},
                                                {"ciudad", "Medellín"},
                                                {"lugar", "Plaza Mayor"},
                                                {"tipo", "campaña"},
                                                {"cupos", 8},
                                                {"descripcion", "Larga"}})
                                    << "Editorial, Publicado, 2026-05-02 de 9:00 a 13:00, Medellín, Plaza "
                                       "Mayor, campaña, 8 cupos";
        // The spoken form says "Sin título" where the card shows a dash, and it still names the
        // default Borrador state.
        QTest::newRow("draft without title or lines")
            << casting({{"titulo", "  "}}) << "Sin título, Borrador";
        // An end hour alone reads "a 18:00" after the date, and zero places is still spoken.
        QTest::newRow("end hour only, place only") << casting({{"titulo", "A"},
                                                               {"estado", "Abonado"},
                                                               {"fecha_casting", "2026-05-02"},
                                                               {"hora_hasta", "18:00"},
                                                               {"lugar", "Estudio"},
                                                               {"cupos", 0}})
                                                   << "A, Abonado, 2026-05-02 a 18:00, Estudio, 0 cupos";
        // As on the card, hours without a date are dropped. An unknown state is read capitalised,
        // as on its badge.
        QTest::newRow("hours without a date are not read")
            << casting({{"titulo", "A"}, {"estado", "cancelado"}, {"hora_desde", "9:00"}, {"tipo", "evento"}})
            << "A, Cancelado, evento";
    }
    void spokenSummary() {
        QFETCH(QVariantMap, casting);
        QFETCH(QString, resumen);
        CastingsLista lista;
        lista.setCastings({casting});
        // The role is looked up by the name "resumen" from roleNames, the name the view binds.
        // key() gives -1 when no role has that name, so renaming the role makes this comparison
        // fail.
        QCOMPARE(lista.data(lista.index(0), lista.roleNames().key("resumen", -1)).toString(), resumen);
    }

    void detailRows_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QStringList>("rows");
        // Each row is a label/value map, and a field with nothing to show gets no row at all.
        QTest::newRow("complete") << 0 << QStringList{"Fecha: 2026-05-02",
                                                      "Horario: 9:00 - 13:00",
                                                      "Ciudad: Medellín",
                                                      "Lugar: Plaza Mayor",
                                                      "Dirección: Calle 41 #55-80",
                                                      "Tipo: campaña",
                                                      "Cupos: 8"};
        // A dash as the address counts as no address, so this casting has neither a Dirección row
        // nor a Horario row.
        QTest::newRow("no hours, address a dash")
            << 1
            << QStringList{"Fecha: 2026-01-20", "Ciudad: Medellín", "Lugar: Estudio Velmora", "Tipo: evento",
                           "Cupos: 12"};
        // A missing date drops Fecha, while zero places still gives a Cupos row.
        QTest::newRow("no date, zero places")
            << 2 << QStringList{"Ciudad: Envigado", "Lugar: Parque de Envigado", "Tipo: interno", "Cupos: 0"};
        // With only a start hour, Horario keeps the " - " and leaves the end blank.
        QTest::newRow("start time only")
            << 3 << QStringList{"Fecha: 2026-03-10", "Horario: 10:00 - ", "Ciudad: BOGOTÁ",
                                "Lugar: Estudio 93", "Tipo: sesión",      "Cupos: 4"};
        // A null city and empty places drop their rows, leaving only the place.
        QTest::newRow("null city, empty places") << 4 << QStringList{"Lugar: Estudio Velmora"};
        // Index 6 is the untitled Cartagena casting, id 0 in the filter rows.
        QTest::newRow("almost nothing") << 6 << QStringList{"Ciudad: Cartagena"};
    }
    void detailRows() {
        QFETCH(int, index);
        QFETCH(QStringList, rows);
        const QVariantMap detalle =
            CastingReglas::detalle(TestData::list("castings.json", "castings").at(index).toMap());
        QStringList shown;
        for (const QVariant &row : detalle.value("filas").toList())
            shown << row.toMap().value("label").toString() + ": " + row.toMap().value("value").toString();
        QCOMPARE(shown, rows);
    }

    void detailTitleAndDescription() {
        const QVariantList all = TestData::list("castings.json", "castings");
        const QVariantMap first = CastingReglas::detalle(all.at(0).toMap());
        QCOMPARE(first.value("titulo").toString(), QString("Campaña Día de la Madre"));
        QCOMPARE(first.value("descripcion").toString(),
                 QString("Marca de joyería local busca modelos mujeres de 25 a 40 años."));
        // For a casting with no title, detalle gives the em dash as its title and an empty
        // description.
        const QVariantMap untitled = CastingReglas::detalle(all.at(6).toMap());
        QCOMPARE(untitled.value("titulo").toString(), QString("—"));
        QCOMPARE(untitled.value("descripcion").toString(), QString());
    }

    void deleteTexts_data() {
        QTest::addColumn<QVariantMap>("casting");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("id");
        // idTexto gives the id as text whether it is stored as a number or a string.
        QTest::newRow("titled") << casting({{"id", 11}, {"titulo", "Campaña Día de la Madre"}})
                                << u"¿Eliminar \"Campaña Día de la Madre\"?"_s << "11";
        // An empty title is replaced by "este casting" inside the same quotes.
        QTest::newRow("untitled") << casting({{"id", "7"}, {"titulo", ""}})
                                  << u"¿Eliminar \"este casting\"?"_s << "7";
        // A missing or null id reads as "0", the same as id 0 in the filter rows.
        QTest::newRow("no title, no id") << casting({}) << u"¿Eliminar \"este casting\"?"_s << "0";
        QTest::newRow("null id") << casting({{"id", QVariant()}, {"titulo", "Book"}})
                                 << u"¿Eliminar \"Book\"?"_s << "0";
    }
    void deleteTexts() {
        QFETCH(QVariantMap, casting);
        QFETCH(QString, text);
        QFETCH(QString, id);
        QCOMPARE(CastingReglas::textoEliminar(casting), text);
        QCOMPARE(CastingReglas::idTexto(casting), id);
    }

    void counter() {
        // The count goes in front of a fixed plural word, so 1 also reads "CASTINGS" and large
        // counts get no thousands separator.
        QCOMPARE(CastingReglas::contador(0), QString("0 CASTINGS"));
        QCOMPARE(CastingReglas::contador(1), QString("1 CASTINGS"));
        QCOMPARE(CastingReglas::contador(1234), QString("1234 CASTINGS"));
    }
};

QTEST_MAIN(TestCastingReglas)
#include "tst_casting_reglas.moc"
