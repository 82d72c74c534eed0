#include "services/image_network.h"

#include "services/app_config.h"
#include "services/auth_service.h"
#include "services/portal_auth_service.h"

#include <QNetworkDiskCache>
#include <QStandardPaths>

QMutex ImageNetworkFactory::s_lock;
QString ImageNetworkFactory::s_portalCookie;
QUrl ImageNetworkFactory::s_base;

void ImageNetworkFactory::followSessions() {
    AuthService::instance(); // made here, on the UI thread, before any loader thread asks for it
    PortalAuthService &portal = PortalAuthService::instance();
    AppConfig &config = AppConfig::instance();
    auto copy = [&portal, &config] {
        const QMutexLocker lock(&s_lock);
        s_portalCookie = portal.cookie().value_or(QString());
        s_base = QUrl(config.baseAddress());
    };
    copy();
    QObject::connect(&portal, &PortalAuthService::changed, &portal, copy);
    QObject::connect(&config, &AppConfig::changed, &portal, copy);
}

QList<std::pair<QByteArray, QByteArray>> ImageNetworkFactory::headersFor(const QUrl &url) {
    // The back office's own copy already keeps its cookie to the server's origin.
    auto headers = AuthService::instance().sessionHeadersFor(url);
    const bool hasCookie = std::any_of(headers.cbegin(), headers.cend(),
                                       [](const auto &h) { return h.first == "Cookie"; });
    const QMutexLocker lock(&s_lock);
    if (!hasCookie && AppConfig::sameOrigin(url, s_base)) {
        if (!s_portalCookie.isEmpty())
            headers.prepend({QByteArrayLiteral("Cookie"), s_portalCookie.toUtf8()});
    }
    return headers;
}

QNetworkAccessManager *ImageNetworkFactory::create(QObject *parent) {
    auto *manager = new ImageNetworkManager(parent);
    auto *cache = new QNetworkDiskCache(manager);
    cache->setCacheDirectory(QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
                             QStringLiteral("/imagenes"));
    cache->setMaximumCacheSize(200 * 1024 * 1024);
    manager->setCache(cache);
    return manager;
}

QNetworkReply *ImageNetworkManager::createRequest(Operation op, const QNetworkRequest &request, QIODevice *data) {
    QNetworkRequest withSession(request);
    for (const auto &[name, value] : ImageNetworkFactory::headersFor(request.url()))
        withSession.setRawHeader(name, value);
    return QNetworkAccessManager::createRequest(op, withSession, data);
}
