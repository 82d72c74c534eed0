/*
 * Tests the signed-in user's own account changes against a scripted fake server: password change,
 * profile update, direct updates of the user record, avatar upload, and a scan of the plain files
 * for secrets. Each test gets a server and an AuthService from startAgency, signs in, and scripts
 * a protected endpoint with protect. It then drives one AuthService coroutine to completion with
 * QCoro::waitFor. Results are checked three ways: the request body the server recorded, the
 * returned answer map, and what the secret store and Preferences hold afterwards. The re-login
 * checks change the credentials the server accepts and expire its sessions, so the next protected
 * request succeeds only if the client signs in again with what it stored.
 */
#include "service_session.h"
#include "stores.h"

#include "services/auth_service.h"
#include "services/data_cache.h"
#include "services/failure.h"
#include "services/preferences.h"
#include "services/secret_store.h"

#include <QSignalSpy>
#include <QtTest>

using namespace Qt::StringLiterals;

// The signed-in staff member's own account: password, profile and picture, with the stored
// credentials and the user record kept in step; and no secret ever in the plain files.
class TestAuthAccount : public QObject, AgencySession {
    Q_OBJECT

    FakeRequest lastPost() const { return agency->server.last("POST"); }

private slots:
    // startAgency and stopAgency bracket every test, so each one starts with its own server, its
    // own recorded requests and its own `auth`.
    void init() { startAgency(); }
    void cleanup() { stopAgency(); }

    void passwordChangeKeepsStoredPasswordInStep() {
        signIn();
        agency->protect("POST", "/desktop/api/mi_perfil.php",
                        FakeResponse::json(R"({"ok":true,"msg":"Contraseña actualizada"})"));
        // waitFor runs an event loop until the coroutine finishes, so the whole exchange with the
        // fake server is over by the next line.
        const QVariantMap answer = QCoro::waitFor(auth->cambiarPassword("clave secreta", "nueva clave ñ"));
        QCOMPARE(answer.value("msg").toString(), u"Contraseña actualizada"_s);
        // The body is percent-encoded form data, with spaces as %20 and the ñ as its two UTF-8
        // bytes. The csrf token the agency hands out comes last, after the fields in a fixed
        // order.
        QCOMPARE(lastPost().body, QByteArray("accion=password&password_actual=clave%20secreta&"
                                             "password_nueva=nueva%20clave%20%C3%B1&csrf=csrf-token-1"));
        // The stored password is replaced only after the server accepted the change. The refused
        // case below leaves it alone.
        QCOMPARE(TestStores::secret(AuthKeys::password), std::optional<QString>("nueva clave ñ"));

        // The next silent re-login uses the new password.
        agency->password = "nueva clave ñ";
        // After expireSessions the protected GET can succeed only through a silent re-login. The
        // agency now accepts only the new password, so the 200 shows that the client re-logged in
        // with the password it had just stored.
        agency->expireSessions();
        agency->protect("GET", "/desktop/api/listar_personas.php", FakeResponse::json(R"({"ok":true})"));
        const auto response = QCoro::waitFor(auth->get("/desktop/api/listar_personas.php"));
        QCOMPARE(response->status, 200);
    }

    void refusedPasswordChangeKeepsEverything() {
        signIn();
        agency->protect("POST", "/desktop/api/mi_perfil.php",
                        FakeResponse::json(R"({"ok":false,"error":"La contraseña actual no es correcta"})"));
        const QVariantMap answer = QCoro::waitFor(auth->cambiarPassword("mala", "nueva"));
        QCOMPARE(answer.value("error").toString(), u"La contraseña actual no es correcta"_s);
        // agency->password is still the one used at sign-in, so this shows that the refused change
        // wrote nothing.
        QCOMPARE(TestStores::secret(AuthKeys::password), std::optional<QString>(agency->password));
    }

    void passwordChangeWithoutStoredPasswordStoresNothing() {
        signIn();
        // Both stored credentials are removed and a new AuthService loads the session. A
        // successful change must then leave the secure store without a password, rather than
        // creating one.
        QCoro::waitFor(SecretStore::instance().remove(AuthKeys::password));
        QCoro::waitFor(SecretStore::instance().remove(AuthKeys::email));
        auth = std::make_unique<AuthService>();
        QCoro::waitFor(auth->loadSession());
        agency->protect("POST", "/desktop/api/mi_perfil.php", FakeResponse::json(R"({"ok":true})"));
        QVERIFY(AuthService::isOk(QCoro::waitFor(auth->cambiarPassword("clave secreta", "otra"))));
        QCOMPARE(TestStores::secret(AuthKeys::password), std::nullopt);
    }

    // Rows differ only in password_actual, which is sent only when the current password is not
    // empty. Otherwise the field order stays nombre, email, telefono, then csrf, with @ as %40 and
    // + as %2B.
    void profileChangeFields_data() {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("with current password")
            << "clave secreta"
            << QByteArray(
                   "accion=perfil&nombre=Ana%20Mar%C3%ADa&email=ana.maria%40velmora.co&telefono=%2B57%20300&"
                   "password_actual=clave%20secreta&csrf=csrf-token-1");
        QTest::newRow("without current password")
            << ""
            << QByteArray(
                   "accion=perfil&nombre=Ana%20Mar%C3%ADa&email=ana.maria%40velmora.co&telefono=%2B57%20300&"
                   "csrf=csrf-token-1");
    }
    void profileChangeFields() {
        QFETCH(QString, current);
        QFETCH(QByteArray, body);
        signIn();
        // The server refuses the change, because only the outgoing body is checked here and not
        // how the answer is handled.
        agency->protect("POST", "/desktop/api/mi_perfil.php",
                        FakeResponse::json(R"({"ok":false,"error":"No"})"));
        QCoro::waitFor(auth->actualizarPerfil("ana.maria@velmora.co", "Ana María", current, "+57 300"));
        QCOMPARE(lastPost().body, body);
    }

    void acceptedProfileChangeUpdatesRecordAndEmail() {
        signIn();
        agency->protect("POST", "/desktop/api/mi_perfil.php", FakeResponse::json(R"({"ok":true})"));
        // The spy counts emissions of changed. An accepted update must emit exactly once.
        QSignalSpy changed(auth.get(), &AuthService::changed);
        const QVariantMap answer =
            QCoro::waitFor(auth->actualizarPerfil("ana.maria@velmora.co", "Ana María", "", "300"));
        QVERIFY(AuthService::isOk(answer));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(auth->nombre(), u"Ana María"_s);
        QCOMPARE(auth->email(), u"ana.maria@velmora.co"_s);
        QCOMPARE(auth->rol(), u"admin"_s); // the rest of the record stays
        QCOMPARE(TestStores::secret(AuthKeys::email), std::optional<QString>("ana.maria@velmora.co"));
        // The user record is kept in Preferences as JSON text. foto_perfil, which came from
        // sign-in, must survive the merge with the new name.
        const QJsonObject stored =
            QJsonDocument::fromJson(Preferences::text(AuthKeys::userData).toUtf8()).object();
        QCOMPARE(stored.value("nombre").toString(), u"Ana María"_s);
        QCOMPARE(stored.value("foto_perfil").toString(), u"ana.jpg"_s);

        // The next silent re-login signs in with the new address.
        agency->email = "ana.maria@velmora.co";
        agency->expireSessions();
        agency->protect("GET", "/desktop/api/listar_personas.php", FakeResponse::json(R"({"ok":true})"));
        QCOMPARE(QCoro::waitFor(auth->get("/desktop/api/listar_personas.php"))->status, 200);
    }

    void profileChangeKeepingEmailLeavesStoredEmail() {
        signIn();
        agency->protect("POST", "/desktop/api/mi_perfil.php", FakeResponse::json(R"({"ok":true})"));
        // A value only the secure store holds shows whether it was written again.
        QCoro::waitFor(SecretStore::instance().write(AuthKeys::email, agency->email));
        // An empty current password and an empty telephone are still accepted, and only the name
        // is taken into the record.
        QVERIFY(AuthService::isOk(QCoro::waitFor(auth->actualizarPerfil(agency->email, "Ana", "", ""))));
        QCOMPARE(TestStores::secret(AuthKeys::email), std::optional<QString>(agency->email));
        QCOMPARE(auth->nombre(), u"Ana"_s);
    }

    void refusedProfileChangeKeepsRecord() {
        signIn();
        agency->protect("POST", "/desktop/api/mi_perfil.php",
                        FakeResponse::json(R"({"ok":false,"error":"Correo en uso"})"));
        QSignalSpy changed(auth.get(), &AuthService::changed);
        const QVariantMap answer = QCoro::waitFor(auth->actualizarPerfil("otro@velmora.co", "Otro", "", ""));
        QCOMPARE(answer.value("error").toString(), u"Correo en uso"_s);
        // A refused change emits nothing, and both the in-memory email and the stored email keep
        // their sign-in values.
        QCOMPARE(changed.count(), 0);
        QCOMPARE(auth->email(), agency->email);
        QCOMPARE(TestStores::secret(AuthKeys::email), std::optional<QString>(agency->email));
    }

    // There is no signIn here, so no record exists yet. updateUserData starts one from the given
    // map, emits once and writes it to Preferences as compact JSON.
    void updateUserDataWithoutRecordStartsOne() {
        QSignalSpy changed(auth.get(), &AuthService::changed);
        auth->updateUserData({{"nombre", "Nueva"}});
        QCOMPARE(changed.count(), 1);
        QCOMPARE(auth->userData(), (QVariantMap{{"nombre", "Nueva"}}));
        QCOMPARE(Preferences::text(AuthKeys::userData), uR"({"nombre":"Nueva"})"_s);
    }

    void avatarUploadShape() {
        signIn();
        agency->protect("POST", "/desktop/api/subir_avatar.php",
                        FakeResponse::json(R"({"ok":true,"foto_perfil":"u1_nueva.jpg"})"));
        // The explicit length keeps the bytes after the embedded NUL, which a plain C-string
        // constructor would cut off. The CR LF and "--" look like multipart syntax, so they show
        // that the content is carried byte for byte.
        QByteArray jpeg("\xFF\xD8\xFF\xE0 not really a picture \r\n--\x00\xFF\xD9", 32);
        QSignalSpy changed(auth.get(), &AuthService::changed);
        const QVariantMap answer = QCoro::waitFor(auth->subirAvatar(jpeg));
        QVERIFY(AuthService::isOk(answer));
        QCOMPARE(agency->server.lines(),
                 (QList<QByteArray>{"POST /desktop/api/subir_avatar.php"})); // no token

        // The upload is the first recorded request, and it carries the session cookie but no csrf
        // field.
        const FakeRequest upload = agency->server.requests().constFirst();
        QCOMPARE(upload.header("Cookie"), agency->lastSession());
        QCOMPARE(upload.header("Accept"), QByteArray("application/json"));
        QCOMPARE(upload.header("X-Requested-With"), QByteArray("XMLHttpRequest"));
        const QByteArray type = upload.header("Content-Type");
        QVERIFY2(type.startsWith("multipart/form-data; boundary="), type.constData());
        // Everything after "boundary=" (9 characters) is the boundary. A quoted boundary such as
        // "\"abc\"" is stripped to abc, since multipart allows both forms.
        QByteArray boundary = type.mid(type.indexOf("boundary=") + 9);
        if (boundary.startsWith('"'))
            boundary = boundary.mid(1, boundary.size() - 2);
        const QByteArray expectedStart = "--" + boundary + "\r\n";
        QVERIFY(upload.body.startsWith(expectedStart));
        QVERIFY(upload.body.endsWith("\r\n--" + boundary + "--\r\n"));
        // The delimiter should appear once at the start and once in the closing line. A third
        // occurrence would mean a second part or a delimiter inside the content.
        QCOMPARE(upload.body.count("--" + boundary), 2); // exactly one part
        // The first blank line ends the part headers. Any CR LF CR LF inside the picture bytes
        // comes later and doesn't affect this indexOf.
        const qsizetype headEnd = upload.body.indexOf("\r\n\r\n");
        const QByteArray partHead = upload.body.mid(expectedStart.size(), headEnd - expectedStart.size());
        // Splitting on LF and trimming removes the CRs. Sorting makes the check independent of the
        // order in which the two part headers are written.
        QList<QByteArray> partHeaders = partHead.split('\n');
        for (QByteArray &header : partHeaders)
            header = header.trimmed();
        std::sort(partHeaders.begin(), partHeaders.end());
        QCOMPARE(partHeaders,
                 (QList<QByteArray>{R"(Content-Disposition: form-data; name="foto"; filename="avatar.jpg")",
                                    "Content-Type: image/jpeg"}));
        // The content starts 4 bytes past the blank line and stops before the closing delimiter.
        // Equality with jpeg proves the bytes, NUL included, arrived unchanged.
        const QByteArray content =
            upload.body.mid(headEnd + 4, upload.body.size() - (headEnd + 4) -
                                             QByteArray("\r\n--" + boundary + "--\r\n").size());
        QCOMPARE(content, jpeg);

        QCOMPARE(changed.count(), 1);
        QCOMPARE(auth->userData().value("foto_perfil").toString(), u"u1_nueva.jpg"_s);
        // avatarUrl is built from the base address, the /uploads/perfiles/ folder and the new
        // foto_perfil name.
        QCOMPARE(auth->avatarUrl(), agency->baseAddress() + "/uploads/perfiles/u1_nueva.jpg");
    }

    // An HTML error page and a JSON array both count as Invalid answers, and a dropped connection
    // counts as Network. These three share one generic message. Only a JSON object with ok false
    // passes the server's own error text through, as Refused.
    void avatarUploadFailures_data() {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<QString>("error");
        QTest::addColumn<FailureKind>("kind");
        QTest::newRow("html") << FakeResponse::html("<h1>413</h1>", 413)
                              << "Error de conexión al subir la foto" << FailureKind::Invalid;
        QTest::newRow("json list") << FakeResponse::json("[]") << "Error de conexión al subir la foto"
                                   << FailureKind::Invalid;
        QTest::newRow("dropped") << FakeResponse::drop() << "Error de conexión al subir la foto"
                                 << FailureKind::Network;
        QTest::newRow("refused") << FakeResponse::json(R"({"ok":false,"error":"Imagen no válida"})")
                                 << "Imagen no válida" << FailureKind::Refused;
    }
    void avatarUploadFailures() {
        QFETCH(FakeResponse, answer);
        QFETCH(QString, error);
        QFETCH(FailureKind, kind);
        signIn();
        agency->protect("POST", "/desktop/api/subir_avatar.php", answer);
        QSignalSpy changed(auth.get(), &AuthService::changed);
        // A few plain bytes are enough, since only the reaction to each answer is under test.
        const QVariantMap result = QCoro::waitFor(auth->subirAvatar("jpeg"));
        QCOMPARE(result.value("ok"), QVariant(false));
        QCOMPARE(result.value("error").toString(), error);
        // failureKind reads the classification back out of the result map, so callers can tell the
        // three kinds of failure apart.
        QCOMPARE(failureKind(result), std::optional(kind));
        QCOMPARE(changed.count(), 0);
        // A failed upload leaves foto_perfil as it was at sign-in.
        QCOMPARE(auth->userData().value("foto_perfil").toString(), u"ana.jpg"_s);
    }

    void noSecretInThePlainFiles() {
        // Only what this run writes counts: the test's folders outlive earlier runs.
        QFile::remove(Preferences::location());
        QDir(DataCache::folder()).removeRecursively();
        // A non-ASCII password lets the scan below look for both its UTF-8 and its percent-encoded
        // form.
        agency->password = "Contraseña-Única-1";
        signIn();
        agency->protect("POST", "/desktop/api/mi_perfil.php", FakeResponse::json(R"({"ok":true})"));
        QVERIFY(
            AuthService::isOk(QCoro::waitFor(auth->cambiarPassword(agency->password, "Otra-Clave-Única-2"))));
        QVERIFY(AuthService::isOk(
            QCoro::waitFor(auth->actualizarPerfil("nuevo@velmora.co", "Ana", "Otra-Clave-Única-2", ""))));
        auth->setTheme(false);
        // setTheme posts without being awaited, so the check polls. Three POSTs (password,
        // profile, theme) mean every write of this run has happened before the files are read.
        QTRY_COMPARE(agency->server.count("POST", "/desktop/api/mi_perfil.php"), 3);
        const QByteArray cookie = agency->lastSession();
        // Only the value after the first '=' is searched for, e.g. "PHPSESSID=abc" gives "abc".
        // That catches the cookie whatever name or format it was stored under.
        const QByteArray cookieValue = cookie.mid(cookie.indexOf('=') + 1);

        const QByteArray files = TestStores::allPlainFiles();
        QVERIFY(files.contains("Ana")); // the preferences were written and are read here
        QVERIFY(QFile::exists(Preferences::location()));
        for (const QString &secret : {u"Contraseña-Única-1"_s, u"Otra-Clave-Única-2"_s}) {
            QVERIFY2(!files.contains(secret.toUtf8()), qPrintable(secret));
            // The percent-encoded form is what a request body written to disk would contain.
            QVERIFY2(!files.contains(QUrl::toPercentEncoding(secret)), qPrintable(secret));
        }
        QVERIFY(!files.contains(cookieValue));
        // Neither key name may appear at all, so the plain files hold no entry for these keys, not
        // even an empty one.
        QVERIFY(!files.contains("auth_password"));
        QVERIFY(!files.contains("session_cookie"));
    }
};

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, which is enough for sockets and
// event loops.
QTEST_GUILESS_MAIN(TestAuthAccount)
#include "tst_auth_account.moc"
