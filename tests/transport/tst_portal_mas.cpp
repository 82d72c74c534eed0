// The portal's account section against a scripted portal: the password dialog's checks and request,
// the two-step account deletion with what stays on disk afterwards, the help links and the version.

#include "photo_cache.h"
#include "scripted_ui.h"
#include "service_session.h"
#include "stores.h"

#include "screens/portal/portal_eliminar_form.h"
#include "screens/portal/portal_mas_screen.h"
#include "screens/portal/portal_password_form.h"
#include "screens/portal/portal_shell.h"
#include "services/app_config.h"
#include "services/portal_auth_service.h"
#include "services/preferences.h"
#include "services/ui.h"
#include "services/view_registry.h"

#include <QNetworkCacheMetaData>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

#include <QCoro/QCoroTask>

using namespace Qt::StringLiterals;

namespace {

// Drives the portal's account section through a scripted portal server and a scripted UI. Each
// test starts signed in, queues the server's next answer with onNext and sets the answers to
// dialogs in advance. It then triggers a form or screen action and checks four things: the
// requests the server recorded, the UI requests and messages, the secret store and the plain files
// on disk. init and cleanup pair startPortal and stopPortal with a store reset, so no test sees
// another's session or files. The deletion tests reach PortalEliminarForm through the "form"
// argument of the sheet request made by PortalMasScreen. kWaitMs bounds every event-loop wait, so
// a request that hangs fails the test instead of stalling it.
constexpr int kWaitMs = 10000;

} // namespace

// m_portal and m_fake come from PortalSession. m_ui is rebuilt for each test, so its recorded
// requests and messages always start empty.
class TestPortalMas : public QObject, PortalSession {
    Q_OBJECT

    std::unique_ptr<ScriptedUi> m_ui;

private slots:
    // Registering FakeResponse lets it serve as a QTest data column and travel in a QVariant. The
    // reset clears any stores left from an earlier run before the first test.
    void initTestCase() {
        TestStores::reset();
        qRegisterMetaType<FakeResponse>();
    }
    // A failed sign-in fails here, so the test body never runs without a session.
    void init() {
        startPortal();
        m_ui = std::make_unique<ScriptedUi>();
        QVERIFY(signInPortal());
    }
    // Resetting the stores after stopping the portal keeps secrets and plain files from one row
    // out of the next.
    void cleanup() {
        m_ui.reset();
        stopPortal();
        TestStores::reset();
    }

    // Each row breaks exactly one local check. The first has a new password of 7 characters, one
    // short of the required 8. The second has a repetition that drops the last digit. The expected
    // error is the exact text the form shows.
    void passwordChecksBeforeSending_data() {
        QTest::addColumn<QString>("nueva");
        QTest::addColumn<QString>("repetida");
        QTest::addColumn<QString>("error");
        QTest::newRow("seven characters") << "abc1234"
                                          << "abc1234"
                                          << "La nueva contraseña debe tener al menos 8 caracteres";
        QTest::newRow("repetition differs") << "abcd12345"
                                            << "abcd1234"
                                            << "Las contraseñas no coinciden";
    }
    void passwordChecksBeforeSending() {
        QFETCH(QString, nueva);
        QFETCH(QString, repetida);
        QFETCH(QString, error);
        // No answer is queued before the first guardar, so any request sent by the refused try
        // would appear in actions() below.
        PortalPasswordForm form(m_portal.get());
        form.setActual(u"clave secreta"_s);
        form.setNueva(nueva);
        form.setRepetida(repetida);
        // The refusal is synchronous: the error is set and saving never starts.
        form.guardar();
        QCOMPARE(form.error(), error);
        QVERIFY(!form.saving());
        // Put right, the change goes; once it has been answered, the server has seen that one request
        // and nothing from the refused try.
        form.setNueva(u"nueva clave 2026"_s);
        form.setRepetida(u"nueva clave 2026"_s);
        m_fake->onNext("password", FakeResponse::json(R"({"ok":true})"));
        // The spy is attached before guardar, so a close that is signalled while the answer is
        // handled is not missed.
        QSignalSpy closed(&Ui::instance(), &Ui::closeTopRequested);
        form.guardar();
        QVERIFY(closed.wait(kWaitMs));
        // The csrf token is fetched first because the POST carries it. There is exactly one POST,
        // from the corrected try.
        QCOMPARE(m_fake->actions(), (QList<QByteArray>{"GET csrf", "POST password"}));
        QVERIFY(m_fake->requestsOf("password")
                    .first()
                    .formFields()
                    .contains(u"password_nueva=nueva clave 2026"_s));
    }

    // There are four outcomes. Success shows the server's msg. A refusal with text shows that text
    // verbatim. A refusal with no text falls back to a fixed message. A dropped connection shows a
    // connection error. An empty error column means success.
    void passwordChange_data() {
        QTest::addColumn<FakeResponse>("respuesta");
        QTest::addColumn<QString>("error");
        QTest::newRow("taken") << FakeResponse::json(R"({"ok":true,"msg":"Contraseña actualizada"})") << "";
        QTest::newRow("wrong current")
            << FakeResponse::json(R"({"ok":false,"error":"La contraseña actual no es correcta"})")
            << "La contraseña actual no es correcta";
        QTest::newRow("refused without text")
            << FakeResponse::json(R"({"ok":false})") << "No se pudo cambiar";
        QTest::newRow("connection dropped") << FakeResponse::drop() << "Error de conexión";
    }
    void passwordChange() {
        QFETCH(FakeResponse, respuesta);
        QFETCH(QString, error);
        PortalPasswordForm form(m_portal.get());
        // The strength indicator stays hidden until a new password is typed, and it rates this one
        // "Segura".
        QVERIFY(!form.fuerzaVisible());
        form.setActual(u"clave secreta"_s);
        form.setNueva(u"nueva clave 2026"_s);
        QVERIFY(form.fuerzaVisible());
        QCOMPARE(form.fuerzaTexto(), u"Segura"_s);
        form.setRepetida(u"nueva clave 2026"_s);
        m_fake->onNext("password", respuesta);
        // A dropped POST is sent once more by the network layer before it reports the failure.
        if (respuesta.dropConnection)
            m_fake->onNext("password", respuesta);
        QSignalSpy closed(&Ui::instance(), &Ui::closeTopRequested);
        form.guardar();
        // saving is already true when guardar returns, so the request runs asynchronously.
        QVERIFY(form.saving());
        // The wait ends either on failure, when saving drops back, or on success, when the sheet
        // asks to close.
        QTRY_VERIFY_WITH_TIMEOUT(!form.saving() || closed.count() == 1, kWaitMs);
        const QList<FakeRequest> posts = m_fake->requestsOf("password");
        // A drop produces two POSTs because of the retry, and every other outcome produces one.
        QCOMPARE(posts.size(), respuesta.dropConnection ? 2 : 1);
        // The fields come in a fixed order: the current password, the new one, the action name,
        // and the csrf token from the sign-in's token fetch.
        QCOMPARE(posts.first().formFields(),
                 (QStringList{"password_actual=clave secreta", "password_nueva=nueva clave 2026",
                              "accion=password", "csrf=tok-1"}));
        if (error.isEmpty()) {
            QCOMPARE(closed.count(), 1);
            // The success toast uses the server's msg and the success tone colour.
            QCOMPARE(m_ui->messages.last().text, u"Contraseña actualizada"_s);
            QCOMPARE(m_ui->messages.last().color, Ui::toneColor(Ui::Success));
        } else {
            QCOMPARE(form.error(), error);
            // On failure the dialog stays open and shows the error.
            QCOMPARE(closed.count(), 0);
        }
    }

    // After a change the stored credentials hold the new password: when the session expires later,
    // the silent sign-in gets in with it instead of being refused and signing the person out.
    void aChangedPasswordKeepsTheSilentSignInWorking() {
        const QString nueva = u"nueva clave 2026"_s;
        PortalPasswordForm form(m_portal.get());
        // m_fake->password is the password the scripted server accepts, so the change is made with
        // the real current one.
        form.setActual(m_fake->password);
        form.setNueva(nueva);
        form.setRepetida(nueva);
        QSignalSpy closed(&Ui::instance(), &Ui::closeTopRequested);
        form.guardar();
        QVERIFY(closed.wait(kWaitMs));
        QCOMPARE(m_fake->count("POST", "password"), 1);
        // The stored password is replaced by the new one as soon as the change is accepted.
        QCOMPARE(TestStores::secret(PortalKeys::password), std::optional<QString>(nueva));

        // The server holds only the new password now, and the session runs out.
        m_fake->password = nueva;
        m_fake->expireSessions();
        // Clearing the recorded requests makes actions() below list only the traffic caused by
        // apiGet.
        m_fake->server.clearRequests();
        // changed must not fire, because a silent re-login keeps the signed-in state as it was.
        QSignalSpy changed(m_portal.get(), &PortalAuthService::changed);
        const QString me = u"me"_s;
        const QVariantMap answer = QCoro::waitFor(m_portal->apiGet(me));
        QCOMPARE(answer.value(u"ok"_s), QVariant(true));
        // The first GET me is refused for the expired session. The service then fetches a token,
        // logs in with the stored credentials and repeats GET me, which succeeds.
        QCOMPARE(m_fake->actions(), (QList<QByteArray>{"GET me", "GET csrf", "POST login", "GET me"}));
        QVERIFY(m_fake->requestsOf("login").first().formFields().contains(u"password="_s + nueva));
        QVERIFY(m_portal->isSignedIn());
        QCOMPARE(changed.count(), 0);
        QCOMPARE(TestStores::secret(PortalKeys::password), std::optional<QString>(nueva));
    }

    void cancellingTheFirstDeletionDialogSendsNothing() {
        PortalMasScreen mas(m_portal.get());
        // answer() pre-sets the reply to the confirm dialog with this title. false cancels the
        // first step.
        m_ui->answer(u"confirm"_s, u"Eliminar mi cuenta"_s, false);
        mas.eliminarCuenta();
        // Exactly one UI request, the confirm, is made. The short wait afterwards shows that no
        // password sheet follows the cancel.
        QTRY_COMPARE_WITH_TIMEOUT(m_ui->requests.size(), 1, kWaitMs);
        QTest::qWait(50);
        QCOMPARE(m_ui->requests.size(), 1);
        const QString texto = m_ui->requests.first().args.value("text").toString();
        QVERIFY(texto.startsWith(u"Se elimina tu acceso al portal (correo y contraseña de ingreso)."_s));
        // The warning text includes the configured contact address followed by a period.
        QVERIFY(texto.contains(AppConfig::instance().contactEmail() + u"."_s));
        QVERIFY(texto.endsWith(u"Podrás volver a activar la cuenta con tu documento cuando quieras."_s));
        QCOMPARE(m_ui->requests.first().args.value("action").toString(), u"Continuar"_s);
        QCOMPARE(m_fake->requestsOf("eliminar_cuenta").size(), 0);
        QVERIFY(m_portal->isSignedIn());
    }

    void aRefusedDeletionKeepsTheSession() {
        PortalMasScreen mas(m_portal.get());
        // Accepting the confirm makes the second UI request the password sheet, which carries the
        // form object.
        m_ui->answer(u"confirm"_s, u"Eliminar mi cuenta"_s, true);
        mas.eliminarCuenta();
        QTRY_COMPARE_WITH_TIMEOUT(m_ui->requests.size(), 2, kWaitMs);
        QCOMPARE(m_ui->requests.at(1).view, QString::fromLatin1(Views::PortalEliminarSheet));
        auto *form =
            qobject_cast<PortalEliminarForm *>(m_ui->requests.at(1).args.value("form").value<QObject *>());
        QVERIFY(form);
        QCOMPARE(m_fake->requestsOf("eliminar_cuenta").size(), 0);
        // The refusal is delayed 300 ms, so the form can be checked while the request is in
        // flight.
        m_fake->onNext(
            "eliminar_cuenta",
            FakeResponse::json(R"({"ok":false,"error":"La contraseña no es correcta"})").delay(300));
        // Before anything is sent, the sheet may be closed.
        QVERIFY(form->puedeCerrar());
        form->setPassword(u"otra"_s);
        form->eliminar();
        // On its way the deletion cannot be dismissed, not even with "Cancelar".
        QVERIFY(form->deleting());
        QVERIFY(!form->puedeCerrar());
        QSignalSpy closed(&Ui::instance(), &Ui::closeTopRequested);
        // cancelar during a deletion emits no close.
        form->cancelar();
        QCOMPARE(closed.count(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(!form->deleting(), kWaitMs);
        QCOMPARE(form->error(), u"La contraseña no es correcta"_s);
        QVERIFY(m_portal->isSignedIn());
        // A refused deletion leaves the session cookie in place.
        QVERIFY(m_portal->cookie().has_value());
        QVERIFY(form->puedeCerrar());
        // Once the answer has arrived, cancelar closes the sheet.
        form->cancelar();
        QCOMPARE(closed.count(), 1);
        // Gives the sheet this test opened its empty answer.
        m_ui->answerOpen(QString::fromLatin1(Views::PortalEliminarSheet), QVariant());
    }

    // The dialog, or its screen with it (the window was closed), went away while the request ran: once
    // the server has taken the deletion, the session is still forgotten here.
    void aDeletionTakenAfterTheDialogWentAwayStillClearsEverything_data() {
        // false dismisses only the dialog. true also destroys the screen, and the form with it.
        QTest::addColumn<bool>("screenGone");
        QTest::newRow("dialog gone") << false;
        QTest::newRow("screen gone") << true;
    }
    void aDeletionTakenAfterTheDialogWentAwayStillClearsEverything() {
        QFETCH(bool, screenGone);
        // The screen is held in a unique_ptr so the "screen gone" row can destroy it while the
        // request is pending.
        auto mas = std::make_unique<PortalMasScreen>(m_portal.get());
        m_ui->answer(u"confirm"_s, u"Eliminar mi cuenta"_s, true);
        mas->eliminarCuenta();
        QTRY_COMPARE_WITH_TIMEOUT(m_ui->requests.size(), 2, kWaitMs);
        // QPointer becomes null when the form is deleted, so the form's lifetime can be checked.
        QPointer form =
            qobject_cast<PortalEliminarForm *>(m_ui->requests.at(1).args.value("form").value<QObject *>());
        QVERIFY(form);
        // The success answer is delayed 2 s, so the dialog and screen can go away first.
        m_fake->onNext("eliminar_cuenta", FakeResponse::json(R"({"ok":true})").delay(2000));
        form->setPassword(u"clave secreta"_s);
        form->eliminar();
        // Nothing is dismissed until the server has received the deletion.
        QTRY_COMPARE_WITH_TIMEOUT(m_fake->requestsOf("eliminar_cuenta").size(), 1, kWaitMs);
        QVERIFY(m_ui->answerOpen(QString::fromLatin1(Views::PortalEliminarSheet), QVariant()));
        if (screenGone)
            mas.reset();
        // Runs the pending deleteLater calls now, so the isNull check sees their result.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The form goes with its screen; a dismissed dialog's form is kept for the answer.
        QCOMPARE(form.isNull(), screenGone);
        QVERIFY(m_portal->isSignedIn()); // the server has not answered yet

        QSignalSpy changed(m_portal.get(), &PortalAuthService::changed);
        // changed still fires when the delayed answer is handled, even with no dialog or screen
        // left.
        QVERIFY(changed.wait(kWaitMs));
        QVERIFY(!m_portal->isSignedIn());
        for (const QString &key : {PortalKeys::session, PortalKeys::email, PortalKeys::password})
            QVERIFY2(!TestStores::secret(key).has_value(), qPrintable(key));
        // The account's email address no longer appears in any plain file.
        QVERIFY(!TestStores::allPlainFiles().contains("ana@velmora.co"));
        QTRY_VERIFY_WITH_TIMEOUT(!m_ui->messages.isEmpty(), kWaitMs);
        QCOMPARE(m_ui->messages.last().text, u"Cuenta eliminada"_s);
        // The UI replaces its views with the login view instead of pushing it.
        QCOMPARE(m_ui->requests.last().kind, u"replace"_s);
        QCOMPARE(m_ui->requests.last().view, QString::fromLatin1(Views::Login));
        // The form that was kept for the answer is deleted once the answer has been handled.
        QTRY_VERIFY_WITH_TIMEOUT(form.isNull(), kWaitMs);
    }

    // After the server took the deletion nothing of the portal session is left on this computer.
    void aDeletedAccountLeavesNoTrace() {
        // The queued photo list points at the scripted server, so the shell's load brings a portal
        // photo URL into play.
        m_fake->onNext("fotos",
                       FakeResponse::json(("{\"ok\":true,\"fotos\":[{\"url\":\"" +
                                           m_fake->baseAddress().toUtf8() + "/uploads/fotos/p1.jpg\"}]}")));
        PortalShell shell(m_portal.get());
        QTRY_VERIFY_WITH_TIMEOUT(!shell.loading(), kWaitMs);
        // One photo comes from the portal and one from an unrelated host. After deletion, neither
        // may remain in the cache.
        const QUrl foto(m_fake->baseAddress() + u"/uploads/fotos/p1.jpg"_s);
        const QUrl otra(u"https://example.org/otra.jpg"_s);
        PhotoCache::put(foto);
        PhotoCache::put(otra);
        QVERIFY(PhotoCache::holds(foto));
        QVERIFY(m_portal->isSignedIn());
        // The email is on disk before the deletion, so its absence afterwards proves something.
        QVERIFY(TestStores::allPlainFiles().contains("ana@velmora.co"));

        PortalMasScreen mas(m_portal.get());
        mas.setShell(&shell);
        m_ui->answer(u"confirm"_s, u"Eliminar mi cuenta"_s, true);
        mas.eliminarCuenta();
        QTRY_COMPARE_WITH_TIMEOUT(m_ui->requests.size(), 2, kWaitMs);
        auto *form =
            qobject_cast<PortalEliminarForm *>(m_ui->requests.at(1).args.value("form").value<QObject *>());
        QVERIFY(form);
        m_fake->onNext("eliminar_cuenta",
                       FakeResponse::json(R"({"ok":true,"msg":"Tu acceso al portal fue eliminado."})"));
        QSignalSpy changed(m_portal.get(), &PortalAuthService::changed);
        form->setPassword(u"clave secreta"_s);
        form->eliminar();
        QTRY_VERIFY_WITH_TIMEOUT(!m_ui->messages.isEmpty(), kWaitMs);
        // The fields come in a fixed order: the password, the action name and the csrf token.
        QCOMPARE(m_fake->requestsOf("eliminar_cuenta").first().formFields(),
                 (QStringList{"password=clave secreta", "accion=eliminar_cuenta", "csrf=tok-1"}));
        // The server's msg is shown instead of the fixed "Cuenta eliminada".
        QCOMPARE(m_ui->messages.last().text, u"Tu acceso al portal fue eliminado."_s);
        QCOMPARE(m_ui->requests.last().kind, u"replace"_s);
        QCOMPARE(m_ui->requests.last().view, QString::fromLatin1(Views::Login));
        // changed fires exactly once, for the sign-out.
        QCOMPARE(changed.count(), 1);
        QVERIFY(!m_portal->isSignedIn());
        for (const QString &key : {PortalKeys::session, PortalKeys::email, PortalKeys::password})
            QVERIFY2(!TestStores::secret(key).has_value(), qPrintable(key));
        const QByteArray disco = TestStores::allPlainFiles();
        QVERIFY(!disco.contains("ana@velmora.co"));
        // A surname from the loaded profile is gone from disk as well.
        QVERIFY(!disco.contains("Ríos"));
        QVERIFY(!PhotoCache::holds(foto));
        // The photo from the unrelated host is evicted too, so the cache is emptied rather than
        // filtered by host.
        QVERIFY(!PhotoCache::holds(otra));
        m_ui->answerOpen(QString::fromLatin1(Views::PortalEliminarSheet), QVariant());
    }

    // Only a single well-formed address gives a link. Surrounding spaces are trimmed, and the
    // subject is added percent-encoded. An extra header, a second recipient or text that is not an
    // address gives an empty URL.
    void helpLinks_data() {
        QTest::addColumn<QString>("correo");
        QTest::addColumn<QString>("mailto");
        QTest::newRow("address") << " academia@velmora.co "
                                 << "mailto:academia@velmora.co?subject=Ayuda%20app%20Velmora";
        QTest::newRow("extra header") << "a@velmora.co?bcc=x@y.co"
                                      << "";
        QTest::newRow("two recipients") << "a@velmora.co,b@y.co"
                                        << "";
        QTest::newRow("not an address") << "velmora"
                                        << "";
    }
    void helpLinks() {
        QFETCH(QString, correo);
        QFETCH(QString, mailto);
        // FullyEncoded shows the subject's %20 encoding, and an empty QUrl prints as an empty
        // string.
        QCOMPARE(PortalMasScreen::enlaceCorreo(correo).toString(QUrl::FullyEncoded), mailto);
    }

    void websiteLinks_data() {
        QTest::addColumn<QString>("sitio");
        QTest::addColumn<QString>("url");
        QTest::newRow("https") << "https://velmora.co/academia"
                               << "https://velmora.co/academia";
        QTest::newRow("bare host") << "velmora.co"
                                   << "https://velmora.co";
        QTest::newRow("plain http") << "http://velmora.co"
                                    << "";
        QTest::newRow("javascript") << "javascript:alert(1)"
                                    << "";
        QTest::newRow("file") << "file:///etc/passwd"
                              << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void websiteLinks() {
        QFETCH(QString, sitio);
        QFETCH(QString, url);
        QCOMPARE(PortalMasScreen::enlaceWeb(sitio).toString(), url);
    }
};

QTEST_MAIN(TestPortalMas)
#include "tst_portal_mas.moc"
