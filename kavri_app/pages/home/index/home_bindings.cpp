// The home route's own bindings; the page it shows is the desktop layer's shell.
#include "kavri_app/pages/home/index/home_controller.h"
#include "kavri_app/pages/home/index/home_index_controller.h"
#include "kavri_app/route/page_registry.h"

namespace kavri {

namespace {

std::unique_ptr<HomeController> makeHome(const RouteInfo& route) {
    return std::make_unique<HomeController>(
        route.parameters.value(QStringLiteral("toPage"), QStringLiteral("0")));
}

const PageRegistered kHome = registerBinding<HomeController>(BindingName::HomeBinding, &makeHome);
const PageRegistered kHomeIndex = registerBinding<HomeIndexController>(BindingName::HomeIndexBinding);

} // namespace

} // namespace kavri
