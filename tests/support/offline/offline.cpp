// Linked into every test program: before any test runs, the program points at a loopback port where
// nothing listens, and a request to any host other than loopback goes to a proxy on that same refused
// port. A test that forgets to choose a server, or names a real one, fails fast instead of leaving
// the machine.

#include "offline.h"

#include "services/app_config.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QNetworkProxyFactory>

namespace {

class LoopbackOnly final : public QNetworkProxyFactory {
public:
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery &query) override {
        if (Offline::isLoopback(query.peerHostName()))
            return {QNetworkProxy(QNetworkProxy::NoProxy)};
        return {QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), Offline::kRefusedPort)};
    }
};

void goOffline() {
    QNetworkProxyFactory::setApplicationProxyFactory(new LoopbackOnly);
    AppConfig::instance().setBaseAddress(Offline::refusedAddress());
}

} // namespace

namespace Offline {

QString refusedAddress() {
    return QStringLiteral("http://127.0.0.1:%1").arg(kRefusedPort);
}

bool isLoopback(const QString &host) {
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

} // namespace Offline

Q_COREAPP_STARTUP_FUNCTION(goOffline)
