/*
 * The start-up hook completes at once; the flag gives true once per process.
 */
#include "kavri_app/umeng/umeng_analytics.h"

namespace kavri {

QCoro::Task<void> UmengAnalytics::init() {
    co_return;
}

bool UmengAnalytics::takeFirstInit() {
    static bool done = false;
    return !std::exchange(done, true);
}

} // namespace kavri
