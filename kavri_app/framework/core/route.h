#pragma once
// What core code knows of routes: their context, guards and observers.
#include <QMap>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <optional>

namespace kavri {

// One route on the navigator's stack.
struct RouteInfo {
    int id = 0;            // unique per process; the route's dependency scope
    QString name;          // the route name, e.g. "/oc/detail"
    QVariantMap arguments; // the argument map it was opened with
    // Texts from the query of the navigated name and from its ":key" path segments, decoded.
    QMap<QString, QString> parameters;
};

// A route whose argument is one bare value (a tab index, a flag) takes it under this key.
inline const QString kRouteValueKey = QStringLiteral("value");

// The tag under which a detail route registers its controller, so that several copies of
// one detail page can be open at once: class name, id and time tag.
QString detailTag(const QString& className, const QVariantMap& arguments);

// A route's text under `key`: its query or path parameter, else its argument; "" when neither.
QString routeParameter(const RouteInfo& route, const QString& key);

// detailTag for a route opened either way ("/x?id=1&timeTag=2" or with an argument map). A
// route opened without a time tag uses its own route id, so two such copies still differ.
QString detailTagOf(const QString& className, const RouteInfo& route);

// Registers the controllers of a route. Runs while the route's scope is current.
using Binding = std::function<void(const RouteInfo&)>;

// A guard may send the navigator elsewhere before a route is built.
class RouteGuard {
public:
    virtual ~RouteGuard() = default;
    // Lower runs first.
    virtual int priority() const { return 0; }
    // The route to open instead of `route`, or nothing to let it through.
    virtual std::optional<QString> redirect(const QString& route) = 0;
};

class RouteObserver {
public:
    virtual ~RouteObserver() = default;
    virtual void didPush(const RouteInfo& route, const std::optional<RouteInfo>& previous) {}
    virtual void didPop(const RouteInfo& route, const std::optional<RouteInfo>& previous) {}
    virtual void didRemove(const RouteInfo& route, const std::optional<RouteInfo>& previous) {}
    virtual void didReplace(const std::optional<RouteInfo>& newRoute,
                            const std::optional<RouteInfo>& oldRoute) {}
};

} // namespace kavri
