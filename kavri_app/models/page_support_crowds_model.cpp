#include "kavri_app/models/page_support_crowds_model.h"

namespace kavri {

QString PageSupportCrowdsModel::url() const {
    return covers && !covers->isEmpty() ? covers->first().thumbUrl() : QString();
}

} // namespace kavri
