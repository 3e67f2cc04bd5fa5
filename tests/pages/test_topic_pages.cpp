// The topic detail page against the local service: the header by the kind of topic, the tabs and
// the feeds under them, follows and blocks, the role sheet and the events it follows.
#include "kavri_app/pages/home/topic/detail/topic_detail_controller.h"
#include "kavri_app/pages/home/topic/detail/topic_detail_page.h"
#include "pages/topic_pages_fixture.h"

#include <QLabel>
#include <QStackedWidget>

using namespace kavri;
using kavri::testing::waitUntil;

namespace {

class TopicPages : public kavri::testing::TopicPagesFixture {
protected:
    TopicDetailPage* openTopic(const QString& id, const QString& timeTag, const QString& isNew = {}) {
        QMap<QString, QString> p{{"id", id}, {"timeTag", timeTag}};
        if (!isNew.isEmpty())
            p.insert("isNew", isNew);
        auto* page = openRoute<TopicDetailPage>("/topic/detail", PageName::TopicDetailPage,
                                                BindingName::TopicDetailBinding, p);
        EXPECT_TRUE(waitUntil([page] { return page->controller()->loads() > 0; }));
        settle();
        return page;
    }
};

} // namespace

TEST_F(TopicPages, LookOfTheTopics) {
    TopicDetailPage* page = openTopic("300", "1");
    ASSERT_TRUE(page->controller()->topicModel);
    ASSERT_TRUE(waitUntil([page] {
        auto* l = page->controller()->hotList();
        return l && !l->pagingState().isFirstLoad;
    }));
    shot(page, "topic_ordinary");
    TopicDetailPage* oc = openTopic("301", "2");
    shot(oc, "topic_oc");
    TopicDetailPage* super = openTopic("302", "3");
    super->selectTab(4);
    shot(super, "topic_super_activities");
}
