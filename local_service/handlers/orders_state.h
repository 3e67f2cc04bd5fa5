#pragma once
// The marketplace orders of the service, for both sides: one record per order in the shape the
// order detail answers ({"order", "goods", "refund", "postponed", "express", ...}) plus who the
// buyer and the seller are and which side removed it from its lists.
//
// One state machine moves every order: unpaid -> paid -> shipped -> received -> reviewed, or
// cancelled, refunded, returned (apply -> agree -> reship -> done), arbitrated, exchanged. The
// buyer's commands live in orders.cpp and the seller's in files of their own; each is a step
// on this store (`step`), so a new command is one function in its own file.
//
// The store starts from the seeded sample orders and a generated set (every kind and state,
// the demo member as buyer and as seller, enough for two pages of every list), and takes in
// the orders the checkouts made in the payment ledger the first time it is read. Payments are
// the ledger's: an order that the ledger says is paid moves to "paid" when it is next read.
#include "seeded.h"

#include <QDateTime>
#include <functional>
#include <optional>

namespace local::orders {

inline constexpr const char* kDemoUid = "10001";
inline constexpr const char* kOtherUid = "20017"; // the seller of the demo member's purchases
inline constexpr const char* kBuyerUid = "20031"; // the buyer of the demo member's goods

enum class Side { Buyer, Seller };

// Every order, oldest first.
QVariantList all(LocalService& service);
// Whether the orders were read yet: before, no member has paid for any goods here.
bool held(LocalService& service);
std::optional<QVariantMap> find(LocalService& service, const QString& bookNumber);
void store(LocalService& service, const QVariantMap& record);

// The viewer: the session's member, the demo member without one.
QString viewerUid(CommandContext& c);
// The viewer's side of an order, if they are a party to it.
std::optional<Side> sideOf(const QVariantMap& record, const QString& uid);

// A row of the order lists, and whether it belongs to a list's filter.
QVariantMap listRow(const QVariantMap& record);
bool inFilter(const QVariantMap& record, Side side, const QString& filter, const QString& afterType);

// The red dots of a side ({"waitpay", ...}: "1" news) and their change.
QVariantMap reddots(LocalService& service, Side side);
void setDot(LocalService& service, Side side, const QString& key, bool on);

// A step of one side on the order "oid" of the command: found, the viewer's side checked, then
// `change` edits the record and answers nothing, or a refusal the client shows. The record is
// stored only when the change went through.
using Change = std::function<std::optional<QString>(QVariantMap& record)>;
CommandReply step(CommandContext& c, Side side, const QString& bookNumber, const Change& change);

// Phases and their moves, on a record.
QString field(const QVariantMap& record, const char* part, const char* key);
void setField(QVariantMap& record, const char* part, const char* key, const QVariant& value);
bool isPhase(const QVariantMap& record, const char* lock, const char* pay, const char* ship);
void markPaid(QVariantMap& record, const QString& channel);
void markShipped(QVariantMap& record, const QString& trackingNumber);
void markReceived(QVariantMap& record);
// The seller is paid its income once the buyer confirmed receipt, into its wallet; the platform
// keeps the fee.
void creditSale(LocalService& service, const QVariantMap& record);
// What the seller of a goods order earns of it: what the publishing form promised per piece (less
// the platform's 5 % unless the buyer paid it on top) and the shipping.
qint64 saleIncomeFen(const QVariantMap& record);
// A refund that went through: the order ends, the buyer gets `fen` back the way it paid, and the
// seller what the order holds beyond it.
void markRefunded(LocalService& service, QVariantMap& record, qint64 fen);
// What a refund may ask for: what the buyer paid, less the service fee that a buyer-borne fee
// adds and that the platform returns on top of the amount, and less the shipping once the goods
// went out.
qint64 refundMostFen(const QVariantMap& record);
// The service fee returned on top of the amount of a refund ("实际到账").
qint64 refundFeeFen(const QVariantMap& record);
// Why a refund of `fen` cannot be paid now, if it cannot.
std::optional<QString> refundRefusal(LocalService& service, const QVariantMap& record, qint64 fen);
// The order's status line after an after-sale ended without a refund.
void restoreTitle(QVariantMap& record);

// Gives a new order every key the seeded orders carry, with the values an order just placed
// has: the latest shipping date three days on, the empty refund and postponement, no payment yet.
// What the record already holds is kept.
void completeRecord(QVariantMap& record);
// The factory that makes and ships the factory's products, as its orders name it.
QVariantMap factorySeller(LocalService& service);

// "yyyy-MM-dd HH:mm:ss" of now plus `seconds`.
QString timeText(qint64 seconds = 0);

// Orders the ledger holds under a kind of its own (the goods checkout's "goods") are taken into
// the store by the builder of that kind: from the ledger's order, the record of the new order.
using LedgerAdopter =
    std::function<std::optional<QVariantMap>(LocalService& service, const QVariantMap& ledger)>;
bool adoptLedgerKind(const char* kind, LedgerAdopter adopter);

} // namespace local::orders
