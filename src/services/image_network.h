#pragma once

#include <QMutex>
#include <QNetworkAccessManager>
#include <QQmlNetworkAccessManagerFactory>
#include <QString>
#include <QUrl>

// The network used by QML images: a disk cache, and the session headers on requests to the
// server's own origin only (a picture on another host is fetched without them). Qt creates one
// manager per image-loading thread, so everything read here is a thread-safe copy.
class ImageNetworkFactory : public QQmlNetworkAccessManagerFactory {
public:
    // Keeps the copies of the server address and the portal's cookie in step (call once, on the UI thread).
    static void followSessions();
    // The headers an image request to `url` carries.
    static QList<std::pair<QByteArray, QByteArray>> headersFor(const QUrl &url);

    QNetworkAccessManager *create(QObject *parent) override;

private:
    static QMutex s_lock;
    static QString s_portalCookie;
    static QUrl s_base;
};

class ImageNetworkManager : public QNetworkAccessManager {
public:
    using QNetworkAccessManager::QNetworkAccessManager;

protected:
    QNetworkReply *createRequest(Operation op, const QNetworkRequest &request, QIODevice *data) override;
};
