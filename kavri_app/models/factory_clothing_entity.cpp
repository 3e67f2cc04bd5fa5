/*
 * Fills the clothing option tables from JSON. bookMaterial has two list levels and bookPrice
 * three, so a price takes one more index than a material.
 */
#include "kavri_app/models/factory_clothing_entity.h"

#include "kavri_app/models/factory_option_grids.h"

namespace kavri {

void FactoryClothingEntity::readMaterial(FactoryClothingEntity& r, const JsonValue& v) {
    r.bookMaterial = records::requiredTextGrid(v, "FactoryClothingEntity", "bookMaterial");
}

void FactoryClothingEntity::readPrice(FactoryClothingEntity& r, const JsonValue& v) {
    r.bookPrice = records::requiredTextCube(v, "FactoryClothingEntity", "bookPrice");
}

} // namespace kavri
