// The order ledger, the Alipay and WeChat order commands, and the payment providers' notice.
#include "payments.h"

#include "money_books.h"

#include "seeded.h"
#include "settings_state.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

namespace local::payments {

namespace {

// The state entry under this key maps each book number to its order, itself a map. Functions below
// read the whole map, change one order and write the whole map back.
const QString kLedger = QStringLiteral("ledger");
const QString kLedgerNext = QStringLiteral("ledger.next");
// Put before a book number to make a WeChat prepay id and cut off again by bookNumberOfPrepayId,
// so both ends must use this one constant.
const QString kPrepayPrefix = QStringLiteral("wx");

// The map is a function-local static because other source files register their effects while their
// own globals are initialized. It is built on first use, whichever file comes first.
QHash<QString, PaidEffect>& paidEffects() {
    static QHash<QString, PaidEffect> effects;
    return effects;
}

// Hands back a copy. A change to it reaches the state only when the caller inserts it under
// kLedger again.
QVariantMap ledger(LocalService& service) {
    return service.state().value(kLedger).toMap();
}

// The seeded sample answer of a command, for an order this service did not make.
CommandReply sampleAnswer(LocalService& service, const QString& command) {
    const QVariantMap answers =
        service.seed(QStringLiteral("commerce")).value(QStringLiteral("answers")).toMap();
    if (!answers.contains(command))
        return CommandReply::fail(-1, QStringLiteral("订单不存在"));
    return CommandReply::ok(answers.value(command));
}

// An order the channel commands may start: known and not paid yet.
std::optional<CommandReply> refusal(LocalService& service, const QString& bookNumber) {
    // An unknown order also gives nullopt here, so the callers look the order up themselves first
    // and answer an unknown one with sampleAnswer.
    const auto order = find(service, bookNumber);
    if (!order)
        return std::nullopt;
    if (order->value(QStringLiteral("paid")).toBool())
        return CommandReply::fail(-1, QStringLiteral("订单已支付"));
    return std::nullopt;
}

// Builds the text that bookNumberOfOrderString takes apart again. For 5999 fen the content's
// "total_amount" is "59.99". The JSON is percent-encoded before it goes into the query, so nothing
// in it can be taken for a separator of the query.
QString orderString(const QString& bookNumber, qint64 totalFen) {
    const QString content =
        QStringLiteral(R"({"out_trade_no":"%1","total_amount":"%2"})").arg(bookNumber, textOf(totalFen));
    QUrlQuery q;
    q.addQueryItem(QStringLiteral("app_id"), QStringLiteral("2021000000000000"));
    q.addQueryItem(QStringLiteral("biz_content"), QString::fromUtf8(QUrl::toPercentEncoding(content)));
    q.addQueryItem(QStringLiteral("charset"), QStringLiteral("utf-8"));
    q.addQueryItem(QStringLiteral("method"), QStringLiteral("alipay.trade.app.pay"));
    q.addQueryItem(QStringLiteral("sign"), QStringLiteral("LOCALSIGN"));
    return q.toString(QUrl::FullyEncoded);
}

const HandlerRegistration alipayOrder("UNIFIEDORDERALIPAY", [](CommandContext& c) {
    const QString bookNumber = seeded::text(c.params, QStringLiteral("BookNumber"));
    const auto order = find(c.service, bookNumber);
    if (!order)
        return sampleAnswer(c.service, c.command);
    if (auto refused = refusal(c.service, bookNumber))
        return *refused;
    // The answer has the same keys as the WeChat one. The Alipay order string travels in
    // "noncestr", and the keys Alipay has no use for are present but empty.
    QVariantMap data;
    for (const char* key : {"appid", "partnerid", "prepayid", "timestamp", "package", "sign"})
        data.insert(QString::fromUtf8(key), QString());
    data.insert(QStringLiteral("noncestr"),
                orderString(bookNumber, order->value(QStringLiteral("totalFen")).toLongLong()));
    data.insert(QStringLiteral("out_trade_no"), bookNumber);
    return CommandReply::ok(data);
});

// Serves two commands. They differ only in that CONTRACTORDERAPP first marks the ledger's order
// with its contract and plan id, which the order's paid effect then receives with the order.
CommandReply weChatOrder(CommandContext& c) {
    const QString bookNumber = seeded::text(c.params, QStringLiteral("BookNumber"));
    if (!find(c.service, bookNumber))
        return sampleAnswer(c.service, c.command);
    if (auto refused = refusal(c.service, bookNumber))
        return *refused;
    if (c.command == QLatin1String("CONTRACTORDERAPP")) {
        // Paying this order also signs the auto-renewal contract of its plan.
        QVariantMap all = ledger(c.service);
        QVariantMap order = all.value(bookNumber).toMap();
        order.insert(QStringLiteral("contract"), true);
        order.insert(QStringLiteral("planid"), seeded::text(c.params, QStringLiteral("planid")));
        all.insert(bookNumber, order);
        c.service.state().insert(kLedger, all);
    }
    QVariantMap data;
    data.insert(QStringLiteral("appid"), QStringLiteral("wx0000000000000000"));
    data.insert(QStringLiteral("partnerid"), QStringLiteral("1600000000"));
    data.insert(QStringLiteral("prepayid"), QString(kPrepayPrefix + bookNumber));
    data.insert(QStringLiteral("noncestr"), QStringLiteral("5K8264ILTKCH16CQ2502SI8ZNMTM67VS"));
    data.insert(QStringLiteral("timestamp"), QString::number(QDateTime::currentSecsSinceEpoch()));
    data.insert(QStringLiteral("package"), QStringLiteral("Sign=WXPay"));
    data.insert(QStringLiteral("sign"), QStringLiteral("C380BEC2BFD727A4B6845133519F3AD6"));
    data.insert(QStringLiteral("out_trade_no"), bookNumber);
    return CommandReply::ok(data);
}

const bool weChatOrders = seeded::registerAll({"UNIFIEDORDERAPP", "CONTRACTORDERAPP"}, weChatOrder);

// The provider's notice that an order was paid outside the wallet: {"BookNumber"}, or the
// {"orderString"} or {"prepayid"} the bridge was given.
const ControlRegistration providerNotice("/_test/pay", [](LocalService& service, const QVariantMap& in) {
    // The three ways to name an order are tried in turn and the first that yields a number wins.
    // If none does, the number stays empty, settle finds no order and "ok" is false.
    QString bookNumber = in.value(QStringLiteral("BookNumber")).toString();
    if (bookNumber.isEmpty())
        bookNumber = bookNumberOfOrderString(in.value(QStringLiteral("orderString")).toString());
    if (bookNumber.isEmpty())
        bookNumber = bookNumberOfPrepayId(service, in.value(QStringLiteral("prepayid")).toString());
    const QString channel = in.value(QStringLiteral("channel"), QStringLiteral("alipay")).toString();
    QVariantMap out;
    out.insert(QStringLiteral("BookNumber"), bookNumber);
    out.insert(QStringLiteral("ok"), settle(service, bookNumber, channel));
    return QVariant(out);
});

// The books of the money the trades hold (see money_books.h).
const ControlRegistration moneyBooks("/_test/books", [](LocalService& service, const QVariantMap&) {
    QVariantMap out = books::booksOf(service);
    qint64 held = 0;
    for (const QVariant& v : out.value(QStringLiteral("held")).toMap())
        held += v.toLongLong();
    out.insert(QStringLiteral("heldFen"), held);
    // A key the books lack reads as 0 and is inserted as such, so these four sums are present in
    // the answer even before any money has moved.
    for (const char* key : {"inFen", "outFen", "feeFen", "fromBeforeFen"})
        out.insert(QString::fromUtf8(key), out.value(QString::fromUtf8(key)).toLongLong());
    return QVariant(out);
});

} // namespace

std::optional<qint64> fenOf(const QString& amount) {
    // No sign is accepted, and at most twelve digits before the point, so the result stays below
    // 10^14 and fits a qint64.
    static const QRegularExpression form(QStringLiteral("^(\\d{1,12})(?:\\.(\\d{1,2}))?$"));
    const auto m = form.match(amount.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    // Pads the decimals to two digits: "8.5" captures "5", which becomes "500", then "50", giving
    // 8 * 100 + 50 = 850 fen. Without decimals the fraction is "00".
    const QString fraction = QString(m.captured(2) + QStringLiteral("00")).left(2);
    return m.captured(1).toLongLong() * 100 + fraction.toLongLong();
}

QString textOf(qint64 fen) {
    // The sign is written apart from the digits because -5 / 100 is 0 and would lose it: -5 fen
    // becomes "-0.05".
    const QString sign = fen < 0 ? QStringLiteral("-") : QString();
    const qint64 a = fen < 0 ? -fen : fen;
    return QStringLiteral("%1%2.%3").arg(sign).arg(a / 100).arg(a % 100, 2, 10, QLatin1Char('0'));
}

QVariantMap create(LocalService& service, const QString& kind, qint64 totalFen, const QVariantMap& details) {
    // One counter feeds both numbers of an order. The first order, number 1, gets a book number
    // ending in 90001 and the "Bid" 88001. The counter is advanced at once, so no later order can
    // share either.
    const qint64 number = service.state().value(kLedgerNext, 1).toLongLong();
    service.state().insert(kLedgerNext, number + 1);
    const QString bookNumber = QStringLiteral("KV%1%2")
                                   .arg(QDate::currentDate().toString(QStringLiteral("yyyyMMdd")))
                                   .arg(90000 + number, 5, 10, QLatin1Char('0'));
    QVariantMap order;
    order.insert(QStringLiteral("BookNumber"), bookNumber);
    order.insert(QStringLiteral("kind"), kind);
    order.insert(QStringLiteral("totalFen"), totalFen);
    order.insert(QStringLiteral("details"), details);
    order.insert(QStringLiteral("paid"), false);
    QVariantMap all = ledger(service);
    all.insert(bookNumber, order);
    service.state().insert(kLedger, all);

    QVariantMap answer;
    answer.insert(QStringLiteral("Bid"), QString::number(88000 + number));
    answer.insert(QStringLiteral("BookNumber"), bookNumber);
    answer.insert(QStringLiteral("TotalPay"), textOf(totalFen));
    return answer;
}

QVariantMap create(CommandContext& c, const QString& kind, qint64 totalFen, const QVariantMap& details) {
    QVariantMap answer = create(c.service, kind, totalFen, details);
    // The order is already in the ledger at this point and is reopened to add the member. settle
    // passes the whole stored order to the paid effect, so "uid" reaches it too.
    const QString bookNumber = answer.value(QStringLiteral("BookNumber")).toString();
    QVariantMap all = ledger(c.service);
    QVariantMap order = all.value(bookNumber).toMap();
    order.insert(QStringLiteral("uid"), settings::uidOfSession(c.service, c.sessionId));
    all.insert(bookNumber, order);
    c.service.state().insert(kLedger, all);
    return answer;
}

void record(LocalService& service, const QString& bookNumber, const QString& kind, qint64 totalFen,
            const QVariantMap& details) {
    // The given book number is used as it is and the counter is left alone. An entry already under
    // that number is replaced by an unpaid one.
    QVariantMap order;
    order.insert(QStringLiteral("BookNumber"), bookNumber);
    order.insert(QStringLiteral("kind"), kind);
    order.insert(QStringLiteral("totalFen"), totalFen);
    order.insert(QStringLiteral("details"), details);
    order.insert(QStringLiteral("paid"), false);
    QVariantMap all = ledger(service);
    all.insert(bookNumber, order);
    service.state().insert(kLedger, all);
}

bool reprice(LocalService& service, const QString& bookNumber, qint64 totalFen) {
    auto order = find(service, bookNumber);
    if (!order || order->value(QStringLiteral("paid")).toBool())
        return false;
    // The amount is read from the ledger whenever an order string is made or the order is settled,
    // so both use the new price from here on.
    order->insert(QStringLiteral("totalFen"), totalFen);
    QVariantMap all = ledger(service);
    all.insert(bookNumber, *order);
    service.state().insert(kLedger, all);
    return true;
}

std::optional<QVariantMap> find(LocalService& service, const QString& bookNumber) {
    // The order returned is a copy, so callers that change it must store it back. An empty book
    // number never matches.
    const QVariantMap all = ledger(service);
    if (bookNumber.isEmpty() || !all.contains(bookNumber))
        return std::nullopt;
    return all.value(bookNumber).toMap();
}

QString bookNumberOfOrderString(const QString& orderString) {
    const QUrlQuery q(orderString);
    const QString content =
        QUrl::fromPercentEncoding(q.queryItemValue(QStringLiteral("biz_content")).toLatin1());
    // The raw string needs its own delimiter because the pattern itself contains a closing
    // parenthesis followed by a quote. Without a match, captured(1) is empty, which callers take
    // as no order.
    static const QRegularExpression number(QStringLiteral(R"re("out_trade_no"\s*:\s*"([^"]*)")re"));
    return number.match(content).captured(1);
}

QString bookNumberOfPrepayId(LocalService& service, const QString& prepayId) {
    if (!prepayId.startsWith(kPrepayPrefix))
        return {};
    const QString bookNumber = prepayId.mid(kPrepayPrefix.size());
    return find(service, bookNumber) ? bookNumber : QString();
}

bool settle(LocalService& service, const QString& bookNumber, const QString& channel,
            const QString& payerUid) {
    // The order is marked paid and stored before the books and the effect run. A repeated notice
    // therefore stops at this check, and whatever the effect changes in the state is not
    // overwritten by an older ledger.
    auto order = find(service, bookNumber);
    if (!order || order->value(QStringLiteral("paid")).toBool())
        return false;
    order->insert(QStringLiteral("paid"), true);
    order->insert(QStringLiteral("channel"), channel);
    if (!payerUid.isEmpty())
        order->insert(QStringLiteral("payerUid"), payerUid);
    QVariantMap all = ledger(service);
    all.insert(bookNumber, *order);
    service.state().insert(kLedger, all);
    // Details may name an "escrow" under which several payments are held together, as plan orders
    // do with "PL" and the plan id. Otherwise the payment is booked under its own book number.
    const QString escrow =
        seeded::text(order->value(QStringLiteral("details")).toMap(), QStringLiteral("escrow"));
    books::paidIn(service, escrow.isEmpty() ? bookNumber : escrow,
                  order->value(QStringLiteral("totalFen")).toLongLong(), channel != QLatin1String("kvpay"));
    // A kind without a registered effect is simply marked paid. The effect gets the updated copy,
    // with "paid", "channel" and any "payerUid" set.
    if (const auto effect = paidEffects().find(order->value(QStringLiteral("kind")).toString());
        effect != paidEffects().end())
        (*effect)(service, *order);
    return true;
}

// Returns true so that a namespace-scope constant can be initialized with the call, which
// registers the effect at program start. A second registration of a kind replaces the first.
bool registerPaidEffect(const char* kind, PaidEffect effect) {
    paidEffects().insert(QString::fromUtf8(kind), std::move(effect));
    return true;
}

} // namespace local::payments
