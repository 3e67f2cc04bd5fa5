#include "kavri_app/models/order_create_entity.h"

#include "kavri_app/models/record_reading.h"

namespace kavri {

OrderCreateEntity OrderCreateEntity::fromJson(const JsonElement& e) {
    const auto o = records::objectOf(e, "OrderCreateEntity");
    OrderCreateEntity r;
    r.bid = records::text(o, "Bid");
    r.bookNumber = records::text(o, "BookNumber");
    r.totalPay = records::text(o, "TotalPay");
    r.action = records::optionalText(o, "action");
    return r;
}

} // namespace kavri
