/*
 * Follows the navigator's route changes in a stack of its own, next to a table of registered route
 * names. Each of the four route callbacks first updates the stack, then logs, then calls
 * _updateSecurity, which leaves the window as it is on this platform. Entries are taken out by
 * route id, so the stack stays right when a route leaves from below the top.
 */
#include "kavri_app/utils/screen_security_manager.h"

#include <QDebug>

namespace kavri {

// The one instance is built on the first call. Its stack and table are changed without a lock, so
// calls belong on one thread.
ScreenSecurityManager& ScreenSecurityManager::instance() {
    static ScreenSecurityManager m;
    return m;
}

void ScreenSecurityManager::registerRoute(const QString& name) {
    _secureRoutes.insert(name, true);
    qDebug().noquote() << QStringLiteral("ScreenSecurity: 注册路由 ") + name + QStringLiteral(" -> ") +
                              QStringLiteral("需要安全");
}

QStringList ScreenSecurityManager::stack() const {
    QStringList names;
    for (const RouteInfo& r : _routeStack)
        names << r.name;
    return names;
}

QString ScreenSecurityManager::topName() const {
    // last() must not be called on an empty list, so a placeholder name stands in.
    return _routeStack.isEmpty() ? QStringLiteral("空") : _routeStack.last().name;
}

// Searches from the bottom and removes at most one entry; an unknown id changes nothing.
void ScreenSecurityManager::removeFirst(int routeId) {
    for (qsizetype i = 0; i < _routeStack.size(); ++i) {
        if (_routeStack.at(i).id == routeId) {
            _routeStack.removeAt(i);
            return;
        }
    }
}

void ScreenSecurityManager::didPush(const RouteInfo& route, const std::optional<RouteInfo>&) {
    _routeStack.append(route);
    qDebug().noquote() << QStringLiteral("ScreenSecurity: didPush -> 当前栈顶: ") + route.name;
    _updateSecurity();
}

void ScreenSecurityManager::didPop(const RouteInfo& route, const std::optional<RouteInfo>&) {
    removeFirst(route.id);
    qDebug().noquote() << QStringLiteral("ScreenSecurity: didPop -> 当前栈顶: ") + topName();
    _updateSecurity();
}

void ScreenSecurityManager::didRemove(const RouteInfo& route, const std::optional<RouteInfo>&) {
    removeFirst(route.id);
    qDebug().noquote() << QStringLiteral("ScreenSecurity: didRemove -> 当前栈顶: ") + topName();
    _updateSecurity();
}

// Either side may be absent: without an old route this acts as a push, without a new one as a
// removal.
void ScreenSecurityManager::didReplace(const std::optional<RouteInfo>& newRoute,
                                       const std::optional<RouteInfo>& oldRoute) {
    if (oldRoute)
        removeFirst(oldRoute->id);
    if (newRoute)
        _routeStack.append(*newRoute);
    qDebug().noquote() << QStringLiteral("ScreenSecurity: didReplace -> 当前栈顶: ") + topName();
    _updateSecurity();
}

void ScreenSecurityManager::_updateSecurity() {
    // No window protection exists on the desktop, whatever the top route is.
}

// The registered names go along with the stack, so they have to be registered again afterwards.
void ScreenSecurityManager::clear() {
    _secureRoutes.clear();
    _routeStack.clear();
}

void InitProhibited::init() {
    for (const char* name : {"/PhotoScreen", "/dynamic/preview", "/oc/detail/oc_detail", "/comic/reader"})
        manager().registerRoute(QString::fromLatin1(name));
}

} // namespace kavri
