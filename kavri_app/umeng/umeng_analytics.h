#pragma once
// The analytics start-up hook. There is no analytics service on the desktop.
#include <QCoro/QCoroTask>

namespace kavri {

class UmengAnalytics {
public:
    static QCoro::Task<void> init();
    // The one process-wide flag that the splash, home and sign-in pages share, so that
    // init() is asked for at most once: true the first time, false after.
    static bool takeFirstInit();
};

} // namespace kavri
