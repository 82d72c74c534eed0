// The demo server's HTTP contract as the desktop client relies on it: form login with its
// three outcomes, sessions, CSRF, expiry, the request log and the portal's session rules.

#include "demo_server.h"
#include "http_probe.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QTest>
#include <QThread>

using Fields = HttpProbe::Fields;

class TestServerContract : public QObject {
    Q_OBJECT

private:
    DemoServer m_server;

    QString url() const { return m_server.baseUrl(); }

private slots:
    void initTestCase() { QVERIFY2(m_server.start(), qPrintable(m_server.errorString())); }

    void loginPageCarriesTokenAndStartsSession() {
        HttpProbe http(url());
        const auto page = http.get(QStringLiteral("/login.php"), "text/html");
        QCOMPARE(page.status, 200);
        static const QRegularExpression token(QStringLiteral("name=\"csrf\"\\s+value=\"([^\"]+)\""));
        QVERIFY(!token.match(page.text()).captured(1).isEmpty());
        QCOMPARE(page.setCookies.size(), 1);
        QVERIFY(page.setCookies.first().startsWith("PHPSESSID="));
        QVERIFY(page.setCookies.first().contains("HttpOnly"));
    }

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
        QTest::newRow("e-mail in capitals") << " ADMIN@velmora.co "
                                            << "velmora2025" << true << 302 << "dashboard" << true << "";
        QTest::newRow("wrong password") << "admin@velmora.co"
                                        << "velmora2024" << true << 302 << "login" << false << "incorrectos";
        QTest::newRow("unknown account") << "nadie@velmora.co"
                                         << "velmora2025" << true << 302 << "login" << false << "incorrectos";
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
        static const QRegularExpression token(QStringLiteral("name=\"csrf\"\\s+value=\"([^\"]+)\""));
        const auto page = http.get(QStringLiteral("/login.php"), "text/html");
        const QByteArray before = http.cookie();
        QVERIFY(before.startsWith("PHPSESSID="));
        const QString csrf = withToken ? token.match(page.text()).captured(1) : QString();

        const auto r = http.post(QStringLiteral("/login.php"),
                                 {{"email", email}, {"password", password}, {"csrf", csrf}}, "text/html");
        QCOMPARE(r.status, status);
        if (locationHas.isEmpty()) {
            QVERIFY(r.location.isEmpty());
        } else {
            QVERIFY2(r.location.contains(locationHas.toUtf8()), r.location.constData());
            if (locationHas == QLatin1String("login"))
                QVERIFY(!r.location.contains("dashboard"));
        }
        const QByteArray after = r.cookie("PHPSESSID");
        QCOMPARE(!after.isNull(), newSession);
        if (newSession)
            QVERIFY("PHPSESSID=" + after != before); // a new id at sign-in

        if (status == 200) {
            static const QRegularExpression box(QStringLiteral("class=\"error-box\"[^>]*>(.*?)</div>"),
                                                QRegularExpression::DotMatchesEverythingOption);
            const QString message = box.match(r.text()).captured(1);
            QVERIFY2(message.contains(pageHas), qPrintable(message));
            QVERIFY(!message.contains(QStringLiteral("incorrectos")));
            QVERIFY(token.match(r.text()).hasMatch()); // the page again, with a token
        } else if (!pageHas.isEmpty()) {
            const auto shown = http.get(QString::fromUtf8(r.location), "text/html");
            QVERIFY(
                shown.text().contains(QStringLiteral("class=\"error-box\">Correo o contraseña ") + pageHas));
        }
        const auto me = http.get(QStringLiteral("/desktop/api/usuario_actual.php"));
        QCOMPARE(me.status, newSession ? 200 : 401);
    }

    void signedInSessionReadsUserAndToken() {
        HttpProbe http(url());
        QCOMPARE(http.staffLogin(QStringLiteral("docente@velmora.co"), QStringLiteral("velmora2025")).status,
                 302);
        const auto me = http.get(QStringLiteral("/desktop/api/usuario_actual.php"));
        QCOMPARE(me.status, 200);
        const QJsonObject user = me.json();
        QCOMPARE(user.value("ok").toBool(), true);
        QCOMPARE(user.value("rol").toString(), QStringLiteral("docente"));
        QCOMPARE(user.value("email").toString(), QStringLiteral("docente@velmora.co"));
        QCOMPARE(user.value("tema").toString(), QStringLiteral("light"));
        QVERIFY(user.contains("foto_perfil"));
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

    void postWithoutTheSessionTokenIsRefused() {
        QFETCH(QString, token);
        QFETCH(bool, accepted);
        HttpProbe http(url());
        QCOMPARE(http.staffLogin(QStringLiteral("admin@velmora.co"), QStringLiteral("velmora2025")).status,
                 302);
        HttpProbe other(url());
        QCOMPARE(other.staffLogin(QStringLiteral("admin@velmora.co"), QStringLiteral("velmora2025")).status,
                 302);

        Fields fields{{"accion", "tema"}, {"tema", "light"}};
        if (token == QLatin1String("good"))
            fields << qMakePair(QStringLiteral("csrf"), http.staffCsrf());
        else if (token == QLatin1String("wrong"))
            fields << qMakePair(QStringLiteral("csrf"), QString(64, u'a'));
        else if (token == QLatin1String("other session"))
            fields << qMakePair(QStringLiteral("csrf"), other.staffCsrf());
        const auto r = http.post(QStringLiteral("/desktop/api/mi_perfil.php"), fields);
        QCOMPARE(r.status, 200);
        QCOMPARE(r.json().value("ok").toBool(), accepted);
        if (!accepted)
            QVERIFY(r.json().value("error").toString().contains(QStringLiteral("Token de seguridad")));
        const auto me = http.get(QStringLiteral("/desktop/api/usuario_actual.php")).json();
        QCOMPARE(me.value("tema").toString(), accepted ? QStringLiteral("light") : QStringLiteral("dark"));
        // back to the seeded value for the other rows
        http.post(QStringLiteral("/desktop/api/mi_perfil.php"),
                  {{"accion", "tema"}, {"tema", "dark"}, {"csrf", http.staffCsrf()}});
    }

    void expiredSessionsAnswer401AndNoAutenticado() {
        DemoServer shortLived;
        DemoServer::Options options;
        options.sessionLifetimeSeconds = 2;
        options.seedSize = 10;
        QVERIFY2(shortLived.start(options), qPrintable(shortLived.errorString()));

        HttpProbe staff(shortLived.baseUrl());
        QCOMPARE(staff.staffLogin(QStringLiteral("admin@velmora.co"), QStringLiteral("velmora2025")).status,
                 302);
        QCOMPARE(staff.get(QStringLiteral("/desktop/api/usuario_actual.php")).status, 200);
        HttpProbe portal(shortLived.baseUrl());
        portal.trackCookie("APP_SESSID");
        QCOMPARE(portal
                     .portalPost(QStringLiteral("login"),
                                 {{"correo", "estudiante@velmora.co"}, {"password", "velmora2025"}})
                     .json()
                     .value("ok")
                     .toBool(),
                 true);
        QCOMPARE(portal.get(QStringLiteral("/desktop/api/portal.php?accion=me")).status, 200);

        QThread::sleep(3);

        for (const char *path : {"/desktop/api/usuario_actual.php", "/desktop/api/csrf_token.php",
                                 "/desktop/api/listar_personas.php"}) {
            const auto r = staff.get(QString::fromLatin1(path));
            QCOMPARE(r.status, 401);
            QCOMPARE(r.json().value("ok").toBool(), false);
        }
        const auto get = portal.get(QStringLiteral("/desktop/api/portal.php?accion=me"));
        QCOMPARE(get.status, 401);
        const auto post = portal.portalPost(QStringLiteral("perfil"), {{"nombres", "Sofía"}});
        QCOMPARE(post.json().value("ok").toBool(), false);
        QCOMPARE(post.json().value("error").toString(), QStringLiteral("No autenticado"));

        // A new sign-in heals both.
        QCOMPARE(staff.staffLogin(QStringLiteral("admin@velmora.co"), QStringLiteral("velmora2025")).status,
                 302);
        QCOMPARE(staff.get(QStringLiteral("/desktop/api/usuario_actual.php")).status, 200);
        QCOMPARE(portal
                     .portalPost(QStringLiteral("login"),
                                 {{"correo", "estudiante@velmora.co"}, {"password", "velmora2025"}})
                     .json()
                     .value("ok")
                     .toBool(),
                 true);
        QCOMPARE(portal.get(QStringLiteral("/desktop/api/portal.php?accion=me")).status, 200);
    }

    void logoutEndsTheStaffSession() {
        HttpProbe http(url());
        QCOMPARE(http.staffLogin(QStringLiteral("admin@velmora.co"), QStringLiteral("velmora2025")).status,
                 302);
        const QByteArray signedIn = http.cookie();
        const auto out = http.get(QStringLiteral("/logout.php"));
        QCOMPARE(out.cookie("PHPSESSID"), QByteArray("deleted"));
        http.setCookie(signedIn); // the old cookie no longer opens anything
        QCOMPARE(http.get(QStringLiteral("/desktop/api/usuario_actual.php")).status, 401);
    }

    void requestLogRecordsTheExactSequence() {
        m_server.clearLog();
        HttpProbe http(url());
        http.staffLogin(QStringLiteral("admin@velmora.co"), QStringLiteral("wrong-password"));
        http.staffLogin(QStringLiteral("admin@velmora.co"), QStringLiteral("velmora2025"));
        http.get(QStringLiteral("/desktop/api/dashboard_stats.php?x=1&y=dos"));
        http.get(QStringLiteral("/desktop/api/no_existe.php"));
        QCOMPARE(m_server.requestLog(),
                 QStringList({"GET /login.php 200", "POST /login.php 302", "GET /login.php 200",
                              "POST /login.php 302", "GET /desktop/api/dashboard_stats.php?x=1&y=dos 200",
                              "GET /desktop/api/no_existe.php 404"}));
    }

    void unknownAddressesAndActionsAnswer404_data() {
        QTest::addColumn<QString>("target");
        QTest::newRow("endpoint") << "/desktop/api/borrar_todo.php";
        QTest::newRow("path outside the table") << "/../lib/db.php";
        QTest::newRow("library file") << "/lib/db.php";
        QTest::newRow("portal action") << "/desktop/api/portal.php?accion=borrar";
        QTest::newRow("profile action") << "/desktop/api/mi_perfil.php?accion=x";
        QTest::newRow("upload outside the table") << "/uploads/pool/book_0.jpg";
    }

    void unknownAddressesAndActionsAnswer404() {
        QFETCH(QString, target);
        HttpProbe http(url());
        if (target.contains(QStringLiteral("mi_perfil"))) {
            http.staffLogin(QStringLiteral("admin@velmora.co"), QStringLiteral("velmora2025"));
            const auto r = http.post(QStringLiteral("/desktop/api/mi_perfil.php"),
                                     {{"accion", "x"}, {"csrf", http.staffCsrf()}});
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
        const auto wrong = http.portalPost(QStringLiteral("login"),
                                           {{"correo", "estudiante@velmora.co"}, {"password", "x"}});
        QCOMPARE(wrong.json().value("ok").toBool(), false);
        QVERIFY(wrong.json().value("error").toString().contains(QStringLiteral("incorrectos")));

        const auto login = http.portalPost(
            QStringLiteral("login"), {{"correo", "Estudiante@velmora.co"}, {"password", "velmora2025"}});
        QCOMPARE(login.json().value("ok").toBool(), true);
        QVERIFY(!login.cookie("APP_SESSID").isEmpty());
        const QJsonObject persona = login.json().value("persona").toObject();
        QCOMPARE(persona.value("correo").toString(), QStringLiteral("estudiante@velmora.co"));
        QVERIFY(persona.value("roles").toArray().contains(QStringLiteral("estudiante")));

        const auto me = http.get(QStringLiteral("/desktop/api/portal.php?accion=me"));
        QCOMPARE(me.status, 200);
        QVERIFY(!me.json()
                     .value("persona")
                     .toObject()
                     .value("grupo")
                     .toObject()
                     .value("nombre")
                     .toString()
                     .isEmpty());

        const QByteArray signedIn = http.cookie();
        const auto out = http.portalPost(QStringLiteral("logout"), {});
        QCOMPARE(out.cookie("APP_SESSID"), QByteArray("deleted"));
        http.setCookie(signedIn);
        QCOMPARE(http.get(QStringLiteral("/desktop/api/portal.php?accion=academico")).status, 401);
        QCOMPARE(http.portalPost(QStringLiteral("password"),
                                 {{"password_actual", "velmora2025"}, {"password_nueva", "abcdefgh1"}})
                     .json()
                     .value("error")
                     .toString(),
                 QStringLiteral("No autenticado"));
    }

    void portalPostNeedsTheActionToken() {
        HttpProbe http(url());
        http.trackCookie("APP_SESSID");
        http.get(QStringLiteral("/desktop/api/portal.php?accion=csrf"));
        const auto r =
            http.post(QStringLiteral("/desktop/api/portal.php"), {{"correo", "estudiante@velmora.co"},
                                                                  {"password", "velmora2025"},
                                                                  {"accion", "login"},
                                                                  {"csrf", "nope"}});
        QCOMPARE(r.json().value("ok").toBool(), false);
        QVERIFY(!r.json().value("error").toString().contains(QStringLiteral("incorrectos")));
        QCOMPARE(http.get(QStringLiteral("/desktop/api/portal.php?accion=me")).status, 401);
    }
};

QTEST_GUILESS_MAIN(TestServerContract)
#include "tst_server_contract.moc"
