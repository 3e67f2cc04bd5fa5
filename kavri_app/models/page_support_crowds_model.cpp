#include "kavri_app/models/page_support_crowds_model.h"

namespace kavri {

CrowdState PageSupportCrowdsModel::state() const {
    return crowdState(State);
}

CrowdShipState PageSupportCrowdsModel::shipState() const {
    return crowdShipState(ShipState);
}

AfterSaleState PageSupportCrowdsModel::afterSale() const {
    return afterSaleState(AfState);
}

QString PageSupportCrowdsModel::url() const {
    return covers && !covers->isEmpty() ? covers->first().thumbUrl() : QString();
}

} // namespace kavri
