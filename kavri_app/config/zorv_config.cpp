#include "kavri_app/config/zorv_config.h"

#include "kavri_app/utils/screen_security_manager.h"

namespace kavri {

bool ZorvConfig::isFirstOpen = false;
bool ZorvConfig::isLogin = false;
bool ZorvConfig::isNeedProfile = false;

QCoro::Task<void> ZorvConfig::init() {
    IntiProhibited::init();
    co_return;
}

std::optional<QString> ZorvConfig::profileUid() { return std::nullopt; }
QString ZorvConfig::sessionId() { return {}; }

QCoro::Task<void> ZorvConfig::deleteAuthentication() {
    isLogin = false;
    isNeedProfile = false;
    co_return;
}

QCoro::Task<bool> ZorvConfig::isShowSnackbar() { co_return true; }

} // namespace kavri
