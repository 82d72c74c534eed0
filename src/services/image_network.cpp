#include "services/image_network.h"

#include "services/auth_service.h"
#include "services/http_client.h"
#include "services/portal_auth_service.h"

#include <QCoroFuture>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QStandardPaths>
#include <QTimer>
#include <QtConcurrent>

using namespace Qt::StringLiterals;

namespace {

// The answer to a picture address the transport does not contact: an error, given on the next turn
// of the event loop as a network answer would be, and no connection.
class RefusedReply : public QNetworkReply {
public:
    RefusedReply(const QNetworkRequest &request, QNetworkAccessManager::Operation op, const QString &why,
                 QObject *parent)
        : QNetworkReply(parent) {
        setRequest(request);
        setUrl(request.url());
        setOperation(op);
        setError(QNetworkReply::ContentAccessDenied, why);
        open(QIODevice::ReadOnly);
        setFinished(true);
        QTimer::singleShot(0, this, [this] {
            emit errorOccurred(QNetworkReply::ContentAccessDenied);
            emit finished();
        });
    }
    void abort() override {}
    qint64 bytesAvailable() const override { return 0; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
};

// Addresses that never leave the computer are not held to the transport's rule.
bool isLocal(const QUrl &url) {
    return url.isLocalFile() || url.scheme() == "qrc"_L1 || url.scheme() == "data"_L1;
}

// A cache on the pictures' folder. Every manager opens its own on the same files, and so does each
// clean-up: what one removes is gone for all.
QNetworkDiskCache *cacheHandle(QObject *parent = nullptr) {
    auto *cache = new QNetworkDiskCache(parent);
    cache->setCacheDirectory(ImageNetworkFactory::cacheFolder());
    return cache;
}

} // namespace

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
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + u"/imagenes"_s;
}

QCoro::Task<> ImageNetworkFactory::forgetAll() {
    // Up to the cache's whole size of files: removed off the UI thread.
    co_await QtConcurrent::run([] {
        const std::unique_ptr<QNetworkDiskCache> cache(cacheHandle());
        cache->clear();
    });
}

QNetworkAccessManager *ImageNetworkFactory::create(QObject *parent) {
    auto *manager = new ImageNetworkManager(parent);
    QNetworkDiskCache *cache = cacheHandle(manager);
    cache->setMaximumCacheSize(200 * 1024 * 1024);
    manager->setCache(cache);
    return manager;
}

QNetworkReply *ImageNetworkManager::createRequest(Operation op, const QNetworkRequest &request,
                                                  QIODevice *data) {
    if (!isLocal(request.url())) {
        if (const QString refusal = Http::addressRefusal(request.url()); !refusal.isEmpty())
            return new RefusedReply(request, op, refusal, this);
    }
    QNetworkRequest withSession(request);
    for (const auto &[name, value] : ImageNetworkFactory::headersFor(request.url()))
        withSession.setRawHeader(name, value);
    // The session headers are set on this request: a redirect to another origin would carry them
    // there, so only redirects within the origin are followed.
    withSession.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                             QNetworkRequest::SameOriginRedirectPolicy);
    return QNetworkAccessManager::createRequest(op, withSession, data);
}
