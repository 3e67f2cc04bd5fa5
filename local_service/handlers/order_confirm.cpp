// The goods of the order confirmation: one goods item without a specification choice by its id
// (shipped and not, the buyer or the seller paying the fee, free shipping, a price still to be
// set), the first one for a request without an id; every other listed goods item from its record.
#include "market_state.h"

namespace local {
namespace {

using seeded::text;

const HandlerRegistration goodsInfo("GOODSINFOBYCOLUMN", [](CommandContext& c) {
    const QVariantList goods =
        c.service.seed(QStringLiteral("order_confirm")).value(QStringLiteral("goods")).toList();
    const QString id = text(c.params, QStringLiteral("id"));
    for (const QVariant& g : goods)
        if (id.isEmpty() || text(g.toMap(), QStringLiteral("id")) == id)
            return CommandReply::ok(g);
    // Any other goods item the marketplace shows is answered from the checkout's record of it.
    if (const QVariantMap record = market::checkoutRecord(c.service, id); !record.isEmpty())
        return CommandReply::ok(record);
    return CommandReply::fail(-1, QStringLiteral("商品不存在或已下架"));
});

} // namespace
} // namespace local
