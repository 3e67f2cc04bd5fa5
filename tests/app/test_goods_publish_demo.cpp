// Goods publishing and the seller's pages in the real program, signed in as the demo account on
// the desktop shell: the type page, the goods form with the tag lists the local service keeps,
// the seller's own goods and the settings index open by their routes. Screenshots in
// build/test_output (demo_goods_type.png, demo_goods_form.png, demo_mine_goods.png,
// demo_settings.png).
#include "app/demo_session.h"
#include "kavri_app/desktop/shell/desktop_shell.h"
#include "kavri_app/pages/home/dynamic/home/home_pop_dialog.h"
#include "kavri_app/pages/home/mine/goods/mine_goods.h"
#include "kavri_app/pages/home/publish/goods/publish_goods_logic.h"
#include "kavri_app/pages/home/publish/goods/publish_goods_view.h"
#include "kavri_app/pages/home/publish/goods/type_select/goods_type_select_page.h"
#include "kavri_app/pages/settings/index/settings_index.h"

#include <QCoreApplication>
#include <QEvent>

using namespace kavri;
using kavri::testing::saveShot;
using kavri::testing::waitUntil;

namespace {

template <class Page> Page* shownSellerPage(QWidget* window) {
    for (Page* page : window->findChildren<Page*>())
        if (page->isVisibleTo(window))
            return page;
    return nullptr;
}

void closeSellerDemoPop(QWidget* window) {
    if (waitUntil([&] { return window->findChild<HomePopDialog*>() != nullptr; }, 8000))
        window->findChild<HomePopDialog*>()->closeButtonTap();
    waitUntil([&] { return window->findChild<HomePopDialog*>() == nullptr; });
}

} // namespace

TEST(GoodsPublishDemo, TheSellersPagesOpenInTheRunningProgram) {
    kavri::testing::DemoSession demo;
    ASSERT_NO_FATAL_FAILURE(demo.signIn());
    closeSellerDemoPop(demo.app);
    // The reader column shows on a wide window, as on a member's desktop.
    const auto savedHook = DesktopShell::readerVisibilityHook;
    DesktopShell::readerVisibilityHook = nullptr;
    demo.app->resize(1760, 900);
    ASSERT_NE(demo.app->findChild<DesktopShell*>(), nullptr);

    demo.nav->toNamed(QStringLiteral("/mine/goods"));
    ASSERT_TRUE(waitUntil([&] { return shownSellerPage<MineGoodsPage>(demo.app) != nullptr; }));
    saveShot(demo.app, "demo_mine_goods.png");

    demo.nav->toNamed(QStringLiteral("/publish/goods_type"));
    ASSERT_TRUE(waitUntil([&] { return shownSellerPage<GoodsTypeSelectPage>(demo.app) != nullptr; }));
    saveShot(demo.app, "demo_goods_type.png");

    demo.nav->toNamed(
        QStringLiteral("/publish/goods?transactionType=1&goodsType=1&shopType=1&fromPage=publish"));
    ASSERT_TRUE(waitUntil([&] {
        auto* form = shownSellerPage<PublishGoodsView>(demo.app);
        return form && !form->logic()->physicalTags().isEmpty();
    }));
    // The tag rows came with the answer: the shot waits for the layout they asked for.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    saveShot(demo.app, "demo_goods_form.png");
    // The form asks before it is left; the shell's settings entry opens over it.

    demo.nav->toNamed(QStringLiteral("/settings"));
    ASSERT_TRUE(waitUntil([&] { return shownSellerPage<SettingsIndexPage>(demo.app) != nullptr; }));
    saveShot(demo.app, "demo_settings.png");
    DesktopShell::readerVisibilityHook = savedHook;
}
