// Topic rows, story cards with their own like count, activity cards with the management
// buttons and the activity entry tile.
#include "card_route_log.h"
#include "support/local_service_fixture.h"

#include "kavri_app/component/widgets/topic_cards.h"
#include "kavri_app/theme/theme_config.h"

using namespace kavri;
using namespace kavri::testing;
using namespace Qt::StringLiterals;

namespace {

// The coroutine never suspends and a QCoro task starts at once, so `asked` already holds the id
// when the call returns. That lets the story test check it right after a tap. The id is taken by
// value and lives in the coroutine's own frame.
QCoro::Task<bool> storyLikeAnswer(bool yes, QStringList* asked, QString id) {
    *asked << id;
    co_return yes;
}

// Only the group varies between callers. The activity test reads the other values back: 342 among
// the shown texts, 61 in the detail route and in the delete callback.
ActivityListModel activity(const char* group) {
    ActivityListModel m;
    m.id = u"61"_s;
    m.Title = u"冬日插画大赛"_s;
    m.State = u"2"_s;
    m.StateTitle = u"进行中"_s;
    m.MemberCount = u"128"_s;
    m.Works_Num = u"342"_s;
    m.GroupId = QString::fromUtf8(group);
    return m;
}

} // namespace

using TopicCardTest = ListCardTest;

// The name is 15 characters long. The row keeps the first 13 and then adds "...#".
TEST_F(TopicCardTest, TopicRowShowsItsNameCountersAndTheEmptyPicture) {
    TopicListModel m;
    m.id = u"5"_s;
    m.tName = u"一二三四五六七八九十一二三四五"_s;
    m.vpic = QList<VpicEntity>();
    QList<QString> tapped;
    TopicCard card([&](const TopicListModel& t) { tapped << *t.id; });
    card.setFixedWidth(375);
    card.bind(m);
    EXPECT_EQ(TopicCard::shownName(m), u"一二三四五六七八九十一二三...#"_s);
    // No counts: no lines for them, never a made-up "0 浏览".
    EXPECT_FALSE(card.shownTexts().join(u'|').contains(u"浏览"_s));
    EXPECT_FALSE(card.shownTexts().join(u'|').contains(u"参与"_s));
    // None of these is a whole number from zero up, so the views line goes. Each count is judged
    // alone: the 7 beside it still gives its line.
    for (const char* none : {"abc", "null", "-1", "1.5", "NaN"}) {
        TopicListModel h = m;
        h.viewNum = QString::fromUtf8(none);
        h.ContactNum = u"7"_s;
        card.bind(h);
        EXPECT_FALSE(card.shownTexts().join(u'|').contains(u"浏览"_s)) << none;
        // This matches one whole shown text, while the joined string above is searched for a
        // fragment inside any of them.
        EXPECT_TRUE(card.shownTexts().contains(u"7 参与"_s)) << none;
    }
    // Back to the record without counts, so the picture and tap checks don't run on the loop's
    // last one.
    card.bind(m);
    // No pictures: the empty picture, which starts no load.
    EXPECT_EQ(card.laidOut().steps.front().kind, cards::Step::picture);
    EXPECT_EQ(card.laidOut().steps.front().value, QString());
    EXPECT_EQ(card.pendingPictures(), 0);
    card.tapAt(QPoint(200, 30));
    EXPECT_EQ(tapped, QList<QString>{u"5"_s});
    EXPECT_EQ(TopicCard::detailRoute(m, u"T"_s), u"/topic/detail?id=5&timeTag=T"_s);
    EXPECT_TRUE(nav.routes.isEmpty()); // the row has no tap of its own
}

TEST_F(TopicCardTest, StoryLikeCountIsTheCardsOwnAndMovesOnlyWhenTheServerAgrees) {
    OcStoryModel m;
    m.id = u"s9"_s;
    m.Title = u"雨夜的来信"_s;
    m.Contents = u"她把信纸折成小船，放进了门前的水洼。"_s;
    m.FirstName = u"白鸦的作者"_s;
    m.UpNum = u"很多"_s;
    m.IsMeLiked = u"0"_s;
    QStringList asked;
    bool yes = true;
    // `yes` is captured by reference and read at each tap, so setting it to false further down
    // changes the answer of this same card.
    TopicStoryCard card({.onLike = [&](QString id) { return storyLikeAnswer(yes, &asked, id); }});
    card.setFixedWidth(375);
    card.bind(m);
    card.show();
    // This pointer is used across every later bind, so the card must keep the one control and
    // update it, not build another.
    cards::LikeControl* like = card.likeControl();
    ASSERT_TRUE(like && like->isVisible());
    EXPECT_EQ(like->count(), 0); // not a number: 0
    like->tap();
    EXPECT_EQ(asked, QStringList{u"s9"_s});
    EXPECT_TRUE(like->liked());
    EXPECT_EQ(like->count(), 1);
    sched.advance(1000); // the burst ends
    // The list rebuilds with the server's stale record: the card keeps its own count.
    card.bind(m);
    EXPECT_TRUE(like->liked());
    EXPECT_EQ(like->count(), 1);
    // The second tap takes the like back through the same callback: a second request, and the
    // count goes from 1 to 0.
    like->tap();
    EXPECT_EQ(asked.size(), 2);
    EXPECT_FALSE(like->liked());
    EXPECT_EQ(like->count(), 0);
    sched.advance(500); // the count's own animation ends; taps in between are ignored
    yes = false;
    // The third request is sent but refused, so the heart and the count stay as they were. Without
    // the advance above, this tap would be ignored and `asked` would stay at 2.
    like->tap();
    EXPECT_EQ(asked.size(), 3);
    EXPECT_FALSE(like->liked());
    EXPECT_EQ(like->count(), 0);
    // Another story starts from its own record.
    OcStoryModel other = m;
    other.id = u"s10"_s;
    other.UpNum = u"7"_s;
    other.IsMeLiked = u"1"_s;
    // The kept count belongs to one story id. Going from s9 to s10 drops it, and the record's 7
    // and its like are taken over.
    card.bind(other);
    EXPECT_TRUE(like->liked());
    EXPECT_EQ(like->count(), 7);
    EXPECT_EQ(TopicStoryCard::storyRoute(other, u"雨 天"_s, u"T"_s),
              u"/oc/story/detail?id=s10&timeTag=T&tagName=%E9%9B%A8%20%E5%A4%A9"_s);
}

TEST_F(TopicCardTest, ActivityCardCountersButtonsAndItsOwnTap) {
    struct Row {
        const char* group;
        QString works;
    } rows[] = {{"unlimited", u"  投稿数 "_s}, {"photo", u"  作品数 "_s}, {"", u"  作品数 "_s}};
    // Only the "unlimited" group changes the label of the works count. The spaces in the label
    // count too, since a whole shown text is compared.
    for (const Row& r : rows) {
        ActivitiesCard card;
        card.setFixedWidth(375);
        card.bind(activity(r.group));
        EXPECT_TRUE(card.shownTexts().contains(r.works)) << r.group;
        EXPECT_TRUE(card.shownTexts().contains(u"342"_s));
        EXPECT_FALSE(card.regionRect(u"edit"_s)) << r.group;
    }
    EXPECT_EQ(ActivitiesCard::stateColour(u"3"_s), ThemeConfig::buttonLostFocus);
    EXPECT_EQ(ActivitiesCard::stateColour(u"2"_s), ThemeConfig::buttonPrimary);
    EXPECT_EQ(ActivitiesCard::stateColour(u"1"_s), ThemeConfig::buttonSpecial);

    QStringList edited;
    // `onDelete` is left unset here, yet the delete button is still laid out: the next tap needs
    // its rectangle.
    ActivitiesCard manage(
        {.manage = true, .onEdit = [&](const ActivityListModel& m) { edited << *m.Title; }});
    manage.setFixedWidth(375);
    manage.bind(activity("photo"));
    manage.tapAt(manage.regionRect(u"delete"_s)->center()); // no callback: nothing, not even the detail
    EXPECT_TRUE(nav.routes.isEmpty());
    manage.tapAt(manage.regionRect(u"edit"_s)->center());
    EXPECT_EQ(edited, QStringList{u"冬日插画大赛"_s});
    EXPECT_TRUE(nav.routes.isEmpty());
    // A point outside both buttons falls through to the card's own tap, which opens the detail.
    manage.tapAt(QPoint(100, 60));
    EXPECT_EQ(nav.last(), u"/activities/detail?apid=61&timeTag=T"_s);
    QStringList deleted;
    ActivitiesCard withDelete({.manage = true, .onDelete = [&](QString id) { deleted << id; }});
    withDelete.setFixedWidth(375);
    withDelete.bind(activity("photo"));
    withDelete.tapAt(withDelete.regionRect(u"delete"_s)->center());
    EXPECT_EQ(deleted, QStringList{u"61"_s});
    // The one route is still that of the earlier card's tap; deleting opened nothing.
    EXPECT_EQ(nav.routes.size(), 1);
}

TEST_F(TopicCardTest, ActivityEntryTileCountsAndRoute) {
    ActivityPortfolioModel m;
    m.id = u"700"_s;
    m.Aid = u"61"_s;
    m.Title = u"雪夜"_s;
    m.ViewNum = u"88"_s;
    MbrEntity author;
    author.firstname = u"青柠画师"_s;
    m.mbr = author;
    m.EditTime = u"12-08"_s;
    ActivitiesPortfolioCard card;
    card.setFixedWidth(180);
    card.bind(m);
    const QStringList shown = card.shownTexts();
    EXPECT_TRUE(shown.contains(u"0P"_s));
    EXPECT_TRUE(shown.contains(u"88"_s));
    // Whole texts are counted, so the "0P" above is not a third match.
    EXPECT_EQ(shown.count(u"0"_s), 2); // comments and likes without values
    EXPECT_TRUE(shown.contains(u"12-08"_s));
    // The entry's own id goes out as `pid` and the activity's as `aid`; swapping them would open
    // the wrong page.
    EXPECT_EQ(ActivitiesPortfolioCard::entryRoute(m, u"T"_s),
              u"/activities/portfolio?pid=700&aid=61&timeTag=T"_s);
}
