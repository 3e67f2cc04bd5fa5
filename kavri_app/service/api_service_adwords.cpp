// Advertisement slots.
#include "kavri_app/service/api_service_adwords.h"
#include "kavri_app/models/adwords_info.h"

namespace kavri {

QCoro::Task<std::optional<QList<AdwordsInfo>>> AdwordsApi::adwordsInfo(const QString& groupId) {
    return call<QList<AdwordsInfo>>(QStringLiteral("ADWORDS"), {{QStringLiteral("groupId"), groupId}});
}

} // namespace kavri
