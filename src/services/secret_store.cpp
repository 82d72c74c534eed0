#include "services/secret_store.h"

#include "services/preferences.h"

#include <QCoroSignal>
#include <memory>
#include <qt6keychain/keychain.h>

using namespace Qt::StringLiterals;

namespace {

const QString kService = u"Velmora"_s;

struct LaterDeleter {
    void operator()(QObject *object) const { object->deleteLater(); }
};

// Runs a keychain job to its end; the job reports success or failure through error().
QCoro::Task<> run(QKeychain::Job *job) {
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    // start() only schedules the work, so the job cannot finish before it is awaited.
    job->start();
    co_await qCoro(job, &QKeychain::Job::finished);
}

template <typename JobType> using JobPtr = std::unique_ptr<JobType, LaterDeleter>;

} // namespace

SecretStore &SecretStore::instance() {
    static SecretStore *store = new SecretStore;
    return *store;
}

QCoro::Task<std::optional<QString>> SecretStore::_readSecure(QString key) {
    const JobPtr<QKeychain::ReadPasswordJob> job(new QKeychain::ReadPasswordJob(kService));
    job->setKey(key);
    co_await run(job.get());
    if (job->error() != QKeychain::NoError)
        co_return std::nullopt;
    co_return job->textData();
}

QCoro::Task<bool> SecretStore::_writeSecure(QString key, QString value) {
    const JobPtr<QKeychain::WritePasswordJob> job(new QKeychain::WritePasswordJob(kService));
    job->setKey(key);
    job->setTextData(value);
    co_await run(job.get());
    if (job->error() != QKeychain::NoError)
        co_return false;
    const std::optional<QString> stored = co_await _readSecure(key);
    co_return stored == value;
}

QCoro::Task<std::optional<QString>> SecretStore::read(QString key) {
    const std::optional<QString> secure = co_await _readSecure(key);
    if (secure)
        co_return secure;
    if (!Preferences::contains(key))
        co_return std::nullopt;
    const QString legacy = Preferences::text(key);
    // Moved even when the secure store refuses it: no credential stays in the clear.
    co_await _writeSecure(key, legacy);
    Preferences::remove(key);
    co_return legacy;
}

QCoro::Task<> SecretStore::write(QString key, QString value) {
    const bool stored = co_await _writeSecure(key, value);
    if (!stored)
        co_await remove(key); // an older value must not outlive a failed write
    Preferences::remove(key);
}

QCoro::Task<> SecretStore::remove(QString key) {
    // A failed delete is ignored: there is nothing the caller could do about it.
    const JobPtr<QKeychain::DeletePasswordJob> job(new QKeychain::DeletePasswordJob(kService));
    job->setKey(key);
    co_await run(job.get());
    Preferences::remove(key);
}
