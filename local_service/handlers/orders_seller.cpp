// The seller's steps on a marketplace order that the buyer's pages wait for: accepting or
// refusing a paid order, changing an unpaid price, the reminders, shipping (by tracking number,
// in one step, or by delivered files), re-sending files, extending the buyer's receipt, the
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

// Shared entry of the handlers here: orders::step looks up the order named by oid, requires the
// viewer to be its seller and runs the change on a copy. The change returns the refusal text, or
// nullopt to have the copy stored.
CommandReply sellerStep(CommandContext& c, const orders::Change& change) {
    return orders::step(c, Side::Seller, text(c.params, QStringLiteral("oid")), change);
}

// Two cases share the command: correcting the number of a courier order already on its way, and
// the first shipping. The correction is tested first, as the second case refuses an order that is
// no longer in wait-ship.
const HandlerRegistration sellerShip("SHIPORDERSELLER", [](CommandContext& c) {
    const QString code = text(c.params, QStringLiteral("code")).trimmed();
    const CommandReply reply = sellerStep(c, [&code](QVariantMap& r) -> std::optional<QString> {
        // A courier order on its way takes a corrected number while no refund was asked for.
        if (orders::isPhase(r, "traning", "SUCCESS", "wait-received") &&
            field(r, "goods", "ShipType") == QLatin1String("0") &&
            field(r, "refund", "RefundNumber").isEmpty()) {
            if (code.isEmpty())
                return QStringLiteral("请填写快递单号");
            // The number is kept in two places, in the order part and on the record itself, and
            // both have to change together. Shipping time, receipt deadline and tracking events
            // stay as they were.
            setField(r, "order", "DeliveryNum", code);
            r.insert(QStringLiteral("expressShipNum"), code);
            return std::nullopt;
        }
        // An order with a pending refund request can't be shipped, even though it still is in
        // wait-ship.
        if (!orders::isPhase(r, "traning", "SUCCESS", "wait-ship") ||
            field(r, "order", "AfState") == QLatin1String("treating"))
            return QStringLiteral("订单不在待发货状态");
        if (code.isEmpty() && field(r, "goods", "ShipType") == QLatin1String("0"))
            return QStringLiteral("请填写快递单号");
        orders::markShipped(r, code);
        return std::nullopt;
    });
    // Dots lie outside the order record, so they are lit here and only when the step went through.
    // A corrected number lights the dot too, though it sends no shipping notice, as ShipState
    // didn't change.
    if (reply.result == 1)
        orders::setDot(c.service, Side::Buyer, QStringLiteral("waitreceived"), true);
    return reply;
});

// Shared by accepting, refusing and the two commands that ship files. A pending refund request
// takes the order out of this state until it is settled.
bool sellerAwaitsShipping(const QVariantMap& r) {
    return orders::isPhase(r, "traning", "SUCCESS", "wait-ship") &&
           field(r, "order", "AfState") != QLatin1String("treating");
}

// Looks at the phase alone: unlike sellerAwaitsShipping it also holds while a refund request is
// pending.
bool sellerAwaitsReceipt(const QVariantMap& r) {
    return orders::isPhase(r, "traning", "SUCCESS", "wait-received");
}

// Entries are trimmed and blank ones dropped, so " a.png " and "" give just "a.png". A missing
// Files gives an empty list, which the callers test for.
QStringList sellerFilesOf(const CommandContext& c) {
    QStringList files;
    for (const QVariant& v : c.params.value(QStringLiteral("Files")).toList())
        if (!v.toString().trimmed().isEmpty())
            files.append(v.toString().trimmed());
    return files;
}

const HandlerRegistration sellerAccept("CONFIRMORDERSELLER", [](CommandContext& c) {
    return sellerStep(c, [](QVariantMap& r) -> std::optional<QString> {
        // IsConfirm "0" makes accepting a one-time step: a second call, or a refusal after it,
        // finds "1" and is turned down.
        if (!sellerAwaitsShipping(r) || field(r, "order", "IsConfirm") != QLatin1String("0"))
            return QStringLiteral("订单不在待接单状态");
        setField(r, "order", "IsConfirm", QStringLiteral("1"));
        setField(r, "order", "OrderStateTitle", QStringLiteral("卖家已接单"));
        return std::nullopt;
    });
});

// Refusing a paid order pays the buyer back in full and ends it.
const HandlerRegistration sellerReject("REJECTORDERSELLER", [](CommandContext& c) {
    return sellerStep(c, [&c](QVariantMap& r) -> std::optional<QString> {
        if (!sellerAwaitsShipping(r) || field(r, "order", "IsConfirm") != QLatin1String("0"))
            return QStringLiteral("订单不在待接单状态");
        // The whole TotalPay goes back, shipping included. markRefunded writes its own title, so
        // the line below has to follow it to keep the seller's wording.
        orders::markRefunded(c.service, r, payments::fenOf(field(r, "order", "TotalPay")).value_or(0));
        setField(r, "order", "OrderStateTitle", QStringLiteral("卖家已拒绝，已退款"));
        return std::nullopt;
    });
});

const HandlerRegistration sellerPrice("MODIFYPRICEORDERSELLER", [](CommandContext& c) {
    const QString price = text(c.params, QStringLiteral("price")).trimmed();
    const std::optional<qint64> fen = payments::fenOf(price);
    return sellerStep(c, [&](QVariantMap& r) -> std::optional<QString> {
        if (!orders::isPhase(r, "notyet", "NOTPAY", "wait-ship"))
            return QStringLiteral("只能修改待付款订单的价格");
        if (!fen || *fen <= 0)
            return QStringLiteral("请输入正确的金额");
        // The limit is in fen: 3,000,000, so exactly 30000 is still accepted.
        if (*fen > 30000 * 100)
            return QStringLiteral("订单金额不能大于30000");
        // TotalPay moves without Price and TotalPrice, which keep the listed amounts. The payment
        // ledger has to follow in the same step, or it would still ask for the old sum.
        setField(r, "order", "TotalPay", payments::textOf(*fen));
        // The buyer pays what the order now says, by the wallet or a provider alike.
        payments::reprice(c.service, field(r, "order", "BookNumber"), *fen);
        return std::nullopt;
    });
});

const HandlerRegistration sellerRemindPay("NOTICEORDERSELLER", [](CommandContext& c) {
    // The change checks the phase and alters nothing, so no notice comes of it; the reminder is
    // the buyer's dot.
    const CommandReply reply = sellerStep(c, [](QVariantMap& r) -> std::optional<QString> {
        if (!orders::isPhase(r, "notyet", "NOTPAY", "wait-ship"))
            return QStringLiteral("订单已不在待付款状态");
        return std::nullopt;
    });
    if (reply.result == 1)
        orders::setDot(c.service, Side::Buyer, QStringLiteral("waitpay"), true);
    return reply;
});

// Finished online goods go out with the files they were published with.
const HandlerRegistration sellerShipOnline("SHIPONLINKORDERSELLER", [](CommandContext& c) {
    const CommandReply reply = sellerStep(c, [](QVariantMap& r) -> std::optional<QString> {
        if (!sellerAwaitsShipping(r))
            return QStringLiteral("订单不在待发货状态");
        // Finished goods delivered online qualify here: ShipType "1" and PreSale "0". Others go
        // through sellerShipMade, which takes the files from the request, or through sellerShip.
        if (field(r, "goods", "ShipType") != QLatin1String("1") ||
            field(r, "goods", "PreSale") != QLatin1String("0"))
            return QStringLiteral("该商品不能一键发货");
        setField(r, "order", "Files",
                 QVariantList{QStringLiteral("orders/delivery/preview_1.png"),
                              QStringLiteral("orders/delivery/wallpapers.zip")});
        setField(r, "order", "FilePath", QStringLiteral("网盘链接：pan.kavri.local/s/k8d2 提取码 k8d2"));
        orders::markShipped(r, QString());
        return std::nullopt;
    });
    if (reply.result == 1)
        orders::setDot(c.service, Side::Buyer, QStringLiteral("waitreceived"), true);
    return reply;
});

const HandlerRegistration sellerShipMade("SHIPDIYORDERSELLER", [](CommandContext& c) {
    const QStringList files = sellerFilesOf(c);
    const QString link = text(c.params, QStringLiteral("FilePath")).trimmed();
    const CommandReply reply = sellerStep(c, [&](QVariantMap& r) -> std::optional<QString> {
        if (!sellerAwaitsShipping(r))
            return QStringLiteral("订单不在待发货状态");
        // Either files or a link is enough; what was not sent is stored empty.
        if (files.isEmpty() && link.isEmpty())
            return QStringLiteral("发货信息不完整");
        setField(r, "order", "Files", QVariant(files));
        setField(r, "order", "FilePath", link);
        orders::markShipped(r, QString());
        return std::nullopt;
    });
    if (reply.result == 1)
        orders::setDot(c.service, Side::Buyer, QStringLiteral("waitreceived"), true);
    return reply;
});

// Re-sent files join those delivered before.
const HandlerRegistration sellerResend("RESTOCKDIYORDERSELLER", [](CommandContext& c) {
    const QStringList files = sellerFilesOf(c);
    return sellerStep(c, [&](QVariantMap& r) -> std::optional<QString> {
        if (!sellerAwaitsReceipt(r))
            return QStringLiteral("订单不在待收货状态");
        if (files.isEmpty())
            return QStringLiteral("请上传稿件");
        QStringList all =
            r.value(QStringLiteral("order")).toMap().value(QStringLiteral("Files")).toStringList();
        // Old files keep their place and a path already there is not added twice: a.psd, b.psd
        // plus b.psd, c.zip gives a.psd, b.psd, c.zip.
        for (const QString& f : files)
            if (!all.contains(f))
                all.append(f);
        setField(r, "order", "Files", QVariant(all));
        return std::nullopt;
    });
});

const HandlerRegistration sellerRemindReceipt("NOTICEFINISHORDERSELLER", [](CommandContext& c) {
    const CommandReply reply = sellerStep(c, [](QVariantMap& r) -> std::optional<QString> {
        if (!sellerAwaitsReceipt(r))
            return QStringLiteral("订单不在待收货状态");
        return std::nullopt;
    });
    if (reply.result == 1)
        orders::setDot(c.service, Side::Buyer, QStringLiteral("waitreceived"), true);
    return reply;
});

// The seller gives the buyer more days to confirm receipt, once a day.
const HandlerRegistration sellerDelayReceipt("DELAYORDERSELLER", [](CommandContext& c) {
    bool ok = false;
    const int days = text(c.params, QStringLiteral("days")).toInt(&ok);
    return sellerStep(c, [&](QVariantMap& r) -> std::optional<QString> {
        if (!sellerAwaitsReceipt(r))
            return QStringLiteral("订单不在待收货状态");
        if (!ok || days < 1 || days > 30)
            return QStringLiteral("请选择延长天数");
        const QString today = QDate::currentDate().toString(Qt::ISODate);
        // The day is compared as text from the local clock, so the limit ends at midnight and not
        // 24 hours later.
        if (r.value(QStringLiteral("sellerDelayedOn")).toString() == today)
            return QStringLiteral("每笔订单每天只能延迟一次哦");
        // The format is the one timeText writes. Days are added to the standing deadline, not to
        // today: four days left plus 3 gives seven. An empty or unreadable deadline counts from
        // now.
        const QDateTime end = QDateTime::fromString(field(r, "order", "FixFinishTimeTitle"),
                                                    QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        const QDateTime from = end.isValid() ? end : QDateTime::currentDateTime();
        setField(r, "order", "FixFinishTimeTitle",
                 from.addDays(days).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        r.insert(QStringLiteral("sellerDelayedOn"), today);
        return std::nullopt;
    });
});

// A refund only is paid back at once; a return first sends the chosen return address and is
// paid back once the returned goods arrived ("addrId" null).
const HandlerRegistration sellerAgreeRefund("DOREFUNDSELLER", [](CommandContext& c) {
    // A null addrId is a valid answer for the paying steps, so the key's presence is tested and
    // not its value.
    if (!c.params.contains(QStringLiteral("addrId")))
        return CommandReply::fail(-1, QStringLiteral("缺少参数 addrId"));
    const QString addrId = text(c.params, QStringLiteral("addrId"));
    const QVariantList book = settings::addressBook(c.service, true, orders::viewerUid(c));
    return sellerStep(c, [&](QVariantMap& r) -> std::optional<QString> {
        if (field(r, "order", "AfState") != QLatin1String("treating"))
            return QStringLiteral("没有待处理的退款申请");
        const QString rstate = field(r, "refund", "Rstate");
        // The buyer gets the amount asked for and the service fee the refund form promised on top.
        const qint64 fen =
            payments::fenOf(field(r, "refund", "RefundPrice")).value_or(0) + orders::refundFeeFen(r);
        // A refund is paid from "apply", a return from "reship". A return in "apply" goes on to
        // the address part below, and the other states are refused.
        const bool paysNow = field(r, "refund", "RType") == QLatin1String("refund")
                                 ? rstate == QLatin1String("apply")
                                 : rstate == QLatin1String("reship");
        if (field(r, "refund", "RType") == QLatin1String("refund") && !paysNow)
            return QStringLiteral("当前申请不能同意");
        if (paysNow) {
            // Has to come before markRefunded: that one can debit the seller's wallet at once, and
            // a later refusal would not undo it.
            if (auto refused = orders::refundRefusal(c.service, r, fen))
                return refused;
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
        // The address is copied into the request, so later edits of the address book don't reach
        // it. AfState stays "treating", which leaves the paying to a later call in "reship".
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
    // The command names the request and not the order, hence this search. Orders without a request
    // hold an empty RefundNumber, so an empty number must not be compared.
    QString bookNumber;
    for (const QVariant& v : orders::all(c.service))
        if (!number.isEmpty() && field(v.toMap(), "refund", "RefundNumber") == number)
            bookNumber = field(v.toMap(), "order", "BookNumber");
    if (bookNumber.isEmpty())
        return CommandReply::fail(-1, QStringLiteral("退款申请不存在"));
    // The search covers the orders of other sellers too; step is what checks that this one is the
    // viewer's.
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
        // One of the two is enough: a closed order or a finished refund.
        if (field(r, "order", "LockState") != QLatin1String("cancel") &&
            field(r, "order", "RefundState") != QLatin1String("done"))
            return QStringLiteral("订单尚未结束，不能删除");
        // Removal just hides: inFilter drops the order for the side named here, while the record
        // stays for the buyer. The word must equal ordersDotKey(Side::Seller).
        QStringList removed = r.value(QStringLiteral("removed")).toStringList();
        if (!removed.contains(QStringLiteral("seller")))
            removed.append(QStringLiteral("seller"));
        r.insert(QStringLiteral("removed"), removed);
        return std::nullopt;
    });
});

} // namespace
} // namespace local
