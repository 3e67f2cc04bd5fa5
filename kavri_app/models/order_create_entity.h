#pragma once
// The answer of every order-creating command: the order number to pay under and the
// amount to pay. Checkouts test it before they pay.
#include "kavri_app/generated/json/base/json_convert.h"
#include "kavri_app/utils/money.h"

#include <QString>
#include <optional>

namespace kavri {

struct OrderCreateEntity {
    QString bid = QStringLiteral("null");        // "Bid"
    QString bookNumber = QStringLiteral("null"); // "BookNumber"; empty: no order was made
    QString totalPay = QStringLiteral("null");   // "TotalPay", decimal text
    std::optional<QString> action;               // "action"

    static OrderCreateEntity fromJson(const JsonElement& e);

    // False when the server made no order (an empty order number).
    bool hasOrder() const { return !bookNumber.isEmpty(); }
    // The checkouts that test the amount refuse "0" and "0.00".
    bool isZeroTotal() const { return totalPay == u"0" || totalPay == u"0.00"; }
    // The amount to pay; nothing when "TotalPay" is no amount.
    std::optional<Money> totalPayAmount() const { return Money::parse(totalPay); }
};

template <> struct JsonTraits<OrderCreateEntity> {
    static QString name() { return QStringLiteral("OrderCreateEntity"); }
    static OrderCreateEntity fromJson(const JsonElement& e) { return OrderCreateEntity::fromJson(e); }
};

} // namespace kavri
