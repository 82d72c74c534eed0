/*
 * Checks which root view the program opens, based on the secrets and preferences an earlier run
 * left behind. Before each test, init clears the stores and points the program at an address where
 * nothing listens, so every request fails. chooseRoot maps the two flags, staff session and portal
 * session, to a view name. The other tests fill the stores, run startUp and read the root view;
 * the last one starts a demo server so that real sign-ins exist.
 */
#include "demo_server.h"
#include "services/app_config.h"
#include "services/auth_service.h"
#include "services/portal_auth_service.h"
#include "services/preferences.h"
#include "stores.h"
#include "velmora_app.h"

#include <QtTest>

#include <QCoro/QCoroTask>

using namespace Qt::StringLiterals;

// Which screen the program opens on, from what the previous run left behind.
class TestStartup : public QObject {
    Q_OBJECT

    static QString root() { return VelmoraApp::instance().rootView(); }

private slots:
    // Runs before every test, so no secret, preference or address from the previous test carries
    // over into this one.
    void init() {
        TestStores::reset();
        // Nothing listens on port 1: every request fails as with no network.
        AppConfig::instance().setBaseAddress(u"http://127.0.0.1:1"_s);
    }

    void chooseRoot_data() {
        QTest::addColumn<bool>("staff");
        QTest::addColumn<bool>("portal");
        QTest::addColumn<QString>("view");
        QTest::newRow("nobody") << false << false << "auth/LoginScreenView";
        QTest::newRow("staff") << true << false << "MainScreenView";
        QTest::newRow("portal") << false << true << "portal/PortalShellView";
        // When both sessions are stored, chooseRoot picks the back office and not the portal.
        QTest::newRow("both: the back office wins") << true << true << "MainScreenView";
    }
    void chooseRoot() {
        QFETCH(bool, staff);
        QFETCH(bool, portal);
        QFETCH(QString, view);
        QCOMPARE(ViewRegistry::name(VelmoraApp::viewFor(VelmoraApp::chooseRoot(staff, portal))), view);
    }

    void nothingStoredOpensSignIn() {
        // From the back office of an earlier start, so the sign-in screen can only come from this one.
        TestStores::setSecret(u"auth_email"_s, u"admin@velmora.co"_s);
        TestStores::setSecret(u"auth_password"_s, u"velmora2025"_s);
        // The cached user profile beside the stored credentials is what lets the back office open
        // while the server can't be reached.
        Preferences::setValue(u"user_data"_s, uR"({"ok":true,"nombre":"Ana","rol":"admin"})"_s);
        QCoro::waitFor(VelmoraApp::startUp());
        QCOMPARE(root(), u"MainScreenView"_s);

        // The first startUp has already made MainScreenView the root, so the sign-in screen
        // asserted next can only come from this second startUp on empty stores.
        TestStores::reset();
        QCoro::waitFor(VelmoraApp::startUp());
        QVERIFY(!AuthService::instance().isAuthenticated());
        QVERIFY(!PortalAuthService::instance().isSignedIn());
        QCOMPARE(root(), u"auth/LoginScreenView"_s);
    }

    void storedCredentialsWithoutCookieOrNetworkOpenTheBackOffice() {
        TestStores::setSecret(u"auth_email"_s, u"admin@velmora.co"_s);
        TestStores::setSecret(u"auth_password"_s, u"velmora2025"_s);
        Preferences::setValue(u"user_data"_s, uR"({"ok":true,"nombre":"Ana","rol":"admin"})"_s);
        QCoro::waitFor(VelmoraApp::startUp());
        QVERIFY(AuthService::instance().isAuthenticated());
        QCOMPARE(root(), u"MainScreenView"_s);
    }

    void storedPortalSessionWithoutNetworkOpensThePortal() {
        // Only a stored portal cookie and a cached persona are present; with no staff credentials,
        // startUp must open the portal even without a network.
        TestStores::setSecret(u"portal_session"_s, u"APP_SESSID=abc"_s);
        Preferences::setValue(u"portal_persona"_s, uR"({"id":7,"nombres":"Laura","roles":["estudiante"]})"_s);
        QCoro::waitFor(VelmoraApp::startUp());
        QVERIFY(!AuthService::instance().isAuthenticated());
        QCOMPARE(root(), u"portal/PortalShellView"_s);
    }

    void bothSessionsStoredLoadsOnlyTheBackOfficeAndSignOutShowsSignIn() {
        DemoServer server;
        QVERIFY2(server.start(), qPrintable(server.errorString()));
        AppConfig::instance().setBaseAddress(server.baseUrl());
        QVERIFY(
            QCoro::waitFor(AuthService::instance().login(u"admin@velmora.co"_s, u"velmora2025"_s)).success);
        QVERIFY(AuthService::instance().isAuthenticated());
        const QVariantMap portal =
            QCoro::waitFor(PortalAuthService::instance().login(u"estudiante@velmora.co"_s, u"velmora2025"_s));
        QVERIFY(portal.value(u"ok"_s).toBool());

        // The log is cleared so that it holds only the requests startUp makes: the staff check
        // through usuario_actual.php must appear and no portal.php request may.
        server.clearLog();
        QCoro::waitFor(VelmoraApp::startUp());
        QCOMPARE(root(), u"MainScreenView"_s);
        const QStringList log = server.requestLog();
        QVERIFY2(!log.filter(u"usuario_actual.php"_s).isEmpty(), qPrintable(log.join('\n')));
        QVERIFY2(log.filter(u"portal.php"_s).isEmpty(), qPrintable(log.join('\n')));

        // This process also signed in to the portal above; a real run would not have loaded it.
        QCoro::waitFor(PortalAuthService::instance().clearLocal());
        // Clearing the portal session alone leaves the back office root in place; only the staff
        // logout brings back the sign-in screen.
        QCOMPARE(root(), u"MainScreenView"_s);
        QCoro::waitFor(AuthService::instance().logout());
        QCOMPARE(root(), u"auth/LoginScreenView"_s);
    }
};

QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
