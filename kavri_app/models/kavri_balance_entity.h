#pragma once
// The amount a member can pay with from the wallet, as checkouts show it beside the
// wallet channel.
#include "kavri_app/generated/json/base/json_convert.h"
#include "kavri_app/utils/money.h"

#include <QString>
#include <QVariant>
#include <optional>

namespace kavri {

struct KavriBalanceEntity {
    QString incomeAmountCan = QStringLiteral("null"); // "IncomeAmountCan"

    // Reads "IncomeAmountCan" alone.
    static KavriBalanceEntity fromJson(const JsonElement& e);
    // {"IncomeAmountCan": the text held}.
    QVariant toJson() const;

    // The balance; nothing for an empty, "null" or unreadable value, which a checkout does
    // not take as the last known balance.
    std::optional<Money> balance() const { return Money::parse(incomeAmountCan); }
};

template <> struct JsonTraits<KavriBalanceEntity> {
    static QString name() { return QStringLiteral("KavriBalanceEntity"); }
    static KavriBalanceEntity fromJson(const JsonElement& e) { return KavriBalanceEntity::fromJson(e); }
};

} // namespace kavri
