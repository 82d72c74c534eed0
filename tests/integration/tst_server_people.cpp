// People on the demo server: list rows, the person form's create, read, update and delete,
// enrolment with the history kept, and the administrator-only changes.
#include "server_fixture.h"

#include <QDate>
#include <QJsonArray>
#include <QTest>

using namespace Qt::StringLiterals;

using Fields = HttpProbe::Fields;

class TestServerPeople : public QObject, private ServerFixture {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY2(startAsAdmin(), qPrintable(errorString())); }

    // Every row of the list must carry each key. contains() only checks that the key is present,
    // so a key whose value is null still passes.
    void listRowsCarryEveryListKey() {
        const auto r = admin().get(u"/desktop/api/listar_personas.php"_s);
        QCOMPARE(r.status, 200);
        const QJsonArray rows = ServerFixture::arrayOf(r, "personas");
        // QtTest runs slots in declaration order, so this runs before any slot here adds or
        // removes people. The 30 must therefore match the seeded demo data.
        QCOMPARE(rows.size(), 30);
        const QStringList keys{"id",
                               "nombres",
                               "apellidos",
                               "roles",
                               "division",
                               "es_new_face",
                               "es_menor_edad",
                               "fecha_nacimiento",
                               "creado_en",
                               "numero_identificacion",
                               "ciudad",
                               "correo",
                               "telefono",
                               "instagram",
                               "estatura",
                               "color_ojos",
                               "color_cabello",
                               "tono_piel",
                               "disponibilidad_viajar",
                               "grupo_id",
                               "grupo_nombre",
                               "grupo_graduado",
                               "foto_principal",
                               "foto_book_principal",
                               "portal_activado_en"};
        for (const QJsonValue &row : rows) {
            for (const QString &key : keys)
                QVERIFY2(row.toObject().contains(key), qPrintable(key));
        }
    }

    // Creates a person, reads them back, updates them through the same form, shows that a second
    // person with the same identification number is refused, then deletes them. Each step is
    // checked against personCount() so that nothing extra is left behind.
    void personCreateReadUpdateDelete() {
        const int before = personCount();
        const QString nacimiento = QDate::currentDate().addYears(-15).toString(Qt::ISODate);
        // Fields is an ordered list of pairs that later steps edit by position: index 0 must stay
        // "id", index 1 "nombres", and the last pair the "modelo" role. The repeated "roles[]" key
        // is how the form sends more than one role. An id of "0" asks the server for a new person.
        Fields fields{{"id", "0"},
                      {"nombres", "Antonella"},
                      {"apellidos", "Ríos Cadavid"},
                      {"fecha_nacimiento", nacimiento},
                      {"tipo_identificacion", "Tarjeta de identidad"},
                      {"numero_identificacion", "1099000111"},
                      {"ciudad", "Envigado"},
                      {"correo", "antonella@example.com"},
                      {"division", "Adolescente"},
                      {"estatura", "1.62"},
                      {"disponibilidad_viajar", "1"},
                      {"acudiente_nombre", "Marta Cadavid"},
                      {"acudiente_correo", "marta@example.com"},
                      {"grupo_id", "2"},
                      {"roles[]", "estudiante"},
                      {"roles[]", "modelo"}};
        const auto created = admin().staffPost(u"/desktop/api/guardar_persona.php"_s, fields);
        QCOMPARE(created.json().value("ok").toBool(), true);
        // The id the server assigns is what the later read, update, duplicate and delete steps all
        // use.
        const int id = created.json().value("id").toInt();
        QCOMPARE(personCount(), before + 1);

        QJsonObject p = persona(id);
        QCOMPARE(p.value("nombres").toString(), u"Antonella"_s);
        // QJsonArray comparison depends on order, so the server must return "modelo" before
        // "estudiante", whatever order the form sent them in.
        QCOMPARE(p.value("roles").toArray(), QJsonArray({"modelo", "estudiante"}));
        QCOMPARE(p.value("es_menor_edad").toBool(), true); // from the birth date
        QCOMPARE(p.value("disponibilidad_viajar").toInt(), 1);
        QCOMPARE(p.value("grupo_id").toInt(), 2);
        // Having the "estudiante" role is expected to give the person a student record, which
        // shows up as a positive estudiante_id.
        QVERIFY(p.value("estudiante_id").toInt() > 0);
        QCOMPARE(p.value("acudiente").toObject().value("nombre").toString(), u"Marta Cadavid"_s);

        // The same fields are reused as an update: the real id replaces 0, the name changes, and
        // dropping the last pair removes the "modelo" role.
        fields[0].second = QString::number(id);
        fields[1].second = u"Antonela"_s;
        fields.removeLast(); // no longer a model
        QCOMPARE(admin().staffPost(u"/desktop/api/guardar_persona.php"_s, fields).json().value("ok").toBool(),
                 true);
        p = persona(id);
        QCOMPARE(p.value("nombres").toString(), u"Antonela"_s);
        QCOMPARE(p.value("roles").toArray(), QJsonArray({"estudiante"}));

        // The same document on a new person is refused and nothing is written.
        fields[0].second = u"0"_s;
        // With the id back at "0" but the identification number from the earlier steps, this is a
        // new person with a document that is already stored. The server answers ok false with a
        // message, and the count stays one above the start.
        const auto duplicate = admin().staffPost(u"/desktop/api/guardar_persona.php"_s, fields);
        QCOMPARE(duplicate.json().value("ok").toBool(), false);
        QVERIFY(!duplicate.json().value("error").toString().isEmpty());
        QCOMPARE(personCount(), before + 1);

        QCOMPARE(admin()
                     .staffPost(u"/desktop/api/eliminar_persona.php"_s, {{"id", QString::number(id)}})
                     .json()
                     .value("ok")
                     .toBool(),
                 true);
        // Once the person is deleted, reading them answers ok false rather than an empty person.
        QCOMPARE(admin()
                     .get(u"/desktop/personas/api/obtener_persona.php?id=%1"_s.arg(id))
                     .json()
                     .value("ok")
                     .toBool(),
                 false);
        QCOMPARE(personCount(), before);
    }

    // Moves person 1 to another group and checks that their student record and its attendance and
    // grades stay the same. Person 1 is then withdrawn and returned to the original group so later
    // slots find the seeded state.
    void enrolmentMovesThePersonWithTheirHistory() {
        // Person 1 is the seeded demo student of group 1, with attendance and grades.
        const QJsonObject before = persona(1);
        const int estudiante = before.value("estudiante_id").toInt();
        const int oldGroup = before.value("grupo_id").toInt();
        const QString file =
            u"/desktop/api/ver_estudiante.php?id=%1&grupo_id=%2"_s.arg(estudiante).arg(oldGroup);
        // The history is fetched through the student id and the old group, and the same address is
        // fetched again after the move. Equal answers therefore mean the records were kept, not
        // copied under a new id.
        const QJsonObject history = admin().get(file).json();
        QVERIFY(!history.value("asistencias").toArray().isEmpty());
        QVERIFY(!history.value("notas").toArray().isEmpty());

        // persona_ids is a JSON array text. The unknown id 999999 does not fail the request: ok
        // stays true, asignados counts only the one person moved, and errores holds one entry
        // naming the unknown id with a message.
        const auto moved = admin().staffPost(u"/desktop/api/asignar_grupo.php"_s,
                                             {{"persona_ids", "[1,999999]"}, {"grupo_id", "3"}});
        QCOMPARE(moved.json().value("ok").toBool(), true);
        QCOMPARE(moved.json().value("asignados").toInt(), 1);
        const QJsonArray errores = moved.json().value("errores").toArray();
        QCOMPARE(errores.size(), 1);
        QCOMPARE(errores.first().toObject().value("persona_id").toInt(), 999999);
        QVERIFY(!errores.first().toObject().value("error").toString().isEmpty());

        const QJsonObject after = persona(1);
        QCOMPARE(after.value("grupo_id").toInt(), 3);
        // The person keeps their estudiante_id across groups, so the move updates the student
        // rather than creating a new one.
        QCOMPARE(after.value("estudiante_id").toInt(), estudiante);
        QCOMPARE(admin().get(file).json().value("asistencias"), history.value("asistencias"));
        QCOMPARE(admin().get(file).json().value("notas"), history.value("notas"));

        // A graduated group takes nobody; withdrawing empties the group.
        const auto graduated = admin().staffPost(u"/desktop/api/asignar_grupo.php"_s,
                                                 {{"persona_ids", "[1]"}, {"grupo_id", "9"}});
        // Group 9 is the graduated group, and assigning anyone to it is refused outright.
        QCOMPARE(graduated.json().value("ok").toBool(), false);
        QCOMPARE(
            admin()
                .staffPost(u"/desktop/api/asignar_grupo.php"_s, {{"persona_ids", "[1]"}, {"grupo_id", "0"}})
                .json()
                .value("asignados")
                .toInt(),
            1);
        QVERIFY(persona(1).value("grupo_id").isNull());
        // Restores the original group. malformedEnrolmentIsRefused reads person 1's group and
        // expects a real group to compare against.
        admin().staffPost(u"/desktop/api/asignar_grupo.php"_s,
                          {{"persona_ids", "[1]"}, {"grupo_id", QString::number(oldGroup)}});
        QCOMPARE(persona(1).value("grupo_id").toInt(), oldGroup);
    }

    // Each row is one bad request: ids that are not JSON, an empty array, ids given as strings, a
    // negative id, a group that does not exist, and a group that is not a number.
    void malformedEnrolmentIsRefused_data() {
        QTest::addColumn<QString>("ids");
        QTest::addColumn<QString>("grupo");
        QTest::newRow("not JSON") << "1,2"
                                  << "1";
        QTest::newRow("empty list") << "[]"
                                    << "1";
        QTest::newRow("text ids") << "[\"1\"]"
                                  << "1";
        QTest::newRow("negative id") << "[-4]"
                                     << "1";
        QTest::newRow("unknown group") << "[1]"
                                       << "424242";
        QTest::newRow("group not a number") << "[1]"
                                            << "uno";
    }

    void malformedEnrolmentIsRefused() {
        QFETCH(QString, ids);
        QFETCH(QString, grupo);
        const int group = persona(1).value("grupo_id").toInt();
        const auto r = admin().staffPost(u"/desktop/api/asignar_grupo.php"_s,
                                         {{"persona_ids", ids}, {"grupo_id", grupo}});
        QCOMPARE(r.json().value("ok").toBool(), false);
        QVERIFY(!r.json().value("error").toString().isEmpty());
        QCOMPARE(persona(1).value("grupo_id").toInt(), group);
    }

    // Each row names an endpoint that only an administrator may use, the field it needs and a
    // target id. grupo_id "1" is sent on every row so the enrolment row is complete.
    void managementNeedsTheAdministratorRole_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::newRow("delete person") << "/desktop/api/eliminar_persona.php"
                                       << "id"
                                       << "6";
        QTest::newRow("enrol") << "/desktop/api/asignar_grupo.php"
                               << "persona_ids"
                               << "[6]";
        QTest::newRow("delete group") << "/desktop/api/eliminar_grupo.php"
                                      << "id"
                                      << "1";
        QTest::newRow("delete casting") << "/desktop/api/eliminar_casting.php"
                                        << "id"
                                        << "1";
        QTest::newRow("delete class") << "/desktop/api/eliminar_clase.php"
                                      << "id"
                                      << "1";
        QTest::newRow("delete user") << "/desktop/usuarios/api/eliminar_usuario.php"
                                     << "id"
                                     << "5";
        QTest::newRow("invite") << "/desktop/api/invitar_usuario.php"
                                << "usuario_id"
                                << "6";
    }

    void managementNeedsTheAdministratorRole() {
        QFETCH(QString, path);
        QFETCH(QString, field);
        QFETCH(QString, value);
        // A separate probe holds a second session, logged in as the teacher, while admin() stays
        // an administrator for the checks afterwards. A successful login answers with a 302
        // redirect.
        HttpProbe docente(server().baseUrl());
        QCOMPARE(docente.staffLogin(u"docente@velmora.co"_s, u"velmora2025"_s).status, 302);
        server().clearLog();
        // The refusal comes as status 200 with ok false and an error that names the administrator
        // role, not as an HTTP error status.
        const auto r = docente.staffPost(path, {{field, value}, {"grupo_id", "1"}});
        QCOMPARE(r.status, 200);
        QCOMPARE(r.json().value("ok").toBool(), false);
        QVERIFY(r.json().value("error").toString().contains(u"administrador"_s));
        // Person 6 still exists and the casting count is unchanged at 29, so the refused delete
        // requests removed nothing.
        QCOMPARE(persona(6).value("id").toInt(), 6);
        QCOMPARE(ServerFixture::arrayOf(admin().get(u"/desktop/api/castings.php"_s), "castings").size(), 29);
    }
};

QTEST_GUILESS_MAIN(TestServerPeople)
#include "tst_server_people.moc"
