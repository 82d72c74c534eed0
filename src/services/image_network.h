#pragma once

#include <QNetworkAccessManager>
#include <QQmlNetworkAccessManagerFactory>
#include <QUrl>

#include <QCoroTask>

// The network used by QML images: a disk cache, and the session headers on requests to the
// server's own origin only (a picture on another host is fetched without them). Redirects are
// followed within the origin only, and addresses obey the transport's rule (https, plain http only
// on loopback). Qt creates one manager per image-loading thread, so the headers are read at each
// request from the session services' thread-safe copies: a cookie restored at start-up or renewed
// by a silent login goes with the very next picture, without any announcement.
class ImageNetworkFactory : public QQmlNetworkAccessManagerFactory {
public:
    // Makes both session services on the UI thread, before any loader thread asks for them (call
    // once, on the UI thread, before the first picture).
    static void followSessions();
    // The headers an image request to `url` carries: the back office's session when one is held,
    // else the portal's.
    static QList<std::pair<QByteArray, QByteArray>> headersFor(const QUrl &url);

    // Where the pictures are kept between runs.
    static QString cacheFolder();
    // Removes every kept picture (a session that ends, on what may be a shared computer).
    static QCoro::Task<> forgetAll();

    QNetworkAccessManager *create(QObject *parent) override;
};

class ImageNetworkManager : public QNetworkAccessManager {
public:
    using QNetworkAccessManager::QNetworkAccessManager;

protected:
    QNetworkReply *createRequest(Operation op, const QNetworkRequest &request, QIODevice *data) override;
};
