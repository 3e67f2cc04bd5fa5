// The wallet: a balance that paying an order from it really lowers, once per order, and
// the membership and tipping steps.
//
// The balance lives in the service state as whole fen ("wallet" → "balanceFen", "paid"),
// so a test can set it through /_test/state and a reset brings back the seeded one.
#include "payments.h"
#include "seeded.h"

namespace local {
namespace {

using seeded::text;

using payments::fenOf;
using payments::textOf;

QVariantMap wallet(CommandContext& c) {
    QVariantMap w = c.service.state().value(QStringLiteral("wallet")).toMap();
    if (!w.contains(QStringLiteral("balanceFen")))
        w.insert(
            QStringLiteral("balanceFen"),
            fenOf(text(c.service.seed(QStringLiteral("wallet")), QStringLiteral("balance"))).value_or(0));
    return w;
}

// What an order asks to be paid: the ledger's orders, the wallet seed's open orders, orders a
// test put into the state, and the seeded sample order.
std::optional<qint64> amountDue(CommandContext& c, const QString& bookNumber) {
    if (const auto order = payments::find(c.service, bookNumber))
        return order->value(QStringLiteral("totalFen")).toLongLong();
    const QVariantMap stateOrders = c.service.state().value(QStringLiteral("orders")).toMap();
    if (stateOrders.contains(bookNumber))
        return fenOf(stateOrders.value(bookNumber).toString());
    const QVariantMap seeded =
        c.service.seed(QStringLiteral("wallet")).value(QStringLiteral("orders")).toMap();
    if (seeded.contains(bookNumber))
        return fenOf(seeded.value(bookNumber).toString());
    const QVariantMap created =
        c.service.seed(QStringLiteral("commerce")).value(QStringLiteral("orderCreate")).toMap();
    if (text(created, QStringLiteral("BookNumber")) == bookNumber)
        return fenOf(text(created, QStringLiteral("TotalPay")));
    return std::nullopt;
}

const HandlerRegistration check("DOCHECK", [](CommandContext& c) {
    QVariantMap data;
    data.insert(QStringLiteral("IncomeAmountCan"),
                textOf(wallet(c).value(QStringLiteral("balanceFen")).toLongLong()));
    return CommandReply::ok(data);
});

const HandlerRegistration pay("DOPAY", [](CommandContext& c) {
    const QString bookNumber = text(c.params, QStringLiteral("BookNumber"));
    if (bookNumber.isEmpty())
        return CommandReply::fail(-1, QStringLiteral("订单号不能为空"));
    QVariantMap w = wallet(c);
    QStringList paid = w.value(QStringLiteral("paid")).toStringList();
    const auto ledgerOrder = payments::find(c.service, bookNumber);
    if (paid.contains(bookNumber) || (ledgerOrder && ledgerOrder->value(QStringLiteral("paid")).toBool()))
        return CommandReply::fail(-1, QStringLiteral("订单已支付"));
    const auto due = amountDue(c, bookNumber);
    if (!due)
        return CommandReply::fail(-1, QStringLiteral("订单不存在"));
    if (*due <= 0)
        return CommandReply::fail(-1, QStringLiteral("订单金额有误"));
    const qint64 balance = w.value(QStringLiteral("balanceFen")).toLongLong();
    if (balance < *due)
        return CommandReply::fail(-1, QStringLiteral("余额不足"));
    paid.append(bookNumber);
    w.insert(QStringLiteral("balanceFen"), balance - *due);
    w.insert(QStringLiteral("paid"), paid);
    c.service.state().insert(QStringLiteral("wallet"), w);
    if (ledgerOrder)
        payments::settle(c.service, bookNumber, QStringLiteral("kvpay"));
    QVariantMap data;
    data.insert(QStringLiteral("BookNumber"), bookNumber);
    data.insert(QStringLiteral("TotalPay"), textOf(*due));
    return CommandReply::ok(data);
});

const bool walletSteps = seeded::registerSteps({
    {"DELETECONTRACTAPP", "remark"},
    {"DOWITHDRAWALMARGIN", "amount,type"},
    {"DOWITHDRAWALINCOMEWALLET", "amount,type"},
    {"DOQUERYTRANSFER", "wid"},
    {"SAVEVIPCOLOR", "color"},
    {"SAVEVIPSTYLE", "style"},
    {"HIDETIPPING", "tid,isHide"},
    {"REMOVETIPPING", "tid"},
    {"SORTTIPPING", "tid,type"},
    {"MODIFYDEFAULTTIPPING", "tid,title"},
});

} // namespace
} // namespace local
