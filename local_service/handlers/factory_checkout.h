#pragma once
// The factory checkout's orders: CREATECHOWKORDER for a catalogue product, priced in fen from the
// product's own ladder, and the member's paid factory orders, which the bought-orders list shows.
#include "../service.h"

#include <QVariantList>
#include <optional>

namespace local::factory_checkout {

// The answer for an order of a factory product; nothing when `gid` names no factory product.
std::optional<CommandReply> createOrder(CommandContext& c);
// The paid factory orders as order-list items, newest first.
QVariantList paidOrders(LocalService& service);

} // namespace local::factory_checkout
