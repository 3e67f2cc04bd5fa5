#pragma once
// The guards of the start and home routes: they read the configuration holder's flags at
// the moment of navigation and keep no state of their own.
#include "kavri_app/framework/core/route.h"

namespace kavri {

// On "/home": introduction on a first open, sign-in when signed out, profile completion
// while the signed-in profile has no name.
class AuthMiddleware final : public RouteGuard {
public:
    std::optional<QString> redirect(const QString& route) override;
};

// On "/splash": as above, but an incomplete profile is left to the home route's guard.
class SplashAuthMiddleware final : public RouteGuard {
public:
    std::optional<QString> redirect(const QString& route) override;
};

} // namespace kavri
