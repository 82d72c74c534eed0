// The settings screen against a scripted server: the telephone load and its race with a save, the
// profile and password sheets (checks, requests, failures, what is kept and what is cleared), the
// picture upload (the body the server gets), the start section stored and used at the next start-up.

#include "photo_cache.h"
#include "scripted_ui.h"
#include "service_session.h"
#include "stores.h"

#include "screens/ajustes/ajustes_password_form.h"
#include "screens/ajustes/ajustes_perfil_form.h"
#include "screens/ajustes/ajustes_screen.h"
#include "screens/main_screen.h"
#include "services/auth_service.h"
#include "services/data_cache.h"
#include "services/http_client.h"
#include "services/nav_bus.h"
#include "services/preferences.h"
#include "services/ui.h"
#include "utils/app_info.h"
#include "widgets/logout_dialog.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {
const QByteArray kPerfil = "/desktop/api/mi_perfil.php";
const QByteArray kAvatar = "/desktop/api/subir_avatar.php";
// The profile answer that init registers for GET, whose telephone is the value the screen and the
// profile sheet are expected to show once a load succeeds.
const QByteArray kPerfilAnswer = R"({"ok":true,"perfil":{"nombre":"Ana Ríos","telefono":"300 123 4567"}})";

// The bytes of the one file part of a multipart body, and its headers.
struct Part {
    // Header block of the first part, exactly as sent, without the blank line that ends it; tests
    // search it for the field name, file name and content type.
    QByteArray headers;
    QByteArray body;
    // How many parts the body opens, counted as delimiters followed directly by CRLF; the closing
    // delimiter is followed by "--" and so is not counted.
    int count = 0;
};
// Paths on the scripted server. GET on kPerfil loads the profile, and POST on it carries both the
// profile save (accion=perfil) and the password change (accion=password). So tests that must see
// no save count POSTs on this one path.
Part onlyPart(const FakeRequest &request) {
    const QByteArray type = request.header("Content-Type");
    // 9 is the length of "boundary=", so the value starts right after it and runs to the end of
    // the header.
    const qsizetype at = type.indexOf("boundary=");
    QByteArray boundary = type.mid(at + 9);
    // A quoted boundary loses its first and last characters, the quotes, since the delimiter in
    // the body is written without them.
    if (boundary.startsWith('"'))
        boundary = boundary.mid(1, boundary.size() - 2);
    Part part;
    const QByteArray delimiter = "--" + boundary;
    part.count = int(request.body.count(delimiter + "\r\n"));
    // The 2 skips the CRLF that ends the delimiter line, so start points at the first header byte.
    const qsizetype start = request.body.indexOf(delimiter + "\r\n") + delimiter.size() + 2;
    const qsizetype split = request.body.indexOf("\r\n\r\n", start);
    // Per multipart framing, the CRLF before a delimiter belongs to the delimiter, so the body
    // ends before it and no trailing line break is left in the bytes compared.
    const qsizetype end = request.body.indexOf("\r\n" + delimiter, split);
    part.headers = request.body.mid(start, split - start);
    // The 4 skips the blank line, CRLF CRLF, between the part's headers and its data.
    part.body = request.body.mid(split + 4, end - split - 4);
    return part;
}
} // namespace

// Runs every settings screen test against the scripted agency that AgencySession provides; auth,
// agency, signIn and the start and stop calls used below come from it. The temporary directory
// holds the picture files the upload tests write, and it is removed with the test object.
class TestAjustesScreen : public QObject, AgencySession {
    Q_OBJECT

    QTemporaryDir dir;

    // The most recent POST the scripted server recorded on a path; the tests compare its body byte
    // for byte.
    FakeRequest lastPost(const QByteArray &path) const { return agency->server.last("POST", path); }
    // Finds the first request the scripted UI recorded for the given view and casts its "form"
    // argument to Form. It gives null when no such request exists or the object is not a Form.
    template <typename Form> static Form *sheetForm(const ScriptedUi &ui, const char *view) {
        const auto found =
            std::find_if(ui.requests.cbegin(), ui.requests.cend(),
                         [view](const ScriptedUi::Request &r) { return r.view == QLatin1String(view); });
        return found == ui.requests.cend()
                   ? nullptr
                   : qobject_cast<Form *>(qvariant_cast<QObject *>(found->args.value("form")));
    }
    // The form of the sheet once it is open (the profile sheet opens after its profile has loaded).
    template <typename Form> Form *openSheet(ScriptedUi &ui, const char *view) {
        Form *form = nullptr;
        // Polls for up to 5000 ms because the sheet request may only come after a profile load
        // answers; a null result makes the caller's QVERIFY fail rather than wait forever.
        const bool open =
            QTest::qWaitFor([&] { return (form = sheetForm<Form>(ui, view)) != nullptr; }, 5000);
        return open ? form : nullptr;
    }

private slots:
    // The stored start section is removed first so startSection sees a missing value unless a row
    // stores one. The profile answer is in place before sign-in, so the load each new screen
    // starts finds it.
    void init() {
        Preferences::remove("start_tab_all_index");
        startAgency();
        agency->protect("GET", kPerfil, FakeResponse::json(kPerfilAnswer));
        signIn();
    }
    void cleanup() {
        // The session is reset before the wait so nothing of it can start a new load while the
        // waiting count drains.
        auth.reset();
        // Loads still waiting end now, so none is left suspended when the program ends.
        QTRY_COMPARE(Http::waiting(), 0);
        stopAgency();
    }

    // The card reads name, role and avatar from the signed-in user data and follows changes to it.
    // An empty name falls back to "Usuario", and a teacher role turns off admin. irAUsuarios posts
    // to the NavBus only for an admin.
    void accountCardFollowsTheUser() {
        AjustesScreen screen(auth.get());
        QCOMPARE(screen.nombre(), QString("Ana Ríos"));
        QCOMPARE(screen.monograma(), QString("A"));
        QCOMPARE(screen.rol(), QString("ADMIN"));
        QVERIFY(screen.esAdmin());
        QCOMPARE(screen.avatarUrl(), agency->baseAddress() + "/uploads/perfiles/ana.jpg");
        // The telephone is not in the session data; it arrives with the profile load the screen
        // starts on creation, hence the wait.
        QTRY_COMPARE(screen.telefono(), QString("300 123 4567"));
        QSignalSpy changed(&screen, &AjustesScreen::cuentaChanged);
        auth->updateUserData({{"nombre", ""}, {"rol", "docente"}});
        // At least one change signal is required; the exact count is not pinned, since one update
        // may touch several fields.
        QVERIFY(changed.count() >= 1);
        QCOMPARE(screen.nombre(), QString("Usuario"));
        QCOMPARE(screen.monograma(), QString("V"));
        QVERIFY(!screen.esAdmin());
        QSignalSpy nav(&NavBus::instance(), &NavBus::requestChanged);
        screen.irAUsuarios(); // not for a teacher
        QCOMPARE(nav.count(), 0);
        auth->updateUserData({{"rol", "admin"}});
        screen.irAUsuarios();
        // Back to admin, the same call now sets the bus request to the users section.
        QCOMPARE(NavBus::instance().request(), std::optional(Section::Usuarios));
    }

    void versionLabel() {
        AppInfo::instance().setSource("2.0.1", "7");
        // The version info is loaded synchronously here; the label is built from version and
        // build, so "2.0.1" and "7" give "v2.0.1 (7)".
        QCoro::waitFor(AppInfo::instance().cargar());
        QCOMPARE(AjustesScreen::version(), QString("v2.0.1 (7)"));
    }

    // A refused load leaves the telephone empty instead of setting it to anything from the answer.
    void failedProfileLoadKeepsTheTelephone() {
        agency->protect("GET", kPerfil, FakeResponse::json(R"({"ok":false,"error":"x"})"));
        AjustesScreen screen(auth.get());
        QTRY_COMPARE(agency->server.count("GET", kPerfil), 1);
        // Waiting after the request was counted gives the refused answer time to be handled before
        // the check.
        QTest::qWait(100);
        QCOMPARE(screen.telefono(), QString());
    }

    // The sheet sends the telephone it was given, so it opens only on a loaded profile: without one it
    // loads first, and when that fails too it says so instead of opening.
    void profileSheetNeedsALoadedProfile_data() {
        // primera answers the load made at creation, and segunda the load abrirPerfil makes
        // because none succeeded; abre says whether the sheet opens.
        QTest::addColumn<FakeResponse>("primera");
        QTest::addColumn<FakeResponse>("segunda");
        QTest::addColumn<bool>("abre");
        const FakeResponse rechazada = FakeResponse::json(R"({"ok":false,"error":"x"})");
        const FakeResponse caida = FakeResponse::html("<b>Fatal error</b>", 500);
        const FakeResponse buena = FakeResponse::json(kPerfilAnswer);
        QTest::newRow("refused twice") << rechazada << rechazada << false;
        QTest::newRow("server error twice") << caida << caida << false;
        QTest::newRow("not JSON, then refused") << FakeResponse::html("<html>") << rechazada << false;
        QTest::newRow("refused, then loaded on opening") << rechazada << buena << true;
        QTest::newRow("server error, then loaded on opening") << caida << buena << true;
    }
    void profileSheetNeedsALoadedProfile() {
        QFETCH(FakeResponse, primera);
        QFETCH(FakeResponse, segunda);
        QFETCH(bool, abre);
        // The two answers are queued for the next GETs in order, ahead of the standing answer from
        // init.
        agency->server.onNext("GET", kPerfil, primera);
        agency->server.onNext("GET", kPerfil, segunda);
        agency->protect("POST", kPerfil, FakeResponse::json(R"({"ok":true})"));
        ScriptedUi ui;
        AjustesScreen screen(auth.get());
        QTRY_COMPARE(agency->server.count("GET", kPerfil), 1);
        // Waiting for no loads in flight makes sure abrirPerfil finds the profile still unloaded
        // and has to load it itself.
        QTRY_COMPARE(Http::waiting(), 0); // the load made at creation has failed
        screen.abrirPerfil();
        if (!abre) {
            QTRY_COMPARE(ui.messages.size(), 1);
            QCOMPARE(ui.messages[0].text,
                     QString("No se pudo cargar tu perfil. Revisa la conexión e inténtalo de nuevo."));
            QCOMPARE(ui.messages[0].color, QString("#EF4444"));
            // Two GETs, creation and opening: a failed load on opening is reported once, with no
            // further retry.
            QCOMPARE(agency->server.count("GET", kPerfil), 2);
            // No sheet was requested, so nothing could send an empty telephone in a save.
            QVERIFY(ui.requests.isEmpty());
            QCOMPARE(agency->server.count("POST", kPerfil), 0);
            return;
        }
        auto *form = openSheet<AjustesPerfilForm>(ui, Views::AjustesPerfilSheet);
        QVERIFY(form);
        // The second GET is the one made on opening, and its answer fills both the sheet and the
        // screen.
        QCOMPARE(agency->server.count("GET", kPerfil), 2);
        QCOMPARE(form->telefono(), QString("300 123 4567"));
        QCOMPARE(screen.telefono(), QString("300 123 4567"));
        form->setNombre("Ana María");
        form->guardar();
        QTRY_COMPARE(agency->server.count("POST", kPerfil), 1);
        // Form-encoded: spaces become %20, í becomes %C3%AD and @ becomes %40. The email comes
        // from the session, the telephone from the loaded profile and csrf from the session token.
        QCOMPARE(lastPost(kPerfil).body,
                 QByteArray(
                     "accion=perfil&nombre=Ana%20Mar%C3%ADa&email=ana%40velmora.co&telefono=300%20123%204567&"
                     "csrf=csrf-token-1"));
        QTRY_COMPARE(ui.messages.size(), 1);
        QCOMPARE(ui.messages[0].text, QString("Perfil actualizado"));
    }

    // A click on "Editar perfil" while the profile loads for it is not a second sheet.
    void profileSheetOpensOnce() {
        // The creation load is refused, so the first click has to load; the next answer is delayed
        // 300 ms so the second click lands while that load is still out.
        agency->server.onNext("GET", kPerfil, FakeResponse::json(R"({"ok":false})"));
        ScriptedUi ui;
        AjustesScreen screen(auth.get());
        QTRY_COMPARE(Http::waiting(), 0);
        agency->server.onNext("GET", kPerfil, FakeResponse::json(kPerfilAnswer).delay(300));
        screen.abrirPerfil();
        // The second click during the load must neither start another GET nor request a second
        // sheet.
        screen.abrirPerfil();
        QVERIFY(openSheet<AjustesPerfilForm>(ui, Views::AjustesPerfilSheet));
        // The sheet is open now, so another click is ignored as well.
        screen.abrirPerfil(); // the sheet is open: the window shows one sheet at a time
        QTRY_COMPARE(Http::waiting(), 0);
        // Two GETs in all, creation plus the one load shared by both clicks, and one sheet
        // request.
        QCOMPARE(agency->server.count("GET", kPerfil), 2);
        QCOMPARE(ui.requests.size(), 1);
    }

    void loadEndingAfterASaveKeepsTheSavedTelephone() {
        // The load made at creation is slow; the one made on opening the sheet is not.
        agency->server.onNext("GET", kPerfil, FakeResponse::json(kPerfilAnswer).delay(1500));
        agency->protect("POST", kPerfil, FakeResponse::json(R"({"ok":true,"msg":"Perfil actualizado"})"));
        ScriptedUi ui;
        AjustesScreen screen(auth.get());
        QTRY_COMPARE(agency->server.count("GET", kPerfil), 1);
        screen.abrirPerfil();
        auto *form = openSheet<AjustesPerfilForm>(ui, Views::AjustesPerfilSheet);
        QVERIFY(form);
        // Blanks around the telephone are trimmed on save, so the screen shows "311 000 0000".
        form->setTelefono(" 311 000 0000 ");
        form->guardar();
        // guardadosPerfil counts accepted profile saves; waiting on it is waiting for the save's
        // answer to be applied.
        QTRY_COMPARE(screen.guardadosPerfil(), 1);
        QCOMPARE(screen.telefono(), QString("311 000 0000"));
        // Exactly one load is still in flight when the save lands, so the order under test, save
        // first and then the stale load, really happens.
        QCOMPARE(Http::waiting(), 1); // the slow load is still out
        QTRY_COMPARE(Http::waiting(), 0);
        // The stale load ended after the save and did not overwrite the saved telephone.
        QCOMPARE(screen.telefono(), QString("311 000 0000"));
        QCOMPARE(ui.messages.last().text, QString("Perfil actualizado"));
        QCOMPARE(ui.messages.last().color, QString("#22C55E"));
    }

    // Checks done in the sheet before any request: a name of only blanks is empty, the address
    // needs one @ and a dot in its domain, and a different address needs the current password.
    void profileChecks_data() {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("actual");
        QTest::addColumn<QString>("error");
        QTest::newRow("blank name") << "  "
                                    << "ana@velmora.co"
                                    << ""
                                    << "El nombre es requerido";
        QTest::newRow("no dot in the domain") << "Ana"
                                              << "ana@velmora"
                                              << ""
                                              << "Escribe un correo válido";
        QTest::newRow("two @") << "Ana"
                               << "a@b@c.co"
                               << ""
                               << "Escribe un correo válido";
        QTest::newRow("new address without password") << "Ana"
                                                      << "otra@velmora.co"
                                                      << ""
                                                      << "Confirma tu contraseña para cambiar el correo";
    }
    void profileChecks() {
        QFETCH(QString, nombre);
        QFETCH(QString, email);
        QFETCH(QString, actual);
        QFETCH(QString, error);
        ScriptedUi ui;
        AjustesScreen screen(auth.get());
        screen.abrirPerfil();
        auto *form = openSheet<AjustesPerfilForm>(ui, Views::AjustesPerfilSheet);
        QVERIFY(form);
        form->setNombre(nombre);
        form->setEmail(email);
        form->setPasswordActual(actual);
        form->guardar();
        // The error is set by guardar itself, before returning, so it is compared with no wait.
        QCOMPARE(form->error(), error);
        // The pause lets any request that wrongly started reach the server before the count of
        // zero is checked.
        QTest::qWait(100);
        QCOMPARE(agency->server.count("POST", kPerfil), 0);
    }

    // The address is compared with the session's one, ignoring blanks and letter case. When only
    // the case differs no password is asked and none is sent. The address still goes out trimmed,
    // with its case as typed.
    void profileRequests_data() {
        QTest::addColumn<QString>("email");
        QTest::addColumn<bool>("asks");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("only the letter case changed: no password, sent as typed")
            << " Ana@Velmora.CO " << false
            << QByteArray("accion=perfil&nombre=Ana%20Mar%C3%ADa&email=Ana%40Velmora.CO&telefono=300&csrf="
                          "csrf-token-1");
        QTest::newRow("a new address carries the password")
            << "ana.maria@velmora.co" << true
            << QByteArray("accion=perfil&nombre=Ana%20Mar%C3%ADa&email=ana.maria%40velmora.co&telefono=300&"
                          "password_actual=clave%20secreta&csrf=csrf-token-1");
    }
    void profileRequests() {
        QFETCH(QString, email);
        QFETCH(bool, asks);
        QFETCH(QByteArray, body);
        agency->protect("POST", kPerfil, FakeResponse::json(R"({"ok":true})"));
        ScriptedUi ui;
        QSignalSpy closed(&Ui::instance(), &Ui::closeTopRequested);
        AjustesScreen screen(auth.get());
        screen.abrirPerfil();
        auto *form = openSheet<AjustesPerfilForm>(ui, Views::AjustesPerfilSheet);
        QVERIFY(form);
        QCOMPARE(form->nombre(), QString("Ana Ríos"));
        QCOMPARE(form->email(), QString("ana@velmora.co"));
        // The name is sent and stored trimmed, so " Ana María " goes out as Ana%20Mar%C3%ADa.
        form->setNombre(" Ana María ");
        form->setEmail(email);
        form->setTelefono("300");
        QCOMPARE(form->pideActual(), asks);
        // The password is typed in both rows, so the body proves it is sent only when pideActual
        // is true.
        form->setPasswordActual("clave secreta");
        form->guardar();
        // An accepted save closes the top sheet through Ui, which is how the test knows the answer
        // arrived.
        QTRY_COMPARE(closed.count(), 1);
        QCOMPARE(lastPost(kPerfil).body, body);
        // The trimmed name also reaches the session, so the account card follows the save.
        QCOMPARE(auth->nombre(), QString("Ana María"));
    }

    // The server's error text is shown when it sends one; otherwise the sheet falls back to "No se
    // pudo guardar".
    void refusedProfileKeepsWhatWasTyped_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("error");
        QTest::newRow("server's text")
            << QByteArray(R"({"ok":false,"error":"La contraseña actual no es correcta"})")
            << "La contraseña actual no es correcta";
        QTest::newRow("no text") << QByteArray(R"({"ok":false})") << "No se pudo guardar";
    }
    void refusedProfileKeepsWhatWasTyped() {
        QFETCH(QByteArray, answer);
        QFETCH(QString, error);
        agency->protect("POST", kPerfil, FakeResponse::json(answer));
        ScriptedUi ui;
        QSignalSpy closed(&Ui::instance(), &Ui::closeTopRequested);
        AjustesScreen screen(auth.get());
        QTRY_COMPARE(screen.telefono(), QString("300 123 4567"));
        screen.abrirPerfil();
        auto *form = openSheet<AjustesPerfilForm>(ui, Views::AjustesPerfilSheet);
        QVERIFY(form);
        QCOMPARE(form->telefono(), QString("300 123 4567"));
        form->setNombre("Ana María");
        form->setEmail("nueva@velmora.co");
        form->setTelefono("301");
        form->setPasswordActual("mala");
        form->guardar();
        // saving is already true when guardar returns, so the sheet is busy from the click on.
        QVERIFY(form->saving());
        QTRY_VERIFY(!form->saving());
        QCOMPARE(form->error(), error);
        QCOMPARE(closed.count(), 0);
        QCOMPARE(form->nombre(), QString("Ana María"));
        QCOMPARE(form->email(), QString("nueva@velmora.co"));
        QCOMPARE(form->telefono(), QString("301"));
        QCOMPARE(form->passwordActual(), QString()); // the secret is not kept
        // A refused save changes neither the screen's telephone nor the session's name.
        QCOMPARE(screen.telefono(), QString("300 123 4567"));
        QCOMPARE(auth->nombre(), QString("Ana Ríos"));
        // The refusal is shown in the sheet as its error, not as a message on the screen.
        QVERIFY(ui.messages.isEmpty());
    }

    // The sheet dismissed while its save is on the way: what the server took still reaches the screen,
    // and a refusal is still told.
    void profileAnswerAfterTheSheetWentAway_data() {
        // telefono is what the screen shows after the answer; message and color are what the
        // screen reports once the sheet is gone: green for taken, red for refused.
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("telefono");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("color");
        QTest::newRow("taken") << QByteArray(R"({"ok":true,"msg":"Perfil actualizado"})") << "311"
                               << "Perfil actualizado"
                               << "#22C55E";
        QTest::newRow("refused") << QByteArray(R"({"ok":false,"error":"Correo en uso"})") << "300 123 4567"
                                 << "Correo en uso"
                                 << "#EF4444";
    }
    void profileAnswerAfterTheSheetWentAway() {
        QFETCH(QByteArray, answer);
        QFETCH(QString, telefono);
        QFETCH(QString, message);
        QFETCH(QString, color);
        // The hold keeps the POST answer back until release, so the sheet can be dismissed while
        // the save is in flight.
        FakeHold hold;
        agency->server.onNext("POST", kPerfil, FakeResponse::json(answer).heldBy(&hold));
        ScriptedUi ui;
        AjustesScreen screen(auth.get());
        QTRY_COMPARE(screen.telefono(), QString("300 123 4567"));
        screen.abrirPerfil();
        QPointer<AjustesPerfilForm> form = openSheet<AjustesPerfilForm>(ui, Views::AjustesPerfilSheet);
        QVERIFY(form);
        form->setTelefono("311");
        form->guardar();
        QTRY_COMPARE(agency->server.count("POST", kPerfil), 1);
        // Answering the sheet request with false is the dismissal, as when it is swiped away.
        QVERIFY(ui.answerOpen(Views::AjustesPerfilSheet, false)); // dismissed
        QTRY_VERIFY(!form->sheetOpen());
        // Deferred deletions are run now, so a deleteLater on the form would already have cleared
        // the QPointer here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(form); // kept for its answer
        hold.release();
        // After its answer the form deletes itself; the result reaches the screen and a single
        // message either way.
        QTRY_VERIFY(!form); // gone once answered
        QCOMPARE(screen.telefono(), telefono);
        QCOMPARE(ui.messages.size(), 1);
        QCOMPARE(ui.messages.last().text, message);
        QCOMPARE(ui.messages.last().color, color);
    }

    void passwordChecks_data() {
        QTest::addColumn<QString>("actual");
        QTest::addColumn<QString>("nueva");
        QTest::addColumn<QString>("repetida");
        QTest::addColumn<QString>("error");
        // Each row fails one check. The checks run on the text as typed: length counts every
        // character, so "1234567 " has eight and passes, but it differs from "1234567".
        QTest::newRow("no current") << ""
                                    << "12345678"
                                    << "12345678"
                                    << "Escribe tu contraseña actual";
        QTest::newRow("seven") << "x"
                               << "1234567"
                               << "1234567"
                               << "La nueva contraseña debe tener mínimo 8 caracteres";
        QTest::newRow("different") << "x"
                                   << "12345678"
                                   << "12345679"
                                   << "Las contraseñas no coinciden";
        QTest::newRow("a blank is a character, not trimmed") << "x"
                                                             << "1234567 "
                                                             << "1234567"
                                                             << "Las contraseñas no coinciden";
    }
    void passwordChecks() {
        QFETCH(QString, actual);
        QFETCH(QString, nueva);
        QFETCH(QString, repetida);
        QFETCH(QString, error);
        ScriptedUi ui;
        AjustesScreen screen(auth.get());
        screen.abrirPassword();
        auto *form = openSheet<AjustesPasswordForm>(ui, Views::AjustesPasswordSheet);
        QVERIFY(form);
        form->setActual(actual);
        form->setNueva(nueva);
        form->setRepetida(repetida);
        form->guardar();
        QCOMPARE(form->error(), error);
        // A check that fails keeps what was typed.
        QCOMPARE(form->nueva(), nueva);
        QTest::qWait(100);
        QCOMPARE(agency->server.count("POST", kPerfil), 0);
    }

    // Labels by length: under 8 red "Mínimo 8 caracteres", 8 to 11 amber "Aceptable", 12 or more
    // green "Segura". An empty password hides the line but still has the red color.
    void strength_data() {
        QTest::addColumn<QString>("nueva");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("color");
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
        QTest::newRow("empty: no line") << ""
                                        << ""
                                        << "#ef4444";
    }
    void strength() {
        QFETCH(QString, nueva);
        QFETCH(QString, label);
        QFETCH(QString, color);
        // The form works without a sheet, so the strength line is checked on its own.
        AjustesPasswordForm form(auth.get());
        form.setNueva(nueva);
        QCOMPARE(form.fuerzaVisible(), !nueva.isEmpty());
        QCOMPARE(form.fuerzaTexto(), label);
        // QColor::name() gives lowercase #rrggbb, hence the lowercase colors in the rows.
        QCOMPARE(form.fuerzaColor().name(), color);
    }

    // An accepted change empties the sheet and closes it; a refused one keeps what was typed, except
    // the password the server turned down (the new one goes with its repetition).
    void passwordChange_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("actualAfter");
        QTest::addColumn<QString>("nuevaAfter");
        // The blanks at the ends are part of the passwords and must be sent untouched.
        const QString actual = " clave secreta";
        const QString nueva = "nueva clave 1 ";
        QTest::newRow("accepted") << QByteArray(R"({"ok":true,"msg":"Contraseña actualizada"})") << true << ""
                                  << ""
                                  << "";
        // The server turned down the current password, so only it is cleared; the new one and its
        // repetition stay.
        QTest::newRow("current password refused")
            << QByteArray(R"({"ok":false,"error":"La contraseña actual no es correcta"})") << false
            << "La contraseña actual no es correcta"
            << "" << nueva;
        // Here the new password was refused, so it and its repetition are cleared and the current
        // one stays.
        QTest::newRow("new password refused")
            << QByteArray(R"({"ok":false,"error":"La nueva contraseña debe tener mínimo 8 caracteres"})")
            << false << "La nueva contraseña debe tener mínimo 8 caracteres" << actual << "";
        QTest::newRow("refused for another reason")
            << QByteArray(R"({"ok":false,"error":"Demasiados intentos, espera un minuto"})") << false
            << "Demasiados intentos, espera un minuto" << actual << nueva;
        QTest::newRow("refused without text")
            << QByteArray(R"({"ok":false})") << false << "No se pudo cambiar" << actual << nueva;
        // An answer that is not JSON is reported with its HTTP status, here 200.
        QTest::newRow("not JSON") << QByteArray("<b>Fatal error</b>") << false << "Error del servidor (200)"
                                  << actual << nueva;
    }
    void passwordChange() {
        QFETCH(QByteArray, answer);
        QFETCH(bool, ok);
        QFETCH(QString, error);
        QFETCH(QString, actualAfter);
        QFETCH(QString, nuevaAfter);
        agency->protect("POST", kPerfil, FakeResponse::json(answer));
        ScriptedUi ui;
        QSignalSpy closed(&Ui::instance(), &Ui::closeTopRequested);
        AjustesScreen screen(auth.get());
        screen.abrirPassword();
        auto *form = openSheet<AjustesPasswordForm>(ui, Views::AjustesPasswordSheet);
        QVERIFY(form);
        form->setActual(" clave secreta");
        form->setNueva("nueva clave 1 ");
        form->setRepetida("nueva clave 1 ");
        form->guardar();
        QVERIFY(form->saving());
        // An accepted change may close the sheet as its sign of being done, so either ending stops
        // the wait.
        QTRY_VERIFY(!form->saving() || closed.count() == 1);
        QCOMPARE(agency->server.count("POST", kPerfil), 1);
        // Both passwords keep their blanks as %20, and the repetition is not sent.
        QCOMPARE(lastPost(kPerfil).body,
                 QByteArray(
                     "accion=password&password_actual=%20clave%20secreta&password_nueva=nueva%20clave%201%20&"
                     "csrf=csrf-token-1"));
        QCOMPARE(form->actual(), actualAfter);
        QCOMPARE(form->nueva(), nuevaAfter);
        // The repetition is emptied or kept together with the new password.
        QCOMPARE(form->repetida(), nuevaAfter);
        // The strength line disappears when the new password is emptied.
        QCOMPARE(form->fuerzaVisible(), !nuevaAfter.isEmpty());
        QCOMPARE(closed.count(), ok ? 1 : 0);
        QCOMPARE(form->error(), error);
        if (ok) {
            QTRY_COMPARE(ui.messages.size(), 1);
            QCOMPARE(ui.messages[0].text, QString("Contraseña actualizada"));
        } else {
            QVERIFY(ui.messages.isEmpty());
        }
    }

    void avatarUploadSendsTheSquare() {
        agency->server.handle("POST", kAvatar, [](const FakeRequest &) {
            return FakeResponse::json(
                R"({"ok":true,"msg":"Foto de perfil actualizada","foto_perfil":"nueva.jpg"})");
        });
        // A red 4000×3000 picture with a green 3000×3000 square at x=500, so the square sits at
        // (4000−3000)/2, the horizontal center.
        QImage big(4000, 3000, QImage::Format_RGB32);
        big.fill(Qt::red);
        QPainter(&big).fillRect(500, 0, 3000, 3000, Qt::green);
        const QString path = dir.filePath("grande.png");
        QVERIFY(big.save(path));

        ScriptedUi ui;
        // The photo sheet is answered "cambiar" and the picker returns the file, so abrirFoto runs
        // its whole path with no user.
        ui.answer("sheet", Views::AjustesFotoSheet, QString("cambiar"));
        ui.answer("pickImage", QString(), path);
        AjustesScreen screen(auth.get());
        QSignalSpy uploading(&screen, &AjustesScreen::uploadingChanged);
        screen.abrirFoto();
        QTRY_COMPARE(ui.messages.size(), 1);
        QCOMPARE(ui.messages[0].text, QString("Foto de perfil actualizada"));
        QCOMPARE(ui.messages[0].color, QString("#22C55E"));
        // uploadingChanged fires twice, once on and once off.
        QCOMPARE(uploading.count(), 2);
        QVERIFY(!screen.uploading());
        // The avatar address is the uploads folder joined with the foto_perfil name from the
        // answer.
        QCOMPARE(screen.avatarUrl(), agency->baseAddress() + "/uploads/perfiles/nueva.jpg");

        const FakeRequest request = lastPost(kAvatar);
        // The upload carries the session cookie that the agency issued at sign-in.
        QCOMPARE(request.header("Cookie"), agency->lastSession());
        const Part part = onlyPart(request);
        QCOMPARE(part.count, 1);
        // The field is "foto" and the file name is "avatar.jpg" whatever the picked file was
        // called.
        QVERIFY2(part.headers.contains(R"(name="foto"; filename="avatar.jpg")"), part.headers.constData());
        QVERIFY(part.headers.contains("image/jpeg"));
        QBuffer buffer;
        buffer.setData(part.body);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        // The format is read from the bytes, so the picture really was re-encoded as JPEG.
        QCOMPARE(reader.format(), QByteArray("jpeg"));
        const QImage sent = reader.read();
        // The picture is cut to a square and scaled to 600×600.
        QCOMPARE(sent.size(), QSize(600, 600));
        // Pixel (5,5) maps to about x=525 in the source, inside the green square, only if the cut
        // is centered. A cut from the left edge would land on red at x≈25.
        QCOMPARE(sent.pixelColor(5, 5).green() > 200 && sent.pixelColor(5, 5).red() < 60, true);
    }

    void avatarFailures_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("messages");
        QTest::addColumn<QString>("text");
        // "ok" picks the text file; "missing" picks a file that does not exist. messages is how
        // many messages the screen shows.
        QTest::newRow("refused") << "ok"
                                 << QByteArray(R"({"ok":false,"error":"El archivo no es una imagen válida"})")
                                 << 1 << "El archivo no es una imagen válida";
        QTest::newRow("refused without text")
            << "ok" << QByteArray(R"({"ok":false})") << 1 << "No se pudo subir la foto";
        // A reply that is not JSON is reported with the connection error text.
        QTest::newRow("not JSON") << "ok" << QByteArray("<html>") << 1
                                  << "Error de conexión al subir la foto";
        // A file that cannot be read never leaves the computer: no request and no message.
        QTest::newRow("unreadable file: no message") << "missing" << QByteArray(R"({"ok":true})") << 0 << "";
    }
    void avatarFailures() {
        QFETCH(QString, file);
        QFETCH(QByteArray, answer);
        QFETCH(int, messages);
        QFETCH(QString, text);
        agency->server.on("POST", kAvatar, FakeResponse::json(answer));
        const QString path = dir.filePath("foto.txt");
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("not a picture");
        }
        ScriptedUi ui;
        ui.answer("sheet", Views::AjustesFotoSheet, QString("cambiar"));
        // The text file exists but is no picture; nada.jpg does not exist.
        ui.answer("pickImage", QString(), file == "ok" ? path : dir.filePath("nada.jpg"));
        AjustesScreen screen(auth.get());
        screen.abrirFoto();
        // The two requests are the photo sheet and the picker.
        QTRY_VERIFY(ui.requests.size() == 2);
        QTRY_VERIFY(!screen.uploading());
        QTest::qWait(100);
        QCOMPARE(ui.messages.size(), messages);
        if (messages) {
            QCOMPARE(ui.messages[0].text, text);
            QCOMPARE(ui.messages[0].color, QString("#EF4444"));
            // Not a picture: sent as it was picked.
            QCOMPARE(onlyPart(lastPost(kAvatar)).body, QByteArray("not a picture"));
        } else {
            QCOMPARE(agency->server.count("POST", kAvatar), 0);
        }
        // On every failure the session keeps the old avatar.
        QCOMPARE(auth->avatarUrl(), agency->baseAddress() + "/uploads/perfiles/ana.jpg");
    }

    void nothingPickedNothingSent() {
        ScriptedUi ui;
        ui.answer("sheet", Views::AjustesFotoSheet, QString("cambiar"));
        // An empty picker answer stands for nothing picked.
        ui.answer("pickImage", QString(), QString());
        AjustesScreen screen(auth.get());
        screen.abrirFoto();
        QTRY_COMPARE(ui.requests.size(), 2);
        QTest::qWait(100);
        QVERIFY(!screen.uploading());
        QCOMPARE(agency->server.count("POST", kAvatar), 0);

        // The sheet answered false is a cancel, so no picker is asked for.
        ui.answer("sheet", Views::AjustesFotoSheet, false); // "Cancelar"
        screen.abrirFoto();
        QTRY_COMPARE(ui.requests.size(), 3);
        QTest::qWait(100);
        QCOMPARE(ui.requests.size(), 3); // no picker
    }

    // stored is the saved preference, section the section the screen reads, and choice its place
    // in the list offered. Section 4 is choice 3 because section 3 is not offered. Values not
    // offered, and text that is not a number, fall back to 0, while the text "2" reads as 2.
    void startSection_data() {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("section");
        QTest::addColumn<int>("choice");
        QTest::newRow("missing") << QVariant() << 0 << 0;
        QTest::newRow("castings") << QVariant(4) << 4 << 3;
        QTest::newRow("3 is not offered") << QVariant(3) << 0 << 0;
        QTest::newRow("5 is not offered") << QVariant(5) << 0 << 0;
        QTest::newRow("text") << QVariant("2") << 2 << 2;
        QTest::newRow("garbage") << QVariant("x") << 0 << 0;
    }
    void startSection() {
        QFETCH(QVariant, stored);
        QFETCH(int, section);
        QFETCH(int, choice);
        if (stored.isValid())
            Preferences::setValue("start_tab_all_index", stored);
        AjustesScreen screen(auth.get());
        QCOMPARE(screen.startSection(), section);
        QCOMPARE(screen.startChoice(), choice);
    }

    void chosenStartSectionOpensAtTheNextStartUp() {
        {
            AjustesScreen screen(auth.get());
            // The choice is stored at once, so it outlives the screen that made it.
            screen.elegirInicio(4);
            QCOMPARE(screen.startSection(), 4);
        }
        QCOMPARE(Preferences::value("start_tab_all_index").toInt(), 4);
        // The next run: a new frame reads it.
        MainScreen frame(auth.get());
        QCOMPARE(frame.currentIndex(), 4);
        QCOMPARE(frame.title(), QString("Castings"));
        {
            AjustesScreen screen(auth.get());
            // A new screen reads the stored 4 back as choice 3.
            QCOMPARE(screen.startChoice(), 3);
            screen.elegirInicio(1);
        }
        MainScreen later(auth.get());
        QCOMPARE(later.currentIndex(), 1);
    }

    void themeSegments() {
        AjustesScreen screen(auth.get());
        // The theme lives in the session: setOscuro writes it there, and oscuro reads it back.
        screen.setOscuro(false);
        QVERIFY(!auth->isDark());
        QVERIFY(!screen.oscuro());
        screen.setOscuro(true);
        QVERIFY(auth->isDark());
    }

    // "Cerrar sesión": the sheet; confirmed, the server's sign-out, nothing of the session left on the
    // computer (credentials, list copies, photos), and the sign-in screen in place of everything.
    void signOutEndsTheSessionAndLeavesNothing() {
        // Sign-out is a GET that redirects to the login page, as the server does.
        agency->server.on("GET", "/logout.php", FakeResponse::redirect("/login.php"));
        const QUrl foto(agency->baseAddress() + "/uploads/fotos/ana.jpg");
        // A cached list and a cached photo are put in place first, so the test can show that
        // sign-out removes them.
        QCoro::waitFor(DataCache::save("personas", QVariantList{1, 2}));
        PhotoCache::put(foto);
        ScriptedUi ui;
        AjustesScreen screen(auth.get());
        screen.cerrarSesion();
        QTRY_COMPARE(ui.requests.size(), 1);
        QCOMPARE(ui.requests[0].kind, QString("sheet"));
        QCOMPARE(ui.requests[0].view, QString(Views::LogoutSheet));
        auto *dialog =
            qobject_cast<LogoutDialog *>(qvariant_cast<QObject *>(ui.requests[0].args.value("dialog")));
        QVERIFY(dialog);
        QCOMPARE(agency->server.count("GET", "/logout.php"), 0); // nothing before the confirmation
        // Only confirming the dialog starts the server sign-out and the local cleanup.
        dialog->confirm();
        QTRY_COMPARE(ui.requests.size(), 2);
        // The sign-in screen replaces the whole stack, not only the settings screen.
        QCOMPARE(ui.requests[1].kind, QString("replace"));
        QCOMPARE(ui.requests[1].view, QString(Views::Login));
        QCOMPARE(agency->server.count("GET", "/logout.php"), 1);
        QVERIFY(!auth->isAuthenticated());
        // The stored password is gone from the secret store.
        QCOMPARE(TestStores::secret(AuthKeys::password), std::nullopt);
        QCOMPARE(QCoro::waitFor(DataCache::load("personas")), std::nullopt);
        QVERIFY(!PhotoCache::holds(foto));
        QVERIFY(ui.answerOpen(Views::LogoutSheet, QVariant())); // the sheet has closed itself
    }
};

// Builds the application and runs every private slot, calling init before and cleanup after each
// test; the moc include that follows is needed because the Q_OBJECT class is declared in this
// file.
QTEST_MAIN(TestAjustesScreen)
#include "tst_ajustes_screen.moc"
