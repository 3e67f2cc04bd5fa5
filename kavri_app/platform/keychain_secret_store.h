#pragma once
// The secret store of the desktop session (QtKeychain: Secret Service, KWallet, the Windows
// credential store or the macOS keychain).
#include "kavri_app/platform/secret_store.h"

namespace kavri {

class KeychainSecretStore final : public SecretStore {
public:
    explicit KeychainSecretStore(QString service = QStringLiteral("kavri"));

    QCoro::Task<ReadResult> read(const QString& key) override;
    QCoro::Task<bool> write(const QString& key, const QString& secret) override;
    QCoro::Task<bool> remove(const QString& key) override;

private:
    QString _service;
};

} // namespace kavri
