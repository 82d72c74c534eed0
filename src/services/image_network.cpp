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

QNetworkAccessManager *ImageNetworkFactory::create(QObject *parent) {
    auto *manager = new ImageNetworkManager(parent);
    auto *cache = new QNetworkDiskCache(manager);
    cache->setCacheDirectory(QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
                             QStringLiteral("/imagenes"));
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
