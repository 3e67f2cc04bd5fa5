/*
 * Each guard answers with the path to go to instead, or nothing to let the navigation stand. The
 * first matching check wins, so a first open leads to the introduction even when nobody is signed
 * in.
 */
#include "kavri_app/utils/auth_middleware.h"

#include "kavri_app/config/zorv_config.h"

namespace kavri {

std::optional<QString> AuthMiddleware::redirect(const QString&) {
    if (ZorvConfig::isFirstOpen())
        return QStringLiteral("/onboarding");
    if (!ZorvConfig::isLogin())
        return QStringLiteral("/login/password");
    if (ZorvConfig::isNeedProfile())
        return QStringLiteral("/login/profile");
    return std::nullopt;
}

std::optional<QString> SplashAuthMiddleware::redirect(const QString&) {
    if (ZorvConfig::isFirstOpen())
        return QStringLiteral("/onboarding");
    if (ZorvConfig::isLogin())
        return std::nullopt;
    return QStringLiteral("/login/password");
}

} // namespace kavri
