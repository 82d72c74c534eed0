/*
 * Checks AsistenciaReglas, the attendance rules that work on JSON already turned into QVariant
 * lists and maps. The tests cover which students start marked for a date, which class dates match
 * the group's weekdays and start date, and which date the register opens on. They also cover the
 * form-encoded request body and the rows and empty states of the attendance tab. Each test writes
 * its input as JSON text and passes it through the helpers below, so the rules see the shapes
 * QJsonDocument::toVariant produces. Identifiers come as numbers or strings, and the expected
 * results compare them as text.
 */
#include "screens/grupos/asistencia_reglas.h"

#include <QJsonDocument>
#include <QtTest>

namespace {
// Invalid JSON gives a null document, so lista and mapa then yield an empty list or map rather
// than stopping the test.
QVariant json(const QByteArray &text) {
    return QJsonDocument::fromJson(text).toVariant();
}
QVariantList lista(const QByteArray &text) {
    return json(text).toList();
}
QVariantMap mapa(const QByteArray &text) {
    return json(text).toMap();
}

// There are three students. Id 8 is a string and 9 has an empty name, so the rules meet both
// identifier types and a nameless student.
const QByteArray kEstudiantes =
    R"([{"id":7,"nombre":"Ana"},{"id":"8","nombre":"Beto"},{"id":9,"nombre":""}])";

QStringList textos(const QVariant &v) {
    return v.toStringList();
}
} // namespace

// Attendance rules, case by case: who starts marked, which dates count, where the register opens,
// the body of the request and the rows of the tab.
class TestAsistenciaReglas : public QObject {
    Q_OBJECT

private slots:
    void presentesForADate_data() {
        QTest::addColumn<QByteArray>("asistencias");
        QTest::addColumn<QString>("fecha");
        QTest::addColumn<QStringList>("presentes");
        // With no record for the date, every student in kEstudiantes starts marked, in student
        // order. A record for the date is used as it stands, even when its list is empty or
        // missing.
        QTest::newRow("unregistered: everybody") << QByteArray(R"([{"fecha":"2024-02-05","presentes":[7]}])")
                                                 << "2024-02-07" << QStringList{"7", "8", "9"};
        QTest::newRow("registered, numbers and texts")
            << QByteArray(R"([{"fecha":"2024-02-05","presentes":[9,"7"]}])") << "2024-02-05"
            << QStringList{"9", "7"};
        QTest::newRow("registered with nobody")
            << QByteArray(R"([{"fecha":"2024-02-05","presentes":[]}])") << "2024-02-05" << QStringList{};
        QTest::newRow("registered, key missing")
            << QByteArray(R"([{"fecha":"2024-02-05"}])") << "2024-02-05" << QStringList{};
        // Here the first of two records for one date wins, while pestana is expected to use the
        // last record for 2024-02-03.
        QTest::newRow("duplicated date: the first record")
            << QByteArray(
                   R"([{"fecha":"2024-02-05","presentes":[8]},{"fecha":"2024-02-05","presentes":[7,9]}])")
            << "2024-02-05" << QStringList{"8"};
        // Identifiers are compared as text, so 7 and "7" are one student, who keeps the place of
        // their first appearance.
        QTest::newRow("identifier twice counts once")
            << QByteArray(R"([{"fecha":"2024-02-05","presentes":[7,"7",8]}])") << "2024-02-05"
            << QStringList{"7", "8"};
    }
    void presentesForADate() {
        QFETCH(QByteArray, asistencias);
        QFETCH(QString, fecha);
        QFETCH(QStringList, presentes);
        QCOMPARE(AsistenciaReglas::getPresentes(lista(asistencias), lista(kEstudiantes), fecha), presentes);
    }

    void classDates_data() {
        QTest::addColumn<QByteArray>("clases");
        QTest::addColumn<QByteArray>("grupo");
        QTest::addColumn<QStringList>("fechas");
        // 2024-02-05 Monday, 02-06 Tuesday, 02-07 Wednesday, 01-29 Monday.
        const QByteArray clases =
            R"([{"fecha":"2024-02-07"},{"fecha":"2024-02-06"},{"fecha":""},{"fecha":"2024-01-29"},
                                     {"fecha":"2024-02-05"},{"fecha":"2024-02-07"},{}])";
        // Only Mondays and Wednesdays on or after 2024-02-05 survive, in the order of clases. This
        // gives 02-07 (once, despite the duplicate) and then 02-05. The Tuesday, the earlier
        // 01-29, and the empty and missing dates are dropped.
        QTest::newRow("weekdays and start")
            << clases << QByteArray(R"({"dias_semana":"Lunes y miércoles","fecha_inicio":"2024-02-05"})")
            << QStringList{"2024-02-07", "2024-02-05"};
        // The short form "lun" is enough to match Monday, and with no start date 2024-01-29 is
        // kept.
        QTest::newRow("weekdays, no start")
            << clases << QByteArray(R"({"dias_semana":"lun"})") << QStringList{"2024-01-29", "2024-02-05"};
        // With no weekdays, every non-empty date is kept once in first-seen order, including the
        // Tuesday.
        QTest::newRow("no days: every date once")
            << clases << QByteArray(R"({})")
            << QStringList{"2024-02-07", "2024-02-06", "2024-01-29", "2024-02-05"};
        QTest::newRow("start is inclusive")
            << QByteArray(R"([{"fecha":"2024-02-05"}])") << QByteArray(R"({"fecha_inicio":"2024-02-05"})")
            << QStringList{"2024-02-05"};
    }
    void classDates() {
        QFETCH(QByteArray, clases);
        QFETCH(QByteArray, grupo);
        QFETCH(QStringList, fechas);
        QCOMPARE(AsistenciaReglas::fechasDeClase(lista(clases), mapa(grupo)), fechas);
    }

    // yyyy-MM-dd dates order the same way as their text, so descending text order is newest first.
    void descendingOrder() {
        QCOMPARE(AsistenciaReglas::descendentes({"2024-02-05", "2024-03-01", "2023-12-31"}),
                 QStringList({"2024-03-01", "2024-02-05", "2023-12-31"}));
    }

    void preselection_data() {
        QTest::addColumn<QStringList>("fechas");
        QTest::addColumn<QString>("fija");
        QTest::addColumn<QString>("hoy");
        QTest::addColumn<QString>("elegida");
        const QStringList f{"2024-03-20", "2024-03-13", "2024-03-06", "2024-02-28"};
        // A fixed date that is one of the class dates wins, even when it is after today. A fixed
        // date that is not a class date falls back to the rules used when no date is fixed.
        QTest::newRow("fixed date among them") << f << "2024-03-06"
                                               << "2024-03-13"
                                               << "2024-03-06";
        QTest::newRow("fixed future date kept") << f << "2024-03-20"
                                                << "2024-03-08"
                                                << "2024-03-20";
        QTest::newRow("fixed date not a class: today") << f << "2024-03-07"
                                                       << "2024-03-13"
                                                       << "2024-03-13";
        // With no fixed date, today is chosen if it is a class date. Otherwise the newest date not
        // after today is chosen, else the newest date of all. For today 2024-03-10 that is
        // 2024-03-06, not the later 2024-03-13; with no dates the result is empty.
        QTest::newRow("today is a class date") << f << ""
                                               << "2024-03-13"
                                               << "2024-03-13";
        QTest::newRow("newest past, not the future") << f << ""
                                                     << "2024-03-10"
                                                     << "2024-03-06";
        QTest::newRow("after every date") << f << ""
                                          << "2024-04-01"
                                          << "2024-03-20";
        QTest::newRow("every date in the future") << f << ""
                                                  << "2024-01-01"
                                                  << "2024-03-20";
        QTest::newRow("no dates") << QStringList{} << ""
                                  << "2024-01-01"
                                  << "";
    }
    void preselection() {
        QFETCH(QStringList, fechas);
        QFETCH(QString, fija);
        QFETCH(QString, hoy);
        QFETCH(QString, elegida);
        QCOMPARE(AsistenciaReglas::preseleccion(fechas, fija, hoy), elegida);
    }

    void requestBody_data() {
        QTest::addColumn<QString>("grupo");
        QTest::addColumn<QString>("fecha");
        QTest::addColumn<QString>("csrf");
        QTest::addColumn<QStringList>("presentes");
        QTest::addColumn<QByteArray>("body");
        // Fields go out as grupo_id, fecha, csrf, then one presentes[] per student in marking
        // order. With nobody present, no presentes[] key is sent at all, and an empty token still
        // sends csrf=.
        QTest::newRow("marking order kept")
            << "12"
            << "2024-02-05"
            << "tok" << QStringList{"9", "7"}
            << QByteArray("grupo_id=12&fecha=2024-02-05&csrf=tok&presentes[]=9&presentes[]=7");
        QTest::newRow("nobody present")
            << "12"
            << "2024-02-05"
            << "tok" << QStringList{} << QByteArray("grupo_id=12&fecha=2024-02-05&csrf=tok");
        // Values are percent-encoded as encodeURIComponent would do it. A space becomes %20 rather
        // than +, ñ becomes its UTF-8 bytes, and ( ) * ! ~ ' are left alone. The brackets in
        // presentes[] are not encoded.
        QTest::newRow("encoded as URI components")
            << "1 2"
            << "2024-02-05"
            << "a+b/c=d&e" << QStringList{"x y", "ñ&1", "(ok)*!~'"}
            << QByteArray("grupo_id=1%202&fecha=2024-02-05&csrf=a%2Bb%2Fc%3Dd%26e&presentes[]=x%20y"
                          "&presentes[]=%C3%B1%261&presentes[]=(ok)*!~'");
        QTest::newRow("empty token") << "0"
                                     << "2024-02-05"
                                     << "" << QStringList{"7"}
                                     << QByteArray("grupo_id=0&fecha=2024-02-05&csrf=&presentes[]=7");
    }
    void requestBody() {
        QFETCH(QString, grupo);
        QFETCH(QString, fecha);
        QFETCH(QString, csrf);
        QFETCH(QStringList, presentes);
        QFETCH(QByteArray, body);
        QCOMPARE(AsistenciaReglas::cuerpo(grupo, fecha, csrf, presentes), body);
    }

    // Class dates on the 3rd, 10th, 17th and 24th (Saturdays), today the 12th.
    void tabAroundToday() {
        // 2024-02-03 has two records and 2024-02-10 has none; 2024-02-17 and 2024-02-24 are after
        // today.
        const QVariantMap data = mapa(R"({"estudiantes":)" + kEstudiantes + R"(,
            "clases":[{"fecha":"2024-02-24"},{"fecha":"2024-02-03"},{"fecha":"2024-02-17"},{"fecha":"2024-02-10"}],
            "asistencias":[{"fecha":"2024-02-03","presentes":[7,8]},{"fecha":"2024-02-03","presentes":[7,"8",9,12]}]})");
        const QVariantMap tab =
            AsistenciaReglas::pestana(data, mapa(R"({"dias_semana":"Sábado"})"), "2024-02-12");
        // Only past dates count toward registradas: 2024-02-03 is registered and 2024-02-10 is
        // not, giving 1/2. The future 2024-02-17 is left out of the count.
        QVERIFY(!tab.value("vacio").toBool());
        QCOMPARE(tab.value("registradas").toString(), QString("1/2"));
        QCOMPARE(tab.value("estudiantesTexto").toString(), QString("3 estudiantes"));
        QCOMPARE(tab.value("resumen").toString(), QString("1 de 2 clases registradas, 3 estudiantes"));
        // Rows run newest first. Only the nearest class after today appears, so 2024-02-24 gets no
        // row.
        const QVariantList filas = tab.value("fechas").toList();
        QCOMPARE(filas.size(), 3);
        const QVariantMap proxima = filas.at(0).toMap();
        QCOMPARE(proxima.value("fecha").toString(), QString("2024-02-17"));
        QCOMPARE(proxima.value("pastilla").toString(), QString("PRÓXIMA"));
        QCOMPARE(proxima.value("subtitulo").toString(), QString("Próxima clase"));
        // A future date cannot be registered yet, while a past date without a record can.
        QVERIFY(!proxima.value("puedeRegistrar").toBool());
        const QVariantMap sinRegistro = filas.at(1).toMap();
        QCOMPARE(sinRegistro.value("fecha").toString(), QString("2024-02-10"));
        QCOMPARE(sinRegistro.value("subtitulo").toString(), QString("Sin registrar"));
        QCOMPARE(sinRegistro.value("pastilla").toString(), QString());
        QVERIFY(sinRegistro.value("puedeRegistrar").toBool());
        // The last record of the date: four identifiers, one of someone not in the group.
        const QVariantMap registrada = filas.at(2).toMap();
        QCOMPARE(registrada.value("fecha").toString(), QString("2024-02-03"));
        // Counts are not capped at the group size. Four identifiers over three students give 4/3,
        // and 4 / 3 rounds to 133%. No student is absent, so faltas is empty.
        QCOMPARE(registrada.value("subtitulo").toString(), QString("4/3 presentes · 0 faltas"));
        QCOMPARE(registrada.value("porcentaje").toString(), QString("133%"));
        // Names follow the record's order. A student with an empty name shows as —, and an
        // identifier outside the group shows as ID followed by the number.
        QCOMPARE(textos(registrada.value("presentes")), QStringList({"Ana", "Beto", "—", "ID 12"}));
        QCOMPARE(textos(registrada.value("faltas")), QStringList());

        // What a screen reader says for each row and for the buttons of the row.
        QStringList dichos;
        for (const QVariant &f : filas)
            dichos << f.toMap().value("resumen").toString() << f.toMap().value("nombreRegistrar").toString()
                   << f.toMap().value("nombreEditar").toString();
        // Each summary is the date followed by the subtitle, with the subtitle's · turned into a
        // comma and the percentage appended on registered rows. The two button names differ only
        // by date.
        QCOMPARE(dichos,
                 (QStringList{"2024-02-17, Próxima clase", "Registrar asistencia del 2024-02-17",
                              "Editar asistencia del 2024-02-17", "2024-02-10, Sin registrar",
                              "Registrar asistencia del 2024-02-10", "Editar asistencia del 2024-02-10",
                              "2024-02-03, 4/3 presentes, 0 faltas, 133%",
                              "Registrar asistencia del 2024-02-03", "Editar asistencia del 2024-02-03"}));
        // Run again with today 2024-02-10, which is itself a class date, so the first row is today
        // and its summary gains hoy.
        const QVariantList conHoy =
            AsistenciaReglas::pestana(data, mapa(R"({"dias_semana":"Sábado"})"), "2024-02-10")
                .value("fechas")
                .toList();
        QCOMPARE(conHoy.at(0).toMap().value("resumen").toString(), QString("2024-02-10, hoy, Sin registrar"));
    }

    void tabTodayFirstAndTones_data() {
        QTest::addColumn<QByteArray>("presentes");
        QTest::addColumn<QString>("porcentaje");
        QTest::addColumn<QString>("tono");
        QTest::addColumn<QStringList>("faltas");
        // Percentages are rounded, so 2 of 3 (66.7) shows as 67% and 1 of 3 as 33%. Each level is
        // expected to map to its own tone. Absent students are listed in student order, with — for
        // the nameless one.
        QTest::newRow("all present") << QByteArray("[7,8,9]") << "100%"
                                     << "#22c55e" << QStringList{};
        QTest::newRow("two of three") << QByteArray("[7,8]") << "67%"
                                      << "#f59e0b" << QStringList{"—"};
        QTest::newRow("one of three") << QByteArray("[\"8\"]") << "33%"
                                      << "#ef4444" << QStringList{"Ana", "—"};
    }
    void tabTodayFirstAndTones() {
        QFETCH(QByteArray, presentes);
        QFETCH(QString, porcentaje);
        QFETCH(QString, tono);
        QFETCH(QStringList, faltas);
        const QVariantMap data = mapa(R"({"estudiantes":)" + kEstudiantes + R"(,
            "clases":[{"fecha":"2024-02-19"},{"fecha":"2024-02-12"},{"fecha":"2024-02-05"}],
            "asistencias":[{"fecha":"2024-02-05","presentes":)" +
                                      presentes + "}]}");
        // An empty group map sets no weekday filter and no start date, so all three dates pass the
        // filter.
        const QVariantList filas = AsistenciaReglas::pestana(data, {}, "2024-02-12").value("fechas").toList();
        QCOMPARE(filas.size(), 2); // today, then the past; no future date while today is a class
        QCOMPARE(filas.at(0).toMap().value("pastilla").toString(), QString("HOY"));
        QCOMPARE(filas.at(0).toMap().value("subtitulo").toString(), QString("Sin registrar"));
        const QVariantMap fila = filas.at(1).toMap();
        QCOMPARE(fila.value("porcentaje").toString(), porcentaje);
        QCOMPARE(fila.value("tono").toString(), tono);
        QCOMPARE(textos(fila.value("faltas")), faltas);
    }

    void tabEmptyStates_data() {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QByteArray>("grupo");
        QTest::addColumn<QString>("texto");
        // When classes exist but none fall on the group's weekdays, the message names the calendar
        // and repeats the weekday text. When there is no usable date at all, including a lone
        // empty date, it is Sin clases registradas.
        QTest::newRow("classes on other days")
            << QByteArray(R"({"clases":[{"fecha":"2024-02-06"}]})")
            << QByteArray(R"({"calendario":"B","dias_semana":"Lunes"})")
            << "El calendario B no tiene clases los días del grupo (Lunes)";
        QTest::newRow("no classes") << QByteArray(R"({"clases":[]})")
                                    << QByteArray(R"({"dias_semana":"Lunes"})") << "Sin clases registradas";
        QTest::newRow("no days text")
            << QByteArray(R"({"clases":[{"fecha":""}]})") << QByteArray("{}") << "Sin clases registradas";
    }
    void tabEmptyStates() {
        QFETCH(QByteArray, data);
        QFETCH(QByteArray, grupo);
        QFETCH(QString, texto);
        const QVariantMap tab = AsistenciaReglas::pestana(mapa(data), mapa(grupo), "2024-02-12");
        // In each case no date survives the filters, so the tab is expected to report vacio
        // together with its text.
        QVERIFY(tab.value("vacio").toBool());
        QCOMPARE(tab.value("vacioTexto").toString(), texto);
    }
};

QTEST_GUILESS_MAIN(TestAsistenciaReglas)
#include "tst_asistencia_reglas.moc"
