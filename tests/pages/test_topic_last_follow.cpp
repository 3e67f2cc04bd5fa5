// The latest followers of a topic, by the route's parameters, against the local service.
#include "kavri_app/pages/home/topic/last_follow/last_follow.h"
#include "pages/topic_pages_fixture.h"
#include "support/await.h"

using namespace kavri;
using kavri::testing::await;
using kavri::testing::waitUntil;

namespace {

class TopicLastFollow : public kavri::testing::TopicPagesFixture {
protected:
    // Returns only after the first load has finished and the UI has settled, so tests can read the
    // logic and the widgets at once. A timeout is reported through EXPECT_TRUE, since gtest's
    // ASSERT macros cannot be used in a function that returns a value.
    LastFollowView* openFollowers(const QMap<QString, QString>& parameters) {
        auto* page = openRoute<LastFollowView>("/topic/lastFollow", PageName::LastFollowView,
                                               BindingName::LastFollowBinding, parameters);
        EXPECT_TRUE(waitUntil([page] { return page->logic()->loads() > 0; }));
        settle();
        return page;
    }
};

TEST_F(TopicLastFollow, TheFollowersOfATopicUnderItsName) {
    LastFollowView* page = openFollowers({{"id", "300"}, {"name", "每日一画"}});
    EXPECT_EQ(lastSent("LASTFOLLOWMEMBERS").value("id"), "300");
    EXPECT_EQ(page->logic()->title(), "# 每日一画 #");
    EXPECT_FALSE(page->logic()->followers().isEmpty());
    // One row widget per follower, so the view is checked against the loaded list.
    EXPECT_EQ(page->findChildren<QWidget*>("lastFollower").size(), page->logic()->followers().size());
    shot(page, "topic_last_follow");
}

// Without parameters: topic id "" and only the two marks; an empty answer leaves no stale rows.
TEST_F(TopicLastFollow, NoNameAndAnEmptyAnswer) {
    LastFollowView* page = openFollowers({});
    EXPECT_EQ(lastSent("LASTFOLLOWMEMBERS").value("id"), "");
    EXPECT_EQ(page->logic()->title(), "#  #");
    // Set after the page opened, so the empty answer meets the explicit loadData() below, not the
    // opening load.
    service.fault({{"command", "LASTFOLLOWMEMBERS"}, {"body", R"({"Result":1,"Message":"成功","Data":[]})"}});
    await(page->logic()->loadData());
    settle();
    EXPECT_TRUE(page->logic()->followers().isEmpty());
    // Rows may be gone or merely hidden; testing isEmpty() first keeps first() off an empty list.
    EXPECT_TRUE(page->findChildren<QWidget*>("lastFollower").isEmpty() ||
                !page->findChildren<QWidget*>("lastFollower").first()->isVisibleTo(page));
}

} // namespace
