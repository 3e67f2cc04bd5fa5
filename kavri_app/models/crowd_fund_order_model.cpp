/*
 * Maps the order's ShipState and AfState texts to their enums at each call.
 */
#include "kavri_app/models/crowd_fund_order_model.h"

namespace kavri {

CrowdShipState CrowdFundOrderModel::shipState() const {
    return crowdShipState(ShipState);
}

AfterSaleState CrowdFundOrderModel::afterSale() const {
    return afterSaleState(AfState);
}

} // namespace kavri
