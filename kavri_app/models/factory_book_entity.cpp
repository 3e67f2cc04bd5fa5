/*
 * Reads bookPrice as a two-level text table, handing down the record and key names.
 */
#include "kavri_app/models/factory_book_entity.h"

#include "kavri_app/models/factory_option_grids.h"

namespace kavri {

void FactoryBookEntity::readPrice(FactoryBookEntity& r, const JsonValue& v) {
    r.bookPrice = records::requiredTextGrid(v, "FactoryBookEntity", "bookPrice");
}

} // namespace kavri
