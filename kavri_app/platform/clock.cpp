/*
 * Picks the registered clock on each call, falling back to one static SystemClock.
 */
#include "kavri_app/platform/clock.h"

#include "kavri_app/framework/core/dependency_container.h"

namespace kavri {

const Clock& clock() {
    if (auto* c = di().find<Clock>())
        return *c;
    static SystemClock system;
    return system;
}

} // namespace kavri
