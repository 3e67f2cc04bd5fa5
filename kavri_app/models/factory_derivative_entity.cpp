/*
 * Fills the four derivative option tables from JSON, with one reader per field. Each replaces its
 * whole field with the table it has just read.
 */
#include "kavri_app/models/factory_derivative_entity.h"

#include "kavri_app/models/factory_option_grids.h"

namespace kavri {

// Styles form a grid of two list levels, while size, craft and price are cubes of three, so the
// style table takes one index fewer.
void FactoryDerivativeEntity::readStyle(FactoryDerivativeEntity& r, const JsonValue& v) {
    r.bookStyle = records::requiredTextGrid(v, "FactoryDerivativeEntity", "bookStyle");
}

void FactoryDerivativeEntity::readSize(FactoryDerivativeEntity& r, const JsonValue& v) {
    r.bookSize = records::requiredTextCube(v, "FactoryDerivativeEntity", "bookSize");
}

void FactoryDerivativeEntity::readCraft(FactoryDerivativeEntity& r, const JsonValue& v) {
    r.bookCraft = records::requiredTextCube(v, "FactoryDerivativeEntity", "bookCraft");
}

void FactoryDerivativeEntity::readPrice(FactoryDerivativeEntity& r, const JsonValue& v) {
    r.bookPrice = records::requiredTextCube(v, "FactoryDerivativeEntity", "bookPrice");
}

} // namespace kavri
