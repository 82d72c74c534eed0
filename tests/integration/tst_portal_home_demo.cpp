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

namespace {

constexpr int kWaitMs = 20000;
const QString kPassword = QStringLiteral("velmora2025");

} // namespace

class TestPortalHomeDemo : public QObject {
    Q_OBJECT

    DemoServer m_server;

    // The sign-out sheet's dialog, once the sheet is open.
    static LogoutDialog *logoutDialog(AppWindow &app) {
        for (QQuickItem *item : app.window()->findChildren<QQuickItem *>())
            if (auto *dialog = item->property("dialog").value<LogoutDialog *>())
                return dialog;
        return nullptr;
    }

    static void signOut(AppWindow &app, PortalShell *shell) {
        shell->cerrarSesion();
        QTRY_VERIFY_WITH_TIMEOUT(logoutDialog(app), kWaitMs);
        logoutDialog(app)->confirm();
        QTRY_COMPARE_WITH_TIMEOUT(app.currentView(), QStringLiteral("LoginScreenView"), kWaitMs);
        QCOMPARE(app.depth(), 1);
        QVERIFY(!PortalAuthService::instance().isSignedIn());
    }

private slots:
    void initTestCase() { QVERIFY2(AppWindow::startAgainst(m_server), qPrintable(m_server.errorString())); }
    void cleanup() {
        if (PortalAuthService::instance().isSignedIn())
            QCoro::waitFor(PortalAuthService::instance().logout());
    }
    void cleanupTestCase() { TestStores::reset(); }

    void activatesByDocumentAndLandsOnTheHome() {
        AppWindow app;
        QVERIFY(app.open());
        LoginScreen *login = app.find<LoginScreen>();
        login->setPortal(true);
        login->abrirActivacion();
        QTRY_COMPARE(app.currentView(), QStringLiteral("PrimerIngresoScreenView"));
        QPointer<PrimerIngresoScreen> screen = app.find<PrimerIngresoScreen>();
        QVERIFY(screen);

        screen->setDocumento(QStringLiteral(" 1035876543 "));
        screen->continuar();
        QTRY_COMPARE_WITH_TIMEOUT(screen->paso(), 1, kWaitMs);
        QVERIFY(!screen->nombre().isEmpty());
        QVERIFY(screen->roles().contains(QStringLiteral("estudiante")));
        // The card carries the server's masked address; the full one fills the e-mail field.
        QVERIFY2(screen->correoTarjeta().contains(u'*'), qPrintable(screen->correoTarjeta()));
        QVERIFY(PrimerIngresoScreen::esCorreoValido(screen->correo()));
        const QString correo = screen->correo();
        screen->siSoyYo();
        screen->continuar();
        QCOMPARE(screen->paso(), 3);
        screen->setPassword(QStringLiteral("Mi pasarela 2026"));
        screen->setConfirmacion(QStringLiteral("Mi pasarela 2026"));
        m_server.clearLog();
        screen->continuar();
        // Signed in, the welcome page shows before the portal takes its place.
        QTRY_VERIFY_WITH_TIMEOUT(PortalAuthService::instance().isSignedIn(), kWaitMs);
        QTRY_VERIFY(screen && screen->paso() == 4);
        QCOMPARE(app.currentView(), QStringLiteral("PrimerIngresoScreenView"));
        QVERIFY(m_server.requestLog().contains(QStringLiteral("POST /desktop/api/portal.php 200")));

        // After the welcome the portal is the only screen, on the student's home.
        QTRY_COMPARE_WITH_TIMEOUT(app.currentView(), QStringLiteral("PortalShellView"), kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(app.depth(), 1, kWaitMs);
        PortalShell *shell = app.loadedPortalShell(kWaitMs);
        QVERIFY(shell);
        QCOMPARE(shell->inicio(), QStringLiteral("estudiante"));
        InicioEstudiante *inicio = app.find<InicioEstudiante>();
        QVERIFY(inicio);
        QVERIFY(inicio->saludo().startsWith(QStringLiteral("HOLA, ")));
        QVERIFY(inicio->activo());
        VIEW_VERIFY_NO_WARNINGS(app.viewTest());

        signOut(app, shell);
        // The new password is the account's now.
        QVERIFY(app.signInToPortal(correo, QStringLiteral("Mi pasarela 2026"), kWaitMs));
        QVERIFY(PortalAuthService::instance().esEstudiante());
    }

    void theDemoStudentSeesRingAndStreak() {
        // What the server holds, read by a separate client.
        HttpProbe probe(m_server.baseUrl());
        probe.trackCookie("APP_SESSID");
        probe.get(QStringLiteral("/desktop/api/portal.php?accion=csrf"));
        const HttpProbe::Response login = probe.portalPost(
            QStringLiteral("login"), {{QStringLiteral("correo"), QStringLiteral("estudiante@velmora.co")},
                                      {QStringLiteral("password"), kPassword}});
        QCOMPARE(login.json().value(QStringLiteral("ok")).toBool(), true);
        const QJsonArray asistencias = probe.get(QStringLiteral("/desktop/api/portal.php?accion=academico"))
                                           .json()
                                           .value(QStringLiteral("asistencias"))
                                           .toArray();
        QVERIFY2(asistencias.size() >= 4, "the demo student has attendance records");
        int presentes = 0, racha = 0;
        bool seguida = true;
        for (const QJsonValue &a : asistencias) {
            const bool vino = a.toObject().value(QStringLiteral("presente")).toBool();
            presentes += vino;
            seguida = seguida && vino;
            racha += seguida;
        }
        const int total = int(asistencias.size());
        const int porcentaje = int(std::floor(100.0 * presentes / total + 0.5));

        AppWindow app;
        QVERIFY(app.open());
        QVERIFY(app.signInToPortal(QStringLiteral("estudiante@velmora.co"), kPassword, kWaitMs));
        PortalShell *shell = app.loadedPortalShell(kWaitMs);
        QVERIFY(shell);
        QCOMPARE(shell->inicio(), QStringLiteral("estudiante"));
        InicioEstudiante *inicio = app.find<InicioEstudiante>();
        QCOMPARE(inicio->porcentaje(), QString::number(porcentaje) + u'%');
        QCOMPARE(inicio->conteo(), QStringLiteral("%1 de %2 clases").arg(presentes).arg(total));
        QCOMPARE(inicio->hayRacha(), racha >= 2);
        if (racha >= 2)
            QCOMPARE(inicio->lineaRacha(), QStringLiteral("Racha de %1 clases seguidas").arg(racha));
        else
            QCOMPARE(inicio->lineaRacha(), QStringLiteral("Sigue asistiendo para crear racha"));
        const QString color = porcentaje >= 80         ? QStringLiteral("#22c55e")
                              : 2 * presentes >= total ? QStringLiteral("#c9a06e")
                                                       : QStringLiteral("#ef4444");
        QCOMPARE(inicio->colorAnillo().name(), color);
        QCOMPARE(inicio->puntos().size(), std::min(total, 10));
        QVERIFY(inicio->grupo().startsWith(QStringLiteral("Grupo ")));
        QVERIFY(inicio->fechaClase() != QStringLiteral("—"));
        QVERIFY(!inicio->cuenta().isEmpty());
        VIEW_VERIFY_NO_WARNINGS(app.viewTest());
        signOut(app, shell);
    }

    void theDemoModelOpensABookPhoto() {
        AppWindow app;
        QVERIFY(app.open());
        QVERIFY(app.signInToPortal(QStringLiteral("modelo@velmora.co"), kPassword, kWaitMs));
        PortalShell *shell = app.loadedPortalShell(kWaitMs);
        QVERIFY(shell);
        QCOMPARE(shell->inicio(), QStringLiteral("modelo"));
        QCOMPARE(shell->conteoBook(), QStringLiteral("07"));
        const QString url = shell->fotosBook().first().toMap().value(QStringLiteral("url")).toString();
        shell->verFotoPortal(url);
        QTRY_COMPARE_WITH_TIMEOUT(app.currentView(), QStringLiteral("FotoVisorView"), kWaitMs);
        QQuickItem *foto = nullptr;
        for (QQuickItem *item : app.window()->findChildren<QQuickItem *>())
            if (item->objectName() == QLatin1String("foto"))
                foto = item;
        QVERIFY(foto);
        // Loaded with the portal's session (a photo is readable only by its person).
        QTRY_COMPARE_WITH_TIMEOUT(foto->property("status").toInt(), 1, kWaitMs);
        QVERIFY(foto->property("implicitWidth").toReal() > 0);
        Ui::instance().closeTop();
        QTRY_COMPARE(app.currentView(), QStringLiteral("PortalShellView"));
        VIEW_VERIFY_NO_WARNINGS(app.viewTest());
        signOut(app, shell);
    }
};

QTEST_MAIN(TestPortalHomeDemo)
#include "tst_portal_home_demo.moc"
