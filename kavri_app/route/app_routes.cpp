#include "kavri_app/route/app_routes.h"

#include "kavri_app/component/placeholder_page.h"

namespace kavri {

namespace {
RouteEntry placeholder(const char* name) {
    RouteEntry e;
    e.name = QString::fromLatin1(name);
    e.page = [](const RouteInfo& r) -> QWidget* { return new PlaceholderPage(r.name); };
    return e;
}
} // namespace

RouteTable getRoutes() {
    RouteTable table;
    table.add(placeholder("/splash"));
    table.add(placeholder("/home"));
    return table;
}

} // namespace kavri
