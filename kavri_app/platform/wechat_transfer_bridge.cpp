#include "kavri_app/platform/wechat_transfer_bridge.h"

#include "kavri_app/framework/core/dependency_container.h"

namespace kavri {

WeChatTransferBridge* weChatTransferBridge() {
    return di().find<WeChatTransferBridge>();
}

} // namespace kavri
