// One round trip of each back-office endpoint family of the demo server, with the business
// rules the client relies on: people, enrolment, groups, classes, attendance, grades,
// castings, dashboard, and the administrator-only changes.

#include "demo_server.h"
#include "http_probe.h"

#include <QDate>
#include <QJsonArray>
#include <QTest>

using Fields = HttpProbe::Fields;

namespace {

QJsonArray arrayOf(const HttpProbe::Response &r, const char *key) {
    return r.json().value(QLatin1String(key)).toArray();
}

} // namespace

class TestServerBackoffice : public QObject {
    Q_OBJECT

private:
    DemoServer m_server;
    std::unique_ptr<HttpProbe> m_admin;

    HttpProbe &admin() { return *m_admin; }
    QJsonObject persona(int id) {
        return admin()
            .get(QStringLiteral("/desktop/personas/api/obtener_persona.php?id=%1").arg(id))
            .json()
            .value("persona")
            .toObject();
    }
    int personCount() {
        return arrayOf(admin().get(QStringLiteral("/desktop/api/listar_personas.php")), "personas").size();
    }

private slots:
    void initTestCase() {
        QVERIFY2(m_server.start(), qPrintable(m_server.errorString()));
        m_admin = std::make_unique<HttpProbe>(m_server.baseUrl());
        QCOMPARE(admin().staffLogin(QStringLiteral("admin@velmora.co"), QStringLiteral("velmora2025")).status,
                 302);
    }

    void listRowsCarryEveryListKey() {
        const auto r = admin().get(QStringLiteral("/desktop/api/listar_personas.php"));
        QCOMPARE(r.status, 200);
        const QJsonArray rows = arrayOf(r, "personas");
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

    void personCreateReadUpdateDelete() {
        const int before = personCount();
        const QString nacimiento = QDate::currentDate().addYears(-15).toString(Qt::ISODate);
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
        const auto created = admin().staffPost(QStringLiteral("/desktop/api/guardar_persona.php"), fields);
        QCOMPARE(created.json().value("ok").toBool(), true);
        const int id = created.json().value("id").toInt();
        QCOMPARE(personCount(), before + 1);

        QJsonObject p = persona(id);
        QCOMPARE(p.value("nombres").toString(), QStringLiteral("Antonella"));
        QCOMPARE(p.value("roles").toArray(), QJsonArray({"modelo", "estudiante"}));
        QCOMPARE(p.value("es_menor_edad").toBool(), true); // from the birth date
        QCOMPARE(p.value("disponibilidad_viajar").toInt(), 1);
        QCOMPARE(p.value("grupo_id").toInt(), 2);
        QVERIFY(p.value("estudiante_id").toInt() > 0);
        QCOMPARE(p.value("acudiente").toObject().value("nombre").toString(), QStringLiteral("Marta Cadavid"));

        fields[0].second = QString::number(id);
        fields[1].second = QStringLiteral("Antonela");
        fields.removeLast(); // no longer a model
        QCOMPARE(admin()
                     .staffPost(QStringLiteral("/desktop/api/guardar_persona.php"), fields)
                     .json()
                     .value("ok")
                     .toBool(),
                 true);
        p = persona(id);
        QCOMPARE(p.value("nombres").toString(), QStringLiteral("Antonela"));
        QCOMPARE(p.value("roles").toArray(), QJsonArray({"estudiante"}));

        // The same document on a new person is refused and nothing is written.
        fields[0].second = QStringLiteral("0");
        const auto duplicate = admin().staffPost(QStringLiteral("/desktop/api/guardar_persona.php"), fields);
        QCOMPARE(duplicate.json().value("ok").toBool(), false);
        QVERIFY(!duplicate.json().value("error").toString().isEmpty());
        QCOMPARE(personCount(), before + 1);

        QCOMPARE(
            admin()
                .staffPost(QStringLiteral("/desktop/api/eliminar_persona.php"), {{"id", QString::number(id)}})
                .json()
                .value("ok")
                .toBool(),
            true);
        QCOMPARE(admin()
                     .get(QStringLiteral("/desktop/personas/api/obtener_persona.php?id=%1").arg(id))
                     .json()
                     .value("ok")
                     .toBool(),
                 false);
        QCOMPARE(personCount(), before);
    }

    void enrolmentMovesThePersonWithTheirHistory() {
        // Person 1 is the seeded demo student of group 1, with attendance and grades.
        const QJsonObject before = persona(1);
        const int estudiante = before.value("estudiante_id").toInt();
        const int oldGroup = before.value("grupo_id").toInt();
        const QString file =
            QStringLiteral("/desktop/api/ver_estudiante.php?id=%1&grupo_id=%2").arg(estudiante).arg(oldGroup);
        const QJsonObject history = admin().get(file).json();
        QVERIFY(!history.value("asistencias").toArray().isEmpty());
        QVERIFY(!history.value("notas").toArray().isEmpty());

        const auto moved = admin().staffPost(QStringLiteral("/desktop/api/asignar_grupo.php"),
                                             {{"persona_ids", "[1,999999]"}, {"grupo_id", "3"}});
        QCOMPARE(moved.json().value("ok").toBool(), true);
        QCOMPARE(moved.json().value("asignados").toInt(), 1);
        const QJsonArray errores = moved.json().value("errores").toArray();
        QCOMPARE(errores.size(), 1);
        QCOMPARE(errores.first().toObject().value("persona_id").toInt(), 999999);
        QVERIFY(!errores.first().toObject().value("error").toString().isEmpty());

        const QJsonObject after = persona(1);
        QCOMPARE(after.value("grupo_id").toInt(), 3);
        QCOMPARE(after.value("estudiante_id").toInt(), estudiante);
        QCOMPARE(admin().get(file).json().value("asistencias"), history.value("asistencias"));
        QCOMPARE(admin().get(file).json().value("notas"), history.value("notas"));

        // A graduated group takes nobody; withdrawing empties the group.
        const auto graduated = admin().staffPost(QStringLiteral("/desktop/api/asignar_grupo.php"),
                                                 {{"persona_ids", "[1]"}, {"grupo_id", "9"}});
        QCOMPARE(graduated.json().value("ok").toBool(), false);
        QCOMPARE(admin()
                     .staffPost(QStringLiteral("/desktop/api/asignar_grupo.php"),
                                {{"persona_ids", "[1]"}, {"grupo_id", "0"}})
                     .json()
                     .value("asignados")
                     .toInt(),
                 1);
        QVERIFY(persona(1).value("grupo_id").isNull());
        admin().staffPost(QStringLiteral("/desktop/api/asignar_grupo.php"),
                          {{"persona_ids", "[1]"}, {"grupo_id", QString::number(oldGroup)}});
        QCOMPARE(persona(1).value("grupo_id").toInt(), oldGroup);
    }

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
        const auto r = admin().staffPost(QStringLiteral("/desktop/api/asignar_grupo.php"),
                                         {{"persona_ids", ids}, {"grupo_id", grupo}});
        QCOMPARE(r.json().value("ok").toBool(), false);
        QVERIFY(!r.json().value("error").toString().isEmpty());
        QCOMPARE(persona(1).value("grupo_id").toInt(), group);
    }

    void groupLifecycleAndGraduation() {
        const auto created = admin().staffPost(QStringLiteral("/desktop/api/guardar_grupo.php"),
                                               {{"id", "0"},
                                                {"nombre", "Pasarela Martes 2-4"},
                                                {"calendario", "B"},
                                                {"semestre", "II"},
                                                {"dias_semana", "Martes"},
                                                {"mensualidad", "200000"},
                                                {"fecha_inicio", "2025-02-04"}});
        QCOMPARE(created.json().value("ok").toBool(), true);
        const QString id = QString::number(created.json().value("id").toInt());
        admin().staffPost(QStringLiteral("/desktop/api/asignar_grupo.php"),
                          {{"persona_ids", "[4]"}, {"grupo_id", id}});

        const auto refused =
            admin().staffPost(QStringLiteral("/desktop/api/eliminar_grupo.php"), {{"id", id}});
        QCOMPARE(refused.json().value("ok").toBool(), false);

        const auto graduated = admin().staffPost(QStringLiteral("/desktop/api/guardar_grupo.php"),
                                                 {{"id", id},
                                                  {"nombre", "Pasarela Martes 2-4"},
                                                  {"calendario", "B"},
                                                  {"semestre", "II"},
                                                  {"dias_semana", "Martes"},
                                                  {"mensualidad", "200000"},
                                                  {"fecha_inicio", "2025-02-04"},
                                                  {"graduado", "1"}});
        QCOMPARE(graduated.json().value("ok").toBool(), true);
        QCOMPARE(persona(4).value("grupo_graduado").toBool(), true);
        bool listed = false;
        for (const QJsonValue &g :
             arrayOf(admin().get(QStringLiteral("/desktop/api/listar_grupos.php")), "grupos")) {
            if (g.toObject().value("id").toInt() == id.toInt()) {
                listed = true;
                QCOMPARE(g.toObject().value("graduado").toBool(), true);
                QCOMPARE(g.toObject().value("total_estudiantes").toInt(), 1);
            }
        }
        QVERIFY(listed);

        admin().staffPost(QStringLiteral("/desktop/api/asignar_grupo.php"),
                          {{"persona_ids", "[4]"}, {"grupo_id", "0"}});
        QCOMPARE(admin()
                     .staffPost(QStringLiteral("/desktop/api/eliminar_grupo.php"), {{"id", id}})
                     .json()
                     .value("ok")
                     .toBool(),
                 true);
    }

    void classesAttendanceAndGrades() {
        const auto detail = admin().get(QStringLiteral("/desktop/api/ver_grupo.php?id=1"));
        QCOMPARE(detail.json().value("ok").toBool(), true);
        const QJsonArray students = arrayOf(detail, "estudiantes");
        QVERIFY(!students.isEmpty());
        QVERIFY(!arrayOf(detail, "clases").isEmpty());

        const auto clase = admin().staffPost(QStringLiteral("/desktop/api/guardar_clase.php"),
                                             {{"id", "0"},
                                              {"calendario", "A"},
                                              {"fecha", ""},
                                              {"numero_clase", "99"},
                                              {"semestre", "I"},
                                              {"titulo", "Clase de repaso"},
                                              {"enfoque", "Expresión"}});
        QCOMPARE(clase.json().value("ok").toBool(), true);
        const QString claseId = QString::number(clase.json().value("id").toInt());
        QCOMPARE(admin()
                     .staffPost(QStringLiteral("/desktop/api/eliminar_clase.php"), {{"id", claseId}})
                     .json()
                     .value("ok")
                     .toBool(),
                 true);

        // The group meets on Saturdays: the last Saturday before today.
        QDate saturday = QDate::currentDate().addDays(-1);
        while (saturday.dayOfWeek() != 6)
            saturday = saturday.addDays(-1);
        const QString first = QString::number(students.first().toObject().value("id").toInt());
        const QString csrf = admin().staffCsrf();
        const auto saved = admin().post(QStringLiteral("/desktop/api/guardar_asistencia.php"),
                                        {{"grupo_id", "1"},
                                         {"fecha", saturday.toString(Qt::ISODate)},
                                         {"csrf", csrf},
                                         {"presentes[]", first}});
        QCOMPARE(saved.json().value("ok").toBool(), true);
        QJsonArray presentes;
        for (const QJsonValue &a :
             arrayOf(admin().get(QStringLiteral("/desktop/api/ver_grupo.php?id=1")), "asistencias")) {
            if (a.toObject().value("fecha").toString() == saturday.toString(Qt::ISODate))
                presentes = a.toObject().value("presentes").toArray();
        }
        QCOMPARE(presentes, QJsonArray({first.toInt()}));

        const auto future = admin().post(
            QStringLiteral("/desktop/api/guardar_asistencia.php"),
            {{"grupo_id", "1"}, {"fecha", saturday.addDays(14).toString(Qt::ISODate)}, {"csrf", csrf}});
        QCOMPARE(future.json().value("ok").toBool(), false);

        const auto notas =
            admin().post(QStringLiteral("/desktop/api/guardar_nota.php"), {{"estudiante_id", first},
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

        const auto outOfRange =
            admin().post(QStringLiteral("/desktop/api/guardar_nota.php"), {{"estudiante_id", first},
                                                                           {"semestre", "3"},
                                                                           {"csrf", csrf},
                                                                           {"n[cognitivo][1]", "2"},
                                                                           {"n[cognitivo][3]", "7"}});
        QCOMPARE(outOfRange.json().value("ok").toBool(), false);
        bool unchanged = false;
        for (const QJsonValue &n :
             admin()
                 .get(QStringLiteral("/desktop/api/ver_estudiante.php?id=%1&grupo_id=1").arg(first))
                 .json()
                 .value("notas")
                 .toArray()) {
            const QJsonObject o = n.toObject();
            if (o.value("semestre").toInt() == 3 &&
                o.value("area").toString() == QLatin1String("cognitivo") && o.value("item").toInt() == 1)
                unchanged = o.value("nota").toDouble() == 4.5;
        }
        QVERIFY(unchanged);
    }

    void castingsRoundTrip() {
        const QJsonArray seeded =
            arrayOf(admin().get(QStringLiteral("/desktop/api/castings.php")), "castings");
        QCOMPARE(seeded.size(), 25);
        QSet<QString> estados;
        for (const QJsonValue &c : seeded)
            estados << c.toObject().value("estado").toString();
        QCOMPARE(estados, QSet<QString>({"borrador", "publicado", "cerrado"}));

        const auto created = admin().staffPost(QStringLiteral("/desktop/api/guardar_casting.php"),
                                               {{"id", "0"},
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
        bool found = false;
        for (const QJsonValue &c :
             arrayOf(admin().get(QStringLiteral("/desktop/api/castings.php")), "castings")) {
            if (c.toObject().value("id").toInt() == id.toInt())
                found = c.toObject().value("cupos").toInt() == 0 &&
                        c.toObject().value("tipo").toString() == QStringLiteral("campaña");
        }
        QVERIFY(found);
        const auto badState = admin().staffPost(QStringLiteral("/desktop/api/guardar_casting.php"),
                                                {{"id", id}, {"titulo", "X"}, {"estado", "Abonado"}});
        QCOMPARE(badState.json().value("ok").toBool(), false);
        QCOMPARE(admin()
                     .staffPost(QStringLiteral("/desktop/api/eliminar_casting.php"), {{"id", id}})
                     .json()
                     .value("ok")
                     .toBool(),
                 true);
        QCOMPARE(arrayOf(admin().get(QStringLiteral("/desktop/api/castings.php")), "castings").size(), 25);
    }

    void dashboardIsComputedFromTheData() {
        const QJsonObject stats = admin().get(QStringLiteral("/desktop/api/dashboard_stats.php")).json();
        QCOMPARE(stats.value("ok").toBool(), true);
        const QJsonArray personas =
            arrayOf(admin().get(QStringLiteral("/desktop/api/listar_personas.php")), "personas");
        int modelos = 0;
        for (const QJsonValue &p : personas)
            modelos += p.toObject().value("roles").toArray().contains(QStringLiteral("modelo")) ? 1 : 0;
        QCOMPARE(stats.value("total_personas").toInt(), personas.size());
        QCOMPARE(stats.value("total_modelos").toInt(), modelos);
        int activos = 0, graduados = 0, estudiantes = 0;
        for (const QJsonValue &g :
             arrayOf(admin().get(QStringLiteral("/desktop/api/listar_grupos.php")), "grupos")) {
            const bool graduado = g.toObject().value("graduado").toBool();
            (graduado ? graduados : activos) += 1;
            estudiantes += graduado ? 0 : g.toObject().value("total_estudiantes").toInt();
        }
        QCOMPARE(stats.value("grupos_activos").toInt(), activos);
        QCOMPARE(stats.value("grupos_graduados").toInt(), graduados);
        QCOMPARE(stats.value("estudiantes_activos").toInt(), estudiantes);
        const QString today = QDate::currentDate().toString(Qt::ISODate);
        const QString last = QDate::currentDate().addDays(7).toString(Qt::ISODate);
        QVERIFY(!stats.value("agenda").toArray().isEmpty());
        for (const QJsonValue &e : stats.value("agenda").toArray()) {
            const QString fecha = e.toObject().value("fecha").toString();
            QVERIFY(fecha >= today && fecha <= last);
            QCOMPARE(e.toObject().value("es_hoy").toBool(), fecha == today);
        }
    }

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
        HttpProbe docente(m_server.baseUrl());
        QCOMPARE(
            docente.staffLogin(QStringLiteral("docente@velmora.co"), QStringLiteral("velmora2025")).status,
            302);
        m_server.clearLog();
        const auto r = docente.staffPost(path, {{field, value}, {"grupo_id", "1"}});
        QCOMPARE(r.status, 200);
        QCOMPARE(r.json().value("ok").toBool(), false);
        QVERIFY(r.json().value("error").toString().contains(QStringLiteral("administrador")));
        QCOMPARE(persona(6).value("id").toInt(), 6);
        QCOMPARE(arrayOf(admin().get(QStringLiteral("/desktop/api/castings.php")), "castings").size(), 25);
    }
};

QTEST_GUILESS_MAIN(TestServerBackoffice)
#include "tst_server_backoffice.moc"
