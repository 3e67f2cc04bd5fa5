// The home route's own bindings; its page, the desktop shell, is registered by the desktop layer.
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/pages/home/index/home_controller.h"
#include "kavri_app/pages/home/index/home_index_controller.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/service/api_service.h"

namespace kavri {

namespace {

const BindingRegistration kHome("HomeBinding", [](const RouteInfo& route) {
    const QString toPage = route.parameters.value(QStringLiteral("toPage"), QStringLiteral("0"));
    di().lazyPut<HomeController>([toPage] { return std::make_unique<HomeController>(toPage); });
});

const BindingRegistration kHomeIndex("HomeIndexBinding", [](const RouteInfo&) {
    ApiService::instance();
    di().lazyPut<HomeIndexController>([] { return std::make_unique<HomeIndexController>(); });
});

} // namespace

} // namespace kavri
