/*
 * Makes a category from a name alone, leaving its other fields at their defaults.
 */
#include "kavri_app/models/factory_category_entity.h"

namespace kavri {

FactoryCategoryEntity FactoryCategoryEntity::named(const QString& name) {
    FactoryCategoryEntity r;
    r.name = name;
    return r;
}

} // namespace kavri
