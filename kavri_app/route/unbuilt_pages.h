#pragma once
// The page and binding classes the route table names that nothing registers yet. Their routes
// open the placeholder page; a test holds the table, this list and the registry in step.
#include "kavri_app/route/route_names.h"

#include <QList>
#include <initializer_list>
#include <optional>

namespace kavri {

// What one route still lacks: its page (none when it is built or another route's) and bindings.
struct NotBuilt {
    std::optional<PageName> page;
    std::initializer_list<BindingName> bindings;
};

const QList<NotBuilt>& notBuiltYet();

} // namespace kavri
