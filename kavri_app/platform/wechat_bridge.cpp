#include "kavri_app/platform/wechat_bridge.h"

#include "kavri_app/framework/core/dependency_container.h"

namespace kavri {

namespace {

class AbsentWeChat final : public WeChatBridge {
public:
    QCoro::Task<bool> isInstalled() override { co_return false; }
    // Finishes normally without reporting a failure, so isInstalled() is what tells a caller that
    // nothing can be shared.
    QCoro::Task<void> shareWebPage(WeChatWebPage) override { co_return; }
};

} // namespace

WeChatBridge& wechatBridge() {
    if (auto* b = di().find<WeChatBridge>())
        return *b;
    static AbsentWeChat absent;
    return absent;
}

} // namespace kavri
