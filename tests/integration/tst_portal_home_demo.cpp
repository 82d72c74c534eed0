// The portal end to end in the whole window against the demo server: the seeded person who has not
// activated the portal yet activates it with their document and lands on their home; the demo
// student sees their attendance ring and streak as the server counts them; the demo model opens a
// photo of their book; each signs out.

#include "app_window.h"
#include "demo_server.h"
#include "http_probe.h"
#include "stores.h"

#include "screens/auth/login_screen.h"
#include "screens/portal/inicio_estudiante.h"
#include "screens/portal/portal_shell.h"
#include "screens/portal/primer_ingreso_screen.h"
#include "services/portal_auth_service.h"
#include "services/ui.h"
#include "widgets/logout_dialog.h"

#include <QJsonArray>
#include <QPointer>
#include <QtTest>

#include <QCoro/QCoroTask>

using namespace Qt::StringLiterals;

namespace {

// Upper bound for each wait on the server or the window.
constexpr int kWaitMs = 20000;
// The password shared by the demo accounts.
const QString kPassword = u"velmora2025"_s;

} // namespace

// The slots share one demo server started in initTestCase; cleanup calls
// AppWindow::signOutOfPortal after each slot and cleanupTestCase resets the stores once all have
// run.
class TestPortalHomeDemo : public QObject {
    Q_OBJECT

    DemoServer m_server;

    // The sign-out sheet's dialog, once the sheet is open.
    static LogoutDialog *logoutDialog(AppWindow &app) {
        // Scans every QQuickItem of the window for a dialog property holding a LogoutDialog and
        // returns the first; null while the sheet is not open, which is what the wait in signOut
        // polls on.
        for (QQuickItem *item : app.window()->findChildren<QQuickItem *>())
            if (auto *dialog = item->property("dialog").value<LogoutDialog *>())
                return dialog;
        return nullptr;
    }

    // Drives the sign-out sheet: opens it from the shell, confirms, and expects the sign-in screen
    // alone on the stack with the portal session gone.
    static void signOut(AppWindow &app, PortalShell *shell) {
        shell->cerrarSesion();
        QTRY_VERIFY_WITH_TIMEOUT(logoutDialog(app), kWaitMs);
        // Looked up again rather than kept, since the wait above only proved that it exists.
        logoutDialog(app)->confirm();
        QTRY_COMPARE_WITH_TIMEOUT(app.currentView(), u"LoginScreenView"_s, kWaitMs);
        QCOMPARE(app.depth(), 1);
        QVERIFY(!PortalAuthService::instance().isSignedIn());
    }

private slots:
    void initTestCase() { QVERIFY2(AppWindow::startAgainst(m_server), qPrintable(m_server.errorString())); }
    void cleanup() { AppWindow::signOutOfPortal(); }
    void cleanupTestCase() { TestStores::reset(); }

    void activatesByDocumentAndLandsOnTheHome() {
        AppWindow app;
        QVERIFY(app.open());
        LoginScreen *login = app.find<LoginScreen>();
        login->setPortal(true);
        login->abrirActivacion();
        QTRY_COMPARE(app.currentView(), u"PrimerIngresoScreenView"_s);
        QPointer<PrimerIngresoScreen> screen = app.find<PrimerIngresoScreen>();
        QVERIFY(screen);

        // A document padded with spaces; the lookup must still find the seeded person and reach
        // step 1.
        screen->setDocumento(u" 1035876543 "_s);
        screen->continuar();
        QTRY_COMPARE_WITH_TIMEOUT(screen->paso(), 1, kWaitMs);
        QVERIFY(!screen->nombre().isEmpty());
        QVERIFY(screen->roles().contains(u"estudiante"_s));
        // The card carries the server's masked address; the full one fills the e-mail field.
        QVERIFY2(screen->correoTarjeta().contains(u'*'), qPrintable(screen->correoTarjeta()));
        QVERIFY(PrimerIngresoScreen::esCorreoValido(screen->correo()));
        const QString correo = screen->correo();
        screen->siSoyYo();
        // Confirming the identity and continuing reaches step 3 at once; it is compared without
        // waiting.
        screen->continuar();
        QCOMPARE(screen->paso(), 3);
        screen->setPassword(u"Mi pasarela 2026"_s);
        screen->setConfirmacion(u"Mi pasarela 2026"_s);
        // Cleared so the log checked below shows only what the password step sent.
        m_server.clearLog();
        screen->continuar();
        // Signed in, the welcome page shows before the portal takes its place.
        QTRY_VERIFY_WITH_TIMEOUT(PortalAuthService::instance().isSignedIn(), kWaitMs);
        // screen is a QPointer: once the screen is gone the check fails instead of touching a
        // deleted object.
        QTRY_VERIFY(screen && screen->paso() == 4);
        QCOMPARE(app.currentView(), u"PrimerIngresoScreenView"_s);
        QVERIFY(m_server.requestLog().contains(u"POST /desktop/api/portal.php 200"_s));

        // After the welcome the portal is the only screen, on the student's home.
        QTRY_COMPARE_WITH_TIMEOUT(app.currentView(), u"PortalShellView"_s, kWaitMs);
        // Depth 1 means the activation and sign-in screens were replaced, not left stacked under
        // the shell.
        QTRY_COMPARE_WITH_TIMEOUT(app.depth(), 1, kWaitMs);
        PortalShell *shell = app.loadedPortalShell(kWaitMs);
        QVERIFY(shell);
        QCOMPARE(shell->inicio(), u"estudiante"_s);
        InicioEstudiante *inicio = app.find<InicioEstudiante>();
        QVERIFY(inicio);
        QVERIFY(inicio->saludo().startsWith(u"HOLA, "_s));
        QVERIFY(inicio->activo());
        VIEW_VERIFY_NO_WARNINGS(app.viewTest());

        signOut(app, shell);
        // The new password is the account's now.
        QVERIFY(app.signInToPortal(correo, u"Mi pasarela 2026"_s, kWaitMs));
        QVERIFY(PortalAuthService::instance().esEstudiante());
    }

    void theDemoStudentSeesRingAndStreak() {
        // What the server holds, read by a separate client.
        HttpProbe probe(m_server.baseUrl());
        probe.trackCookie("APP_SESSID");
        probe.get(u"/desktop/api/portal.php?accion=csrf"_s);
        const HttpProbe::Response login = probe.portalPost(
            u"login"_s, {{u"correo"_s, u"estudiante@velmora.co"_s}, {u"password"_s, kPassword}});
        QCOMPARE(login.json().value(u"ok"_s).toBool(), true);
        const QJsonArray asistencias =
            probe.get(u"/desktop/api/portal.php?accion=academico"_s).json().value(u"asistencias"_s).toArray();
        QVERIFY2(asistencias.size() >= 4, "the demo student has attendance records");
        // Counts presences, and the streak from the first record on: seguida stays true only while
        // every record so far was present. For present, present, absent, present: presentes 3,
        // racha 2.
        int presentes = 0, racha = 0;
        bool seguida = true;
        for (const QJsonValue &a : asistencias) {
            const bool vino = a.toObject().value(u"presente"_s).toBool();
            presentes += vino;
            seguida = seguida && vino;
            racha += seguida;
        }
        const int total = int(asistencias.size());
        // Rounded half up: 3 of 4 gives floor(75 + 0.5) = 75, shown as 75%.
        const int porcentaje = int(std::floor(100.0 * presentes / total + 0.5));

        AppWindow app;
        QVERIFY(app.open());
        QVERIFY(app.signInToPortal(u"estudiante@velmora.co"_s, kPassword, kWaitMs));
        PortalShell *shell = app.loadedPortalShell(kWaitMs);
        QVERIFY(shell);
        QCOMPARE(shell->inicio(), u"estudiante"_s);
        InicioEstudiante *inicio = app.find<InicioEstudiante>();
        QCOMPARE(inicio->porcentaje(), QString::number(porcentaje) + u'%');
        QCOMPARE(inicio->conteo(), u"%1 de %2 clases"_s.arg(presentes).arg(total));
        QCOMPARE(inicio->hayRacha(), racha >= 2);
        if (racha >= 2)
            QCOMPARE(inicio->lineaRacha(), u"Racha de %1 clases seguidas"_s.arg(racha));
        else
            QCOMPARE(inicio->lineaRacha(), u"Sigue asistiendo para crear racha"_s);
        // Green from 80 %, gold while at least half were present, red below; 3 of 4 at 75 % gives
        // gold, since 2 × 3 ≥ 4.
        const QString color = porcentaje >= 80         ? u"#22c55e"_s
                              : 2 * presentes >= total ? u"#c9a06e"_s
                                                       : u"#ef4444"_s;
        QCOMPARE(inicio->colorAnillo().name(), color);
        // One dot per record, at most ten.
        QCOMPARE(inicio->puntos().size(), std::min(total, 10));
        QVERIFY(inicio->grupo().startsWith(u"Grupo "_s));
        QVERIFY(inicio->fechaClase() != u"—"_s);
        QVERIFY(!inicio->cuenta().isEmpty());
        VIEW_VERIFY_NO_WARNINGS(app.viewTest());
        signOut(app, shell);
    }

    void theDemoModelOpensABookPhoto() {
        AppWindow app;
        QVERIFY(app.open());
        QVERIFY(app.signInToPortal(u"modelo@velmora.co"_s, kPassword, kWaitMs));
        PortalShell *shell = app.loadedPortalShell(kWaitMs);
        QVERIFY(shell);
        QCOMPARE(shell->inicio(), u"modelo"_s);
        // The book count is shown with two digits.
        QCOMPARE(shell->conteoBook(), u"07"_s);
        const QString url = shell->fotosBook().first().toMap().value(u"url"_s).toString();
        shell->verFotoPortal(url);
        QTRY_COMPARE_WITH_TIMEOUT(app.currentView(), u"FotoVisorView"_s, kWaitMs);
        QQuickItem *foto = nullptr;
        // The last item named foto is kept; the loop does not stop at the first match.
        for (QQuickItem *item : app.window()->findChildren<QQuickItem *>())
            if (item->objectName() == "foto"_L1)
                foto = item;
        QVERIFY(foto);
        // Loaded with the portal's session (a photo is readable only by its person).
        QTRY_COMPARE_WITH_TIMEOUT(foto->property("status").toInt(), 1, kWaitMs);
        QVERIFY(foto->property("implicitWidth").toReal() > 0);
        // Closing the viewer returns to the shell underneath.
        Ui::instance().closeTop();
        QTRY_COMPARE(app.currentView(), u"PortalShellView"_s);
        VIEW_VERIFY_NO_WARNINGS(app.viewTest());
        signOut(app, shell);
    }
};

// Builds a full GUI application, since the window needs one.
QTEST_MAIN(TestPortalHomeDemo)
#include "tst_portal_home_demo.moc"
