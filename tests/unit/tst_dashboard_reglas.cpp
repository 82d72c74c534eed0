/*
 * Checks the pure rules behind the dashboard. These cover the greeting by hour and first name, the
 * four counters built from the stats answer, and the gate that accepts or rejects an HTTP answer.
 * They also cover how agenda entries are split into today and coming, the row maps the cards read
 * with their spoken summaries, and the quick links by role. The tests build inputs from JSON text
 * or HttpResponse values and call DashboardReglas directly, with no network and no screen.
 */
#include "screens/dashboard/dashboard_reglas.h"
#include "services/http_client.h"

#include <QJsonDocument>
#include <QtTest>

using namespace Qt::StringLiterals;

using namespace DashboardReglas;

namespace {
// Parses JSON text into a map. Text that fails to parse, or is not a JSON object, gives an empty
// map.
QVariantMap json(const char *text) {
    return QJsonDocument::fromJson(text).object().toVariantMap();
}
} // namespace

class TestDashboardReglas : public QObject {
    Q_OBJECT
private slots:
    // Hours 0 to 11 say good morning, midnight included; 12 to 17 good afternoon; 18 to 23 good
    // night.
    void greetingByHour_data() {
        QTest::addColumn<int>("hour");
        QTest::addColumn<QString>("saludo");
        QTest::newRow("midnight") << 0 << "Buenos días";
        QTest::newRow("late morning") << 11 << "Buenos días";
        QTest::newRow("noon") << 12 << "Buenas tardes";
        QTest::newRow("five pm") << 17 << "Buenas tardes";
        QTest::newRow("six pm") << 18 << "Buenas noches";
        QTest::newRow("last hour") << 23 << "Buenas noches";
    }
    void greetingByHour() {
        QFETCH(int, hour);
        QFETCH(QString, saludo);
        QCOMPARE(DashboardReglas::saludo(hour), saludo);
    }

    void firstName_data() {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("greeting");
        // greeting takes the first word of the trimmed name, or "Usuario" when nothing is left.
        // Hour 15 fixes the afternoon greeting for every row.
        QTest::newRow("compound name") << "María José Pérez"
                                       << "Buenas tardes, María";
        QTest::newRow("one word") << "Camila"
                                  << "Buenas tardes, Camila";
        QTest::newRow("padded") << "  Ana Lucía "
                                << "Buenas tardes, Ana";
        QTest::newRow("empty") << ""
                               << "Buenas tardes, Usuario";
        QTest::newRow("blank") << "   "
                               << "Buenas tardes, Usuario";
    }
    void firstName() {
        QFETCH(QString, nombre);
        QFETCH(QString, greeting);
        QCOMPARE(DashboardReglas::greeting(15, nombre), greeting);
    }

    // counterText shows numbers and non-empty text. A whole double drops its ".0", and every other
    // kind shows "--".
    void counterValues_data() {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("integer") << QVariant(qlonglong(128)) << "128";
        QTest::newRow("whole double") << QVariant(42.0) << "42";
        QTest::newRow("zero") << QVariant(0) << "0";
        QTest::newRow("fraction") << QVariant(2.5) << "2.5";
        QTest::newRow("text") << QVariant(u"57"_s) << "57";
        QTest::newRow("empty text") << QVariant(QString()) << "--";
        QTest::newRow("missing") << QVariant() << "--";
        QTest::newRow("null") << QVariant::fromValue(nullptr) << "--";
        // A boolean is not taken as a count, though it could convert to 1.
        QTest::newRow("flag") << QVariant(true) << "--";
        QTest::newRow("list") << QVariant(QVariantList{1, 2}) << "--";
        QTest::newRow("object") << QVariant(QVariantMap{{"n", 1}}) << "--";
    }
    void counterValues() {
        QFETCH(QVariant, value);
        QFETCH(QString, shown);
        QCOMPARE(counterText(value), shown);
    }

    void countersInOrder() {
        // Counters always come in this order. Each value goes through counterText, and each
        // caption is fixed except Grupos, which shows grupos_graduados. So text "8" shows as 8,
        // while null and a list both show "--".
        const QVariantList list = counters(json(R"({"ok":true,"estudiantes_activos":120,"grupos_activos":"8",
            "grupos_graduados":3,"total_modelos":null,"total_personas":[1]})"));
        QCOMPARE(list.size(), 4);
        const auto at = [&](int i, const char *key) { return list[i].toMap().value(key).toString(); };
        QCOMPARE(at(0, "label"), QString("Estudiantes"));
        QCOMPARE(at(0, "value"), QString("120"));
        QCOMPARE(at(0, "caption"), QString("En grupos activos"));
        QCOMPARE(at(1, "label"), QString("Grupos"));
        QCOMPARE(at(1, "value"), QString("8"));
        QCOMPARE(at(1, "caption"), QString("3 graduados"));
        QCOMPARE(at(2, "label"), QString("Modelos"));
        QCOMPARE(at(2, "value"), QString("--"));
        QCOMPARE(at(2, "caption"), QString("Portafolio activo"));
        QCOMPARE(at(3, "label"), QString("Personas"));
        QCOMPARE(at(3, "value"), QString("--"));
        QCOMPARE(at(3, "caption"), QString("Fichas registradas"));
        // A first load that failed shows the four counters empty.
        for (const QVariant &c : counters({}))
            QCOMPARE(c.toMap().value("value").toString(), QString("--"));
        // With no stats the graduados count in the caption falls to 0, while the value itself
        // shows "--".
        QCOMPARE(counters({})[1].toMap().value("caption").toString(), QString("0 graduados"));
    }

    // acceptAnswer takes only status 200 with a JSON object whose ok is the boolean true; "true"
    // as text or 1 is refused.
    void answers_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("good") << 200 << QByteArray(R"({"ok":true,"total_personas":3})") << true;
        QTest::newRow("refused") << 200 << QByteArray(R"({"ok":false,"error":"No autorizado"})") << false;
        QTest::newRow("ok as text") << 200 << QByteArray(R"({"ok":"true"})") << false;
        QTest::newRow("ok as one") << 200 << QByteArray(R"({"ok":1})") << false;
        QTest::newRow("server error") << 500 << QByteArray(R"({"ok":true})") << false;
        QTest::newRow("html") << 200 << QByteArray("<html>login</html>") << false;
        QTest::newRow("json list") << 200 << QByteArray("[1,2]") << false;
    }
    void answers() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, accepted);
        HttpResponse response;
        response.status = status;
        response.body = body;
        const auto stats = acceptAnswer(response);
        QCOMPARE(stats.has_value(), accepted);
        if (accepted)
            QCOMPARE(stats->value("total_personas").toInt(), 3);
        // No response at all, as after a failed request, is never accepted.
        QVERIFY(!acceptAnswer(std::nullopt).has_value());
    }

    void agendaSplitKeepsOrder() {
        const QVariantMap stats = json(R"({"agenda":[
            {"grupo":"A","es_hoy":true},
            {"grupo":"B","es_hoy":false},
            {"grupo":"C","es_hoy":true},
            {"grupo":"D"},
            {"grupo":"E","es_hoy":1},
            {"grupo":"F","es_hoy":"true"},
            {"grupo":"G","es_hoy":"1"},
            {"grupo":"H","es_hoy":0},
            "not an entry"]})");
        // es_hoy counts as today for true, 1 and the text "1", but not for the text "true", 0 or a
        // missing key. Entries that are not maps are dropped, and each list keeps the input order.
        const Agenda split = splitAgenda(stats.value("agenda"));
        const auto names = [](const QVariantList &rows) {
            QStringList n;
            for (const QVariant &r : rows)
                n << r.toMap().value("grupo").toString();
            return n;
        };
        QCOMPARE(names(split.hoy), QStringList({"A", "C", "E", "G"}));
        QCOMPARE(names(split.proximos), QStringList({"B", "D", "F", "H"}));
        // A missing agenda or one that is not a list gives two empty lists.
        QVERIFY(splitAgenda(QVariant()).hoy.isEmpty());
        QVERIFY(splitAgenda(QVariant()).proximos.isEmpty());
        QVERIFY(splitAgenda(QVariant(u"x"_s)).proximos.isEmpty());
    }

    void dayColumnText_data() {
        QTest::addColumn<QVariant>("dia");
        QTest::addColumn<QVariant>("fecha");
        QTest::addColumn<QString>("column");
        // The column upper-cases the weekday, accents included, and adds the two-digit day from a
        // zero-padded date. A time after the date does not matter, while an unpadded date such as
        // "2025-3-8" adds no day.
        QTest::newRow("full date") << QVariant("Viernes") << QVariant("2025-03-07") << "VIERNES 07";
        QTest::newRow("date and time") << QVariant("Lunes") << QVariant("2025-03-10 18:00") << "LUNES 10";
        QTest::newRow("no date") << QVariant("Viernes") << QVariant() << "VIERNES";
        QTest::newRow("short date") << QVariant("Sábado") << QVariant("2025-3-8") << "SÁBADO";
        // The space before the day is kept even without a weekday, giving " 07".
        QTest::newRow("no weekday") << QVariant() << QVariant("2025-03-07") << " 07";
    }
    void dayColumnText() {
        QFETCH(QVariant, dia);
        QFETCH(QVariant, fecha);
        QFETCH(QString, column);
        QCOMPARE(dayColumn(dia, fecha), column);
    }

    void rows() {
        const QVariantMap entry =
            json(R"({"dia":"Martes","fecha":"2025-03-11","grupo":"Pasarela A","grupo_id":7,
            "numero_clase":12,"temas":[{"enfoque":"Pasarela","titulo":"Giros"},{"enfoque":"Imagen","titulo":"Pose"}]})");
        // row maps an entry to the card fields: grupo_id becomes grupoId, numero_clase becomes
        // "Clase #N", and the topics become "enfoque: titulo" joined with " · ". The second
        // argument decides whether the row carries a day.
        const QVariantMap upcoming = row(entry, true);
        QCOMPARE(upcoming.value("dia").toString(), QString("MARTES 11"));
        QCOMPARE(upcoming.value("grupo").toString(), QString("Pasarela A"));
        QCOMPARE(upcoming.value("grupoId").toInt(), 7);
        QCOMPARE(upcoming.value("clase").toString(), QString("Clase #12"));
        QCOMPARE(upcoming.value("temas").toString(), QString("Pasarela: Giros · Imagen: Pose"));
        // With the second argument false, conDia is false and dia is empty.
        const QVariantMap today = row(json(R"({"grupo":"Foto B","grupo_id":3,"temas":[]})"), false);
        QCOMPARE(today.value("dia").toString(), QString());
        QCOMPARE(today.value("conDia").toBool(), false);
        // An upcoming entry with no day keeps conDia true but has an empty dia.
        const QVariantMap undated = row(json(R"({"grupo":"Foto C"})"), true);
        QCOMPARE(undated.value("dia").toString(), QString());
        QCOMPARE(undated.value("conDia").toBool(), true);
        // Without numero_clase the class text is empty. An empty or missing topic list reads "Sin
        // tema programado".
        QCOMPARE(today.value("clase").toString(), QString());
        QCOMPARE(today.value("temas").toString(), QString("Sin tema programado"));
        QCOMPARE(row(json(R"({"grupo":"X"})"), false).value("temas").toString(),
                 QString("Sin tema programado"));
    }

    // What a screen reader says for an agenda row and a quick link: the whole card in one sentence.
    void spokenSummary_data() {
        QTest::addColumn<QVariantMap>("card");
        QTest::addColumn<QString>("resumen");
        QTest::newRow("coming class with topics")
            << row(json(R"({"dia":"Martes","fecha":"2025-03-11","grupo":"Pasarela A","numero_clase":12,
                "temas":[{"enfoque":"Pasarela","titulo":"Giros"},{"enfoque":"Imagen","titulo":"Pose"}]})"),
                   true)
            << "Martes 11, Pasarela A, clase 12, Pasarela: Giros · Imagen: Pose";
        QTest::newRow("today leaves the day out")
            << row(json(R"({"dia":"Lunes","fecha":"2025-03-10","grupo":"Foto B","numero_clase":"3"})"), false)
            << "Foto B, clase 3, Sin tema programado";
        QTest::newRow("coming day without a date or group")
            << row(json(R"({"dia":"Viernes","temas":[]})"), true)
            << "Viernes, Sin grupo, Sin tema programado";
        QTest::newRow("coming day without a day")
            << row(json(R"({"grupo":"Foto C"})"), true) << "Foto C, Sin tema programado";
        QTest::newRow("counter")
            << counters(json(R"({"grupos_activos":8,"grupos_graduados":2})")).at(1).toMap()
            << "Grupos: 8, 2 graduados";
        QTest::newRow("missing counter")
            << counters({}).at(0).toMap() << "Estudiantes: sin dato, En grupos activos";
        QTest::newRow("first quick link")
            << quickLinks(false).first().toMap() << "Personas, Buscar, filtrar y matricular";
        QTest::newRow("administrators' link")
            << quickLinks(true).last().toMap() << "Usuarios, Equipo e invitaciones";
    }
    void spokenSummary() {
        QFETCH(QVariantMap, card);
        QFETCH(QString, resumen);
        QCOMPARE(card.value("resumen").toString(), resumen);
    }

    // Passing true adds the Usuarios link last. The destino values are 1, 2, 3 and 5, so they are
    // not positions in this list.
    void quickLinksByRole() {
        const QVariantList all = quickLinks(true);
        QCOMPARE(all.size(), 4);
        QStringList titles;
        QList<int> targets;
        for (const QVariant &l : all) {
            titles << l.toMap().value("titulo").toString();
            targets << l.toMap().value("destino").toInt();
        }
        QCOMPARE(titles, QStringList({"Personas", "Grupos", "Modelos", "Usuarios"}));
        QCOMPARE(targets, QList<int>({1, 2, 3, 5}));
        QCOMPARE(all[0].toMap().value("subtitulo").toString(), QString("Buscar, filtrar y matricular"));
        QCOMPARE(all[3].toMap().value("subtitulo").toString(), QString("Equipo e invitaciones"));
        QCOMPARE(quickLinks(false).size(), 3);
        QCOMPARE(quickLinks(false).last().toMap().value("titulo").toString(), QString("Modelos"));
    }
};

QTEST_GUILESS_MAIN(TestDashboardReglas)
#include "tst_dashboard_reglas.moc"
