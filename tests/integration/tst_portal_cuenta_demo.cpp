// The portal's profile and account end to end in the whole window against the demo server: the demo
// model edits their measurements, saves, and finds them again after the program starts anew; the demo
// student changes the password and signs in with the new one; a throw-away account deletes its portal
// access and lands on the sign-in screen with nothing of the session left on disk.

#include "app_window.h"
#include "demo_server.h"
#include "item_find.h"
#include "scripted_ui.h"
#include "stores.h"

#include "screens/auth/login_screen.h"
#include "screens/portal/portal_eliminar_form.h"
#include "screens/portal/portal_mas_screen.h"
#include "screens/portal/portal_password_form.h"
#include "screens/portal/portal_perfil_screen.h"
#include "screens/portal/portal_shell.h"
#include "services/portal_auth_service.h"
#include "velmora_app.h"

#include <QPointer>
#include <QtTest>

#include <QCoro/QCoroTask>

using namespace Qt::StringLiterals;

namespace {

constexpr int kWaitMs = 20000;
const QString kPassword = u"velmora2025"_s;

// The form a dialog of the account section was opened with, once it is open.
template <typename Form> Form *formAbierto(AppWindow &app) {
    Form *form = nullptr;
    QTest::qWaitFor([&] { return (form = app.find<Form>()) != nullptr; }, kWaitMs);
    return form;
}

} // namespace

class TestPortalCuentaDemo : public QObject {
    Q_OBJECT

    DemoServer m_server;

private slots:
    void initTestCase() { QVERIFY2(AppWindow::startAgainst(m_server), qPrintable(m_server.errorString())); }
    void cleanup() { AppWindow::signOutOfPortal(); }
    void cleanupTestCase() { TestStores::reset(); }

    void measurementsSurviveARestart() {
        {
            AppWindow app;
            QVERIFY(app.open());
            QVERIFY(app.signInToPortal(u"modelo@velmora.co"_s, kPassword, kWaitMs));
            QVERIFY(app.loadedPortalShell(kWaitMs));
            QPointer<PortalPerfilScreen> perfil = app.find<PortalPerfilScreen>();
            QVERIFY(perfil);
            perfil->setTexto(u"estatura"_s, u"181"_s);
            perfil->setTexto(u"peso"_s, u"63,5"_s);
            perfil->setTexto(u"talla_cintura"_s, u"64"_s);
            QVERIFY(perfil->dirty());
            perfil->guardar();
            QTRY_VERIFY_WITH_TIMEOUT(!perfil->saving(), kWaitMs);
            // The shell's reload hands the stored values back: clean, with the formats applied.
            QTRY_COMPARE_WITH_TIMEOUT(perfil->persona().value(u"estatura"_s).toString(), u"1.81"_s, kWaitMs);
            QVERIFY(!perfil->dirty());
            VIEW_VERIFY_NO_WARNINGS(app.viewTest());
        }
        // The program starts again from what it stored.
        QCoro::waitFor(VelmoraApp::startUp());
        AppWindow app;
        QVERIFY(app.open());
        // The session comes back from the secure store; where that store cannot be reached (a locked
        // test keyring) the person signs in again.
        QTRY_VERIFY_WITH_TIMEOUT(
            app.currentView() == u"PortalShellView"_s || app.currentView() == u"LoginScreenView"_s, kWaitMs);
        if (app.currentView() == u"LoginScreenView"_s)
            QVERIFY(app.signInToPortal(u"modelo@velmora.co"_s, kPassword, kWaitMs));
        QVERIFY(app.loadedPortalShell(kWaitMs));
        PortalPerfilScreen *perfil = app.find<PortalPerfilScreen>();
        QVERIFY(perfil);
        QCOMPARE(perfil->valores().value(u"estatura"_s).toString(), u"1.81"_s);
        QCOMPARE(perfil->valores().value(u"peso"_s).toString(), u"63.5"_s);
        QCOMPARE(perfil->valores().value(u"talla_cintura"_s).toString(), u"64"_s);
        QVERIFY(!perfil->dirty());
    }

    void aNewPasswordSignsIn() {
        const QString nueva = u"Pasarela nueva 2026"_s;
        {
            AppWindow app;
            QVERIFY(app.open());
            QVERIFY(app.signInToPortal(u"estudiante@velmora.co"_s, kPassword, kWaitMs));
            QVERIFY(app.loadedPortalShell(kWaitMs));
            PortalMasScreen *mas = app.find<PortalMasScreen>();
            QVERIFY(mas);
            mas->cambiarPassword();
            QPointer<PortalPasswordForm> form = formAbierto<PortalPasswordForm>(app);
            QVERIFY(form);
            // A dialog 380 wide in the middle of the window, not a sheet from the bottom.
            QQuickItem *vista = nullptr;
            QTRY_VERIFY((vista = ItemFind::inWindow(app.window(), u"actual"_s)));
            while (vista && !vista->property("dialog").toBool())
                vista = vista->parentItem();
            QVERIFY(vista);
            QTRY_COMPARE(vista->width(), 380.0);
            const QPointF centro = vista->mapToScene(QPointF(vista->width() / 2, vista->height() / 2));
            QTRY_VERIFY(qAbs(centro.x() - app.window()->width() / 2.0) < 1);
            QVERIFY(qAbs(centro.y() - app.window()->height() / 2.0) < 1);
            form->setActual(kPassword);
            form->setNueva(nueva);
            form->setRepetida(nueva);
            form->guardar();
            QTRY_VERIFY_WITH_TIMEOUT(!form || !form->saving(), kWaitMs);
            QTRY_VERIFY_WITH_TIMEOUT(!app.find<PortalPasswordForm>(), kWaitMs);
            // "Contraseña actualizada" floats above the bottom navigation bar, never over it.
            QQuickItem *mensaje = ItemFind::inWindow(app.window(), u"messageBar"_s);
            QVERIFY(mensaje);
            QTRY_VERIFY(mensaje->isVisible());
            QQuickItem *navegacion = ItemFind::inWindow(app.window(), u"navSlot0"_s);
            QVERIFY(navegacion);
            QVERIFY(mensaje->mapToScene(QPointF(0, mensaje->height())).y() <=
                    navegacion->mapToScene(QPointF(0, 0)).y());
            QVERIFY(PortalAuthService::instance().isSignedIn());
            QCoro::waitFor(PortalAuthService::instance().logout());
            QTRY_COMPARE_WITH_TIMEOUT(app.currentView(), u"LoginScreenView"_s, kWaitMs);
            QVERIFY(app.signInToPortal(u"estudiante@velmora.co"_s, nueva, kWaitMs));
            QVERIFY(PortalAuthService::instance().isSignedIn());
        }
    }

    void aDeletedAccessEndsOnTheSignInScreen() {
        AppWindow app;
        QVERIFY(app.open());
        QVERIFY(app.signInToPortal(u"contacto@velmora.co"_s, kPassword, kWaitMs));
        QVERIFY(app.loadedPortalShell(kWaitMs));
        PortalMasScreen *mas = app.find<PortalMasScreen>();
        QVERIFY(mas);
        // The first dialog is the window's own confirmation: answered by the script here.
        ScriptedUi ui;
        ui.answer(u"confirm"_s, u"Eliminar mi cuenta"_s, true);
        mas->eliminarCuenta();
        QPointer<PortalEliminarForm> form = formAbierto<PortalEliminarForm>(app);
        QVERIFY(form);
        form->setPassword(kPassword);
        form->eliminar();
        QTRY_COMPARE_WITH_TIMEOUT(app.currentView(), u"LoginScreenView"_s, kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(app.depth(), 1, kWaitMs);
        QVERIFY(!PortalAuthService::instance().isSignedIn());
        QVERIFY(!TestStores::secret(PortalKeys::session).has_value());
        QVERIFY(!TestStores::secret(PortalKeys::password).has_value());
        QVERIFY(!TestStores::allPlainFiles().contains("contacto@velmora.co"));
        QTRY_VERIFY(!ui.messages.isEmpty());
        QVERIFY(ui.messages.last().text.startsWith(u"Tu acceso al portal fue eliminado."_s));
        // The access is gone at the server too.
        LoginScreen *login = app.find<LoginScreen>();
        login->setPortal(true);
        login->setEmail(u"contacto@velmora.co"_s);
        login->setPassword(kPassword);
        login->login();
        QTRY_VERIFY_WITH_TIMEOUT(!login->error().isEmpty(), kWaitMs);
        QVERIFY(!login->busy());
        QCOMPARE(app.currentView(), u"LoginScreenView"_s);
        QVERIFY(!PortalAuthService::instance().isSignedIn());
    }
};

QTEST_MAIN(TestPortalCuentaDemo)
#include "tst_portal_cuenta_demo.moc"
