// The demo server's HTTP contract as the desktop client relies on it: form login with its
// three outcomes, sessions, CSRF, expiry, the request log and the portal's session rules.

#include "demo_server.h"
#include "http_probe.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QTest>
#include <QThread>

using namespace Qt::StringLiterals;

using Fields = HttpProbe::Fields;

// A single DemoServer serves every slot, and each slot opens its own HttpProbe so that cookies
// never leak between slots. expiredSessionsAnswer401AndNoAutenticado starts a separate server with
// short sessions.
class TestServerContract : public QObject {
    Q_OBJECT

private:
    // Data and the request log on this server persist across slots. This is why
    // requestLogRecordsTheExactSequence clears the log first and
    // postWithoutTheSessionTokenIsRefused restores the theme it changes.
    DemoServer m_server;

    QString url() const { return m_server.baseUrl(); }

private slots:
    void initTestCase() { QVERIFY2(m_server.start(), qPrintable(m_server.errorString())); }

    // The token is taken from the hidden csrf input of the form. The page must set exactly one
    // cookie, the PHPSESSID session id, marked HttpOnly.
    void loginPageCarriesTokenAndStartsSession() {
        HttpProbe http(url());
        const auto page = http.get(u"/login.php"_s, "text/html");
        QCOMPARE(page.status, 200);
        static const QRegularExpression token(u"name=\"csrf\"\\s+value=\"([^\"]+)\""_s);
        QVERIFY(!token.match(page.text()).captured(1).isEmpty());
        QCOMPARE(page.setCookies.size(), 1);
        QVERIFY(page.setCookies.first().startsWith("PHPSESSID="));
        QVERIFY(page.setCookies.first().contains("HttpOnly"));
    }

    // Each row is one login outcome: the expected status, what the Location header should contain,
    // whether a new session cookie is issued, and the message the user sees.
    void loginOutcomes_data() {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("withToken");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("locationHas"); // "" = no Location header
        QTest::addColumn<bool>("newSession");
        QTest::addColumn<QString>("pageHas"); // text of the page's error box, or of the page behind Location

        QTest::newRow("success") << "admin@velmora.co"
                                 << "velmora2025" << true << 302 << "dashboard" << true << "";
        // The padded, upper-case address must still sign in, which shows the address is trimmed
        // and case-folded before lookup.
        QTest::newRow("e-mail in capitals") << " ADMIN@velmora.co "
                                            << "velmora2025" << true << 302 << "dashboard" << true << "";
        QTest::newRow("wrong password") << "admin@velmora.co"
                                        << "velmora2024" << true << 302 << "login" << false << "incorrectos";
        QTest::newRow("unknown account") << "nadie@velmora.co"
                                         << "velmora2025" << true << 302 << "login" << false << "incorrectos";
        // Without a token, and for an account that is not activated, the form is shown again with
        // status 200 instead of a redirect.
        QTest::newRow("missing token") << "admin@velmora.co"
                                       << "velmora2025" << false << 200 << "" << false << "caducó";
        QTest::newRow("not activated") << "nuevo.docente@velmora.co"
                                       << "velmora2025" << true << 200 << "" << false << "no está activada";
    }

    void loginOutcomes() {
        QFETCH(QString, email);
        QFETCH(QString, password);
        QFETCH(bool, withToken);
        QFETCH(int, status);
        QFETCH(QString, locationHas);
        QFETCH(bool, newSession);
        QFETCH(QString, pageHas);

        HttpProbe http(url());
        static const QRegularExpression token(u"name=\"csrf\"\\s+value=\"([^\"]+)\""_s);
        const auto page = http.get(u"/login.php"_s, "text/html");
        // The cookie from before login is kept to prove that a successful sign-in issues a
        // different id.
        const QByteArray before = http.cookie();
        QVERIFY(before.startsWith("PHPSESSID="));
        // For the missing-token row, csrf is sent as an empty string.
        const QString csrf = withToken ? token.match(page.text()).captured(1) : QString();

        const auto r = http.post(u"/login.php"_s, {{"email", email}, {"password", password}, {"csrf", csrf}},
                                 "text/html");
        QCOMPARE(r.status, status);
        if (locationHas.isEmpty()) {
            QVERIFY(r.location.isEmpty());
        } else {
            QVERIFY2(r.location.contains(locationHas.toUtf8()), r.location.constData());
            // "login" alone could also match a dashboard address, so a failed login is
            // additionally checked not to redirect to the dashboard.
            if (locationHas == "login"_L1)
                QVERIFY(!r.location.contains("dashboard"));
        }
        const QByteArray after = r.cookie("PHPSESSID");
        // r.cookie gives a null array when the response set no PHPSESSID. Failed logins must leave
        // the cookie untouched.
        QCOMPARE(!after.isNull(), newSession);
        if (newSession)
            QVERIFY("PHPSESSID=" + after != before); // a new id at sign-in

        // On the 200 rows, the error box must carry that row's own message, not the
        // wrong-credentials text, and the form must come back with a fresh token.
        if (status == 200) {
            static const QRegularExpression box(u"class=\"error-box\"[^>]*>(.*?)</div>"_s,
                                                QRegularExpression::DotMatchesEverythingOption);
            const QString message = box.match(r.text()).captured(1);
            QVERIFY2(message.contains(pageHas), qPrintable(message));
            QVERIFY(!message.contains(u"incorrectos"_s));
            QVERIFY(token.match(r.text()).hasMatch()); // the page again, with a token
        } else if (!pageHas.isEmpty()) {
            const auto shown = http.get(QString::fromUtf8(r.location), "text/html");
            QVERIFY(shown.text().contains(u"class=\"error-box\">Correo o contraseña "_s + pageHas));
        }
        // Only a successful login leaves an authenticated session; every other row must get 401.
        const auto me = http.get(u"/desktop/api/usuario_actual.php"_s);
        QCOMPARE(me.status, newSession ? 200 : 401);
    }

    void signedInSessionReadsUserAndToken() {
        HttpProbe http(url());
        QCOMPARE(http.staffLogin(u"docente@velmora.co"_s, u"velmora2025"_s).status, 302);
        const auto me = http.get(u"/desktop/api/usuario_actual.php"_s);
        QCOMPARE(me.status, 200);
        const QJsonObject user = me.json();
        QCOMPARE(user.value("ok").toBool(), true);
        QCOMPARE(user.value("rol").toString(), u"docente"_s);
        QCOMPARE(user.value("email").toString(), u"docente@velmora.co"_s);
        QCOMPARE(user.value("tema").toString(), u"light"_s);
        QVERIFY(user.contains("foto_perfil"));
        // The staff token is 64 characters long, and reading it twice returns the same value.
        QCOMPARE(http.staffCsrf().size(), 64);
        QCOMPARE(http.staffCsrf(), http.staffCsrf()); // one token per session
    }

    void postWithoutTheSessionTokenIsRefused_data() {
        QTest::addColumn<QString>("token"); // "good", "none", "wrong" or "other session"
        QTest::addColumn<bool>("accepted");
        QTest::newRow("session token") << "good" << true;
        QTest::newRow("no token") << "none" << false;
        QTest::newRow("wrong token") << "wrong" << false;
        QTest::newRow("token of another session") << "other session" << false;
    }

    // Two sessions are opened for the same account, so that the other session's token can be tried
    // in this one and must not be accepted.
    void postWithoutTheSessionTokenIsRefused() {
        QFETCH(QString, token);
        QFETCH(bool, accepted);
        HttpProbe http(url());
        QCOMPARE(http.staffLogin(u"admin@velmora.co"_s, u"velmora2025"_s).status, 302);
        HttpProbe other(url());
        QCOMPARE(other.staffLogin(u"admin@velmora.co"_s, u"velmora2025"_s).status, 302);

        // Changing the theme through mi_perfil is the probe, because its effect shows up in
        // usuario_actual.
        Fields fields{{"accion", "tema"}, {"tema", "light"}};
        if (token == "good"_L1)
            fields << qMakePair(u"csrf"_s, http.staffCsrf());
        else if (token == "wrong"_L1)
            fields << qMakePair(u"csrf"_s, QString(64, u'a'));
        else if (token == "other session"_L1)
            fields << qMakePair(u"csrf"_s, other.staffCsrf());
        const auto r = http.post(u"/desktop/api/mi_perfil.php"_s, fields);
        // A refused token still answers 200. The refusal is carried by ok being false and the
        // error text.
        QCOMPARE(r.status, 200);
        QCOMPARE(r.json().value("ok").toBool(), accepted);
        if (!accepted)
            QVERIFY(r.json().value("error").toString().contains(u"Token de seguridad"_s));
        const auto me = http.get(u"/desktop/api/usuario_actual.php"_s).json();
        // The admin's seeded theme is dark, so only an accepted post switches it to light.
        QCOMPARE(me.value("tema").toString(), accepted ? u"light"_s : u"dark"_s);
        // back to the seeded value for the other rows
        http.post(u"/desktop/api/mi_perfil.php"_s,
                  {{"accion", "tema"}, {"tema", "dark"}, {"csrf", http.staffCsrf()}});
    }

    void expiredSessionsAnswer401AndNoAutenticado() {
        // This server uses 2-second sessions and a seed size of 10, so expiry can be seen without
        // waiting long and without touching m_server.
        DemoServer shortLived;
        DemoServer::Options options;
        options.sessionLifetimeSeconds = 2;
        options.seedSize = 10;
        QVERIFY2(shortLived.start(options), qPrintable(shortLived.errorString()));

        HttpProbe staff(shortLived.baseUrl());
        QCOMPARE(staff.staffLogin(u"admin@velmora.co"_s, u"velmora2025"_s).status, 302);
        QCOMPARE(staff.get(u"/desktop/api/usuario_actual.php"_s).status, 200);
        HttpProbe portal(shortLived.baseUrl());
        // Portal sessions use their own cookie, APP_SESSID, which the probe has to be told to
        // track.
        portal.trackCookie("APP_SESSID");
        QCOMPARE(
            portal.portalPost(u"login"_s, {{"correo", "estudiante@velmora.co"}, {"password", "velmora2025"}})
                .json()
                .value("ok")
                .toBool(),
            true);
        QCOMPARE(portal.get(u"/desktop/api/portal.php?accion=me"_s).status, 200);

        // Sleeping 3 seconds outlasts the 2-second session lifetime for both the staff and the
        // portal sessions.
        QThread::sleep(3);

        // After expiry, each staff endpoint, including the token endpoint, must answer 401 with ok
        // false.
        for (const char *path : {"/desktop/api/usuario_actual.php", "/desktop/api/csrf_token.php",
                                 "/desktop/api/listar_personas.php"}) {
            const auto r = staff.get(QString::fromLatin1(path));
            QCOMPARE(r.status, 401);
            QCOMPARE(r.json().value("ok").toBool(), false);
        }
        const auto get = portal.get(u"/desktop/api/portal.php?accion=me"_s);
        QCOMPARE(get.status, 401);
        // A portal post after expiry is refused with the exact error text "No autenticado".
        const auto post = portal.portalPost(u"perfil"_s, {{"nombres", "Sofía"}});
        QCOMPARE(post.json().value("ok").toBool(), false);
        QCOMPARE(post.json().value("error").toString(), u"No autenticado"_s);

        // A new sign-in heals both.
        QCOMPARE(staff.staffLogin(u"admin@velmora.co"_s, u"velmora2025"_s).status, 302);
        QCOMPARE(staff.get(u"/desktop/api/usuario_actual.php"_s).status, 200);
        QCOMPARE(
            portal.portalPost(u"login"_s, {{"correo", "estudiante@velmora.co"}, {"password", "velmora2025"}})
                .json()
                .value("ok")
                .toBool(),
            true);
        QCOMPARE(portal.get(u"/desktop/api/portal.php?accion=me"_s).status, 200);
    }

    void logoutEndsTheStaffSession() {
        HttpProbe http(url());
        QCOMPARE(http.staffLogin(u"admin@velmora.co"_s, u"velmora2025"_s).status, 302);
        const QByteArray signedIn = http.cookie();
        const auto out = http.get(u"/logout.php"_s);
        // Logging out must answer with PHPSESSID set to "deleted". Replaying the earlier cookie
        // must then be refused.
        QCOMPARE(out.cookie("PHPSESSID"), QByteArray("deleted"));
        http.setCookie(signedIn); // the old cookie no longer opens anything
        QCOMPARE(http.get(u"/desktop/api/usuario_actual.php"_s).status, 401);
    }

    void requestLogRecordsTheExactSequence() {
        // The log on the shared server is cleared first, so only this slot's requests are
        // compared.
        m_server.clearLog();
        HttpProbe http(url());
        http.staffLogin(u"admin@velmora.co"_s, u"wrong-password"_s);
        http.staffLogin(u"admin@velmora.co"_s, u"velmora2025"_s);
        http.get(u"/desktop/api/dashboard_stats.php?x=1&y=dos"_s);
        http.get(u"/desktop/api/no_existe.php"_s);
        // Each staffLogin shows up as a GET of the login page followed by its POST. The query
        // string is logged as sent, and an unknown endpoint is logged with 404.
        QCOMPARE(m_server.requestLog(),
                 QStringList({"GET /login.php 200", "POST /login.php 302", "GET /login.php 200",
                              "POST /login.php 302", "GET /desktop/api/dashboard_stats.php?x=1&y=dos 200",
                              "GET /desktop/api/no_existe.php 404"}));
    }

    // Each row is an address or action the server has no entry for. Paths that climb out with
    // "..", library files and upload paths are among them.
    void unknownAddressesAndActionsAnswer404_data() {
        QTest::addColumn<QString>("target");
        QTest::newRow("endpoint") << "/desktop/api/borrar_todo.php";
        QTest::newRow("path outside the table") << "/../lib/db.php";
        QTest::newRow("library file") << "/lib/db.php";
        QTest::newRow("portal action") << "/desktop/api/portal.php?accion=borrar";
        QTest::newRow("profile action") << "/desktop/api/mi_perfil.php?accion=x";
        QTest::newRow("upload outside the table") << "/uploads/pool/book_0.jpg";
    }

    // The mi_perfil action is only reached through a signed-in POST that carries a token, so its
    // row takes its own path. Every other row is a plain unauthenticated GET, and all of them must
    // answer 404 with ok false.
    void unknownAddressesAndActionsAnswer404() {
        QFETCH(QString, target);
        HttpProbe http(url());
        if (target.contains(u"mi_perfil"_s)) {
            http.staffLogin(u"admin@velmora.co"_s, u"velmora2025"_s);
            const auto r =
                http.post(u"/desktop/api/mi_perfil.php"_s, {{"accion", "x"}, {"csrf", http.staffCsrf()}});
            QCOMPARE(r.status, 404);
            QCOMPARE(r.json().value("ok").toBool(), false);
            return;
        }
        const auto r = http.get(target);
        QCOMPARE(r.status, 404);
        QCOMPARE(r.json().value("ok").toBool(), false);
    }

    void portalSessionCookieAndLogout() {
        HttpProbe http(url());
        http.trackCookie("APP_SESSID");
        // A wrong portal password is refused with the wrong-credentials message.
        const auto wrong =
            http.portalPost(u"login"_s, {{"correo", "estudiante@velmora.co"}, {"password", "x"}});
        QCOMPARE(wrong.json().value("ok").toBool(), false);
        QVERIFY(wrong.json().value("error").toString().contains(u"incorrectos"_s));

        // An address with a capital letter signs in, and the persona's correo comes back in lower
        // case.
        const auto login =
            http.portalPost(u"login"_s, {{"correo", "Estudiante@velmora.co"}, {"password", "velmora2025"}});
        QCOMPARE(login.json().value("ok").toBool(), true);
        QVERIFY(!login.cookie("APP_SESSID").isEmpty());
        const QJsonObject persona = login.json().value("persona").toObject();
        QCOMPARE(persona.value("correo").toString(), u"estudiante@velmora.co"_s);
        QVERIFY(persona.value("roles").toArray().contains(u"estudiante"_s));

        // accion=me must return the signed-in persona together with the name of its group.
        const auto me = http.get(u"/desktop/api/portal.php?accion=me"_s);
        QCOMPARE(me.status, 200);
        QVERIFY(!me.json()
                     .value("persona")
                     .toObject()
                     .value("grupo")
                     .toObject()
                     .value("nombre")
                     .toString()
                     .isEmpty());

        // As with staff logout, the portal logout deletes APP_SESSID. The replayed old cookie then
        // opens neither a GET nor a POST.
        const QByteArray signedIn = http.cookie();
        const auto out = http.portalPost(u"logout"_s, {});
        QCOMPARE(out.cookie("APP_SESSID"), QByteArray("deleted"));
        http.setCookie(signedIn);
        QCOMPARE(http.get(u"/desktop/api/portal.php?accion=academico"_s).status, 401);
        QCOMPARE(http.portalPost(u"password"_s,
                                 {{"password_actual", "velmora2025"}, {"password_nueva", "abcdefgh1"}})
                     .json()
                     .value("error")
                     .toString(),
                 u"No autenticado"_s);
    }

    // A portal login with a wrong token is refused even though the credentials are correct. Its
    // error differs from the wrong-credentials one, and no portal session is left signed in.
    void portalPostNeedsTheActionToken() {
        HttpProbe http(url());
        http.trackCookie("APP_SESSID");
        http.get(u"/desktop/api/portal.php?accion=csrf"_s);
        const auto r = http.post(u"/desktop/api/portal.php"_s, {{"correo", "estudiante@velmora.co"},
                                                                {"password", "velmora2025"},
                                                                {"accion", "login"},
                                                                {"csrf", "nope"}});
        QCOMPARE(r.json().value("ok").toBool(), false);
        QVERIFY(!r.json().value("error").toString().contains(u"incorrectos"_s));
        QCOMPARE(http.get(u"/desktop/api/portal.php?accion=me"_s).status, 401);
    }
};

// Same test entry point as the backoffice suite, with the moc output this file's Q_OBJECT needs.
QTEST_GUILESS_MAIN(TestServerContract)
#include "tst_server_contract.moc"
