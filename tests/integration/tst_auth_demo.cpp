// The back-office session against the real demo server: sign-in and sign-out, an expired session
// healed silently, own-account changes keeping the stored credentials in step, the profile picture.

#include "demo_server.h"
#include "stores.h"
#include "test_images.h"

#include "services/app_config.h"
#include "services/auth_service.h"
#include "services/secret_store.h"

#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Tests AuthService without a window against two demo servers. One keeps sessions for an hour, and
// the other ends them after three idle seconds, so a four-second sleep forces the service to sign
// in again behind an ordinary request. Each test calls use to point the app config at a server and
// build a new service, and init resets the test stores first, so stored cookie, email and password
// start fresh. Calls are awaited synchronously with QCoro::waitFor. Most assertions compare the
// server's request log, one "METHOD path status" line per request. kPassword is the password the
// tests sign in with.
const QString kPassword = u"velmora2025"_s;

} // namespace

class TestAuthDemo : public QObject {
    Q_OBJECT

    DemoServer server;        // sessions live an hour
    DemoServer shortSessions; // sessions end after 3 idle seconds
    // Replaced by each call to use and destroyed in cleanup; apart from the stores, nothing
    // carries over between tests.
    std::unique_ptr<AuthService> auth;

    // The base address is set before the service is built, so the new service talks to the chosen
    // server.
    void use(const DemoServer &demo) {
        AppConfig::instance().setBaseAddress(demo.baseUrl());
        auth = std::make_unique<AuthService>();
    }
    LoginResult login(const QString &email, const QString &password = kPassword) {
        return QCoro::waitFor(auth->login(email, password));
    }
    // Goes through the service, so the silent sign-in on an expired session applies to it.
    std::optional<HttpResponse> get(const QString &path) { return QCoro::waitFor(auth->get(path)); }

private slots:
    void initTestCase() {
        QVERIFY2(server.start(), qPrintable(server.errorString()));
        DemoServer::Options options;
        options.sessionLifetimeSeconds = 3;
        QVERIFY2(shortSessions.start(options), qPrintable(shortSessions.errorString()));
    }
    void init() { TestStores::reset(); }
    void cleanup() { auth.reset(); }

    void realLogin() {
        use(server);
        server.clearLog();
        QSignalSpy changed(auth.get(), &AuthService::changed);
        // A successful login emits changed exactly once.
        const LoginResult result = login("docente@velmora.co");
        QVERIFY2(result.success, qPrintable(result.message));
        QCOMPARE(changed.count(), 1);
        // A login is three requests: the form is fetched, then posted and answered with a
        // redirect, then the current user is read.
        QCOMPARE(server.requestLog(), (QStringList{"GET /login.php 200", "POST /login.php 302",
                                                   "GET /desktop/api/usuario_actual.php 200"}));
        QVERIFY(auth->isAuthenticated());
        QCOMPARE(auth->email(), u"docente@velmora.co"_s);
        QVERIFY(!auth->nombre().isEmpty());
        QCOMPARE(auth->rol(), u"docente"_s);
        QVERIFY(!auth->esAdmin());
        QCOMPARE(auth->themeMode(), u"light"_s); // the account's theme on the server
        // The stored cookie is only the name=value pair, with none of the attributes that follow
        // ';'.
        const std::optional<QString> cookie = TestStores::secret(AuthKeys::sessionCookie);
        QVERIFY(cookie && cookie->startsWith("PHPSESSID="));
        QVERIFY(!cookie->contains(';'));

        const auto stats = get("/desktop/api/dashboard_stats.php");
        QVERIFY(stats);
        QCOMPARE(stats->status, 200);
        QVERIFY(Http::jsonObject(stats->body)->value("ok").toBool());
        // A write with the new session succeeds too, not only reads.
        const QVariantMap write =
            QCoro::waitFor(auth->post("/desktop/api/mi_perfil.php", {{"accion", "tema"}, {"tema", "light"}}));
        QVERIFY2(AuthService::isOk(write), qPrintable(write.value("error").toString()));
    }

    void refusedLogins_data() {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message");
        // Both refusals carry the same text, so the answer does not tell an unknown account from a
        // wrong password.
        QTest::newRow("wrong password") << "admin@velmora.co"
                                        << "velmora2024"
                                        << "Correo o contraseña incorrectos";
        QTest::newRow("unknown account")
            << "nadie@velmora.co" << kPassword << "Correo o contraseña incorrectos";
    }
    void refusedLogins() {
        QFETCH(QString, email);
        QFETCH(QString, password);
        QFETCH(QString, message);
        use(server);
        const LoginResult result = login(email, password);
        QVERIFY(!result.success);
        QCOMPARE(result.message, message);
        QVERIFY(!auth->isAuthenticated());
        // A refused login stores no password.
        QCOMPARE(TestStores::secret(AuthKeys::password), std::nullopt);
    }

    void accountNotActivatedShowsTheServersText() {
        use(server);
        const LoginResult result = login("nuevo.docente@velmora.co");
        QVERIFY(!result.success);
        QVERIFY2(result.message.contains("no está activada"), qPrintable(result.message));
        // The server's message is passed on with no markup left in it.
        QVERIFY(!result.message.contains('<'));
    }

    void logout() {
        use(server);
        QVERIFY(login("admin@velmora.co").success);
        const QString cookie = *TestStores::secret(AuthKeys::sessionCookie);
        server.clearLog();
        QSignalSpy changed(auth.get(), &AuthService::changed);
        QCoro::waitFor(auth->logout());
        QCOMPARE(changed.count(), 1);
        QVERIFY(!auth->isAuthenticated());
        // left(16) compares only the method and path and leaves out the status.
        QCOMPARE(server.requestLog().value(0).left(16), u"GET /logout.php "_s);
        QCOMPARE(TestStores::secret(AuthKeys::sessionCookie), std::nullopt);
        QCOMPARE(TestStores::secret(AuthKeys::password), std::nullopt);

        // The server ended that session too.
        auto other = std::make_unique<AuthService>();
        // A second service given the old cookie cannot load a session, which shows the server
        // dropped it.
        QCoro::waitFor(SecretStore::instance().write(AuthKeys::sessionCookie, cookie));
        QCoro::waitFor(other->loadSession());
        QVERIFY(!other->isAuthenticated());
    }

    void expiredSessionHealsSilently() {
        use(shortSessions);
        QVERIFY(login("admin@velmora.co").success);
        const QString before = *TestStores::secret(AuthKeys::sessionCookie);
        shortSessions.clearLog();
        // Sleeps past the three-second session lifetime.
        QThread::sleep(4);
        QSignalSpy changed(auth.get(), &AuthService::changed);
        const auto personas = get("/desktop/api/listar_personas.php");
        QVERIFY(personas);
        QCOMPARE(personas->status, 200);
        QVERIFY(Http::jsonObject(personas->body)->value("personas").isArray());
        // The server writes a request's line as it finishes it, which may be just after its answer.
        QTRY_COMPARE(shortSessions.requestLog(),
                     (QStringList{"GET /desktop/api/listar_personas.php 401", "GET /login.php 200",
                                  "POST /login.php 302", "GET /desktop/api/usuario_actual.php 200",
                                  "GET /desktop/api/listar_personas.php 200"}));
        // The silent sign-in emits changed exactly once.
        QCOMPARE(changed.count(), 1);
        const QString after = *TestStores::secret(AuthKeys::sessionCookie);
        QVERIFY(after.startsWith("PHPSESSID="));
        // The retried request ran under a new session cookie.
        QVERIFY(after != before);
    }

    void expiredSessionAtStartHealsSilently() {
        use(shortSessions);
        QVERIFY(login("admin@velmora.co").success);
        QThread::sleep(4);
        shortSessions.clearLog();
        // A second call to use stands for a new run: a new service built on the same stores.
        use(shortSessions); // a new run of the program
        QCoro::waitFor(auth->loadSession());
        QVERIFY(auth->isAuthenticated());
        // At start the stored cookie is refused with 401, a login follows with its own user read,
        // and then the user is read again under the new session.
        QTRY_COMPARE(shortSessions.requestLog(),
                     (QStringList{"GET /desktop/api/usuario_actual.php 401", "GET /login.php 200",
                                  "POST /login.php 302", "GET /desktop/api/usuario_actual.php 200",
                                  "GET /desktop/api/usuario_actual.php 200"}));
    }

    void passwordChangeKeepsSilentReloginWorking() {
        use(shortSessions);
        QVERIFY(login("carolina.mejia@velmora.co").success);
        const QVariantMap answer = QCoro::waitFor(auth->cambiarPassword(kPassword, "nueva-clave-2025"));
        QVERIFY2(AuthService::isOk(answer), qPrintable(answer.value("error").toString()));
        // After the change the stored password is the new one; the later silent sign-in depends on
        // it.
        QCOMPARE(TestStores::secret(AuthKeys::password), std::optional<QString>("nueva-clave-2025"));
        QThread::sleep(4);
        shortSessions.clearLog();
        QCOMPARE(get("/desktop/api/listar_grupos.php")->status, 200);
        // The request succeeded only after a sign-in, which used the stored new password.
        QVERIFY(shortSessions.requestLog().contains("POST /login.php 302"));
        // A refused change keeps the stored password.
        const QVariantMap refused = QCoro::waitFor(auth->cambiarPassword("no-es-esta", "otra-clave-2025"));
        QVERIFY(!AuthService::isOk(refused));
        QCOMPARE(refused.value("error").toString(), u"La contraseña actual no es correcta"_s);
        QCOMPARE(TestStores::secret(AuthKeys::password), std::optional<QString>("nueva-clave-2025"));
    }

    void profileChangeKeepsSilentReloginWorking() {
        use(shortSessions);
        QVERIFY(login("santiago.echeverri@velmora.co").success);
        const QVariantMap answer = QCoro::waitFor(
            auth->actualizarPerfil("santiago.e@velmora.co", "Santiago Echeverri", kPassword, "3001234567"));
        QVERIFY2(AuthService::isOk(answer), qPrintable(answer.value("error").toString()));
        // The new email is kept both in the service and in the store, so the silent sign-in below
        // uses it.
        QCOMPARE(auth->email(), u"santiago.e@velmora.co"_s);
        QCOMPARE(TestStores::secret(AuthKeys::email), std::optional<QString>("santiago.e@velmora.co"));
        QThread::sleep(4);
        shortSessions.clearLog();
        QCOMPARE(get("/desktop/api/listar_grupos.php")->status, 200);
        QVERIFY(shortSessions.requestLog().contains("POST /login.php 302"));
        // The email is still the new one after the sign-in.
        QCOMPARE(auth->email(), u"santiago.e@velmora.co"_s);
    }

    void avatarUpload() {
        use(server);
        QVERIFY(login("direccion@velmora.co").success);
        const QString before = auth->avatarUrl();
        QSignalSpy changed(auth.get(), &AuthService::changed);
        const QVariantMap answer = QCoro::waitFor(
            auth->subirAvatar(TestImages::encoded({64, 64}, QColor(201, 160, 110), "JPEG", 85)));
        QVERIFY2(AuthService::isOk(answer), qPrintable(answer.value("error").toString()));
        QCOMPARE(changed.count(), 1);
        const QString file = answer.value("foto_perfil").toString();
        QVERIFY(!file.isEmpty());
        // The URL is the server's base address, the profile uploads folder and the file name the
        // server returned.
        QCOMPARE(auth->avatarUrl(), server.baseUrl() + "/uploads/perfiles/" + file);
        QVERIFY(auth->avatarUrl() != before);
        // The picture is there, and public.
        QNetworkAccessManager network;
        // A plain network manager with no session cookie, so a 200 here means the picture needs no
        // sign-in.
        QNetworkReply *reply = network.get(QNetworkRequest(QUrl(auth->avatarUrl())));
        QSignalSpy finished(reply, &QNetworkReply::finished);
        QVERIFY(finished.wait(10000));
        QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
        QVERIFY(!QImage::fromData(reply->readAll()).isNull());
        reply->deleteLater();

        // Bytes that are not an image are refused, and the stored picture name stays the one
        // uploaded before.
        const QVariantMap refused = QCoro::waitFor(auth->subirAvatar("no es una imagen"));
        QVERIFY(!AuthService::isOk(refused));
        QVERIFY(!refused.value("error").toString().isEmpty());
        QCOMPARE(auth->userData().value("foto_perfil").toString(), file);
    }
};

QTEST_GUILESS_MAIN(TestAuthDemo)
#include "tst_auth_demo.moc"
