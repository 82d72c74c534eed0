#include "demo_server.h"
#include "services/app_config.h"
#include "services/auth_service.h"
#include "services/portal_auth_service.h"
#include "services/preferences.h"
#include "stores.h"
#include "velmora_app.h"

#include <QtTest>

#include <QCoro/QCoroTask>

// Which screen the program opens on, from what the previous run left behind.
class TestStartup : public QObject {
    Q_OBJECT

    static QString root() { return VelmoraApp::instance().rootView(); }

private slots:
    void init() {
        TestStores::reset();
        // Nothing listens on port 1: every request fails as with no network.
        AppConfig::instance().setBaseAddress(QStringLiteral("http://127.0.0.1:1"));
    }

    void chooseRoot_data() {
        QTest::addColumn<bool>("staff");
        QTest::addColumn<bool>("portal");
        QTest::addColumn<QString>("view");
        QTest::newRow("nobody") << false << false << "auth/LoginScreenView";
        QTest::newRow("staff") << true << false << "MainScreenView";
        QTest::newRow("portal") << false << true << "portal/PortalShellView";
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
        TestStores::setSecret(QStringLiteral("auth_email"), QStringLiteral("admin@velmora.co"));
        TestStores::setSecret(QStringLiteral("auth_password"), QStringLiteral("velmora2025"));
        Preferences::setValue(QStringLiteral("user_data"),
                              QStringLiteral(R"({"ok":true,"nombre":"Ana","rol":"admin"})"));
        QCoro::waitFor(VelmoraApp::startUp());
        QCOMPARE(root(), QStringLiteral("MainScreenView"));

        TestStores::reset();
        QCoro::waitFor(VelmoraApp::startUp());
        QVERIFY(!AuthService::instance().isAuthenticated());
        QVERIFY(!PortalAuthService::instance().isSignedIn());
        QCOMPARE(root(), QStringLiteral("auth/LoginScreenView"));
    }

    void storedCredentialsWithoutCookieOrNetworkOpenTheBackOffice() {
        TestStores::setSecret(QStringLiteral("auth_email"), QStringLiteral("admin@velmora.co"));
        TestStores::setSecret(QStringLiteral("auth_password"), QStringLiteral("velmora2025"));
        Preferences::setValue(QStringLiteral("user_data"),
                              QStringLiteral(R"({"ok":true,"nombre":"Ana","rol":"admin"})"));
        QCoro::waitFor(VelmoraApp::startUp());
        QVERIFY(AuthService::instance().isAuthenticated());
        QCOMPARE(root(), QStringLiteral("MainScreenView"));
    }

    void storedPortalSessionWithoutNetworkOpensThePortal() {
        TestStores::setSecret(QStringLiteral("portal_session"), QStringLiteral("APP_SESSID=abc"));
        Preferences::setValue(QStringLiteral("portal_persona"),
                              QStringLiteral(R"({"id":7,"nombres":"Laura","roles":["estudiante"]})"));
        QCoro::waitFor(VelmoraApp::startUp());
        QVERIFY(!AuthService::instance().isAuthenticated());
        QCOMPARE(root(), QStringLiteral("portal/PortalShellView"));
    }

    void bothSessionsStoredLoadsOnlyTheBackOfficeAndSignOutShowsSignIn() {
        DemoServer server;
        QVERIFY2(server.start(), qPrintable(server.errorString()));
        AppConfig::instance().setBaseAddress(server.baseUrl());
        QVERIFY(QCoro::waitFor(AuthService::instance().login(QStringLiteral("admin@velmora.co"),
                                                             QStringLiteral("velmora2025")))
                    .success);
        QVERIFY(AuthService::instance().isAuthenticated());
        const QVariantMap portal = QCoro::waitFor(PortalAuthService::instance().login(
            QStringLiteral("estudiante@velmora.co"), QStringLiteral("velmora2025")));
        QVERIFY(portal.value(QStringLiteral("ok")).toBool());

        server.clearLog();
        QCoro::waitFor(VelmoraApp::startUp());
        QCOMPARE(root(), QStringLiteral("MainScreenView"));
        const QStringList log = server.requestLog();
        QVERIFY2(!log.filter(QStringLiteral("usuario_actual.php")).isEmpty(), qPrintable(log.join('\n')));
        QVERIFY2(log.filter(QStringLiteral("portal.php")).isEmpty(), qPrintable(log.join('\n')));

        // This process also signed in to the portal above; a real run would not have loaded it.
        QCoro::waitFor(PortalAuthService::instance().clearLocal());
        QCOMPARE(root(), QStringLiteral("MainScreenView"));
        QCoro::waitFor(AuthService::instance().logout());
        QCOMPARE(root(), QStringLiteral("auth/LoginScreenView"));
    }
};

QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
