// The demo account in the real program offscreen: the rail's personal entry shows the personal
// tab, and its favourites entry opens the favourites in the reader column, where a folder opens
// with its posts. Screenshots in build/test_output (demo_mine*.png).
#include "app/demo_session.h"
#include "kavri_app/component/widgets/block_widgets.h"
#include "kavri_app/component/widgets/dynamic_card.h"
#include "kavri_app/desktop/shell/desktop_shell.h"
#include "kavri_app/pages/home/dynamic/home/home_pop_dialog.h"
#include "kavri_app/pages/home/mine/common/folder_list_view.h"
#include "kavri_app/pages/home/mine/favorites/mine_favorites.h"
#include "kavri_app/pages/home/mine/index/mine_index_controller.h"
#include "kavri_app/pages/home/mine/index/mine_index_page.h"

#include <QLabel>

using namespace kavri;
using kavri::testing::picturesSettled;
using kavri::testing::saveShot;
using kavri::testing::waitUntil;

// Walks from the rail to the tab, the favourites and a folder's posts, waiting at each step for
// what the next one dereferences or taps.
TEST(MineDemo, ThePersonalTabOpensTheFavouritesInTheReaderColumn) {
    kavri::testing::DemoSession demo;
    ASSERT_NO_FATAL_FAILURE(demo.signIn());
    MyApp* app = demo.app;
    Navigator* nav = demo.nav;
    // The pop-up is required here: without it the test stops, because the next line uses the found
    // dialog directly.
    ASSERT_TRUE(waitUntil([&] { return app->findChild<HomePopDialog*>() != nullptr; }, 8000));
    app->findChild<HomePopDialog*>()->closeButtonTap();
    // Kept for the last line, since the static hook is shared with whatever runs later in the
    // process.
    const auto savedHook = DesktopShell::readerVisibilityHook;
    DesktopShell::readerVisibilityHook = nullptr;
    app->resize(1760, 900);
    auto* shell = app->findChild<DesktopShell*>();
    ASSERT_NE(shell, nullptr);
    shell->chooseSection(DesktopSection::mine);
    auto* tab = app->findChild<MineIndexPage*>();
    ASSERT_NE(tab, nullptr);
    // The tab exists before its data does, so the account name in its label marks the point where
    // the profile has arrived. The label is looked up anew on every poll, and a missing one just
    // means another round.
    ASSERT_TRUE(waitUntil(
        [&] {
            auto* name = tab->findChild<QLabel*>("mineName");
            return name && name->text() == QStringLiteral("墨舟演示");
        },
        8000));
    // The entry's object name is the prefix "mineEntry_" followed by its label.
    auto* entry = tab->findChild<TapArea*>("mineEntry_我的收藏");
    ASSERT_NE(entry, nullptr);
    entry->tap();
    ASSERT_TRUE(waitUntil([&] { return app->findChild<MineFavoritesPage*>() != nullptr; }, 5000));
    // An unchanged stack shows that the page was opened without pushing a route over the home
    // page.
    EXPECT_EQ(nav->stack(), QStringList{"/home"}) << "the favourites went to the reader column";
    FolderListView* folders = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (folders = app->findChild<FolderListView*>()) != nullptr; }, 5000));
    FolderListBase* posts = folders->controller();
    ASSERT_NE(posts, nullptr);
    // Folders must be loaded before the next line, which addresses the first of them by index 0.
    ASSERT_TRUE(waitUntil([&] { return !posts->groups().isEmpty(); }, 5000));
    posts->foldItem(0);
    ASSERT_TRUE(waitUntil([&] { return !app->findChildren<DynamicCard*>().isEmpty(); }, 5000));
    // Unsettled pictures are recorded as a failure, but not a fatal one, so the shot is still
    // taken for inspection.
    EXPECT_TRUE(waitUntil([&] { return picturesSettled(app); }, kavri::testing::kPicturesWaitMs));
    saveShot(app, "demo_mine_favorites.png");
    DesktopShell::readerVisibilityHook = savedHook;
}
