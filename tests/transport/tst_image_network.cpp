/*
 * Checks the network manager ImageNetworkFactory creates for pictures: after a login, requests to
 * the configured server carry the session cookie and X-Requested-With, while another origin, a
 * redirect to one included, gets neither. It also checks that plain http to a non-loopback host is
 * refused with ContentAccessDenied, while https gets some other error. Each test resets the
 * stores; the session tests point AppConfig at a FakeAgency, call followSessions, log in through
 * AuthService, and then create a manager owned by a local QObject.
 */
#include "fake_agency.h"
#include "services/app_config.h"
#include "services/auth_service.h"
#include "services/image_network.h"
#include "stores.h"

#include <algorithm>

#include <QNetworkReply>
#include <QtTest>

#include <QCoro/QCoroNetworkReply>
#include <QCoro/QCoroTask>

using namespace Qt::StringLiterals;

// Pictures shown by QML go through this network: the session cookie only to the server's own origin.
class TestImageNetwork : public QObject {
    Q_OBJECT

    static FakeResponse png() {
        // A minimal picture answer: the body is three bytes of text, enough for a content check.
        FakeResponse picture;
        picture.headers = {{"Content-Type", "image/png"}};
        picture.body = "png";
        return picture;
    }

    // Registers the picture on the path, clears earlier requests so that value(0) is this fetch,
    // and blocks until the reply finishes; value(0) yields a default request when none arrived.
    static FakeRequest fetch(FakeServer &server, QNetworkAccessManager &manager, const QByteArray &path) {
        server.on("GET", path, png());
        server.clearRequests();
        QNetworkReply *reply =
            manager.get(QNetworkRequest(QUrl(server.baseAddress() + QString::fromUtf8(path))));
        QCoro::waitFor(qCoro(reply).waitForFinished());
        // The reply is freed on a later pass of the event loop, so no caller holds it after this.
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
        // The cookie sent is the session the agency issued last.
        QCOMPARE(own.header("Cookie"), agency.lastSession());
        QCOMPARE(own.header("X-Requested-With"), QByteArray("XMLHttpRequest"));

        FakeServer other; // same host, another port: another origin
        QVERIFY(other.listen());
        const FakeRequest foreign = fetch(other, *manager, "/cdn/b.jpg");
        QCOMPARE(foreign.method, QByteArray("GET"));
        // Neither header goes to the other origin.
        QCOMPARE(foreign.headerCount("Cookie"), 0);
        QCOMPARE(foreign.headerCount("X-Requested-With"), 0);
    }

    // A redirect is followed on the server's own origin only: the cookie set on the first request
    // never reaches another origin (two loopback ports are two origins).
    void redirectsStayOnTheOrigin_data() {
        QTest::addColumn<bool>("sameOrigin");
        QTest::newRow("same origin: followed, with the cookie") << true;
        QTest::newRow("another origin: the cookie does not follow") << false;
    }
    void redirectsStayOnTheOrigin() {
        QFETCH(bool, sameOrigin);
        TestStores::reset();
        FakeAgency agency;
        AppConfig::instance().setBaseAddress(agency.baseAddress());
        ImageNetworkFactory::followSessions();
        QVERIFY(QCoro::waitFor(AuthService::instance().login(agency.email, agency.password)).success);
        FakeServer other;
        QVERIFY(other.listen());
        // Per row, the redirect target is the agency itself or the other server.
        FakeServer &target = sameOrigin ? agency.server : other;
        target.on("GET", "/img/b.png", png());
        // An absolute location, so the redirect names the port and with it the origin.
        const QByteArray location = (target.baseAddress() + "/img/b.png").toUtf8();
        agency.server.on("GET", "/uploads/fotos/a.png", FakeResponse::redirect(location));
        agency.server.clearRequests();

        ImageNetworkFactory factory;
        QObject owner;
        QNetworkAccessManager *manager = factory.create(&owner);
        QNetworkReply *reply =
            manager->get(QNetworkRequest(QUrl(agency.baseAddress() + u"/uploads/fotos/a.png"_s)));
        QCoro::waitFor(qCoro(reply).waitForFinished());
        reply->deleteLater();
        // The first request is made exactly once in both rows.
        QCOMPARE(agency.server.count("GET", "/uploads/fotos/a.png"), 1);
        if (sameOrigin) {
            QCOMPARE(reply->error(), QNetworkReply::NoError);
            QCOMPARE(reply->readAll(), QByteArray("png"));
            QCOMPARE(agency.server.count("GET", "/img/b.png"), 1);
            // Requests were cleared after login, so the last one is the followed redirect.
            const FakeRequest followed = agency.server.requests().constLast();
            QCOMPARE(followed.header("Cookie"), agency.lastSession());
        } else {
            const QList<FakeRequest> seen = other.requests();
            QVERIFY(std::none_of(seen.cbegin(), seen.cend(),
                                 [](const FakeRequest &r) { return r.headerCount("Cookie") > 0; }));
            // The cross-origin redirect ends in an error, not in the picture.
            QVERIFY(reply->error() != QNetworkReply::NoError);
        }
    }

    // Picture addresses obey the transport's rule: https, plain http only on loopback. A refused one
    // is answered at once, without a connection (the test programs send other hosts to a refused
    // proxy, which answers with a connection error instead).
    void plainHttpOnlyOnLoopback_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("refused");
        QTest::newRow("plain http to another host") << "http://fotos.velmora.co/a.jpg" << true;
        // Both spellings of the scheme are refused, so the check ignores case.
        QTest::newRow("plain http, upper-case scheme") << "HTTP://fotos.velmora.co/a.jpg" << true;
        QTest::newRow("https to another host") << "https://fotos.velmora.co/a.jpg" << false;
    }
    void plainHttpOnlyOnLoopback() {
        QFETCH(QString, url);
        QFETCH(bool, refused);
        TestStores::reset();
        ImageNetworkFactory factory;
        QObject owner;
        QNetworkAccessManager *manager = factory.create(&owner);
        QNetworkReply *reply = manager->get(QNetworkRequest(QUrl(url)));
        QCoro::waitFor(qCoro(reply).waitForFinished());
        reply->deleteLater();
        QVERIFY(reply->isFinished());
        // ContentAccessDenied marks a refusal; https reaches the network and fails there with some
        // other error.
        QCOMPARE(reply->error() == QNetworkReply::ContentAccessDenied, refused);
        QVERIFY(reply->error() != QNetworkReply::NoError);
        // A refused request yields no body.
        QVERIFY(reply->readAll().isEmpty());
    }
};

// No GUI application: these tests need only a core event loop for the network.
QTEST_GUILESS_MAIN(TestImageNetwork)
#include "tst_image_network.moc"
