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

namespace {

constexpr int kWaitMs = 15000;

} // namespace

class TestLoginStaffDemo : public QObject {
    Q_OBJECT

    DemoServer m_server;

    // Runs recovery from the sign-in screen of `app` up to the new password, and waits until the
    // recovery screen has handed the address back.
    void recover(AppWindow &app, bool invitacion, const QString &typed, const QString &address,
                 const QString &password) {
        QPointer<LoginScreen> login = app.find<LoginScreen>();
        QVERIFY(login);
        if (!invitacion)
            login->setEmail(typed);
        login->abrirRecuperar(invitacion);
        QTRY_VERIFY(app.find<RecuperarPasswordScreen>());
        QTRY_COMPARE(app.currentView(), QStringLiteral("RecuperarPasswordScreenView"));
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
        const QString code = m_server.lastCode(address);
        QVERIFY2(code.size() == 6, qPrintable(code));

        // A wrong code is refused and the step stays.
        const QString wrong =
            code == QLatin1String("000000") ? QStringLiteral("111111") : QStringLiteral("000000");
        screen->setCodigo(wrong);
        QTRY_VERIFY_WITH_TIMEOUT(!screen->busy(), kWaitMs);
        QCOMPARE(screen->error(), QStringLiteral("Código incorrecto o vencido"));
        QCOMPARE(screen->paso(), 1);

        screen->setCodigo(code);
        QTRY_COMPARE_WITH_TIMEOUT(screen->paso(), 2, kWaitMs);
        screen->setNueva(password);
        screen->setRepetida(password);
        screen->guardar();
        QTRY_COMPARE_WITH_TIMEOUT(app.currentView(), QStringLiteral("LoginScreenView"), kWaitMs);
        QTRY_VERIFY(!app.find<RecuperarPasswordScreen>());
        // The sign-in flow goes on with the address once the recovery screen has closed.
        QVERIFY(login);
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
        QTRY_VERIFY_WITH_TIMEOUT(!login || !login->busy(), kWaitMs);
    }

private slots:
    void initTestCase() {
        QVERIFY2(AppWindow::startAgainst(m_server), qPrintable(m_server.errorString()));
        QCOMPARE(VelmoraApp::instance().rootView(), QStringLiteral("auth/LoginScreenView"));
    }
    void cleanup() {
        if (AuthService::instance().isAuthenticated())
            QCoro::waitFor(AuthService::instance().logout());
    }

    void staffSignInOpensTheBackOffice() {
        AppWindow app;
        QVERIFY(app.open());
        QCOMPARE(app.currentView(), QStringLiteral("LoginScreenView"));
        signIn(app, QStringLiteral("  admin@velmora.co "), QStringLiteral("velmora2025"));
        QTRY_COMPARE(app.currentView(), QStringLiteral("MainScreenView"));
        QCOMPARE(VelmoraApp::instance().rootView(), QStringLiteral("MainScreenView"));
        QCOMPARE(app.depth(), 1);
        QCOMPARE(AuthService::instance().email(), QStringLiteral("admin@velmora.co"));
        VIEW_VERIFY_NO_WARNINGS(app.viewTest());
    }

    void wrongPasswordIsTold() {
        AppWindow app;
        QVERIFY(app.open());
        signIn(app, QStringLiteral("admin@velmora.co"), QStringLiteral("otra clave"));
        LoginScreen *login = app.find<LoginScreen>();
        QCOMPARE(login->error(), QStringLiteral("Correo o contraseña incorrectos"));
        QCOMPARE(app.currentView(), QStringLiteral("LoginScreenView"));
        QVERIFY(!AuthService::instance().isAuthenticated());
        VIEW_VERIFY_NO_WARNINGS(app.viewTest());
    }

    void forgottenPasswordIsReplacedWithTheEmailedCode() {
        const QString address = QStringLiteral("carolina.mejia@velmora.co");
        const QString password = QStringLiteral("Pasarela#2026");
        AppWindow app;
        QVERIFY(app.open());
        recover(app, false, QStringLiteral("  Carolina.Mejia@Velmora.CO "), address, password);
        m_server.clearLog();
        signIn(app, app.find<LoginScreen>()->email(), password);
        QTRY_COMPARE(app.currentView(), QStringLiteral("MainScreenView"));
        QCoro::waitFor(AuthService::instance().logout());
        // The old password is gone.
        const LoginResult old =
            QCoro::waitFor(AuthService::instance().login(address, QStringLiteral("velmora2025")));
        QVERIFY(!old.success);
        VIEW_VERIFY_NO_WARNINGS(app.viewTest());
    }

    void invitedMemberSetsAFirstPassword() {
        const QString address = QStringLiteral("nuevo.docente@velmora.co");
        const QString password = QStringLiteral("Primera#Clase1");
        AppWindow app;
        QVERIFY(app.open());
        recover(app, true, QStringLiteral("Nuevo.Docente@velmora.co "), address, password);
        signIn(app, address, password);
        QTRY_COMPARE(app.currentView(), QStringLiteral("MainScreenView"));
        QCOMPARE(AuthService::instance().email(), address);
        VIEW_VERIFY_NO_WARNINGS(app.viewTest());
    }
};

QTEST_MAIN(TestLoginStaffDemo)
#include "tst_login_staff_demo.moc"
