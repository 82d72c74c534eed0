// Portal sign-in in the whole window against the demo server: the portal shell opens, a wrong
// password shows the server's text, and a forgotten password is replaced with the e-mailed code.

#include "app_window.h"
#include "demo_server.h"
#include "stores.h"

#include "screens/auth/login_screen.h"
#include "screens/auth/recuperar_password_screen.h"
#include "services/portal_auth_service.h"
#include "velmora_app.h"

#include <QPointer>
#include <QtTest>

#include <QCoro/QCoroTask>

using namespace Qt::StringLiterals;

namespace {

constexpr int kWaitMs = 15000;

} // namespace

class TestLoginPortalDemo : public QObject {
    Q_OBJECT

    DemoServer m_server;

    // Signs in to the portal from the sign-in screen and waits until it is done or gone.
    static void signIn(AppWindow &app, const QString &email, const QString &password) {
        QPointer<LoginScreen> login = app.find<LoginScreen>();
        QVERIFY(login);
        login->setPortal(true);
        login->setEmail(email);
        login->setPassword(password);
        login->login();
        QTRY_VERIFY_WITH_TIMEOUT(!login || !login->busy(), kWaitMs);
    }

private slots:
    void initTestCase() { QVERIFY2(AppWindow::startAgainst(m_server), qPrintable(m_server.errorString())); }
    void cleanup() { AppWindow::signOutOfPortal(); }
    void cleanupTestCase() { TestStores::reset(); }

    void portalSignInOpensThePortalShell() {
        AppWindow app;
        QVERIFY(app.open());
        signIn(app, u" estudiante@velmora.co "_s, u"velmora2025"_s);
        QTRY_COMPARE(app.currentView(), u"PortalShellView"_s);
        QCOMPARE(VelmoraApp::instance().rootView(), u"portal/PortalShellView"_s);
        QVERIFY(PortalAuthService::instance().esEstudiante());
        VIEW_VERIFY_NO_WARNINGS(app.viewTest());
    }

    void wrongPasswordShowsTheServersText() {
        AppWindow app;
        QVERIFY(app.open());
        signIn(app, u"estudiante@velmora.co"_s, u"otra clave"_s);
        LoginScreen *login = app.find<LoginScreen>();
        QVERIFY2(login->error().contains("incorrectos"_L1), qPrintable(login->error()));
        QCOMPARE(app.currentView(), u"LoginScreenView"_s);
        QVERIFY(!PortalAuthService::instance().isSignedIn());
        VIEW_VERIFY_NO_WARNINGS(app.viewTest());
    }

    void forgottenPasswordIsReplacedWithTheEmailedCode() {
        const QString address = u"modelo@velmora.co"_s;
        const QString password = u"Book#Fotos2026"_s;
        AppWindow app;
        QVERIFY(app.open());
        LoginScreen *login = app.find<LoginScreen>();
        login->setPortal(true);
        login->setEmail(u"Modelo@Velmora.co"_s);
        login->abrirRecuperar(false);
        QTRY_COMPARE(app.currentView(), u"RecuperarPasswordScreenView"_s);
        RecuperarPasswordScreen *screen = app.find<RecuperarPasswordScreen>();
        QVERIFY(screen->portal());
        screen->enviarCodigo(false);
        QTRY_COMPARE_WITH_TIMEOUT(screen->paso(), 1, kWaitMs);
        const QString code = m_server.lastCode(address);
        QCOMPARE(code.size(), 6);

        m_server.clearLog();
        screen->setCodigo(code); // checked without a password: the password stays as it was
        QTRY_COMPARE_WITH_TIMEOUT(screen->paso(), 2, kWaitMs);
        QCOMPARE(m_server.requestLog(), (QStringList{u"GET /desktop/api/portal.php?accion=csrf 200"_s,
                                                     u"POST /desktop/api/portal.php 200"_s}));
        screen->setNueva(password);
        screen->setRepetida(password);
        screen->guardar();
        QTRY_COMPARE_WITH_TIMEOUT(app.currentView(), u"LoginScreenView"_s, kWaitMs);
        // The sign-in flow goes on with the address once the recovery screen has closed.
        QTRY_COMPARE(login->email(), address);
        QCOMPARE(login->password(), QString());
        QVERIFY(login->portal());

        signIn(app, address, u"velmora2025"_s);
        QCOMPARE(app.currentView(), u"LoginScreenView"_s); // the old password is gone
        signIn(app, address, password);
        QTRY_COMPARE(app.currentView(), u"PortalShellView"_s);
        QVERIFY(PortalAuthService::instance().esModelo());
        VIEW_VERIFY_NO_WARNINGS(app.viewTest());
    }
};

QTEST_MAIN(TestLoginPortalDemo)
#include "tst_login_portal_demo.moc"
