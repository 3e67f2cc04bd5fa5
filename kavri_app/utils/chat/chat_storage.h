#pragma once
// The process-wide chat store of the signed-in account.
#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

namespace kavri {

class ChatStorage {
public:
    // Attaches the store to that account (none: to no account).
    static QCoro::Task<void> init(std::optional<QString> uid);
    static std::optional<QString> currentUid();
};

} // namespace kavri
