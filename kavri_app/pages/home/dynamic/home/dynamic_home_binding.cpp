// The feed's binding (one of the home route's): the page logic and the three feeds are made
// and started at once, so every feed begins loading when the home route is bound. The feed
// page is the first sub-tab of the home content page, and the daily pop-up shows over the window.
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/pages/home/dynamic/home/dynamic_home_logic.h"
#include "kavri_app/pages/home/dynamic/home/dynamic_home_view.h"
#include "kavri_app/pages/home/dynamic/home/home_pop_dialog.h"
#include "kavri_app/route/home_sections.h"
#include "kavri_app/route/page_registry.h"

namespace kavri {

namespace {

void bindDynamicHome(const RouteInfo&) {
    di().put(std::make_unique<DynamicHomeLogic>());
    for (const QString& kind : DynamicHomeLogic::kinds())
        di().put(std::make_unique<DynamicHomeListLogic>(kind), DynamicHomeListLogic::tagFor(kind));
}

bool registerDynamicHome() {
    PageRegistry::instance().addBinding(BindingName::DynamicHomeBinding, &bindDynamicHome);
    registerHomeSection(0, []() -> QWidget* {
        auto* logic = di().find<DynamicHomeLogic>();
        return logic ? new DynamicHomeView(logic) : nullptr;
    });
    DynamicHomeLogic::setPopPresenter(&HomePopDialog::present);
    return true;
}

const bool kDynamicHomeRegistered = registerDynamicHome();

} // namespace

} // namespace kavri
