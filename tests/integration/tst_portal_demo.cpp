// The portal session against the demo server: sign-in, an expired session healed silently for a
// read and for a write, start-up restore, sign-out. Sessions on this server expire after two idle
// seconds, so a wait of three makes the server forget the person.

#include "demo_server.h"
#include "stores.h"

#include "services/app_config.h"
#include "services/portal_auth_service.h"
#include "services/preferences.h"

#include <QFile>
#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The demo student's account; a successful login stores this address and password as secrets, and
// logout must clear them again.
const QString kEmail = u"estudiante@velmora.co"_s;
const QString kPassword = u"velmora2025"_s;
// Idle lifetime handed to the demo server in initTestCase; letSessionExpire waits just past it.
constexpr int kLifetimeSeconds = 2;

// One-pair field map for the query of apiGet or the form of apiPost.
Http::Fields fields(const QString &key, const QString &value) {
    return {{key, value}};
}

} // namespace

// QtTest runs the private slots in the order written, and they share m_service and the server's
// sessions: the heal tests need the sign-in done by loginSignsInAndStoresSession, and logout comes
// last because it wipes the stored credentials that healing relies on.
class TestPortalDemo : public QObject {
    Q_OBJECT

    DemoServer m_server;
    // Built only after the base address points at the demo server, so every call of the shared
    // service goes there.
    std::unique_ptr<PortalAuthService> m_service;

    // Waits (2 + 1) × 1000 + 200 = 3200 ms, 1.2 seconds past the idle lifetime, so the next
    // request meets an expired session.
    void letSessionExpire() { QTest::qWait((kLifetimeSeconds + 1) * 1000 + 200); }

private slots:
    void initTestCase() {
        DemoServer::Options options;
        options.sessionLifetimeSeconds = kLifetimeSeconds;
        QVERIFY2(m_server.start(options), qPrintable(m_server.errorString()));
        AppConfig::instance().setBaseAddress(m_server.baseUrl());
        // Empties the portal's secret and plain stores so no session from an earlier run is
        // restored or healed with.
        TestStores::resetPortal();
        m_service = std::make_unique<PortalAuthService>();
    }
    void cleanupTestCase() { TestStores::resetPortal(); }

    // A refused login must leave everything untouched: no changed signal and no e-mail in the
    // secret store.
    void wrongPasswordDoesNotSignIn() {
        QSignalSpy changed(m_service.get(), &PortalAuthService::changed);
        const QVariantMap answer = QCoro::waitFor(m_service->login(kEmail, u"otra clave"_s));
        QCOMPARE(answer.value("ok"), QVariant(false));
        QVERIFY(answer.value("error").toString().contains("incorrectos"_L1));
        QVERIFY(!m_service->isSignedIn());
        QCOMPARE(changed.count(), 0);
        QCOMPARE(TestStores::secret(PortalKeys::email), std::nullopt);
    }

    void loginSignsInAndStoresSession() {
        QSignalSpy changed(m_service.get(), &PortalAuthService::changed);
        const QVariantMap answer = QCoro::waitFor(m_service->login(kEmail, kPassword));
        QCOMPARE(answer.value("ok"), QVariant(true));
        QCOMPARE(changed.count(), 1);
        QVERIFY(m_service->isSignedIn());
        QVERIFY(m_service->esEstudiante());
        QCOMPARE(m_service->persona()->value("correo").toString(), kEmail);

        // Kept to compare against the secret store below and, in the next slot, against the cookie
        // of the healed session.
        const std::optional<QString> cookie = m_service->cookie();
        QVERIFY(cookie && cookie->startsWith("APP_SESSID="_L1));
        QCOMPARE(TestStores::secret(PortalKeys::email), std::optional(kEmail));
        QCOMPARE(TestStores::secret(PortalKeys::password), std::optional(kPassword));
        // The cookie is written without waiting; it lands shortly after.
        QTRY_COMPARE(TestStores::secret(PortalKeys::session), cookie);
        QVERIFY(Preferences::text(PortalKeys::persona).contains(kEmail));

        // Nothing secret reaches the plain preferences.
        QFile preferences(Preferences::location());
        QVERIFY(preferences.open(QIODevice::ReadOnly));
        const QByteArray plain = preferences.readAll();
        QVERIFY(!plain.contains(kPassword.toUtf8()));
        QVERIFY(!plain.contains("APP_SESSID"));

        // An authenticated read with the fresh cookie succeeds, the baseline for the healing
        // slots.
        const QVariantMap me = QCoro::waitFor(m_service->apiGet(u"me"_s));
        QCOMPARE(me.value("ok"), QVariant(true));
    }

    void expiredSessionHealsForGet() {
        const std::optional<QString> before = m_service->cookie();
        letSessionExpire();
        m_server.clearLog();
        QSignalSpy changed(m_service.get(), &PortalAuthService::changed);

        const QVariantMap answer =
            QCoro::waitFor(m_service->apiGet(u"fotos"_s, fields(u"tipo"_s, u"polaroid"_s)));
        QCOMPARE(answer.value("ok"), QVariant(true));
        QVERIFY(answer.value("fotos").canConvert<QVariantList>());
        // A read on a dead session: the 401, a token fetch, the login POST with the stored
        // credentials, then the same read again, now 200.
        const QStringList expected{
            u"GET /desktop/api/portal.php?accion=fotos&tipo=polaroid 401"_s,
            u"GET /desktop/api/portal.php?accion=csrf 200"_s,
            u"POST /desktop/api/portal.php 200"_s,
            u"GET /desktop/api/portal.php?accion=fotos&tipo=polaroid 200"_s,
        };
        QCOMPARE(m_server.requestLog(), expected);
        // Healing opened a new session, so the cookie differs from the one kept before the wait.
        QVERIFY(m_service->cookie() != before);
        QVERIFY(m_service->isSignedIn());
        // Silent healing: the signed-in state never changed, so no changed signal is emitted.
        QCOMPARE(changed.count(), 0);
    }

    void expiredSessionHealsForPost() {
        letSessionExpire();
        m_server.clearLog();
        QSignalSpy changed(m_service.get(), &PortalAuthService::changed);

        const QVariantMap answer =
            QCoro::waitFor(m_service->apiPost(u"perfil"_s, fields(u"telefono"_s, u"3001234567"_s)));
        QCOMPARE(answer.value("ok"), QVariant(true));
        QCOMPARE(answer.value("msg").toString(), u"Perfil actualizado"_s);
        // Kept in a variable so the log can be printed before the comparison, which shows the
        // actual sequence when it differs.
        const QStringList log = m_server.requestLog();
        qInfo().noquote() << "healed POST, as the demo server logged it:\n  " + log.join(u"\n  "_s);
        // The write meets the expired session, the stored credentials sign in again (token, login),
        // and the write goes once more with a token of the new session.
        const QStringList expected{
            u"GET /desktop/api/portal.php?accion=csrf 200"_s, u"POST /desktop/api/portal.php 200"_s,
            u"GET /desktop/api/portal.php?accion=csrf 200"_s, u"POST /desktop/api/portal.php 200"_s,
            u"GET /desktop/api/portal.php?accion=csrf 200"_s, u"POST /desktop/api/portal.php 200"_s,
        };
        QCOMPARE(log, expected);
        QCOMPARE(changed.count(), 0);

        // Reading the profile back confirms the healed write reached the server.
        const QVariantMap me = QCoro::waitFor(m_service->apiGet(u"me"_s));
        QCOMPARE(me.value("persona").toMap().value("telefono").toString(), u"3001234567"_s);
    }

    // A second service reads only the stores the first one wrote, as a program start would, and
    // must end with the same cookie.
    void startUpRestoresTheSession() {
        PortalAuthService restarted;
        QCoro::waitFor(restarted.loadSession());
        QVERIFY(restarted.isSignedIn());
        QCOMPARE(restarted.cookie(), m_service->cookie());
        // The stored person is refreshed from the server and kept to the five keys.
        const QStringList keys{"apellidos", "correo", "id", "nombres", "roles"};
        // A QVariantMap keeps its keys sorted, so the expected list is alphabetical.
        QCOMPARE(restarted.persona()->keys(), keys);
        QVERIFY(restarted.esEstudiante());
    }

    void logoutEndsTheSessionEverywhere() {
        m_server.clearLog();
        QSignalSpy changed(m_service.get(), &PortalAuthService::changed);
        QCoro::waitFor(m_service->logout());
        // Logout emits changed once, and the server sees a token fetch and the logout POST.
        QCOMPARE(changed.count(), 1);
        QVERIFY(!m_service->isSignedIn());
        QCOMPARE(m_server.requestLog(), QStringList({u"GET /desktop/api/portal.php?accion=csrf 200"_s,
                                                     u"POST /desktop/api/portal.php 200"_s}));
        for (const QString &key : {PortalKeys::session, PortalKeys::email, PortalKeys::password})
            QCOMPARE(TestStores::secret(key), std::nullopt);
        // The stored person is removed from the plain preferences too.
        QVERIFY(!Preferences::contains(PortalKeys::persona));

        // Without credentials an expired answer is final: no login is tried.
        m_server.clearLog();
        const QVariantMap me = QCoro::waitFor(m_service->apiGet(u"me"_s));
        QCOMPARE(me.value("error").toString(), u"No autenticado"_s);
        // One request only: the 401 is returned as is, with no token fetch or login attempt.
        QCOMPARE(m_server.requestLog(), QStringList{u"GET /desktop/api/portal.php?accion=me 401"_s});
    }
};

// No window is needed; the service runs under a GUI-less application.
QTEST_GUILESS_MAIN(TestPortalDemo)
#include "tst_portal_demo.moc"
