/*
 * Turns QtKeychain jobs into awaitable calls: read(), write() and remove() each set up a job for
 * the service, await run() and then translate the job's error code.
 */
#include "kavri_app/platform/keychain_secret_store.h"

#include <QCoro/QCoroSignal>
#include <QDebug>
#include <memory>
#include <qt6keychain/keychain.h>

namespace kavri {

namespace {

// Runs a job to its end. Without a session bus a job may finish inside start(), so the
// finished signal is caught before starting and only awaited when it has not come yet.
QCoro::Task<void> run(QKeychain::Job* job) {
    // The callers hold the job in a unique_ptr and read its error afterwards; a job that deleted
    // itself would break both.
    job->setAutoDelete(false);
    auto done = std::make_shared<bool>(false);
    QObject::connect(job, &QKeychain::Job::finished, job, [done](QKeychain::Job*) { *done = true; });
    job->start();
    if (!*done)
        co_await qCoro(job, &QKeychain::Job::finished);
}

} // namespace

KeychainSecretStore::KeychainSecretStore(QString service) : _service(std::move(service)) {}

QCoro::Task<SecretStore::ReadResult> KeychainSecretStore::read(const QString& key) {
    std::unique_ptr<QKeychain::ReadPasswordJob> job(new QKeychain::ReadPasswordJob(_service));
    // The key is a reference, but it is used only before the first suspension, so it need not
    // outlive the wait.
    job->setKey(key);
    co_await run(job.get());
    ReadResult result;
    if (job->error() == QKeychain::NoError) {
        result.answered = true;
        result.value = job->textData();
    } else if (job->error() == QKeychain::EntryNotFound) {
        // A missing entry is still an answer: the store worked and holds nothing under this key.
        // Other errors leave answered unset, which lets a caller tell "no secret" from "no store".
        result.answered = true;
    } else {
        qDebug().noquote() << QStringLiteral("系统密钥库不可用: ") + job->errorString();
    }
    co_return result;
}

QCoro::Task<bool> KeychainSecretStore::write(const QString& key, const QString& secret) {
    std::unique_ptr<QKeychain::WritePasswordJob> job(new QKeychain::WritePasswordJob(_service));
    job->setKey(key);
    job->setTextData(secret);
    co_await run(job.get());
    if (job->error() != QKeychain::NoError) {
        qDebug().noquote() << QStringLiteral("系统密钥库不可用: ") + job->errorString();
        co_return false;
    }
    co_return true;
}

QCoro::Task<bool> KeychainSecretStore::remove(const QString& key) {
    std::unique_ptr<QKeychain::DeletePasswordJob> job(new QKeychain::DeletePasswordJob(_service));
    job->setKey(key);
    co_await run(job.get());
    // An entry that was not there counts as removed, so removing twice succeeds.
    co_return job->error() == QKeychain::NoError || job->error() == QKeychain::EntryNotFound;
}

} // namespace kavri
