/*
 * Clears and inspects the program's process-wide stores for tests: the secret store, the
 * preferences and the data cache. Each asynchronous call is waited on with QCoro::waitFor.
 * allPlainFiles() gathers the unencrypted files, so a test can search them for a value. reset()
 * takes the keyring lock before touching anything.
 */
#include "stores.h"

#include "services/auth_service.h"
#include "services/data_cache.h"
#include "services/portal_auth_service.h"
#include "services/preferences.h"
#include "services/secret_store.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLockFile>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace TestStores {

void lockKeyring() {
    // Made once per process and never unlocked or deleted, so the lock is held until the process
    // exits.
    static QLockFile *lock = [] {
        // Hashing the session bus address gives each bus its own lock file name, so only programs
        // sharing a keyring wait on each other.
        const QByteArray bus =
            QCryptographicHash::hash(qgetenv("DBUS_SESSION_BUS_ADDRESS"), QCryptographicHash::Sha1);
        auto *file = new QLockFile(QDir::tempPath() + "/velmora-keyring-" + bus.toHex().left(16) + ".lock");
        // A stale time of 0 means the lock is never treated as stale, so a long run's lock is
        // never taken over.
        file->setStaleLockTime(0);
        file->lock();
        return file;
    }();
    Q_UNUSED(lock);
}

void reset() {
    lockKeyring();
    // Each key is removed from both the secret store and the preferences, wherever the service
    // kept it.
    for (const QString &key : {AuthKeys::sessionCookie, AuthKeys::email, AuthKeys::password}) {
        QCoro::waitFor(SecretStore::instance().remove(key));
        Preferences::remove(key);
    }
    Preferences::remove(AuthKeys::userData);
    Preferences::remove(AuthKeys::themeMode);
    QCoro::waitFor(DataCache::clear());
}

void resetPortal() {
    for (const QString &key : {PortalKeys::session, PortalKeys::email, PortalKeys::password})
        QCoro::waitFor(SecretStore::instance().remove(key));
    Preferences::remove(PortalKeys::persona);
}

std::optional<QString> secret(const QString &key) {
    return QCoro::waitFor(SecretStore::instance().read(key));
}

void setSecret(const QString &key, const QString &value) {
    QCoro::waitFor(SecretStore::instance().write(key, value));
}

QByteArray allPlainFiles() {
    QByteArray all;
    for (const auto location : {QStandardPaths::GenericConfigLocation, QStandardPaths::GenericDataLocation}) {
        QDirIterator it(QStandardPaths::writableLocation(location), QDir::Files | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            // The throw-away keyring keeps its own encrypted files in the data folder.
            if (path.contains("/keyrings/"_L1))
                continue;
            QFile file(path);
            if (file.open(QIODevice::ReadOnly))
                all += file.readAll();
        }
    }
    return all;
}

} // namespace TestStores
