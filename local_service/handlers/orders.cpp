// Marketplace order lists and every buyer's and seller's step on an order.
#include "factory_checkout.h"
#include "seeded.h"

namespace local {
namespace {

using seeded::text;

// The order tabs list the seeded orders of every state, each with its goods, as the order
// detail answers them.
QVariantList orderItems(const CommandContext& c) {
    const QVariantMap details = c.service.seed(QStringLiteral("commerce"))
                                    .value(QStringLiteral("variants"))
                                    .toMap()
                                    .value(QStringLiteral("GOODSORDERINFO"))
                                    .toMap()
                                    .value(QStringLiteral("answers"))
                                    .toMap();
    // The factory orders paid in this run come first, as the newest.
    QVariantList items = factory_checkout::paidOrders(c.service);
    items.append(c.service.seed(QStringLiteral("orders")).value(QStringLiteral("orders")).toList());
    for (const QVariant& v : details) {
        const QVariantMap detail = v.toMap();
        QVariantMap item = detail.value(QStringLiteral("order")).toMap();
        if (item.isEmpty())
            continue;
        item.insert(QStringLiteral("goods"), detail.value(QStringLiteral("goods")).toMap());
        items.append(item);
    }
    return items;
}

const HandlerRegistration orders("MYORDERS", [](CommandContext& c) {
    const QVariantList items = orderItems(c);
    return items.isEmpty() ? CommandReply::empty() : CommandReply::ok(seeded::page(items, c.params));
});

// A refund is agreed with a return address, or with none once the returned goods arrived:
// the key must be there either way.
const HandlerRegistration agreeRefund("DOREFUNDSELLER", [](CommandContext& c) {
    if (text(c.params, QStringLiteral("oid")).isEmpty() || !c.params.contains(QStringLiteral("addrId")))
        return CommandReply::fail(-1, QStringLiteral("缺少参数"));
    return CommandReply::ok(true);
});

const bool orderSteps = seeded::registerSteps({
    {"DOORDERREDDOT", "groupId,node"},
    {"ACCEPTBUYER", "oid"},
    {"DELAYORDERBUYER", "oid"},
    {"NOTICEORDERBUYER", "oid"},
    {"CANCELORDERBUYER", "oid"},
    {"CANCELWITHPAYBUYER", "oid"},
    {"SHIPORDERBUYER", "oid,code"},
    {"DELETEORDERBUYER", "oid"},
    {"REMOVEORDERBUYER", "oid"},
    {"DORESTOCKBUYER", "oid"},
    {"REFUNDBUYER", "oid"},
    {"CANCELREFUNDORDERBUYER", "oid"},
    {"DOARBITRALREFUND", "oid"},
    {"REVIEWORDERBUYER", "oid"},
    {"CONFIRMORDERSELLER", "oid"},
    {"REJECTORDERSELLER", "oid"},
    {"NOTICEORDERSELLER", "oid"},
    {"MODIFYPRICEORDERSELLER", "oid,price"},
    {"SHIPORDERSELLER", "oid,code"},
    {"SHIPONLINKORDERSELLER", "oid"},
    {"SHIPDIYORDERSELLER", "oid"},
    {"RESTOCKDIYORDERSELLER", "oid"},
    {"NOTICEFINISHORDERSELLER", "oid"},
    {"DELAYORDERSELLER", "oid,days"},
    {"REMOVEORDERSELLER", "oid"},
    {"DOCALCELAUTOREFUNDSELLER", "refundNumber"},
    {"POSTPONEDORDER", "oid,delayDay"},
    {"AGREEPOSTPONED", "pid"},
    {"REJECTPOSTPONED", "pid"},
    {"CANCELPOSTPONED", "pid"},
});

} // namespace
} // namespace local
