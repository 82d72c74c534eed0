/*
 * Qt Test cases cover GrupoReglas and ClasesCalendario, static rules that turn server JSON for
 * groups, students and classes into the lists, counts, tile texts, spoken summaries and form
 * defaults the groups screens show. Records come either from inline JSON through the local json
 * helper or from fixture files read through TestData. aceptarLista gates a raw HttpResponse, and
 * its accepted list is then split by separar and counted by encabezado. For classes, delCalendario
 * first narrows a group's classes by weekday and start date, and mostradas then filters that
 * calendar by today and semester.
 */
#include "test_data.h"

#include "screens/grupos/clases_calendario.h"
#include "screens/grupos/grupo_reglas.h"
#include "services/http_client.h"

#include <QJsonDocument>
#include <QtTest>

namespace {
// Text that is not a JSON object gives an empty map, so any field read from it is an invalid
// QVariant.
QVariantMap json(const QByteArray &text) {
    return QJsonDocument::fromJson(text).toVariant().toMap();
}

// Titles come back in list order; a class without titulo contributes an empty string.
QStringList titulos(const QVariantList &clases) {
    QStringList out;
    for (const QVariant &c : clases)
        out << c.toMap().value("titulo").toString();
    return out;
}
} // namespace

// What the groups screens derive from group and class records, case by case.
class TestGrupoReglas : public QObject {
    Q_OBJECT

private slots:
    // esGraduado is true only for JSON true or the number 1. The text "1", 0, 2, false and a
    // missing key all give false.
    void graduatedOnlyForTrueAndOne_data() {
        QTest::addColumn<QByteArray>("grupo");
        QTest::addColumn<bool>("graduado");
        QTest::newRow("true") << QByteArray(R"({"graduado":true})") << true;
        QTest::newRow("number 1") << QByteArray(R"({"graduado":1})") << true;
        QTest::newRow("text 1") << QByteArray(R"({"graduado":"1"})") << false;
        QTest::newRow("number 0") << QByteArray(R"({"graduado":0})") << false;
        QTest::newRow("false") << QByteArray(R"({"graduado":false})") << false;
        QTest::newRow("missing") << QByteArray(R"({})") << false;
        QTest::newRow("number 2") << QByteArray(R"({"graduado":2})") << false;
    }
    void graduatedOnlyForTrueAndOne() {
        QFETCH(QByteArray, grupo);
        QFETCH(bool, graduado);
        QCOMPARE(GrupoReglas::esGraduado(json(grupo).value("graduado")), graduado);
    }

    void listSplitsInServerOrder() {
        const auto grupos =
            GrupoReglas::aceptarLista(HttpResponse{200, TestData::bytes("grupos/listar_grupos.json"), {}});
        QVERIFY(grupos);
        // The ids show that separar keeps the server's order within both the active and the
        // graduated list.
        const auto listas = GrupoReglas::separar(*grupos);
        QStringList activos, graduados;
        for (const QVariant &g : listas.activos)
            activos << g.toMap().value("id").toString();
        for (const QVariant &g : listas.graduados)
            graduados << g.toMap().value("id").toString();
        QCOMPARE(activos, QStringList({"1", "2", "3"}));
        QCOMPARE(graduados, QStringList({"4", "5"}));
        // 12 + the text 8 + a missing count.
        QCOMPARE(GrupoReglas::encabezado(listas.activos), QString("3 grupos activos · 20 estudiantes"));
        QCOMPARE(GrupoReglas::encabezado({}), QString("0 grupos activos · 0 estudiantes"));
    }

    // Only status 200 with ok exactly true and grupos a JSON array is accepted. The text "true",
    // an object in place of the array, a 500 status, a body that is not JSON, and no response at
    // all (nullopt) are each rejected.
    void onlyAGoodAnswerIsAList_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("good") << 200 << QByteArray(R"({"ok":true,"grupos":[]})") << true;
        QTest::newRow("ok text") << 200 << QByteArray(R"({"ok":"true","grupos":[]})") << false;
        QTest::newRow("ok false") << 200 << QByteArray(R"({"ok":false,"error":"x"})") << false;
        QTest::newRow("no list") << 200 << QByteArray(R"({"ok":true,"grupos":{}})") << false;
        QTest::newRow("server error") << 500 << QByteArray(R"({"ok":true,"grupos":[]})") << false;
        QTest::newRow("html") << 200 << QByteArray("<b>Fatal</b>") << false;
    }
    void onlyAGoodAnswerIsAList() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, accepted);
        QCOMPARE(GrupoReglas::aceptarLista(HttpResponse{status, body, {}}).has_value(), accepted);
        QVERIFY(!GrupoReglas::aceptarLista(std::nullopt));
    }

    // Rows give width, narrow flag and expected column count. Results stay between 1 and 4, narrow
    // forces 1 whatever the width, and a width of 0 gives 1.
    void gridColumns_data() {
        QTest::addColumn<double>("width");
        QTest::addColumn<bool>("narrow");
        QTest::addColumn<int>("columns");
        QTest::newRow("1500 wide") << 1500.0 << false << 4;
        QTest::newRow("1000 wide") << 1000.0 << false << 2;
        QTest::newRow("2000 wide, at most 4") << 2000.0 << false << 4;
        QTest::newRow("300 wide, at least 1") << 300.0 << false << 1;
        QTest::newRow("720 wide") << 720.0 << false << 2;
        QTest::newRow("narrow") << 818.0 << true << 1;
        QTest::newRow("unknown") << 0.0 << false << 1;
    }
    void gridColumns() {
        QFETCH(double, width);
        QFETCH(bool, narrow);
        QFETCH(int, columns);
        QCOMPARE(GrupoReglas::columnas(width, narrow), columns);
    }

    // In a tile, nombre falls back to "—" and total to "0". pastilla joins "Cal" and "Sem" parts
    // with " · ", leaving out missing ones. mensualidad is written after "$ " with dots between
    // thousands, and is empty for a zero fee.
    void tileTexts_data() {
        QTest::addColumn<QByteArray>("grupo");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("pastilla");
        QTest::addColumn<QString>("mensualidad");
        QTest::newRow("full")
            << QByteArray(
                   R"({"nombre":"A","total_estudiantes":12,"calendario":"A","semestre":"II","mensualidad":250000})")
            << "A"
            << "12"
            << "Cal A · Sem II"
            << "$ 250.000";
        // A fee of "0" given as text also leaves mensualidad empty.
        QTest::newRow("calendar only")
            << QByteArray(R"({"nombre":"B","calendario":"B","mensualidad":"0"})") << "B"
            << "0"
            << "Cal B"
            << "";
        QTest::newRow("semester only") << QByteArray(R"({"semestre":"C","total_estudiantes":"8"})") << "—"
                                       << "8"
                                       << "Sem C"
                                       << "";
        QTest::newRow("nothing") << QByteArray(R"({"nombre":null})") << "—"
                                 << "0"
                                 << ""
                                 << "";
    }
    void tileTexts() {
        QFETCH(QByteArray, grupo);
        const QVariantMap tile = GrupoReglas::tile(json(grupo));
        QTEST(tile.value("nombre").toString(), "nombre");
        QTEST(tile.value("total").toString(), "total");
        QTEST(tile.value("pastilla").toString(), "pastilla");
        QTEST(tile.value("mensualidad").toString(), "mensualidad");
    }

    // What a screen reader says for a tile and for its options button.
    void spokenSummary_data() {
        // resumen joins the parts present with ", " in this order: name, days, "graduado", student
        // count, fee, calendar, semester. The count always appears and is singular for one
        // student.
        QTest::addColumn<QByteArray>("grupo");
        QTest::addColumn<QString>("resumen");
        QTest::addColumn<QString>("menu");
        QTest::newRow("full")
            << QByteArray(R"({"nombre":"Pasarela A","dias_semana":"L-V","graduado":1,"total_estudiantes":12,)"
                          R"("calendario":"A","semestre":"II","mensualidad":250000})")
            << "Pasarela A, L-V, graduado, 12 estudiantes, $ 250.000, calendario A, semestre II"
            << "Más opciones de Pasarela A";
        QTest::newRow("one student, nothing else")
            << QByteArray(R"({"nombre":"Foto","total_estudiantes":"1"})") << "Foto, 1 estudiante"
            << "Más opciones de Foto";
        // A null name is read out as "Sin nombre", and the menu label falls back to "este grupo".
        QTest::newRow("nothing") << QByteArray(R"({"nombre":null,"semestre":"C"})")
                                 << "Sin nombre, 0 estudiantes, semestre C"
                                 << "Más opciones de este grupo";
    }
    void spokenSummary() {
        QFETCH(QByteArray, grupo);
        const QVariantMap tile = GrupoReglas::tile(json(grupo));
        QTEST(tile.value("resumen").toString(), "resumen");
        QTEST(tile.value("nombreMenu").toString(), "menu");
    }

    // A row of the group's students as drawn and as read aloud, with its academic file button.
    void studentRow_data() {
        // filaEstudiante takes the record, its position and the total (12 here). A missing name is
        // drawn as "—", spoken as "Sin nombre" and written in lower case in the file label. foto
        // comes from persona_foto and is empty when absent.
        QTest::addColumn<QByteArray>("estudiante");
        QTest::addColumn<int>("posicion");
        QTest::addColumn<QStringList>("fila"); // nombre, posicion, foto, resumen, nombreFicha
        QTest::newRow("with photo") << QByteArray(R"({"nombre":"Ana Gómez","persona_foto":"f/1.jpg"})") << 2
                                    << QStringList{"Ana Gómez", "2", "f/1.jpg",
                                                   "Ana Gómez, estudiante 2 de 12",
                                                   "Ficha académica de Ana Gómez"};
        QTest::newRow("no name") << QByteArray(R"({"nombre":null})") << 12
                                 << QStringList{"—", "12", "", "Sin nombre, estudiante 12 de 12",
                                                "Ficha académica de sin nombre"};
    }
    void studentRow() {
        QFETCH(QByteArray, estudiante);
        QFETCH(int, posicion);
        QFETCH(QStringList, fila);
        const QVariantMap f = GrupoReglas::filaEstudiante(json(estudiante), posicion, 12);
        QCOMPARE(QStringList({f.value("nombre").toString(), f.value("posicion").toString(),
                              f.value("foto").toString(), f.value("resumen").toString(),
                              f.value("nombreFicha").toString()}),
                 fila);
    }

    void daysAreShownAsTheServerWroteThem() {
        // Text the weekday rules cannot read is still the group's schedule.
        QCOMPARE(GrupoReglas::tile(json(R"({"dias_semana":"L-V"})")).value("dias").toString(),
                 QString("L-V"));
    }

    // The calendar is kept only for uppercase A or B, otherwise it becomes A. Semester III and C
    // are kept, while IV, lower case and a missing value fall back to I.
    void formStartValues_data() {
        QTest::addColumn<QByteArray>("grupo");
        QTest::addColumn<QString>("calendario");
        QTest::addColumn<QString>("semestre");
        QTest::newRow("kept") << QByteArray(R"({"calendario":"B","semestre":"III"})") << "B"
                              << "III";
        QTest::newRow("calendar C, semester IV") << QByteArray(R"({"calendario":"C","semestre":"IV"})") << "A"
                                                 << "I";
        QTest::newRow("lower case") << QByteArray(R"({"calendario":"b","semestre":"ii"})") << "A"
                                    << "I";
        QTest::newRow("missing") << QByteArray("{}") << "A"
                                 << "I";
        QTest::newRow("semester C") << QByteArray(R"({"semestre":"C"})") << "A"
                                    << "C";
    }
    void formStartValues() {
        QFETCH(QByteArray, grupo);
        QTEST(GrupoReglas::calendarioInicial(json(grupo)), "calendario");
        QTEST(GrupoReglas::semestreInicial(json(grupo)), "semestre");
    }

    void deleteTexts() {
        // nombreParaEliminar falls back to "este grupo", and the question wraps the name in
        // quotes.
        QCOMPARE(
            GrupoReglas::preguntaEliminar(GrupoReglas::nombreParaEliminar(json(R"({"nombre":"Sábados"})"))),
            QString("¿Eliminar \"Sábados\"?"));
        QCOMPARE(GrupoReglas::preguntaEliminar(GrupoReglas::nombreParaEliminar({})),
                 QString("¿Eliminar \"este grupo\"?"));
        // camposId sends the id as a text field, and a missing id is sent as "0".
        QCOMPARE(GrupoReglas::camposId(json(R"({"id":12})")), Http::Fields({{"id", "12"}}));
        QCOMPARE(GrupoReglas::camposId({}), Http::Fields({{"id", "0"}}));
    }

    void answerTexts() {
        // With ok exactly true the answer's msg is used, or the fallback when msg is absent. ok
        // given as 1 gives "Error", and ok false gives the server's error text.
        QCOMPARE(GrupoReglas::textoRespuesta(json(R"({"ok":true,"msg":"Grupo creado"})"), "Guardado"),
                 QString("Grupo creado"));
        QCOMPARE(GrupoReglas::textoRespuesta(json(R"({"ok":true})"), "Guardado"), QString("Guardado"));
        QCOMPARE(GrupoReglas::textoRespuesta(json(R"({"ok":1,"msg":"x"})"), "Guardado"), QString("Error"));
        QCOMPARE(GrupoReglas::textoRespuesta(json(R"({"ok":false,"error":"No"})"), "Guardado"),
                 QString("No"));
    }

    // A group meeting on Mondays and Wednesdays from 2024-02-05, seen on Tuesday 2024-02-13.
    void calendarFollowsDaysStartAndSemester() {
        const QVariantMap answer = TestData::map("grupos/ver_grupo.json");
        const QVariantMap grupo = answer.value("grupo").toMap();
        const QVariantList calendario =
            ClasesCalendario::delCalendario(answer.value("clases").toList(), grupo);
        // A Tuesday class and a Monday before the start are never part of it; a class without a date is.
        QCOMPARE(titulos(calendario), QStringList({"Ayer", "Mañana", "Otro semestre", "Sin fecha"}));
        const QString hoy = "2024-02-13";
        // With the second flag true, mostradas returns the whole calendar unchanged.
        QCOMPARE(titulos(ClasesCalendario::mostradas(calendario, grupo, true, hoy)), titulos(calendario));
        // From today on and in the group's semester only.
        const QVariantList proximas = ClasesCalendario::mostradas(calendario, grupo, false, hoy);
        QCOMPARE(titulos(proximas), QStringList({"Mañana", "Sin fecha"}));
        // A class dated today is still to come.
        QCOMPARE(titulos(ClasesCalendario::mostradas(calendario, grupo, false, "2024-02-14")),
                 QStringList({"Mañana", "Sin fecha"}));
        // By 15 February "Mañana" has dropped out, while the undated class stays on any day.
        QCOMPARE(titulos(ClasesCalendario::mostradas(calendario, grupo, false, "2024-02-15")),
                 QStringList({"Sin fecha"}));
        // encabezado takes the all-classes flag, the calendar's total and the shown count. The
        // upcoming form names the semester and the shown count, the full form gives the total, and
        // with no group the semester shows as "—".
        QCOMPARE(ClasesCalendario::encabezado(false, 4, 2, grupo), QString("Semestre I · desde hoy (2)"));
        QCOMPARE(ClasesCalendario::encabezado(true, 4, 2, grupo),
                 QString("Todas las clases del calendario (4)"));
        QCOMPARE(ClasesCalendario::encabezado(false, 4, 0, {}), QString("Semestre — · desde hoy (0)"));
    }

    void groupWithoutSemesterOrDaysSeesEveryComingClass() {
        const QVariantMap answer = TestData::map("grupos/ver_grupo.json");
        const QVariantList clases = answer.value("clases").toList();
        // "L-V" reads as no days and the semester is empty, so neither a weekday nor a semester
        // filter applies.
        const QVariantMap grupo = json(R"({"dias_semana":"L-V","semestre":""})");
        const QVariantList calendario = ClasesCalendario::delCalendario(clases, grupo);
        // With no weekday filter and no start date, every class is part of the calendar.
        QCOMPARE(calendario.size(), clases.size());
        // Only "Ayer" drops out, as it falls before today, and "Otro semestre" now shows because
        // no semester is set.
        QCOMPARE(titulos(ClasesCalendario::mostradas(calendario, grupo, false, "2024-02-14")),
                 QStringList({"Mañana", "Otro semestre", "Sin fecha"}));
    }

    // expresion is true only when enfoque is "Expresión". numero gets the prefix "Clase #" and
    // semestre the prefix "Sem. " even when the value is missing, and a missing title shows as
    // "—".
    void classCard_data() {
        QTest::addColumn<QByteArray>("clase");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<bool>("expresion");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("semestre");
        QTest::newRow("expresion")
            << QByteArray(R"({"titulo":"Gestos","enfoque":"Expresión","numero_clase":3,"semestre":"II"})")
            << "Gestos" << true << "Clase #3"
            << "Sem. II";
        QTest::newRow("pasarela")
            << QByteArray(R"({"titulo":"Giro","enfoque":"Pasarela","numero_clase":"4","semestre":"I"})")
            << "Giro" << false << "Clase #4"
            << "Sem. I";
        QTest::newRow("other focus, no title")
            << QByteArray(R"({"enfoque":"Foto"})") << "—" << false << "Clase #"
            << "Sem. ";
    }
    void classCard() {
        QFETCH(QByteArray, clase);
        const QVariantMap card = ClasesCalendario::tarjeta(json(clase));
        QTEST(card.value("titulo").toString(), "titulo");
        QTEST(card.value("expresion").toBool(), "expresion");
        QTEST(card.value("numero").toString(), "numero");
        QTEST(card.value("semestre").toString(), "semestre");
    }
};

// QTEST_MAIN supplies main() and runs every private slot, and the moc include is needed for the
// Q_OBJECT class declared in this .cpp file.
QTEST_MAIN(TestGrupoReglas)
#include "tst_grupo_reglas.moc"
