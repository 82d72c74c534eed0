// Sessions and passwords on the demo server: a new password, however it is set (by its owner,
// with a recovery code or by an administrator), ends every other session of the account, while
// the session that changed it stays; and a sign-in with an unknown address takes as long as one
// with a wrong password, so its timing does not tell which addresses have an account.

#include "demo_server.h"
#include "http_probe.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QTest>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;

using Fields = HttpProbe::Fields;

namespace {

// The portal endpoint takes its action either in the query (accion=me, csrf) or through
// portalPost.
const QString kPortal = u"/desktop/api/portal.php"_s;
const QString kRecovery = u"/desktop/api/recuperar_password.php"_s;
// The shared seed password that every account signs in with before a row changes it.
const QString kPassword = u"velmora2025"_s;

// Takes its list by value, so sorting leaves the caller's list as it was. It needs a non-empty
// list. For 7 values it returns index 3, the middle one; for an even count it returns the upper of
// the two middle values.
qint64 median(QList<qint64> values) {
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

} // namespace

// One demo server serves every row. m_admin signs in once in initTestCase and is reused, which is
// why the row that changes the administrator's own password comes last.
class TestServerSessions : public QObject {
    Q_OBJECT

    DemoServer m_server;
    std::unique_ptr<HttpProbe> m_admin;

    // Success is judged by the redirect going to the dashboard; otherwise it returns nullptr,
    // which callers QVERIFY.
    std::unique_ptr<HttpProbe> staff(const QString &email, const QString &password = kPassword) {
        auto http = std::make_unique<HttpProbe>(m_server.baseUrl());
        const auto r = http->staffLogin(email, password);
        return r.location.contains("dashboard") ? std::move(http) : nullptr;
    }

    // The cookie is tracked before the login so that the returned client stays signed in; it
    // returns nullptr when the login reply is not ok.
    std::unique_ptr<HttpProbe> portal(const QString &correo) {
        auto http = std::make_unique<HttpProbe>(m_server.baseUrl());
        http->trackCookie("APP_SESSID");
        return http->portalPost(u"login"_s, {{"correo", correo}, {"password", kPassword}}).ok()
                   ? std::move(http)
                   : nullptr;
    }

    // Whether the session still reads as signed in.
    static bool signedIn(HttpProbe &http, bool portal) {
        // Any status other than 200 counts as signed out.
        if (portal)
            return http.get(kPortal + u"?accion=me"_s).status == 200;
        return http.get(u"/desktop/api/usuario_actual.php"_s).status == 200;
    }

    // Returns the id as text, ready for a form field, or an empty string when no user has that
    // email.
    QString userId(const QString &email) {
        for (const QJsonValue &u :
             m_admin->get(u"/desktop/api/listar_usuarios.php"_s).json().value("usuarios").toArray()) {
            if (u.toObject().value("email").toString() == email)
                return QString::number(u.toObject().value("id").toInt());
        }
        return {};
    }

    // The milliseconds of one sign-in POST alone (its page or token fetched before the clock starts).
    qint64 signInTime(bool portal, const QString &email) {
        // A fresh client per attempt, so no cookie or session from an earlier attempt changes the
        // timing.
        HttpProbe http(m_server.baseUrl());
        QElapsedTimer clock;
        if (portal) {
            http.trackCookie("APP_SESSID");
            const QString csrf = http.get(kPortal + u"?accion=csrf"_s).json().value("csrf").toString();
            clock.start();
            const auto r = http.post(
                kPortal,
                {{"correo", email}, {"password", "no-es-esta-1"}, {"accion", "login"}, {"csrf", csrf}});
            const qint64 ms = clock.elapsed();
            // Only a wrong-credentials reply is timed; any other answer gives -1, so blocked or
            // broken attempts are never averaged in.
            return r.json().value("error").toString().contains(u"incorrectos"_s) ? ms : -1;
        }
        const QString page = http.get(u"/login.php"_s, "text/html").text();
        // The token is the text after name="csrf" value=" in the login page, up to the next quote.
        const QString csrf = page.section(u"name=\"csrf\" value=\""_s, 1).section(u'"', 0, 0);
        clock.start();
        const auto r = http.post(
            u"/login.php"_s, {{"email", email}, {"password", "no-es-esta-1"}, {"csrf", csrf}}, "text/html");
        const qint64 ms = clock.elapsed();
        // The staff form reports bad credentials through a redirect carrying error=credenciales.
        return r.location.contains("error=credenciales") ? ms : -1;
    }

private slots:
    void initTestCase() {
        DemoServer::Options options;
        options.attemptLimit = 50; // the timing rows below fail a few dozen sign-ins on purpose
        QVERIFY2(m_server.start(options), qPrintable(m_server.errorString()));
        // This administrator session makes the edits in the "admin" rows and must survive them,
        // its own password change included.
        m_admin = staff(u"admin@velmora.co"_s);
        QVERIFY(m_admin);
    }

    void unknownAddressTakesAsLongAsAWrongPassword_data() {
        QTest::addColumn<bool>("portal");
        QTest::addColumn<QString>("known");
        QTest::newRow("portal") << true << "contacto@velmora.co";
        QTest::newRow("staff") << false << "carolina.mejia@velmora.co";
    }

    // Seven rounds make 14 failed sign-ins per row and 28 over both rows, which stays under the
    // limit of 50 set in initTestCase.
    void unknownAddressTakesAsLongAsAWrongPassword() {
        QFETCH(bool, portal);
        QFETCH(QString, known);
        QList<qint64> knownTimes;
        QList<qint64> unknownTimes;
        // Interleaved, so that a busy moment of the machine weighs on both alike.
        for (int i = 0; i < 7; ++i) {
            knownTimes << signInTime(portal, known);
            unknownTimes << signInTime(portal, u"nadie%1@velmora.co"_s.arg(i));
        }
        // A -1 means some attempt was not answered as wrong credentials, so its timing would say
        // nothing.
        QVERIFY(!knownTimes.contains(-1) && !unknownTimes.contains(-1));
        const QString figures =
            u"median %1 ms with a wrong password, %2 ms with an unknown address"_s.arg(median(knownTimes))
                .arg(median(unknownTimes));
        // The check passes when the unknown-address median is at least 60% of the wrong-password
        // median: with 200 ms for a wrong password, 120 ms passes (1200 >= 1200) and 119 ms fails.
        qInfo("%s", qPrintable(figures));
        // Without the check for unknown addresses they answer in a fraction of the time.
        QVERIFY2(median(unknownTimes) * 10 >= median(knownTimes) * 6, qPrintable(figures));
    }

    // Each row uses its own account, so a password changed in one row doesn't break the sign-ins
    // of the next. An administrator's edit with an empty password is expected to leave the
    // sessions alive.
    void newPasswordEndsTheOtherSessions_data() {
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("portal");
        QTest::addColumn<QString>("account");
        QTest::addColumn<bool>("ends");
        QTest::newRow("staff, own change") << "own" << false << "carolina.mejia@velmora.co" << true;
        QTest::newRow("staff, recovery code") << "code" << false << "santiago.echeverri@velmora.co" << true;
        QTest::newRow("staff, administrator's edit") << "admin" << false << "docente@velmora.co" << true;
        QTest::newRow("staff, administrator's edit without a password")
            << "admin, no password" << false << "direccion@velmora.co" << false;
        QTest::newRow("portal, own change") << "own" << true << "estudiante@velmora.co" << true;
        QTest::newRow("portal, recovery code") << "code" << true << "modelo@velmora.co" << true;
        // Last: the administrator's own password changes.
        QTest::newRow("staff, administrator's edit of their own account")
            << "admin, own" << false << "admin@velmora.co" << true;
    }

    void newPasswordEndsTheOtherSessions() {
        QFETCH(QString, way);
        QFETCH(bool, portal);
        QFETCH(QString, account);
        QFETCH(bool, ends);
        // Derived from the row tag: "staff, own change" gives "nueva-clave-staff,-own-change", a
        // different password for each row.
        const QString nueva = u"nueva-clave-%1"_s.arg(QTest::currentDataTag()).replace(u' ', u'-');
        // The session that must end is opened with the shared password, before anything changes.
        auto other = portal ? this->portal(account) : staff(account);
        QVERIFY(other);
        QVERIFY(signedIn(*other, portal));

        // It stays null on the recovery-code route, where the change comes from a client that is
        // not signed in, so only the other session is checked.
        HttpProbe *changer = nullptr; // the session that makes the change, which must stay
        std::unique_ptr<HttpProbe> own;
        if (way == "own"_L1) {
            own = portal ? this->portal(account) : staff(account);
            QVERIFY(own);
            changer = own.get();
            const Fields fields{{"password_actual", kPassword}, {"password_nueva", nueva}};
            // The staff route posts to the profile endpoint, with accion=password placed before
            // the two password fields.
            const auto r = portal ? own->portalPost(u"password"_s, fields)
                                  : own->staffPost(u"/desktop/api/mi_perfil.php"_s,
                                                   Fields{{"accion", "password"}} + fields);
            QVERIFY2(r.ok(), qPrintable(r.text()));
        } else if (way == "code"_L1) {
            HttpProbe pub(m_server.baseUrl());
            pub.trackCookie("APP_SESSID");
            if (portal) {
                // Order matters: the request issues a code, and lastCode reads that code from the
                // demo server for the change call.
                QVERIFY(pub.portalPost(u"recuperar_solicitar"_s, {{"correo", account}}).ok());
                QVERIFY(pub.portalPost(u"recuperar_cambiar"_s, {{"correo", account},
                                                                {"codigo", m_server.lastCode(account)},
                                                                {"password", nueva}})
                            .ok());
            } else {
                QVERIFY(pub.post(kRecovery, {{"accion", "solicitar"}, {"email", account}}).ok());
                QVERIFY(pub.post(kRecovery, {{"accion", "cambiar"},
                                             {"email", account},
                                             {"codigo", m_server.lastCode(account)},
                                             {"password", nueva}})
                            .ok());
            }
        } else {
            // The administrator's session is the changer here, so it must stay signed in even when
            // the edited account is its own.
            changer = m_admin.get();
            const QString id = userId(account);
            QVERIFY(!id.isEmpty());
            const auto r =
                m_admin->staffPost(u"/desktop/usuarios/api/editar_usuario.php"_s,
                                   {{"id", id},
                                    {"nombre", "Cuenta Editada"},
                                    {"email", account},
                                    {"rol", account == "docente@velmora.co"_L1 ? "docente" : "admin"},
                                    {"password", way == "admin, no password"_L1 ? "" : nueva}});
            QVERIFY2(r.ok(), qPrintable(r.text()));
        }

        // The other session must be signed out exactly when the row expects the change to end it.
        QCOMPARE(signedIn(*other, portal), !ends);
        if (changer)
            QVERIFY(signedIn(*changer, portal));
        if (ends) {
            // The new password signs in again.
            auto again = std::make_unique<HttpProbe>(m_server.baseUrl());
            if (portal) {
                again->trackCookie("APP_SESSID");
                QVERIFY(again->portalPost(u"login"_s, {{"correo", account}, {"password", nueva}}).ok());
            } else {
                QVERIFY(again->staffLogin(account, nueva).location.contains("dashboard"));
            }
            QVERIFY(signedIn(*again, portal));
        }
    }
};

QTEST_GUILESS_MAIN(TestServerSessions)
#include "tst_server_sessions.moc"
