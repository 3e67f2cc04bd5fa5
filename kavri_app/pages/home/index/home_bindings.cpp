// The home route's own bindings, and the page the home route shows until the desktop shell
// (which registers its own page under the same name) is part of the build.
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/pages/home/index/home_controller.h"
#include "kavri_app/pages/home/index/home_index_controller.h"
#include "kavri_app/pages/home/index/home_index_page.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/service/api_service.h"

#include <QPointer>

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

const PageRegistration kShell("DesktopShell", [](const RouteInfo&) -> QWidget* {
    HomeController* home = di().find<HomeController>(); // the shell's first build starts it
    auto* page = new HomeIndexPage(di().find<HomeIndexController>());
    QObject::connect(home, &HomeController::forcedUpdate, page, [page, home](const QString& url) {
        QPointer<HomeController> guard(home);
        UpgradeDialog::open(page->window(), [guard, url] {
            if (guard)
                guard->loadUpdateApp(url);
        });
    });
    return page;
});

} // namespace

} // namespace kavri
