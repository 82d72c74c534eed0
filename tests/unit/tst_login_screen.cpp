// The sign-in screen: its field checks, what it sends for each audience, the texts it shows on
// failure, and its way to recovery and activation (against a scripted server and a scripted Ui).

#include "fake_agency.h"
#include "scripted_ui.h"

#include "screens/auth/login_screen.h"
#include "services/app_config.h"
#include "services/auth_service.h"
#include "services/portal_auth_service.h"
#include "services/ui.h"

#include <QSignalSpy>
#include <QtTest>

#include <QCoro/QCoroTask>

using namespace Qt::StringLiterals;

namespace {

// Portal endpoint: init answers GET here with the token "tok", which portal sign-ins then send
// back as csrf=tok; tests add POST answers case by case.
const QByteArray kPortalPath = "/desktop/api/portal.php";

} // namespace

// Drives LoginScreen against a new FakeAgency per test; a ScriptedUi made inside a test collects
// the navigation requests the screen makes, so an empty ui.requests means the screen did not
// navigate.
class TestLoginScreen : public QObject {
    Q_OBJECT

    std::unique_ptr<FakeAgency> m_agency;

    FakeServer &server() { return m_agency->server; }

    // Polls busy() for up to ten seconds, the wait every asynchronous sign-in result needs before
    // its texts are checked.
    static void waitIdle(LoginScreen &screen) { QTRY_VERIFY_WITH_TIMEOUT(!screen.busy(), 10000); }

    // Only the POSTs the fake server received at that path; counting them shows how many sign-ins
    // went out.
    QList<FakeRequest> postsTo(const QByteArray &path) const {
        return m_agency->server.requestsTo("POST", path);
    }

private slots:
    // A new agency per test keeps requests and queued answers from leaking between tests; the
    // screen sends to AppConfig's base address, so it is pointed at this agency.
    void init() {
        m_agency = std::make_unique<FakeAgency>();
        AppConfig::instance().setBaseAddress(m_agency->baseAddress());
        server().on("GET", kPortalPath, FakeResponse::json(R"({"csrf":"tok"})"));
    }
    void cleanup() {
        // Every test starts signed out of both services.
        QCoro::waitFor(AuthService::instance().logout());
        QCoro::waitFor(PortalAuthService::instance().clearLocal());
        m_agency.reset();
    }

    // The e-mail is trimmed before checking, so three blanks count as empty; only a missing at
    // sign makes it invalid, so "ana@" passes; the password is not trimmed, so one blank counts as
    // given.
    void fieldChecks_data() {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("emailError");
        QTest::addColumn<QString>("passwordError");
        QTest::newRow("both empty") << ""
                                    << ""
                                    << "Ingresa tu correo"
                                    << "Ingresa tu contraseña";
        QTest::newRow("blank e-mail") << "   "
                                      << "x"
                                      << "Ingresa tu correo"
                                      << "";
        QTest::newRow("no at") << "ana.velmora.co"
                               << "x"
                               << "Correo inválido"
                               << "";
        QTest::newRow("nothing after the at passes") << "ana@"
                                                     << "x"
                                                     << ""
                                                     << "";
        QTest::newRow("blank password is a password") << "ana@velmora.co"
                                                      << " "
                                                      << ""
                                                      << "";
        QTest::newRow("no password") << " ana@velmora.co "
                                     << ""
                                     << ""
                                     << "Ingresa tu contraseña";
    }
    void fieldChecks() {
        QFETCH(QString, email);
        QFETCH(QString, password);
        QFETCH(QString, emailError);
        QFETCH(QString, passwordError);
        // check is static, so the field rules are tested without a screen or server.
        const LoginScreen::FieldErrors errors = LoginScreen::check(email, password);
        QCOMPARE(errors.email, emailError);
        QCOMPARE(errors.password, passwordError);
    }

    void failedChecksSendNothing_data() {
        QTest::addColumn<bool>("portal");
        QTest::newRow("staff") << false;
        QTest::newRow("portal") << true;
    }
    // Both audiences run the same checks before anything is sent.
    void failedChecksSendNothing() {
        QFETCH(bool, portal);
        LoginScreen screen;
        screen.setPortal(portal);
        screen.setEmail(u"ana.velmora.co"_s);
        // A bad e-mail and no password report two messages at once, and busy never turns on.
        screen.login();
        QCOMPARE(screen.emailError(), u"Correo inválido"_s);
        QCOMPARE(screen.passwordError(), u"Ingresa tu contraseña"_s);
        QVERIFY(!screen.busy());
        // Waits 50 ms so a late request would have reached the server; none arrives, not even the
        // GET for the portal token.
        QTest::qWait(50);
        QVERIFY(server().requests().isEmpty());
        // Editing a field takes its own message away.
        screen.setEmail(u"ana@velmora.co"_s);
        QCOMPARE(screen.emailError(), QString());
        QCOMPARE(screen.passwordError(), u"Ingresa tu contraseña"_s);
    }

    // Staff is the default audience.
    void overlineAndErrorFollowTheAudience() {
        LoginScreen screen;
        QCOMPARE(screen.overline(), u"PANEL DE CONTROL"_s);
        screen.setEmail(u"ana@velmora.co"_s);
        screen.setPassword(u"mal"_s);
        // "mal" is refused by the staff fake, giving the staff rejection text.
        screen.login();
        waitIdle(screen);
        QCOMPARE(screen.error(), u"Correo o contraseña incorrectos"_s);
        screen.elegirAudiencia(false); // the tab already chosen also clears it
        QCOMPARE(screen.error(), QString());
        // Fails again so there is an error for the audience switch below to clear.
        screen.login();
        waitIdle(screen);
        QVERIFY(!screen.error().isEmpty());
        // Switching audience changes the heading and clears the error but keeps both typed fields.
        screen.elegirAudiencia(true);
        QCOMPARE(screen.overline(), u"MI VELMORA"_s);
        QCOMPARE(screen.error(), QString());
        QCOMPARE(screen.email(), u"ana@velmora.co"_s);
        QCOMPARE(screen.password(), u"mal"_s);
    }

    // The staff form login gets the e-mail trimmed and the password as typed, blanks included.
    void staffSignInSendsTrimmedEmailAndPasswordAsTyped() {
        ScriptedUi ui;
        LoginScreen screen;
        screen.setEmail(u"  ana@velmora.co "_s);
        screen.setPassword(u"clave secreta"_s);
        // Counts busy changes, true at start and false at the end, so 2 means the second login
        // call did not restart it.
        QSignalSpy busy(&screen, &LoginScreen::busyChanged);
        screen.login();
        QVERIFY(screen.busy());
        screen.login(); // one sign-in at a time
        waitIdle(screen);
        QCOMPARE(busy.count(), 2);
        QCOMPARE(screen.error(), QString());
        QVERIFY(AuthService::instance().isAuthenticated());
        const QList<FakeRequest> posts = postsTo("/login.php");
        QCOMPARE(posts.size(), 1);
        // Form encoding turns the at sign into %40 and the blank into +; the csrf value is the one
        // the fake agency serves for the staff form.
        QCOMPARE(posts.first().body,
                 QByteArray("email=ana%40velmora.co&password=clave+secreta&csrf=login-token-1"));
        // As the root screen it leaves the change of screen to the root.
        QVERIFY(ui.requests.isEmpty());
    }

    // The shell each audience lands on: MainScreenView for staff, portal/PortalShellView for the
    // portal.
    void signInOnTopReplacesTheStackByTheShell_data() {
        QTest::addColumn<bool>("portal");
        QTest::addColumn<QString>("view");
        QTest::newRow("staff") << false << "MainScreenView";
        QTest::newRow("portal") << true << "portal/PortalShellView";
    }
    void signInOnTopReplacesTheStackByTheShell() {
        QFETCH(bool, portal);
        QFETCH(QString, view);
        // The portal answer names a person, so a portal sign-in completes; staff uses the agency's
        // own credentials.
        server().on(
            "POST", kPortalPath,
            FakeResponse::json(R"({"ok":true,"persona":{"id":7,"nombres":"Ana","roles":["estudiante"]}})"));
        ScriptedUi ui;
        LoginScreen screen;
        // Only when shown on top does the screen navigate by itself, replacing the whole stack
        // rather than pushing.
        screen.setShownOnTop(true);
        screen.setPortal(portal);
        screen.setEmail(m_agency->email);
        screen.setPassword(m_agency->password);
        screen.login();
        waitIdle(screen);
        QCOMPARE(screen.error(), QString());
        QCOMPARE(ui.requests.size(), 1);
        QCOMPARE(ui.requests.first().kind, u"replace"_s);
        QCOMPARE(ui.requests.first().view, view);
    }

    void portalSignInSendsTrimmedEmail() {
        // An empty roles list still signs in, since the answer carries a person with an id.
        server().on("POST", kPortalPath, FakeResponse::json(R"({"ok":true,"persona":{"id":7,"roles":[]}})"));
        LoginScreen screen;
        screen.setPortal(true);
        // Blanks and the tab are trimmed from the e-mail, while the password keeps its leading and
        // trailing blanks, sent as + in the form.
        screen.setEmail(u" laura@velmora.co\t"_s);
        screen.setPassword(u" con blancos "_s);
        screen.login();
        waitIdle(screen);
        QVERIFY(PortalAuthService::instance().isSignedIn());
        const QList<FakeRequest> posts = postsTo(kPortalPath);
        QCOMPARE(posts.size(), 1);
        QCOMPARE(posts.first().body,
                 QByteArray("correo=laura%40velmora.co&password=+con+blancos+&accion=login&csrf=tok"));
        // A portal sign-in never posts to the staff login form.
        QVERIFY(postsTo("/login.php").isEmpty());
    }

    void failureTexts_data() {
        QTest::addColumn<bool>("portal");
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<QString>("error");
        // A redirect back to login with error=1 is a rejection.
        QTest::newRow("staff rejected")
            << false << QByteArray("/login.php") << FakeResponse::redirect("/login.php?error=1")
            << "Correo o contraseña incorrectos";
        // The error box's text is shown with its markup removed, so "<b>Cuenta</b> bloqueada"
        // shows as "Cuenta bloqueada".
        QTest::newRow("staff page error text")
            << false << QByteArray("/login.php")
            << FakeResponse::html(R"(<div class="error-box"><b>Cuenta</b> bloqueada</div>)")
            << "Cuenta bloqueada";
        // A redirect back to the login page is a failure even when its query names the dashboard.
        QTest::newRow("staff sent back to the login page that names the dashboard")
            << false << QByteArray("/login.php") << FakeResponse::redirect("/login.php?next=/dashboard.php")
            << "Correo o contraseña incorrectos";
        // Any other status is reported with its number, here 503.
        QTest::newRow("staff unexpected status")
            << false << QByteArray("/login.php") << FakeResponse::html("", 503) << "Error inesperado (503)";
        QTest::newRow("portal refused")
            << true << kPortalPath << FakeResponse::json(R"({"ok":false,"error":"Credenciales incorrectas"})")
            << "Credenciales incorrectas";
        QTest::newRow("portal refused without text")
            << true << kPortalPath << FakeResponse::json(R"({"ok":false})") << "No se pudo iniciar sesión";
        // A numeric error is shown as text, 42 giving "42".
        QTest::newRow("portal error that is a number")
            << true << kPortalPath << FakeResponse::json(R"({"ok":false,"error":42})") << "42";
        // ok must be the boolean true; the string "1" falls to the generic refusal text.
        QTest::newRow("portal ok that is not true")
            << true << kPortalPath << FakeResponse::json(R"({"ok":"1"})") << "No se pudo iniciar sesión";
        // Accepted, but neither the answer nor the server's "me" says who signed in.
        QTest::newRow("portal accepted without a person")
            << true << kPortalPath << FakeResponse::json(R"({"ok":true})")
            << "Inicio de sesión correcto, pero no se pudo obtener tu perfil. Inténtalo de nuevo.";
        // status 0: a server that cannot be reached
        QTest::newRow("portal no connection")
            << true << kPortalPath << FakeResponse::json("", 0) << "Error de conexión";
    }
    void failureTexts() {
        QFETCH(bool, portal);
        QFETCH(QByteArray, path);
        QFETCH(FakeResponse, answer);
        QFETCH(QString, error);
        // A status of 0 cannot be served, so the screen is pointed at a port nothing listens on;
        // any other answer is queued with onNext for the next POST to that path.
        if (answer.status == 0)
            AppConfig::instance().setBaseAddress(u"http://127.0.0.1:1"_s); // nothing listens there
        else
            server().onNext("POST", path, answer);
        ScriptedUi ui;
        LoginScreen screen;
        screen.setShownOnTop(true);
        screen.setPortal(portal);
        screen.setEmail(m_agency->email);
        screen.setPassword(m_agency->password);
        screen.login();
        waitIdle(screen);
        // On every failure the fields keep what was typed, the screen does not navigate even when
        // on top, and neither service is signed in.
        QCOMPARE(screen.error(), error);
        QCOMPARE(screen.email(), m_agency->email);
        QCOMPARE(screen.password(), m_agency->password);
        QVERIFY(ui.requests.isEmpty());
        QVERIFY(!AuthService::instance().isAuthenticated());
        QVERIFY(!PortalAuthService::instance().isSignedIn());
    }

    void staffConnectionFailureNamesTheError() {
        // Staff connection failures add the underlying error after a colon, unlike the portal's
        // bare "Error de conexión".
        AppConfig::instance().setBaseAddress(u"http://127.0.0.1:1"_s);
        LoginScreen screen;
        screen.setEmail(u"ana@velmora.co"_s);
        screen.setPassword(u"x"_s);
        screen.login();
        waitIdle(screen);
        QVERIFY2(screen.error().startsWith(u"Error de conexión: "_s), qPrintable(screen.error()));
    }

    // Invitation mode is only exercised for staff.
    void recoveryGetsTheAudienceModeAndTrimmedEmail_data() {
        QTest::addColumn<bool>("portal");
        QTest::addColumn<bool>("invitacion");
        QTest::newRow("staff recovery") << false << false;
        QTest::newRow("staff invitation") << false << true;
        QTest::newRow("portal recovery") << true << false;
    }
    void recoveryGetsTheAudienceModeAndTrimmedEmail() {
        QFETCH(bool, portal);
        QFETCH(bool, invitacion);
        ScriptedUi ui;
        LoginScreen screen;
        screen.setPortal(portal);
        screen.setEmail(u"  Ana@Velmora.co "_s);
        // Opening recovery pushes the recovery view with the audience, the mode and the e-mail
        // trimmed but with its case kept.
        screen.abrirRecuperar(invitacion);
        QCOMPARE(ui.requests.size(), 1);
        QCOMPARE(ui.requests.first().kind, u"push"_s);
        QCOMPARE(ui.requests.first().view, u"auth/RecuperarPasswordScreenView"_s);
        const QVariantMap args = ui.requests.first().args;
        QCOMPARE(args.value("portal").toBool(), portal);
        QCOMPARE(args.value("invitacion").toBool(), invitacion);
        QCOMPARE(args.value("emailInicial").toString(), u"Ana@Velmora.co"_s);
    }

    void recoveryHandsBackTheEmail() {
        ScriptedUi ui;
        LoginScreen screen;
        screen.setEmail(u"Ana@Velmora.co"_s);
        screen.setPassword(u"mal"_s);
        screen.login();
        waitIdle(screen);
        QVERIFY(!screen.error().isEmpty());

        // The scripted Ui answers the push with a lower-case e-mail, the result recovery hands
        // back.
        ui.answer(u"push"_s, QString(Views::RecuperarPassword), u"ana@velmora.co"_s);
        screen.abrirRecuperar(false);
        // QTRY because the result arrives after the push returns; the screen takes the e-mail,
        // empties the password and clears the old error.
        QTRY_COMPARE(screen.email(), u"ana@velmora.co"_s);
        QCOMPARE(screen.password(), QString());
        QCOMPARE(screen.error(), QString());
    }

    void recoveryLeftWithoutAResultChangesNothing() {
        ScriptedUi ui;
        LoginScreen screen;
        screen.setEmail(u"ana@velmora.co"_s);
        screen.setPassword(u"escrita"_s);
        // A null answer is recovery left without a result.
        ui.answer(u"push"_s, QString(Views::RecuperarPassword), QVariant());
        QSignalSpy finished(&Ui::instance(), &Ui::finished);
        screen.abrirRecuperar(false);
        // Waiting for Ui::finished and then 20 ms more gives the screen time to react before the
        // fields are checked unchanged.
        QTRY_COMPARE(finished.count(), 1);
        QTest::qWait(20);
        QCOMPARE(screen.email(), u"ana@velmora.co"_s);
        QCOMPARE(screen.password(), u"escrita"_s);
    }

    void activationOpensOnTop() {
        ScriptedUi ui;
        LoginScreen screen;
        screen.setPortal(true);
        // Opening activation makes exactly one navigation request, for the first-sign-in view.
        screen.abrirActivacion();
        QCOMPARE(ui.requests.size(), 1);
        QCOMPARE(ui.requests.first().view, u"portal/PrimerIngresoScreenView"_s);
    }

    // While a sign-in runs nothing else starts or leaves the screen.
    void busyBlocksRecoveryAndActivation() {
        // The 300 ms delay keeps the portal sign-in busy long enough to try the other actions.
        server().onNext("POST", kPortalPath, FakeResponse::json(R"({"ok":false})").delay(300));
        ScriptedUi ui;
        LoginScreen screen;
        screen.setPortal(true);
        screen.setEmail(u"ana@velmora.co"_s);
        screen.setPassword(u"x"_s);
        screen.login();
        QVERIFY(screen.busy());
        // Both are ignored while busy, so no navigation request is recorded and only the one POST
        // goes out.
        screen.abrirRecuperar(false);
        screen.abrirActivacion();
        QVERIFY(ui.requests.isEmpty());
        waitIdle(screen);
        QCOMPARE(postsTo(kPortalPath).size(), 1);
    }
};

QTEST_MAIN(TestLoginScreen)
#include "tst_login_screen.moc"
