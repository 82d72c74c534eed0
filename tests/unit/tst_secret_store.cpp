/*
 * Checks SecretStore's read, write and remove for one key against a keyring, and how it treats a
 * copy of the same key left in Preferences. read() and write() block on the store's coroutines
 * with QCoro::waitFor, so each test runs step by step on plain values. init() removes the key and
 * asserts that Preferences no longer holds it, so every test starts with the key absent from both
 * places. A plain copy is read, moved to the secure store and deleted; a secure value wins over a
 * plain one, and a write drops the plain one.
 */
#include "stores.h"

#include "services/preferences.h"
#include "services/secret_store.h"

#include <QtTest>

using namespace Qt::StringLiterals;

// Runs against the throw-away keyring of the test command.
class TestSecretStore : public QObject {
    Q_OBJECT

    const QString key = u"auth_password"_s;

    std::optional<QString> read() { return QCoro::waitFor(SecretStore::instance().read(key)); }
    void write(const QString &value) { QCoro::waitFor(SecretStore::instance().write(key, value)); }

private slots:
    void initTestCase() { TestStores::lockKeyring(); }
    void init() {
        QCoro::waitFor(SecretStore::instance().remove(key));
        QVERIFY(!Preferences::contains(key));
    }

    void writtenValueReadsBack_data() {
        QTest::addColumn<QString>("value");
        QTest::newRow("plain") << "clave secreta";
        QTest::newRow("accents and symbols") << "contraseña=ñ&%20;\"'";
        // An empty string is a value in its own right: it must read back as a present empty
        // string, not as none.
        QTest::newRow("empty") << "";
    }
    void writtenValueReadsBack() {
        QFETCH(QString, value);
        write(value);
        QCOMPARE(read(), std::optional<QString>(value));
    }

    void missingKeyReadsAsNone() { QCOMPARE(read(), std::nullopt); }

    void laterWriteReplaces() {
        write("uno");
        write("dos");
        QCOMPARE(read(), std::optional<QString>("dos"));
    }

    void removeForgetsBothStores() {
        write("uno");
        Preferences::setValue(key, "copia antigua");
        QCoro::waitFor(SecretStore::instance().remove(key));
        QVERIFY(!Preferences::contains(key));
        QCOMPARE(read(), std::nullopt);
    }

    void valueLeftInPreferencesMovesToSecureStore() {
        Preferences::setValue(key, "de la versión anterior");
        // This read finds the plain copy, moves it and deletes it from Preferences; the second
        // read proves the secure store now holds it.
        QCOMPARE(read(), std::optional<QString>("de la versión anterior"));
        QVERIFY(!Preferences::contains(key));
        // Now only the secure store can answer.
        QCOMPARE(read(), std::optional<QString>("de la versión anterior"));
    }

    void secureValueWinsOverPlainCopy() {
        write("segura");
        Preferences::setValue(key, "en claro");
        QCOMPARE(read(), std::optional<QString>("segura"));
    }

    void writeRemovesPlainCopy() {
        Preferences::setValue(key, "en claro");
        write("nueva");
        QVERIFY(!Preferences::contains(key));
        QCOMPARE(read(), std::optional<QString>("nueva"));
    }
};

QTEST_GUILESS_MAIN(TestSecretStore)
#include "tst_secret_store.moc"
