/*
 * Checks the dashboard's loading, refresh and navigation rules against a scripted server, with a
 * teacher user set up in init. kGood is a complete answer with counters and a two-day agenda.
 * Tests read the counters through valueOf and the agenda through hoy and proximos. cleanup drops
 * the session before stopping the server and waits until no request is left outstanding.
 */
#include "screens/dashboard/dashboard_screen.h"
#include "scripted_ui.h"
#include "service_session.h"
#include "services/app_config.h"
#include "services/auth_service.h"
#include "services/http_client.h"
#include "services/nav_bus.h"
#include "services/refresh_tick.h"

#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace {
const QByteArray kPath = "/desktop/api/dashboard_stats.php";
// Full answer: the first agenda entry is today's and lands in hoy; the second goes to proximos,
// with its day shown as VIERNES 14.
const QByteArray kGood = R"({"ok":true,"estudiantes_activos":120,"grupos_activos":8,"grupos_graduados":2,
    "total_modelos":45,"total_personas":300,"agenda":[
    {"es_hoy":true,"dia":"Lunes","fecha":"2025-03-10","grupo":"Pasarela A","grupo_id":4,"numero_clase":3,"temas":[]},
    {"es_hoy":false,"dia":"Viernes","fecha":"2025-03-14","grupo":"Foto B","grupo_id":5}]})";

// Value text of one counter card by index; after a failed first load each one reads --.
QString valueOf(const DashboardScreen &screen, int counter) {
    return screen.counters().at(counter).toMap().value("value").toString();
}
} // namespace

// The dashboard's loading rules against a scripted server.
class TestDashboardScreen : public QObject, ScriptedSession {
    Q_OBJECT

private slots:
    void init() { QVERIFY(startServer({{"nombre", "María José Pérez"}, {"rol", "docente"}})); }
    void cleanup() {
        m_auth.reset();
        // Loads still waiting end now, so none is left suspended when the program ends.
        QTRY_COMPARE(Http::waiting(), 0);
        stopServer();
    }

    void firstLoadFailingShowsEmptyCounters() {
        m_server->on("GET", kPath, FakeResponse::json("<b>Fatal error</b>", 500));
        DashboardScreen screen(m_auth.get());
        QVERIFY(screen.loading());
        QTRY_VERIFY(!screen.loading());
        // Four counters, each -- after the failed first load; the greeting uses only the first
        // name, and a teacher gets three quick links.
        for (int i = 0; i < 4; ++i)
            QCOMPARE(valueOf(screen, i), QString("--"));
        QVERIFY(screen.greeting().endsWith(", María"));
        QVERIFY(screen.hoy().isEmpty());
        QVERIFY(screen.proximos().isEmpty());
        QCOMPARE(screen.quickLinks().size(), 3);
    }

    void unreachableServerEndsTheIndicator() {
        AppConfig::instance().setBaseAddress(u"http://127.0.0.1:1"_s);
        DashboardScreen screen(m_auth.get());
        QTRY_VERIFY_WITH_TIMEOUT(!screen.loading(), 10000);
        QCOMPARE(valueOf(screen, 0), QString("--"));
    }

    void refusedReloadKeepsTheFigures() {
        // The first load succeeds once; every later request gets ok false.
        m_server->onNext("GET", kPath, FakeResponse::json(kGood));
        m_server->on("GET", kPath, FakeResponse::json(R"({"ok":false,"error":"Sesión"})"));
        DashboardScreen screen(m_auth.get());
        QTRY_VERIFY(!screen.loading());
        QCOMPARE(valueOf(screen, 0), QString("120"));
        QCOMPARE(screen.hoy().size(), 1);
        QCOMPARE(screen.proximos().first().toMap().value("dia").toString(), QString("VIERNES 14"));

        QSignalSpy loading(&screen, &DashboardScreen::loadingChanged);
        DashboardScreen::requestRefresh(); // the frame asks again: same figures, no indicator
        QTRY_COMPARE(m_server->count("GET", kPath), 2);
        QTest::qWait(50);
        // A refresh without the indicator emits no loadingChanged, and the refused answer leaves
        // the figures as they were.
        QCOMPARE(loading.count(), 0);
        QCOMPARE(valueOf(screen, 0), QString("120"));

        m_server->on("GET", kPath, FakeResponse::json("", 502));
        // pull has its own pulling flag; a 502 with an empty body still ends it and keeps the last
        // figures, so counter 3 still reads 300.
        screen.pull();
        QVERIFY(screen.pulling());
        QTRY_VERIFY(!screen.pulling());
        QCOMPARE(m_server->count("GET", kPath), 3);
        QCOMPARE(valueOf(screen, 3), QString("300"));
    }

    void everyRefreshRequestReloads() {
        m_server->on("GET", kPath, FakeResponse::json(kGood));
        DashboardScreen screen(m_auth.get());
        QTRY_COMPARE(m_server->count("GET", kPath), 1);
        // Two requests in a row each reload instead of being merged, giving three loads in all.
        DashboardScreen::requestRefresh();
        DashboardScreen::requestRefresh();
        QTRY_COMPARE(m_server->count("GET", kPath), 3);
        RefreshTick::forSection(Section::Personas)->request(); // another section's counter
        QTest::qWait(100);
        QCOMPARE(m_server->count("GET", kPath), 3);
    }

    // The answer that arrives for a screen that is gone touches nothing of it: the screen lives in
    // storage of the test's own, filled with a mark once the screen is destroyed.
    void closedWhileLoadingDropsTheAnswer() {
        m_server->on("GET", kPath, FakeResponse::json(kGood).delay(200));
        // The session's network manager; its finished signal shows when the delayed answer has
        // been handled.
        auto *network = m_auth->findChild<QNetworkAccessManager *>();
        QVERIFY(network);
        QSignalSpy answered(network, &QNetworkAccessManager::finished);
        alignas(DashboardScreen) std::array<unsigned char, sizeof(DashboardScreen)> storage{};
        auto *screen = new (storage.data()) DashboardScreen(m_auth.get());
        QTRY_COMPARE(m_server->count("GET", kPath), 1);
        screen->~DashboardScreen();
        storage.fill(0xA5);
        QVERIFY(answered.wait(5000)); // the load has gone on with the answer by now
        QVERIFY(std::all_of(storage.begin(), storage.end(), [](unsigned char byte) { return byte == 0xA5; }));
    }

    void aClassOpensItsGroup() {
        m_server->on("GET", kPath, FakeResponse::json(kGood));
        DashboardScreen screen(m_auth.get());
        QTRY_VERIFY(!screen.loading());
        ScriptedUi ui;
        const QVariantMap row = screen.hoy().first().toMap();
        // openGroup pushes the group detail view with the id and name as args; grupoId carries the
        // fixture's grupo_id of 4.
        screen.openGroup(row.value("grupoId"), row.value("grupo").toString());
        QCOMPARE(ui.requests.size(), 1);
        QCOMPARE(ui.requests[0].kind, QString("push"));
        QCOMPARE(ui.requests[0].view, QString("grupos/GrupoDetalleScreenView"));
        const QVariantMap grupo = ui.requests[0].args.value("grupo").toMap();
        QCOMPARE(grupo.value("id").toInt(), 4);
        QCOMPARE(grupo.value("nombre").toString(), QString("Pasarela A"));
    }

    void quickLinksGoThroughTheBus() {
        m_server->on("GET", kPath, FakeResponse::json(kGood));
        // As admin the dashboard offers four quick links.
        m_auth->updateUserData({{"rol", "admin"}});
        DashboardScreen screen(m_auth.get());
        QCOMPARE(screen.quickLinks().size(), 4);
        QSignalSpy requests(&NavBus::instance(), &NavBus::requestChanged);
        // Quick link 5 asks NavBus for Section::Usuarios.
        screen.openQuickLink(5);
        QCOMPARE(NavBus::instance().request(), std::optional(Section::Usuarios));
        screen.openQuickLink(5); // through "none" again, so the repeated link is seen again
        QCOMPARE(NavBus::instance().request(), std::optional(Section::Usuarios));
        // The repeat passes through none and back to the section, so three changes in all.
        QCOMPARE(requests.count(), 3);
        // A destination that names no section asks for nothing.
        for (int destino : {-1, kSectionCount})
            screen.openQuickLink(destino);
        QCOMPARE(NavBus::instance().request(), std::optional(Section::Usuarios));
        QCOMPARE(requests.count(), 3);
    }
};

QTEST_MAIN(TestDashboardScreen)
#include "tst_dashboard_screen.moc"
