/*
 * Tests the grade rules in NotasReglas using JSON fixtures parsed by lista and mapa. Records flow
 * into mapaDesdeRegistros, which nests them as semester, then area, then item, then text. Grades
 * are read by leer into optional numbers, promedio leaves out the unreadable ones, and formato and
 * tono turn an average into text and a colour. cuerpo builds the editor's form body,
 * desdeRespuesta reads one semester back from a JSON object, and tarjetasGrupo assembles the
 * per-student cards, spoken summary included.
 */
#include "screens/grupos/notas_reglas.h"

#include <QJsonDocument>
#include <QtTest>

namespace {
// Input that does not parse gives a null document, and that converts to an empty list rather than
// failing.
QVariantList lista(const QByteArray &text) {
    return QJsonDocument::fromJson(text).toVariant().toList();
}
QVariantMap mapa(const QByteArray &text) {
    return QJsonDocument::fromJson(text).toVariant().toMap();
}
} // namespace

// Grade rules, case by case: the map from records, how grades read, averages with their tones, the
// editor's body and the group's summary cards.
class TestNotasReglas : public QObject {
    Q_OBJECT

private slots:
    void mapFromRecords() {
        // The fixture mixes numeric and text forms of semester, item and grade, records missing
        // keys, and repeats of the same slot, so each merging rule is exercised.
        const auto m = NotasReglas::mapaDesdeRegistros(lista(R"([
            {"semestre":1,"area":"cognitivo","item":1,"nota":4},
            {"semestre":"1","area":"cognitivo","item":"2","nota":"3,5"},
            {"semestre":"II","area":"cognitivo","item":3,"nota":2.5},
            {"semestre":2,"area":"actitudinal","item":4,"nota":"5"},
            {"semestre":1,"area":"cognitivo","nota":4.5},
            {"semestre":1,"item":2},
            {"semestre":3,"area":"procedimental","item":"x","nota":null},
            {"semestre":3,"area":"procedimental","item":1,"nota":"1"},
            {"semestre":1,"area":"cognitivo","item":2,"nota":"4.2"}])"));
        // Only semesters 1, 2 and 3 appear. "1" and 1 merge, and the unreadable "II" lands in
        // semester 1 as its item 3, where its grade 2.5 is stored as the text "2.5".
        QCOMPARE(m.keys(), QList<int>({1, 2, 3}));
        // Item missing goes to item 1 and replaces the 4; the later 4.2 replaces "3,5".
        QCOMPARE(m[1]["cognitivo"], NotasReglas::Items({{1, "4.5"}, {2, "4.2"}, {3, "2.5"}}));
        // A record with neither area nor grade is kept under the empty area with an empty text,
        // not dropped.
        QCOMPARE(m[1][""], NotasReglas::Items({{2, ""}}));
        // A grade given as text stays exactly as written.
        QCOMPARE(m[2]["actitudinal"], NotasReglas::Items({{4, "5"}}));
        // An unreadable item lands on item 1, and the next record of item 1 replaces it.
        QCOMPARE(m[3]["procedimental"], NotasReglas::Items({{1, "1"}}));
    }

    // leer trims blanks and takes a single decimal comma as a point. Words, empty text, null and a
    // second separator give no value.
    void gradesRead_data() {
        QTest::addColumn<QVariant>("nota");
        QTest::addColumn<bool>("legible");
        QTest::addColumn<double>("valor");
        QTest::newRow("number") << QVariant(4.5) << true << 4.5;
        QTest::newRow("integer") << QVariant(3) << true << 3.0;
        QTest::newRow("text") << QVariant("3.25") << true << 3.25;
        QTest::newRow("decimal comma") << QVariant("4,5") << true << 4.5;
        QTest::newRow("blanks") << QVariant(" 2 ") << true << 2.0;
        QTest::newRow("word") << QVariant("cuatro") << false << 0.0;
        QTest::newRow("empty") << QVariant("") << false << 0.0;
        QTest::newRow("null") << QVariant() << false << 0.0;
        QTest::newRow("two separators") << QVariant("4,5,1") << false << 0.0;
    }
    void gradesRead() {
        QFETCH(QVariant, nota);
        QFETCH(bool, legible);
        QFETCH(double, valor);
        const auto v = NotasReglas::leer(nota);
        QCOMPARE(v.has_value(), legible);
        // The value is compared only when a grade was read, because an empty optional has nothing
        // to dereference.
        if (legible)
            QCOMPARE(*v, valor);
    }

    // The text is rounded to one decimal, but the tone comes from the unrounded average. 3.49
    // prints "3.5" yet is amber, and 2.99 prints "3.0" yet is red.
    void averagesAndTones_data() {
        QTest::addColumn<QList<double>>("valores");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("tono");
        QTest::newRow("3.5 is green") << QList<double>{4.0, 3.0} << "3.5"
                                      << "#22c55e";
        QTest::newRow("just below 3.5 is amber") << QList<double>{3.49} << "3.5"
                                                 << "#f59e0b";
        QTest::newRow("3.0 is amber") << QList<double>{3.0} << "3.0"
                                      << "#f59e0b";
        QTest::newRow("below 3 is red") << QList<double>{2.99} << "3.0"
                                        << "#ef4444";
        // (4 + 4 + 5) / 3 = 4.333…, printed as "4.3".
        QTest::newRow("one decimal") << QList<double>{4.0, 4.0, 5.0} << "4.3"
                                     << "#22c55e";
        // 3.25 is exact in binary, so this row pins rounding half up to "3.3".
        QTest::newRow("half rounds up") << QList<double>{3.25} << "3.3"
                                        << "#f59e0b";
        // With no readable grade, formato gives an em dash and tono an empty colour.
        QTest::newRow("none") << QList<double>{} << "—"
                              << "";
    }
    void averagesAndTones() {
        QFETCH(QList<double>, valores);
        QFETCH(QString, texto);
        QFETCH(QString, tono);
        QList<std::optional<double>> v;
        for (double d : valores)
            v << d;
        v << std::nullopt; // left out, never counted as 0
        const auto p = NotasReglas::promedio(v);
        QCOMPARE(NotasReglas::formato(p), texto);
        QCOMPARE(NotasReglas::tono(p), tono);
    }

    // aviso gives no warning for blank input or for any value from 0 to 5 inclusive, a decimal
    // comma included. A value out of range gets the range message, and a word gets the
    // not-a-number message.
    void warnings_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("aviso");
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("zero") << "0"
                              << "";
        QTest::newRow("five") << "5.0"
                              << "";
        QTest::newRow("comma") << "4,5"
                               << "";
        QTest::newRow("above") << "5.1"
                               << "Debe estar entre 0.0 y 5.0";
        // "45", a grade typed without its separator, is caught only by the range check.
        QTest::newRow("forty-five") << "45"
                                    << "Debe estar entre 0.0 y 5.0";
        QTest::newRow("negative") << "-1"
                                  << "Debe estar entre 0.0 y 5.0";
        QTest::newRow("word") << "cinco"
                              << "No es un número";
    }
    void warnings() {
        QFETCH(QString, texto);
        QFETCH(QString, aviso);
        QCOMPARE(NotasReglas::aviso(texto), aviso);
    }

    // The body always carries every area in the order areas() gives, with items 1 to 4 in each,
    // and an empty field is sent as an empty value.
    void editorBody_data() {
        QTest::addColumn<int>("semestre");
        QTest::addColumn<QString>("csrf");
        QTest::addColumn<NotasReglas::Areas>("campos");
        QTest::addColumn<QByteArray>("body");
        NotasReglas::Areas llenas;
        // n cycles through 1 to 5, so the values run 1.5, 2.5, … 5.5 and start over. The 5.5
        // entries show that cuerpo sends the text as it is, without any range check.
        int n = 0;
        for (const QString &a : NotasReglas::areas())
            for (int i = 1; i <= 4; ++i)
                llenas[a][i] = QString::number(1 + (n++ % 5)) + ".5";
        // The values are percent-encoded as form data: "/" in the csrf token becomes %2F, "="
        // becomes %3D, and the brackets of the field names become %5B and %5D.
        QTest::newRow("full semester")
            << 2 << "t0k/=" << llenas
            << QByteArray(
                   "estudiante_id=41&semestre=2&csrf=t0k%2F%3D"
                   "&n%5Bcognitivo%5D%5B1%5D=1.5&n%5Bcognitivo%5D%5B2%5D=2.5&n%5Bcognitivo%5D%5B3%5D=3.5"
                   "&n%5Bcognitivo%5D%5B4%5D=4.5&n%5Bprocedimental%5D%5B1%5D=5.5&n%5Bprocedimental%5D%5B2%5D="
                   "1.5"
                   "&n%5Bprocedimental%5D%5B3%5D=2.5&n%5Bprocedimental%5D%5B4%5D=3.5&n%5Bactitudinal%5D%5B1%"
                   "5D=4.5"
                   "&n%5Bactitudinal%5D%5B2%5D=5.5&n%5Bactitudinal%5D%5B3%5D=1.5&n%5Bactitudinal%5D%5B4%5D=2."
                   "5");
        // Surrounding blanks are trimmed but nothing else changes. " 4,5 " goes out as 4%2C5 with
        // its comma kept, and the blank in "muy bien" becomes +.
        NotasReglas::Areas parte;
        parte["cognitivo"][1] = " 4,5 ";
        parte["cognitivo"][3] = "muy bien";
        parte["actitudinal"][4] = "3";
        QTest::newRow("partly empty semester, text as typed")
            << 1 << "" << parte
            << QByteArray(
                   "estudiante_id=41&semestre=1&csrf="
                   "&n%5Bcognitivo%5D%5B1%5D=4%2C5&n%5Bcognitivo%5D%5B2%5D=&n%5Bcognitivo%5D%5B3%5D=muy+bien"
                   "&n%5Bcognitivo%5D%5B4%5D=&n%5Bprocedimental%5D%5B1%5D=&n%5Bprocedimental%5D%5B2%5D="
                   "&n%5Bprocedimental%5D%5B3%5D=&n%5Bprocedimental%5D%5B4%5D=&n%5Bactitudinal%5D%5B1%5D="
                   "&n%5Bactitudinal%5D%5B2%5D=&n%5Bactitudinal%5D%5B3%5D=&n%5Bactitudinal%5D%5B4%5D=3");
    }
    void editorBody() {
        QFETCH(int, semestre);
        QFETCH(QString, csrf);
        QFETCH(NotasReglas::Areas, campos);
        QFETCH(QByteArray, body);
        // The student id is fixed at 41, so both expected bodies start with estudiante_id=41.
        QCOMPARE(NotasReglas::cuerpo(41, semestre, csrf, campos), body);
    }

    // An area is kept whenever its value is an object, even an empty one, and an array drops the
    // area. Item keys are read as integers, so "dos" becomes item 0, and numeric grades become
    // text.
    void answerReplacesASemester() {
        const auto areas = NotasReglas::desdeRespuesta(
            mapa(R"({"cognitivo":{"1":4.5,"2":"3"},"procedimental":{},"actitudinal":[],"x":{"dos":5}})"));
        QCOMPARE(areas.value("cognitivo"), NotasReglas::Items({{1, "4.5"}, {2, "3"}}));
        QVERIFY(areas.contains("procedimental"));
        QVERIFY(!areas.contains("actitudinal")); // not an object
        QCOMPARE(areas.value("x"), NotasReglas::Items({{0, "5"}}));
    }

    // Records are grouped into one card per student id. The record with a blank id and the one
    // with a blank area produce no card, which leaves cards for 5, 6 and 9.
    void groupCards() {
        const QVariantList cards = NotasReglas::tarjetasGrupo(lista(R"([
            {"estudiante_id":5,"estudiante_nombre":"ana","semestre":2,"area":"cognitivo","item":1,"nota":"4,5"},
            {"estudiante_id":5,"estudiante_nombre":"ana","semestre":1,"area":"cognitivo","item":1,"nota":"x"},
            {"estudiante_id":5,"semestre":1,"area":"procedimental","item":1,"nota":3},
            {"estudiante_id":6,"estudiante_nombre":"Beto","semestre":1,"area":"actitudinal","item":1,"nota":2},
            {"estudiante_id":6,"estudiante_nombre":"Beto","semestre":1,"area":"actitudinal","item":1,"nota":4},
            {"estudiante_id":6,"semestre":1,"area":"actitudinal","item":2,"nota":"3"},
            {"estudiante_id":"","estudiante_nombre":"Nadie","area":"cognitivo","nota":5},
            {"estudiante_id":8,"area":"","nota":5},
            {"estudiante_id":"9","area":"cognitivo","nota":"??"}])"));
        QCOMPARE(cards.size(), 3);
        // Plain text order: "9" (the identifier standing for a name), "Beto", "ana".
        QCOMPARE(cards.at(0).toMap().value("nombre").toString(), QString("9"));
        QCOMPARE(cards.at(1).toMap().value("nombre").toString(), QString("Beto"));
        QCOMPARE(cards.at(2).toMap().value("nombre").toString(), QString("ana"));

        // Only an unreadable grade: no average at all, never a 0.
        const QVariantMap nueve = cards.at(0).toMap();
        // The average text is empty rather than "Prom: 0.0".
        QCOMPARE(nueve.value("promedio").toString(), QString());
        QCOMPARE(nueve.value("estudianteId").toInt(), 9);
        // The record has no semester, yet the card still shows one semester with a dash for
        // cognitivo.
        QCOMPARE(nueve.value("semestres").toList().at(0).toMap().value("c").toString(), QString("—"));

        // The later 4 replaces the 2: (4 + 3) / 2.
        const QVariantMap beto = cards.at(1).toMap();
        QCOMPARE(beto.value("promedio").toString(), QString("Prom: 3.5"));
        // 3.5 is exactly the green edge.
        QCOMPARE(beto.value("tono").toString(), QString("#22c55e"));

        // Ana's card also collects the nameless record with id 5, which supplies her procedimental
        // 3. The average (4.5 + 3) / 2 = 3.75 prints as 3.8.
        const QVariantMap ana = cards.at(2).toMap();
        // "x" stays out of the averages, "4,5" reads as 4.5: (4.5 + 3) / 2.
        QCOMPARE(ana.value("promedio").toString(), QString("Prom: 3.8"));
        const QVariantList sems = ana.value("semestres").toList();
        QCOMPARE(sems.size(), 2);
        QCOMPARE(sems.at(0).toMap().value("titulo").toString(), QString("Sem 2")); // order first met
        QCOMPARE(sems.at(0).toMap().value("c").toString(), QString("4.5"));
        QCOMPARE(sems.at(0).toMap().value("p").toString(), QString("—"));
        const QVariantMap s1 = sems.at(1).toMap();
        // Semester 1's only cognitivo grade is "x", so that area shows a dash.
        QCOMPARE(s1.value("c").toString(), QString("—"));
        QCOMPARE(s1.value("p").toString(), QString("3.0"));
        // Semester 1's average uses procedimental alone, 3.0, which is amber.
        QCOMPARE(s1.value("promedio").toString(), QString("3.0"));
        QCOMPARE(s1.value("tono").toString(), QString("#f59e0b"));
    }

    // What a screen reader says for a student's grades card: the whole card, dashes read as words.
    void spokenSummary_data() {
        // Each row is a JSON list of records for one student and the full sentence expected in
        // that card's resumen.
        QTest::addColumn<QByteArray>("notas");
        QTest::addColumn<QString>("resumen");
        // The later 3 replaces the 2 for procedimental item 1, and semesters are spoken in the
        // order first met, 2 before 1. The overall average is (4.5 + 3.0) / 2, spoken as 3.8.
        QTest::newRow("two semesters, later grade replaces")
            << QByteArray(R"([
            {"estudiante_id":5,"estudiante_nombre":"Ana","semestre":2,"area":"cognitivo","item":1,"nota":"4,5"},
            {"estudiante_id":5,"semestre":1,"area":"procedimental","item":1,"nota":2},
            {"estudiante_id":5,"semestre":1,"area":"procedimental","item":1,"nota":3}])")
            << "Ana; promedio 3.8; semestre 2: cognitivo 4.5, procedimental sin nota, actitudinal sin nota, "
               "promedio 4.5; semestre 1: cognitivo sin nota, procedimental 3.0, actitudinal sin nota, "
               "promedio 3.0";
        // With no readable grade the card still speaks one semester, numbered 1 though the record
        // has none, and says "sin promedio".
        QTest::newRow("only an unreadable grade")
            << QByteArray(R"([{"estudiante_id":"9","area":"cognitivo","nota":"??"}])")
            << "9; sin promedio; semestre 1: cognitivo sin nota, procedimental sin nota, actitudinal sin "
               "nota, promedio sin nota";
    }
    void spokenSummary() {
        QFETCH(QByteArray, notas);
        QFETCH(QString, resumen);
        const QVariantList cards = NotasReglas::tarjetasGrupo(lista(notas));
        QCOMPARE(cards.size(), 1);
        QCOMPARE(cards.first().toMap().value("resumen").toString(), resumen);
    }
};

QTEST_GUILESS_MAIN(TestNotasReglas)
#include "tst_notas_reglas.moc"
