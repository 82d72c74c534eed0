// First activation of a portal account against a scripted portal: the checks made before each
// request, the look-up's answers (unknown, already active, refused, too many attempts), the pages
// and their texts, what is sent, and the way into the portal afterwards. Uses the throw-away keyring
// of the test command (a successful activation stores the credentials).

#include "portal_fixtures.h"
#include "scripted_ui.h"
#include "service_session.h"
#include "stores.h"

#include "screens/portal/primer_ingreso_screen.h"
#include "services/portal_auth_service.h"
#include "services/view_registry.h"

#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

#include <QCoro/QCoroTask>

using namespace Qt::StringLiterals;

namespace {

// Upper bound for every QTRY wait against the scripted portal. A passing check returns as soon as
// its condition holds, so a large value only lengthens runs that fail.
constexpr int kWaitMs = 10000;

// Polls until the screen stops reporting busy, and fails the test after kWaitMs. It is called
// after each step that starts a request, so the checks that follow see the effect of the answer.
void waitIdle(PrimerIngresoScreen &screen) {
    QTRY_VERIFY_WITH_TIMEOUT(!screen.busy(), kWaitMs);
}

} // namespace

// From PortalSession the tests use m_fake (the scripted server, with onNext, requests,
// clearRequests and count) and m_portal. Both are started fresh in init and stopped in cleanup.
class TestPrimerIngresoScreen : public QObject, PortalSession {
    Q_OBJECT

    QList<QByteArray> posts() const {
        // Collects only the bodies of POST requests, in the order they arrived. Comparing the
        // whole list checks both what was sent and how many requests went out.
        QList<QByteArray> bodies;
        for (const FakeRequest &r : m_fake->server.requests())
            if (r.method == "POST")
                bodies << r.body;
        return bodies;
    }

    // A screen taken to `paso` with the look-up of the pending person.
    std::unique_ptr<PrimerIngresoScreen> screenAt(int paso) {
        // Paso 1 needs a real look-up, answered by the pendiente fixture. Each further continuar
        // moves one page without a request: to the e-mail page, then with the fixture's e-mail to
        // the password page. For example, screenAt(3) ends on paso 3 with only the look-up
        // recorded, and that record is then cleared.
        auto screen = std::make_unique<PrimerIngresoScreen>(m_portal.get());
        if (paso >= 1) {
            // The answer is queued before the request starts, so it is ready when the "documento"
            // action arrives.
            m_fake->onNext("documento", PortalFixtures::json(u"documento_pendiente.json"_s));
            screen->setDocumento(u"1035876543"_s);
            screen->continuar();
            waitIdle(*screen);
        }
        if (paso >= 2)
            screen->continuar();
        if (paso >= 3)
            screen->continuar();
        // Clearing here makes later checks such as requests().isEmpty() or posts().size() == 1
        // count only what the test itself triggers.
        m_fake->server.clearRequests();
        return screen;
    }

private slots:
    // Resets the stores before the first test and after each one, so credentials saved by a
    // successful activation cannot reach the next test.
    void initTestCase() { TestStores::reset(); }
    void init() { startPortal(); }
    void cleanup() {
        stopPortal();
        TestStores::reset();
    }

    void documentIsCheckedBeforeItIsSent_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("sent"); // empty: nothing is sent
        QTest::newRow("four digits") << "1234" << QByteArray();
        QTest::newRow("four digits in blanks") << "  1234 " << QByteArray();
        QTest::newRow("nothing") << "" << QByteArray();
        // Rows show that five digits is the shortest document that is accepted, and that four
        // digits stay refused even when padded with blanks. Each body ends with the scripted
        // portal's token, csrf=tok-1.
        QTest::newRow("five digits") << "12345" << QByteArray("documento=12345&accion=documento&csrf=tok-1");
        // Surrounding spaces and a tab are removed before the number goes into the body.
        QTest::newRow("blanks are removed")
            << " 1035876543\t" << QByteArray("documento=1035876543&accion=documento&csrf=tok-1");
    }
    void documentIsCheckedBeforeItIsSent() {
        QFETCH(QString, typed);
        QFETCH(QByteArray, sent);
        m_fake->onNext("documento", PortalFixtures::json(u"documento_pendiente.json"_s));
        PrimerIngresoScreen screen(m_portal.get());
        // These are the labels of the first page, checked before anything is typed.
        QCOMPARE(screen.etiquetaPaso(), u"PASO 1 DE 4"_s);
        QCOMPARE(screen.tituloPaso(), u"¿Quién eres?"_s);
        QCOMPARE(screen.boton(), u"Buscarme"_s);
        screen.setDocumento(typed);
        screen.continuar();
        // A refused document never starts a request. The qWait gives a stray request time to reach
        // the server before the check that nothing arrived.
        if (sent.isEmpty()) {
            QVERIFY(!screen.busy());
            QCOMPARE(screen.error(), u"Escribe tu número de documento completo"_s);
            QCOMPARE(screen.paso(), 0);
            QTest::qWait(50); // nothing may arrive
            QVERIFY(m_fake->server.requests().isEmpty());
            return;
        }
        // The screen is busy right after continuar, so the look-up runs asynchronously and the
        // answer is only seen after waitIdle.
        QVERIFY(screen.busy());
        waitIdle(screen);
        QCOMPARE(posts(), QList<QByteArray>{sent});
        QCOMPARE(screen.paso(), 1);
        QCOMPARE(screen.error(), QString());
    }

    void lookupAnswersStayOnThePageWithTheDocument_data() {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<QString>("error");
        // Every answer below keeps paso 0. The message is the server's error text when present.
        // "ok" given as 1 counts as a refusal just like a missing text, and both fall back to "No
        // se pudo consultar". An HTML page gives a message with its status code. The
        // already-active text is built from the activated fixture, with a masked address.
        QTest::newRow("unknown document")
            << FakeResponse::json(R"({"ok":false,"error":"No encontramos ese documento en Velmora."})")
            << "No encontramos ese documento en Velmora.";
        QTest::newRow("already active")
            << PortalFixtures::json(u"documento_activado.json"_s)
            << "Tu cuenta ya está activada con el correo an*@v******.co. Vuelve atrás e inicia sesión.";
        QTest::newRow("too many attempts")
            << FakeResponse::json(
                   R"({"ok":false,"error":"Demasiados intentos. Espera 15 minutos e inténtalo de nuevo."})",
                   429)
            << "Demasiados intentos. Espera 15 minutos e inténtalo de nuevo.";
        QTest::newRow("refused without a text")
            << FakeResponse::json(R"({"ok":false})") << "No se pudo consultar";
        QTest::newRow("ok given as 1")
            << FakeResponse::json(R"({"ok":1,"nombre":"Ana"})") << "No se pudo consultar";
        QTest::newRow("server page") << FakeResponse::html("<h1>Error</h1>", 500)
                                     << "Error del servidor (500)";
    }
    void lookupAnswersStayOnThePageWithTheDocument() {
        QFETCH(FakeResponse, answer);
        QFETCH(QString, error);
        m_fake->onNext("documento", answer);
        PrimerIngresoScreen screen(m_portal.get());
        screen.setDocumento(u" 52123456 "_s);
        screen.consultarDocumento();
        waitIdle(screen);
        QCOMPARE(screen.error(), error);
        QCOMPARE(screen.paso(), 0);
        // The document is kept exactly as typed, blanks included, so the user can correct it.
        QCOMPARE(screen.documento(), u" 52123456 "_s);
        // Typing again and asking again clears the message while the request runs.
        m_fake->onNext("documento", FakeResponse::json(R"({"ok":false,"error":"Otra vez"})").delay(200));
        screen.consultarDocumento();
        QCOMPARE(screen.error(), QString());
        waitIdle(screen);
        QCOMPARE(screen.error(), u"Otra vez"_s);
    }

    void confirmationShowsWhatTheServerSent() {
        // The name, roles and addresses checked below come from the pendiente fixture returned by
        // the look-up.
        auto screen = screenAt(1);
        QCOMPARE(screen->etiquetaPaso(), u"PASO 2 DE 4"_s);
        QCOMPARE(screen->tituloPaso(), u"¿Eres tú?"_s);
        QCOMPARE(screen->nombre(), u"Valentina Restrepo"_s);
        QCOMPARE(screen->nombreMayusculas(), u"VALENTINA RESTREPO"_s);
        QCOMPARE(screen->inicial(), u"V"_s);
        QCOMPARE(screen->roles(), (QStringList{"estudiante", "modelo"}));
        QVERIFY(screen->tieneCorreo());
        // The card carries the masked address; the full one only fills the e-mail field of the next page.
        QCOMPARE(screen->correoTarjeta(), u"va********@g****.com"_s);
        QCOMPARE(screen->correo(), u"valentina.restrepo@gmail.com"_s);
        QCOMPARE(screen->boton(), u"Sí, soy yo"_s);
        screen->siSoyYo();
        QCOMPARE(screen->paso(), 2);
        QCOMPARE(screen->etiquetaPaso(), u"PASO 3 DE 4"_s);
        QCOMPARE(screen->tituloPaso(), u"¿Este es tu correo?"_s);
        QCOMPARE(screen->textoPaso(),
                 u"Confírmalo o cámbialo si ya no lo usas. Será tu usuario para entrar."_s);
        QCOMPARE(screen->boton(), u"Confirmar correo"_s);
        // Moving from confirmation to the e-mail page sends nothing. screenAt cleared the look-up,
        // so the list is empty.
        QVERIFY(m_fake->server.requests().isEmpty());
    }

    void withoutAnEmailTheFieldIsEmpty() {
        m_fake->onNext("documento", PortalFixtures::json(u"documento_sin_correo.json"_s));
        PrimerIngresoScreen screen(m_portal.get());
        screen.setDocumento(u"71234567"_s);
        screen.continuar();
        waitIdle(screen);
        QCOMPARE(screen.inicial(), u"V"_s); // no name
        // With no e-mail in the answer the card shows no address. The next page switches to its
        // "write your e-mail" title, text and button, with an empty field.
        QVERIFY(screen.roles().isEmpty());
        QCOMPARE(screen.correoTarjeta(), QString());
        screen.siSoyYo();
        QCOMPARE(screen.tituloPaso(), u"Tu correo"_s);
        QCOMPARE(screen.textoPaso(), u"Escribe el correo que usas. Será tu usuario para entrar."_s);
        QCOMPARE(screen.boton(), u"Continuar"_s);
        QCOMPARE(screen.correo(), QString());
    }

    void emailIsChecked_data() {
        QTest::addColumn<QString>("correo");
        QTest::addColumn<bool>("valido");
        // The rows show the rules: blanks around the address are ignored, and it must have exactly
        // one @, no inner blank, and a dot after the @ that is not the last character.
        QTest::newRow("plain") << "ana@velmora.co" << true;
        QTest::newRow("blanks around") << "  ana@velmora.co " << true;
        QTest::newRow("no dot after @") << "ana@velmora" << false;
        QTest::newRow("no @") << "ana.velmora.co" << false;
        QTest::newRow("two @") << "ana@x@velmora.co" << false;
        QTest::newRow("blank inside") << "ana maria@velmora.co" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("ends in a dot") << "ana@velmora." << false;
    }
    void emailIsChecked() {
        QFETCH(QString, correo);
        QFETCH(bool, valido);
        // Paso 2 is the e-mail page, prefilled from the fixture; setCorreo replaces that value.
        auto screen = screenAt(2);
        screen->setCorreo(correo);
        screen->confirmarCorreo();
        // A valid address moves to paso 3 with no message; an invalid one stays on paso 2 with the
        // message.
        QCOMPARE(screen->paso(), valido ? 3 : 2);
        QCOMPARE(screen->error(), valido ? QString() : u"Escribe un correo válido"_s);
    }

    void goingBackKeepsTheEditedEmailAndNotMeEmptiesTheDocument() {
        auto screen = screenAt(2);
        screen->setCorreo(u"vale.nueva@velmora.co"_s);
        screen->confirmarCorreo();
        QCOMPARE(screen->paso(), 3);
        // On paso 3, atras steps back a page instead of leaving. The trace below goes 3 to 2 to 1,
        // back to 2 with the edited address kept, then to 1. noSoyYo returns to 0, where atras
        // leaves, empties the document and still keeps the address.
        QVERIFY(!screen->atrasSale());
        screen->atras();
        screen->atras();
        QCOMPARE(screen->paso(), 1);
        screen->siSoyYo();
        QCOMPARE(screen->correo(), u"vale.nueva@velmora.co"_s);
        screen->atras();
        screen->noSoyYo();
        QCOMPARE(screen->paso(), 0);
        QVERIFY(screen->atrasSale());
        QCOMPARE(screen->documento(), QString());
        QCOMPARE(screen->correo(), u"vale.nueva@velmora.co"_s);
        // The next successful look-up overwrites it.
        m_fake->onNext("documento", PortalFixtures::json(u"documento_pendiente.json"_s));
        screen->setDocumento(u"1035876543"_s);
        screen->continuar();
        waitIdle(*screen);
        QCOMPARE(screen->correo(), u"valentina.restrepo@gmail.com"_s);
    }

    void passwordsAreCheckedAsTyped_data() {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("confirmacion");
        QTest::addColumn<QString>("error");
        // Passwords are not trimmed. Eight blanks meet the 8-character minimum and go to the
        // server. A confirmation differing only by a trailing blank counts as a mismatch.
        QTest::newRow("seven") << "Abc#123"
                               << "Abc#123"
                               << "Mínimo 8 caracteres";
        QTest::newRow("eight blanks count") << "        "
                                            << "        "
                                            << "";
        QTest::newRow("trailing blank differs") << "Abcd#123"
                                                << "Abcd#123 "
                                                << "Las contraseñas no coinciden";
        QTest::newRow("empty confirmation") << "Abcd#1234"
                                            << ""
                                            << "Las contraseñas no coinciden";
    }
    void passwordsAreCheckedAsTyped() {
        QFETCH(QString, password);
        QFETCH(QString, confirmacion);
        QFETCH(QString, error);
        // The activation is refused with a known text. A row that passes validation therefore ends
        // showing "Parado aquí", which proves exactly one request was sent, and paso stays 3.
        m_fake->onNext("activar", FakeResponse::json(R"({"ok":false,"error":"Parado aquí"})"));
        auto screen = screenAt(3);
        screen->setPassword(password);
        screen->setConfirmacion(confirmacion);
        screen->activar();
        waitIdle(*screen);
        if (error.isEmpty()) {
            QCOMPARE(screen->error(), u"Parado aquí"_s);
            QCOMPARE(posts().size(), 1);
        } else {
            QCOMPARE(screen->error(), error);
            QTest::qWait(50);
            QVERIFY(m_fake->server.requests().isEmpty());
        }
        // Whatever the outcome, both password fields keep exactly what was typed.
        QCOMPARE(screen->paso(), 3);
        QCOMPARE(screen->password(), password);
        QCOMPARE(screen->confirmacion(), confirmacion);
    }

    void strengthLine_data() {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("color");
        // Only length is varied. Empty hides the line; under 8 is red with the minimum message; 8
        // to 11 is amber "Aceptable"; 12 or more is green "Segura".
        QTest::newRow("empty") << ""
                               << ""
                               << "";
        QTest::newRow("seven") << "abcdefg"
                               << "Mínimo 8 caracteres"
                               << "#ef4444";
        QTest::newRow("eight") << "abcdefgh"
                               << "Aceptable"
                               << "#f59e0b";
        QTest::newRow("eleven") << "abcdefghijk"
                                << "Aceptable"
                                << "#f59e0b";
        QTest::newRow("twelve") << "abcdefghijkl"
                                << "Segura"
                                << "#22c55e";
    }
    void strengthLine() {
        QFETCH(QString, password);
        QFETCH(QString, label);
        QFETCH(QString, color);
        PrimerIngresoScreen screen(m_portal.get());
        // Setting an empty password on a fresh screen leaves the value unchanged and emits
        // nothing. Any other value emits passwordChanged once.
        QSignalSpy changed(&screen, &PrimerIngresoScreen::passwordChanged);
        screen.setPassword(password);
        QCOMPARE(screen.fuerzaVisible(), !password.isEmpty());
        QCOMPARE(screen.fuerzaTexto(), label);
        // The colour is compared only when a label is expected, since the empty row hides the
        // line.
        if (!color.isEmpty())
            QCOMPARE(screen.fuerzaColor().name(), color);
        QCOMPARE(changed.count(), password.isEmpty() ? 0 : 1);
    }

    void activationSignsInAndOpensThePortal() {
        ScriptedUi ui;
        // The persona object is spliced into the activation answer, and the Set-Cookie header
        // supplies the session cookie that the service should keep.
        const QByteArray persona =
            R"({"id":40,"nombres":"Valentina","apellidos":"Restrepo","correo":"vale@velmora.co","roles":["estudiante"]})";
        m_fake->onNext("activar",
                       FakeResponse::json(R"({"ok":true,"msg":"Cuenta activada","persona":)" + persona + "}")
                           .header("Set-Cookie", "APP_SESSID=act1; path=/; HttpOnly"));
        auto screen = screenAt(2);
        // Blanks and mixed case in the address still pass the e-mail check, so continuar reaches
        // paso 3.
        screen->setCorreo(u" Vale@Velmora.co "_s);
        screen->continuar();
        QCOMPARE(screen->paso(), 3);
        QCOMPARE(screen->boton(), u"Activar mi cuenta"_s);
        // Shortens the pause between the success page and the move into the portal to 150 ms. This
        // keeps the two-phase check on ui.requests quick.
        screen->setEsperaEntradaMs(150);
        QSignalSpy changed(m_portal.get(), &PortalAuthService::changed);
        screen->setPassword(u"Pasarela 2026"_s);
        screen->setConfirmacion(u"Pasarela 2026"_s);
        screen->continuar();
        QVERIFY(screen->busy());
        QTRY_COMPARE_WITH_TIMEOUT(screen->paso(), 4, kWaitMs);
        // The address is sent trimmed as typed (the server decides its case); the password as typed.
        QCOMPARE(posts(),
                 QList<QByteArray>{"documento=1035876543&correo=Vale%40Velmora.co&password=Pasarela+2026"
                                   "&accion=activar&csrf=tok-1"});
        // Exactly one change notice is sent for the sign-in.
        QCOMPARE(changed.count(), 1);
        QVERIFY(m_portal->isSignedIn());
        // Only the cookie's name=value pair is kept; path and HttpOnly are dropped.
        QCOMPARE(m_portal->cookie().value_or(QString()), u"APP_SESSID=act1"_s);
        // The success page has no step label, and its title is the name from persona in capitals.
        QCOMPARE(screen->etiquetaPaso(), QString());
        QCOMPARE(screen->tituloPaso(), u"VALENTINA RESTREPO"_s);
        QCOMPARE(screen->textoPaso(), u"Tu cuenta quedó lista. Entrando a tu perfil…"_s);
        // Nothing typed outlives the activation.
        QCOMPARE(screen->documento(), QString());
        QCOMPARE(screen->password(), QString());
        QCOMPARE(screen->confirmacion(), QString());
        QVERIFY(ui.requests.isEmpty()); // the success page shows first
        // After the pause there is exactly one navigation: a replace with the portal shell, so the
        // activation pages are not kept behind it.
        QTRY_COMPARE_WITH_TIMEOUT(ui.requests.size(), 1, kWaitMs);
        QCOMPARE(ui.requests.first().kind, u"replace"_s);
        QCOMPARE(ui.requests.first().view, QString::fromLatin1(Views::PortalShell));
    }

    void refusedActivationKeepsWhatWasTyped_data() {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<QString>("error");
        QTest::newRow("server text")
            << FakeResponse::json(R"({"ok":false,"error":"Ese correo ya es el usuario de otra cuenta"})")
            << "Ese correo ya es el usuario de otra cuenta";
        QTest::newRow("no text") << FakeResponse::json(R"({"ok":false})") << "No se pudo activar la cuenta";
        QTest::newRow("too many attempts")
            << FakeResponse::json(R"({"ok":false,"error":"Demasiados intentos. Espera 15 minutos."})", 429)
            << "Demasiados intentos. Espera 15 minutos.";
        QTest::newRow("no connection") << FakeResponse::drop() << "Error de conexión";
    }
    void refusedActivationKeepsWhatWasTyped() {
        QFETCH(FakeResponse, answer);
        QFETCH(QString, error);
        ScriptedUi ui;
        // A dropped connection is queued four times and every other answer once. The drop row then
        // still ends in "Error de conexión" even if the request is tried again after a drop.
        for (int i = answer.dropConnection ? 4 : 1; i > 0; --i)
            m_fake->onNext("activar", answer);
        auto screen = screenAt(3);
        screen->setPassword(u"Pasarela 2026"_s);
        screen->setConfirmacion(u"Pasarela 2026"_s);
        screen->activar();
        waitIdle(*screen);
        QCOMPARE(screen->error(), error);
        QCOMPARE(screen->paso(), 3);
        // A refusal keeps the document, the address and the password, leaves the user signed out
        // and opens no view.
        QCOMPARE(screen->documento(), u"1035876543"_s);
        QCOMPARE(screen->correo(), u"valentina.restrepo@gmail.com"_s);
        QCOMPARE(screen->password(), u"Pasarela 2026"_s);
        QVERIFY(!m_portal->isSignedIn());
        QVERIFY(ui.requests.isEmpty());
        // Moving between pages clears the message.
        screen->atras();
        QCOMPARE(screen->error(), QString());
    }

    void aClosedScreenDropsTheAnswer() {
        ScriptedUi ui;
        m_fake->onNext("documento", PortalFixtures::json(u"documento_pendiente.json"_s).delay(300));
        // QPointer lets the test hold the screen while deleting it directly.
        QPointer<PrimerIngresoScreen> screen = new PrimerIngresoScreen(m_portal.get());
        screen->setDocumento(u"1035876543"_s);
        screen->consultarDocumento();
        QVERIFY(screen->busy());
        // The screen is deleted while its request is still pending behind the 300 ms delay.
        delete screen.data();
        // The POST still reaches the server. The wait of more than 300 ms then lets the answer
        // arrive after the screen is gone, and no navigation may follow from it.
        QTRY_COMPARE_WITH_TIMEOUT(m_fake->count("POST", "documento"), 1, kWaitMs);
        QTest::qWait(400); // the answer arrives for a screen that is gone
        QVERIFY(ui.requests.isEmpty());
    }
};

// QTEST_MAIN runs every private slot. init and cleanup wrap each test, and each _data table runs
// its test once per row.
QTEST_MAIN(TestPrimerIngresoScreen)
#include "tst_primer_ingreso_screen.moc"
