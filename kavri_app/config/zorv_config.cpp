#include "kavri_app/config/zorv_config.h"

#include "kavri_app/utils/screen_security_manager.h"

namespace kavri {

QCoro::Task<void> ZorvConfig::init() {
    IntiProhibited::init();
    co_return;
}

std::optional<QString> ZorvConfig::profileUid() { return std::nullopt; }

} // namespace kavri
