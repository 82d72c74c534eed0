// No test program can reach a server off this machine: each starts pointed at a refused loopback
// port, and a request to any other host is refused before it leaves.

#include "offline.h"

#include "services/app_config.h"
#include "services/auth_service.h"

#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

#include <QCoro/QCoroTask>

using namespace Qt::StringLiterals;

class TestOffline : public QObject {
    Q_OBJECT

private slots:
    // Nothing set by the test: the program talks to a loopback port where nothing listens.
    void startsAtARefusedLoopbackAddress() {
        const QUrl base(AppConfig::instance().baseAddress());
        QVERIFY2(Offline::isLoopback(base.host()), qPrintable(base.toString()));
        QCOMPARE(base.port(), Offline::kRefusedPort);
        AuthService auth;
        QElapsedTimer clock;
        clock.start();
        const auto answer = QCoro::waitFor(auth.get(u"/desktop/api/dashboard_stats.php"_s));
        QVERIFY(!answer);
        QVERIFY2(clock.elapsed() < 5000, "a refused port answers at once");
    }

    // Even a test that names a real server reaches only the refused port; loopback servers (the
    // scripted and the demo server) are reached directly.
    void otherHostsAreRefused_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("direct");
        QTest::newRow("compiled-in server")
            << "https://app.velmora.co/desktop/api/usuario_actual.php" << false;
        QTest::newRow("plain http") << "http://example.org/" << false;
        QTest::newRow("loopback") << "http://127.0.0.1:8088/login.php" << true;
        QTest::newRow("loopback by name") << "https://localhost:4443/" << true;
    }
    void otherHostsAreRefused() {
        QFETCH(QString, address);
        QFETCH(bool, direct);
        const QList<QNetworkProxy> proxies =
            QNetworkProxyFactory::proxyForQuery(QNetworkProxyQuery(QUrl(address)));
        QCOMPARE(proxies.size(), 1);
        if (direct) {
            QCOMPARE(proxies.first().type(), QNetworkProxy::NoProxy);
            return;
        }
        QCOMPARE(proxies.first().type(), QNetworkProxy::HttpProxy);
        QVERIFY(Offline::isLoopback(proxies.first().hostName()));
        QCOMPARE(proxies.first().port(), quint16(Offline::kRefusedPort));

        QNetworkAccessManager network;
        std::unique_ptr<QNetworkReply> reply(network.get(QNetworkRequest(QUrl(address))));
        QSignalSpy finished(reply.get(), &QNetworkReply::finished);
        QVERIFY(finished.wait(5000));
        QVERIFY(reply->error() != QNetworkReply::NoError);
        QVERIFY(!reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid());
    }

    void loopbackHosts_data() {
        QTest::addColumn<QString>("host");
        QTest::addColumn<bool>("loopback");
        QTest::newRow("IPv4") << "127.0.0.1" << true;
        QTest::newRow("IPv4 other") << "127.0.0.53" << true;
        QTest::newRow("IPv6") << "::1" << true;
        QTest::newRow("name") << "LocalHost" << true;
        QTest::newRow("remote name") << "app.velmora.co" << false;
        QTest::newRow("remote address") << "10.0.0.1" << false;
        QTest::newRow("name that starts alike") << "localhost.evil.io" << false;
    }
    void loopbackHosts() {
        QFETCH(QString, host);
        QFETCH(bool, loopback);
        QCOMPARE(Offline::isLoopback(host), loopback);
    }
};

QTEST_GUILESS_MAIN(TestOffline)
#include "tst_offline.moc"
