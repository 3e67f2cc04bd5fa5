#include "kavri_app/platform/account_binding_bridge.h"

#include "kavri_app/framework/core/dependency_container.h"

namespace kavri {

AccountBindingBridge* accountBindingBridge() {
    return di().find<AccountBindingBridge>();
}

} // namespace kavri
