// The seller's steps on a marketplace order that the buyer's pages wait for: shipping, the
// answers to a refund or return, refusing an automatic refund and removing an ended order from
// the seller's lists. They move the store of orders_state.h, as the buyer's steps do.
#include "orders_state.h"
#include "payments.h"
#include "settings_state.h"

namespace local {
namespace {

using orders::field;
using orders::setField;
using orders::Side;
using seeded::text;

CommandReply sellerStep(CommandContext& c, const orders::Change& change) {
    return orders::step(c, Side::Seller, text(c.params, QStringLiteral("oid")), change);
}

const HandlerRegistration sellerShip("SHIPORDERSELLER", [](CommandContext& c) {
    const QString code = text(c.params, QStringLiteral("code")).trimmed();
    const CommandReply reply = sellerStep(c, [&code](QVariantMap& r) -> std::optional<QString> {
        if (!orders::isPhase(r, "traning", "SUCCESS", "wait-ship") ||
            field(r, "order", "AfState") == QLatin1String("treating"))
            return QStringLiteral("订单不在待发货状态");
        if (code.isEmpty() && field(r, "goods", "ShipType") == QLatin1String("0"))
            return QStringLiteral("请填写快递单号");
        orders::markShipped(r, code);
        return std::nullopt;
    });
    if (reply.result == 1)
        orders::setDot(c.service, Side::Buyer, QStringLiteral("waitreceived"), true);
    return reply;
});

// A refund only is paid back at once; a return first sends the chosen return address and is
// paid back once the returned goods arrived ("addrId" null).
const HandlerRegistration sellerAgreeRefund("DOREFUNDSELLER", [](CommandContext& c) {
    if (!c.params.contains(QStringLiteral("addrId")))
        return CommandReply::fail(-1, QStringLiteral("缺少参数 addrId"));
    const QString addrId = text(c.params, QStringLiteral("addrId"));
    const QVariantList book = settings::addressBook(c.service, true);
    return sellerStep(c, [&](QVariantMap& r) -> std::optional<QString> {
        if (field(r, "order", "AfState") != QLatin1String("treating"))
            return QStringLiteral("没有待处理的退款申请");
        const QString rstate = field(r, "refund", "Rstate");
        const qint64 fen = payments::fenOf(field(r, "refund", "RefundPrice")).value_or(0);
        if (field(r, "refund", "RType") == QLatin1String("refund")) {
            if (rstate != QLatin1String("apply"))
                return QStringLiteral("当前申请不能同意");
            orders::markRefunded(c.service, r, fen);
            return std::nullopt;
        }
        if (rstate == QLatin1String("reship")) {
            orders::markRefunded(c.service, r, fen);
            return std::nullopt;
        }
        if (rstate != QLatin1String("apply"))
            return QStringLiteral("当前申请不能同意");
        const auto address = std::find_if(book.cbegin(), book.cend(), [&addrId](const QVariant& a) {
            return text(a.toMap(), QStringLiteral("AId")) == addrId;
        });
        if (addrId.isEmpty() || address == book.cend())
            return QStringLiteral("请选择退货地址");
        const QVariantMap a = address->toMap();
        setField(r, "refund", "Rstate", QStringLiteral("agree"));
        setField(r, "refund", "ReAddrName", text(a, QStringLiteral("FirstName")));
        setField(r, "refund", "ReAddrPhone", text(a, QStringLiteral("Phone")));
        setField(r, "refund", "ReProvince", text(a, QStringLiteral("Province")));
        setField(r, "refund", "ReCity", text(a, QStringLiteral("City")));
        setField(r, "refund", "ReArea", text(a, QStringLiteral("Area")));
        setField(r, "refund", "ReAddressLine1", text(a, QStringLiteral("AddressLine1")));
        return std::nullopt;
    });
});

const HandlerRegistration sellerRefuseAutoRefund("DOCALCELAUTOREFUNDSELLER", [](CommandContext& c) {
    const QString number = text(c.params, QStringLiteral("refundNumber"));
    QString bookNumber;
    for (const QVariant& v : orders::all(c.service))
        if (!number.isEmpty() && field(v.toMap(), "refund", "RefundNumber") == number)
            bookNumber = field(v.toMap(), "order", "BookNumber");
    if (bookNumber.isEmpty())
        return CommandReply::fail(-1, QStringLiteral("退款申请不存在"));
    return orders::step(c, Side::Seller, bookNumber, [](QVariantMap& r) -> std::optional<QString> {
        if (field(r, "refund", "IsOverTime") != QLatin1String("1") ||
            field(r, "refund", "IsOverCancel") != QLatin1String("0"))
            return QStringLiteral("该申请不是自动退款");
        setField(r, "refund", "IsOverCancel", QStringLiteral("1"));
        return std::nullopt;
    });
});

const HandlerRegistration sellerRemoveOrder("REMOVEORDERSELLER", [](CommandContext& c) {
    return sellerStep(c, [](QVariantMap& r) -> std::optional<QString> {
        if (field(r, "order", "LockState") != QLatin1String("cancel") &&
            field(r, "order", "RefundState") != QLatin1String("done"))
            return QStringLiteral("订单尚未结束，不能删除");
        QStringList removed = r.value(QStringLiteral("removed")).toStringList();
        if (!removed.contains(QStringLiteral("seller")))
            removed.append(QStringLiteral("seller"));
        r.insert(QStringLiteral("removed"), removed);
        return std::nullopt;
    });
});

} // namespace
} // namespace local
