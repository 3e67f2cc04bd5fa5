#include "kavri_app/models/order_entity.h"

namespace kavri {

OrderStage OrderEntity::stage() const {
    return orderStage(PayState, ShipState, LockState);
}

bool OrderEntity::canCancel() const {
    return stage() == OrderStage::WaitShip && IsConfirm == QStringLiteral("0");
}

} // namespace kavri
