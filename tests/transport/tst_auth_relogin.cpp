/*
 * Drives AuthService against a scripted agency server to check what happens when a session cookie
 * expires. A request refused with 401 sets off a silent re-login that concurrent callers share,
 * and its outcome decides whether the stored cookie, credentials, user record and caches are kept
 * or cleared. Each slot starts a fresh fake agency in init and stops it in cleanup; signIn, agency
 * and auth come from AgencySession, and restart rebuilds the service to imitate a new start of the
 * program. Assertions read the server's recorded request lines and headers, the secret and
 * preference stores, and how often changed fires.
 */
#include "photo_cache.h"
#include "service_session.h"
#include "stores.h"

#include "services/auth_service.h"
#include "services/data_cache.h"
#include "services/preferences.h"
#include "services/secret_store.h"

#include <QSignalSpy>
#include <QtTest>

using namespace Qt::StringLiterals;

// Expired sessions: the single-flight silent re-login, what is forgotten and what is kept, start-up
// restoration and sign-out.
class TestAuthRelogin : public QObject, AgencySession {
    Q_OBJECT

    // What a fresh start of the program finds in the stores.
    void restart() {
        // Replacing the service drops the old object's in-memory session, so what the new one
        // knows after loadSession comes from the stores.
        auth = std::make_unique<AuthService>();
        // agency is null in the tests that reset it to leave no server; clearing the log first
        // makes lines() afterwards show only start-up traffic.
        if (agency)
            agency->server.clearRequests();
        QCoro::waitFor(auth->loadSession());
    }
    // Builds the "METHOD path" form used by the server's lines() log, e.g. line("GET",
    // "/login.php") gives "GET /login.php".
    static QByteArray line(const QByteArray &method, const QByteArray &path) { return method + ' ' + path; }

private slots:
    // The tests rely on these protected routes refusing an expired cookie with 401 and returning
    // the empty ok list once the re-login has issued a new one.
    void init() {
        startAgency();
        agency->protect("GET", "/desktop/api/listar_personas.php",
                        FakeResponse::json(R"({"ok":true,"personas":[]})"));
        agency->protect("GET", "/desktop/api/listar_grupos.php",
                        FakeResponse::json(R"({"ok":true,"grupos":[]})"));
        agency->protect("GET", "/desktop/api/castings.php",
                        FakeResponse::json(R"({"ok":true,"castings":[]})"));
    }
    void cleanup() { stopAgency(); }

    void concurrent401sShareOneLogin() {
        signIn();
        // Kept before expiry because lastSession() moves to the new cookie once the re-login
        // succeeds, as the checks at the end compare against.
        const QByteArray oldSession = agency->lastSession();
        agency->expireSessions();
        // Answers to the expired session come back only after every request has been sent.
        for (const QByteArray path : {"/desktop/api/listar_personas.php", "/desktop/api/listar_grupos.php",
                                      "/desktop/api/castings.php"}) {
            // onNext queues a one-shot 401 per path; the 300 ms delay keeps all three first tries
            // in flight together, so each 401 arrives while the others are still pending, which is
            // what must end in a single shared login.
            agency->server.onNext("GET", path, FakeResponse::json(R"({"ok":false})", 401).delay(300));
        }
        // Created after signIn so only emissions caused by the heal are counted.
        QSignalSpy changed(auth.get(), &AuthService::changed);
        auto a = auth->get("/desktop/api/listar_personas.php");
        auto b = auth->get("/desktop/api/listar_grupos.php");
        auto c = auth->get("/desktop/api/castings.php");
        const auto ra = QCoro::waitFor(a);
        const auto rb = QCoro::waitFor(b);
        const auto rc = QCoro::waitFor(c);
        QVERIFY(ra && rb && rc);
        QCOMPARE(ra->status, 200);
        QCOMPARE(rb->status, 200);
        QCOMPARE(rc->status, 200);
        QCOMPARE(rc->body, QByteArray(R"({"ok":true,"castings":[]})"));

        // One GET and one POST of the login form plus one profile fetch show the three 401s joined
        // one re-login rather than starting three.
        QCOMPARE(agency->server.count("GET", "/login.php"), 1);
        QCOMPARE(agency->server.count("POST", "/login.php"), 1);
        QCOMPARE(agency->server.count("GET", "/desktop/api/usuario_actual.php"), 1);
        for (const QByteArray path : {"/desktop/api/listar_personas.php", "/desktop/api/listar_grupos.php",
                                      "/desktop/api/castings.php"}) {
            // Each list path is seen twice: the refused first try and one retry with the new
            // cookie.
            QCOMPARE(agency->server.count("GET", path), 2);
        }
        // The three first tries carry the old cookie, everything after the login the new one.
        const QList<FakeRequest> requests = agency->server.requests();
        // 9 = 3 first tries + 3 login steps (form, post, profile) + 3 retries, in that order.
        QCOMPARE(requests.size(), 9);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(requests[i].header("Cookie"), oldSession);
        QCOMPARE(requests[3].line(), QByteArray("GET /login.php"));
        QCOMPARE(requests[4].line(), QByteArray("POST /login.php"));
        QCOMPARE(requests[5].line(), QByteArray("GET /desktop/api/usuario_actual.php"));
        // Index 5 is the profile fetch, so the login's own follow-up request and all three retries
        // carry the new cookie.
        for (int i = 5; i < 9; ++i)
            QCOMPARE(requests[i].header("Cookie"), agency->lastSession());
        // One changed emission for the whole heal, not one per refused request.
        QCOMPARE(changed.count(), 1);
        // The new cookie is written to the secret store, so the next start finds it.
        QCOMPARE(TestStores::secret(AuthKeys::sessionCookie), std::optional<QString>(agency->lastSession()));
    }

    // After a successful re-login the retried request is not retried again: its second 401 goes
    // back to the caller with its own body.
    void second401AfterReloginIsReturned() {
        signIn();
        agency->expireSessions();
        // Two one-shot 401s: the first sets off the re-login, the second is what the retry meets,
        // which the distinct body lets the test tell apart.
        agency->server.onNext("GET", "/desktop/api/listar_personas.php", FakeResponse::json("{}", 401));
        agency->server.onNext("GET", "/desktop/api/listar_personas.php",
                              FakeResponse::json(R"({"otra":1})", 401));
        const auto response = QCoro::waitFor(auth->get("/desktop/api/listar_personas.php"));
        QVERIFY(response);
        QCOMPARE(response->status, 401);
        QCOMPARE(response->body, QByteArray(R"({"otra":1})"));
        // Exactly one re-login and one retry; a loop of logins would add more lines.
        QCOMPARE(
            agency->server.lines(),
            (QList<QByteArray>{line("GET", "/desktop/api/listar_personas.php"), line("GET", "/login.php"),
                               line("POST", "/login.php"), line("GET", "/desktop/api/usuario_actual.php"),
                               line("GET", "/desktop/api/listar_personas.php")}));
        QVERIFY(auth->isAuthenticated()); // healed session, only that request was refused
    }

    void expired401WithoutCredentialsForgetsSession() {
        signIn();
        // Credentials never stored (a record and a cookie left by an earlier run, say).
        QCoro::waitFor(SecretStore::instance().remove(AuthKeys::email));
        QCoro::waitFor(SecretStore::instance().remove(AuthKeys::password));
        // Restarting reloads the remaining cookie and user record, so the service is authenticated
        // yet has no credentials to log in again with.
        restart();
        QVERIFY(auth->isAuthenticated());
        agency->expireSessions();
        // Drops the start-up profile check from the log so only the request under test remains.
        agency->server.clearRequests();
        QSignalSpy changed(auth.get(), &AuthService::changed);
        const auto response = QCoro::waitFor(auth->get("/desktop/api/listar_personas.php"));
        QVERIFY(response);
        QCOMPARE(response->status, 401);
        // No login request at all: without stored credentials there is nothing to post.
        QCOMPARE(agency->server.lines(),
                 (QList<QByteArray>{line("GET", "/desktop/api/listar_personas.php")}));
        QCOMPARE(changed.count(), 1);
        QVERIFY(!auth->isAuthenticated());
        QVERIFY(!auth->hasUserData());
        QCOMPARE(TestStores::secret(AuthKeys::sessionCookie), std::nullopt);
        QVERIFY(!Preferences::contains(AuthKeys::userData));
        // With the cookie forgotten, sessionHeaders no longer leads with a Cookie entry.
        QCOMPARE(auth->sessionHeaders().constFirst().first, QByteArray("Accept"));
    }

    void reloginWithoutNetworkKeepsEverything() {
        signIn();
        agency->expireSessions();
        // Dropping the login page's connection makes the re-login fail as a network error, which
        // must not be read as the credentials being wrong.
        agency->server.handle("GET", "/login.php", [](const FakeRequest &) { return FakeResponse::drop(); });
        QSignalSpy changed(auth.get(), &AuthService::changed);
        const auto response = QCoro::waitFor(auth->get("/desktop/api/listar_personas.php"));
        QVERIFY(response);
        QCOMPARE(response->status, 401);
        // No changed signal and every stored value unchanged: a failed re-login for lack of
        // network leaves the user signed in with the stale cookie.
        QCOMPARE(changed.count(), 0);
        QVERIFY(auth->isAuthenticated());
        QCOMPARE(TestStores::secret(AuthKeys::password), std::optional<QString>(agency->password));
        QCOMPARE(TestStores::secret(AuthKeys::sessionCookie), std::optional<QString>(agency->lastSession()));
    }

    // Neither a 500 nor an error box lacking the expected text proves the credentials wrong, so
    // both rows must keep them.
    void reloginKeepsCredentialsOnOtherFailures_data() {
        QTest::addColumn<FakeResponse>("form");
        QTest::newRow("server error") << FakeResponse::html("", 500);
        QTest::newRow("error box without the word")
            << FakeResponse::html(R"(<div class="error-box">Token vencido</div>)");
    }
    void reloginKeepsCredentialsOnOtherFailures() {
        QFETCH(FakeResponse, form);
        signIn();
        agency->expireSessions();
        // Only the form POST is replaced; the GET of the login page still gets the normal answer.
        agency->server.onNext("POST", "/login.php", form);
        const auto response = QCoro::waitFor(auth->get("/desktop/api/listar_personas.php"));
        QCOMPARE(response->status, 401);
        QVERIFY(auth->isAuthenticated());
        QCOMPARE(TestStores::secret(AuthKeys::email), std::optional<QString>(agency->email));
        QCOMPARE(TestStores::secret(AuthKeys::password), std::optional<QString>(agency->password));
    }

    // A 302 back to the login page with an error query, and an error box with the rejection text,
    // both count as refused credentials.
    void rejectedCredentialsAreForgotten_data() {
        QTest::addColumn<FakeResponse>("form");
        QTest::newRow("302 back to login") << FakeResponse::redirect("/login.php?error=1");
        QTest::newRow("error box") << FakeResponse::html(R"(<div class="error-box">Datos incorrectos</div>)");
    }
    void rejectedCredentialsAreForgotten() {
        QFETCH(FakeResponse, form);
        signIn();
        // A cached list is saved first so the test can show the rejection also empties DataCache.
        QCoro::waitFor(DataCache::save("personas", QVariantList{1}));
        agency->expireSessions();
        agency->server.onNext("POST", "/login.php", form);
        QSignalSpy changed(auth.get(), &AuthService::changed);
        const auto response = QCoro::waitFor(auth->get("/desktop/api/listar_personas.php"));
        QCOMPARE(response->status, 401);
        // At least once, since clearing may emit more than one change; only that the state changed
        // is required.
        QVERIFY(changed.count() >= 1);
        QVERIFY(!auth->isAuthenticated());
        for (const QString &key : {AuthKeys::sessionCookie, AuthKeys::email, AuthKeys::password})
            QCOMPARE(TestStores::secret(key), std::nullopt);
        QVERIFY(!Preferences::contains(AuthKeys::userData));
        // The list copies go with the session.
        QCOMPARE(QCoro::waitFor(DataCache::load("personas")), std::nullopt);
        // Nothing is left to try with.
        agency->server.clearRequests();
        QCoro::waitFor(auth->get("/desktop/api/listar_personas.php"));
        // With credentials gone, the second 401 cannot start a login.
        QCOMPARE(agency->server.count("POST", "/login.php"), 0);
    }

    // Whatever ends the session leaves neither list copies nor photos behind for the next person at
    // this computer.
    void endingTheSessionClearsTheCaches_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("sign-out") << "logout";
        QTest::newRow("expired, no stored credentials") << "sin credenciales";
        QTest::newRow("stored credentials refused") << "rechazadas";
    }
    void endingTheSessionClearsTheCaches() {
        QFETCH(QString, how);
        signIn();
        // Same set-up as expired401WithoutCredentialsForgetsSession: credentials removed and the
        // service restarted from the remaining cookie and record.
        if (how == "sin credenciales") {
            QCoro::waitFor(SecretStore::instance().remove(AuthKeys::email));
            QCoro::waitFor(SecretStore::instance().remove(AuthKeys::password));
            restart();
        }
        const QUrl foto(agency->baseAddress() + "/uploads/fotos/ana.jpg");
        QCoro::waitFor(DataCache::save("personas", QVariantList{1}));
        PhotoCache::put(foto);
        QVERIFY(PhotoCache::holds(foto));
        // The three rows end the session through logout, a 401 with no credentials, or a 401 whose
        // re-login is redirected back with an error.
        if (how == "logout") {
            QCoro::waitFor(auth->logout());
        } else {
            agency->expireSessions();
            if (how == "rechazadas")
                agency->server.onNext("POST", "/login.php", FakeResponse::redirect("/login.php?error=1"));
            QCoro::waitFor(auth->get("/desktop/api/listar_personas.php"));
        }
        QVERIFY(!auth->isAuthenticated());
        QCOMPARE(QCoro::waitFor(DataCache::load("personas")), std::nullopt);
        QVERIFY(!PhotoCache::holds(foto));
    }

    // post first fetches a CSRF token; that GET meeting the expired session is what sets off the
    // re-login, and the token is fetched again before the POST goes out.
    void postTokenFetchHealsSession() {
        signIn();
        agency->expireSessions();
        agency->protect("POST", "/desktop/api/guardar_grupo.php", FakeResponse::json(R"({"ok":true})"));
        const QVariantMap answer =
            QCoro::waitFor(auth->post("/desktop/api/guardar_grupo.php", {{"nombre", "G"}}));
        QVERIFY(AuthService::isOk(answer));
        // The POST itself is sent once, only after healing, so no write is made with a stale token
        // or cookie.
        QCOMPARE(
            agency->server.lines(),
            (QList<QByteArray>{line("GET", "/desktop/api/csrf_token.php"), line("GET", "/login.php"),
                               line("POST", "/login.php"), line("GET", "/desktop/api/usuario_actual.php"),
                               line("GET", "/desktop/api/csrf_token.php"),
                               line("POST", "/desktop/api/guardar_grupo.php")}));
    }

    // A cookie that still works is checked with one profile fetch and no login.
    void startWithValidCookie() {
        signIn();
        // Changing the profile after signIn shows restart takes the name from the server's answer
        // rather than from the record stored at sign-in.
        agency->profile = R"({"ok":true,"nombre":"Ana María","rol":"admin"})";
        restart();
        QVERIFY(auth->isAuthenticated());
        QCOMPARE(auth->nombre(), u"Ana María"_s);
        QCOMPARE(agency->server.lines(), (QList<QByteArray>{line("GET", "/desktop/api/usuario_actual.php")}));
    }

    void startWithExpiredCookieHealsSilently() {
        signIn();
        agency->expireSessions();
        restart();
        QVERIFY(auth->isAuthenticated());
        // Five lines: the start-up check refused, the login's GET, POST and its own profile fetch,
        // then the start-up check retried with the new cookie.
        QCOMPARE(
            agency->server.lines(),
            (QList<QByteArray>{line("GET", "/desktop/api/usuario_actual.php"), line("GET", "/login.php"),
                               line("POST", "/login.php"), line("GET", "/desktop/api/usuario_actual.php"),
                               line("GET", "/desktop/api/usuario_actual.php")}));
        // The cookie from the silent login replaces the expired one in the store.
        QCOMPARE(TestStores::secret(AuthKeys::sessionCookie), std::optional<QString>(agency->lastSession()));
    }

    // With credentials but no cookie, start-up logs in straight away, without a first profile
    // check.
    void startWithCredentialsOnly() {
        signIn();
        QCoro::waitFor(SecretStore::instance().remove(AuthKeys::sessionCookie));
        restart();
        QVERIFY(auth->isAuthenticated());
        QCOMPARE(agency->server.lines(),
                 (QList<QByteArray>{line("GET", "/login.php"), line("POST", "/login.php"),
                                    line("GET", "/desktop/api/usuario_actual.php")}));
    }

    // With no server the stored cookie and user record are kept as they are; the name shown comes
    // from the record written at signIn.
    void startWithoutNetworkKeepsStoredSession() {
        signIn();
        agency.reset(); // nothing listens any more
        restart();
        QVERIFY(auth->isAuthenticated());
        QCOMPARE(auth->nombre(), u"Ana Ríos"_s);
    }

    // The failed login here is a network failure, so the stored credentials and record still count
    // as signed in.
    void startWithCredentialsAndRecordButNoCookieOrNetwork() {
        signIn();
        QCoro::waitFor(SecretStore::instance().remove(AuthKeys::sessionCookie));
        agency.reset();
        restart();
        QVERIFY(auth->isAuthenticated());
    }

    void storedRecordThatIsNotAnObjectIsIgnored_data() {
        QTest::addColumn<QString>("stored");
        QTest::newRow("list") << "[1,2]";
        QTest::newRow("text") << "no es json";
        QTest::newRow("number") << "42";
    }
    // A stored user record that is not a JSON object leaves no user data and no session, even with
    // the cookie still stored.
    void storedRecordThatIsNotAnObjectIsIgnored() {
        QFETCH(QString, stored);
        signIn();
        Preferences::setValue(AuthKeys::userData, stored);
        // No server, so the outcome depends only on the stored record.
        agency.reset();
        restart();
        QVERIFY(!auth->hasUserData());
        QVERIFY(!auth->isAuthenticated());
    }

    // Only the exact value "light" gives a light theme; any other value or none gives dark.
    void startThemeFromPreferences_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << "light" << false;
        QTest::newRow("dark") << "dark" << true;
        QTest::newRow("other") << "claro" << true;
        QTest::newRow("missing") << "" << true;
    }
    void startThemeFromPreferences() {
        QFETCH(QString, stored);
        QFETCH(bool, dark);
        // The missing row stores nothing, leaving the key absent.
        if (!stored.isEmpty())
            Preferences::setValue(AuthKeys::themeMode, stored);
        restart();
        QCOMPARE(auth->isDark(), dark);
        QVERIFY(agency->server.lines().isEmpty()); // nothing stored, nothing to check
    }

    void logoutForgetsEverythingButPreferences() {
        signIn();
        Preferences::setValue(AuthKeys::themeMode, "light");
        Preferences::setValue("start_tab_all_index", 2);
        QCoro::waitFor(DataCache::save("personas", QVariantList{1, 2}));
        // on sets a standing answer for every logout request, unlike the one-shot onNext.
        agency->server.on("GET", "/logout.php", FakeResponse::redirect("/login.php"));
        QSignalSpy changed(auth.get(), &AuthService::changed);
        QCoro::waitFor(auth->logout());
        // The logout GET is the first request and still carries the session cookie.
        QCOMPARE(agency->server.requests().constFirst().line(), QByteArray("GET /logout.php"));
        QCOMPARE(agency->server.requests().constFirst().header("Cookie"), agency->lastSession());
        QCOMPARE(changed.count(), 1);
        QVERIFY(!auth->isAuthenticated());
        QVERIFY(!auth->hasUserData());
        for (const QString &key : {AuthKeys::sessionCookie, AuthKeys::email, AuthKeys::password})
            QCOMPARE(TestStores::secret(key), std::nullopt);
        QVERIFY(!Preferences::contains(AuthKeys::userData));
        QCOMPARE(QCoro::waitFor(DataCache::load("personas")), std::nullopt);
        // Theme and other preferences survive logout; only session data is cleared.
        QCOMPARE(Preferences::text(AuthKeys::themeMode), u"light"_s);
        QCOMPARE(Preferences::value("start_tab_all_index").toInt(), 2);
        // Removed so the extra preference does not reach later tests.
        Preferences::remove("start_tab_all_index");
    }

    // Signing out never signs in: with an expired session and stored credentials the sign-out goes
    // once to the server, is refused there, and everything is forgotten here without a login.
    void logoutWithExpiredSessionDoesNotSignIn() {
        signIn();
        // protect makes the server refuse the logout because the session is expired.
        agency->protect("GET", "/logout.php", FakeResponse::redirect("/login.php"));
        agency->expireSessions();
        QSignalSpy changed(auth.get(), &AuthService::changed);
        QCoro::waitFor(auth->logout());
        QCOMPARE(agency->server.lines(), QList<QByteArray>{line("GET", "/logout.php")});
        QCOMPARE(changed.count(), 1);
        QVERIFY(!auth->isAuthenticated());
        for (const QString &key : {AuthKeys::sessionCookie, AuthKeys::email, AuthKeys::password})
            QCOMPARE(TestStores::secret(key), std::nullopt);
    }

    // A read refused for an expired session sets off a silent re-login; the user signs out while the
    // server is still answering it. The late answer must not sign the user in again.
    void reloginUnderWayWhenSigningOutIsDropped() {
        signIn();
        agency->expireSessions();
        agency->server.onNext("GET", "/desktop/api/listar_personas.php",
                              FakeResponse::json(R"({"ok":false})", 401));
        // Registers the late cookie as one the server accepts, so only the client's handling can
        // keep the late login from taking effect.
        agency->addSession("PHPSESSID=tarde");
        // The 600 ms delay holds the login POST open long enough for logout to run while it is
        // pending.
        agency->server.onNext("POST", "/login.php",
                              FakeResponse::redirect("/dashboard.php")
                                  .header("Set-Cookie", "PHPSESSID=tarde; path=/; HttpOnly")
                                  .delay(600));
        agency->server.on("GET", "/logout.php", FakeResponse::redirect("/login.php"));
        auto lectura = auth->get("/desktop/api/listar_personas.php");
        // Spins the event loop until the login POST has reached the server, so logout starts with
        // the re-login under way.
        QTRY_COMPARE(agency->server.count("POST", "/login.php"), 1);
        QCoro::waitFor(auth->logout());
        QCoro::waitFor(lectura);
        QVERIFY(!auth->isAuthenticated());
        QVERIFY(!auth->hasUserData());
        for (const QString &key : {AuthKeys::sessionCookie, AuthKeys::email, AuthKeys::password})
            QCOMPARE(TestStores::secret(key), std::nullopt);
        // No profile fetch: the late login answer was dropped before the step that follows a login
        // POST in the other tests.
        QCOMPARE(agency->server.count("GET", "/desktop/api/usuario_actual.php"), 0);
    }

    // Logout with no reachable server still clears the local credentials.
    void logoutWithoutServer() {
        signIn();
        agency.reset();
        QCoro::waitFor(auth->logout());
        QVERIFY(!auth->isAuthenticated());
        QCOMPARE(TestStores::secret(AuthKeys::password), std::nullopt);
    }
};

// Runs the slots under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestAuthRelogin)
#include "tst_auth_relogin.moc"
