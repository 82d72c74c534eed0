// Staff sign-in in the whole window against the demo server: the back office opens, a wrong password
// is told, a forgotten password is replaced with the e-mailed code, and an invited member sets a
// first password.

#include "app_window.h"
#include "demo_server.h"

#include "screens/auth/login_screen.h"
#include "screens/auth/recuperar_password_screen.h"
#include "services/auth_service.h"
#include "velmora_app.h"

#include <QPointer>
#include <QtTest>

#include <QCoro/QCoroTask>

using namespace Qt::StringLiterals;

namespace {

// Each step that waits on the demo server gets up to 15 seconds; the QTRY checks that name no
// timeout keep Qt Test's default of 5 seconds.
constexpr int kWaitMs = 15000;

} // namespace

// Every slot builds its own AppWindow, but all slots share the one DemoServer started in
// initTestCase, so a password changed in one slot stays changed for the slots after it.
class TestLoginStaffDemo : public QObject {
    Q_OBJECT

    DemoServer m_server;

    // Runs recovery from the sign-in screen of `app` up to the new password, and waits until the
    // recovery screen has handed the address back.
    void recover(AppWindow &app, bool invitacion, const QString &typed, const QString &address,
                 const QString &password) {
        QPointer<LoginScreen> login = app.find<LoginScreen>();
        QVERIFY(login);
        // An invitation starts with no address on the sign-in screen; it is typed on the recovery
        // screen, which opens already at step 1.
        if (!invitacion)
            login->setEmail(typed);
        login->abrirRecuperar(invitacion);
        QTRY_VERIFY(app.find<RecuperarPasswordScreen>());
        QTRY_COMPARE(app.currentView(), u"RecuperarPasswordScreenView"_s);
        QPointer<RecuperarPasswordScreen> screen = app.find<RecuperarPasswordScreen>();
        QVERIFY(screen);
        QCOMPARE(screen->invitacion(), invitacion);
        if (invitacion) {
            QCOMPARE(screen->paso(), 1);
            screen->setEmail(typed);
        } else {
            QCOMPARE(screen->email(), typed.trimmed());
            screen->enviarCodigo(false);
            QTRY_COMPARE_WITH_TIMEOUT(screen->paso(), 1, kWaitMs);
            QCOMPARE(screen->error(), QString());
        }
        // The code is looked up under the lower-case `address`, not under `typed`, so this passes
        // only if the server stored it under the normalised address.
        const QString code = m_server.lastCode(address);
        QVERIFY2(code.size() == 6, qPrintable(code));

        // A wrong code is refused and the step stays.
        const QString wrong = code == "000000"_L1 ? u"111111"_s : u"000000"_s;
        screen->setCodigo(wrong);
        // This waits for busy to clear and not for a step change, because the step must stay at 1
        // after a refused code.
        QTRY_VERIFY_WITH_TIMEOUT(!screen->busy(), kWaitMs);
        QCOMPARE(screen->error(), u"Código incorrecto o vencido"_s);
        QCOMPARE(screen->paso(), 1);

        // Setting the code is enough to have it checked; no submit call is needed to reach step 2.
        screen->setCodigo(code);
        QTRY_COMPARE_WITH_TIMEOUT(screen->paso(), 2, kWaitMs);
        screen->setNueva(password);
        screen->setRepetida(password);
        screen->guardar();
        QTRY_COMPARE_WITH_TIMEOUT(app.currentView(), u"LoginScreenView"_s, kWaitMs);
        // The address reaches the sign-in screen only once the recovery screen is gone, so its
        // destruction is awaited before the fields are read.
        QTRY_VERIFY(!app.find<RecuperarPasswordScreen>());
        // The sign-in flow goes on with the address once the recovery screen has closed.
        QVERIFY(login);
        // The address comes back in lower case with no spaces, and the password field is empty.
        QTRY_COMPARE(login->email(), address);
        QCOMPARE(login->password(), QString());
        QCOMPARE(login->error(), QString());
    }

    // Signs in from the sign-in screen and waits until it is done or gone.
    void signIn(AppWindow &app, const QString &email, const QString &password) {
        QPointer<LoginScreen> login = app.find<LoginScreen>();
        QVERIFY(login);
        login->setEmail(email);
        login->setPassword(password);
        login->login();
        // A null pointer means the sign-in succeeded and the screen was replaced; an idle screen
        // means the attempt ended, for example with an error.
        QTRY_VERIFY_WITH_TIMEOUT(!login || !login->busy(), kWaitMs);
    }

private slots:
    void initTestCase() {
        QVERIFY2(AppWindow::startAgainst(m_server), qPrintable(m_server.errorString()));
        QCOMPARE(VelmoraApp::instance().rootView(), u"auth/LoginScreenView"_s);
    }
    void cleanup() {
        // This logs out only when signed in, because the slots that fail to sign in leave nothing
        // to undo; waitFor blocks until the coroutine finishes.
        if (AuthService::instance().isAuthenticated())
            QCoro::waitFor(AuthService::instance().logout());
    }

    void staffSignInOpensTheBackOffice() {
        AppWindow app;
        QVERIFY(app.open());
        QCOMPARE(app.currentView(), u"LoginScreenView"_s);
        signIn(app, u"  admin@velmora.co "_s, u"velmora2025"_s);
        QTRY_COMPARE(app.currentView(), u"MainScreenView"_s);
        QCOMPARE(VelmoraApp::instance().rootView(), u"MainScreenView"_s);
        // A depth of 1 shows that the back office replaces the sign-in screen instead of being
        // pushed on top of it.
        QCOMPARE(app.depth(), 1);
        QCOMPARE(AuthService::instance().email(), u"admin@velmora.co"_s);
        VIEW_VERIFY_NO_WARNINGS(app.viewTest());
    }

    void wrongPasswordIsTold() {
        AppWindow app;
        QVERIFY(app.open());
        signIn(app, u"admin@velmora.co"_s, u"otra clave"_s);
        LoginScreen *login = app.find<LoginScreen>();
        QCOMPARE(login->error(), u"Correo o contraseña incorrectos"_s);
        QCOMPARE(app.currentView(), u"LoginScreenView"_s);
        QVERIFY(!AuthService::instance().isAuthenticated());
        VIEW_VERIFY_NO_WARNINGS(app.viewTest());
    }

    void forgottenPasswordIsReplacedWithTheEmailedCode() {
        const QString address = u"carolina.mejia@velmora.co"_s;
        const QString password = u"Pasarela#2026"_s;
        AppWindow app;
        QVERIFY(app.open());
        recover(app, false, u"  Carolina.Mejia@Velmora.CO "_s, address, password);
        m_server.clearLog();
        // Signs in with whatever address recovery left on the sign-in screen, which proves that
        // address is usable as it stands.
        signIn(app, app.find<LoginScreen>()->email(), password);
        QTRY_COMPARE(app.currentView(), u"MainScreenView"_s);
        QCoro::waitFor(AuthService::instance().logout());
        // The old password is gone.
        const LoginResult old = QCoro::waitFor(AuthService::instance().login(address, u"velmora2025"_s));
        QVERIFY(!old.success);
        VIEW_VERIFY_NO_WARNINGS(app.viewTest());
    }

    void invitedMemberSetsAFirstPassword() {
        const QString address = u"nuevo.docente@velmora.co"_s;
        const QString password = u"Primera#Clase1"_s;
        AppWindow app;
        QVERIFY(app.open());
        // For an invitation the mixed-case address with a trailing space is typed on the recovery
        // screen itself.
        recover(app, true, u"Nuevo.Docente@velmora.co "_s, address, password);
        signIn(app, address, password);
        QTRY_COMPARE(app.currentView(), u"MainScreenView"_s);
        QCOMPARE(AuthService::instance().email(), address);
        VIEW_VERIFY_NO_WARNINGS(app.viewTest());
    }
};

QTEST_MAIN(TestLoginStaffDemo)
#include "tst_login_staff_demo.moc"
