#include "kavri_app/utils/event_bus/eventbus_entity.h"

namespace kavri {

EventbusEntity EventbusEntity::of(const QString& type, const QString& action, const QString& value,
                                  const QString& id) {
    EventbusEntity e;
    e.type = type;
    if (!action.isNull())
        e.action = action;
    if (!value.isNull())
        e.value = value;
    if (!id.isNull())
        e.eventId = id;
    return e;
}

bool EventbusEntity::is(QStringView t, QStringView a) const {
    if (!type || *type != t)
        return false;
    return a.isNull() || (action && *action == a);
}

} // namespace kavri
