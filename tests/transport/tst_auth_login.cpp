/*
 * Tests the form login against the scripted server: the exact requests, every outcome and its
 * message, what gets stored, and how the profile check sets the theme. A successful login takes
 * three requests. The first GETs the login page for its csrf input and a pre-login cookie. The
 * second POSTs the form, and the third GETs the current user with the cookie from the redirect.
 * Credentials and the record are stored and changed is emitted only after that profile check
 * passes. The login helpers block on AuthService::login, and the form without arguments uses the
 * credentials the agency accepts.
 */
#include "service_session.h"
#include "stores.h"

#include "services/auth_service.h"
#include "services/preferences.h"
#include "utils/permisos.h"

#include <QJsonDocument>
#include <QSignalSpy>
#include <QtTest>

using namespace Qt::StringLiterals;

// The form login against the scripted server: the exact exchange, every outcome and its text,
// what is stored, and the profile check with its theme.
class TestAuthLogin : public QObject, AgencySession {
    Q_OBJECT

    LoginResult login(const QString &email, const QString &password) {
        return QCoro::waitFor(auth->login(email, password));
    }
    LoginResult login() { return login(agency->email, agency->password); }

private slots:
    void init() { startAgency(); }
    void cleanup() { stopAgency(); }

    void successfulLoginExchange() {
        // The password holds @, a space, a non-ASCII letter, &, = and +. Form encoding turns these
        // into %40, +, UTF-8 escapes, %26, %3D and %2B, unlike the %20 for spaces in the profile
        // posts.
        agency->password = "p@ss wörd&=+";
        QSignalSpy changed(auth.get(), &AuthService::changed);
        const LoginResult result = login();
        QVERIFY2(result.success, qPrintable(result.message));
        QCOMPARE(result.message, QString());
        QCOMPARE(agency->server.lines(), (QList<QByteArray>{"GET /login.php", "POST /login.php",
                                                            "GET /desktop/api/usuario_actual.php"}));
        const QList<FakeRequest> requests = agency->server.requests();

        const FakeRequest page = requests[0];
        QCOMPARE(page.header("Accept"), QByteArray("text/html"));
        QCOMPARE(page.headerCount("Cookie"), 0);
        QCOMPARE(page.headerCount("X-Requested-With"), 0);

        const FakeRequest form = requests[1];
        QCOMPARE(form.body,
                 QByteArray("email=ana%40velmora.co&password=p%40ss+w%C3%B6rd%26%3D%2B&csrf=login-token-1"));
        // Only the four headers of interest are kept, in the order they were sent, so the
        // comparison checks both their presence and their order.
        QList<QByteArray> names;
        for (const QByteArray &name : form.headerNames()) {
            if (QList<QByteArray>{"Content-Type", "Accept", "Cookie", "Content-Length"}.contains(name))
                names << name;
        }
        QCOMPARE(names, (QList<QByteArray>{"Content-Type", "Accept", "Cookie", "Content-Length"}));
        QCOMPARE(form.header("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
        QCOMPARE(form.header("Accept"), QByteArray("text/html"));
        QCOMPARE(form.header("Cookie"), QByteArray("PHPSESSID=pre1")); // the pre-login cookie, alone
        // Content-Length must equal the body's byte count.
        QCOMPARE(form.header("Content-Length").toInt(), form.body.size());
        QCOMPARE(form.headerCount("X-Requested-With"), 0);

        // The profile check carries the cookie of the redirect, not the pre-login one.
        QCOMPARE(requests[2].header("Cookie"), agency->lastSession());
        QCOMPARE(agency->server.count("GET", "/dashboard.php"), 0); // the redirect is not followed

        QCOMPARE(changed.count(), 1);
        QVERIFY(auth->isAuthenticated());
        QCOMPARE(auth->nombre(), u"Ana Ríos"_s);
        QCOMPARE(auth->rol(), u"admin"_s);
        QVERIFY(auth->esAdmin());
        QCOMPARE(auth->avatarUrl(), agency->baseAddress() + "/uploads/perfiles/ana.jpg");
        // The cookie, the email and the password go to the secret store. The record goes to
        // Preferences as compact JSON equal to the profile the server sent.
        QCOMPARE(TestStores::secret(AuthKeys::sessionCookie), std::optional<QString>(agency->lastSession()));
        QCOMPARE(TestStores::secret(AuthKeys::email), std::optional<QString>(agency->email));
        QCOMPARE(TestStores::secret(AuthKeys::password), std::optional<QString>(agency->password));
        QCOMPARE(Preferences::text(AuthKeys::userData).toUtf8(),
                 QJsonDocument::fromJson(agency->profile).toJson(QJsonDocument::Compact));
    }

    void redirectWithoutCookieKeepsPreLoginCookie() {
        // This redirect sets no cookie. The pre-login cookie is registered as a valid session, so
        // the client goes on using it for the profile check and stores it.
        agency->server.onNext("POST", "/login.php", FakeResponse::redirect("/dashboard.php"));
        agency->addSession("PHPSESSID=pre1");
        const LoginResult result = login();
        QVERIFY2(result.success, qPrintable(result.message));
        QCOMPARE(agency->server.requests().constLast().header("Cookie"), QByteArray("PHPSESSID=pre1"));
        QCOMPARE(TestStores::secret(AuthKeys::sessionCookie), std::optional<QString>("PHPSESSID=pre1"));
    }

    // Only a 302 to a dashboard path succeeds, whatever its query. A target under login, even one
    // naming the dashboard, is a credential refusal. Any other target, a missing Location, a 303
    // or a 500 gives "unexpected" with the status code. A 200 shows the error box text with markup
    // and extra whitespace removed, or falls back to the refusal text.
    void answersOfTheLoginForm_data() {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<bool>("success");
        QTest::addColumn<QString>("message");
        const QByteArray session = "PHPSESSID=nueva; path=/";
        QTest::newRow("302 to the dashboard")
            << FakeResponse::redirect("/desktop/dashboard.php").header("Set-Cookie", session) << true << "";
        QTest::newRow("302 to the dashboard, full address")
            << FakeResponse::redirect("http://127.0.0.1/dashboard.php").header("Set-Cookie", session) << true
            << "";
        QTest::newRow("302 to the dashboard, query naming login")
            << FakeResponse::redirect("/dashboard.php?desde=login").header("Set-Cookie", session) << true
            << "";
        // The login page that will go on to the dashboard afterwards: the credentials were refused.
        QTest::newRow("302 to login, query naming the dashboard")
            << FakeResponse::redirect("/login.php?next=/dashboard.php").header("Set-Cookie", session) << false
            << "Correo o contraseña incorrectos";
        QTest::newRow("302 to a dashboard under a login folder")
            << FakeResponse::redirect("/login/dashboard.php").header("Set-Cookie", session) << false
            << "Correo o contraseña incorrectos";
        QTest::newRow("302 elsewhere, query naming the dashboard")
            << FakeResponse::redirect("/inicio.php?next=dashboard").header("Set-Cookie", session) << false
            << "Error inesperado (302)";
        QTest::newRow("302 back to login")
            << FakeResponse::redirect("/login.php?error=1") << false << "Correo o contraseña incorrectos";
        QTest::newRow("302 elsewhere")
            << FakeResponse::redirect("/inicio.php") << false << "Error inesperado (302)";
        QTest::newRow("302 without location")
            << FakeResponse::html("", 302) << false << "Error inesperado (302)";
        QTest::newRow("303 to the dashboard")
            << FakeResponse::redirect("/dashboard.php", 303) << false << "Error inesperado (303)";
        QTest::newRow("500") << FakeResponse::html("<h1>Error</h1>", 500) << false
                             << "Error inesperado (500)";
        QTest::newRow("200 with error box")
            << FakeResponse::html("<div class=\"error-box\">\n  <b>Cuenta</b> sin activar\n</div>") << false
            << "Cuenta sin activar";
        QTest::newRow("200 without error box")
            << FakeResponse::html("<form></form>") << false << "Correo o contraseña incorrectos";
    }
    void answersOfTheLoginForm() {
        QFETCH(FakeResponse, answer);
        QFETCH(bool, success);
        QFETCH(QString, message);
        // The new cookie is registered, so in the successful rows the profile check that follows
        // passes.
        agency->addSession("PHPSESSID=nueva");
        agency->server.onNext("POST", "/login.php", answer);
        QSignalSpy changed(auth.get(), &AuthService::changed);
        const LoginResult result = login();
        QCOMPARE(result.success, success);
        QCOMPARE(result.message, message);
        QCOMPARE(auth->isAuthenticated(), success);
        QCOMPARE(changed.count(), success ? 1 : 0);
        // The password and the cookie are stored exactly when the login succeeded.
        QCOMPARE(TestStores::secret(AuthKeys::password).has_value(), success);
        QCOMPARE(TestStores::secret(AuthKeys::sessionCookie).has_value(), success);
        if (success)
            QCOMPARE(agency->server.requests().constLast().header("Cookie"), QByteArray("PHPSESSID=nueva"));
    }

    void loginPageWithoutToken() {
        // The login page has no csrf input, so the login stops after that single GET and never
        // posts the form.
        agency->server.onNext("GET", "/login.php", FakeResponse::html("<form><input name=\"email\"></form>"));
        const LoginResult result = login();
        QVERIFY(!result.success);
        QCOMPARE(result.message, u"No se pudo obtener el token de seguridad"_s);
        QCOMPARE(agency->server.lines(), (QList<QByteArray>{"GET /login.php"}));
    }

    void profileCheckFailsAfterLogin_data() {
        QTest::addColumn<FakeResponse>("profile");
        // A non-200 status, ok false, ok as a string instead of a boolean, an HTML page and a 401
        // must all count as a failed check.
        QTest::newRow("server error") << FakeResponse::json(R"({"ok":true})", 500);
        QTest::newRow("ok false") << FakeResponse::json(R"({"ok":false,"error":"x"})");
        QTest::newRow("ok as text") << FakeResponse::json(R"({"ok":"true","nombre":"Ana"})");
        QTest::newRow("not json") << FakeResponse::html("<html></html>");
        QTest::newRow("401") << FakeResponse::json("{}", 401);
    }
    void profileCheckFailsAfterLogin() {
        QFETCH(FakeResponse, profile);
        agency->server.onNext("GET", "/desktop/api/usuario_actual.php", profile);
        QSignalSpy changed(auth.get(), &AuthService::changed);
        const LoginResult result = login();
        QVERIFY(!result.success);
        QCOMPARE(result.message, u"Login correcto pero no se pudo obtener el perfil"_s);
        QCOMPARE(changed.count(), 0);
        QVERIFY(!auth->isAuthenticated());
        // The cookie stays stored; the credentials are not stored.
        QCOMPARE(TestStores::secret(AuthKeys::sessionCookie), std::optional<QString>(agency->lastSession()));
        QCOMPARE(TestStores::secret(AuthKeys::password), std::nullopt);
        // A 401 in the check neither re-logs in nor asks again.
        QCOMPARE(agency->server.count("POST", "/login.php"), 1);
        QCOMPARE(agency->server.count("GET", "/desktop/api/usuario_actual.php"), 1);
    }

    void wrongPassword() {
        const LoginResult result = login(agency->email, "otra");
        QVERIFY(!result.success);
        QCOMPARE(result.message, u"Correo o contraseña incorrectos"_s);
        QCOMPARE(TestStores::secret(AuthKeys::password), std::nullopt);
    }

    void serverThemeAppliesUntilTheUserChooses() {
        // The server's profile asks for the light theme, while the default before any login is
        // dark.
        agency->profile = R"({"ok":true,"nombre":"Ana","rol":"docente","tema":"light"})";
        QVERIFY(auth->isDark());
        QVERIFY(login().success);
        QCOMPARE(auth->themeMode(), u"light"_s);
        QCOMPARE(Preferences::text(AuthKeys::themeMode), u"light"_s);

        agency->server.on("POST", "/desktop/api/mi_perfil.php", FakeResponse::json(R"({"ok":true})"));
        QSignalSpy changed(auth.get(), &AuthService::changed);
        auth->setTheme(true);
        QCOMPARE(changed.count(), 1); // at once, before the server hears of it
        QCOMPARE(auth->themeMode(), u"dark"_s);
        QCOMPARE(Preferences::text(AuthKeys::themeMode), u"dark"_s);
        // The theme post is sent without being awaited, so the count is polled. Its body is a tema
        // action with the csrf token.
        QTRY_COMPARE(agency->server.count("POST", "/desktop/api/mi_perfil.php"), 1);
        QCOMPARE(agency->server.requests().constLast().body,
                 QByteArray("accion=tema&tema=dark&csrf=csrf-token-1"));

        // A later profile check with the server's "light" leaves the user's choice.
        agency->expireSessions();
        QVERIFY(login().success);
        QCOMPARE(auth->themeMode(), u"dark"_s);
        QCOMPARE(Preferences::text(AuthKeys::themeMode), u"dark"_s);

        // toggleTheme flips dark to light at once and sends a second theme post.
        auth->toggleTheme();
        QCOMPARE(auth->themeMode(), u"light"_s);
        QTRY_COMPARE(agency->server.count("POST", "/desktop/api/mi_perfil.php"), 2);
        QCOMPARE(agency->server.requests().constLast().body,
                 QByteArray("accion=tema&tema=light&csrf=csrf-token-1"));
    }

    void themeNotKnownToServerIsIgnored() {
        // "Light" with a capital is not a theme the client accepts, so the default stays and
        // nothing is written to Preferences.
        agency->profile = R"({"ok":true,"nombre":"Ana","tema":"Light"})";
        QVERIFY(login().success);
        QVERIFY(auth->isDark());
        QVERIFY(!Preferences::contains(AuthKeys::themeMode));
    }

    void permisos_data() {
        QTest::addColumn<QByteArray>("profile");
        QTest::addColumn<QString>("rol");
        QTest::addColumn<bool>("admin");
        QTest::newRow("admin") << QByteArray(R"({"ok":true,"rol":"admin"})") << "admin" << true;
        // The role comparison is case-sensitive. A numeric role comes back as its text, "1", and
        // is not admin.
        QTest::newRow("Admin") << QByteArray(R"({"ok":true,"rol":"Admin"})") << "Admin" << false;
        QTest::newRow("docente") << QByteArray(R"({"ok":true,"rol":"docente"})") << "docente" << false;
        QTest::newRow("no rol") << QByteArray(R"({"ok":true})") << "" << false;
        QTest::newRow("number") << QByteArray(R"({"ok":true,"rol":1})") << "1" << false;
    }
    void permisos() {
        QFETCH(QByteArray, profile);
        QFETCH(QString, rol);
        QFETCH(bool, admin);
        // Before login there is no record, so the role is empty and admin is false.
        QCOMPARE(Permisos::rol(auth->userData()), QString());
        QVERIFY(!Permisos::esAdmin(auth->userData())); // no record
        agency->profile = profile;
        QVERIFY(login().success);
        QCOMPARE(Permisos::rol(auth->userData()), rol);
        QCOMPARE(Permisos::esAdmin(auth->userData()), admin);
        QCOMPARE(auth->esAdmin(), admin);
    }
};

QTEST_GUILESS_MAIN(TestAuthLogin)
#include "tst_auth_login.moc"
