#include "kavri_app/models/crowds_order_model.h"

#include "kavri_app/config/app_settings.h"

namespace kavri {

QString CrowdsOrderModel::coverUrl() const {
    if (!covers || covers->isEmpty())
        return {};
    const QString path = covers->first().ThumbPath.value_or(QString());
    // Unlike a cover's own thumbUrl, an empty path stays empty rather than the bare host.
    if (!path.isEmpty() && !path.startsWith(AppSettings::imageHost()))
        return AppSettings::imageHost() + path;
    return path;
}

} // namespace kavri
