#include "kavri_app/framework/ui/route_table.h"

namespace kavri {

RouteTable::RouteTable(std::initializer_list<RouteEntry> entries) {
    for (const RouteEntry& e : entries)
        add(e);
}

void RouteTable::add(RouteEntry entry) {
    for (RouteEntry& e : _entries) {
        if (e.name == entry.name) {
            e = std::move(entry);
            return;
        }
    }
    _entries.append(std::move(entry));
}

const RouteEntry* RouteTable::find(const QString& name) const {
    for (const RouteEntry& e : _entries)
        if (e.name == name)
            return &e;
    return nullptr;
}

} // namespace kavri
