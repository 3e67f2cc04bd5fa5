#pragma once
// Follows the navigator's route stack and knows which routes are screenshot-protected.
// The desktop applies no window protection; the stack and the protected names are kept all the same.
#include "kavri_app/framework/core/route.h"

#include <QHash>
#include <QList>

namespace kavri {

class ScreenSecurityManager final : public RouteObserver {
public:
    static ScreenSecurityManager& instance();

    void registerRoute(const QString& name);
    bool isSecure(const QString& name) const { return _secureRoutes.value(name, false); }
    QStringList stack() const;

    void didPush(const RouteInfo& route, const std::optional<RouteInfo>& previous) override;
    void didPop(const RouteInfo& route, const std::optional<RouteInfo>& previous) override;
    void didRemove(const RouteInfo& route, const std::optional<RouteInfo>& previous) override;
    void didReplace(const std::optional<RouteInfo>& newRoute,
                    const std::optional<RouteInfo>& oldRoute) override;

    // Forgets every route and name (tests).
    void clear();

private:
    ScreenSecurityManager() = default;
    void removeFirst(int routeId);
    QString topName() const;
    void _updateSecurity();

    QHash<QString, bool> _secureRoutes;
    QList<RouteInfo> _routeStack;
};

inline ScreenSecurityManager& manager() {
    return ScreenSecurityManager::instance();
}

// Registers the screenshot-protected routes.
class InitProhibited {
public:
    static void init();
};

} // namespace kavri
