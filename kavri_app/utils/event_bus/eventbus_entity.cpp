/*
 * Builds events with their common fields and tests an event's kind against a list.
 */
#include "kavri_app/utils/event_bus/eventbus_entity.h"

#include <algorithm>

namespace kavri {

EventbusEntity EventbusEntity::of(EventKind kind, const QString& value, const QString& id) {
    EventbusEntity e(kind);
    // Null leaves the field unset; an empty but non-null text is stored.
    if (!value.isNull())
        e.value = value;
    if (!id.isNull())
        e.eventId = id;
    return e;
}

bool EventbusEntity::isAnyOf(std::initializer_list<EventKind> kinds) const {
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

} // namespace kavri
