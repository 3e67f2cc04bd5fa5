// The home page's counters and the OC look-up before an OC detail opens.
#include "kavri_app/models/info_oc_model.h"
#include "kavri_app/models/message_new_entity.h"
#include "kavri_app/service/api_service.h"

namespace kavri {

QCoro::Task<std::optional<MessageNewEntity>> ApiService::getMessageNewNum() {
    CommandOptions o;
    o.version = 5;
    return call<MessageNewEntity>(QStringLiteral("MSGFLAG"),
                                  {{QStringLiteral("System"), QStringLiteral("windows")}}, std::move(o));
}

QCoro::Task<std::optional<InfoOcModel>> ApiService::infoOC(const QString& ocId) {
    return call<InfoOcModel>(QStringLiteral("INFOOC"), {{QStringLiteral("ocid"), ocId}});
}

} // namespace kavri
