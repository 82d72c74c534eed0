/*
 * Tests how PortalAuthService::loadSession and clearLocal treat what is already stored on the
 * device. Each test fills the preferences and the secret store first, then builds a new service,
 * waits on its coroutine with QCoro::waitFor, and checks the persona, the sign-in state, the
 * cookie and what is left in the stores. The stores are cleared before every test, so no data row
 * sees data written by the row before it.
 */
#include "stores.h"

#include "services/app_config.h"
#include "services/portal_auth_service.h"
#include "services/preferences.h"
#include "services/secret_store.h"

#include <QtTest>

using namespace Qt::StringLiterals;

// What loadSession makes of the stored session when the server cannot be asked (the base address is
// refused, so no request leaves). Runs against the throw-away keyring of the test command.
class TestPortalSession : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { AppConfig::instance().setBaseAddress(QString()); }
    // QtTest calls init before every data row as well as before every test, so each row starts
    // with empty portal stores.
    void init() { TestStores::resetPortal(); }
    void cleanupTestCase() { TestStores::resetPortal(); }

    // Any stored JSON object gives a persona, even one with no usable roles. The flags come only
    // from a roles array that holds the exact lowercase words, so a capitalised word counts as no
    // role. Text that is not JSON, or JSON whose top level is a list or a string, gives no persona
    // at all.
    void rolesGiveFlags_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("hasPersona");
        QTest::addColumn<bool>("estudiante");
        QTest::addColumn<bool>("modelo");
        QTest::newRow("student") << R"({"id":7,"roles":["estudiante"]})" << true << true << false;
        QTest::newRow("model") << R"({"id":7,"roles":["modelo"]})" << true << false << true;
        QTest::newRow("both") << R"({"id":7,"roles":["modelo","estudiante"]})" << true << true << true;
        QTest::newRow("empty roles") << R"({"id":7,"roles":[]})" << true << false << false;
        QTest::newRow("no roles") << R"({"id":7})" << true << false << false;
        QTest::newRow("roles as text") << R"({"id":7,"roles":"modelo"})" << true << false << false;
        QTest::newRow("roles as object") << R"({"id":7,"roles":{"modelo":true}})" << true << false << false;
        QTest::newRow("role case differs") << R"({"id":7,"roles":["Modelo"]})" << true << false << false;
        QTest::newRow("corrupt text") << R"({"id":7,"roles":["modelo")" << false << false << false;
        QTest::newRow("json list") << R"([{"roles":["modelo"]}])" << false << false << false;
        QTest::newRow("json text") << R"("modelo")" << false << false << false;
        QTest::newRow("nothing stored") << "" << false << false << false;
    }
    void rolesGiveFlags() {
        QFETCH(QString, stored);
        QFETCH(bool, hasPersona);
        QFETCH(bool, estudiante);
        QFETCH(bool, modelo);
        // An empty row leaves the persona key unwritten, which is different from writing an empty
        // text.
        if (!stored.isEmpty())
            Preferences::setValue(PortalKeys::persona, stored);
        // Every row stores an e-mail, so whether the service is signed in depends only on whether
        // a persona was read.
        QCoro::waitFor(SecretStore::instance().write(PortalKeys::email, u"ana@velmora.co"_s));

        PortalAuthService service;
        // The spy is attached before loadSession. The count of zero below therefore shows that
        // loading a stored session emits no changed signal, whether or not the session could be
        // read.
        QSignalSpy changed(&service, &PortalAuthService::changed);
        QCoro::waitFor(service.loadSession());
        QCOMPARE(service.persona().has_value(), hasPersona);
        QCOMPARE(service.isSignedIn(), hasPersona);
        QCOMPARE(service.esEstudiante(), estudiante);
        QCOMPARE(service.esModelo(), modelo);
        QCOMPARE(changed.count(), 0);
    }

    // A persona alone is not enough to be signed in: a session cookie or a stored e-mail must go
    // with it. Neither one makes up for a missing persona.
    void signedInNeedsPersonaAndCookieOrEmail_data() {
        QTest::addColumn<bool>("persona");
        QTest::addColumn<QString>("cookie");
        QTest::addColumn<QString>("email");
        QTest::addColumn<bool>("signedIn");
        QTest::newRow("person and cookie") << true << "APP_SESSID=abc"
                                           << "" << true;
        QTest::newRow("person and e-mail") << true << ""
                                           << "ana@velmora.co" << true;
        QTest::newRow("person and both") << true << "APP_SESSID=abc"
                                         << "ana@velmora.co" << true;
        QTest::newRow("person alone") << true << ""
                                      << "" << false;
        QTest::newRow("cookie and e-mail, no person") << false << "APP_SESSID=abc"
                                                      << "ana@velmora.co" << false;
    }
    void signedInNeedsPersonaAndCookieOrEmail() {
        QFETCH(bool, persona);
        QFETCH(QString, cookie);
        QFETCH(QString, email);
        QFETCH(bool, signedIn);
        if (persona)
            Preferences::setValue(PortalKeys::persona, R"({"id":3,"nombres":"Ana","roles":["modelo"]})");
        // Empty columns leave the secret unwritten, which matches the nullopt that cookie() is
        // expected to give below.
        if (!cookie.isEmpty())
            QCoro::waitFor(SecretStore::instance().write(PortalKeys::session, cookie));
        if (!email.isEmpty())
            QCoro::waitFor(SecretStore::instance().write(PortalKeys::email, email));

        PortalAuthService service;
        QCoro::waitFor(service.loadSession());
        QCOMPARE(service.isSignedIn(), signedIn);
        // cookie() gives back exactly the stored session text, and gives nullopt, not an empty
        // string, when nothing was stored.
        QCOMPARE(service.cookie(), cookie.isEmpty() ? std::nullopt : std::optional(cookie));
    }

    // A person kept while the server is out of reach stays exactly as it was stored.
    void storedPersonKeptWhenServerUnreachable() {
        const QString stored = uR"({"apellidos":"Ríos","id":3,"nombres":"Ana","telefono":"300"})"_s;
        Preferences::setValue(PortalKeys::persona, stored);
        QCoro::waitFor(SecretStore::instance().write(PortalKeys::email, u"ana@velmora.co"_s));
        // A password is on hand as well, yet with the server out of reach the stored person is not
        // dropped.
        QCoro::waitFor(SecretStore::instance().write(PortalKeys::password, u"clave"_s));

        PortalAuthService service;
        QCoro::waitFor(service.loadSession());
        QVERIFY(service.persona());
        QVERIFY(service.isSignedIn());
        QCOMPARE(service.persona()->value("nombres").toString(), u"Ana"_s);
        QCOMPARE(service.persona()->value("apellidos").toString(), u"Ríos"_s);
        // Kept, and cut down to the five keys in memory and in the preferences alike.
        QVERIFY(!service.persona()->contains("telefono"));
        // Missing keys are filled in: correo becomes null and roles becomes an empty list. The
        // rewritten text lists the keys in sorted order.
        QCOMPARE(Preferences::text(PortalKeys::persona),
                 uR"({"apellidos":"Ríos","correo":null,"id":3,"nombres":"Ana","roles":[]})"_s);
    }

    // An earlier version kept the portal credentials in the plain preferences.
    void credentialsLeftInPreferencesMoveToSecureStore() {
        // No secret is written here, so the sign-in below can only come from the e-mail once it
        // has been moved out of the preferences.
        Preferences::setValue(PortalKeys::persona, R"({"id":3})");
        Preferences::setValue(PortalKeys::email, "ana@velmora.co");
        Preferences::setValue(PortalKeys::password, "clave antigua");

        PortalAuthService service;
        QCoro::waitFor(service.loadSession());
        QVERIFY(service.isSignedIn());
        // Both keys must be gone from the preferences after the move, and the password must read
        // back unchanged from the secret store.
        QVERIFY(!Preferences::contains(PortalKeys::email));
        QVERIFY(!Preferences::contains(PortalKeys::password));
        QCOMPARE(QCoro::waitFor(SecretStore::instance().read(PortalKeys::password)),
                 std::optional<QString>(u"clave antigua"_s));
    }

    void clearLocalEmptiesEveryStoreAndNotifies() {
        Preferences::setValue(PortalKeys::persona, R"({"id":3})");
        QCoro::waitFor(SecretStore::instance().write(PortalKeys::session, u"APP_SESSID=abc"_s));
        QCoro::waitFor(SecretStore::instance().write(PortalKeys::email, u"ana@velmora.co"_s));
        QCoro::waitFor(SecretStore::instance().write(PortalKeys::password, u"clave"_s));
        PortalAuthService service;
        QCoro::waitFor(service.loadSession());
        QVERIFY(service.isSignedIn());

        // The spy is attached after loadSession, so only emissions from clearLocal are counted.
        // Exactly one is expected, even though several stores are emptied.
        QSignalSpy changed(&service, &PortalAuthService::changed);
        QCoro::waitFor(service.clearLocal());
        QCOMPARE(changed.count(), 1);
        QVERIFY(!service.isSignedIn());
        QVERIFY(!service.persona());
        QVERIFY(!service.cookie());
        QVERIFY(!Preferences::contains(PortalKeys::persona));
        // Each of the three secrets must read back as nullopt, not as an empty string.
        for (const QString &key : {PortalKeys::session, PortalKeys::email, PortalKeys::password})
            QCOMPARE(QCoro::waitFor(SecretStore::instance().read(key)), std::nullopt);
    }
};

QTEST_GUILESS_MAIN(TestPortalSession)
#include "tst_portal_session.moc"
