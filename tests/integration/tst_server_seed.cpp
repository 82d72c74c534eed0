// The demo seed carries every case that server/README.md names, with the record it names, even
// in the small seed the tests use: one request per case, as the program would read it.

#include "server_fixture.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Returns the first element whose string field `key` equals `value`, or an empty object when none
// does; callers treat isEmpty as "record not found". Elements that aren't objects read as empty
// objects.
QJsonObject findBy(const QJsonArray &list, const char *key, const QString &value) {
    for (const QJsonValue &v : list) {
        if (v.toObject().value(QLatin1String(key)).toString() == value)
            return v.toObject();
    }
    // The empty object is the not-found result, which the tests check with isEmpty before reading
    // any field.
    return {};
}

} // namespace

// Runs one data row per documented seed case. ServerFixture supplies the signed-in administrator
// session (admin()), the full person record (persona()) and arrayOf. m_people holds the person
// list, read once in initTestCase so that person() only scans it.
class TestServerSeed : public QObject, private ServerFixture {
    Q_OBJECT

    QJsonArray m_people;

    // Fetches the whole group list on every call and matches the exact name. An unknown name gives
    // an empty object, whose id then reads as 0.
    QJsonObject group(const QString &nombre) {
        return findBy(ServerFixture::arrayOf(admin().get(u"/desktop/api/listar_grupos.php"_s), "grupos"),
                      "nombre", nombre);
    }

    // The full record of the person with these names.
    QJsonObject person(const QString &nombres, const QString &apellidos) {
        // The list row only supplies the id; the record the tests compare, including the nested
        // guardian, comes from persona() for that id.
        for (const QJsonValue &v : m_people) {
            const QJsonObject row = v.toObject();
            if (row.value("nombres").toString() == nombres && row.value("apellidos").toString() == apellidos)
                return persona(row.value("id").toInt());
        }
        // No person with both names gives an empty object, which peopleWithOddData reports with
        // the full name.
        return {};
    }

private slots:
    // startAsAdmin must succeed before any request. A seed without people fails here once, instead
    // of in every person row.
    void initTestCase() {
        QVERIFY2(startAsAdmin(), qPrintable(errorString()));
        m_people = ServerFixture::arrayOf(admin().get(u"/desktop/api/listar_personas.php"_s), "personas");
        QVERIFY(!m_people.isEmpty());
    }

    // Each row names a group, a field and the exact text expected, so values are compared as
    // stored: upper case, abbreviations and accents all count.
    void groupsKeepTheirWrittenForms_data() {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("weekdays SÁBADOS") << "Modelaje Infantil Sábados 2-5"
                                          << "dias_semana"
                                          << "SÁBADOS";
        QTest::newRow("weekdays Lun-Vie") << "Teens Lunes a Viernes 3-6"
                                          << "dias_semana"
                                          << "Lun-Vie";
        QTest::newRow("weekdays L-V") << "Intensivo Mañanas 8-11"
                                      << "dias_semana"
                                      << "L-V";
        QTest::newRow("weekdays mié") << "Pasarela Avanzada Miércoles 5-7"
                                      << "dias_semana"
                                      << "mié";
        // The "weekdays empty" and "no start date" rows point at the same group. An expected ""
        // also passes for a missing or null field, because QJsonValue::toString returns an empty
        // string for those.
        QTest::newRow("weekdays empty") << "Taller Abierto de Pasarela"
                                        << "dias_semana"
                                        << "";
        QTest::newRow("semester C") << "Curso Corto Sábados 3-5"
                                    << "semestre"
                                    << "C";
        QTest::newRow("no start date") << "Taller Abierto de Pasarela"
                                       << "fecha_inicio"
                                       << "";
    }

    void groupsKeepTheirWrittenForms() {
        QFETCH(QString, nombre);
        QFETCH(QString, key);
        QFETCH(QString, value);
        const QJsonObject g = group(nombre);
        QVERIFY2(!g.isEmpty(), qPrintable(nombre));
        // Comparison is on toString, so a field returned as a JSON number would read as "" and
        // fail any row that expects text.
        QCOMPARE(g.value(key).toString(), value);
    }

    // Each group sees its own series of classes: on its weekdays only, numbered 1, 2, 3 within a
    // semester; no class is left on a day none of the calendar's groups meets.
    void classSeriesFollowTheGroupsWeekdays_data() {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QList<int>>("weekdays");
        QTest::newRow("Saturdays, calendar A") << "Pasarela Sábados 9-12" << QList<int>{6};
        QTest::newRow("Sundays, calendar A") << "Élite Domingos 10-1" << QList<int>{7};
        QTest::newRow("Mondays and Wednesdays") << "Pasarela Lunes y Miércoles 4-6" << QList<int>{1, 3};
        QTest::newRow("semester C from its start") << "Curso Corto Sábados 3-5" << QList<int>{6};
    }

    // Walks the group's classes in server order, keeps only dated classes from the group's start
    // date on and on its weekdays, and checks that numbering rises by one within a semester.
    void classSeriesFollowTheGroupsWeekdays() {
        QFETCH(QString, nombre);
        QFETCH(QList<int>, weekdays);
        const QJsonObject g = group(nombre);
        const auto detail = admin().get(u"/desktop/api/ver_grupo.php?id=%1"_s.arg(g.value("id").toInt()));
        const QString inicio = g.value("fecha_inicio").toString();
        const QString semestre = g.value("semestre").toString();
        QString lastSemester;
        int lastNumber = 0;
        int seen = 0;
        for (const QJsonValue &v : ServerFixture::arrayOf(detail, "clases")) {
            const QJsonObject c = v.toObject();
            const QDate fecha = QDate::fromString(c.value("fecha").toString(), Qt::ISODate);
            // ISO dates compare as strings in date order, for example "2024-02-03" < "2024-02-10".
            // When fecha_inicio is empty, no class is skipped.
            if (!fecha.isValid() || c.value("fecha").toString() < inicio)
                continue;
            // dayOfWeek runs from Monday = 1 to Sunday = 7, so {1, 3} keeps Mondays and
            // Wednesdays, and {6} keeps Saturdays.
            if (!weekdays.contains(fecha.dayOfWeek()))
                continue;
            ++seen;
            const int numero = c.value("numero_clase").toInt();
            // lastSemester starts empty and lastNumber at 0, so a first class without a semester
            // must be number 1. A change of semester resets the count, and it is checked to
            // restart at 1 only for a semester-C group.
            if (c.value("semestre").toString() == lastSemester)
                QVERIFY2(numero == lastNumber + 1, qPrintable(c.value("fecha").toString()));
            else if (semestre == "C"_L1)
                QCOMPARE(numero, 1);
            lastSemester = c.value("semestre").toString();
            lastNumber = numero;
        }
        // At least six matching classes are required, so a group with no classes, or with classes
        // on other weekdays, can't pass with no checks made.
        QVERIFY(seen > 5);
    }

    void calendarHasNoClassWhereNoGroupMeets() {
        // Calendar B has no group on Sundays, so no class of it falls on a Sunday.
        const QJsonObject g = group(u"Expresión y Cámara Martes y Jueves 6-8"_s);
        int dated = 0;
        for (const QJsonValue &v : ServerFixture::arrayOf(
                 admin().get(u"/desktop/api/ver_grupo.php?id=%1"_s.arg(g.value("id").toInt())), "clases")) {
            const QDate fecha = QDate::fromString(v.toObject().value("fecha").toString(), Qt::ISODate);
            if (fecha.isValid()) {
                ++dated;
                QVERIFY2(fecha.dayOfWeek() != 7, qPrintable(fecha.toString(Qt::ISODate)));
            }
        }
        // Over a hundred dated classes are required, so an empty or undated list can't pass the
        // Sunday check with no classes to check.
        QVERIFY(dated > 100);
    }

    void castingsInEveryState_data() {
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value"); // "(absent)": the key is not sent
        QTest::newRow("no state") << "Catálogo de calzado Paso Firme"
                                  << "estado"
                                  << "(absent)";
        QTest::newRow("Abonado") << "Campaña abonada Textiles del Valle"
                                 << "estado"
                                 << "Abonado";
        QTest::newRow("Completado") << "Desfile completado Moda Circular"
                                    << "estado"
                                    << "Completado";
        // This row checks the kind field rather than the state.
        QTest::newRow("unknown kind") << "Sesión de fotos catálogo digital"
                                      << "tipo"
                                      << "Sesión de fotos";
        QTest::newRow("borrador") << "Campaña Día de la Madre"
                                  << "estado"
                                  << "borrador";
        QTest::newRow("publicado") << "Pasarela Colombiamoda — diseñadora invitada"
                                   << "estado"
                                   << "publicado";
        QTest::newRow("cerrado") << "Catálogo trajes de baño Sol de Tolú"
                                 << "estado"
                                 << "cerrado";
    }

    void castingsInEveryState() {
        QFETCH(QString, titulo);
        QFETCH(QString, key);
        QFETCH(QString, value);
        // The full casting list is fetched for each row, and the casting is found by exact title.
        const QJsonObject c =
            findBy(ServerFixture::arrayOf(admin().get(u"/desktop/api/castings.php"_s), "castings"), "titulo",
                   titulo);
        QVERIFY2(!c.isEmpty(), qPrintable(titulo));
        // The "(absent)" marker demands that the key be missing entirely; an empty or null state
        // would fail this branch.
        if (value == "(absent)"_L1)
            QVERIFY(!c.contains(key));
        else
            QCOMPARE(c.value(key).toString(), value);
    }

    // A key of the form "acudiente.<field>" routes the row to the nested guardian object; every
    // other key is a top-level field of the person.
    void peopleWithOddData_data() {
        QTest::addColumn<QString>("nombres");
        QTest::addColumn<QString>("apellidos");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("country outside the list") << "Amélie"
                                                  << "Durand Moreau"
                                                  << "pais_nacionalidad"
                                                  << "Francia";
        QTest::newRow("Instagram without scheme") << "Amélie"
                                                  << "Durand Moreau"
                                                  << "instagram"
                                                  << "www.instagram.com/amelie.durand";
        QTest::newRow("height with a comma") << "Luciana"
                                             << "Peña Arboleda"
                                             << "estatura"
                                             << "1,74";
        QTest::newRow("weight with a comma") << "Luciana"
                                             << "Peña Arboleda"
                                             << "peso"
                                             << "55,5";
        QTest::newRow("bare TikTok handle") << "Luciana"
                                            << "Peña Arboleda"
                                            << "tiktok"
                                            << "luciana.pena";
        QTest::newRow("city in lower case") << "Tomás"
                                            << "Ríos Cadavid"
                                            << "ciudad"
                                            << "medellin";
        QTest::newRow("city in upper case") << "Sara"
                                            << "Vélez Ochoa"
                                            << "ciudad"
                                            << "MEDELLÍN";
        QTest::newRow("minor without guardian") << "Salomé"
                                                << "Arango Duque"
                                                << "acudiente.nombre"
                                                << "";
        QTest::newRow("minor with guardian") << "Mariana"
                                             << "Gómez Henao"
                                             << "acudiente.nombre"
                                             << "Luz Marina Henao";
    }

    void peopleWithOddData() {
        QFETCH(QString, nombres);
        QFETCH(QString, apellidos);
        QFETCH(QString, key);
        QFETCH(QString, value);
        const QJsonObject p = person(nombres, apellidos);
        QVERIFY2(!p.isEmpty(), qPrintable(nombres + u' ' + apellidos));
        // key.section('.', 1) turns "acudiente.nombre" into "nombre". Guardian rows also require
        // the minor flag, and a missing guardian object reads as an empty name.
        if (key.startsWith("acudiente."_L1)) {
            QCOMPARE(p.value("es_menor_edad").toBool(), true);
            QCOMPARE(p.value("acudiente").toObject().value(key.section(u'.', 1)).toString(), value);
        } else {
            // Heights and weights are expected as text with a decimal comma, such as "1,74"; a
            // JSON number would read as "" here.
            QCOMPARE(p.value(key).toString(), value);
        }
    }

    void aModelWithAFullBook() {
        const QJsonObject p = person(u"Isabella"_s, u"Cadavid Toro"_s);
        const auto fotos = admin().get(
            u"/desktop/api/fotos_polaroid.php?persona_id=%1&tipo=book"_s.arg(p.value("id").toInt()));
        // The book must hold exactly 12 photos and the reply must report a limit of 12, so the
        // model is seeded at the full limit.
        QCOMPARE(ServerFixture::arrayOf(fotos, "fotos").size(), 12);
        QCOMPARE(fotos.json().value("limite").toInt(), 12);
    }

    // Roles are compared as ordered lists; an empty list means the account has no role at all.
    void portalAccounts_data() {
        QTest::addColumn<QString>("correo");
        QTest::addColumn<QStringList>("roles");
        QTest::addColumn<int>("polaroids");
        QTest::addColumn<int>("book");
        QTest::newRow("contact only") << "contacto@velmora.co" << QStringList() << 0 << 0;
        QTest::newRow("demo student with photos")
            << "estudiante@velmora.co" << QStringList{"estudiante"} << 3 << 2;
        QTest::newRow("demo model") << "modelo@velmora.co" << QStringList{"modelo"} << 4 << 7;
    }

    void portalAccounts() {
        QFETCH(QString, correo);
        QFETCH(QStringList, roles);
        QFETCH(int, polaroids);
        QFETCH(int, book);
        // A fresh client without the admin session, so the photos below come from the portal
        // account alone.
        HttpProbe portal(server().baseUrl());
        // The session cookie is tracked before login, so the two photo requests run inside the
        // signed-in portal session.
        portal.trackCookie("APP_SESSID");
        const auto login = portal.portalPost(u"login"_s, {{"correo", correo}, {"password", "velmora2025"}});
        QVERIFY2(login.json().value("ok").toBool(), qPrintable(login.text()));
        QStringList got;
        for (const QJsonValue &r : login.json().value("persona").toObject().value("roles").toArray())
            got << r.toString();
        QCOMPARE(got, roles);
        const auto p = ServerFixture::arrayOf(
            portal.get(u"/desktop/api/portal.php?accion=fotos&tipo=polaroid"_s), "fotos");
        const auto b =
            ServerFixture::arrayOf(portal.get(u"/desktop/api/portal.php?accion=fotos&tipo=book"_s), "fotos");
        // Counts per kind: for example, the demo model must show 4 polaroids and 7 book photos.
        QCOMPARE(p.size(), polaroids);
        QCOMPARE(b.size(), book);
    }
};

QTEST_GUILESS_MAIN(TestServerSeed)
#include "tst_server_seed.moc"
