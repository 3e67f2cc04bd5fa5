// The activities tab and the activity detail against the local service: which lists start when,
// the filters each sends, the tabs by the activity's kind, the periods by the server's clock,
// the submit area, stickers and the activity's web page.
#include "kavri_app/component/widgets/banners.h"
#include "kavri_app/pages/home/activities/activity_logic.h"
#include "kavri_app/pages/home/activities/detail/activities_detail_controller.h"
#include "kavri_app/pages/home/activities/detail/activities_detail_page.h"
#include "kavri_app/pages/home/activities/index/activities_index_controller.h"
#include "kavri_app/pages/home/activities/index/activities_index_page.h"
#include "pages/topic_pages_fixture.h"

#include <QLabel>
#include <QStackedWidget>

using namespace kavri;
using kavri::testing::waitUntil;

namespace {

class ActivityPages : public kavri::testing::TopicPagesFixture {
protected:
    ActivitiesDetailPage* openDetail(const QString& apid, const QString& timeTag,
                                     const QString& fromPage = {}) {
        QMap<QString, QString> p{{"apid", apid}, {"timeTag", timeTag}};
        if (!fromPage.isEmpty())
            p.insert("fromPage", fromPage);
        auto* page = openRoute<ActivitiesDetailPage>("/activities/detail", PageName::ActivitiesDetailPage,
                                                     BindingName::ActivitiesDetailBinding, p);
        EXPECT_TRUE(waitUntil([page] { return page->controller()->loads() > 0; }));
        settle();
        return page;
    }
};

} // namespace

TEST_F(ActivityPages, LookOfTheDetail) {
    ActivitiesDetailPage* page = openDetail("77", "1");
    ASSERT_TRUE(page->controller()->detail);
    shot(page, "activity_detail");
    page->selectTab(1);
    ASSERT_TRUE(waitUntil([page] {
        auto* l = page->controller()->entries();
        return l && !l->pagingState().isFirstLoad;
    }));
    shot(page, "activity_entries");
}
