// The home page's counters and the OC look-up before an OC detail opens.
#include "kavri_app/service/api_service_home.h"
#include "kavri_app/models/info_oc_model.h"
#include "kavri_app/models/message_new_entity.h"

namespace kavri {

QCoro::Task<std::optional<MessageNewEntity>> HomeApi::getMessageNewNum() {
    return call<MessageNewEntity>(QStringLiteral("MSGFLAG"),
                                  {{QStringLiteral("System"), QStringLiteral("windows")}},
                                  CommandOptions::ofVersion(5));
}

QCoro::Task<std::optional<InfoOcModel>> HomeApi::infoOC(const QString& ocId) {
    return call<InfoOcModel>(QStringLiteral("INFOOC"), {{QStringLiteral("ocid"), ocId}});
}

} // namespace kavri
