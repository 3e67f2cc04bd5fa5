// The item page's route: its controller under the id and time tag, and the one shared bag.
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/route.h"
#include "kavri_app/pages/home/dress_up_mall/dress_checkout/dress_checkout_logic.h"
#include "kavri_app/pages/home/dress_up_mall/dress_details/dress_details_logic.h"
#include "kavri_app/pages/home/dress_up_mall/dress_details/dress_details_view.h"
#include "kavri_app/route/page_registry.h"

namespace kavri {

namespace {

void bindDressDetails(const RouteInfo& route) {
    const QString id = routeParameter(route, QStringLiteral("id"));
    const QString type = routeParameter(route, QStringLiteral("type"));
    di().lazyPut<DressDetailsLogic>([id, type] { return std::make_unique<DressDetailsLogic>(id, type); },
                                    DressDetailsLogic::tagFor(route));
    // One bag for every item page: an earlier page's stays and serves.
    if (!di().find<DressCheckoutLogic>())
        di().lazyPut<DressCheckoutLogic>([] { return std::make_unique<DressCheckoutLogic>(); });
}

const PageRegistered kDressDetailsView = registerTaggedPage<DressDetailsView, DressDetailsLogic>(
    PageName::DressDetailsView, BindingName::DressDetailsBinding, &bindDressDetails);

} // namespace

} // namespace kavri
