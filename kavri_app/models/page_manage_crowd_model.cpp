#include "kavri_app/models/page_manage_crowd_model.h"

namespace kavri {

QString PageManageCrowdModel::url() const {
    return covers && !covers->isEmpty() ? covers->first().thumbUrl() : QString();
}

} // namespace kavri
