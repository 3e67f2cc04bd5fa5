#include "kavri_app/desktop/platform/desktop_platform.h"

#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/platform/clock.h"

namespace kavri {

void registerDesktopPlatformServices() {
    di().put<Clock>(std::make_unique<SystemClock>(), {}, true);
}

} // namespace kavri
