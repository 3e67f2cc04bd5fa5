// The goods of the order confirmation: one goods item without a specification choice by its id
// (shipped and not, the buyer or the seller paying the fee, free shipping, a price still to be
// set), the first one for a request without an id.
#include "seeded.h"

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
    return CommandReply::fail(-1, QStringLiteral("商品不存在或已下架"));
});

} // namespace
} // namespace local
