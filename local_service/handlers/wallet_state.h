#pragma once
// Each member's wallet as the service keeps it: every amount in whole fen in the service state
// (the demo member's under "wallet", another member's under "wallet.<uid>"), each read from its
// seed ("wallet.json" for the demo member, the member's entry of "wallets.json" for the others)
// until a command first changes it, and the three record lists (trades, balance log,
// withdrawals) made from the seed's rows, dated relative to today, then kept in the state so
// that what a command adds stays. A member's balance is the sum of its balance log.
#include "money_books.h"
#include "payments.h"
#include "seeded.h"
#include "settings_state.h"

#include <QDate>
#include <QDateTime>

namespace local::wallet_state {

inline const QString kWallet = QStringLiteral("wallet");
inline constexpr const char* kDemoWalletUid = "10001";

// Where a member's wallet stands in the state; no member is the demo member (the seed checks
// ask without a session).
inline QString walletKey(const QString& uid) {
    if (uid.isEmpty() || uid == QString::fromUtf8(kDemoWalletUid))
        return kWallet;
    return kWallet + QLatin1Char('.') + uid;
}

inline QVariantMap walletSeed(LocalService& service, const QString& uid) {
    if (walletKey(uid) == kWallet)
        return service.seed(QStringLiteral("wallet"));
    return service.seed(QStringLiteral("wallets")).value(uid).toMap();
}

// The members with a wallet of their own in the seeds: the demo member first.
inline QStringList seededWalletUids(LocalService& service) {
    QStringList uids{QString::fromUtf8(kDemoWalletUid)};
    uids += service.seed(QStringLiteral("wallets")).keys();
    return uids;
}

inline QVariantMap walletOf(LocalService& service, const QString& uid) {
    return service.state().value(walletKey(uid)).toMap();
}

inline void storeWallet(LocalService& service, const QString& uid, const QVariantMap& w) {
    service.state().insert(walletKey(uid), w);
}

// An amount of the wallet in fen: the state's, else the seed's decimal text under `seedKey`.
inline qint64 fenIn(LocalService& service, const QString& uid, const char* stateKey, const char* seedKey) {
    const QVariantMap w = walletOf(service, uid);
    const QString key = QString::fromUtf8(stateKey);
    if (w.contains(key))
        return w.value(key).toLongLong();
    return payments::fenOf(seeded::text(walletSeed(service, uid), QString::fromUtf8(seedKey))).value_or(0);
}

// A text of the wallet ("feeRate", "marginDue"): the state's, else the seed's.
inline QString textIn(LocalService& service, const QString& uid, const char* key) {
    const QVariantMap w = walletOf(service, uid);
    const QString k = QString::fromUtf8(key);
    return w.contains(k) ? w.value(k).toString() : seeded::text(walletSeed(service, uid), k);
}

inline void setFen(LocalService& service, const QString& uid, const char* stateKey, qint64 fen) {
    QVariantMap w = walletOf(service, uid);
    w.insert(QString::fromUtf8(stateKey), fen);
    storeWallet(service, uid, w);
}

// The spendable balance (what the wallet pays with and what may be withdrawn).
inline qint64 balanceFen(LocalService& service, const QString& uid) {
    return fenIn(service, uid, "balanceFen", "balance");
}
inline qint64 frozenFen(LocalService& service, const QString& uid) {
    return fenIn(service, uid, "frozenFen", "frozen");
}
inline qint64 marginFen(LocalService& service, const QString& uid) {
    return fenIn(service, uid, "marginFen", "margin");
}
inline qint64 deductibleFen(LocalService& service, const QString& uid) {
    return fenIn(service, uid, "deductibleFen", "deductible");
}
inline qint64 withdrawnFen(LocalService& service, const QString& uid) {
    return fenIn(service, uid, "withdrawnFen", "withdrawn");
}

// The date a seeded row stands at: "monthsAgo" months back, on its "day" of that month (the
// month's last day at most); a row of this month is never later than today.
inline QDate seededDate(const QVariantMap& row, const QDate& today) {
    const int monthsAgo = row.value(QStringLiteral("monthsAgo")).toInt();
    const QDate first = QDate(today.year(), today.month(), 1).addMonths(-monthsAgo);
    const int day = std::clamp(row.value(QStringLiteral("day"), 1).toInt(), 1, first.daysInMonth());
    const QDate date(first.year(), first.month(), day);
    return monthsAgo == 0 && date > today ? today : date;
}

inline QString seededTime(const QVariantMap& row, const QDate& today) {
    const QString at = row.value(QStringLiteral("at"), QStringLiteral("10:00")).toString();
    return seededDate(row, today).toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ') + at;
}

inline QString nowText() {
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

// One of the record lists ("trades", "logs", "cashouts"), newest first. A seeded row gets its
// time under `timeKey`; the keys that only place it are dropped.
inline QVariantList rows(LocalService& service, const QString& uid, const QString& list,
                         const QString& timeKey) {
    QVariantMap w = walletOf(service, uid);
    if (w.contains(list))
        return w.value(list).toList();
    const QDate today = QDate::currentDate();
    QVariantList made;
    for (const QVariant& v : walletSeed(service, uid).value(list).toList()) {
        QVariantMap row = v.toMap();
        row.insert(timeKey, seededTime(row, today));
        for (const char* placing : {"monthsAgo", "day", "at"})
            row.remove(QString::fromUtf8(placing));
        made.append(row);
    }
    std::stable_sort(made.begin(), made.end(), [&timeKey](const QVariant& a, const QVariant& b) {
        return a.toMap().value(timeKey).toString() > b.toMap().value(timeKey).toString();
    });
    w.insert(list, made);
    storeWallet(service, uid, w);
    return made;
}

inline void storeRows(LocalService& service, const QString& uid, const QString& list,
                      const QVariantList& all) {
    QVariantMap w = walletOf(service, uid);
    w.insert(list, all);
    storeWallet(service, uid, w);
}

inline void prependRow(LocalService& service, const QString& uid, const QString& list, const QString& timeKey,
                       const QVariantMap& row) {
    QVariantList all = rows(service, uid, list, timeKey);
    all.prepend(row);
    storeRows(service, uid, list, all);
}

// The next number of a kind of record ("wid", "log", "trade"), counted in the state.
inline qint64 nextNumber(LocalService& service, const char* kind, qint64 first) {
    const QString key = QStringLiteral("wallet.next.") + QString::fromUtf8(kind);
    const qint64 n = service.state().value(key, first).toLongLong();
    service.state().insert(key, n + 1);
    return n;
}

// The member id of the command's session: a member that signed in, or the seeded demo account;
// empty without a session (whose wallet is the demo member's).
inline QString memberUid(CommandContext& c) {
    return settings::uidOfSession(c.service, c.sessionId);
}

// The wallet's owner as its rows name it: the demo member for no member.
inline QString ownerUid(const QString& uid) {
    return uid.isEmpty() ? QString::fromUtf8(kDemoWalletUid) : uid;
}

// The member's bound payout accounts: {"ali_openid", "wx_unionid"}. They are the member's fields
// the settings' binding page shows and unbinds, so a binding made in either place shows in both.
inline QVariantMap bindingsOf(LocalService& service, const QString& uid) {
    const QVariantMap fields = settings::memberFieldsOf(service, uid);
    QVariantMap out;
    for (const QString& key : {QStringLiteral("ali_openid"), QStringLiteral("wx_unionid")})
        if (fields.contains(key))
            out.insert(key, fields.value(key));
    return out;
}

inline void bind(LocalService& service, const QString& uid, const QString& key, const QString& value) {
    settings::setMemberFieldOf(service, uid, key, value);
}

// The channel's name as the records show it.
inline QString channelTitle(const QString& channel) {
    if (channel == QLatin1String("wxpay"))
        return QStringLiteral("微信支付");
    if (channel == QLatin1String("kvpay"))
        return QStringLiteral("墨舟钱包");
    return QStringLiteral("支付宝");
}

// ---- movements: the balance, its "余额明细" row and its "交易记录" row change together ----

// A row of "余额明细": `info` is the signed amount ("+12.00", "-45.00").
inline QVariantMap balanceLogRow(LocalService& service, const QString& uid, const QString& groupId,
                                 const QString& groupTitle, const QString& info, const QString& name) {
    QVariantMap row;
    row.insert(QStringLiteral("id"), QString::number(nextNumber(service, "log", 7900)));
    row.insert(QStringLiteral("mbr_id"), ownerUid(uid));
    const QString face = seeded::text(walletSeed(service, uid), QStringLiteral("face"));
    row.insert(QStringLiteral("mbr_face"), face.isEmpty() ? QStringLiteral("demo/avatar.png") : face);
    row.insert(QStringLiteral("time"), nowText());
    row.insert(QStringLiteral("aic"), info);
    row.insert(QStringLiteral("info"), info);
    row.insert(QStringLiteral("name"), name);
    row.insert(QStringLiteral("groupId"), groupId);
    row.insert(QStringLiteral("groupTitle"), groupTitle);
    row.insert(QStringLiteral("authtime"), nowText());
    return row;
}

// A row of "交易记录" for an order of the ledger (or of a store of its own).
struct TradeRow {
    QString uid; // whose record it is
    QString bookNumber;
    QString channel; // "kvpay", "alipay", "wxpay"
    QString type;
    QString typeTitle;
    QString name;
    qint64 fen = 0;
    bool in = false;
    QString stateTitle = QStringLiteral("已完成");
    QString pid;         // the commission a plan payment belongs to
    QString picPath;     // the picture of what was bought, which 交易详情 shows
    QString shownNumber; // what the row names in place of the order's number (a plan)
};

// The number of the payment of an order, which 交易详情 shows as 支付单号.
inline QString payNumberOf(const QString& bookNumber) {
    return QString(QStringLiteral("4200") + QString(bookNumber).remove(QStringLiteral("KV")));
}

inline QVariantMap tradeRowOf(const TradeRow& t) {
    QVariantMap row;
    row.insert(QStringLiteral("IsPlan"),
               t.type == QLatin1String("mbPlan") ? QStringLiteral("1") : QStringLiteral("0"));
    // A plan's rows name the plan ("PL" and its id, as the seeded rows do), which 交易详情 shows
    // as 企划ID; the payment keeps the number of the order paid.
    row.insert(QStringLiteral("BookNumber"), t.shownNumber.isEmpty() ? t.bookNumber : t.shownNumber);
    row.insert(QStringLiteral("PayNum"), payNumberOf(t.bookNumber));
    row.insert(QStringLiteral("PaymentMethodTitle"), channelTitle(t.channel));
    row.insert(QStringLiteral("Pid"), t.pid);
    row.insert(QStringLiteral("MemberId"), ownerUid(t.uid));
    row.insert(QStringLiteral("Type"), t.type);
    row.insert(QStringLiteral("TypeTitle"), t.typeTitle);
    row.insert(QStringLiteral("Name"), t.name);
    row.insert(QStringLiteral("Amount"), payments::textOf(t.fen));
    row.insert(QStringLiteral("InTimeTitle"), nowText());
    row.insert(QStringLiteral("LockStateTitle"), t.stateTitle);
    row.insert(QStringLiteral("InType"), t.in ? QStringLiteral("in") : QStringLiteral("out"));
    row.insert(QStringLiteral("PicPath"), t.picPath);
    return row;
}

inline bool hasTrade(LocalService& service, const QString& uid, const QString& bookNumber, bool in) {
    if (bookNumber.isEmpty())
        return false;
    for (const QVariant& v : rows(service, uid, QStringLiteral("trades"), QStringLiteral("InTimeTitle"))) {
        const QVariantMap row = v.toMap();
        const bool same = seeded::text(row, QStringLiteral("BookNumber")) == bookNumber ||
                          seeded::text(row, QStringLiteral("PayNum")) == payNumberOf(bookNumber);
        if (same && (seeded::text(row, QStringLiteral("InType")) == QLatin1String("in")) == in)
            return true;
    }
    return false;
}

// How the records name a kind of order of the ledger.
struct PaymentKind {
    const char* type;
    const char* typeTitle;
    const char* groupId; // of "余额明细": one of its chips, else "other" (shown under "全部")
    const char* groupTitle;
    const char* name; // when the order names nothing
};

inline PaymentKind paymentKindOf(const QString& kind) {
    static const struct {
        const char* kind;
        PaymentKind named;
    } kinds[] = {
        {"goods", {"mbshop", "商品购买", "goods", "商品", "商品订单"}},
        {"market", {"mbshop", "商品购买", "goods", "商品", "商品订单"}},
        {"factory", {"machine", "工坊商品", "goods", "商品", "工坊商品订单"}},
        {"plan", {"mbPlan", "企划订单", "plan", "企划", "企划订单"}},
        {"planNode", {"mbPlan", "企划订单", "plan", "企划", "企划阶段付款"}},
        {"planAmount", {"mbPlan", "企划订单", "plan", "企划", "企划补款"}},
        {"crowd", {"crowd", "众筹支持", "other", "众筹", "众筹支持"}},
        {"VIPDEPOSIT", {"vip", "会员开通", "other", "会员", "墨舟会员"}},
        {"ORDERTATIPPING", {"tipping", "发电", "tipping", "发电", "发电订单"}},
        {"SKINCREATEORDER", {"skin", "装扮购买", "other", "装扮", "装扮订单"}},
        {"reward", {"reward", "OC 打赏", "other", "打赏", "OC 打赏"}},
        {"ocDesign", {"ocdesign", "OC 设计", "other", "OC", "OC 设计订单"}},
        {"MARGINDEPOSIT", {"margindeposit", "保证金", "other", "保证金", "保证金充值"}},
    };
    for (const auto& k : kinds)
        if (kind == QString::fromUtf8(k.kind))
            return k.named;
    return {"order", "订单支付", "other", "其他", "订单支付"};
}

// The trade row of a wallet payment (`in` false) or of an earning into the wallet (`in` true) of
// one kind of order, newest first.
inline void recordKindTrade(LocalService& service, const QString& uid, const QString& bookNumber, qint64 fen,
                            const QString& name, const PaymentKind& kind, bool in, const QString& pid = {},
                            const QString& picPath = {}, const QString& shownNumber = {}) {
    TradeRow t;
    t.pid = pid;
    t.picPath = picPath;
    t.shownNumber = shownNumber;
    t.uid = uid;
    t.bookNumber = bookNumber;
    t.channel = QStringLiteral("kvpay");
    t.type = QString::fromUtf8(kind.type);
    t.typeTitle = QString::fromUtf8(kind.typeTitle);
    t.name = name;
    t.fen = fen;
    t.in = in;
    prependRow(service, uid, QStringLiteral("trades"), QStringLiteral("InTimeTitle"), tradeRowOf(t));
}

// An amount paid back into the wallet of `uid`: the balance rises and both records say so.
inline void creditRefund(LocalService& service, const QString& uid, const QString& bookNumber, qint64 fen,
                         const QString& name, const char* groupId, const char* groupTitle,
                         const QString& typeTitle) {
    fen = books::release(service, bookNumber, fen);
    if (fen <= 0)
        return;
    setFen(service, uid, "balanceFen", balanceFen(service, uid) + fen);
    prependRow(service, uid, QStringLiteral("logs"), QStringLiteral("time"),
               balanceLogRow(service, uid, QString::fromUtf8(groupId), QString::fromUtf8(groupTitle),
                             QStringLiteral("+") + payments::textOf(fen),
                             QStringLiteral("退款到余额：") + name));
    TradeRow t;
    t.uid = uid;
    t.bookNumber = bookNumber;
    t.channel = QStringLiteral("kvpay");
    t.type = QStringLiteral("refund");
    t.typeTitle = typeTitle;
    t.name = name;
    t.fen = fen;
    t.in = true;
    t.stateTitle = QStringLiteral("退款成功");
    prependRow(service, uid, QStringLiteral("trades"), QStringLiteral("InTimeTitle"), tradeRowOf(t));
}

// An amount taken from the wallet of `uid` for a trade (a refund of goods it was paid for): the
// balance falls and both records say so.
inline void debit(LocalService& service, const QString& uid, const QString& bookNumber, qint64 fen,
                  const QString& name, const char* groupId, const char* groupTitle, const QString& logName) {
    if (fen <= 0)
        return;
    setFen(service, uid, "balanceFen", balanceFen(service, uid) - fen);
    prependRow(service, uid, QStringLiteral("logs"), QStringLiteral("time"),
               balanceLogRow(service, uid, QString::fromUtf8(groupId), QString::fromUtf8(groupTitle),
                             QStringLiteral("-") + payments::textOf(fen), logName));
    TradeRow t;
    t.uid = uid;
    t.bookNumber = bookNumber;
    t.channel = QStringLiteral("kvpay");
    t.type = QStringLiteral("refund");
    t.typeTitle = QStringLiteral("商品退款");
    t.name = name;
    t.fen = fen;
    t.in = false;
    t.stateTitle = QStringLiteral("退款成功");
    prependRow(service, uid, QStringLiteral("trades"), QStringLiteral("InTimeTitle"), tradeRowOf(t));
}

// What a member earns into its wallet from a payment of another (a sale, a commission's
// milestone): the balance rises and both records say so, once per book number and name.
inline void creditIncome(LocalService& service, const QString& uid, const QString& bookNumber, qint64 fen,
                         const QString& name, const PaymentKind& kind, const QString& logName,
                         const QString& pid = {}, const QString& picPath = {}) {
    if (fen <= 0 || uid.isEmpty())
        return;
    for (const QVariant& v : rows(service, uid, QStringLiteral("logs"), QStringLiteral("time")))
        if (seeded::text(v.toMap(), QStringLiteral("income")) == bookNumber + QLatin1Char('/') + logName)
            return;
    fen = books::release(service, bookNumber, fen);
    if (fen <= 0)
        return;
    setFen(service, uid, "balanceFen", balanceFen(service, uid) + fen);
    QVariantMap log =
        balanceLogRow(service, uid, QString::fromUtf8(kind.groupId), QString::fromUtf8(kind.groupTitle),
                      QStringLiteral("+") + payments::textOf(fen), logName);
    log.insert(QStringLiteral("income"), QString(bookNumber + QLatin1Char('/') + logName));
    prependRow(service, uid, QStringLiteral("logs"), QStringLiteral("time"), log);
    recordKindTrade(service, uid, bookNumber, fen, name, kind, true, pid, picPath);
}

} // namespace local::wallet_state
