#pragma once
// The factory checkout's orders: CREATECHOWKORDER for a catalogue product, priced in fen from the
// product's own ladder; the order store (orders_state.h) lists it under the member's bought orders.
#include "../service.h"

#include <QVariantList>
#include <optional>

namespace local::factory_checkout {

// The answer for an order of a factory product; nothing when `gid` names no factory product.
std::optional<CommandReply> createOrder(CommandContext& c);

} // namespace local::factory_checkout
