/*
 * Tests how AuthService fails when the server is unreachable, stalls, presents an untrusted
 * certificate or is refused by the configuration. It also tests that session headers never leave
 * the base address's origin. init resets the stores and builds a fresh AuthService, and most tests
 * point AppConfig at a fake server before calling anything. The helper everything starts get,
 * post, postPublic, login and postRaw before waiting on any of them. One scenario therefore checks
 * each entry point's own failure shape: nullopt for raw responses, an ok false map with a message
 * for posts, and a LoginResult message for login.
 */
#include "fake_agency.h"
#include "stores.h"

#include "services/app_config.h"
#include "services/auth_service.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QtTest>

using namespace Qt::StringLiterals;

// A server that is not there, too slow, or not trusted, and addresses that must never be contacted
// or must not receive the session.
class TestAuthFailures : public QObject {
    Q_OBJECT

    std::unique_ptr<AuthService> auth;

    // A loopback port on which nothing listens.
    static QString closedAddress() {
        // Listening on port 0 lets the system pick a free port. Closing it again leaves a loopback
        // port where a connection attempt is refused.
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        const quint16 port = probe.serverPort();
        probe.close();
        return u"http://127.0.0.1:%1"_s.arg(port);
    }

    // Each field keeps one entry point's own result type, so every test can compare against the
    // shape that call returns.
    struct Outcomes {
        std::optional<HttpResponse> get;
        QVariantMap post;
        QVariantMap postPublic;
        LoginResult login;
        std::optional<HttpResponse> postRaw;
    };
    Outcomes everything(const QUrl &rawUrl) {
        // All five calls start before the first waitFor, so they run at the same time and none
        // waits behind another's failure.
        auto get = auth->get("/desktop/api/listar_personas.php");
        auto post = auth->post("/desktop/api/guardar_casting.php", {{"a", "1"}});
        auto postPublic = auth->postPublic({{"accion", "solicitar"}});
        auto login = auth->login("ana@velmora.co", "clave");
        auto postRaw = auth->postRaw(rawUrl, "a=1");
        Outcomes outcomes;
        outcomes.get = QCoro::waitFor(get);
        outcomes.post = QCoro::waitFor(post);
        outcomes.postPublic = QCoro::waitFor(postPublic);
        outcomes.login = QCoro::waitFor(login);
        outcomes.postRaw = QCoro::waitFor(postRaw);
        return outcomes;
    }

private slots:
    void init() {
        TestStores::reset();
        auth = std::make_unique<AuthService>();
    }
    void cleanup() { auth.reset(); }

    void noConnection() {
        const QString address = closedAddress();
        AppConfig::instance().setBaseAddress(address);
        const Outcomes outcomes = everything(QUrl(address + "/desktop/api/guardar_nota.php"));
        // post fails while fetching its csrf token, so it reports the token message. postPublic
        // turns any connection failure into the generic offline text. Only login names the
        // specific cause.
        QCOMPARE(outcomes.get, std::nullopt);
        QCOMPARE(outcomes.post.value("ok"), QVariant(false));
        QCOMPARE(outcomes.post.value("error").toString(), u"No se pudo obtener token de seguridad"_s);
        QCOMPARE(outcomes.postPublic.value("error").toString(),
                 u"Sin conexión. Revisa tu internet e inténtalo de nuevo."_s);
        QVERIFY(!outcomes.login.success);
        QCOMPARE(outcomes.login.message, u"Error de conexión: el servidor rechazó la conexión"_s);
        QCOMPARE(outcomes.postRaw, std::nullopt);
    }

    void selfSignedCertificateIsRejected() {
        FakeServer tls;
        // listenTls needs openssl to make a self-signed certificate. Without one the test is
        // skipped rather than failed.
        if (!tls.listenTls())
            QSKIP("openssl could not make a certificate");
        // Every route is scripted, so any failure here can only come from the certificate and not
        // from a missing route.
        tls.on("GET", "/desktop/api/listar_personas.php", FakeResponse::json(R"({"ok":true})"));
        tls.on("GET", "/desktop/api/csrf_token.php", FakeResponse::json(R"({"csrf":"t"})"));
        tls.on("POST", "/desktop/api/recuperar_password.php", FakeResponse::json(R"({"ok":true})"));
        tls.on("GET", "/login.php", FakeResponse::html(R"(<input name="csrf" value="t">)"));
        AppConfig::instance().setBaseAddress(tls.baseAddress());
        QVERIFY(tls.baseAddress().startsWith("https://127.0.0.1:"));
        const Outcomes outcomes = everything(QUrl(tls.baseAddress() + "/desktop/api/guardar_nota.php"));
        QCOMPARE(outcomes.get, std::nullopt);
        QCOMPARE(outcomes.post.value("error").toString(), u"No se pudo obtener token de seguridad"_s);
        QCOMPARE(outcomes.postPublic.value("error").toString(),
                 u"Sin conexión. Revisa tu internet e inténtalo de nuevo."_s);
        QCOMPARE(outcomes.login.message, u"Error de conexión: el certificado del servidor no es válido"_s);
        QCOMPARE(outcomes.postRaw, std::nullopt);
        QVERIFY(tls.requests().isEmpty()); // nothing got through the handshake
    }

    // The longest test: each request waits out its 20 seconds, all at the same time.
    void slowServerTimesOut() {
        FakeAgency agency;
        AppConfig::instance().setBaseAddress(agency.baseAddress());
        // The login runs before any delay is scripted, so the later protected calls have a session
        // and wait out their own timeout instead of failing sooner.
        QVERIFY(QCoro::waitFor(auth->login(agency.email, agency.password)).success);
        // A 26-second delay is past the 20-second limit and past the 25-second bound below, so
        // every call has to give up by timeout.
        const FakeResponse late = FakeResponse::json(R"({"ok":true})").delay(26000);
        agency.protect("GET", "/desktop/api/listar_personas.php", late);
        agency.protect("POST", "/desktop/api/guardar_casting.php", late);
        agency.server.on("POST", "/desktop/api/recuperar_password.php", late);
        agency.server.on("POST", "/desktop/api/guardar_nota.php", late);
        // onNext stalls only the next login POST, the one started below, and not the sign-in that
        // has already finished.
        agency.server.onNext("POST", "/login.php", FakeResponse::redirect("/dashboard.php").delay(26000));

        QElapsedTimer clock;
        clock.start();
        auto get = auth->get("/desktop/api/listar_personas.php");
        auto post = auth->post("/desktop/api/guardar_casting.php", {{"a", "1"}});
        auto postPublic = auth->postPublic({{"accion", "solicitar"}});
        auto postRaw = auth->postRaw(QUrl(agency.baseAddress() + "/desktop/api/guardar_nota.php"), "a=1");
        auto login = auth->login(agency.email, agency.password);
        QCOMPARE(QCoro::waitFor(get), std::nullopt);
        QCOMPARE(QCoro::waitFor(post).value("error").toString(),
                 u"Error de conexión: tiempo de espera agotado"_s);
        QCOMPARE(QCoro::waitFor(postPublic).value("error").toString(),
                 u"Sin conexión. Revisa tu internet e inténtalo de nuevo."_s);
        QCOMPARE(QCoro::waitFor(postRaw), std::nullopt);
        QCOMPARE(QCoro::waitFor(login).message, u"Error de conexión: tiempo de espera agotado"_s);
        const qint64 elapsed = clock.elapsed();
        // At least 19.5 s shows that no call gave up early. Under 25 s shows that the five timed
        // out in parallel, since one after another would take about 100 s, and that none waited
        // for the delayed answers.
        QVERIFY2(elapsed >= 19500 && elapsed < 25000, qPrintable(QString::number(elapsed)));
    }

    // A server that takes the connection and then says nothing: the form login gives up like every
    // other request, on the login page as well as on the form, instead of keeping start-up waiting.
    void stalledLoginAnswerGivesUp_data() {
        QTest::addColumn<QByteArray>("method");
        QTest::newRow("login page") << QByteArray("GET");
        QTest::newRow("login form") << QByteArray("POST");
    }
    void stalledLoginAnswerGivesUp() {
        QFETCH(QByteArray, method);
        FakeAgency agency;
        AppConfig::instance().setBaseAddress(agency.baseAddress());
        // The limit drops to 500 ms, far below the 8-second stall, so the test stays short.
        auth->setRequestTimeout(500);
        // The GET row stalls the page that carries the login token. The POST row stalls a redirect
        // with a cookie that would otherwise count as a successful login.
        const FakeResponse stalled =
            method == "GET" ? FakeResponse::html(R"(<input name="csrf" value="login-token-1">)").delay(8000)
                            : FakeResponse::redirect("/dashboard.php")
                                  .header("Set-Cookie", "PHPSESSID=lenta")
                                  .delay(8000);
        agency.server.onNext(method, "/login.php", stalled);
        // The stalled cookie is registered as a valid session. Had the answer come in time the
        // login would have succeeded, so the failure can only come from the timeout.
        agency.addSession("PHPSESSID=lenta");
        QSignalSpy changed(auth.get(), &AuthService::changed);
        QElapsedTimer clock;
        clock.start();
        const LoginResult result = QCoro::waitFor(auth->login(agency.email, agency.password));
        // The 6-second bound is below the 8-second stall, which proves that the client stopped
        // waiting on its own.
        QVERIFY2(clock.elapsed() < 6000, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(!result.success);
        QCOMPARE(result.message, u"Error de conexión: tiempo de espera agotado"_s);
        QCOMPARE(result.failure, LoginFailure::NoConnection);
        QVERIFY(!auth->isAuthenticated());
        QCOMPARE(changed.count(), 0);
        // A login that timed out stores no password and emits no change.
        QCOMPARE(TestStores::secret(AuthKeys::password), std::nullopt);
    }

    // An answer that comes within the limit is waited for, however slow.
    void slowLoginAnswerIsWaitedFor() {
        FakeAgency agency;
        AppConfig::instance().setBaseAddress(agency.baseAddress());
        // The 1.5-second answer falls within the 4-second limit, so it must be waited for even
        // though it is slow.
        auth->setRequestTimeout(4000);
        agency.server.onNext(
            "POST", "/login.php",
            FakeResponse::redirect("/dashboard.php").header("Set-Cookie", "PHPSESSID=lenta").delay(1500));
        agency.addSession("PHPSESSID=lenta");
        const LoginResult result = QCoro::waitFor(auth->login(agency.email, agency.password));
        QVERIFY2(result.success, qPrintable(result.message));
    }

    void refusedBaseAddressSendsNothing() {
        // Plain http to a host that is not loopback makes AppConfig invalid. Every entry point
        // must then fail without sending anything.
        AppConfig::instance().setBaseAddress("http://app.velmora.co");
        QVERIFY(!AppConfig::instance().isValid());
        const Outcomes outcomes = everything(QUrl("http://app.velmora.co/desktop/api/guardar_nota.php"));
        QCOMPARE(outcomes.get, std::nullopt);
        QCOMPARE(outcomes.post.value("error").toString(), u"No se pudo obtener token de seguridad"_s);
        QCOMPARE(outcomes.postPublic.value("error").toString(),
                 u"Sin conexión. Revisa tu internet e inténtalo de nuevo."_s);
        // login reports AppConfig's own error text after its usual prefix.
        QCOMPARE(outcomes.login.message, "Error de conexión: " + AppConfig::instance().error());
        QCOMPARE(outcomes.postRaw, std::nullopt);
        // Without an accepted base address, avatarUrl stays empty.
        QCOMPARE(auth->avatarUrl(), QString());
    }

    void fullAddressesFollowTheSameRule() {
        FakeAgency agency;
        AppConfig::instance().setBaseAddress(agency.baseAddress());
        agency.server.on("POST", "/x.php", FakeResponse::json("{}"));
        // Plain http to a host that is not loopback is refused before anything is sent.
        QCOMPARE(QCoro::waitFor(auth->postRaw(QUrl("http://example.com/x.php"), "a=1")), std::nullopt);
        // A scheme other than http or https is refused even on loopback.
        QCOMPARE(QCoro::waitFor(auth->postRaw(QUrl("ftp://127.0.0.1/x.php"), "a=1")), std::nullopt);
        // A loopback http address on the configured server passes, so an answer comes back.
        QVERIFY(QCoro::waitFor(auth->postRaw(QUrl(agency.baseAddress() + "/x.php"), "a=1")));
    }

    void sessionHeadersStayOnTheServersOrigin() {
        FakeAgency agency;
        FakeServer other;
        QVERIFY(other.listen());
        AppConfig::instance().setBaseAddress(agency.baseAddress());
        QVERIFY(QCoro::waitFor(auth->login(agency.email, agency.password)).success);
        const QByteArray cookie = agency.lastSession();

        // The same scheme, host and port as the base address get the full session headers,
        // whatever the path.
        QCOMPARE(auth->sessionHeadersFor(QUrl(agency.baseAddress() + "/uploads/fotos/a.jpg")),
                 auth->sessionHeaders());
        QCOMPARE(auth->sessionHeadersFor(QUrl(other.baseAddress() + "/a.jpg")), Http::Headers());
        // These two keep the port but change the scheme, or write the host as localhost instead of
        // 127.0.0.1. Either change alone makes the address a different origin.
        QCOMPARE(auth->sessionHeadersFor(QUrl("https://127.0.0.1:" + QString::number(agency.server.port()))),
                 Http::Headers()); // another scheme
        QCOMPARE(auth->sessionHeadersFor(QUrl("http://localhost:" + QString::number(agency.server.port()))),
                 Http::Headers()); // another host name

        // A full address on another origin gets the form, not the session.
        other.on("POST", "/x.php", FakeResponse::json("{}"));
        QVERIFY(QCoro::waitFor(auth->postRaw(QUrl(other.baseAddress() + "/x.php"), "a=1")));
        // The request to the other origin is still sent, but it carries neither the cookie nor the
        // X-Requested-With marker.
        QCOMPARE(other.requests().constLast().headerCount("Cookie"), 0);
        QCOMPARE(other.requests().constLast().headerCount("X-Requested-With"), 0);

        // A redirect to another origin is not followed with the session.
        agency.protect("GET", "/desktop/api/fotos_polaroid.php",
                       FakeResponse::redirect((other.baseAddress() + "/robar.php").toUtf8()));
        other.on("GET", "/robar.php", FakeResponse::json("{}"));
        // The redirect is not followed: get returns nullopt and the other server records no
        // request.
        QCOMPARE(QCoro::waitFor(auth->get("/desktop/api/fotos_polaroid.php")), std::nullopt);
        QCOMPARE(other.count("GET", "/robar.php"), 0);

        // A same-origin redirect is followed with the session.
        agency.protect("GET", "/desktop/api/viejo.php", FakeResponse::redirect("/desktop/api/nuevo.php"));
        agency.protect("GET", "/desktop/api/nuevo.php", FakeResponse::json(R"({"ok":true})"));
        const auto moved = QCoro::waitFor(auth->get("/desktop/api/viejo.php"));
        QVERIFY(moved);
        QCOMPARE(moved->status, 200);
        // The followed redirect's request, the last one recorded, carries the session cookie from
        // login.
        QCOMPARE(agency.server.requests().constLast().header("Cookie"), cookie);
    }

    void pathsCannotMoveTheHost() {
        FakeAgency agency;
        FakeServer other;
        QVERIFY(other.listen());
        AppConfig::instance().setBaseAddress(agency.baseAddress());
        QVERIFY(QCoro::waitFor(auth->login(agency.email, agency.password)).success);
        // Appended as text, a path without its leading "/" would make the base address a user name.
        other.on("GET", "/x.php", FakeResponse::json("{}"));
        QCOMPARE(QCoro::waitFor(auth->get("@127.0.0.1:" + QString::number(other.port()) + "/x.php")),
                 std::nullopt);
        QVERIFY(other.requests().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestAuthFailures)
#include "tst_auth_failures.moc"
