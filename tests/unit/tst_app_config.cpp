/*
 * Exercises the AppConfig singleton. The tests cover which server addresses it accepts and how it
 * stores them, how a settings file overrides defaults key by key, the fallback when the file is
 * missing or unreadable, and the same-origin check against the stored address. Every slot shares
 * AppConfig::instance(), so each one sets an address or loads a file before asserting.
 */
#include "services/app_config.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

class TestAppConfig : public QObject {
    Q_OBJECT
private slots:
    // https is accepted for any host: trailing slashes are dropped while port and path are kept.
    // http is accepted only for loopback hosts (127.x, localhost in any case, [::1]). A refused
    // address is stored as empty.
    void baseAddressRule_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("stored");
        QTest::newRow("https") << "https://app.velmora.co" << true << "https://app.velmora.co";
        QTest::newRow("https trailing slashes")
            << "https://app.velmora.co//" << true << "https://app.velmora.co";
        QTest::newRow("https with port and path")
            << "https://x.co:8443/app" << true << "https://x.co:8443/app";
        QTest::newRow("http loopback v4") << "http://127.0.0.1:8088" << true << "http://127.0.0.1:8088";
        QTest::newRow("http loopback range") << "http://127.0.0.5:80" << true << "http://127.0.0.5:80";
        QTest::newRow("http localhost") << "http://LOCALHOST:9000" << true << "http://LOCALHOST:9000";
        QTest::newRow("http loopback v6") << "http://[::1]:8088" << true << "http://[::1]:8088";
        QTest::newRow("http remote") << "http://app.velmora.co" << false << "";
        QTest::newRow("http private range") << "http://192.168.1.10" << false << "";
        // A host that merely starts with "localhost" is refused, so the whole host must match.
        QTest::newRow("http localhost lookalike") << "http://localhost.evil.co" << false << "";
        QTest::newRow("no scheme") << "app.velmora.co" << false << "";
        QTest::newRow("other scheme") << "ftp://app.velmora.co" << false << "";
        QTest::newRow("not a url") << "https://" << false << "";
        QTest::newRow("credentials in url") << "https://user:pw@app.velmora.co" << false << "";
        QTest::newRow("query") << "https://app.velmora.co?x=1" << false << "";
        QTest::newRow("empty") << "" << false << "";
    }
    void baseAddressRule() {
        QFETCH(QString, address);
        QFETCH(bool, accepted);
        QFETCH(QString, stored);
        AppConfig &config = AppConfig::instance();
        config.setBaseAddress(address);
        QCOMPARE(config.isValid(), accepted);
        QCOMPARE(config.baseAddress(), stored);
        // A refusal's error names the settings key "servidor/direccion", and an accepted address
        // leaves the error empty.
        if (!accepted)
            QVERIFY(config.error().contains("servidor/direccion"_L1));
        else
            QVERIFY(config.error().isEmpty());
    }

    void fileOverridesDefaults() {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"settings.ini"_s);
        {
            QSettings file(path, QSettings::IniFormat);
            file.setValue("servidor/direccion", "http://127.0.0.1:8088/");
            file.setValue("academia/correo", "hola@academia.co");
            file.setValue("redes/tiktok", "https://tt.example/@");
        }
        AppConfig &config = AppConfig::instance();
        config.loadFrom(path);
        // The trailing slash written to the file is dropped on load, and host() is derived from
        // the stored address. Keys absent from the file, such as the Instagram prefix, keep their
        // defaults.
        QCOMPARE(config.baseAddress(), u"http://127.0.0.1:8088"_s);
        QCOMPARE(config.host(), u"127.0.0.1"_s);
        QCOMPARE(config.contactEmail(), u"hola@academia.co"_s);
        QCOMPARE(config.tiktokPrefix(), u"https://tt.example/@"_s);
        QCOMPARE(config.instagramPrefix(), u"https://www.instagram.com/"_s);
    }

    // A missing path and a file that is not valid INI both leave a valid configuration with the
    // default address and website.
    void missingOrUnreadableFileGivesDefaults() {
        AppConfig &config = AppConfig::instance();
        config.loadFrom(u"/nonexistent/settings.ini"_s);
        QVERIFY(config.isValid());
        QCOMPARE(config.baseAddress(), u"https://app.velmora.co"_s);
        QTemporaryDir dir;
        QFile garbage(dir.filePath(u"settings.ini"_s));
        QVERIFY(garbage.open(QIODevice::WriteOnly));
        garbage.write("\x01\x02 not an ini [[[");
        garbage.close();
        config.loadFrom(garbage.fileName());
        QCOMPARE(config.baseAddress(), u"https://app.velmora.co"_s);
        QCOMPARE(config.website(), u"https://velmora.co"_s);
    }

    // Two URLs share an origin only when scheme, host and port are all equal. An explicit 443
    // counts as https's default port, and a host that only begins with the base host does not
    // match.
    void serverOrigin_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("same");
        QTest::newRow("same origin path") << "https://app.velmora.co/uploads/a.jpg" << true;
        QTest::newRow("explicit default port") << "https://app.velmora.co:443/x" << true;
        QTest::newRow("other host") << "https://cdn.velmora.co/a.jpg" << false;
        QTest::newRow("other scheme") << "http://app.velmora.co/a.jpg" << false;
        QTest::newRow("other port") << "https://app.velmora.co:8443/a.jpg" << false;
        QTest::newRow("suffix trick") << "https://app.velmora.co.evil.io/a.jpg" << false;
    }
    void serverOrigin() {
        QFETCH(QString, url);
        QFETCH(bool, same);
        AppConfig &config = AppConfig::instance();
        config.setBaseAddress(u"https://app.velmora.co"_s);
        QCOMPARE(config.isServerOrigin(QUrl(url)), same);
    }

    // A refused http address leaves no origin, so even a URL on that exact host is not the
    // server's.
    void refusedAddressHasNoOrigin() {
        AppConfig &config = AppConfig::instance();
        config.setBaseAddress(u"http://app.velmora.co"_s);
        QVERIFY(!config.isServerOrigin(QUrl(u"http://app.velmora.co/x"_s)));
    }
};

// No GUI is needed, so QTEST_GUILESS_MAIN runs the slots under a QCoreApplication.
QTEST_GUILESS_MAIN(TestAppConfig)
#include "tst_app_config.moc"
