// The wallet: a balance that paying an order from it really lowers, once per order; recharge
// and messaging-deposit orders that a provider's notice pays into the wallet; withdrawals that
// lower what may be withdrawn and show in the records; WeChat transfers the member confirms;
// the payout accounts bound by Alipay and WeChat; and the membership and tipping steps.
//
// Every amount lives in the service state as whole fen (see wallet_state.h), so a test can set
// it through /_test/state and a reset brings back the seeded one.
#include "market_state.h"
#include "money_books.h"
#include "plans_state.h"
#include "wallet_state.h"

#include <QCryptographicHash>
#include <QRegularExpression>

namespace local {
namespace {

using seeded::text;

using payments::fenOf;
using payments::textOf;
namespace ws = wallet_state;

// What an order asks to be paid: the ledger's orders, the wallet seed's open orders, orders a
// test put into the state, and the seeded sample order.
std::optional<qint64> amountDue(CommandContext& c, const QString& bookNumber) {
    // The sources are tried in a fixed order, so a number known to the ledger takes its total from
    // there even when the state or a seed names another. DOPAY relies on the same ledger lookup to
    // decide how to settle.
    if (const auto order = payments::find(c.service, bookNumber))
        return order->value(QStringLiteral("totalFen")).toLongLong();
    const QVariantMap stateOrders = c.service.state().value(QStringLiteral("orders")).toMap();
    // The presence of the key decides, not the value: an amount here that fenOf cannot read gives
    // no result, and the search does not go on to the seeds. The caller then answers that the
    // order does not exist.
    if (stateOrders.contains(bookNumber))
        return fenOf(stateOrders.value(bookNumber).toString());
    const QVariantMap seeded =
        ws::walletSeed(c.service, ws::memberUid(c)).value(QStringLiteral("orders")).toMap();
    if (seeded.contains(bookNumber))
        return fenOf(seeded.value(bookNumber).toString());
    const QVariantMap created =
        c.service.seed(QStringLiteral("commerce")).value(QStringLiteral("orderCreate")).toMap();
    if (text(created, QStringLiteral("BookNumber")) == bookNumber)
        return fenOf(text(created, QStringLiteral("TotalPay")));
    return std::nullopt;
}

// What the records call an order: its own title when it names one, else its goods' title, else
// the kind's name.
QString orderName(LocalService& service, const QVariantMap& order, const ws::PaymentKind& kind) {
    // An order paid from outside the ledger arrives as an empty map, so details is empty too, both
    // lookups below are passed over and the kind's own name is used.
    const QVariantMap details = order.value(QStringLiteral("details")).toMap();
    for (const char* key : {"Title", "title", "Name", "name", "planTitle"})
        if (const QString t = text(details, QString::fromUtf8(key)); !t.isEmpty())
            return t;
    // A gid whose goods have no title falls through to the kind's name instead of giving an empty
    // one.
    if (const QString gid = text(details, QStringLiteral("gid")); !gid.isEmpty())
        if (const QString t = text(market::goodsById(service, gid), QStringLiteral("Title")); !t.isEmpty())
            return t;
    return QString::fromUtf8(kind.name);
}

// The picture of what a payment bought, as 交易详情 shows it: the goods' cover, the commission's
// cover, else what the order named.
QString tradePicture(LocalService& service, const QVariantMap& details, bool plan) {
    // The key order is the priority: a picture stored with the order wins over the goods' cover,
    // and the first key that is not empty ends the search.
    for (const char* key : {"PicPath", "picPath", "Banner", "cover", "effectImage"})
        if (const QString p = text(details, QString::fromUtf8(key)); !p.isEmpty())
            return p;
    if (const QString gid = text(details, QStringLiteral("gid")); !gid.isEmpty())
        if (const QString p = text(market::goodsById(service, gid), QStringLiteral("PicPath")); !p.isEmpty())
            return p;
    // The board is searched for plan payments alone. The first plan whose id equals the order's
    // pid answers, even if its Banner is empty.
    if (plan)
        for (const QVariant& v : plans::boardPlans(service))
            if (text(v.toMap(), QStringLiteral("id")) == text(details, QStringLiteral("pid")))
                return text(v.toMap(), QStringLiteral("Banner"));
    return {};
}

// A payment from the wallet shows in both records with its amount (a kind whose effect wrote its
// own trade row keeps that one).
void recordWalletPayment(LocalService& service, const QString& uid, const QString& bookNumber, qint64 fen,
                         const QVariantMap& order) {
    const ws::PaymentKind kind = ws::paymentKindOf(text(order, QStringLiteral("kind")));
    const QString name = orderName(service, order, kind);
    // The log row is written before the trade check below, so a payment appears in the balance log
    // whether or not its trade row exists already.
    ws::prependRow(service, uid, QStringLiteral("logs"), QStringLiteral("time"),
                   ws::balanceLogRow(service, uid, QString::fromUtf8(kind.groupId),
                                     QString::fromUtf8(kind.groupTitle), QStringLiteral("-") + textOf(fen),
                                     QStringLiteral("墨舟钱包支付：") + name));
    // This depends on walletPay settling the order before it calls here. A trade row written while
    // settling is then already in place, and a second one for the same order number is avoided.
    if (ws::hasTrade(service, uid, bookNumber, false))
        return;
    const QVariantMap details = order.value(QStringLiteral("details")).toMap();
    const bool plan = QString::fromUtf8(kind.type) == QLatin1String("mbPlan");
    // The pid stays empty for everything but a plan, and that in turn leaves the last argument
    // below empty. For a plan with pid 12 the last argument is "PL12".
    const QString pid = plan ? text(details, QStringLiteral("pid")) : QString();
    ws::recordKindTrade(service, uid, bookNumber, fen, name, kind, false, pid,
                        tradePicture(service, details, plan),
                        pid.isEmpty() ? QString() : QString(QStringLiteral("PL") + pid));
}

// Reports the same balance that DOPAY compares with the amount due; frozen money is not part of
// it.
const HandlerRegistration walletCheck("DOCHECK", [](CommandContext& c) {
    QVariantMap data;
    data.insert(QStringLiteral("IncomeAmountCan"), textOf(ws::balanceFen(c.service, ws::memberUid(c))));
    return CommandReply::ok(data);
});

// Pays one order from the session member's balance. Each refusal comes before the first write, so
// a failed payment leaves the balance, the paid list and the records as they were.
const HandlerRegistration walletPay("DOPAY", [](CommandContext& c) {
    const QString bookNumber = text(c.params, QStringLiteral("BookNumber"));
    if (bookNumber.isEmpty())
        return CommandReply::fail(-1, QStringLiteral("订单号不能为空"));
    // The wallet of the member paying: the session's.
    const QString uid = ws::memberUid(c);
    QVariantMap w = ws::walletOf(c.service, uid);
    QStringList paid = w.value(QStringLiteral("paid")).toStringList();
    const auto ledgerOrder = payments::find(c.service, bookNumber);
    // Two marks guard against paying twice. The wallet's own paid list covers orders that have no
    // ledger entry, and the ledger's paid flag also catches an order that a provider's notice has
    // settled.
    if (paid.contains(bookNumber) || (ledgerOrder && ledgerOrder->value(QStringLiteral("paid")).toBool()))
        return CommandReply::fail(-1, QStringLiteral("订单已支付"));
    const auto due = amountDue(c, bookNumber);
    if (!due)
        return CommandReply::fail(-1, QStringLiteral("订单不存在"));
    // A negative amount would pass the balance check below and then raise the balance when
    // subtracted: with 1000 fen held and -500 due, the result would be 1500.
    if (*due <= 0)
        return CommandReply::fail(-1, QStringLiteral("订单金额有误"));
    const qint64 balance = ws::balanceFen(c.service, uid);
    // A balance equal to the amount is enough: 1000 fen held and 1000 due leaves 0.
    if (balance < *due)
        return CommandReply::fail(-1, QStringLiteral("余额不足"));
    paid.append(bookNumber);
    w.insert(QStringLiteral("balanceFen"), balance - *due);
    w.insert(QStringLiteral("paid"), paid);
    // The lowered balance and the paid mark go in with one store, and before settling. The effects
    // run for a paid order may write to this same wallet, and storing w after them would put back
    // the older values it was read with.
    ws::storeWallet(c.service, uid, w);
    // A ledger order is settled under the channel "kvpay", the name the recharge effect tests for.
    // An order from the state or a seed has no ledger entry to settle, so its amount is entered in
    // the books directly.
    if (ledgerOrder)
        payments::settle(c.service, bookNumber, QStringLiteral("kvpay"), ws::ownerUid(uid));
    else
        books::paidIn(c.service, bookNumber, *due, false);
    recordWalletPayment(c.service, uid, bookNumber, *due, ledgerOrder ? *ledgerOrder : QVariantMap());
    QVariantMap data;
    data.insert(QStringLiteral("BookNumber"), bookNumber);
    data.insert(QStringLiteral("TotalPay"), textOf(*due));
    return CommandReply::ok(data);
});

// Gathers the wallet page's figures. The amounts come from the current wallet through the fen
// getters, while the bank card fields and tips are read straight from the member's seed.
const HandlerRegistration walletInfo("INCOMEWALLET", [](CommandContext& c) {
    const QString uid = ws::memberUid(c);
    const QVariantMap seed = ws::walletSeed(c.service, uid);
    const qint64 can = ws::balanceFen(c.service, uid);
    const qint64 frozen = ws::frozenFen(c.service, uid);
    QVariantMap data;
    // The total is what can be withdrawn plus what is frozen. With 3800 fen available and 1200
    // frozen it is 5000, the same as before those 1200 were requested.
    data.insert(QStringLiteral("Amount"), textOf(can + frozen));
    data.insert(QStringLiteral("AmountFrozen"), textOf(frozen));
    data.insert(QStringLiteral("AmountCan"), textOf(can));
    for (const char* key : {"BankCardName", "BankCardNumber", "BankCardMobile", "BankCardImage", "titleTip",
                            "titleMarginAmountTip"})
        data.insert(QString::fromUtf8(key), text(seed, QString::fromUtf8(key)));
    // The same rate text that walletWithdraw hands to feeFen, so the rate displayed is the rate
    // applied.
    data.insert(QStringLiteral("titleFeePre"), ws::textIn(c.service, uid, "feeRate"));
    data.insert(QStringLiteral("MarginAmount"), textOf(ws::marginFen(c.service, uid)));
    data.insert(QStringLiteral("titleMarginAmount"), ws::textIn(c.service, uid, "marginDue"));
    data.insert(QStringLiteral("WFeeDeductible"), textOf(ws::deductibleFen(c.service, uid)));
    data.insert(QStringLiteral("TotalWithdrawalAmount"), textOf(ws::withdrawnFen(c.service, uid)));
    return CommandReply::ok(data);
});

// ---- recharge and messaging deposit: orders of the ledger, paid by a provider's notice ----

QString payNumberOf(const QString& bookNumber) {
    // QString::remove edits in place, hence the copy. It takes out each "KV" in the number, so
    // "KV1001" becomes "42001001".
    return QStringLiteral("4200") + QString(bookNumber).remove(QStringLiteral("KV"));
}

// Builds the trade row shared by the two deposit effects. The channel, the owner and the amount
// come from the order itself, because an effect is handed the service and the order but no
// session.
QVariantMap tradeRow(const QVariantMap& order, const QString& type, const QString& typeTitle,
                     const QString& name, bool in = false) {
    const QString bookNumber = order.value(QStringLiteral("BookNumber")).toString();
    QVariantMap row;
    row.insert(QStringLiteral("IsPlan"), QStringLiteral("0"));
    row.insert(QStringLiteral("BookNumber"), bookNumber);
    row.insert(QStringLiteral("PayNum"), payNumberOf(bookNumber));
    row.insert(QStringLiteral("PaymentMethodTitle"),
               ws::channelTitle(order.value(QStringLiteral("channel")).toString()));
    row.insert(QStringLiteral("Pid"), QString());
    row.insert(QStringLiteral("MemberId"), ws::ownerUid(order.value(QStringLiteral("uid")).toString()));
    row.insert(QStringLiteral("Type"), type);
    row.insert(QStringLiteral("TypeTitle"), typeTitle);
    row.insert(QStringLiteral("Name"), name);
    row.insert(QStringLiteral("Amount"), textOf(order.value(QStringLiteral("totalFen")).toLongLong()));
    // This is the moment the row is built, when the payment takes effect, not the time the order
    // was created.
    row.insert(QStringLiteral("InTimeTitle"), ws::nowText());
    row.insert(QStringLiteral("LockStateTitle"), QStringLiteral("已完成"));
    row.insert(QStringLiteral("InType"), in ? QStringLiteral("in") : QStringLiteral("out"));
    row.insert(QStringLiteral("PicPath"), QString());
    return row;
}

// Creates the order and moves no money. The balance rises when the order is paid and the effect
// registered below for the same "KVDEPOSIT" kind runs.
const HandlerRegistration walletRecharge("KVDEPOSIT", [](CommandContext& c) {
    const auto fen = fenOf(text(c.params, QStringLiteral("amount")));
    if (!fen || *fen <= 0)
        return CommandReply::fail(-1, QStringLiteral("充值金额有误"));
    // The limit is inclusive and counted in fen: 50000 is ¥500 and passes, 50001 is refused.
    if (*fen > 50000)
        return CommandReply::fail(-1, QStringLiteral("充值金额单次最多¥500"));
    return CommandReply::ok(payments::create(c, QStringLiteral("KVDEPOSIT"), *fen, c.params));
});

// A recharge paid by Alipay or WeChat raises the balance; one "paid" from the wallet itself
// moves nothing into it.
const bool rechargePaid =
    payments::registerPaidEffect("KVDEPOSIT", [](LocalService& s, const QVariantMap& order) {
        if (order.value(QStringLiteral("channel")).toString() == QLatin1String("kvpay"))
            return;
        const QString uid = order.value(QStringLiteral("uid")).toString();
        // The figure books::release returns is what reaches the balance and the log, while the
        // trade row takes its amount from the order's totalFen.
        const qint64 fen = books::release(s, order.value(QStringLiteral("BookNumber")).toString(),
                                          order.value(QStringLiteral("totalFen")).toLongLong());
        // Adds to the balance as it stands now, so payments or withdrawals made between creating
        // the order and its notice are kept.
        ws::setFen(s, uid, "balanceFen", ws::balanceFen(s, uid) + fen);
        ws::prependRow(s, uid, QStringLiteral("trades"), QStringLiteral("InTimeTitle"),
                       tradeRow(order, QStringLiteral("kvdeposit"), QStringLiteral("钱包充值"),
                                QStringLiteral("钱包充值"), true));
        ws::prependRow(s, uid, QStringLiteral("logs"), QStringLiteral("time"),
                       ws::balanceLogRow(s, uid, QStringLiteral("recharge"), QStringLiteral("充值"),
                                         QStringLiteral("+") + textOf(fen), QStringLiteral("钱包充值")));
    });

const HandlerRegistration walletDeposit("MARGINDEPOSIT", [](CommandContext& c) {
    const auto fen = fenOf(text(c.params, QStringLiteral("amount")));
    if (!fen || *fen <= 0)
        return CommandReply::fail(-1, QStringLiteral("保证金金额有误"));
    // A deposit already held blocks a new order. Taking it out through DOWITHDRAWALMARGIN sets it
    // to zero and allows one again.
    if (ws::marginFen(c.service, ws::memberUid(c)) > 0)
        return CommandReply::fail(-1, QStringLiteral("已缴纳保证金"));
    return CommandReply::ok(payments::create(c, QStringLiteral("MARGINDEPOSIT"), *fen, c.params));
});

// The deposit is kept in marginFen, apart from the balance, so this effect adds a trade row but no
// balance log row.
const bool depositPaid = payments::registerPaidEffect("MARGINDEPOSIT", [](LocalService& s,
                                                                          const QVariantMap& order) {
    const QString uid = order.value(QStringLiteral("uid")).toString();
    // The amount is added rather than set. Two orders can both be created while nothing is held,
    // and if both are then paid both amounts count: 5000 and 5000 give 10000.
    ws::setFen(s, uid, "marginFen",
               ws::marginFen(s, uid) + books::release(s, order.value(QStringLiteral("BookNumber")).toString(),
                                                      order.value(QStringLiteral("totalFen")).toLongLong()));
    ws::prependRow(s, uid, QStringLiteral("trades"), QStringLiteral("InTimeTitle"),
                   tradeRow(order, QStringLiteral("margindeposit"), QStringLiteral("保证金"),
                            QStringLiteral("保证金充值")));
});

// ---- withdrawals ----

bool isBound(CommandContext& c, const QString& type) {
    // Every type other than "2" is checked against the Alipay id, so a caller must deal with bank
    // cards, type "1", before asking. walletWithdraw skips the check for them and walletMarginOut
    // refuses them.
    const QVariantMap own = ws::bindingsOf(c.service, ws::memberUid(c));
    const QString key =
        type == QLatin1String("2") ? QStringLiteral("wx_unionid") : QStringLiteral("ali_openid");
    return !text(own, key).isEmpty();
}

// Anything that is not "1" or "2" reads as Alipay, so the type has to be validated before this is
// called.
QString accountName(const QString& type) {
    if (type == QLatin1String("2"))
        return QStringLiteral("微信");
    if (type == QLatin1String("1"))
        return QStringLiteral("银行卡");
    return QStringLiteral("支付宝");
}

// Builds a withdrawal row without storing it; the caller prepends it to "cashouts". Each call
// draws a new wid from the service's counter, so it should be called once for a withdrawal.
QVariantMap cashoutRow(LocalService& service, const QString& uid, const QString& type, qint64 fen) {
    QVariantMap row;
    row.insert(QStringLiteral("wid"), QString::number(ws::nextNumber(service, "wid", 3200)));
    row.insert(QStringLiteral("time"), ws::nowText());
    row.insert(QStringLiteral("name"), accountName(type));
    row.insert(QStringLiteral("type"), type);
    row.insert(QStringLiteral("number"), type == QLatin1String("1") ? text(ws::walletSeed(service, uid),
                                                                           QStringLiteral("BankCardNumber"))
                                                                    : QString());
    row.insert(QStringLiteral("amount"), textOf(fen));
    // A WeChat withdrawal waits for the review before the member can confirm it.
    row.insert(QStringLiteral("state"),
               type == QLatin1String("2") ? QStringLiteral("待审核") : QStringLiteral("处理中"));
    // walletTransfer accepts a row whose ostate is "CONF", so a fresh WeChat withdrawal carrying
    // "NOTWAL" cannot be confirmed yet.
    row.insert(QStringLiteral("ostate"), type == QLatin1String("2") ? QStringLiteral("NOTWAL") : QString());
    return row;
}

// The fee of an amount at a rate written as a decimal fraction ("0.01"), to the fen, half up.
qint64 feeFen(qint64 fen, const QString& rate) {
    // One to three whole digits, then optionally a point with one to six decimals. A rate in
    // another form, such as "1%", ".01" or an empty text, gives a fee of 0 instead of an error.
    static const QRegularExpression form(QStringLiteral("^(\\d{1,3})(?:\\.(\\d{1,6}))?$"));
    const auto m = form.match(rate.trimmed());
    if (!m.hasMatch())
        return 0;
    // The rate becomes whole millionths, which avoids floating point. For "0.01" the decimals "01"
    // are padded and cut to "010000", giving 10000; a plain "2" has no decimals and gives 2000000.
    const qint64 micro = m.captured(1).toLongLong() * 1000000 +
                         QString(m.captured(2) + QStringLiteral("000000")).left(6).toLongLong();
    // Adding half the divisor makes the truncating division round half up, which holds for amounts
    // that are not negative. At "0.01", 150 fen gives (1500000 + 500000) / 1000000 = 2, and 12345
    // fen gives 123.
    return (fen * micro + 500000) / 1000000;
}

// Takes a withdrawal request for a bank card ("1"), WeChat ("2") or Alipay ("3"). All checks come
// before the first write, so a refused request changes neither the wallet nor its records.
const HandlerRegistration walletWithdraw("DOWITHDRAWALINCOMEWALLET", [](CommandContext& c) {
    const QString type = text(c.params, QStringLiteral("type"));
    if (type != QLatin1String("1") && type != QLatin1String("2") && type != QLatin1String("3"))
        return CommandReply::fail(-1, QStringLiteral("请选择提现方式"));
    const auto fen = fenOf(text(c.params, QStringLiteral("amount")));
    // Amounts are compared in fen: 110 passes and 109 is refused. An amount fenOf cannot read gets
    // the same answer.
    if (!fen || *fen < 110)
        return CommandReply::fail(-1, QStringLiteral("提现金额要大于1.1元"));
    // The cap applies to WeChat alone and is inclusive: 20000 fen, which is ¥200, still passes.
    if (type == QLatin1String("2") && *fen > 20000)
        return CommandReply::fail(-1, QStringLiteral("微信单笔提现不能超过200元"));
    if (type != QLatin1String("1") && !isBound(c, type))
        return CommandReply::fail(-1, QStringLiteral("请先绑定提现账户"));
    // A bank card withdrawal carries the card it goes to; one without it has nowhere to go.
    if (type == QLatin1String("1") && (text(c.params, QStringLiteral("name")).trimmed().isEmpty() ||
                                       text(c.params, QStringLiteral("number")).trimmed().isEmpty() ||
                                       text(c.params, QStringLiteral("mobile")).trimmed().isEmpty()))
        return CommandReply::fail(-1, QStringLiteral("请填写完整的银行卡信息"));
    const QString uid = ws::memberUid(c);
    const qint64 can = ws::balanceFen(c.service, uid);
    if (*fen > can)
        return CommandReply::fail(-1, QStringLiteral("可提现金额不足"));
    // The fee is the rate's share of the amount; the deduction quota pays it first.
    const qint64 fee = feeFen(*fen, ws::textIn(c.service, uid, "feeRate"));
    const qint64 quota = ws::deductibleFen(c.service, uid);
    // Taking the smaller of the two keeps the quota from going below zero. For 10000 fen at "0.01"
    // the fee is 100: a quota of 250 becomes 150, and a quota of 60 becomes 0.
    ws::setFen(c.service, uid, "deductibleFen", quota - std::min(quota, fee));
    // The whole amount moves from the balance to the frozen part, so their sum stays the same.
    // Changing one without the other would alter the total that INCOMEWALLET shows.
    ws::setFen(c.service, uid, "balanceFen", can - *fen);
    ws::setFen(c.service, uid, "frozenFen", ws::frozenFen(c.service, uid) + *fen);
    // The withdrawn total counts requests: it rises here, when the withdrawal is submitted, not
    // when a transfer is confirmed.
    ws::setFen(c.service, uid, "withdrawnFen", ws::withdrawnFen(c.service, uid) + *fen);
    ws::prependRow(c.service, uid, QStringLiteral("cashouts"), QStringLiteral("time"),
                   cashoutRow(c.service, uid, type, *fen));
    ws::prependRow(c.service, uid, QStringLiteral("logs"), QStringLiteral("time"),
                   ws::balanceLogRow(c.service, uid, QStringLiteral("cashout"), QStringLiteral("提现"),
                                     QStringLiteral("-") + textOf(*fen),
                                     QStringLiteral("提现到") + accountName(type)));
    return CommandReply::ok(true, QStringLiteral("提交成功"));
});

// Takes the messaging deposit out in one piece; the request carries no amount. Bank cards are not
// accepted, so the account must be a bound WeChat or Alipay one.
const HandlerRegistration walletMarginOut("DOWITHDRAWALMARGIN", [](CommandContext& c) {
    const QString type = text(c.params, QStringLiteral("type"));
    if (type != QLatin1String("2") && type != QLatin1String("3"))
        return CommandReply::fail(-1, QStringLiteral("请选择提现方式"));
    const QString uid = ws::memberUid(c);
    const qint64 held = ws::marginFen(c.service, uid);
    if (held <= 0)
        return CommandReply::fail(-1, QStringLiteral("暂无可取出的保证金"));
    if (!isBound(c, type))
        return CommandReply::fail(-1, QStringLiteral("请先绑定提现账户"));
    // The deposit was never part of the balance, so the balance, the frozen amount and the balance
    // log are left alone. The amount held was read above because the next steps still need it.
    ws::setFen(c.service, uid, "marginFen", 0);
    books::wentOut(c.service, held);
    QVariantMap row = cashoutRow(c.service, uid, type, held);
    // Replaces just the state text set by cashoutRow. The ostate stays, so a WeChat row still
    // starts as "NOTWAL".
    row.insert(QStringLiteral("state"), QStringLiteral("保证金取出审核中"));
    ws::prependRow(c.service, uid, QStringLiteral("cashouts"), QStringLiteral("time"), row);
    return CommandReply::ok(true, QStringLiteral("提交成功"));
});

// ---- the WeChat transfer of a withdrawal ----

std::optional<QVariantMap> cashoutOf(LocalService& service, const QString& uid, const QString& wid) {
    // The test for an empty wid matters: a row without a wid reads as an empty text and would
    // otherwise match a request that names none.
    for (const QVariant& v : ws::rows(service, uid, QStringLiteral("cashouts"), QStringLiteral("time")))
        if (!wid.isEmpty() && text(v.toMap(), QStringLiteral("wid")) == wid)
            return v.toMap();
    return std::nullopt;
}

// Changes a copy of the list and stores it whole, keeping the order of the rows. A wid that
// matches no row leaves the contents as they were.
void replaceCashout(LocalService& service, const QString& uid, const QVariantMap& row) {
    QVariantList all = ws::rows(service, uid, QStringLiteral("cashouts"), QStringLiteral("time"));
    for (QVariant& v : all)
        if (text(v.toMap(), QStringLiteral("wid")) == text(row, QStringLiteral("wid")))
            v = row;
    ws::storeRows(service, uid, QStringLiteral("cashouts"), all);
}

// The transfer package WeChat is handed for a withdrawal (base64, so it carries "+", "/", "=").
QString transferPackage(const QString& wid) {
    // The package depends on nothing but the wid, so it is not stored: the transfer notice
    // computes it again for each withdrawal and compares. Changing the prefix or the hash would
    // break the match with packages already handed out.
    return QString::fromUtf8(QCryptographicHash::hash(QByteArray(QByteArray("transfer-") + wid.toLatin1()),
                                                      QCryptographicHash::Sha1)
                                 .toBase64());
}

// The transfers are keyed by wid for the whole service, not per member, so a wid must be unique
// across members. The map returned is a copy, and changes count once it is put back into the
// state.
QVariantMap transfersOf(LocalService& service) {
    return service.state().value(QStringLiteral("wallet.transfers")).toMap();
}

// Hands out what the client needs to confirm a transfer. It leaves the withdrawal row untouched;
// the outcome arrives through the transfer notice and is written by DOQUERYTRANSFER.
const HandlerRegistration walletTransfer("DOWECHATWITHDRAWAL", [](CommandContext& c) {
    const QString wid = text(c.params, QStringLiteral("wid"));
    const auto row = cashoutOf(c.service, ws::memberUid(c), wid);
    if (!row || text(*row, QStringLiteral("type")) != QLatin1String("2"))
        return CommandReply::fail(-1, QStringLiteral("提现记录不存在"));
    if (text(*row, QStringLiteral("ostate")) != QLatin1String("CONF"))
        return CommandReply::fail(-1, QStringLiteral("该提现暂不能确认"));
    // A transfer the seed marks "slow" is still being accepted by WeChat when first asked.
    QVariantMap transfers = transfersOf(c.service);
    QVariantMap transfer = transfers.value(wid).toMap();
    // The count is read before it is raised, so the first request sees 0. A slow transfer then
    // answers "ACCEPTED" once and "WAIT_USER_CONFIRM" from the second request on; others start
    // with the latter.
    const int asked = transfer.value(QStringLiteral("asked")).toInt();
    transfer.insert(QStringLiteral("asked"), asked + 1);
    // The maps are values, so the changed entry goes back into the outer map and that into the
    // state. Starting from the stored entry keeps a "confirmed" mark it may already hold.
    transfers.insert(wid, transfer);
    c.service.state().insert(QStringLiteral("wallet.transfers"), transfers);
    const bool slow = row->value(QStringLiteral("slow")).toBool();
    QVariantMap info;
    info.insert(QStringLiteral("out_bill_no"), QString(QStringLiteral("WD") + wid));
    info.insert(QStringLiteral("transfer_bill_no"), QString(QStringLiteral("13300000000") + wid));
    info.insert(QStringLiteral("create_time"), QDateTime::currentDateTime().toString(Qt::ISODate));
    info.insert(QStringLiteral("state"),
                slow && asked == 0 ? QStringLiteral("ACCEPTED") : QStringLiteral("WAIT_USER_CONFIRM"));
    info.insert(QStringLiteral("fail_reason"), QString());
    info.insert(QStringLiteral("package_info"), transferPackage(wid));
    QVariantMap data;
    data.insert(QStringLiteral("appid"), QStringLiteral("wx0000000000000000"));
    data.insert(QStringLiteral("mchid"), QStringLiteral("1600000000"));
    data.insert(QStringLiteral("info"), info);
    return CommandReply::ok(data);
});

// Carries a confirmed transfer over into the member's withdrawal row. Asking again writes the same
// values, so the client may repeat it.
const HandlerRegistration walletTransferQuery("DOQUERYTRANSFER", [](CommandContext& c) {
    const QString wid = text(c.params, QStringLiteral("wid"));
    const QString uid = ws::memberUid(c);
    auto row = cashoutOf(c.service, uid, wid);
    if (!row)
        return CommandReply::fail(-1, QStringLiteral("提现记录不存在"));
    if (transfersOf(c.service).value(wid).toMap().value(QStringLiteral("confirmed")).toBool()) {
        row->insert(QStringLiteral("ostate"), QStringLiteral("SUCCESS"));
        row->insert(QStringLiteral("state"), QStringLiteral("已到账"));
        replaceCashout(c.service, uid, *row);
    }
    // The answer is the same whether or not the transfer has been confirmed; the difference shows
    // in the withdrawal row's state.
    return CommandReply::ok(true);
});

// WeChat's notice that the member accepted a transfer: {"package"} as the bridge was given it,
// or {"wid"}. The next DOQUERYTRANSFER finds it paid out.
const ControlRegistration transferNotice("/_test/transfer", [](LocalService& service, const QVariantMap& in) {
    QString wid = in.value(QStringLiteral("wid")).toString();
    const QString package = in.value(QStringLiteral("package")).toString();
    // The transfer is WeChat's: it names no member, so every member's withdrawals are looked at.
    bool known = false;
    for (const QString& uid : ws::seededWalletUids(service)) {
        // A wid given in the request takes precedence over the package. Once a package has been
        // matched wid is no longer empty, so the members after that one skip this search.
        if (wid.isEmpty() && !package.isEmpty())
            for (const QVariant& v :
                 ws::rows(service, uid, QStringLiteral("cashouts"), QStringLiteral("time")))
                if (transferPackage(text(v.toMap(), QStringLiteral("wid"))) == package)
                    wid = text(v.toMap(), QStringLiteral("wid"));
        // Checked after the package search of the same round, so a wid just found is looked up for
        // the member it belongs to. If neither field leads to a row, wid matches nothing and known
        // stays false.
        known = known || cashoutOf(service, uid, wid).has_value();
    }
    // An unknown transfer writes nothing to the state and is reported with "ok" false. For a known
    // one just the mark is set here; the withdrawal row changes at the next query.
    if (known) {
        QVariantMap transfers = transfersOf(service);
        QVariantMap transfer = transfers.value(wid).toMap();
        transfer.insert(QStringLiteral("confirmed"), true);
        transfers.insert(wid, transfer);
        service.state().insert(QStringLiteral("wallet.transfers"), transfers);
    }
    QVariantMap out;
    out.insert(QStringLiteral("wid"), wid);
    out.insert(QStringLiteral("ok"), known);
    return QVariant(out);
});

// ---- payout accounts ----

QString accountIdOf(const char* prefix, const QString& code) {
    // The prefix is followed by the first 16 hex digits of the code's MD5, so "2088" gives an id
    // of 20 characters. The same code gives the same id each time.
    return QString::fromUtf8(prefix) +
           QString::fromUtf8(
               QCryptographicHash::hash(code.toUtf8(), QCryptographicHash::Md5).toHex().left(16));
}

const HandlerRegistration walletAlipayBind("GETALIPAYINFO", [](CommandContext& c) {
    const QString code = text(c.params, QStringLiteral("auth_code"));
    if (code.isEmpty())
        return CommandReply::fail(-1, QStringLiteral("授权失败"));
    const QString uid = ws::memberUid(c);
    // Without a member there is no wallet to bind, yet the reply below still carries the account
    // id. The field written here is the one isBound reads for Alipay withdrawals.
    if (!uid.isEmpty())
        ws::bind(c.service, uid, QStringLiteral("ali_openid"), accountIdOf("2088", code));
    QVariantMap data;
    data.insert(QStringLiteral("user_id"), accountIdOf("2088", code));
    data.insert(QStringLiteral("nick_name"), QStringLiteral("墨舟演示"));
    return CommandReply::ok(data, QStringLiteral("绑定成功"));
});

// A WeChat binding (BINDWXOPENID) is the settings handlers' own: it writes the same field.

const bool walletSteps = seeded::registerSteps({
    {"SAVEVIPCOLOR", "color"},
    {"SAVEVIPSTYLE", "style"},
});

} // namespace
} // namespace local
