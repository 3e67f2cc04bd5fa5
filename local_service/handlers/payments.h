#pragma once
// The service's order ledger: every order an order-creating command makes gets a new book
// number and its amount due in whole fen, and is paid at most once, by the wallet (DOPAY) or
// by a payment provider's notice (the test endpoint "/_test/pay", which the tests' fake
// Alipay and WeChat bridges call on success, as a provider calls the real service).
//
// Paying an order runs its kind's paid effect (a campaign's totals, a goods item's stock), so
// the pages see what the payment changed.
#include "../service.h"

#include <QVariantMap>
#include <functional>
#include <optional>

namespace local::payments {

// Decimal text ("59.99", "100", "8.5") as fen; nothing for what is no amount.
std::optional<qint64> fenOf(const QString& amount);
// "59.99": fen as decimal text with two decimals.
QString textOf(qint64 fen);

// Records a new order of `kind` and hands back its answer {"Bid", "BookNumber", "TotalPay"}.
// `details` is kept with it for the kind's paid effect.
QVariantMap create(LocalService& service, const QString& kind, qint64 totalFen, const QVariantMap& details);
// The same for the member of the command's session, who is kept with the order as "uid": the
// wallet that a provider's payment of it fills, and whose records name it.
QVariantMap create(CommandContext& c, const QString& kind, qint64 totalFen, const QVariantMap& details);

// Records an order that another store made under its own book number (a seeded unpaid order),
// so the wallet and the providers can pay it like one made here.
void record(LocalService& service, const QString& bookNumber, const QString& kind, qint64 totalFen,
            const QVariantMap& details);

// A new amount due for an order not paid yet (a seller's price change); false when the order is
// unknown or already paid.
bool reprice(LocalService& service, const QString& bookNumber, qint64 totalFen);

// The ledger's order ({"BookNumber", "kind", "totalFen", "details", "paid"}), if there is one.
std::optional<QVariantMap> find(LocalService& service, const QString& bookNumber);

// The book number behind an Alipay order string or a WeChat prepay id this service handed out.
QString bookNumberOfOrderString(const QString& orderString);
QString bookNumberOfPrepayId(LocalService& service, const QString& prepayId);

// Marks the order paid and runs its kind's effect; false when it is unknown or already paid. A
// wallet payment names the member whose wallet paid ("payerUid"); a provider's, nobody.
bool settle(LocalService& service, const QString& bookNumber, const QString& channel,
            const QString& payerUid = {});

using PaidEffect = std::function<void(LocalService& service, const QVariantMap& order)>;
// What paying an order of `kind` changes in the service's state.
bool registerPaidEffect(const char* kind, PaidEffect effect);

} // namespace local::payments
