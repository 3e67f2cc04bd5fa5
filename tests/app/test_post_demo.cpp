// The demo account in the real program offscreen: after sign-in the home section shows the
// feed, which scrolls; a post opens in the reader column with its comments. Screenshots in
// build/test_output (demo_feed*.png, demo_detail.png).
#include "app/demo_session.h"
#include "kavri_app/component/list/virtual_list_view.h"
#include "kavri_app/component/widgets/dynamic_card.h"
#include "kavri_app/desktop/shell/desktop_shell.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/manager/desktop/content_reader_controller.h"
#include "kavri_app/pages/home/dynamic/detail/dynamic_detail_controller.h"
#include "kavri_app/pages/home/dynamic/detail/dynamic_detail_page.h"
#include "kavri_app/pages/home/dynamic/home/dynamic_home_logic.h"
#include "kavri_app/pages/home/dynamic/home/home_pop_dialog.h"
#include "kavri_app/platform/scheduler.h"

#include <QScrollArea>
#include <QScrollBar>

using namespace kavri;
using kavri::testing::picturesSettled;
using kavri::testing::saveShot;
using kavri::testing::waitUntil;

TEST(PostDemo, TheSignedInHomeShowsAScrollingFeedAndAPostOpensInTheReader) {
    kavri::testing::DemoSession demo;
    ASSERT_NO_FATAL_FAILURE(demo.signIn());
    MyApp* app = demo.app;
    Navigator* nav = demo.nav;
    app->resize(1400, 900);

    // The daily pop-up of the first start closes with its button and moves the feed to 推荐.
    ASSERT_TRUE(waitUntil([&] { return app->findChild<HomePopDialog*>() != nullptr; }, 8000));
    EXPECT_TRUE(waitUntil([&] { return picturesSettled(app); }, kavri::testing::kPicturesWaitMs));
    saveShot(app, "demo_feed_popup.png");
    app->findChild<HomePopDialog*>()->closeButtonTap();
    auto* home = di().find<DynamicHomeLogic>();
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(waitUntil([&] { return home->currentTab() == 1; }));
    home->setTab(0);
    auto* feed = di().find<DynamicHomeListLogic>(DynamicHomeListLogic::tagFor("new"));
    ASSERT_TRUE(waitUntil([&] { return feed->pagingState().dataList.size() >= 10; }));
    EXPECT_TRUE(waitUntil([&] { return picturesSettled(app); }, kavri::testing::kPicturesWaitMs));
    saveShot(app, "demo_feed.png");

    QWidget* newFeed = app->findChild<QWidget*>("feed_new");
    ASSERT_NE(newFeed, nullptr);
    auto* list = newFeed->findChild<VirtualListView*>();
    ASSERT_NE(list, nullptr);
    list->scrollToOffset(2400);
    EXPECT_TRUE(waitUntil([&] { return picturesSettled(app); }, kavri::testing::kPicturesWaitMs));
    saveShot(app, "demo_feed_scrolled.png");

    // The offscreen screen cannot grow the window for the reader, so the program would hand
    // the reader to a window of its own; here it stays a column of this window.
    const auto savedHook = DesktopShell::readerVisibilityHook;
    DesktopShell::readerVisibilityHook = nullptr;
    app->resize(1760, 900);
    nav->toNamed("/dynamic/detail?id=21018&timeTag=1");
    ASSERT_TRUE(waitUntil([&] { return app->findChild<QWidget*>("dynamicDetailPage") != nullptr; }, 5000));
    ASSERT_EQ(nav->stack(), QStringList{"/home"}) << "the detail went to the reader column";
    auto* detail = app->findChild<DynamicDetailPage*>();
    ASSERT_NE(detail, nullptr);
    // The post and the first page of its comments are there, with their pictures.
    EXPECT_TRUE(waitUntil(
        [&] {
            DynamicDetailTabPageController* comments = detail->controller()->list(0);
            return detail->postCard()->isVisibleTo(detail) && comments && comments->lastPage() &&
                   picturesSettled(app);
        },
        kavri::testing::kPicturesWaitMs));
    auto* reader = ContentReaderController::ensureRegistered();
    EXPECT_TRUE(reader->visible());
    EXPECT_TRUE(detail->isVisibleTo(app));
    saveShot(app, "demo_detail.png");
    auto* detailScroll = detail->findChild<QScrollArea*>("detailScroll");
    ASSERT_NE(detailScroll, nullptr);
    detailScroll->verticalScrollBar()->setValue(detailScroll->verticalScrollBar()->maximum());
    EXPECT_TRUE(waitUntil([&] { return picturesSettled(app); }, kavri::testing::kPicturesWaitMs));
    saveShot(app, "demo_detail_comments.png");
    DesktopShell::readerVisibilityHook = savedHook;
}
