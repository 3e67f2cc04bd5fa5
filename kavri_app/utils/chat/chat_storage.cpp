#include "kavri_app/utils/chat/chat_storage.h"

namespace kavri {

namespace {
std::optional<QString> attachedUid;
}

QCoro::Task<void> ChatStorage::init(std::optional<QString> uid) {
    attachedUid = std::move(uid);
    co_return;
}

std::optional<QString> ChatStorage::currentUid() {
    return attachedUid;
}

} // namespace kavri
