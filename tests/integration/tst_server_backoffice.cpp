// Groups, classes, attendance, grades, castings and the dashboard on the demo server, one
// round trip each with the business rules the client relies on.
#include "server_fixture.h"

#include <QDate>
#include <QJsonArray>
#include <QSet>
#include <QTest>

using namespace Qt::StringLiterals;

using Fields = HttpProbe::Fields;

// Every slot below shares the server and admin session that initTestCase sets up. Data left behind
// by one slot is visible to the slots after it, so each slot undoes its own writes. The exception
// is attendance and grades, which stay stored.
class TestServerBackoffice : public QObject, private ServerFixture {
    Q_OBJECT

private slots:
    // initTestCase runs once, before any other slot. If startAsAdmin fails, the fixture's
    // errorString becomes the failure message and the test case stops, so no slot runs against a
    // server that never started.
    void initTestCase() { QVERIFY2(startAsAdmin(), qPrintable(errorString())); }

    // The group goes through its whole life here: it is created, given persona 4, refused deletion
    // while it has that student, graduated, checked in the list, emptied and then deleted. Because
    // of the final delete, the group counts read by dashboardIsComputedFromTheData are not
    // affected.
    void groupLifecycleAndGraduation() {
        // Id "0" asks guardar_grupo to create a group. The id in the response is the one every
        // later call uses.
        const auto created =
            admin().staffPost(u"/desktop/api/guardar_grupo.php"_s, {{"id", "0"},
                                                                    {"nombre", "Pasarela Martes 2-4"},
                                                                    {"calendario", "B"},
                                                                    {"semestre", "II"},
                                                                    {"dias_semana", "Martes"},
                                                                    {"mensualidad", "200000"},
                                                                    {"fecha_inicio", "2025-02-04"}});
        QCOMPARE(created.json().value("ok").toBool(), true);
        // The id comes back as a JSON number and is turned into a string because the form fields
        // are string pairs.
        const QString id = QString::number(created.json().value("id").toInt());
        // The persona list is sent as a JSON array literal inside a form field. The reply is not
        // checked here; the refused delete and total_estudiantes of 1 below show the assignment
        // took effect.
        admin().staffPost(u"/desktop/api/asignar_grupo.php"_s, {{"persona_ids", "[4]"}, {"grupo_id", id}});

        // A group that still has a student assigned cannot be deleted, so ok must be false.
        const auto refused = admin().staffPost(u"/desktop/api/eliminar_grupo.php"_s, {{"id", id}});
        QCOMPARE(refused.json().value("ok").toBool(), false);

        // Graduating is a second save with the same id and the same fields as at creation, plus
        // graduado=1.
        const auto graduated =
            admin().staffPost(u"/desktop/api/guardar_grupo.php"_s, {{"id", id},
                                                                    {"nombre", "Pasarela Martes 2-4"},
                                                                    {"calendario", "B"},
                                                                    {"semestre", "II"},
                                                                    {"dias_semana", "Martes"},
                                                                    {"mensualidad", "200000"},
                                                                    {"fecha_inicio", "2025-02-04"},
                                                                    {"graduado", "1"}});
        QCOMPARE(graduated.json().value("ok").toBool(), true);
        // The student's own record reports the graduation of its group through grupo_graduado.
        QCOMPARE(persona(4).value("grupo_graduado").toBool(), true);
        // listed stops the loop from passing silently when the group is missing from
        // listar_grupos.
        bool listed = false;
        for (const QJsonValue &g :
             ServerFixture::arrayOf(admin().get(u"/desktop/api/listar_grupos.php"_s), "grupos")) {
            if (g.toObject().value("id").toInt() == id.toInt()) {
                listed = true;
                QCOMPARE(g.toObject().value("graduado").toBool(), true);
                QCOMPARE(g.toObject().value("total_estudiantes").toInt(), 1);
            }
        }
        QVERIFY(listed);

        // Grupo_id "0" detaches persona 4. That is why the second delete succeeds where the first
        // was refused.
        admin().staffPost(u"/desktop/api/asignar_grupo.php"_s, {{"persona_ids", "[4]"}, {"grupo_id", "0"}});
        QCOMPARE(
            admin().staffPost(u"/desktop/api/eliminar_grupo.php"_s, {{"id", id}}).json().value("ok").toBool(),
            true);
    }

    void classesAttendanceAndGrades() {
        // Seeded group 1 must come with students and classes. Its first student is the one marked
        // present and graded below.
        const auto detail = admin().get(u"/desktop/api/ver_grupo.php?id=1"_s);
        QCOMPARE(detail.json().value("ok").toBool(), true);
        const QJsonArray students = ServerFixture::arrayOf(detail, "estudiantes");
        QVERIFY(!students.isEmpty());
        QVERIFY(!ServerFixture::arrayOf(detail, "clases").isEmpty());

        // A class saved with an empty fecha and numero_clase 99 is accepted. It is deleted
        // straight away, so it is not left among the seeded classes.
        const auto clase =
            admin().staffPost(u"/desktop/api/guardar_clase.php"_s, {{"id", "0"},
                                                                    {"calendario", "A"},
                                                                    {"fecha", ""},
                                                                    {"numero_clase", "99"},
                                                                    {"semestre", "I"},
                                                                    {"titulo", "Clase de repaso"},
                                                                    {"enfoque", "Expresión"}});
        QCOMPARE(clase.json().value("ok").toBool(), true);
        const QString claseId = QString::number(clase.json().value("id").toInt());
        QCOMPARE(admin()
                     .staffPost(u"/desktop/api/eliminar_clase.php"_s, {{"id", claseId}})
                     .json()
                     .value("ok")
                     .toBool(),
                 true);

        // The group meets on Saturdays: the last Saturday before today.
        QDate saturday = QDate::currentDate().addDays(-1);
        // The search starts from yesterday, so the date is always strictly before today. If today
        // is Saturday, the loop goes back 7 days; if today is Sunday, it stops at yesterday.
        while (saturday.dayOfWeek() != 6)
            saturday = saturday.addDays(-1);
        const QString first = QString::number(students.first().toObject().value("id").toInt());
        // These posts go through post rather than staffPost and carry the session token themselves
        // as the csrf field. It is fetched once and reused for every one of them.
        const QString csrf = admin().staffCsrf();
        // Only the first student is sent in presentes[], so the list stored for that date must
        // hold exactly that one id.
        const auto saved =
            admin().post(u"/desktop/api/guardar_asistencia.php"_s, {{"grupo_id", "1"},
                                                                    {"fecha", saturday.toString(Qt::ISODate)},
                                                                    {"csrf", csrf},
                                                                    {"presentes[]", first}});
        QCOMPARE(saved.json().value("ok").toBool(), true);
        // If no attendance entry carries the date, presentes stays empty and the comparison fails.
        QJsonArray presentes;
        for (const QJsonValue &a :
             ServerFixture::arrayOf(admin().get(u"/desktop/api/ver_grupo.php?id=1"_s), "asistencias")) {
            if (a.toObject().value("fecha").toString() == saturday.toString(Qt::ISODate))
                presentes = a.toObject().value("presentes").toArray();
        }
        QCOMPARE(presentes, QJsonArray({first.toInt()}));

        // The Saturday is 1 to 7 days before today, so adding 14 days gives a date 7 to 13 days
        // ahead. Attendance for a future date must be refused.
        const auto future = admin().post(
            u"/desktop/api/guardar_asistencia.php"_s,
            {{"grupo_id", "1"}, {"fecha", saturday.addDays(14).toString(Qt::ISODate)}, {"csrf", csrf}});
        QCOMPARE(future.json().value("ok").toBool(), false);

        // Grades are sent as n[area][item] fields. "4,5" uses a decimal comma and must be stored
        // as 4.5, and item 2 is sent empty. The response echoes the stored grades per area, and
        // procedimental appears as an object even though nothing was sent for it.
        const auto notas = admin().post(u"/desktop/api/guardar_nota.php"_s, {{"estudiante_id", first},
                                                                             {"semestre", "3"},
                                                                             {"csrf", csrf},
                                                                             {"n[cognitivo][1]", "4,5"},
                                                                             {"n[cognitivo][2]", ""},
                                                                             {"n[actitudinal][4]", "3"}});
        QCOMPARE(notas.json().value("ok").toBool(), true);
        const QJsonObject stored = notas.json().value("notas").toObject();
        QCOMPARE(stored.value("cognitivo").toObject().value("1").toDouble(), 4.5);
        QCOMPARE(stored.value("actitudinal").toObject().value("4").toDouble(), 3.0);
        QVERIFY(stored.value("procedimental").isObject());

        // This request pairs a valid 2 with an out-of-range 7. The whole request is refused, and
        // the loop below checks that cognitivo item 1 still holds the earlier 4.5 rather than the
        // 2.
        const auto outOfRange = admin().post(u"/desktop/api/guardar_nota.php"_s, {{"estudiante_id", first},
                                                                                  {"semestre", "3"},
                                                                                  {"csrf", csrf},
                                                                                  {"n[cognitivo][1]", "2"},
                                                                                  {"n[cognitivo][3]", "7"}});
        QCOMPARE(outOfRange.json().value("ok").toBool(), false);
        // unchanged becomes true only when semester 3, cognitivo, item 1 is present and still
        // equals 4.5.
        bool unchanged = false;
        for (const QJsonValue &n : admin()
                                       .get(u"/desktop/api/ver_estudiante.php?id=%1&grupo_id=1"_s.arg(first))
                                       .json()
                                       .value("notas")
                                       .toArray()) {
            const QJsonObject o = n.toObject();
            if (o.value("semestre").toInt() == 3 && o.value("area").toString() == "cognitivo"_L1 &&
                o.value("item").toInt() == 1)
                unchanged = o.value("nota").toDouble() == 4.5;
        }
        QVERIFY(unchanged);
    }

    // The seed holds 29 castings. This slot adds one and deletes it again, so
    // seededCastingsSaveUnchanged, which runs next, still finds 29.
    void castingsRoundTrip() {
        const QJsonArray seeded =
            ServerFixture::arrayOf(admin().get(u"/desktop/api/castings.php"_s), "castings");
        QCOMPARE(seeded.size(), 29);
        // Collecting into a set ignores order and repeats, but the comparison still needs exactly
        // these six values.
        QSet<QString> estados;
        for (const QJsonValue &c : seeded)
            estados << c.toObject().value("estado").toString();
        // The three states of the form, and older records: none, "Abonado", "Completado".
        QCOMPARE(estados, QSet<QString>({"borrador", "publicado", "cerrado", "", "Abonado", "Completado"}));

        // An empty cupos is accepted and read back as 0. A tipo with a non-ASCII letter must come
        // back unchanged.
        const auto created =
            admin().staffPost(u"/desktop/api/guardar_casting.php"_s, {{"id", "0"},
                                                                      {"titulo", "Campaña de prueba"},
                                                                      {"descripcion", ""},
                                                                      {"fecha_casting", "2030-01-15"},
                                                                      {"hora_desde", "9:00"},
                                                                      {"hora_hasta", "12:00"},
                                                                      {"ciudad", "Medellín"},
                                                                      {"lugar", "Estudio"},
                                                                      {"cupos", ""},
                                                                      {"estado", "publicado"},
                                                                      {"tipo", "campaña"}});
        QCOMPARE(created.json().value("ok").toBool(), true);
        const QString id = QString::number(created.json().value("id").toInt());
        // found is true only when the new id is listed with cupos 0 and tipo "campaña".
        bool found = false;
        for (const QJsonValue &c :
             ServerFixture::arrayOf(admin().get(u"/desktop/api/castings.php"_s), "castings")) {
            if (c.toObject().value("id").toInt() == id.toInt())
                found = c.toObject().value("cupos").toInt() == 0 &&
                        c.toObject().value("tipo").toString() == u"campaña"_s;
        }
        QVERIFY(found);
        // "Abonado" exists only on older records, so a casting saved through the form may not take
        // it.
        const auto badState = admin().staffPost(u"/desktop/api/guardar_casting.php"_s,
                                                {{"id", id}, {"titulo", "X"}, {"estado", "Abonado"}});
        QCOMPARE(badState.json().value("ok").toBool(), false);
        QCOMPARE(admin()
                     .staffPost(u"/desktop/api/eliminar_casting.php"_s, {{"id", id}})
                     .json()
                     .value("ok")
                     .toBool(),
                 true);
        // After the delete, the list is back to its seeded size.
        QCOMPARE(ServerFixture::arrayOf(admin().get(u"/desktop/api/castings.php"_s), "castings").size(),
                 seeded.size());
    }

    // Every seeded casting saves unchanged, as the form sends it back: older records keep states
    // and kinds outside the form's lists ("Abonado", "Sesión de fotos"); a record without a state
    // is read and saved as "borrador". Another value outside the lists is still refused.
    void seededCastingsSaveUnchanged() {
        const QJsonArray seeded =
            ServerFixture::arrayOf(admin().get(u"/desktop/api/castings.php"_s), "castings");
        QCOMPARE(seeded.size(), 29);
        const QStringList keys{"titulo",     "descripcion", "fecha_casting", "hora_desde",
                               "hora_hasta", "ciudad",      "lugar"};
        for (const QJsonValue &v : seeded) {
            const QJsonObject c = v.toObject();
            // The default is used when estado is absent and also when it holds something that is
            // not a string, such as null.
            const QString estado = c.value("estado").toString(u"borrador"_s);
            // Each record is rebuilt as the form sends it: the id, the seven text keys, cupos,
            // estado and tipo.
            Fields fields{{"id", QString::number(c.value("id").toInt())}};
            for (const QString &key : keys)
                fields << qMakePair(key, c.value(key).toString());
            // A missing or non-numeric cupos is sent as "0", because toInt yields 0 in that case.
            fields << qMakePair(u"cupos"_s, QString::number(c.value("cupos").toInt()))
                   << qMakePair(u"estado"_s, estado) << qMakePair(u"tipo"_s, c.value("tipo").toString());
            const auto saved = admin().staffPost(u"/desktop/api/guardar_casting.php"_s, fields);
            // The failure message pairs the casting's title with the server's reply, so the record
            // that failed can be identified.
            QVERIFY2(saved.json().value("ok").toBool(),
                     qPrintable(c.value("titulo").toString() + saved.text()));
        }
        const QJsonArray after =
            ServerFixture::arrayOf(admin().get(u"/desktop/api/castings.php"_s), "castings");
        QCOMPARE(after.size(), seeded.size());
        // Matching by index assumes castings.php lists the records in the same order before and
        // after the saves. Each record must equal its seeded version, except that a missing estado
        // now reads "borrador".
        for (qsizetype i = 0; i < after.size(); ++i) {
            QJsonObject expected = seeded.at(i).toObject();
            if (!expected.contains("estado"))
                expected.insert("estado", u"borrador"_s);
            QCOMPARE(after.at(i).toObject(), expected);
        }

        // A stored value is kept, not offered to other records: a published casting cannot become
        // "Abonado", nor take the kind "Sesión de fotos".
        QJsonObject publicado;
        // The target is the last casting that is both published and of kind "externo". The seed
        // must contain one, as the next check requires.
        for (const QJsonValue &v : after) {
            if (v.toObject().value("estado").toString() == "publicado"_L1 &&
                v.toObject().value("tipo").toString() == "externo"_L1)
                publicado = v.toObject();
        }
        QVERIFY(!publicado.isEmpty());
        const QString id = QString::number(publicado.value("id").toInt());
        // Each pass starts from a valid published, externo set of fields and swaps one key for a
        // value that only older records hold. Both swaps must be refused.
        for (const auto &[key, value] : Fields{{"estado", "Abonado"}, {"tipo", "Sesión de fotos"}}) {
            Fields fields{{"id", id},
                          {"titulo", publicado.value("titulo").toString()},
                          {"estado", "publicado"},
                          {"tipo", "externo"}};
            // The valid pair for that key is removed first, so the request carries only the single
            // value under test.
            fields.removeIf([&key](const auto &pair) { return pair.first == key; });
            fields << qMakePair(key, value);
            const auto refused = admin().staffPost(u"/desktop/api/guardar_casting.php"_s, fields);
            QCOMPARE(refused.json().value("ok").toBool(), false);
        }
    }

    // Each figure on the dashboard is recomputed from the listing endpoints, so the comparisons
    // hold whatever data the earlier slots left behind.
    void dashboardIsComputedFromTheData() {
        const QJsonObject stats = admin().get(u"/desktop/api/dashboard_stats.php"_s).json();
        QCOMPARE(stats.value("ok").toBool(), true);
        const QJsonArray personas =
            ServerFixture::arrayOf(admin().get(u"/desktop/api/listar_personas.php"_s), "personas");
        // Counts the personas whose roles include "modelo", to compare with total_modelos.
        int modelos = 0;
        for (const QJsonValue &p : personas)
            modelos += p.toObject().value("roles").toArray().contains(u"modelo"_s) ? 1 : 0;
        QCOMPARE(stats.value("total_personas").toInt(), personas.size());
        QCOMPARE(stats.value("total_modelos").toInt(), modelos);
        // Graduated groups are counted apart and their students are left out of
        // estudiantes_activos. For example, a graduated group of 3 and an active group of 5 give 1
        // graduated, 1 active and 5 students.
        int activos = 0, graduados = 0, estudiantes = 0;
        for (const QJsonValue &g :
             ServerFixture::arrayOf(admin().get(u"/desktop/api/listar_grupos.php"_s), "grupos")) {
            const bool graduado = g.toObject().value("graduado").toBool();
            (graduado ? graduados : activos) += 1;
            estudiantes += graduado ? 0 : g.toObject().value("total_estudiantes").toInt();
        }
        QCOMPARE(stats.value("grupos_activos").toInt(), activos);
        QCOMPARE(stats.value("grupos_graduados").toInt(), graduados);
        QCOMPARE(stats.value("estudiantes_activos").toInt(), estudiantes);
        // ISO dates sort the same way as strings, so the range check below can compare plain
        // strings.
        const QString today = QDate::currentDate().toString(Qt::ISODate);
        const QString last = QDate::currentDate().addDays(7).toString(Qt::ISODate);
        // The agenda must not be empty. Every entry must fall between today and seven days ahead,
        // and its es_hoy must be true exactly when it is dated today.
        QVERIFY(!stats.value("agenda").toArray().isEmpty());
        for (const QJsonValue &e : stats.value("agenda").toArray()) {
            const QString fecha = e.toObject().value("fecha").toString();
            QVERIFY(fecha >= today && fecha <= last);
            QCOMPARE(e.toObject().value("es_hoy").toBool(), fecha == today);
        }
    }
};

// QTEST_GUILESS_MAIN builds a main function with no GUI application. The moc include is needed
// because Q_OBJECT is declared inside a .cpp file.
QTEST_GUILESS_MAIN(TestServerBackoffice)
#include "tst_server_backoffice.moc"
