// The home page's OC rank tab and an OC's gift panel in the real program, signed in as the demo
// account on the desktop shell. Screenshots in build/test_output (demo_oc_rank_tab.png,
// demo_oc_gift_panel.png).
#include "app/demo_session.h"
#include "kavri_app/component/util/dialog_util.h"
#include "kavri_app/desktop/shell/desktop_shell.h"
#include "kavri_app/pages/home/dynamic/home/home_pop_dialog.h"
#include "kavri_app/pages/home/index/home_index_controller.h"
#include "kavri_app/pages/home/oc/rank/oc_rank_logic.h"
#include "kavri_app/pages/home/oc/rank/oc_rank_view.h"
#include "kavri_app/pages/home/oc/reward/reward_panel_logic.h"
#include "kavri_app/pages/home/oc/reward/reward_panel_view.h"

using namespace kavri;
using kavri::testing::picturesSettled;
using kavri::testing::saveShot;
using kavri::testing::waitUntil;

// Runs in two halves on one session: first the rank tab through the home controller, then the gift
// panel through its global entry point, which is closed again at the end.
TEST(OcGiftsDemo, TheRankTabShowsInTheHomeAndTheGiftPanelOpensForAnOc) {
    kavri::testing::DemoSession demo;
    ASSERT_NO_FATAL_FAILURE(demo.signIn());
    // The pop-up is optional here: with none after 8 seconds the tap is skipped and the next wait
    // is met at once.
    if (waitUntil([&] { return demo.app->findChild<HomePopDialog*>() != nullptr; }, 8000))
        demo.app->findChild<HomePopDialog*>()->closeButtonTap();
    waitUntil([&] { return demo.app->findChild<HomePopDialog*>() == nullptr; });
    demo.app->resize(1480, 900);
    ASSERT_NE(demo.app->findChild<DesktopShell*>(), nullptr);

    // The controller comes from the dependency container, so the tab is switched without clicking
    // through the home page's own tabs.
    auto* home = di().find<HomeIndexController>();
    ASSERT_NE(home, nullptr);
    home->setCurPage(3); // "OC"
    OCRankView* tab = nullptr;
    // The loop has no break, so with several visible views the last one found is kept. `tab` is
    // written from inside the lambda and used after the wait.
    ASSERT_TRUE(waitUntil([&] {
        for (OCRankView* v : demo.app->findChildren<OCRankView*>())
            if (v->isVisibleTo(demo.app))
                tab = v;
        return tab != nullptr;
    }));
    OCRankLogic* rank = tab->logic();
    ASSERT_NE(rank, nullptr);
    // Both parts matter: a first place alone could belong to a board that is being loaded again.
    ASSERT_TRUE(waitUntil([&] { return rank->state().board.top1.has_value() && !rank->isLoadingBoard(); }));
    waitUntil([&] { return picturesSettled(demo.app); }, kavri::testing::kPicturesWaitMs);
    saveShot(demo.app, "demo_oc_rank_tab.png");

    DialogUtil::showRewardPanel(QStringLiteral("700"));
    RewardPanelView* panel = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        // Searched from the top-level window, because the panel need not be a child of the app
        // widget.
        panel = demo.app->window()->findChild<RewardPanelView*>();
        // The recommended goods must have arrived, otherwise the shot could show a panel without
        // them.
        return panel && panel->logic()->recomGoods().has_value();
    }));
    waitUntil([&] { return picturesSettled(demo.app); }, kavri::testing::kPicturesWaitMs);
    saveShot(demo.app, "demo_oc_gift_panel.png");
    panel->closeSheet();
    // Waits for the panel to leave the widget tree, not merely to be hidden. `panel` must not be
    // used after this point.
    ASSERT_TRUE(waitUntil([&] { return demo.app->window()->findChild<RewardPanelView*>() == nullptr; }));
}
