// The activities tab, an activity, one of its entries and a topic in the real program, signed in
// as the demo account on the desktop shell: each opens by its route in the reader column with
// its lists from the local service. Screenshots in build/test_output (demo_activities_tab.png,
// demo_activity_detail.png, demo_activity_entry.png, demo_topic_detail.png).
#include "app/demo_session.h"
#include "kavri_app/component/logic/activity_logic.h"
#include "kavri_app/desktop/shell/desktop_shell.h"
#include "kavri_app/manager/desktop/content_reader_controller.h"
#include "kavri_app/pages/home/activities/detail/activities_detail_controller.h"
#include "kavri_app/pages/home/activities/detail/activities_detail_page.h"
#include "kavri_app/pages/home/activities/index/activities_index_controller.h"
#include "kavri_app/pages/home/activities/index/activities_index_page.h"
#include "kavri_app/pages/home/activities/portfolio/activities_portfolio_controller.h"
#include "kavri_app/pages/home/activities/portfolio/activities_portfolio_page.h"
#include "kavri_app/pages/home/dynamic/home/home_pop_dialog.h"
#include "kavri_app/pages/home/index/home_index_controller.h"
#include "kavri_app/pages/home/topic/detail/topic_detail_controller.h"
#include "kavri_app/pages/home/topic/detail/topic_detail_page.h"

using namespace kavri;
using kavri::testing::picturesSettled;
using kavri::testing::saveShot;
using kavri::testing::waitUntil;

namespace {

template <class Page> Page* shownPage(QWidget* window) {
    for (Page* page : window->findChildren<Page*>())
        if (page->isVisibleTo(window) && page->controller())
            return page;
    return nullptr;
}

void closeDailyPop(QWidget* window) {
    if (waitUntil([&] { return window->findChild<HomePopDialog*>() != nullptr; }, 8000))
        window->findChild<HomePopDialog*>()->closeButtonTap();
    waitUntil([&] { return window->findChild<HomePopDialog*>() == nullptr; });
}

} // namespace

TEST(TopicsDemo, TheActivityAndTopicPagesOpenInTheReaderColumn) {
    kavri::testing::DemoSession demo;
    ASSERT_NO_FATAL_FAILURE(demo.signIn());
    closeDailyPop(demo.app);
    // The offscreen screen cannot grow the window for the reader, so the program would hand the
    // reader to a window of its own; here it stays a column of this window.
    const auto savedHook = DesktopShell::readerVisibilityHook;
    DesktopShell::readerVisibilityHook = nullptr;
    demo.app->resize(1760, 900);
    ASSERT_NE(demo.app->findChild<DesktopShell*>(), nullptr);

    // The home page's "赛事" tab: the official contests load once shown.
    auto* home = di().find<HomeIndexController>();
    ASSERT_NE(home, nullptr);
    home->setCurPage(1);
    ActivitiesIndexPage* tab = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (tab = shownPage<ActivitiesIndexPage>(demo.app)) != nullptr; }));
    auto* official = di().find<ActivityLogic>(QLatin1String(ActivitiesIndexController::kOfficialAll));
    ASSERT_NE(official, nullptr);
    ASSERT_TRUE(waitUntil([&] { return !official->pagingState().dataList.isEmpty(); }));
    waitUntil([&] { return picturesSettled(demo.app); }, kavri::testing::kPicturesWaitMs);
    saveShot(demo.app, "demo_activities_tab.png");

    // An activity by its route: the reader column shows it with its entries.
    demo.nav->toNamed(QStringLiteral("/activities/detail?apid=77&timeTag=1"));
    ActivitiesDetailPage* activity = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        activity = shownPage<ActivitiesDetailPage>(demo.app);
        return activity && activity->controller()->detail();
    }));
    ASSERT_TRUE(ContentReaderController::to() && ContentReaderController::to()->current());
    EXPECT_EQ(ContentReaderController::to()->current()->type(), ContentType::activitiesDetail);
    activity->selectTab(1);
    ASSERT_TRUE(waitUntil([&] {
        auto* entries = activity->controller()->entries();
        return entries && !entries->pagingState().dataList.isEmpty();
    }));
    waitUntil([&] { return picturesSettled(demo.app); }, kavri::testing::kPicturesWaitMs);
    saveShot(demo.app, "demo_activity_detail.png");

    // One of its entries, with its comments.
    demo.nav->toNamed(QStringLiteral("/activities/portfolio?pid=24001&aid=77&timeTag=2"));
    ActivitiesPortfolioPage* entry = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        entry = shownPage<ActivitiesPortfolioPage>(demo.app);
        auto* comments = entry ? entry->controller()->comments() : nullptr;
        return entry && entry->controller()->detail() && comments &&
               !comments->pagingState().dataList.isEmpty();
    }));
    EXPECT_EQ(ContentReaderController::to()->current()->type(), ContentType::activitiesPortfolio);
    waitUntil([&] { return picturesSettled(demo.app); }, kavri::testing::kPicturesWaitMs);
    saveShot(demo.app, "demo_activity_entry.png");

    // The activity's topic, with its hot posts.
    demo.nav->toNamed(QStringLiteral("/topic/detail?id=300&timeTag=3"));
    TopicDetailPage* topic = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        topic = shownPage<TopicDetailPage>(demo.app);
        auto* hot = topic ? topic->controller()->hotList() : nullptr;
        return topic && topic->controller()->topicModel() && hot && !hot->pagingState().dataList.isEmpty();
    }));
    EXPECT_EQ(ContentReaderController::to()->current()->type(), ContentType::topic);
    waitUntil([&] { return picturesSettled(demo.app); }, kavri::testing::kPicturesWaitMs);
    saveShot(demo.app, "demo_topic_detail.png");
    DesktopShell::readerVisibilityHook = savedHook;
}
