#pragma once
// The application's route table.
#include "kavri_app/framework/ui/route_table.h"

namespace kavri {

RouteTable getRoutes();

} // namespace kavri
