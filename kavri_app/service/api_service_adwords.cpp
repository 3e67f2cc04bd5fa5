// Advertisement slots.
#include "kavri_app/models/adwords_info.h"
#include "kavri_app/service/api_service.h"

namespace kavri {

QCoro::Task<std::optional<QList<AdwordsInfo>>> ApiService::adwordsInfo(const QString& groupId) {
    return call<QList<AdwordsInfo>>(QStringLiteral("ADWORDS"), {{QStringLiteral("groupId"), groupId}});
}

} // namespace kavri
