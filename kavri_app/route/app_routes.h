#pragma once
// The application's route table.
#include "kavri_app/framework/ui/route_table.h"

namespace kavri {

// One line of the table as written: class names resolve through the page registry.
struct RouteRow {
    const char* name;
    const char* page;        // page class
    const char* bindings;    // binding classes, space-separated, in the order they run
    const char* transition;  // "", "none" or "fade"
    const char* guard;       // "", "AuthMiddleware" or "SplashAuthMiddleware"
    const char* contentType; // the kind an embedded route is handed over as; "" when it never embeds
    EmbedKind embed;
};

// The rows in table order; "/home" first.
const QList<RouteRow>& routeRows();

// The main window's table, built on the first call; later calls return the same entries.
RouteTable getRoutes();

// A reader window's table: the main table plus "/reader/entry", its initial route.
RouteTable getReaderRoutes(PageFactory entryPage);

} // namespace kavri
