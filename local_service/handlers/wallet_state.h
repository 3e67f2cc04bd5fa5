#pragma once
// The member's wallet as the service keeps it: every amount in whole fen under "wallet" in the
// service state, each read from the seed ("wallet.json") until a command first changes it, and
// the three record lists (trades, balance log, withdrawals) made from the seed's rows, dated
// relative to today, then kept in the state so that what a command adds stays.
#include "payments.h"
#include "seeded.h"
#include "settings_state.h"

#include <QDate>
#include <QDateTime>

namespace local::wallet_state {

inline const QString kWallet = QStringLiteral("wallet");

inline QVariantMap walletSeed(LocalService& service) {
    return service.seed(QStringLiteral("wallet"));
}

inline QVariantMap walletOf(LocalService& service) {
    return service.state().value(kWallet).toMap();
}

inline void storeWallet(LocalService& service, const QVariantMap& w) {
    service.state().insert(kWallet, w);
}

// An amount of the wallet in fen: the state's, else the seed's decimal text under `seedKey`.
inline qint64 fenIn(LocalService& service, const char* stateKey, const char* seedKey) {
    const QVariantMap w = walletOf(service);
    const QString key = QString::fromLatin1(stateKey);
    if (w.contains(key))
        return w.value(key).toLongLong();
    return payments::fenOf(seeded::text(walletSeed(service), QString::fromLatin1(seedKey))).value_or(0);
}

// A text of the wallet ("feeRate", "marginDue"): the state's, else the seed's.
inline QString textIn(LocalService& service, const char* key) {
    const QVariantMap w = walletOf(service);
    const QString k = QString::fromLatin1(key);
    return w.contains(k) ? w.value(k).toString() : seeded::text(walletSeed(service), k);
}

inline void setFen(LocalService& service, const char* stateKey, qint64 fen) {
    QVariantMap w = walletOf(service);
    w.insert(QString::fromLatin1(stateKey), fen);
    storeWallet(service, w);
}

// The spendable balance (what the wallet pays with and what may be withdrawn).
inline qint64 balanceFen(LocalService& service) {
    return fenIn(service, "balanceFen", "balance");
}
inline qint64 frozenFen(LocalService& service) {
    return fenIn(service, "frozenFen", "frozen");
}
inline qint64 marginFen(LocalService& service) {
    return fenIn(service, "marginFen", "margin");
}
inline qint64 deductibleFen(LocalService& service) {
    return fenIn(service, "deductibleFen", "deductible");
}
inline qint64 withdrawnFen(LocalService& service) {
    return fenIn(service, "withdrawnFen", "withdrawn");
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
inline QVariantList rows(LocalService& service, const QString& list, const QString& timeKey) {
    QVariantMap w = walletOf(service);
    if (w.contains(list))
        return w.value(list).toList();
    const QDate today = QDate::currentDate();
    QVariantList made;
    for (const QVariant& v : walletSeed(service).value(list).toList()) {
        QVariantMap row = v.toMap();
        row.insert(timeKey, seededTime(row, today));
        for (const char* placing : {"monthsAgo", "day", "at"})
            row.remove(QString::fromLatin1(placing));
        made.append(row);
    }
    std::stable_sort(made.begin(), made.end(), [&timeKey](const QVariant& a, const QVariant& b) {
        return a.toMap().value(timeKey).toString() > b.toMap().value(timeKey).toString();
    });
    w.insert(list, made);
    storeWallet(service, w);
    return made;
}

inline void storeRows(LocalService& service, const QString& list, const QVariantList& all) {
    QVariantMap w = walletOf(service);
    w.insert(list, all);
    storeWallet(service, w);
}

inline void prependRow(LocalService& service, const QString& list, const QString& timeKey,
                       const QVariantMap& row) {
    QVariantList all = rows(service, list, timeKey);
    all.prepend(row);
    storeRows(service, list, all);
}

// The next number of a kind of record ("wid", "log", "trade"), counted in the state.
inline qint64 nextNumber(LocalService& service, const char* kind, qint64 first) {
    const QString key = QStringLiteral("wallet.next.") + QString::fromLatin1(kind);
    const qint64 n = service.state().value(key, first).toLongLong();
    service.state().insert(key, n + 1);
    return n;
}

// The member id of the command's session: a member that signed in, or the seeded demo account.
inline QString memberUid(CommandContext& c) {
    const QVariantMap members = c.service.state().value(QStringLiteral("account_members")).toMap();
    if (members.contains(c.sessionId))
        return seeded::text(members.value(c.sessionId).toMap(), QStringLiteral("Uid"));
    const QVariantMap demo =
        c.service.seed(QStringLiteral("account")).value(QStringLiteral("login_answer")).toMap();
    if (!c.sessionId.isEmpty() && c.sessionId == seeded::text(demo, QStringLiteral("SessionId")))
        return seeded::text(demo, QStringLiteral("Uid"));
    return {};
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

} // namespace local::wallet_state
