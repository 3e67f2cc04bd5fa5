#include "kavri_app/models/dynamic_list_model.h"

#include "kavri_app/config/app_settings.h"

#include <QUrl>

namespace kavri {

void DynamicListModel::readOpenDown(DynamicListModel& record, const JsonValue& value) {
    // Only an explicit "1" opens downloads; anything else present closes them.
    if (!records::absentOrNull(value))
        record.openDown =
            jsonTextForm(*value) == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0");
}

std::optional<DynamicRaffle> DynamicListModel::raffle() const {
    if (!Raffles || Raffles->isEmpty())
        return std::nullopt;
    return Raffles->first();
}

std::optional<QString> DynamicListModel::crowdsUrl() const {
    if (!crowdsBanner || crowdsBanner->isEmpty() || *crowdsBanner == QLatin1String("null"))
        return std::nullopt;
    const QString base = AppSettings::imageHost();
    // Already a full address on the image host (the service sends some that way).
    const QString host = QUrl(base).host();
    if (!host.isEmpty() && crowdsBanner->startsWith(QStringLiteral("http://") + host))
        return crowdsBanner;
    return base + *crowdsBanner;
}

} // namespace kavri
