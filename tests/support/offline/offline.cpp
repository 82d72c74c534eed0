// Linked into every test program: before any test runs, the program points at a loopback port where
// nothing listens, and a request to any host other than loopback goes to a proxy on that same refused
// port. A test that forgets to choose a server, or names a real one, fails fast instead of leaving
// the machine.

#include "offline.h"

#include "services/app_config.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QNetworkProxyFactory>

using namespace Qt::StringLiterals;

namespace {

class LoopbackOnly final : public QNetworkProxyFactory {
public:
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery &query) override {
        if (Offline::isLoopback(query.peerHostName()))
            return {QNetworkProxy(QNetworkProxy::NoProxy)};
        return {QNetworkProxy(QNetworkProxy::HttpProxy, u"127.0.0.1"_s, Offline::kRefusedPort)};
    }
};

void goOffline() {
    QNetworkProxyFactory::setApplicationProxyFactory(new LoopbackOnly);
    AppConfig::instance().setBaseAddress(Offline::refusedAddress());
}

} // namespace

namespace Offline {

QString refusedAddress() {
    return u"http://127.0.0.1:%1"_s.arg(kRefusedPort);
}

bool isLoopback(const QString &host) {
    if (host.compare("localhost"_L1, Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

} // namespace Offline

Q_COREAPP_STARTUP_FUNCTION(goOffline)
