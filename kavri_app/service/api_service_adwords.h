#pragma once
// Server commands of advertisements (defined in api_service_adwords.cpp). A page of this domain
// includes this header alone and reaches the service with adwordsApi().
#include "kavri_app/service/api_core.h"

namespace kavri {

struct AdwordsInfo;

class AdwordsApi : public virtual ApiCore {
public:
    // The slot group: "load" (start-up), "index-slide" (home dialog), ...
    QCoro::Task<std::optional<QList<AdwordsInfo>>> adwordsInfo(const QString& groupId);
};

// The application's service, as this domain's commands.
AdwordsApi& adwordsApi();

} // namespace kavri
