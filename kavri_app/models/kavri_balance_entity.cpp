#include "kavri_app/models/kavri_balance_entity.h"

#include "kavri_app/models/record_reading.h"

namespace kavri {

KavriBalanceEntity KavriBalanceEntity::fromJson(const JsonElement& e) {
    const auto o = records::objectOf(e, "KavriBalanceEntity");
    KavriBalanceEntity r;
    r.incomeAmountCan = records::text(o, "IncomeAmountCan");
    return r;
}

QVariant KavriBalanceEntity::toJson() const {
    QVariantMap m;
    m.insert(QStringLiteral("IncomeAmountCan"), incomeAmountCan);
    return m;
}

} // namespace kavri
