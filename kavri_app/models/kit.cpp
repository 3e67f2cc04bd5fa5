/*
 * Two kits are equal when their ids are, whatever else they hold.
 */
#include "kavri_app/models/kit.h"

namespace kavri {

bool Kit::operator==(const Kit& other) const {
    return this == &other || id == other.id;
}

} // namespace kavri
