/*
 * Builds a record from an id, kept as GroupId, and a name.
 */
#include "kavri_app/models/id_and_name.h"

namespace kavri {

IDAndName IDAndName::make(const QString& id, const QString& name) {
    IDAndName r;
    r.GroupId = id;
    r.Name = name;
    return r;
}

} // namespace kavri
