// Password recovery: its steps and texts, the checks before each request, the wait before a resend, and
// the request each step sends for staff and portal accounts (against a scripted server).

#include "fake_server.h"
#include "scripted_ui.h"

#include "screens/auth/recuperar_password_screen.h"
#include "services/app_config.h"
#include "services/ui.h"

#include <QSignalSpy>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// The two endpoints the screen talks to: staff accounts post to the first, while portal accounts
// both fetch a token from and post to the second, as acceptEverything scripts them.
const QByteArray kStaffPath = "/desktop/api/recuperar_password.php";
const QByteArray kPortalPath = "/desktop/api/portal.php";

} // namespace

// Each test gets its own FakeServer from init(), so scripted answers and recorded requests never
// carry over from one test to the next.
class TestRecuperarPasswordScreen : public QObject {
    Q_OBJECT

    std::unique_ptr<FakeServer> m_server;

    QByteArray path(bool portal) const { return portal ? kPortalPath : kStaffPath; }

    // The bodies of the POSTs that reached the server, in order.
    QList<QByteArray> posts() const {
        // GET requests, such as the portal's token fetch, are left out, so staff and portal rows
        // can be compared on their POST bodies alone.
        QList<QByteArray> bodies;
        for (const FakeRequest &r : m_server->requests())
            if (r.method == "POST")
                bodies << r.body;
        return bodies;
    }

    // Every request of both kinds is accepted unless a test scripts something else first.
    void acceptEverything() {
        // Both POSTs answer ok:true with msg Listo, which is the text the tests later expect in
        // info() and in the closing message; the portal GET hands out the token tok that ends
        // every portal body.
        m_server->on("POST", kStaffPath, FakeResponse::json(R"({"ok":true,"msg":"Listo"})"));
        m_server->on("GET", kPortalPath, FakeResponse::json(R"({"csrf":"tok"})"));
        m_server->on("POST", kPortalPath, FakeResponse::json(R"({"ok":true,"msg":"Listo"})"));
    }

    // QTRY keeps the event loop running while it polls, so queued network replies get delivered;
    // the test fails if the screen is still busy after 10 s.
    static void waitIdle(RecuperarPasswordScreen &screen) { QTRY_VERIFY_WITH_TIMEOUT(!screen.busy(), 10000); }

    // A screen of that mode taken to `paso` through accepted requests.
    void reach(RecuperarPasswordScreen &screen, int paso) {
        // Step 1 needs a valid address set beforehand; enviarCodigo(false) is a first send, not a
        // resend.
        if (paso >= 1) {
            screen.enviarCodigo(false);
            waitIdle(screen);
        }
        if (paso >= 2) {
            // Typing the sixth digit is what starts the check, so no validarCodigo call is needed.
            screen.setCodigo(u"123456"_s);
            waitIdle(screen);
        }
        // If an accepted request did not move the screen forward, the test stops here instead of
        // exercising the wrong step.
        QCOMPARE(screen.paso(), paso);
        // Clearing the log means later assertions see only the requests of the step under test.
        m_server->clearRequests();
    }

private slots:
    void init() {
        // A fresh server per test, whose reported address goes to AppConfig for every request the
        // screen makes; this also undoes any address a previous test switched to.
        m_server = std::make_unique<FakeServer>();
        QVERIFY(m_server->listen());
        AppConfig::instance().setBaseAddress(m_server->baseAddress());
    }
    // Destroying the server ends this test's scripted answers and its request log.
    void cleanup() { m_server.reset(); }

    void initialStateByMode_data() {
        QTest::addColumn<bool>("invitacion");
        QTest::addColumn<int>("paso");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("tituloPaso");
        QTest::addColumn<QString>("reenviar");
        // Recovery starts at the address step (0) and invitation at the code step (1), and each
        // mode has its own title, step title and resend label.
        QTest::newRow("recovery") << false << 0 << "Recuperar contraseña"
                                  << "¿Cuál es tu correo?"
                                  << "Reenviar código";
        QTest::newRow("invitation") << true << 1 << "Activa tu acceso"
                                    << "Escribe tu código de invitación"
                                    << "Pedir código nuevo";
    }
    void initialStateByMode() {
        QFETCH(bool, invitacion);
        QFETCH(int, paso);
        QFETCH(QString, titulo);
        QFETCH(QString, tituloPaso);
        QFETCH(QString, reenviar);
        RecuperarPasswordScreen screen;
        screen.setInvitacion(invitacion);
        QCOMPARE(screen.paso(), paso);
        QCOMPARE(screen.titulo(), titulo);
        QCOMPARE(screen.tituloPaso(), tituloPaso);
        QCOMPARE(screen.reenviarTexto(), reenviar);
        // No wait is running yet, so cuenta() is 0; even so the resend link stays disabled until
        // the address is valid, as the next two checks show.
        QCOMPARE(screen.cuenta(), 0);
        QVERIFY(!screen.reenviarHabilitado()); // no valid e-mail yet
        screen.setEmail(u"ana@velmora.co"_s);
        QVERIFY(screen.reenviarHabilitado());
    }

    void codeStepTextByMode() {
        RecuperarPasswordScreen invited;
        invited.setInvitacion(true);
        // The invitation text is fixed and names no address.
        QCOMPARE(invited.textoPaso(),
                 u"Está en el correo \"Tu acceso a la app de Velmora\". Vence a las 72 horas."_s);

        acceptEverything();
        RecuperarPasswordScreen screen;
        // The leading blank and the capitals are there on purpose: the step text shows the
        // normalised address, trimmed and lower-cased.
        screen.setEmail(u" Ana@Velmora.co"_s);
        reach(screen, 1);
        QCOMPARE(screen.tituloPaso(), u"Revisa tu correo"_s);
        QCOMPARE(screen.textoPaso(),
                 u"Enviamos un código de 6 dígitos a ana@velmora.co. Vence en 30 minutos."_s);
    }

    // Each step's request, byte for byte: staff through the public recovery endpoint (URI-component
    // encoding, no cookie, no token), portal through its action endpoint.
    void eachStepSendsItsRequest_data() {
        QTest::addColumn<bool>("portal");
        QTest::addColumn<QList<QByteArray>>("bodies");
        // Staff bodies put accion first and encode the blank in the password as %20; portal bodies
        // encode it as +, put accion near the end and append the csrf token fetched by GET.
        QTest::newRow("staff")
            << false
            << QList<QByteArray>{
                   "accion=solicitar&email=ana%40velmora.co",
                   "accion=verificar&email=ana%40velmora.co&codigo=123456",
                   "accion=cambiar&email=ana%40velmora.co&codigo=123456&password=Nueva%20clave%231",
               };
        // The portal has no separate check action: the code step posts recuperar_cambiar with an
        // empty password, and the save step posts it again with the password filled in.
        QTest::newRow("portal")
            << true
            << QList<QByteArray>{
                   "correo=ana%40velmora.co&accion=recuperar_solicitar&csrf=tok",
                   "correo=ana%40velmora.co&codigo=123456&password=&accion=recuperar_cambiar&csrf=tok",
                   "correo=ana%40velmora.co&codigo=123456&password=Nueva+clave%231&accion=recuperar_"
                   "cambiar&csrf=tok",
               };
    }
    void eachStepSendsItsRequest() {
        QFETCH(bool, portal);
        QFETCH(QList<QByteArray>, bodies);
        acceptEverything();
        ScriptedUi ui;
        QSignalSpy closed(&Ui::instance(), &Ui::closeTopRequested);
        RecuperarPasswordScreen screen;
        screen.setPortal(portal);
        // Blanks and capitals must not reach the server: every expected body carries the trimmed,
        // lower-cased address.
        screen.setEmail(u"  Ana@Velmora.CO "_s);

        screen.enviarCodigo(false);
        // busy() and enCurso() are set before the reply arrives, so they can be read right after
        // the call.
        QVERIFY(screen.busy());
        QCOMPARE(screen.enCurso(), u"enviar"_s);
        waitIdle(screen);
        QCOMPARE(screen.paso(), 1);
        QCOMPARE(screen.info(), u"Listo"_s);
        // A successful send starts the 60-second wait, and the resend label counts down instead of
        // offering the link.
        QCOMPARE(screen.cuenta(), 60);
        QCOMPARE(screen.reenviarTexto(), u"Reenviar en 60s"_s);
        QVERIFY(!screen.reenviarHabilitado());

        // The sixth digit checks the code without "Continuar".
        screen.setCodigo(u"12345"_s);
        // Five digits start nothing, so the screen stays idle.
        QVERIFY(!screen.busy());
        screen.setCodigo(u"123456"_s);
        QCOMPARE(screen.enCurso(), u"validar"_s);
        waitIdle(screen);
        QCOMPARE(screen.paso(), 2);
        // A successful check clears the Listo text left over from the send.
        QCOMPARE(screen.info(), QString());

        screen.setNueva(u"Nueva clave#1"_s);
        screen.setRepetida(u"Nueva clave#1"_s);
        // The two passwords match and have at least eight characters, so the pre-request checks
        // pass and the request goes out.
        screen.guardar();
        QCOMPARE(screen.enCurso(), u"guardar"_s);
        // Success is signalled by Ui::closeTopRequested rather than by a step change, and the
        // signal's first argument carries the address.
        QTRY_COMPARE_WITH_TIMEOUT(closed.count(), 1, 10000);
        // The address goes back to sign-in in the form in which it was sent.
        QCOMPARE(closed.first().first().toString(), u"ana@velmora.co"_s);
        // Exactly one message is shown: the server's msg text in the Success colour.
        QCOMPARE(ui.messages.size(), 1);
        QCOMPARE(ui.messages.first().text, u"Listo"_s);
        QCOMPARE(ui.messages.first().color, u"#22C55E"_s);

        // The list must match all three steps in the order they ran.
        QCOMPARE(posts(), bodies);
        // Every request, the GET included, must go to the mode's single endpoint; the header
        // checks apply to staff only, where no cookie and no X-Requested-With header may be sent.
        for (const FakeRequest &r : m_server->requests()) {
            QCOMPARE(r.path, path(portal));
            if (!portal) {
                QCOMPARE(r.header("Content-Type"),
                         QByteArray("application/x-www-form-urlencoded; charset=utf-8"));
                QCOMPARE(r.headerCount("Cookie"), 0);
                QCOMPARE(r.headerCount("X-Requested-With"), 0);
            }
        }
    }

    void invitationStartsAtTheCodeAndSetsTheFirstPassword() {
        acceptEverything();
        ScriptedUi ui;
        QSignalSpy closed(&Ui::instance(), &Ui::closeTopRequested);
        RecuperarPasswordScreen screen;
        screen.setInvitacion(true);
        // These capitals also end up lower-cased in the bodies below.
        screen.setEmail(u"Nuevo@Velmora.co"_s);
        // Invitation mode is at the code step without any request having been made.
        QCOMPARE(screen.paso(), 1);
        screen.validarCodigo(); // no code yet: nothing is sent
        QCOMPARE(screen.error(), u"El código tiene 6 dígitos"_s);
        // The sixth digit sends the check straight away.
        screen.setCodigo(u"654321"_s);
        waitIdle(screen);
        QCOMPARE(screen.paso(), 2);
        screen.setNueva(u"Primera#2025"_s);
        screen.setRepetida(u"Primera#2025"_s);
        screen.guardar();
        QTRY_COMPARE_WITH_TIMEOUT(closed.count(), 1, 10000);
        // The log was never cleared, so the two POSTs also show that the invitation never asks for
        // a code and that the failed check sent nothing.
        QCOMPARE(posts(), (QList<QByteArray>{
                              "accion=verificar&email=nuevo%40velmora.co&codigo=654321",
                              "accion=cambiar&email=nuevo%40velmora.co&codigo=654321&password=Primera%232025",
                          }));
    }

    // Checks made before any request: the message, and nothing sent.
    void checksStopBeforeTheRequest_data() {
        QTest::addColumn<bool>("invitacion");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("accion");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("nueva");
        QTest::addColumn<QString>("repetida");
        QTest::addColumn<QString>("error");
        // Invitation rows start at step 1 without a request, so validarCodigo and guardar can be
        // called with nothing sent beforehand.
        QTest::newRow("code to an invalid address") << false << "ana@velmora"
                                                    << "enviar"
                                                    << ""
                                                    << ""
                                                    << ""
                                                    << "Escribe un correo válido";
        // An address of blanks only is trimmed to empty and fails the same check.
        QTest::newRow("code to no address") << false << "   "
                                            << "enviar"
                                            << ""
                                            << ""
                                            << ""
                                            << "Escribe un correo válido";
        // The address check comes before the code check: a full code with no address still yields
        // the address message.
        QTest::newRow("check without an address") << true << ""
                                                  << "validar"
                                                  << "123456"
                                                  << ""
                                                  << ""
                                                  << "Escribe un correo válido";
        QTest::newRow("short code") << true << "ana@velmora.co"
                                    << "validar"
                                    << "12345"
                                    << ""
                                    << ""
                                    << "El código tiene 6 dígitos";
        // Corta#1 has seven characters, one short of the required eight.
        QTest::newRow("short password") << true << "ana@velmora.co"
                                        << "guardar"
                                        << ""
                                        << "Corta#1"
                                        << "Corta#1"
                                        << "La contraseña debe tener al menos 8 caracteres";
        QTest::newRow("passwords differ") << true << "ana@velmora.co"
                                          << "guardar"
                                          << ""
                                          << "Abcdef#12"
                                          << "Abcdef#13"
                                          << "Las contraseñas no coinciden";
        // The trailing blank makes the two passwords differ, because they are compared exactly as
        // typed.
        QTest::newRow("blanks are not trimmed from passwords") << true << "ana@velmora.co"
                                                               << "guardar"
                                                               << ""
                                                               << "Abcdef#1 "
                                                               << "Abcdef#1"
                                                               << "Las contraseñas no coinciden";
    }
    void checksStopBeforeTheRequest() {
        QFETCH(bool, invitacion);
        QFETCH(QString, email);
        QFETCH(QString, accion);
        QFETCH(QString, codigo);
        QFETCH(QString, nueva);
        QFETCH(QString, repetida);
        QFETCH(QString, error);
        acceptEverything();
        RecuperarPasswordScreen screen;
        screen.setInvitacion(invitacion);
        screen.setEmail(email);
        // In the check-without-an-address row the sixth digit already starts a check here, and
        // that check also stops before any request.
        screen.setCodigo(codigo);
        screen.setNueva(nueva);
        screen.setRepetida(repetida);
        // Anything recorded during setup is dropped, so the final check covers the action alone.
        m_server->clearRequests();
        // The step from before the action, to show that a refused check leaves it unchanged.
        const int paso = screen.paso();
        if (accion == "enviar"_L1)
            screen.enviarCodigo(false);
        else if (accion == "validar"_L1)
            screen.validarCodigo();
        else
            screen.guardar();
        QCOMPARE(screen.error(), error);
        QVERIFY(!screen.busy());
        QCOMPARE(screen.paso(), paso);
        // A short wait gives any stray asynchronous request time to reach the server before the
        // log is checked.
        QTest::qWait(50);
        QVERIFY(m_server->requests().isEmpty());
    }

    // Refusals and failures show the server's text or the step's own, keep what was typed and stay
    // on the step.
    void failuresShowTheirText_data() {
        QTest::addColumn<bool>("portal");
        QTest::addColumn<int>("paso");
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<QString>("error");
        // Rows cover a refusal with no error field, with an empty one and with text; only
        // non-empty server text replaces the step's own fallback.
        const FakeResponse refusedNoText = FakeResponse::json(R"({"ok":false})");
        const FakeResponse refusedEmptyText = FakeResponse::json(R"({"ok":false,"error":""})");
        const FakeResponse refused = FakeResponse::json(R"({"ok":false,"error":"Demasiados intentos"})");
        // ok is 1 rather than true and counts as a refusal, so the step's fallback text is shown
        // even though msg is present.
        const FakeResponse okNotTrue = FakeResponse::json(R"({"ok":1,"msg":"Listo"})");
        // A non-JSON page with status 500 yields a message built from that status code.
        const FakeResponse html = FakeResponse::html("<h1>Error</h1>", 500);
        QTest::newRow("staff code refused") << false << 0 << refused << "Demasiados intentos";
        QTest::newRow("staff code, no text") << false << 0 << refusedNoText << "No se pudo enviar el código";
        QTest::newRow("staff code, empty text")
            << false << 0 << refusedEmptyText << "No se pudo enviar el código";
        QTest::newRow("staff check, no text") << false << 1 << refusedNoText << "Código incorrecto o vencido";
        QTest::newRow("staff check, ok is not true")
            << false << 1 << okNotTrue << "Código incorrecto o vencido";
        QTest::newRow("staff save, no text") << false << 2 << refusedNoText << "No se pudo guardar";
        QTest::newRow("staff save, server page") << false << 2 << html << "Error del servidor (500)";
        // A server that cannot be reached (see the test).
        const FakeResponse unreachable = FakeResponse::json("", 0);
        // Staff and portal word a lost connection differently; compare this row with the last one.
        QTest::newRow("staff code, no connection")
            << false << 0 << unreachable << "Sin conexión. Revisa tu internet e inténtalo de nuevo.";
        QTest::newRow("portal code, no text") << true << 0 << refusedNoText << "No se pudo enviar el código";
        QTest::newRow("portal check refused") << true << 1 << refused << "Demasiados intentos";
        QTest::newRow("portal save, no text") << true << 2 << refusedNoText << "No se pudo guardar";
        QTest::newRow("portal save, no connection") << true << 2 << unreachable << "Error de conexión";
    }
    void failuresShowTheirText() {
        QFETCH(bool, portal);
        QFETCH(int, paso);
        QFETCH(FakeResponse, answer);
        QFETCH(QString, error);
        acceptEverything();
        RecuperarPasswordScreen screen;
        screen.setPortal(portal);
        screen.setEmail(u"ana@velmora.co"_s);
        // The earlier steps are reached through accepted requests, then the log is cleared so only
        // the failing request is recorded.
        reach(screen, paso);
        // Status 0 marks the unreachable case. The address is switched after reach(), so the
        // earlier steps still used the live server, and init() restores it for the next test.
        if (answer.status == 0)
            AppConfig::instance().setBaseAddress(u"http://127.0.0.1:1"_s); // nothing listens there
        else
            m_server->onNext("POST", path(portal), answer);
        // The passwords are set on every row, so the final checks show that a failure keeps them
        // whichever step failed.
        screen.setNueva(u"Abcdef#1"_s);
        screen.setRepetida(u"Abcdef#1"_s);
        if (paso == 0)
            screen.enviarCodigo(false);
        else if (paso == 1)
            screen.setCodigo(u"123456"_s); // the sixth digit checks it
        else
            screen.guardar();
        waitIdle(screen);
        QCOMPARE(screen.error(), error);
        QCOMPARE(screen.paso(), paso);
        QCOMPARE(screen.email(), u"ana@velmora.co"_s);
        // A code exists only from step 1 on.
        if (paso >= 1)
            QCOMPARE(screen.codigo(), u"123456"_s);
        QCOMPARE(screen.nueva(), u"Abcdef#1"_s);
    }

    void resendWaitsAndSaysSo() {
        acceptEverything();
        RecuperarPasswordScreen screen;
        screen.setEmail(u"ana@velmora.co"_s);
        // An hour between ticks: the test moves the clock itself.
        screen.countdown().setInterval(3600 * 1000);
        // reach(…, 1) starts the 60-second wait.
        reach(screen, 1);
        QCOMPARE(screen.reenviarTexto(), u"Reenviar en 60s"_s);

        screen.enviarCodigo(true); // still waiting: nothing is sent
        QVERIFY(!screen.busy());
        // tick() advances one second by hand: 60 becomes 59.
        screen.countdown().tick();
        QCOMPARE(screen.reenviarTexto(), u"Reenviar en 59s"_s);
        // 58 more ticks take it from 59 to 1, where the link is still disabled.
        for (int i = 0; i < 58; ++i)
            screen.countdown().tick();
        QCOMPARE(screen.reenviarTexto(), u"Reenviar en 1s"_s);
        QVERIFY(!screen.reenviarHabilitado());
        // The last tick reaches 0: the label goes back to the plain resend text, the link is
        // enabled and the countdown stops itself.
        screen.countdown().tick();
        QCOMPARE(screen.cuenta(), 0);
        QCOMPARE(screen.reenviarTexto(), u"Reenviar código"_s);
        QVERIFY(screen.reenviarHabilitado());
        QVERIFY(!screen.countdown().active());
        // A brief wait shows that the refused resend earlier sent nothing.
        QTest::qWait(20);
        QVERIFY(m_server->requests().isEmpty());

        // Now the resend goes out; enCurso names it reenviar and the link stays disabled while it
        // runs.
        screen.enviarCodigo(true);
        QCOMPARE(screen.enCurso(), u"reenviar"_s);
        QVERIFY(!screen.reenviarHabilitado());
        waitIdle(screen);
        QCOMPARE(screen.info(), u"Te enviamos un código nuevo."_s);
        QCOMPARE(screen.cuenta(), 60);
        // A resend posts the same solicitar body as the first send.
        QCOMPARE(posts(), QList<QByteArray>{"accion=solicitar&email=ana%40velmora.co"});
    }

    void changingTheAddressKeepsTheWait() {
        acceptEverything();
        RecuperarPasswordScreen screen;
        screen.setEmail(u"ana@velmora.co"_s);
        reach(screen, 1);
        screen.validarCodigo(); // no code: a message, then "Cambiar correo" takes it away
        QVERIFY(!screen.error().isEmpty());
        // Going back to the address step clears the messages but neither stops the running wait
        // nor empties the address, so changing the address does not skip the 60 seconds.
        screen.cambiarCorreo();
        QCOMPARE(screen.paso(), 0);
        QCOMPARE(screen.error(), QString());
        QCOMPARE(screen.info(), QString());
        QCOMPARE(screen.cuenta(), 60);
        QVERIFY(screen.countdown().active());
        QCOMPARE(screen.email(), u"ana@velmora.co"_s);
    }

    void invitationHasNoWayBackToTheAddressStep() {
        RecuperarPasswordScreen screen;
        // Invitation mode has no address step, so cambiarCorreo leaves it at step 1.
        screen.setInvitacion(true);
        screen.cambiarCorreo();
        QCOMPARE(screen.paso(), 1);
    }

    void closedWhileARequestRunsDropsTheAnswer() {
        // The answer is held back 200 ms so the screen can be deleted while its request is still
        // open.
        m_server->on("POST", kStaffPath, FakeResponse::json(R"({"ok":true})").delay(200));
        // Allocated on the heap so it can be destroyed in the middle of a request.
        auto *screen = new RecuperarPasswordScreen;
        screen->setEmail(u"ana@velmora.co"_s);
        screen->enviarCodigo(false);
        QVERIFY(screen->busy());
        delete screen;
        // Waiting until the POST has reached the server shows the request was in flight when the
        // screen went away.
        QTRY_COMPARE(m_server->count("POST", kStaffPath), 1);
        // The test passes if nothing fails or crashes when the late reply arrives.
        QTest::qWait(400); // the answer arrives for a screen that is gone
    }
};

QTEST_MAIN(TestRecuperarPasswordScreen)
#include "tst_recuperar_password_screen.moc"
