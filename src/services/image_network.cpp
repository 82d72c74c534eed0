#include "services/image_network.h"

#include "services/auth_service.h"
#include "services/portal_auth_service.h"

#include <QNetworkDiskCache>
#include <QStandardPaths>

void ImageNetworkFactory::followSessions() {
    AuthService::instance();
    PortalAuthService::instance();
}

QList<std::pair<QByteArray, QByteArray>> ImageNetworkFactory::headersFor(const QUrl &url) {
    const auto staff = AuthService::instance().sessionHeadersFor(url);
    const bool staffCookie =
        std::any_of(staff.cbegin(), staff.cend(), [](const auto &h) { return h.first == "Cookie"; });
    return staffCookie ? staff : PortalAuthService::instance().sessionHeadersFor(url);
}

QString ImageNetworkFactory::cacheFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/imagenes");
}

void ImageNetworkFactory::forget(const QList<QUrl> &urls) {
    // The cache is files on disk: a second handle on the folder removes them for every manager.
    QNetworkDiskCache cache;
    cache.setCacheDirectory(cacheFolder());
    for (const QUrl &url : urls)
        cache.remove(url);
}

QNetworkAccessManager *ImageNetworkFactory::create(QObject *parent) {
    auto *manager = new ImageNetworkManager(parent);
    auto *cache = new QNetworkDiskCache(manager);
    cache->setCacheDirectory(cacheFolder());
    cache->setMaximumCacheSize(200 * 1024 * 1024);
    manager->setCache(cache);
    return manager;
}

QNetworkReply *ImageNetworkManager::createRequest(Operation op, const QNetworkRequest &request,
                                                  QIODevice *data) {
    QNetworkRequest withSession(request);
    for (const auto &[name, value] : ImageNetworkFactory::headersFor(request.url()))
        withSession.setRawHeader(name, value);
    return QNetworkAccessManager::createRequest(op, withSession, data);
}
