#include "fake_agency.h"
#include "services/app_config.h"
#include "services/auth_service.h"
#include "services/image_network.h"
#include "stores.h"

#include <QNetworkReply>
#include <QtTest>

#include <QCoro/QCoroNetworkReply>
#include <QCoro/QCoroTask>

// Pictures shown by QML go through this network: the session cookie only to the server's own origin.
class TestImageNetwork : public QObject {
    Q_OBJECT

    static FakeRequest fetch(FakeServer &server, QNetworkAccessManager &manager, const QByteArray &path) {
        server.on("GET", path, FakeResponse{200, {{"Content-Type", "image/png"}}, "png", 0, false});
        server.clearRequests();
        QNetworkReply *reply = manager.get(QNetworkRequest(QUrl(server.baseAddress() + QString::fromUtf8(path))));
        QCoro::waitFor(qCoro(reply).waitForFinished());
        reply->deleteLater();
        return server.requests().value(0);
    }

private slots:
    void cookieOnlyToTheServerOrigin() {
        TestStores::reset();
        FakeAgency agency;
        QVERIFY(agency.server.listen());
        AppConfig::instance().setBaseAddress(agency.baseAddress());
        ImageNetworkFactory::followSessions();
        QVERIFY(QCoro::waitFor(AuthService::instance().login(agency.email, agency.password)).success);

        ImageNetworkFactory factory;
        QObject owner;
        QNetworkAccessManager *manager = factory.create(&owner);

        const FakeRequest own = fetch(agency.server, *manager, "/uploads/fotos/a.jpg");
        QCOMPARE(own.header("Cookie"), agency.lastSession());
        QCOMPARE(own.header("X-Requested-With"), QByteArray("XMLHttpRequest"));

        FakeServer other; // same host, another port: another origin
        QVERIFY(other.listen());
        const FakeRequest foreign = fetch(other, *manager, "/cdn/b.jpg");
        QCOMPARE(foreign.method, QByteArray("GET"));
        QCOMPARE(foreign.headerCount("Cookie"), 0);
        QCOMPARE(foreign.headerCount("X-Requested-With"), 0);
    }
};

QTEST_GUILESS_MAIN(TestImageNetwork)
#include "tst_image_network.moc"
