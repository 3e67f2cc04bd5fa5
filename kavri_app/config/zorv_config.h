#pragma once
// The app-wide configuration holder of this process.
//
// Until the preferences, profile and sign-out land in full, this holds the members that
// the request layer, the route guards and the push connection read.
#include "kavri_app/utils/event_bus/event_bus_utils.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

namespace kavri {

class ZorvConfig {
public:
    // Start-up of the main window's configuration, step by step.
    static QCoro::Task<void> init();

    // The signed-in user's id, when a profile with one is held.
    static std::optional<QString> profileUid();
    // The session id ("token") of the held profile; empty when signed out.
    static QString sessionId();

    // Flags the route guards read.
    static bool isFirstOpen;
    static bool isLogin;
    static bool isNeedProfile;

    // Signs out: single-flight, always clears the local session.
    static QCoro::Task<void> deleteAuthentication();
    // True when a network message may be shown now (at most once per minute).
    static QCoro::Task<bool> isShowSnackbar();

    // The app event bus of this process.
    static EventBusUtils& eventBus() { return EventBusUtils::instance(); }
};

} // namespace kavri
