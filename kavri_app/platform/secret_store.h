#pragma once
// The system secret store (keyring), behind a small interface so tests can replace it.
#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

namespace kavri {

class SecretStore {
public:
    virtual ~SecretStore() = default;

    struct ReadResult {
        bool answered = false;        // false: no secret store answered
        std::optional<QString> value; // none: nothing stored under the key
    };

    virtual QCoro::Task<ReadResult> read(const QString& key) = 0;
    // False when no secret store answered.
    virtual QCoro::Task<bool> write(const QString& key, const QString& secret) = 0;
    virtual QCoro::Task<bool> remove(const QString& key) = 0;
};

// The registered store; null when the platform registered none.
SecretStore* secretStore();

} // namespace kavri
