// A topic's clock-in and its manager's pages in the real program, signed in as the demo account on
// the desktop shell: the clock-in page and the goods application open in the content area, the
// activity management and the goods review over the window, each with its data from the local
// service. Screenshots in build/test_output (demo_topic_clock_in.png, demo_topic_activities.png).
#include "app/demo_session.h"
#include "kavri_app/component/logic/activity_logic.h"
#include "kavri_app/component/widgets/topic_cards.h"
#include "kavri_app/desktop/shell/desktop_shell.h"
#include "kavri_app/manager/desktop/third_column_controller.h"
#include "kavri_app/pages/home/dynamic/home/home_pop_dialog.h"
#include "kavri_app/pages/home/topic/activity/topic_activity_view.h"
#include "kavri_app/pages/home/topic/clock_in/topic_clock_in_view.h"
#include "kavri_app/pages/home/topic/goods/topic_goods_view.h"

using namespace kavri;
using kavri::testing::picturesSettled;
using kavri::testing::saveShot;
using kavri::testing::waitUntil;

namespace {

// Returns the first page of the type that is visible within the window and already has its logic,
// otherwise null. Visibility is judged relative to the window, so a page kept behind another one
// is passed over. Callers run it inside waitUntil, since a page is found some time after its route
// is asked for.
template <class Page> Page* clockInDemoPage(QWidget* window) {
    for (Page* page : window->findChildren<Page*>())
        if (page->isVisibleTo(window) && page->logic())
            return page;
    return nullptr;
}

} // namespace

TEST(TopicClockInDemo, ClockInAndTheManagersPagesOpenWithTheirData) {
    kavri::testing::DemoSession demo;
    ASSERT_NO_FATAL_FAILURE(demo.signIn());
    // The pop-up may not come at all, so its absence after eight seconds is no failure. When it
    // does come it is closed first, to leave the pages under it free.
    if (waitUntil([&] { return demo.app->findChild<HomePopDialog*>() != nullptr; }, 8000))
        demo.app->findChild<HomePopDialog*>()->closeButtonTap();
    demo.app->resize(1760, 900);
    ASSERT_NE(demo.app->findChild<DesktopShell*>(), nullptr);

    // The route's id picks the topic and isSuper=1 opens it as the manager sees it.
    demo.nav->toNamed(QStringLiteral("/topic/clockIn?id=302&isSuper=1"));
    TopicClockInView* clockIn = nullptr;
    // The record and the rewards arrive separately, so both are waited for; ten rewards are what
    // the local service gives for this topic.
    ASSERT_TRUE(waitUntil([&] {
        clockIn = clockInDemoPage<TopicClockInView>(demo.app);
        return clockIn && clockIn->logic()->record() && clockIn->logic()->rewards().size() == 10;
    }));
    ASSERT_TRUE(ThirdColumnController::to() && ThirdColumnController::to()->current());
    EXPECT_EQ(ThirdColumnController::to()->current()->type(), ContentType::topicClockIn);
    // The stack still holds the home route alone: the page went into the content area and was not
    // pushed over the window.
    EXPECT_EQ(demo.nav->stack(), QStringList{"/home"});
    waitUntil([&] { return picturesSettled(demo.app); }, kavri::testing::kPicturesWaitMs);
    saveShot(demo.app, "demo_topic_clock_in.png");

    demo.nav->toNamed(QStringLiteral("/topic/relatedProduct?id=302"));
    TopicRelatedProductView* related = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        related = clockInDemoPage<TopicRelatedProductView>(demo.app);
        return related && !related->logic()->goods().isEmpty();
    }));
    EXPECT_EQ(ThirdColumnController::to()->current()->type(), ContentType::topicRelatedProduct);

    demo.nav->toNamed(QStringLiteral("/topic/activityManagement?id=302&timeTag=7"));
    TopicActivityManagementView* activities = nullptr;
    // The list's logic is registered under a tag that the page's own logic supplies, so the page
    // has to be found before the list can be looked up. The wait ends when the list holds rows.
    ASSERT_TRUE(waitUntil([&] {
        activities = clockInDemoPage<TopicActivityManagementView>(demo.app);
        auto* list = activities ? di().find<ActivityLogic>(activities->logic()->listTag()) : nullptr;
        return list && !list->pagingState().dataList.isEmpty();
    }));
    // Here the route itself changes, unlike the two pages before, because the management page
    // opens over the window.
    EXPECT_EQ(demo.nav->currentRoute(), "/topic/activityManagement");
    // Rows in the data do not mean cards on the page yet, so a visible card is waited for as well.
    EXPECT_TRUE(waitUntil([&] {
        for (ActivitiesCard* card : activities->findChildren<ActivitiesCard*>())
            if (card->isVisibleTo(activities))
                return true;
        return false;
    }));
    waitUntil([&] { return picturesSettled(demo.app); }, kavri::testing::kPicturesWaitMs);
    saveShot(demo.app, "demo_topic_activities.png");
}
