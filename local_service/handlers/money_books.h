#pragma once
// Where the money of the service is while it is not in a wallet: every payment (from a wallet or
// through Alipay or WeChat) is held under its book number (or the trade it belongs to, a
// commission's "PL<pid>") until the trade pays it on: to the seller, the painter, back to the
// buyer's wallet or back out through the channel it came by. What the payment providers brought
// in and what went back out through them are counted, so that at every moment
//
//   wallets + held + out + fee == wallets as seeded + in + fromBefore
//
// where "fee" is the platform's service fee of the trades, kept in a book of its own and never
// paid to a member;
// where "fromBefore" is what trades paid before the service started (the seeded orders) paid on.
// A release never pays more than its trade holds: a handler that would pay out money nobody paid
// in pays what is there. Tests read the books through "/_test/books".
#include "../service.h"

namespace local::books {

inline const QString kBooks = QStringLiteral("books");

inline QVariantMap booksOf(LocalService& service) {
    return service.state().value(kBooks).toMap();
}

inline void storeBooks(LocalService& service, const QVariantMap& b) {
    service.state().insert(kBooks, b);
}

inline void addTo(QVariantMap& b, const char* key, qint64 fen) {
    const QString k = QString::fromUtf8(key);
    b.insert(k, b.value(k).toLongLong() + fen);
}

// What the trade `key` holds now; nothing for a trade the books never saw paid.
inline qint64 heldBy(LocalService& service, const QString& key) {
    return booksOf(service).value(QStringLiteral("held")).toMap().value(key).toLongLong();
}

inline bool knows(LocalService& service, const QString& key) {
    return booksOf(service).value(QStringLiteral("held")).toMap().contains(key);
}

inline void setHeld(QVariantMap& b, const QString& key, qint64 fen) {
    QVariantMap held = b.value(QStringLiteral("held")).toMap();
    held.insert(key, fen);
    b.insert(QStringLiteral("held"), held);
}

// A payment of `fen` for the trade `key`; `outside` when a provider brought it in rather than a
// wallet of the service.
inline void paidIn(LocalService& service, const QString& key, qint64 fen, bool outside) {
    if (fen <= 0 || key.isEmpty())
        return;
    QVariantMap b = booksOf(service);
    setHeld(b, key, heldBy(service, key) + fen);
    if (outside)
        addTo(b, "inFen", fen);
    storeBooks(service, b);
}

// Takes up to `fen` from what the trade holds, to pay into a wallet; answers what it took. A
// trade paid before the service started holds what its seeded record says was paid, so what it
// pays on is counted as brought in from before.
inline qint64 release(LocalService& service, const QString& key, qint64 fen) {
    if (fen <= 0)
        return 0;
    QVariantMap b = booksOf(service);
    if (!knows(service, key)) {
        addTo(b, "fromBeforeFen", fen);
        storeBooks(service, b);
        return fen;
    }
    const qint64 taken = std::min(fen, heldBy(service, key));
    setHeld(b, key, heldBy(service, key) - taken);
    storeBooks(service, b);
    return taken;
}

// Money of the trade that goes back out through the channel it came by (a refund to Alipay).
inline qint64 paidOut(LocalService& service, const QString& key, qint64 fen) {
    const qint64 taken = release(service, key, fen);
    QVariantMap b = booksOf(service);
    addTo(b, "outFen", taken);
    storeBooks(service, b);
    return taken;
}

// The fee the platform kept of the trade `key` so far.
inline qint64 feeOf(LocalService& service, const QString& key) {
    return booksOf(service).value(QStringLiteral("fees")).toMap().value(key).toLongLong();
}

// The platform's service fee of the trade `key`: taken from what the trade holds into the
// platform's own book, where it stays named by its trade; answers what it took.
inline qint64 keepFee(LocalService& service, const QString& key, qint64 fen) {
    const qint64 taken = release(service, key, fen);
    QVariantMap b = booksOf(service);
    addTo(b, "feeFen", taken);
    QVariantMap fees = b.value(QStringLiteral("fees")).toMap();
    fees.insert(key, fees.value(key).toLongLong() + taken);
    b.insert(QStringLiteral("fees"), fees);
    storeBooks(service, b);
    return taken;
}

// A trade that did not complete after all (goods refunded once their seller was paid) takes
// back the whole fee the platform kept of it, so the refund is paid as it would have been before
// the sale was settled; answers what came back.
inline qint64 returnFee(LocalService& service, const QString& key) {
    const qint64 fee = feeOf(service, key);
    if (fee <= 0)
        return 0;
    QVariantMap b = booksOf(service);
    addTo(b, "feeFen", -fee);
    QVariantMap fees = b.value(QStringLiteral("fees")).toMap();
    fees.remove(key);
    b.insert(QStringLiteral("fees"), fees);
    setHeld(b, key, heldBy(service, key) + fee);
    storeBooks(service, b);
    return fee;
}

// Money of a wallet that leaves through a channel (a deposit taken back out).
inline void wentOut(LocalService& service, qint64 fen) {
    QVariantMap b = booksOf(service);
    addTo(b, "outFen", fen);
    storeBooks(service, b);
}

// Money that a wallet gives back to a trade (a seller paying back a refund of goods already paid
// for).
inline void returned(LocalService& service, const QString& key, qint64 fen) {
    if (fen <= 0)
        return;
    QVariantMap b = booksOf(service);
    setHeld(b, key, heldBy(service, key) + fen);
    storeBooks(service, b);
}

} // namespace local::books
