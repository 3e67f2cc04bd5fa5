/*
 * Turns an event kind into its enumerator's name through Qt's meta-object data.
 */
#include "kavri_app/utils/event_bus/event_kind.h"

#include <QMetaEnum>

namespace kavri {

QString nameOf(EventKind kind) {
    return QString::fromLatin1(QMetaEnum::fromType<EventKind>().valueToKey(int(kind)));
}

} // namespace kavri
