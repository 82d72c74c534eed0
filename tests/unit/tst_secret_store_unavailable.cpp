/*
 * Runs SecretStore with its secure backend unreachable by pointing the D-Bus session address at a
 * path that does not exist, set in initTestCase before the store is first used. Writes then store
 * nothing anywhere yet still remove any plain copy; a plain copy left in Preferences is handed out
 * once and then deleted, and every call must fail quickly.
 */
#include "services/preferences.h"
#include "services/secret_store.h"

#include <QElapsedTimer>
#include <QtTest>

using namespace Qt::StringLiterals;

// The secure store cannot be reached at all (no D-Bus session): everything reads as missing and no
// value is ever kept in the clear instead.
class TestSecretStoreUnavailable : public QObject {
    Q_OBJECT

    const QString key = u"auth_password"_s;

    std::optional<QString> read() { return QCoro::waitFor(SecretStore::instance().read(key)); }

private slots:
    void initTestCase() { qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/velmora-test-bus"); }
    void init() { Preferences::remove(key); }

    void writeLeavesKeyAbsentFromBothStores() {
        Preferences::setValue(key, "copia en claro");
        QCoro::waitFor(SecretStore::instance().write(key, "nueva"));
        QVERIFY(!Preferences::contains(key));
        QCOMPARE(read(), std::nullopt);
    }

    void plainValueIsReturnedOnceAndNotKeptInTheClear() {
        Preferences::setValue(key, "de la versión anterior");
        QCOMPARE(read(), std::optional<QString>("de la versión anterior"));
        QVERIFY(!Preferences::contains(key));
        QCOMPARE(read(), std::nullopt);
    }

    void failuresAreQuick() {
        QElapsedTimer clock;
        clock.start();
        QCoro::waitFor(SecretStore::instance().write(key, "x"));
        QCOMPARE(read(), std::nullopt);
        QCoro::waitFor(SecretStore::instance().remove(key));
        // The write, read and remove together must finish within 5 s; the elapsed time is printed
        // if they do not.
        QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
    }
};

QTEST_GUILESS_MAIN(TestSecretStoreUnavailable)
#include "tst_secret_store_unavailable.moc"
