// The activity entry page against the local service: the entry with the member's like, favourite,
// vote and follow, the author's menu, the comments with their order, pins, deletes, replies and
// voice clips, and the activity's other entries.
#include "kavri_app/pages/home/activities/portfolio/activities_portfolio_controller.h"
#include "kavri_app/pages/home/activities/portfolio/activities_portfolio_page.h"
#include "pages/topic_pages_fixture.h"

#include <QLabel>
#include <QStackedWidget>

using namespace kavri;
using kavri::testing::waitUntil;

namespace {

class ActivityEntry : public kavri::testing::TopicPagesFixture {
protected:
    ActivitiesPortfolioPage* openEntry(const QString& pid, const QString& aid, const QString& timeTag) {
        auto* page = openRoute<ActivitiesPortfolioPage>(
            "/activities/portfolio", PageName::ActivitiesPortfolioPage,
            BindingName::ActivitiesPortfolioBinding, {{"pid", pid}, {"aid", aid}, {"timeTag", timeTag}});
        EXPECT_TRUE(waitUntil([page] { return page->controller()->loads() > 0; }));
        settle();
        return page;
    }
};

} // namespace

TEST_F(ActivityEntry, LookOfAnEntry) {
    ActivitiesPortfolioPage* page = openEntry("24101", "78", "1");
    ASSERT_TRUE(page->controller()->detail);
    ASSERT_TRUE(waitUntil([page] {
        auto* l = page->controller()->comments();
        return l && !l->pagingState().isFirstLoad;
    }));
    shot(page, "activity_entry");
    page->foldHeader(1e6);
    shot(page, "activity_entry_folded");
}
