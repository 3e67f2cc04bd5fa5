#pragma once
// Opening the factory checkout sheet, and bringing it back from a design tool.
//
// The sheet shows in the column of the page that opens it, else as a sheet over the window. A
// design tool names the checkout it returns to by the tag its argument map carries
// (checkoutTagOf); where no checkout is registered under it any more, the launchers only close
// the design page.
#include "kavri_app/models/factory_products_details_entity.h"

#include <QString>
#include <QWidget>
#include <optional>

namespace kavri {

class FactoryCheckoutLogic;

// Registers the checkout of `product` under factoryCheckoutTag(product id, timeTag) (a registered
// one stays; it outlives its page being covered by a design tool, and the last eight opened are
// kept) and shows its sheet for `context`.
FactoryCheckoutLogic* openFactoryCheckout(QWidget* context, const FactoryProductsDetailsEntity& product,
                                          const QString& timeTag);
// Shows the sheet of an already registered checkout for `context`.
void showFactoryCheckoutSheet(QWidget* context, FactoryCheckoutLogic* logic);

// Closes the design page of `context`, then reopens the sheet of the checkout under `tag` in the
// same column.
void backToFactoryCheckout(QWidget* context, const QString& tag);
// The same for a tool that has no widget at hand: the page of the last panel target is closed
// and the sheet opens in its slot.
void backToFactoryCheckoutWithoutContext(const QString& tag);
// The product of the checkout under `tag`; none when no checkout is registered under it.
std::optional<FactoryProductsDetailsEntity> currentFactoryCheckoutEntity(const QString& tag);

} // namespace kavri
