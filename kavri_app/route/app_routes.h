#pragma once
// The application's route table.
#include "kavri_app/framework/ui/route_table.h"
#include "kavri_app/route/route_names.h"

#include <initializer_list>
#include <optional>

namespace kavri {

// The guard a route passes before it is built.
enum class Guard {
    none,
    auth,   // AuthMiddleware ("/home")
    splash, // SplashAuthMiddleware ("/splash")
};

// One line of the table as written: the page and binding classes resolve through the page
// registry when the route opens.
struct RouteRow {
    const char* name;
    PageName page;
    std::initializer_list<BindingName> bindings; // in the order they run
    Transition transition;
    Guard guard;
    std::optional<ContentType> contentType; // the kind an embedded route is handed over as
    EmbedKind embed;
};

// The binding of that class as a route runs it: looked up when it runs, so one registered by a
// library loaded later still takes part, and a warning while it is not built.
Binding bindingFor(BindingName name);

// The rows in table order; "/home" first.
const QList<RouteRow>& routeRows();

// The main window's table, built on the first call; later calls return the same entries.
RouteTable getRoutes();

// A reader window's table: the main table plus "/reader/entry", its initial route.
RouteTable getReaderRoutes(PageFactory entryPage);

} // namespace kavri
