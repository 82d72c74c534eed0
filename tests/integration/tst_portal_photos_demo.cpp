// Portal photos are protected: the demo server serves a person's pictures only with that person's
// portal session. The picture loader of the window must send the session of the moment, also after
// the two ways the cookie changes without any announcement: restoring the stored session at start-up
// and the silent re-login of an expired session. Sessions on this server expire after two idle
// seconds.

#include "demo_server.h"
#include "stores.h"

#include "services/app_config.h"
#include "services/image_network.h"
#include "services/portal_auth_service.h"
#include "services/secret_store.h"

#include <QNetworkReply>
#include <QSignalSpy>
#include <QTest>

#include <QCoro/QCoroNetworkReply>
#include <QCoro/QCoroTask>

using namespace Qt::StringLiterals;

namespace {

// The seeded model always has polaroids.
const QString kEmail = u"modelo@velmora.co"_s;
const QString kPassword = u"velmora2025"_s;
constexpr int kLifetimeSeconds = 2;

struct Fetched {
    int status = 0;
    QByteArray body;
};

} // namespace

class TestPortalPhotosDemo : public QObject {
    Q_OBJECT

    DemoServer m_server;
    ImageNetworkFactory m_factory;
    QObject m_owner;
    QNetworkAccessManager *m_images = nullptr;

    PortalAuthService &portal() { return PortalAuthService::instance(); }

    // The address of the signed-in person's first polaroid, as the portal lists it.
    QString firstPhoto() {
        const QVariantMap answer = QCoro::waitFor(portal().apiGet(u"fotos"_s, {{u"tipo"_s, u"polaroid"_s}}));
        const QVariantList fotos = answer.value(u"fotos"_s).toList();
        return fotos.isEmpty() ? QString() : fotos.first().toMap().value(u"url"_s).toString();
    }

    // What the window's picture loader gets for the address (never from its disk cache).
    Fetched fetch(const QString &url) {
        QNetworkRequest request{QUrl(url)};
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
        QNetworkReply *reply = m_images->get(request);
        QCoro::waitFor(qCoro(reply).waitForFinished());
        reply->deleteLater();
        return {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll()};
    }

    void letSessionExpire() { QTest::qWait((kLifetimeSeconds + 1) * 1000 + 200); }

private slots:
    void initTestCase() {
        DemoServer::Options options;
        options.sessionLifetimeSeconds = kLifetimeSeconds;
        QVERIFY2(m_server.start(options), qPrintable(m_server.errorString()));
        AppConfig::instance().setBaseAddress(m_server.baseUrl());
        TestStores::reset();
        TestStores::resetPortal();
        // As in the program: the loader is set up before any session is restored.
        ImageNetworkFactory::followSessions();
        m_images = m_factory.create(&m_owner);
    }
    void cleanupTestCase() {
        QCoro::waitFor(portal().clearLocal());
        TestStores::resetPortal();
    }

    void restoredSessionLoadsProtectedPhotos() {
        {
            // An earlier run signed in and left its session in the stores.
            PortalAuthService earlier;
            QCOMPARE(QCoro::waitFor(earlier.login(kEmail, kPassword)).value("ok"), QVariant(true));
            QTRY_COMPARE(QCoro::waitFor(SecretStore::instance().read(PortalKeys::session)), earlier.cookie());
        }
        QSignalSpy changed(&portal(), &PortalAuthService::changed);
        QCoro::waitFor(portal().loadSession());
        QVERIFY(portal().isSignedIn());
        QCOMPARE(changed.count(), 0); // restored silently

        const QString url = firstPhoto();
        QVERIFY2(url.contains("/uploads/fotos/"_L1), qPrintable(url));
        m_server.clearLog();
        const Fetched photo = fetch(url);
        QCOMPARE(photo.status, 200);
        QVERIFY(photo.body.startsWith("\xFF\xD8")); // a JPEG
        QCOMPARE(m_server.requestLog(), QStringList{"GET " + QUrl(url).path() + " 200"});
    }

    void photosLoadAfterASilentRelogin() {
        QCOMPARE(QCoro::waitFor(portal().login(kEmail, kPassword)).value("ok"), QVariant(true));
        const QString url = firstPhoto();
        QVERIFY2(url.contains("/uploads/fotos/"_L1), qPrintable(url));
        QCOMPARE(fetch(url).status, 200);

        letSessionExpire();
        const std::optional<QString> before = portal().cookie();
        QSignalSpy changed(&portal(), &PortalAuthService::changed);
        m_server.clearLog();
        QCOMPARE(firstPhoto(), url); // the list heals the session with the stored credentials
        QVERIFY(m_server.requestLog().contains(u"POST /desktop/api/portal.php 200"_s));
        QVERIFY(portal().cookie() != before);
        QCOMPARE(changed.count(), 0); // healed silently

        m_server.clearLog();
        QCOMPARE(fetch(url).status, 200);
        QCOMPARE(m_server.requestLog(), QStringList{"GET " + QUrl(url).path() + " 200"});
    }

    // Signing out takes the session off the picture requests at once.
    void photosAreRefusedAfterSignOut() {
        QCOMPARE(QCoro::waitFor(portal().login(kEmail, kPassword)).value("ok"), QVariant(true));
        const QString url = firstPhoto();
        QCOMPARE(fetch(url).status, 200);
        QCoro::waitFor(portal().logout());
        QCOMPARE(fetch(url).status, 401);
    }
};

QTEST_GUILESS_MAIN(TestPortalPhotosDemo)
#include "tst_portal_photos_demo.moc"
