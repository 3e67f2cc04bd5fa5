// Marketplace orders as both sides list and read them, and every buyer's step on an order. The
// seller's steps are in orders_seller.cpp; both move the one store of orders_state.h.
#include "market_state.h"
#include "orders_state.h"
#include "payments.h"
#include "settings_state.h"

#include <QRegularExpression>

namespace local {
namespace {

using orders::field;
using orders::setField;
using orders::Side;
using seeded::text;

// The request's "oid", which the handlers here treat as an order's BookNumber.
QString ordersOid(const CommandContext& c) {
    return text(c.params, QStringLiteral("oid"));
}

// Type 1 asks for the seller's list. Anything else, a missing or non-numeric Type included, reads
// as a number other than 1 and gives the buyer's.
Side ordersListSide(const CommandContext& c) {
    return c.params.value(QStringLiteral("Type")).toLongLong() == 1 ? Side::Seller : Side::Buyer;
}

// Lists the viewer's orders on one side. sideOf gives an optional, and an empty one equals neither
// side, so orders the viewer has no part in drop out together with those of the other side.
const HandlerRegistration ordersMyOrders("MYORDERS", [](CommandContext& c) {
    const Side side = ordersListSide(c);
    const QString uid = orders::viewerUid(c);
    const QString filter = text(c.params, QStringLiteral("filter"));
    const QString afterType = text(c.params, QStringLiteral("afterType"));
    QVariantList rows;
    // Held in a local because the reverse iterators of the loop need one list that lives until the
    // loop ends.
    const QVariantList records = orders::all(c.service);
    // Newest first, as the lists show them.
    for (auto it = records.crbegin(); it != records.crend(); ++it) {
        const QVariantMap record = it->toMap();
        if (orders::sideOf(record, uid) == side && orders::inFilter(record, side, filter, afterType))
            rows.append(orders::listRow(record));
    }
    // Paging comes after the filter, so a page is cut from matching rows and not from the whole
    // store.
    return CommandReply::ok(seeded::page(rows, c.params));
});

// The detail of an order of the viewer: by book number, or by its shipment-extension request.
const HandlerRegistration ordersOrderInfo("GOODSORDERINFO", [](CommandContext& c) {
    const QString uid = orders::viewerUid(c);
    const QString pid = text(c.params, QStringLiteral("pid"));
    for (const QVariant& v : orders::all(c.service)) {
        const QVariantMap record = v.toMap();
        // A "pid" takes precedence: when one is sent, the book number is not looked at. Without
        // it, the order is the one whose BookNumber equals "oid".
        const bool wanted = pid.isEmpty() ? field(record, "order", "BookNumber") == ordersOid(c)
                                          : field(record, "postponed", "id") == pid;
        if (!wanted)
            continue;
        // The first match decides. An order the viewer is no party to ends the search with its own
        // refusal, while an id that matches nothing falls through to the not-found answer below.
        if (!orders::sideOf(record, uid))
            return CommandReply::fail(-1, QStringLiteral("无权查看该订单"));
        // The answer is a copy, so dropping the two bookkeeping keys leaves the stored record
        // whole. "removed" is the list hideFromBuyer adds to, and "sellerUid" is what a refund
        // application takes its addressee from.
        QVariantMap answer = record;
        answer.remove(QStringLiteral("sellerUid"));
        answer.remove(QStringLiteral("removed"));
        return CommandReply::ok(answer);
    }
    return CommandReply::fail(-1, QStringLiteral("订单不存在"));
});

// The order's after-sale request, with what a new application may ask for: the whole amount
// the buyer paid for the goods and every piece, the kind of order and who bears the fee.
const HandlerRegistration ordersRefundInfo("REFUNDINFO", [](CommandContext& c) {
    // Someone else's order is answered just like a missing one here, unlike in GOODSORDERINFO,
    // which tells the two apart.
    const auto record = orders::find(c.service, ordersOid(c));
    if (!record || !orders::sideOf(*record, orders::viewerUid(c)))
        return CommandReply::fail(-1, QStringLiteral("订单不存在"));
    // Starts from the stored request, and the keys inserted below replace those of the same name
    // in this copy alone: reading the form writes nothing back to the order.
    QVariantMap refund = record->value(QStringLiteral("refund")).toMap();
    const QVariantMap order = record->value(QStringLiteral("order")).toMap();
    const QVariantMap goods = record->value(QStringLiteral("goods")).toMap();
    refund.insert(QStringLiteral("BookNumber"), text(order, QStringLiteral("BookNumber")));
    // The same limit REFUNDBUYER checks the amount against, so the two must keep using one
    // function: a form offering more than this would have its application refused.
    refund.insert(QStringLiteral("RefundPriceMax"), payments::textOf(orders::refundMostFen(*record)));
    refund.insert(QStringLiteral("RefundCountMax"), text(order, QStringLiteral("Amount")));
    refund.insert(QStringLiteral("BType"), text(order, QStringLiteral("Type")));
    refund.insert(QStringLiteral("FeeType"), text(goods, QStringLiteral("FeeType")));
    refund.insert(QStringLiteral("UPrice"), text(goods, QStringLiteral("UPrice")));
    refund.insert(QStringLiteral("Price"), text(order, QStringLiteral("Price")));
    // "1" when the viewer's address book has an entry and "0" when it is empty.
    refund.insert(QStringLiteral("RefundAddress"),
                  settings::addressBook(c.service, true, orders::viewerUid(c)).isEmpty()
                      ? QStringLiteral("0")
                      : QStringLiteral("1"));
    return CommandReply::ok(refund);
});

// The groupId "seller" selects the seller's dots; any other value, or none, selects the buyer's.
const HandlerRegistration ordersOrderDots("ORDERREDDOT", [](CommandContext& c) {
    const bool seller = text(c.params, QStringLiteral("groupId")) == QLatin1String("seller");
    return CommandReply::ok(orders::reddots(c.service, seller ? Side::Seller : Side::Buyer));
});

// Clears one dot of one side. The request names the list with a hyphen and the dots are keyed
// without: "wait-ship" becomes "waitship", the key a buyer's reminder raises for the seller. A
// node outside the table gives an empty key and is refused before any dot is touched.
const HandlerRegistration ordersClearDot("DOORDERREDDOT", [](CommandContext& c) {
    static const QHash<QString, QString> keys{
        {QStringLiteral("wait-pay"), QStringLiteral("waitpay")},
        {QStringLiteral("wait-ship"), QStringLiteral("waitship")},
        {QStringLiteral("wait-received"), QStringLiteral("waitreceived")},
        {QStringLiteral("wait-review"), QStringLiteral("waitreview")},
        {QStringLiteral("wait-refund"), QStringLiteral("waitrefund")}};
    const QString key = keys.value(text(c.params, QStringLiteral("node")));
    if (key.isEmpty())
        return CommandReply::fail(-1, QStringLiteral("缺少参数 node"));
    const bool seller = text(c.params, QStringLiteral("groupId")) == QLatin1String("seller");
    orders::setDot(c.service, seller ? Side::Seller : Side::Buyer, key, false);
    return CommandReply::ok(true);
});

// ---- the buyer's steps

CommandReply buyerStep(CommandContext& c, const orders::Change& change) {
    // Runs a change on the order named by "oid" with the viewer acting as its buyer. A change
    // returns the text of its refusal, or nullopt when it is done. The changes in this section
    // make all their checks before their first write, so a refused one has not half altered the
    // record; keep that order when adding one.
    return orders::step(c, Side::Buyer, ordersOid(c), change);
}

// Closes an order that is still as the checkout made it, "notyet" and "NOTPAY". Nothing was paid,
// so no refund is booked. The "cancel" it writes to LockState is also what later lets the buyer
// hide the order.
const HandlerRegistration ordersCancelUnpaid("CANCELORDERBUYER", [](CommandContext& c) {
    return buyerStep(c, [](QVariantMap& r) -> std::optional<QString> {
        if (!orders::isPhase(r, "notyet", "NOTPAY", nullptr))
            return QStringLiteral("订单已支付或已关闭");
        setField(r, "order", "LockState", QStringLiteral("cancel"));
        setField(r, "order", "OrderStateTitle", QStringLiteral("交易关闭"));
        return std::nullopt;
    });
});

// Cancels a paid order before shipment, without the seller's consent. All three conditions must
// hold: paid and waiting for shipment, no after-sale running (AfState "non"), and IsConfirm still
// at the "0" a checkout order starts with.
const HandlerRegistration ordersCancelPaid("CANCELWITHPAYBUYER", [](CommandContext& c) {
    return buyerStep(c, [&c](QVariantMap& r) -> std::optional<QString> {
        if (!orders::isPhase(r, "traning", "SUCCESS", "wait-ship") ||
            field(r, "order", "AfState") != QLatin1String("non") ||
            field(r, "order", "IsConfirm") != QLatin1String("0"))
            return QStringLiteral("订单已无法取消");
        // TotalPay includes the shipping fee, so the buyer gets that back too: goods for 100.00
        // with 12.00 shipping refund 112.00. A TotalPay that cannot be read counts as 0.
        orders::markRefunded(c.service, r, payments::fenOf(field(r, "order", "TotalPay")).value_or(0));
        return std::nullopt;
    });
});

// The change checks the phase and writes nothing to the order; the effect of a reminder is the
// seller's dot, raised below once the step has been accepted.
const HandlerRegistration ordersRemindSeller("NOTICEORDERBUYER", [](CommandContext& c) {
    const CommandReply reply = buyerStep(c, [](QVariantMap& r) -> std::optional<QString> {
        if (!orders::isPhase(r, "traning", "SUCCESS", "wait-ship"))
            return QStringLiteral("订单不在待发货状态");
        return std::nullopt;
    });
    // Result 1 is success. Raising the dot without this test would alert the seller to an order
    // that is not waiting for shipment.
    if (reply.result == 1)
        orders::setDot(c.service, Side::Seller, QStringLiteral("waitship"), true);
    return reply;
});

// Gives the buyer seven more days to confirm receipt, once per order.
const HandlerRegistration ordersDelayReceipt("DELAYORDERBUYER", [](CommandContext& c) {
    return buyerStep(c, [](QVariantMap& r) -> std::optional<QString> {
        if (!orders::isPhase(r, "traning", "SUCCESS", "wait-received"))
            return QStringLiteral("订单不在待收货状态");
        // DelayDay doubles as the mark that the extension is used up: it starts at "0" and is set
        // to "7" below, so a second request stops here.
        if (field(r, "order", "DelayDay") != QLatin1String("0"))
            return QStringLiteral("每笔订单只能延长一次收货时间");
        QDateTime deadline = QDateTime::fromString(field(r, "order", "FixFinishTimeTitle"),
                                                   QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        // Without a readable deadline the seven days count from now. Otherwise they are added to
        // the old deadline, not to today: one that is three days off becomes ten days off.
        if (!deadline.isValid())
            deadline = QDateTime::currentDateTime();
        setField(r, "order", "DelayDay", QStringLiteral("7"));
        setField(r, "order", "FixFinishTimeTitle",
                 deadline.addDays(7).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        return std::nullopt;
    });
});

// Confirms receipt, which also pays the seller: marking the order received and crediting the sale
// belong to one step, so a refused confirmation credits nothing.
const HandlerRegistration ordersAcceptGoods("ACCEPTBUYER", [](CommandContext& c) {
    const CommandReply reply = buyerStep(c, [&c](QVariantMap& r) -> std::optional<QString> {
        if (!orders::isPhase(r, "traning", "SUCCESS", "wait-received"))
            return QStringLiteral("订单不在待收货状态");
        // A running after-sale holds the confirmation back, since the seller would otherwise be
        // credited while the buyer's request for the money is still open. An after-sale no longer
        // "treating" does not block it.
        if (field(r, "order", "AfState") == QLatin1String("treating"))
            return QStringLiteral("售后处理中，暂不能确认收货");
        orders::markReceived(r);
        orders::creditSale(c.service, r);
        return std::nullopt;
    });
    // The received order now waits for the buyer's own review, hence the dot goes to the buyer's
    // side and not to the seller's.
    if (reply.result == 1)
        orders::setDot(c.service, Side::Buyer, QStringLiteral("waitreview"), true);
    return reply;
});

// A completed order leaves the buyer's lists from its detail; a cancelled one, or one whose
// after-sale ended, from the lists themselves.
CommandReply hideFromBuyer(CommandContext& c, bool fromDetail) {
    // Hides the order from the buyer and deletes nothing: the record stays in the store, with
    // "buyer" added to its "removed" list.
    return buyerStep(c, [fromDetail](QVariantMap& r) -> std::optional<QString> {
        const QString lock = field(r, "order", "LockState");
        // A cancelled order passes either way. One with LockState "finish" and no ended after-sale
        // passes from the detail but not from the lists, and one whose RefundState is "done" while
        // LockState is neither "finish" nor "cancel" passes from the lists but not from the
        // detail.
        const bool ended = fromDetail ? lock == QLatin1String("finish") || lock == QLatin1String("cancel")
                                      : lock == QLatin1String("cancel") ||
                                            field(r, "order", "RefundState") == QLatin1String("done");
        if (!ended)
            return QStringLiteral("订单尚未结束，不能删除");
        // Names already in the list are kept, and "buyer" goes in once however often the request
        // is repeated. toStringList reads both the empty QVariantList a checkout order starts with
        // and the QStringList written back below.
        QStringList removed = r.value(QStringLiteral("removed")).toStringList();
        if (!removed.contains(QStringLiteral("buyer")))
            removed.append(QStringLiteral("buyer"));
        r.insert(QStringLiteral("removed"), removed);
        return std::nullopt;
    });
}

const HandlerRegistration ordersDeleteOrder("DELETEORDERBUYER",
                                            [](CommandContext& c) { return hideFromBuyer(c, true); });
const HandlerRegistration ordersRemoveOrder("REMOVEORDERBUYER",
                                            [](CommandContext& c) { return hideFromBuyer(c, false); });

// An application for a refund, or a change of one still waiting for the seller.
const HandlerRegistration ordersApplyRefund("REFUNDBUYER", [](CommandContext& c) {
    // Anything but "refund", a missing type included, counts as a return of the goods.
    const QString type = text(c.params, QStringLiteral("type")) == QLatin1String("refund")
                             ? QStringLiteral("refund")
                             : QStringLiteral("return");
    const QString reason = text(c.params, QStringLiteral("reason"));
    // Stays empty when the text is no amount. It is judged inside the step, after the order's
    // state, so a closed order is reported as closed even if the amount is wrong as well.
    const auto amount = payments::fenOf(text(c.params, QStringLiteral("amount")));
    QStringList images;
    for (const QVariant& v : c.params.value(QStringLiteral("image")).toList())
        images << v.toString();
    const QString uid = orders::viewerUid(c);
    const CommandReply reply = buyerStep(c, [&](QVariantMap& r) -> std::optional<QString> {
        const QString af = field(r, "order", "AfState");
        const QString rstate = field(r, "refund", "Rstate");
        // While an after-sale is running, the application may be rewritten as long as its Rstate
        // is still "apply". Once the request has moved on, for example to "agree" or "arbitral",
        // the check below refuses. With AfState not "treating", as after a withdrawal, this is a
        // new application.
        const bool modifying = af == QLatin1String("treating") && rstate == QLatin1String("apply");
        // LockState "finish" is not excluded, so a completed order can still get an application;
        // an unpaid or cancelled one cannot.
        if (field(r, "order", "PayState") != QLatin1String("SUCCESS") ||
            field(r, "order", "LockState") == QLatin1String("cancel"))
            return QStringLiteral("订单未支付或已关闭");
        if (af == QLatin1String("treating") && !modifying)
            return QStringLiteral("售后处理中，不能修改申请");
        if (reason.isEmpty())
            return QStringLiteral("请选择原因~");
        // Compared in whole fen, which keeps the limit exact. With a limit of 5000 fen, 5000 is
        // accepted and marked IsOverAll "1", 4999 is accepted with "0", and 0 or 5001 is refused.
        const qint64 most = orders::refundMostFen(r);
        if (!amount || *amount <= 0 || *amount > most)
            return QStringLiteral("退款金额有误");
        // Goods that were not shipped cannot be sent back, so before shipment the money alone can
        // be asked for.
        if (type == QLatin1String("return") && field(r, "order", "ShipState") == QLatin1String("wait-ship"))
            return QStringLiteral("未发货商品只能选择只退款");
        // Built on the stored request, so keys not set below survive a change of the application.
        QVariantMap refund = r.value(QStringLiteral("refund")).toMap();
        const QString bookNumber = field(r, "order", "BookNumber");
        // The first two characters of the book number give way to "RF": "AB1234" becomes "RF1234".
        // The number depends on the order alone, so applying again keeps it. The explicit QString
        // makes a real string of the sum, which QVariant needs where Qt's string builder is
        // switched on.
        refund.insert(QStringLiteral("RefundNumber"), QString(QStringLiteral("RF") + bookNumber.mid(2)));
        refund.insert(QStringLiteral("BookNumber"), bookNumber);
        refund.insert(QStringLiteral("MemberId"), uid);
        refund.insert(QStringLiteral("toMemberId"), text(r, QStringLiteral("sellerUid")));
        refund.insert(QStringLiteral("Rstate"), QStringLiteral("apply"));
        refund.insert(QStringLiteral("RType"), type);
        refund.insert(QStringLiteral("Reason"), reason);
        refund.insert(QStringLiteral("RefundPrice"), payments::textOf(*amount));
        refund.insert(QStringLiteral("RefundCount"), text(c.params, QStringLiteral("count")));
        refund.insert(QStringLiteral("Remark"), text(c.params, QStringLiteral("content")));
        // Both lists get the same paths: no smaller pictures are made here, but the request
        // carries the two keys.
        QVariantList stored, thumbs;
        for (const QString& p : images) {
            stored << p;
            thumbs << p;
        }
        refund.insert(QStringLiteral("Images"), stored);
        refund.insert(QStringLiteral("ThumbPath"), thumbs);
        refund.insert(QStringLiteral("AccTime"), orders::timeText());
        refund.insert(QStringLiteral("IsOverAll"),
                      *amount == most ? QStringLiteral("1") : QStringLiteral("0"));
        // Only an "isOverTime" of "1" gives the request a time limit: 72 * 3600 is 259200 seconds,
        // three days. Otherwise its AccOverTimeTitle is empty, which also clears one left by an
        // earlier application.
        const bool overTime = text(c.params, QStringLiteral("isOverTime")) == QLatin1String("1");
        refund.insert(QStringLiteral("IsOverTime"), overTime ? QStringLiteral("1") : QStringLiteral("0"));
        refund.insert(QStringLiteral("IsOverCancel"), QStringLiteral("0"));
        refund.insert(QStringLiteral("AccOverTimeTitle"), overTime ? orders::timeText(72 * 3600) : QString());
        r.insert(QStringLiteral("refund"), refund);
        // From here on "treating" blocks confirming receipt, cancelling the paid order, an
        // exchange and a new postponement of the shipment, until the after-sale leaves that state.
        setField(r, "order", "AfState", QStringLiteral("treating"));
        setField(r, "order", "OrderStateTitle", QStringLiteral("退款中"));
        return std::nullopt;
    });
    if (reply.result == 1)
        orders::setDot(c.service, Side::Seller, QStringLiteral("waitrefund"), true);
    return reply;
});

// The buyer can take back a request that is unanswered or was rejected. After "agree", "reship" or
// "arbitral" it can no longer be withdrawn.
const HandlerRegistration ordersWithdrawRefund("CANCELREFUNDORDERBUYER", [](CommandContext& c) {
    return buyerStep(c, [](QVariantMap& r) -> std::optional<QString> {
        const QString rstate = field(r, "refund", "Rstate");
        if (field(r, "order", "AfState") != QLatin1String("treating") ||
            (rstate != QLatin1String("apply") && rstate != QLatin1String("reject")))
            return QStringLiteral("当前申请不能撤回");
        // The request stays on the order as "cancel", while AfState returns to "non" and so lifts
        // the blocks the application had set. The title still reads as a running refund at that
        // point, which is why it is restored as well.
        setField(r, "refund", "Rstate", QStringLiteral("cancel"));
        setField(r, "order", "AfState", QStringLiteral("non"));
        orders::restoreTitle(r);
        return std::nullopt;
    });
});

// Either side may ask the platform to step in while a request is open.
const HandlerRegistration ordersArbitrate("DOARBITRALREFUND", [](CommandContext& c) {
    // The order is looked up first to learn which side the viewer is on, since both may ask. When
    // there is no order or no side, the step is tried as the buyer and the reply is left to
    // orders::step.
    const auto record = orders::find(c.service, ordersOid(c));
    const auto side = record ? orders::sideOf(*record, orders::viewerUid(c)) : std::nullopt;
    return orders::step(c, side.value_or(Side::Buyer), ordersOid(c),
                        [](QVariantMap& r) -> std::optional<QString> {
                            // An open request in whatever other state can be handed over, once.
                            // After "arbitral" the buyer's change, withdrawal and sending back are
                            // all refused, because each of them asks for an Rstate of its own.
                            const QString rstate = field(r, "refund", "Rstate");
                            if (field(r, "order", "AfState") != QLatin1String("treating") ||
                                rstate == QLatin1String("arbitral"))
                                return QStringLiteral("当前申请不能申请仲裁");
                            setField(r, "refund", "Rstate", QStringLiteral("arbitral"));
                            setField(r, "order", "OrderStateTitle", QStringLiteral("平台介入中"));
                            return std::nullopt;
                        });
});

// The buyer sends the goods of an agreed return back.
const HandlerRegistration ordersSendBack("SHIPORDERBUYER", [](CommandContext& c) {
    // Trimmed first, so a number of blanks alone counts as missing.
    const QString code = text(c.params, QStringLiteral("code")).trimmed();
    return buyerStep(c, [&code](QVariantMap& r) -> std::optional<QString> {
        // A refund without a return never gets past this check. Rstate moves on to "reship" below,
        // so the parcel can be reported once per agreement.
        if (field(r, "refund", "RType") != QLatin1String("return") ||
            field(r, "refund", "Rstate") != QLatin1String("agree"))
            return QStringLiteral("卖家尚未同意退货");
        if (code.isEmpty())
            return QStringLiteral("请填写快递单号");
        setField(r, "refund", "Rstate", QStringLiteral("reship"));
        // The tracking number comes from the request; the carrier and the first tracking entry are
        // fixed texts. The entry replaces whatever "returnExpress" held.
        r.insert(QStringLiteral("returnExpressShipName"), QStringLiteral("中通快递"));
        r.insert(QStringLiteral("returnExpressShipNum"), code);
        QVariantMap e;
        e.insert(QStringLiteral("AcceptTime"), orders::timeText());
        e.insert(QStringLiteral("AcceptStation"), QStringLiteral("【杭州】买家已寄出退货"));
        r.insert(QStringLiteral("returnExpress"), QVariantList{e});
        return std::nullopt;
    });
});

// An exchange of received factory goods.
const HandlerRegistration ordersExchange("DORESTOCKBUYER", [](CommandContext& c) {
    const QString reason = text(c.params, QStringLiteral("reason"));
    const qint64 count = text(c.params, QStringLiteral("count")).toLongLong();
    const bool hasImages = !c.params.value(QStringLiteral("image")).toList().isEmpty();
    return buyerStep(c, [&](QVariantMap& r) -> std::optional<QString> {
        // An exchange is open between shipment and receipt, and not beside another after-sale.
        if (!orders::isPhase(r, "traning", "SUCCESS", "wait-received") ||
            field(r, "order", "AfState") != QLatin1String("non"))
            return QStringLiteral("订单当前不能换货");
        if (reason.isEmpty() || !hasImages)
            return QStringLiteral("换货信息不完整");
        // From one piece to all those bought: with BuyNum "3", 1 to 3 pass while 0 and 4 are
        // refused. A missing or unreadable count reads as 0 and is refused too.
        if (count < 1 || count > field(r, "goods", "BuyNum").toLongLong())
            return QStringLiteral("换货数量有误");
        // The exchange shares AfState "treating" with refunds, and so the blocks that go with it,
        // but it is recorded in the order's RefundState and leaves the "refund" map alone.
        setField(r, "order", "AfState", QStringLiteral("treating"));
        setField(r, "order", "RefundState", QStringLiteral("apply"));
        setField(r, "order", "OrderStateTitle", QStringLiteral("换货中"));
        return std::nullopt;
    });
});

// The seeded account that ordered (its sign-in answer), the demo account when none is known.
QVariantMap ordersBuyer(LocalService& service, const QString& uid) {
    const QVariantMap member = settings::memberByUid(service, uid);
    return member.isEmpty()
               ? service.seed(QStringLiteral("account")).value(QStringLiteral("login_answer")).toMap()
               : member;
}

// The checkouts' orders ("goods" in the ledger) join the buyer's purchases and the seller's sales.
const bool ordersFromCheckouts = orders::adoptLedgerKind("goods", [](LocalService& service,
                                                                     const QVariantMap& entry) {
    // Turns a checkout's ledger entry into an order record of the shape the handlers above read
    // and change. The surrounding bool exists so that this builder is registered during static
    // initialisation, as the handlers are.
    const QVariantMap details = entry.value(QStringLiteral("details")).toMap();
    const QVariantMap item = market::checkoutRecord(service, text(details, QStringLiteral("gid")));
    // The goods as the market lists them (the shape of the seeded orders' goods), without the
    // options, then every key the order's goods card reads: without the unit price's parts, the
    // stock and the tag a paid order's card showed "¥0.00 剩余数量0份" and "其他创作".
    QVariantMap goods = item;
    goods.remove(QStringLiteral("Specs"));
    goods.remove(QStringLiteral("Skus"));
    for (const char* key :
         {"id",        "PicPath",    "Title",         "Price",           "PriceLeft", "PriceRight",
          "UPrice",    "UPriceLeft", "UPriceRight",   "Catetype",        "PreSale",   "IsConsignment",
          "Tags",      "TagsColor",  "TagsBgColor",   "TagsBorderColor", "overNum",   "ShipType",
          "ShipPrice", "mbr_Uid",    "mbr_FirstName", "mbr_Face",        "FeeType"})
        goods.insert(QString::fromUtf8(key), item.value(QString::fromUtf8(key), QString()));
    // An item without a seller gets a stand-by one. This has to come before "sellerUid" is taken
    // from the goods below, or the order would belong to no seller.
    if (text(goods, QStringLiteral("mbr_Uid")).isEmpty()) {
        goods.insert(QStringLiteral("mbr_Uid"), QString::fromUtf8(orders::kOtherUid));
        goods.insert(QStringLiteral("mbr_FirstName"), QStringLiteral("星野工作室"));
    }
    // At least 1, also when the quantity is missing: the unit price further down divides by it.
    const qint64 quantity = std::max<qint64>(1, details.value(QStringLiteral("quantity")).toLongLong());
    goods.insert(QStringLiteral("BuyNum"), QString::number(quantity));
    // The seller's price of the specification chosen, which the refund's fee is reckoned from.
    if (const QString unit = text(details, QStringLiteral("UPrice")); !unit.isEmpty()) {
        goods.insert(QStringLiteral("UPrice"), unit);
        // The card shows the price in two parts: "128.50" gives "128" and "50", and "128" gives
        // "128" and "00".
        goods.insert(QStringLiteral("UPriceLeft"), unit.section(QLatin1Char('.'), 0, 0));
        goods.insert(QStringLiteral("UPriceRight"), unit.contains(QLatin1Char('.'))
                                                        ? unit.section(QLatin1Char('.'), 1, 1)
                                                        : QStringLiteral("00"));
    }
    const QString specText = text(details, QStringLiteral("specText"));
    goods.insert(QStringLiteral("SpecName"), specText.isEmpty() ? QStringLiteral("默认") : specText);
    // The specification bought is the order's goods row: its card shows it, and not the stock of the
    // goods as a whole, which the specification's own stock left untouched.
    if (!specText.isEmpty())
        goods.insert(QStringLiteral("SpecText"), specText);
    // The total of the ledger includes shipping. The fee is separated from it only for courier
    // goods (ShipType "0"); for others it is 0 even if the item names a ShipPrice.
    const qint64 total = entry.value(QStringLiteral("totalFen")).toLongLong();
    const bool courier = text(goods, QStringLiteral("ShipType")) == QLatin1String("0");
    const qint64 ship = courier ? payments::fenOf(text(goods, QStringLiteral("ShipPrice"))).value_or(0) : 0;
    QVariantMap order;
    const QVariantMap buyer = ordersBuyer(service, text(details, QStringLiteral("buyerUid")));
    // Taken from the account found and not from the raw detail, so uid, name and face belong to
    // one member even when the demo account steps in.
    order.insert(QStringLiteral("buyerUid"), text(buyer, QStringLiteral("Uid")));
    order.insert(QStringLiteral("buyerFirstName"), text(buyer, QStringLiteral("FirstName")));
    order.insert(QStringLiteral("buyerFace"), text(buyer, QStringLiteral("Face")));
    // Where it goes, as the buyer chose it.
    const QVariantMap address = details.value(QStringLiteral("address")).toMap();
    const auto addressText = [&address](const char* key) { return text(address, QString::fromUtf8(key)); };
    order.insert(QStringLiteral("AddrName"), addressText("FirstName"));
    order.insert(QStringLiteral("AddrPhone"), addressText("Phone"));
    order.insert(QStringLiteral("Province"), addressText("Province"));
    order.insert(QStringLiteral("City"), addressText("City"));
    order.insert(QStringLiteral("Area"), addressText("Area"));
    order.insert(QStringLiteral("AddressLine1"), addressText("AddressLine1"));
    order.insert(QStringLiteral("Addr"), QString(addressText("Province") + addressText("City") +
                                                 addressText("Area") + addressText("AddressLine1")));
    order.insert(QStringLiteral("remark"), text(details, QStringLiteral("remark")));
    order.insert(QStringLiteral("BookNumber"), text(entry, QStringLiteral("BookNumber")));
    // These values are the start of the order's life, and the steps above test for exactly these
    // words: "notyet" with "NOTPAY" is what the buyer's cancellation of an unpaid order asks for.
    order.insert(QStringLiteral("PayState"), QStringLiteral("NOTPAY"));
    order.insert(QStringLiteral("LockState"), QStringLiteral("notyet"));
    order.insert(QStringLiteral("ShipState"), QStringLiteral("wait-ship"));
    order.insert(QStringLiteral("AfState"), QStringLiteral("non"));
    order.insert(QStringLiteral("OrderStateTitle"), QStringLiteral("等待买家付款"));
    order.insert(QStringLiteral("Type"), QStringLiteral("mbshop"));
    order.insert(QStringLiteral("Amount"), QString::number(quantity));
    // Integer division drops the remainder: a total of 11200 fen with 1200 shipping and 3 pieces
    // leaves 10000 / 3 = 3333, shown as the unit price. TotalPrice keeps the full 10000, so take
    // sums from there and not from Price times Amount.
    order.insert(QStringLiteral("Price"), payments::textOf((total - ship) / quantity));
    order.insert(QStringLiteral("ShipPrice"), payments::textOf(ship));
    order.insert(QStringLiteral("TotalPrice"), payments::textOf(total - ship));
    order.insert(QStringLiteral("TotalPay"), payments::textOf(total));
    order.insert(QStringLiteral("ShipType"), courier ? QStringLiteral("0") : QStringLiteral("1"));
    order.insert(QStringLiteral("ShipTitle"),
                 courier ? QStringLiteral("快递发货") : QStringLiteral("线上交付"));
    order.insert(QStringLiteral("IsReview"), QStringLiteral("0"));
    order.insert(QStringLiteral("IsConfirm"), QStringLiteral("0"));
    order.insert(QStringLiteral("DelayDay"), QStringLiteral("0"));
    order.insert(QStringLiteral("RefundState"), QString());
    order.insert(QStringLiteral("AccTimeTitle"), orders::timeText());
    // 30 * 60 is 1800 seconds: the unpaid order is shown with half an hour left to pay.
    order.insert(QStringLiteral("FixCancelTimeTitle"), orders::timeText(30 * 60));
    order.insert(QStringLiteral("Files"), QVariantList());
    order.insert(QStringLiteral("ThumbFiles"), QVariantList());
    QVariantMap record;
    record.insert(QStringLiteral("order"), order);
    record.insert(QStringLiteral("goods"), goods);
    // Empty lists and not absent keys, as nothing has been shipped or sent back yet.
    for (const char* key : {"deliveries", "express", "returnExpress", "restockExpress"})
        record.insert(QString::fromUtf8(key), QVariantList());
    record.insert(QStringLiteral("sellerUid"), text(goods, QStringLiteral("mbr_Uid")));
    record.insert(QStringLiteral("removed"), QVariantList());
    // Comes last, when the order, the goods and both bookkeeping keys are in place.
    orders::completeRecord(record);
    // The lambda names no return type, so the optional is spelled out here to make it the deduced
    // one.
    return std::optional<QVariantMap>(record);
});

} // namespace
} // namespace local
