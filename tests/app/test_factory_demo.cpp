// The factory catalogue in the real program, signed in as the demo account on the desktop shell:
// the home, the category browser, a product's detail and the search open by their routes in the
// reader column. Screenshots in build/test_output (demo_factory_home.png,
// demo_factory_products.png, demo_factory_detail.png, demo_factory_search.png).
#include "app/demo_session.h"
#include "kavri_app/desktop/shell/desktop_shell.h"
#include "kavri_app/pages/home/dynamic/home/home_pop_dialog.h"
#include "kavri_app/pages/home/factory/details/factory_products_details.h"
#include "kavri_app/pages/home/factory/index/factory_index.h"
#include "kavri_app/pages/home/factory/products/factory_products.h"
#include "kavri_app/pages/home/factory/search/factory_search.h"
#include "kavri_app/pages/home/search/search_widgets.h"

#include <QCoreApplication>
#include <QEvent>

using namespace kavri;
using kavri::testing::saveShot;
using kavri::testing::waitUntil;

namespace {

template <class Page> Page* shownFactoryPage(QWidget* window) {
    for (Page* page : window->findChildren<Page*>())
        if (page->isVisibleTo(window))
            return page;
    return nullptr;
}

void closeFactoryDemoPop(QWidget* window) {
    if (waitUntil([&] { return window->findChild<HomePopDialog*>() != nullptr; }, 8000))
        window->findChild<HomePopDialog*>()->closeButtonTap();
    waitUntil([&] { return window->findChild<HomePopDialog*>() == nullptr; });
}

} // namespace

TEST(FactoryDemo, TheCataloguePagesOpenInTheRunningProgram) {
    kavri::testing::DemoSession demo;
    ASSERT_NO_FATAL_FAILURE(demo.signIn());
    closeFactoryDemoPop(demo.app);
    const auto savedHook = DesktopShell::readerVisibilityHook;
    DesktopShell::readerVisibilityHook = nullptr;
    demo.app->resize(1760, 900);
    ASSERT_NE(demo.app->findChild<DesktopShell*>(), nullptr);

    demo.nav->toNamed(QStringLiteral("/factory"));
    ASSERT_TRUE(waitUntil([&] {
        auto* page = shownFactoryPage<FactoryIndexPage>(demo.app);
        return page && page->findChild<QWidget*>(QStringLiteral("factoryCategory_0")) != nullptr;
    }));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    saveShot(demo.app, "demo_factory_home.png");

    demo.nav->toNamed(QStringLiteral("/factory/products?index=1"));
    ASSERT_TRUE(waitUntil([&] {
        auto* page = shownFactoryPage<FactoryProductsView>(demo.app);
        return page && page->currentCategoryPage() != nullptr;
    }));
    saveShot(demo.app, "demo_factory_products.png");

    demo.nav->toNamed(QStringLiteral("/factory/products/details?id=7001"));
    ASSERT_TRUE(waitUntil([&] {
        auto* page = shownFactoryPage<FactoryProductsDetailsView>(demo.app);
        return page && page->findChild<QWidget*>(QStringLiteral("factoryStepPrice_0")) != nullptr;
    }));
    saveShot(demo.app, "demo_factory_detail.png");

    demo.nav->toNamed(QStringLiteral("/factory/search"));
    ASSERT_TRUE(waitUntil([&] { return shownFactoryPage<FactorySearchPage>(demo.app) != nullptr; }));
    saveShot(demo.app, "demo_factory_search.png");
    DesktopShell::readerVisibilityHook = savedHook;
}
