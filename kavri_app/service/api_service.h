#pragma once
// The one object through which controllers send server commands: one short method per
// command, grouped by domain (api_service_<domain>.h, defined in the .cpp of the same
// name) over the shared calls of api_core.h. A page that needs one domain includes that
// domain's header and uses its accessor (topicApi(), ...); this header brings them all.
//
// See "How to add a server command" in docs/architecture.md.
#include "kavri_app/service/api_service_account.h"
#include "kavri_app/service/api_service_account_settings.h"
#include "kavri_app/service/api_service_adwords.h"
#include "kavri_app/service/api_service_chat.h"
#include "kavri_app/service/api_service_crowds.h"
#include "kavri_app/service/api_service_dress.h"
#include "kavri_app/service/api_service_dynamic.h"
#include "kavri_app/service/api_service_factory.h"
#include "kavri_app/service/api_service_goods.h"
#include "kavri_app/service/api_service_home.h"
#include "kavri_app/service/api_service_oc.h"
#include "kavri_app/service/api_service_orders.h"
#include "kavri_app/service/api_service_plans.h"
#include "kavri_app/service/api_service_portfolio.h"
#include "kavri_app/service/api_service_topic.h"
#include "kavri_app/service/api_service_wallet.h"

namespace kavri {

class ApiService final : public AccountApi,
                         public AdwordsApi,
                         public HomeApi,
                         public AccountSettingsApi,
                         public ChatApi,
                         public DynamicApi,
                         public PortfolioApi,
                         public TopicApi,
                         public GoodsApi,
                         public OrdersApi,
                         public CrowdsApi,
                         public PlansApi,
                         public WalletApi,
                         public DressApi,
                         public OcApi,
                         public FactoryApi {
public:
    // The container's service: registered lazily and permanently on first use, unless a
    // binding (or a test) registered one already. Controllers keep the pointer in a field.
    static ApiService& instance();
    static void registerLazily();
    // Plugs the sign-out command, the registration and the custom-emoji map into the
    // configuration holder, and the member record's command into UserManager.
    static void installSessionHooks();
};

} // namespace kavri
