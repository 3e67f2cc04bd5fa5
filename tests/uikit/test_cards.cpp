// The post card and the card kit: navigation by kind, the image grid, the action sheet, likes
// that wait for the server, and route values that stay whole.
#include "support/await.h"
#include "support/local_service_fixture.h"
#include "support/route_log.h"
#include "widget_fakes.h"

#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/component/widgets/comment_audio.h"
#include "kavri_app/component/widgets/dynamic_card.h"
#include "kavri_app/component/widgets/dynamic_double_row_card.h"
#include "kavri_app/component/widgets/illustration_card.h"
#include "kavri_app/component/widgets/topic_widget.h"
#include "theme_switch.h"

#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/models/dynamic_tipping.h"
#include "kavri_app/platform/scheduler.h"
#include "kavri_app/service/api_service.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"
#include <QApplication>

#include <QClipboard>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QTest>
#include <QUrlQuery>
#include <algorithm>
#include <gtest/gtest.h>

using namespace kavri;
using namespace kavri::testing;
using namespace Qt::StringLiterals;

namespace {

// Finished task for callbacks that must return a QCoro task but have nothing to wait for. Lambdas
// that return it are plain functions, not coroutines, so they do their work before the caller gets
// the task back.
QCoro::Task<void> done() {
    co_return;
}

// Drops the time tag so routes compare as text.
QString stripTag(QString route) {
    // Only the tag itself is cut, wherever it stands. "/a?timeTag=5&id=1" becomes "/a?id=1", and
    // "/a?id=1&timeTag=5" becomes "/a?id=1". A route without a tag comes back as it was.
    const qsizetype at = route.indexOf(u"timeTag="_s);
    if (at < 0)
        return route;
    const qsizetype end = route.indexOf(u'&', at);
    // With a further parameter behind it, the tag goes together with the '&' that follows, hence
    // the + 1. As the last parameter it is cut to the end of the text.
    route.remove(at, end < 0 ? route.size() - at : end - at + 1);
    // A tag cut from the end leaves the separator that stood before it, '&' or '?', which would
    // make the comparison fail.
    if (route.endsWith(u'&') || route.endsWith(u'?'))
        route.chop(1);
    return route;
}

// Builds the record that the tests start from: an unpinned, unlocked post by member 42 that
// belongs to someone else. The post's id 101 and its item's id 777 differ on purpose, so an
// expected route shows which of the two a card used.
DynamicListModel post(const QString& kind, int pictures = 0) {
    DynamicListModel p;
    p.id = u"101"_s;
    p.GroupId = kind;
    p.AttrId = u"777"_s;
    p.MemberId = u"42"_s;
    p.mbr_id = u"42"_s;
    p.mbr_FirstName = u"青柠画师"_s;
    p.vdate = u"2026-12-01 10:00"_s;
    p.BriefDescription_cn = u"今天画了一张新图"_s;
    p.gameState = u"2"_s;
    // The text "null" stands for a missing value here: the games route built from this record ends
    // in an empty "aid=". Tests that need an activity entry put "5" in its place.
    p.Aid = u"null"_s;
    p.isMyself = u"0"_s;
    p.UpNum = u"7"_s;
    p.up_on = u""_s;
    p.isVideo = u"0"_s;
    QList<VpicEntity> media;
    for (int i = 0; i < pictures; ++i) {
        VpicEntity v;
        v.vpic = QString(); // no loads start: the layout alone is under test
        media << v;
    }
    // The list is set even when it has no pictures, so tests may dereference the optional without
    // a check.
    p.vpic = media;
    p.aites = QList<AitesNameEntity>();
    p.talks = QList<TopicNameEntity>();
    return p;
}

// Puts fakes for navigation, toasts and time into the dependency container for one test. The
// container refers to the fixture's own members, and time moves only when a test calls advance on
// the scheduler, so half-second and one-second effects are checked without real waiting.
class CardTest : public ::testing::Test {
protected:
    void SetUp() override {
        di().putRef<Navigation>(&navStore);
        di().putRef<Feedback>(&toastStore);
        di().putRef<Scheduler>(&schedStore);
    }
    // GoogleTest calls this before the fixture's members are destroyed, so the container is not
    // left with references to dead fakes. Clearing the confirm presenter matters as well: tests
    // install lambdas that capture their own locals by reference.
    void TearDown() override {
        di().remove<Navigation>();
        di().remove<Feedback>();
        di().remove<Scheduler>();
        setConfirmPresenter({});
    }
    RouteLog navStore;
    Toasts toastStore;
    ManualScheduler schedStore;
    RouteLog* nav = &navStore;
    Toasts* toasts = &toastStore;
    ManualScheduler* sched = &schedStore;
};

} // namespace

// Checks the static route choice for each kind first, then the same choice through real taps on a
// bound card.
TEST_F(CardTest, NavigationByKind) {
    struct Row {
        const char* kind;
        const char* whole;
        bool comment;
    };
    // Which id is expected depends on the kind: stories and goods open by the item's 777, while
    // activities, plain posts and photos open by the post's 101. Manga carries its id in the
    // arguments instead of the route. An unknown kind falls back to the portfolio page but gets no
    // comment target.
    const Row rows[] = {
        {"games", "/activities/portfolio?pid=101&state=2&aid=", true},
        {"object", "/dynamic/detail?id=101&from=", true},
        {"manga", "/comic/reader", true},
        {"OCStory", "/oc/story/detail?id=777", true},
        {"mbshop", "/chowk/goods/detail?id=777", true},
        {"photo", "/portfolio/detail?id=101", true},
        {"somethingNew", "/portfolio/detail?id=101", false},
    };
    for (const Row& r : rows) {
        const DynamicListModel p = post(QString::fromUtf8(r.kind));
        // The "9" differs from the author's 42, so these rows are read by someone else. The manga
        // check below passes "42" instead and expects "secure" to be false.
        const auto whole = DynamicCard::wholeCardTarget(p, {}, u"9"_s, u"T"_s);
        ASSERT_TRUE(whole) << r.kind;
        EXPECT_EQ(stripTag(whole->route), QString::fromUtf8(r.whole)) << r.kind;
        EXPECT_EQ(DynamicCard::commentTarget(p, {}, u"9"_s, u"T"_s).has_value(), r.comment) << r.kind;
    }
    const auto manga = DynamicCard::wholeCardTarget(post(u"manga"_s), {}, u"42"_s, u"T"_s);
    EXPECT_EQ(manga->arguments.value(u"id"_s).toString(), u"777"_s);
    EXPECT_FALSE(manga->arguments.value(u"secure"_s).toBool()); // the reader's own chapter

    // Through the card: a tap on the body opens the post; the comment counter too; the counter
    // row between its controls opens nothing.
    DynamicCard card;
    card.resize(375, 10);
    card.bind(post(u"object"_s, 1));
    // The height depends on the bound content, so the card is bound first and sized afterwards;
    // the regions tapped below rest on that layout.
    card.resize(375, card.heightForWidth(375));
    // Three pixels above the bottom edge and five from the left lies outside the card's controls,
    // so the tap counts as one on the body.
    card.tapAt(QPoint(5, card.height() - 3));
    ASSERT_EQ(nav->routes.size(), 1);
    EXPECT_EQ(stripTag(nav->routes[0]), u"/dynamic/detail?id=101&from="_s);
    card.tapAt(card.regionRect(u"comments"_s)->center());
    EXPECT_EQ(nav->routes.size(), 2);
    const QRect row = *card.regionRect(u"counterRow"_s);
    // A third of the row's width less four pixels falls in a gap between two counters. The number
    // of routes must stay at 2.
    card.tapAt(QPoint(row.left() + row.width() / 3 - 4, row.center().y()));
    EXPECT_EQ(nav->routes.size(), 2);
}

TEST_F(CardTest, DetailAndLockedCardsDoNotOpen) {
    // With isDetail the card is the head of the post's own page, so a tap on its body has nowhere
    // to go and the more button is absent.
    DynamicCardOptions detail;
    detail.isDetail = true;
    DynamicCard head(detail);
    head.bind(post(u"object"_s));
    head.resize(375, head.heightForWidth(375));
    head.tapAt(QPoint(5, head.height() - 3));
    EXPECT_TRUE(nav->routes.isEmpty());
    EXPECT_FALSE(head.hasMoreButton());

    DynamicListModel locked = post(u"photo"_s, 3);
    DynamicTipping tip;
    tip.TipId = u"0"_s;
    tip.Cate = u"monthly"_s;
    tip.Price = u"6"_s;
    // A tipping entry with IsUnlock "0" is what locks the post. Its body then takes no taps, and
    // just the unlock button leads on.
    tip.IsUnlock = u"0"_s;
    locked.Tippings = QList<DynamicTipping>{tip};
    DynamicCard card;
    card.bind(locked);
    card.resize(375, card.heightForWidth(375));
    card.tapAt(QPoint(5, card.height() - 3));
    EXPECT_TRUE(nav->routes.isEmpty());
    card.tapAt(card.regionRect(u"unlock"_s)->center());
    ASSERT_EQ(nav->routes.size(), 1);
    // A TipId of "0" names no particular plan, so the button opens the creator's tipping page.
    // With a real plan id, such as the "12" given to unlockRoute below, the route is the checkout
    // with that tipId.
    EXPECT_EQ(stripTag(nav->routes[0]), u"/creatorDonation/tipping?taId=42"_s);
    // The kind decides the label's form: "monthly" adds the amount and "/月", "alone" adds the bare
    // amount, and a kind that is neither drops the amount altogether.
    EXPECT_EQ(cards::tippingText(u"monthly"_s, u"6"_s), u"发电解锁 ¥6/月"_s);
    EXPECT_EQ(cards::tippingText(u"alone"_s, u"6"_s), u"发电解锁 ¥6"_s);
    EXPECT_EQ(cards::tippingText(u"other"_s, u"6"_s), u"发电解锁"_s);
    EXPECT_EQ(cards::unlockRoute(u"12"_s, u"42"_s, u"T"_s), u"/creatorDonation/checkout?tipId=12&taId=42"_s);
}

// A voice post whose clip address is missing shows the player, reading "0″", over its cover or
// alone; a click on it plays nothing and does not open the post, while the body still does.
TEST_F(CardTest, AVoicePostWithoutAClipShowsThePlayerWhoseClickOpensNothing) {
    struct Row {
        const char* name;
        int pictures;
        QString cover;
        QSize player;
    };
    // The cover decides the player's size: 114 by 32 over a cover, 94 by 28 when it stands alone.
    // A media entry with neither cover nor clip counts the same as no entry.
    const Row rows[] = {
        {"no entry", 0, QString(), QSize(94, 28)},
        {"an entry without cover or clip", 1, QString(), QSize(94, 28)},
        {"a cover, no clip", 1, u"pic/voice_cover.jpg"_s, QSize(114, 32)},
    };
    for (const Row& r : rows) {
        DynamicListModel voice = post(u"object"_s, r.pictures);
        // The value "2" marks a voice post; post() sets "0".
        voice.isVideo = u"2"_s;
        if (r.pictures > 0) {
            QList<VpicEntity> media = *voice.vpic;
            media[0].vpic = r.cover;
            media[0].uri = QString();
            voice.vpic = media;
        }
        QWidget window;
        // The window owns the card and deletes it at the end of each pass. The card needs a shown
        // window because isVisible() is true only when every ancestor is shown as well.
        auto* card = new DynamicCard({}, &window);
        card->bind(voice);
        card->setGeometry(0, 0, 375, card->heightForWidth(375));
        window.resize(375, card->height());
        window.show();
        auto* player = card->findChild<CommentAudio*>(u"postVoice"_s);
        ASSERT_NE(player, nullptr) << r.name;
        EXPECT_TRUE(player->isVisible()) << r.name;
        EXPECT_EQ(player->size(), r.player) << r.name;
        EXPECT_EQ(player->durationText(), u"0"_s) << r.name;
        // A real mouse click is used here rather than tapAt, so that the event takes Qt's way
        // through the player and, if the player ignored it, on to the card below.
        QTest::mouseClick(player, Qt::LeftButton, {}, player->rect().center());
        EXPECT_FALSE(player->isPlaying()) << r.name;
        EXPECT_TRUE(nav->routes.isEmpty()) << r.name << ": the player's click opened the post";
        card->tapAt(QPoint(5, card->height() - 3));
        EXPECT_EQ(nav->routes.size(), 1) << r.name;
        // The route log lives as long as the test, so it is emptied for the next row, which
        // expects to find no route and then exactly one.
        nav->routes.clear();
    }
}

TEST_F(CardTest, ImageGridEdges) {
    // For a width of 343, two columns give tiles of (343 - 6) / 2 = 168.5 and three give (343 -
    // 12) / 3, about 110.33: a gap of 6 between neighbours. One picture is no grid at all and
    // yields 0 tiles.
    const double w = 343; // a 375 column less its margins
    for (int n = 1; n <= 12; ++n) {
        const ImageGrid g = imageGrid(n, w, false);
        if (n == 1) {
            EXPECT_EQ(g.tiles, 0);
            continue;
        }
        // Two and four pictures make even rows of two; every other count above one uses three
        // columns.
        const bool two = n == 2 || n == 4;
        EXPECT_EQ(g.columns, two ? 2 : 3) << n;
        EXPECT_DOUBLE_EQ(g.tile, two ? (w - 6) / 2 : (w - 12) / 3) << n;
        // Without the flag the grid stops at nine tiles and reports the rest as hidden: 12
        // pictures give 9 tiles and 3 hidden. With the flag set, as checked after the loop, all 12
        // are laid out.
        EXPECT_EQ(g.tiles, std::min(n, 9)) << n;
        EXPECT_EQ(g.hidden, std::max(0, n - 9)) << n;
    }
    EXPECT_EQ(imageGrid(12, w, true).tiles, 12);
    EXPECT_EQ(imageGrid(12, w, true).hidden, 0);

    DynamicCard card;
    card.bind(post(u"object"_s, 12));
    card.resize(375, card.heightForWidth(375));
    // The ninth slot belongs to the "plus" region, so the last picture that can be tapped is
    // number 7, counting from 0. The plus opens the post, whereas a picture opens the preview at
    // its own index.
    ASSERT_TRUE(card.regionRect(u"plus"_s));
    EXPECT_FALSE(card.regionRect(u"picture:8"_s));
    EXPECT_TRUE(card.regionRect(u"picture:7"_s));
    card.tapAt(card.regionRect(u"plus"_s)->center());
    ASSERT_EQ(nav->routes.size(), 1);
    EXPECT_EQ(stripTag(nav->routes[0]), u"/dynamic/detail?id=101&from="_s);
    card.tapAt(card.regionRect(u"picture:3"_s)->center());
    ASSERT_EQ(nav->routes.size(), 2);
    EXPECT_EQ(nav->routes[1], u"/dynamic/preview"_s);
    EXPECT_EQ(nav->arguments[1].value(u"index"_s).toString(), u"3"_s);

    // Rebinding the same card to a one-picture post leaves no tile of the old one.
    card.bind(post(u"object"_s, 1));
    // There is no resize after the second bind, so bind itself has to rebuild the regions. A
    // single picture still gets the region "picture:0" although it forms no grid.
    EXPECT_FALSE(card.regionRect(u"plus"_s));
    EXPECT_TRUE(card.regionRect(u"picture:0"_s));
}

TEST_F(CardTest, SheetEntriesFollowTheFlags) {
    auto titles = [](const QList<cards::SheetEntry>& entries) {
        QStringList out;
        for (const auto& e : entries)
            out << e.title;
        return out;
    };
    DynamicCardOptions all;
    // The page's callbacks decide whether the pin and delete entries exist: with these two set an
    // own post offers four entries, and with default options both are gone.
    all.onTop = [](QString) -> QCoro::Task<void> { return done(); };
    all.onDelete = all.onTop;
    PostSheetValues own = PostSheetValues::of(post(u"object"_s));
    own.isMyself = u"1"_s;
    EXPECT_EQ(titles(postSheetEntries(own, all, nullptr)),
              (QStringList{u"编辑"_s, u"修改可见范围"_s, u"置顶动态"_s, u"删除"_s}));
    // A crowdfunding post loses the edit entry. Default options take away pinning and deletion as
    // well, which leaves just the visibility entry.
    own.crowdfunding = true;
    EXPECT_EQ(titles(postSheetEntries(own, {}, nullptr)), QStringList{u"修改可见范围"_s});
    own.crowdfunding = false;
    own.isTop = u"1"_s;
    EXPECT_EQ(titles(postSheetEntries(own, all, nullptr)).at(2), u"取消置顶"_s);

    PostSheetValues other = PostSheetValues::of(post(u"mbshop"_s));
    DynamicCardOptions feed;
    feed.isFeed = true;
    // Being in a feed is not enough for the "not interested" entry: it appears once the page also
    // supplies the callback, as the next check shows.
    EXPECT_EQ(titles(postSheetEntries(other, feed, nullptr)), QStringList{u"举报"_s});
    feed.onNotInterested = [] {};
    feed.canRemoveFromTopic = true;
    feed.onRemoveFromTopic = all.onTop;
    EXPECT_EQ(titles(postSheetEntries(other, feed, nullptr)),
              (QStringList{u"对商品分享不感兴趣"_s, u"移除动态"_s, u"举报"_s}));
    // A value that is neither "0" nor "1" counts as neither someone else's post nor one's own, and
    // the menu is empty.
    other.isMyself = u"2"_s;
    EXPECT_TRUE(postSheetEntries(other, feed, nullptr).isEmpty());
}

// A refused entry shows a toast and leaves the sheet open; an accepted one closes it. The closed
// counter runs through the whole test, so each expected value includes the closings of the earlier
// sheets.
TEST_F(CardTest, RefusalsKeepTheSheetOpen) {
    int closed = 0;
    PostSheetValues v = PostSheetValues::of(post(u"object"_s));
    v.isMyself = u"1"_s;
    // Any real activity id makes the post an entry in an activity, for which both editing and a
    // change of visibility are refused.
    v.aid = u"5"_s;
    {
        cards::ActionSheet sheet(postSheetEntries(v, {}, nullptr), [&] { ++closed; });
        // The sheet adds its own cancel row after the entries it is given, and tapEntry counts
        // that row too. With two entries, index 2 is therefore cancel.
        EXPECT_EQ(sheet.titles(), (QStringList{u"编辑"_s, u"修改可见范围"_s, u"取消"_s}));
        sheet.tapEntry(0);
        sheet.tapEntry(1);
        EXPECT_EQ(closed, 0);
        EXPECT_EQ(toasts->texts, (QStringList{u"活动投稿动态不可编辑"_s, u"活动投稿动态不可编辑"_s}));
        EXPECT_TRUE(nav->routes.isEmpty());
    }
    // The activity id is still set, yet the toast expected below is the one about pinning: the
    // pinned check comes before the activity check.
    v.isTop = u"1"_s;
    toasts->texts.clear();
    cards::ActionSheet pinned(postSheetEntries(v, {}, nullptr), [&] { ++closed; });
    pinned.tapEntry(1);
    EXPECT_EQ(toasts->texts, QStringList{u"置顶动态不可修改可见范围"_s});
    EXPECT_EQ(closed, 0);
    pinned.tapEntry(2); // 取消
    EXPECT_EQ(closed, 1);

    // A report of someone's OC story names the story; a locked post refuses the report.
    PostSheetValues story = PostSheetValues::of(post(u"OCStory"_s));
    cards::ActionSheet report(postSheetEntries(story, {}, nullptr), [&] { ++closed; });
    report.tapEntry(0);
    EXPECT_EQ(closed, 2);
    ASSERT_EQ(nav->routes.size(), 1);
    // The report carries the story's own id 777 together with its type, not the post's 101, and
    // names the author through toUid.
    EXPECT_EQ(nav->routes[0], u"/complaints?type=story&id=777&toUid=42"_s);
    story.locked = true;
    cards::ActionSheet lockedReport(postSheetEntries(story, {}, nullptr), [&] { ++closed; });
    lockedReport.tapEntry(0);
    EXPECT_EQ(closed, 2);
    EXPECT_EQ(toasts->texts.last(), u"未解锁内容无法举报"_s);
}

TEST_F(CardTest, DeleteAsksFirst) {
    bool asked = false;
    // The presenter stands in for the confirm dialog and answers yes at once, noting whether the
    // question was the one for deletion.
    setConfirmPresenter([&](QWidget*, QString q) -> QCoro::Task<bool> {
        asked = q == u"确定删除?"_s;
        return answer(true);
    });
    QString deleted;
    DynamicCardOptions o;
    o.onDelete = [&](QString id) -> QCoro::Task<void> {
        deleted = id;
        return done();
    };
    PostSheetValues v = PostSheetValues::of(post(u"object"_s));
    v.isMyself = u"1"_s;
    int closed = 0;
    cards::ActionSheet sheet(postSheetEntries(v, o, nullptr), [&] { ++closed; });
    sheet.tapEntry(sheet.titles().indexOf(u"删除"_s));
    // The question and the page's callback run as tasks, so the test waits for the id to arrive
    // instead of expecting it when tapEntry returns.
    EXPECT_TRUE(waitUntil([&] { return !deleted.isEmpty(); }));
    EXPECT_TRUE(asked);
    EXPECT_EQ(deleted, u"101"_s);
    EXPECT_EQ(closed, 1);
}

TEST_F(CardTest, LikeShowsOnlyWhatTheServerAccepted) {
    bool accept = false;
    DynamicCardOptions o;
    // The flag is captured by reference and read at each call, so changing it below changes the
    // answer to the next tap without a new card.
    o.onLike = [&](QString) { return answer(accept); };
    DynamicCard card(o);
    card.bind(post(u"object"_s));
    card.resize(375, card.heightForWidth(375));
    cards::LikeControl* like = card.likeControl();
    ASSERT_TRUE(like->isVisibleTo(&card));
    like->tap();
    // The end of the animation is the only sign of a refusal, since the heart and the count stay
    // as they were: not liked, and 7.
    EXPECT_TRUE(waitUntil([&] { return !like->animating(); }));
    EXPECT_FALSE(like->liked());
    EXPECT_EQ(like->count(), 7);
    EXPECT_NE(card.record().up_on, u"on"_s);

    accept = true;
    like->tap();
    EXPECT_TRUE(waitUntil([&] { return like->liked(); }));
    EXPECT_EQ(like->count(), 8);
    // An accepted like is written back into the card's record too, so the record and the control
    // agree.
    EXPECT_EQ(card.record().up_on, u"on"_s);
    // The burst runs for a second; taps meanwhile are ignored.
    EXPECT_TRUE(like->animating());
    like->tap();
    EXPECT_TRUE(like->liked());
    // 1100 ms lies just past the one-second burst. Without this step the next tap would be ignored
    // and the unlike would not happen.
    sched->advance(1100);
    EXPECT_FALSE(like->animating());
    like->tap();
    EXPECT_TRUE(waitUntil([&] { return !like->liked(); }));
    EXPECT_EQ(like->count(), 7);

    // A character post sends nothing and has no counter row at all.
    card.bind(post(u"character"_s));
    // The control object still exists for this kind, so the test asks whether it is visible rather
    // than whether it is there.
    EXPECT_FALSE(card.likeControl()->isVisibleTo(&card));
}

// A goods share, a story and a chapter are liked by their item's id through the page's callback;
// a card without one sends nothing and does not move.
TEST_F(CardTest, ItemLikesGoToThePageByKindAndItemId) {
    for (const auto& [kind, expected] :
         {std::pair{u"mbshop"_s, PostKind::goods}, std::pair{u"OCStory"_s, PostKind::story},
          std::pair{u"manga"_s, PostKind::comic}}) {
        std::vector<std::pair<PostKind, QString>> asked;
        DynamicCardOptions o;
        // Reaching this callback would mean that the post's id was sent for an item. ADD_FAILURE
        // is used because an ASSERT macro returns without a value, which a lambda that has to
        // return a task cannot do.
        o.onLike = [](QString) {
            ADD_FAILURE() << "an item's like is no post's like";
            return answer(false);
        };
        o.onLikeItem = [&asked](PostKind k, QString id) {
            asked.emplace_back(k, id);
            return answer(true);
        };
        DynamicCard card(o);
        card.bind(post(kind));
        card.resize(375, card.heightForWidth(375));
        card.likeControl()->tap();
        EXPECT_TRUE(waitUntil([&] { return card.likeControl()->liked(); })) << kind.toStdString();
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].first, expected);
        EXPECT_EQ(asked[0].second, u"777"_s);
        EXPECT_EQ(card.record().up_on, u"on"_s);

        // Without callbacks the tap still has to come to rest, or the control would stay busy; the
        // heart then remains unset.
        DynamicCard bare;
        bare.bind(post(kind));
        bare.resize(375, bare.heightForWidth(375));
        bare.likeControl()->tap();
        EXPECT_TRUE(waitUntil([&] { return !bare.likeControl()->animating(); }));
        EXPECT_FALSE(bare.likeControl()->liked()) << kind.toStdString();
    }
}

TEST_F(CardTest, RouteValuesStayWhole) {
    DynamicListModel p = post(u"object"_s);
    // Both ids hold characters with a meaning in a query. Put in unescaped, "5&uid=9" would read
    // as id=5 plus a second parameter uid=9, and everything behind the '#' in the other id would
    // be taken as a fragment.
    p.mbr_id = u"5&uid=9"_s;
    AitesNameEntity who;
    who.id = u"8&uid=9#x"_s;
    who.firstName = u"小明"_s;
    p.aites = QList<AitesNameEntity>{who};
    DynamicCard card;
    card.bind(p);
    card.resize(375, card.heightForWidth(375));
    card.tapAt(card.regionRect(u"author"_s)->center());
    card.tapAt(card.regionRect(u"mention:0"_s)->center());
    ASSERT_EQ(nav->routes.size(), 2);
    auto idOf = [](const QString& route) {
        // Reads the value as a receiving page would: it splits the query first and then decodes
        // it. An id that was not escaped comes back cut short at its '&'.
        return QUrlQuery(route.mid(route.indexOf(u'?') + 1)).queryItemValue(u"id"_s, QUrl::FullyDecoded);
    };
    EXPECT_EQ(idOf(nav->routes[0]), u"5&uid=9"_s);
    EXPECT_EQ(idOf(nav->routes[1]), u"8&uid=9#x"_s);
}

TEST_F(CardTest, HeaderLines) {
    DynamicListModel p = post(u"photo"_s, 2);
    p.ModifyTime = u"2026-12-02"_s;
    DynamicCard card;
    card.bind(p);
    EXPECT_GT(card.heightForWidth(375), 100);
    // The own activity entry has no more button; someone else's has one.
    DynamicListModel entry = post(u"games"_s, 1);
    card.bind(entry);
    EXPECT_TRUE(card.hasMoreButton());
}

// A price, raised amount or tier price after "￥"/"¥" is read as money: what is no amount, a
// negative one or one out of range never shows; nor does a missing split price, never a "￥0.00".
TEST_F(CardTest, AmountsShowOnlyWhenTheyAreMoney) {
    struct Case {
        QString value, left, right; // one amount, and the split form of a price
        QStringList goods;          // the goods price's parts; empty: no price
        QString raised;             // the raised line; empty: no line
        QString tier;
    };
    // The first six rows hold values that must not show as money: negative, too large, not a
    // number, or the text "null". In the last row the split price "12" and "5" is padded to ".50"
    // and the raised amount becomes 12.50, while the tier label keeps "12.5" as written.
    const Case cases[] = {
        {u"-28"_s, u"-28"_s, u"-50"_s, {}, {}, u"发电解锁"_s},
        {u"-500.00"_s, u"-500"_s, u"00"_s, {}, {}, u"发电解锁"_s},
        {u"1e30"_s, u"1e30"_s, u"00"_s, {}, {}, u"发电解锁"_s},
        {u"abc"_s, u"abc"_s, u"00"_s, {}, {}, u"发电解锁"_s},
        {u"1000000000000000000"_s, u"1000000000000000000"_s, u"00"_s, {}, {}, u"发电解锁"_s},
        {u"null"_s, u"null"_s, u"null"_s, {}, {}, u"发电解锁"_s},
        {u"12.5"_s,
         u"12"_s,
         u"5"_s,
         {u"￥"_s, u"12"_s, u".50"_s},
         u"已筹：￥12.50（3%）"_s,
         u"发电解锁 ¥12.5/月"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.toStdString());
        DynamicListModel goods = post(u"mbshop"_s);
        goods.PriceLeft = c.left;
        goods.PriceRight = c.right;
        goods.Stock = u"3"_s;
        goods.crowdsTitle = u"原创画集"_s;
        // This field feeds the raised line, while PriceLeft and PriceRight feed the goods price,
        // so one case exercises both.
        goods.Price_0 = c.value;
        DynamicCard card;
        card.bind(goods);
        card.resize(375, card.heightForWidth(375));
        DynamicDoubleRowCard tile;
        tile.bind(goods);
        tile.resize(180, tile.heightForWidth(180));
        DynamicListModel locked = post(u"photo"_s, 1);
        DynamicTipping tip;
        tip.Cate = u"monthly"_s;
        tip.Price = c.value;
        tip.IsUnlock = u"0"_s;
        locked.Tippings = QList<DynamicTipping>{tip};
        DynamicCard lockedCard;
        lockedCard.bind(locked);
        lockedCard.resize(375, lockedCard.heightForWidth(375));

        for (const QStringList& texts : {card.shownTexts(), tile.shownTexts()}) {
            // The price is drawn as three separate texts, and the sign alone is one of them;
            // finding the sign therefore finds the price. The raised line holds the sign inside a
            // longer text, so it does not match.
            const qsizetype at = texts.indexOf(u"￥"_s);
            if (c.goods.isEmpty()) {
                EXPECT_EQ(at, -1) << texts.join(u'|').toStdString();
            } else {
                ASSERT_GE(at, 0) << texts.join(u'|').toStdString();
                EXPECT_EQ(texts.mid(at, 3), c.goods);
            }
            // For a refused amount the raw text must not slip through in any other place either:
            // no shown text may contain "-28", for example. The row with a valid price passes this
            // check by its second condition.
            for (const QString& t : texts)
                EXPECT_FALSE(t.contains(c.left) && c.goods.isEmpty()) << t.toStdString();
        }
        const QStringList texts = card.shownTexts();
        // The stock line must survive a refused price. Its text starts with a space in one layout
        // and without one in another, so both forms are accepted.
        EXPECT_EQ(texts.contains(u"剩余3份"_s) || texts.contains(u" 剩余3份"_s), true);
        const auto raised = std::find_if(texts.begin(), texts.end(),
                                         [](const QString& t) { return t.startsWith(u"已筹"_s); });
        // A missing line is compared as an empty string, which equals the empty value in the rows
        // that expect no line.
        EXPECT_EQ(raised == texts.end() ? QString() : *raised, c.raised);
        EXPECT_TRUE(lockedCard.shownTexts().contains(c.tier))
            << lockedCard.shownTexts().join(u'|').toStdString();
    }
}

TEST_F(CardTest, TwoColumnTextBlockAndLikes) {
    const QFont before = QApplication::font();
    // Line breaks depend on the font, so the heights below hold for a fixed one. The application's
    // font is put back afterwards because it is shared with the other tests.
    QFont pinned(u"Noto Sans CJK SC"_s);
    QApplication::setFont(pinned);
    // The text block's height has both a floor and a ceiling at this width: a single short line
    // still takes 140, and the 400 characters built below stop at 210.
    EXPECT_EQ(DynamicDoubleRowCard::textBlockHeight(u"短短一句"_s, 180), 140);
    QString longText;
    for (int i = 0; i < 40; ++i)
        longText += u"很长很长的一段文字，"_s;
    EXPECT_EQ(DynamicDoubleRowCard::textBlockHeight(longText, 180), 210);
    QApplication::setFont(before);

    // An activity entries list gives no like callback: the like neither moves nor sends.
    DynamicDoubleRowCard tile;
    DynamicListModel p = post(u"object"_s);
    tile.bind(p);
    tile.resize(180, tile.heightForWidth(180));
    tile.likeControl()->tap();
    EXPECT_TRUE(waitUntil([&] { return !tile.likeControl()->animating(); }));
    EXPECT_FALSE(tile.likeControl()->liked());
    EXPECT_EQ(tile.likeControl()->count(), 7);
    EXPECT_GE(tile.heightForWidth(180), 140);

    // A tap opens the item by kind; a locked artwork only answers its unlock button.
    tile.tapAt(QPoint(90, 20));
    ASSERT_EQ(nav->routes.size(), 1);
    EXPECT_EQ(stripTag(nav->routes[0]), u"/dynamic/detail?id=101&from="_s);
    DynamicListModel locked = post(u"photo"_s, 2);
    DynamicTipping tip;
    tip.TipId = u"9"_s;
    tip.Cate = u"alone"_s;
    tip.Price = u"3"_s;
    tip.IsUnlock = u"0"_s;
    locked.Tippings = QList<DynamicTipping>{tip};
    tile.bind(locked);
    // On a locked artwork a tap on the cover adds no route, so the count stays at 1 until the
    // unlock button is tapped.
    tile.tapAt(QPoint(10, 10));
    EXPECT_EQ(nav->routes.size(), 1);
    tile.tapAt(tile.regionRect(u"unlock"_s)->center());
    ASSERT_EQ(nav->routes.size(), 2);
    EXPECT_EQ(nav->routes[1], u"/creatorDonation/checkout?tipId=9&taId=42"_s);
}

// ---- the artwork tile

namespace {

// Builds an unlocked work with no cover and an empty picture list. The two member ids differ so
// that tests can tell them apart: the unlock routes carry the plain 42, and the creator page must
// receive "42&uid=9" unbroken.
HomeIllustrationModel artwork() {
    HomeIllustrationModel a;
    a.id = u"301"_s;
    a.Name_cn = u"雨天的书店"_s;
    a.MemberId = u"42"_s;
    a.mbr_id = u"42&uid=9"_s;
    a.mbr_FirstName = u"青柠画师"_s;
    a.UpNum = u"12"_s;
    a.vpic = QList<IllustrationVpic>();
    return a;
}

// A plan that has not been bought, which locks whatever record it is put on. The id decides where
// the unlock button leads.
DynamicTipping plan(const QString& tipId) {
    DynamicTipping tip;
    tip.TipId = tipId;
    tip.Cate = u"monthly"_s;
    tip.Price = u"12"_s;
    tip.IsUnlock = u"0"_s;
    return tip;
}

// Paints a widget off screen at its current size, so the caller has to bind and resize it first.
QImage rendered(QWidget& w) {
    QImage image(w.size(), QImage::Format_ARGB32_Premultiplied);
    w.render(&image);
    return image;
}

// Keeps the releases that a tile let through to the grid below it.
struct GridStandIn final : QWidget {
    // Qt hands a mouse event that a child ignores on to its parent. The tests click on the tile
    // alone, so each release counted here is one that the tile did not take.
    void mousePressEvent(QMouseEvent* e) override { e->accept(); }
    void mouseReleaseEvent(QMouseEvent* e) override {
        ++released;
        e->accept();
    }
    int released = 0;
};

} // namespace

TEST_F(CardTest, ArtworkTileCoverHeightFollowsThePicture) {
    struct Case {
        QSize picture;
        int width, height;
    };
    // The height keeps the picture's proportions within limits. 400 by 300 at width 180 gives 135;
    // 1000 by 100 would give 18 and is raised to 100; 100 by 1000 would give 1800 and is held at
    // 240. An unknown size gives a square.
    const Case cases[] = {{{}, 180, 180},          {{512, 512}, 150, 150}, {{1000, 100}, 180, 100},
                          {{100, 1000}, 180, 240}, {{400, 300}, 180, 135}, {{240, 240}, 60, 100}};
    for (const Case& c : cases)
        EXPECT_EQ(IllustrationCard::coverHeight(c.picture, c.width), c.height) << c.picture.width();

    // Neither a cover nor pictures: the loader's empty picture, at least 100 high.
    IllustrationCard card;
    card.bind(artwork());
    EXPECT_TRUE(IllustrationCard::coverOf(artwork()).isEmpty());
    EXPECT_EQ(card.pendingPictures(), 0);
    card.resize(150, card.heightForWidth(150));
    EXPECT_GE(card.heightForWidth(150), 150 + 24);
    const QImage shot = rendered(card);
    const QImage empty = QImage(u":/assets/empty.png"_s).scaled(150, 150).convertToFormat(shot.format());
    // One pixel in the middle of the 150 by 150 cover is compared with the placeholder scaled to
    // the same size. The placeholder is first converted to the shot's format so that the pixel
    // values are comparable.
    EXPECT_EQ(shot.pixel(75, 75), empty.pixel(75, 75));

    HomeIllustrationModel pictured = artwork();
    IllustrationVpic first;
    first.vpic = u"pic/a.jpg"_s;
    pictured.vpic = QList<IllustrationVpic>{first};
    // The order of choice is coverUrl first, then the first picture. The text "null" in coverUrl
    // counts as missing and falls through to the picture.
    EXPECT_EQ(IllustrationCard::coverOf(pictured), u"pic/a.jpg"_s);
    pictured.coverUrl = u"null"_s;
    EXPECT_EQ(IllustrationCard::coverOf(pictured), u"pic/a.jpg"_s);
    pictured.coverUrl = u"cover/b.jpg"_s;
    EXPECT_EQ(IllustrationCard::coverOf(pictured), u"cover/b.jpg"_s);
}

TEST_F(CardTest, ArtworkTileWithoutANameShowsItsTitle) {
    HomeIllustrationModel named = artwork();
    HomeIllustrationModel titled = artwork();
    titled.Name_cn = u""_s;
    titled.Title = u"雨天的书店"_s;
    HomeIllustrationModel other = artwork();
    other.Name_cn = u"夏日祭"_s;
    QImage shots[3];
    int i = 0;
    for (const HomeIllustrationModel& m : {named, titled, other}) {
        IllustrationCard card;
        card.bind(m);
        card.resize(180, card.heightForWidth(180));
        shots[i++] = rendered(card);
    }
    EXPECT_EQ(shots[0], shots[1]);
    // The third tile, with a different name, shows that the comparison can tell names apart;
    // without it, two tiles that drew no name at all would pass as equal.
    EXPECT_NE(shots[0], shots[2]);
}

TEST_F(CardTest, ArtworkTileUnlockAndCreatorRoutes) {
    struct Case {
        const char* tipId;
        const char* route;
    };
    const Case cases[] = {{"0", "/creatorDonation/tipping?taId=42"},
                          {"31", "/creatorDonation/checkout?tipId=31&taId=42"}};
    for (const Case& c : cases) {
        nav->clear();
        HomeIllustrationModel locked = artwork();
        locked.Tippings = QList<DynamicTipping>{plan(QString::fromLatin1(c.tipId))};
        IllustrationCard card;
        card.bind(locked);
        card.resize(180, card.heightForWidth(180));
        ASSERT_TRUE(card.regionRect(u"unlock"_s));
        // The button sits over the cover's middle.
        EXPECT_NEAR(card.regionRect(u"unlock"_s)->center().y(), IllustrationCard::coverHeight({}, 180) / 2,
                    2);
        // tapAt reports whether the tile took the tap. Here it must, since a tap not taken is left
        // to the grid around the tile.
        EXPECT_TRUE(card.tapAt(card.regionRect(u"unlock"_s)->center()));
        ASSERT_EQ(nav->routes.size(), 1);
        EXPECT_EQ(stripTag(nav->routes[0]), QString::fromLatin1(c.route));
    }
    // An unlocked work has no button; the creator's id reaches the creator page whole.
    nav->clear();
    IllustrationCard card;
    card.bind(artwork());
    card.resize(180, card.heightForWidth(180));
    EXPECT_FALSE(card.regionRect(u"unlock"_s));
    EXPECT_TRUE(card.tapAt(card.regionRect(u"creator"_s)->center()));
    ASSERT_EQ(nav->routes.size(), 1);
    const QString route = nav->routes[0];
    EXPECT_TRUE(route.startsWith(u"/painter/detail?"_s));
    EXPECT_EQ(QUrlQuery(route.mid(route.indexOf(u'?') + 1)).queryItemValue(u"id"_s, QUrl::FullyDecoded),
              u"42&uid=9"_s);
}

TEST_F(CardTest, ArtworkTileLetsOtherTapsThroughToItsGrid) {
    GridStandIn grid;
    auto* card = new IllustrationCard({}, &grid);
    card->bind(artwork());
    card->setGeometry(0, 0, 180, card->heightForWidth(180));
    grid.resize(200, 400);
    grid.show();
    QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(90, 60)); // the cover
    // The cover is not a target of the tile's own, so its release reaches the grid. The creator
    // line handles its click itself, which is why the count stays at 1 below while a route
    // appears.
    EXPECT_EQ(grid.released, 1);
    QTest::mouseClick(card, Qt::LeftButton, {}, card->regionRect(u"creator"_s)->center());
    EXPECT_EQ(grid.released, 1);
    EXPECT_EQ(nav->routes.size(), 1);
}

TEST_F(CardTest, ArtworkTileLikesTwiceWithTheSameId) {
    QStringList sent;
    bool accept = true;
    IllustrationCard card([&](QString id) {
        // Like and unlike go through the same callback with the same id, and nothing in the call
        // says which is meant. The heart turns over on each accepted answer: 12 to 13 and back to
        // 12.
        sent << id;
        return answer(accept);
    });
    card.bind(artwork());
    card.resize(180, card.heightForWidth(180));
    cards::LikeControl* like = card.likeControl();
    ASSERT_TRUE(like->isVisibleTo(&card));
    like->tap();
    EXPECT_TRUE(waitUntil([&] { return like->liked(); }));
    EXPECT_EQ(like->count(), 13);
    // Runs the burst to its end, since the control ignores taps until then.
    sched->advance(1100);
    like->tap();
    EXPECT_TRUE(waitUntil([&] { return !like->liked(); }));
    EXPECT_EQ(like->count(), 12);
    EXPECT_EQ(sent, (QStringList{u"301"_s, u"301"_s}));
    // A like the server refuses leaves heart and count.
    accept = false;
    sched->advance(1100);
    like->tap();
    EXPECT_TRUE(waitUntil([&] { return !like->animating(); }));
    EXPECT_FALSE(like->liked());
    EXPECT_EQ(like->count(), 12);
    // The refused tap was sent to the page all the same; what the refusal holds back is the change
    // on screen.
    EXPECT_EQ(sent.size(), 3);
    // "UpNum" that is no whole number counts 0; the record is never written.
    HomeIllustrationModel odd = artwork();
    odd.UpNum = u"null"_s;
    card.bind(odd);
    EXPECT_EQ(card.likeControl()->count(), 0);
    EXPECT_EQ(card.record().up_on, std::nullopt);
}

// ---- the tile's action menu

namespace {

QStringList titlesOf(const QList<cards::SheetEntry>& entries) {
    QStringList out;
    for (const auto& e : entries)
        out << e.title;
    return out;
}

} // namespace

TEST_F(CardTest, TileMenuEntriesFollowTheRecord) {
    struct Case {
        std::optional<QString> isMyself;
        const char* kind;
        std::optional<QString> isTop;
        bool isFeed;
        QStringList titles;
    };
    const QString own = u"1"_s;
    // Unlike the post card's sheet, this menu offers pin and delete without any callback from the
    // page. Own goods have no edit entry, a missing IsTop reads as not pinned, and a missing
    // isMyself reads as someone else's post, whereas the text "null" there gives an empty menu.
    const Case cases[] = {
        {own, "object", u"0"_s, true, {u"编辑"_s, u"修改可见范围"_s, u"置顶动态"_s, u"删除"_s}},
        {own, "photo", std::nullopt, false, {u"编辑"_s, u"修改可见范围"_s, u"置顶动态"_s, u"删除"_s}},
        {own, "mbshop", u"0"_s, true, {u"修改可见范围"_s, u"置顶动态"_s, u"删除"_s}},
        {own, "object", u"1"_s, true, {u"编辑"_s, u"修改可见范围"_s, u"取消置顶"_s, u"删除"_s}},
        {u"0"_s, "mbshop", u"0"_s, true, {u"对商品分享不感兴趣"_s, u"举报"_s}},
        {u"0"_s, "mbshop", u"0"_s, false, {u"举报"_s}},
        {std::nullopt, "object", u"0"_s, true, {u"举报"_s}},
        {u"null"_s, "object", u"0"_s, true, {}},
    };
    for (const Case& c : cases) {
        DynamicListModel p = post(QString::fromLatin1(c.kind));
        p.isMyself = c.isMyself;
        p.IsTop = c.isTop;
        DynamicDoubleRowOptions o;
        o.isFeed = c.isFeed;
        const QList<cards::SheetEntry> entries = doubleRowSheetEntries(doubleRowSheetValues(p), o, nullptr);
        EXPECT_EQ(titlesOf(entries), c.titles) << c.kind << c.isMyself.value_or(u"unset"_s).toStdString();
        const int pin = int(titlesOf(entries).indexOf(u"置顶动态"_s));
        // indexOf gives -1 for menus without the entry, and indexing the list with that would be
        // out of range.
        if (pin >= 0) {
            EXPECT_EQ(entries[pin].subtitle, u"被置顶的动态，将在“动态”顶部长期展示。"_s);
        }
        const int unpin = int(titlesOf(entries).indexOf(u"取消置顶"_s));
        if (unpin >= 0) {
            EXPECT_TRUE(entries[unpin].subtitle.isEmpty());
        }
    }
}

TEST_F(CardTest, TileMenuRefusalsPinsAndReports) {
    int closed = 0;
    DynamicListModel entry = post(u"object"_s);
    entry.isMyself = u"1"_s;
    entry.Aid = u"5"_s;
    {
        cards::ActionSheet sheet(doubleRowSheetEntries(doubleRowSheetValues(entry), {}, nullptr),
                                 [&] { ++closed; });
        sheet.tapEntry(0);
        sheet.tapEntry(1);
        // Pins the record for the next sheet, which reads its values when it is built. The post is
        // still an activity entry, so the toast from that sheet shows again that the pinned check
        // comes first.
        entry.IsTop = u"1"_s;
    }
    cards::ActionSheet pinnedSheet(doubleRowSheetEntries(doubleRowSheetValues(entry), {}, nullptr),
                                   [&] { ++closed; });
    pinnedSheet.tapEntry(1);
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(toasts->texts, (QStringList{u"活动投稿动态不可编辑"_s, u"活动投稿动态不可编辑"_s,
                                          u"置顶动态不可修改可见范围"_s}));
    EXPECT_TRUE(nav->routes.isEmpty());

    // Unpinning a pinned post asks, then hands "0" to the page; without the page's callback a
    // confirmed pin does nothing.
    QStringList questions;
    setConfirmPresenter([&](QWidget*, QString q) -> QCoro::Task<bool> {
        questions << q;
        return answer(true);
    });
    QStringList pins;
    DynamicDoubleRowOptions o;
    o.onTop = [&](QString pin) -> QCoro::Task<void> {
        pins << pin;
        return done();
    };
    DynamicListModel pinned = post(u"object"_s);
    pinned.isMyself = u"1"_s;
    pinned.IsTop = u"1"_s;
    cards::ActionSheet unpin(doubleRowSheetEntries(doubleRowSheetValues(pinned), o, nullptr),
                             [&] { ++closed; });
    // The entries of an own post stand in a fixed order: edit 0, visibility 1, pin or unpin 2,
    // delete 3.
    unpin.tapEntry(2);
    EXPECT_TRUE(waitUntil([&] { return !pins.isEmpty(); }));
    EXPECT_EQ(pins, QStringList{u"0"_s});
    cards::ActionSheet noCallback(doubleRowSheetEntries(doubleRowSheetValues(pinned), {}, nullptr),
                                  [&] { ++closed; });
    noCallback.tapEntry(3); // 删除
    // Without a callback the deletion still asks its question, so waiting for a second question is
    // how the test knows that the tap was handled.
    EXPECT_TRUE(waitUntil([&] { return questions.size() == 2; }));
    EXPECT_EQ(questions, (QStringList{u"确定取消置顶吗?"_s, u"确定删除?"_s}));
    EXPECT_EQ(closed, 2);

    // Reports: an OC story by its story, an ordinary post by itself; a locked post too.
    struct Report {
        const char* kind;
        const char* route;
    };
    // A story is reported by its item's id 777, the other kinds by the post's 101, with goods
    // marked in the type. Each post here carries an unbought plan, yet the report goes through,
    // while the post card's sheet refuses it for a locked story.
    for (const Report& r : {Report{"OCStory", "/complaints?type=story&id=777&toUid=42"},
                            Report{"object", "/complaints?type=object&id=101&toUid=42"},
                            Report{"mbshop", "/complaints?type=object-mbshop&id=101&toUid=42"}}) {
        nav->clear();
        DynamicListModel p = post(QString::fromLatin1(r.kind));
        p.Tippings = QList<DynamicTipping>{plan(u"3"_s)};
        cards::ActionSheet sheet(doubleRowSheetEntries(doubleRowSheetValues(p), {}, nullptr),
                                 [&] { ++closed; });
        sheet.tapEntry(int(sheet.titles().indexOf(u"举报"_s)));
        ASSERT_EQ(nav->routes.size(), 1);
        EXPECT_EQ(nav->routes[0], QString::fromLatin1(r.route));
    }
}

TEST_F(CardTest, TileMenuOpensOnAHoldOrARightClickAndTheTextCopies) {
    DynamicListModel p = post(u"object"_s, 1);
    p.isMyself = u"0"_s;
    DynamicDoubleRowOptions o;
    o.enableLongPress = true;
    QWidget window;
    window.resize(400, 600);
    auto* tile = new DynamicDoubleRowCard(o, &window);
    tile->bind(p);
    tile->setGeometry(0, 0, 180, tile->heightForWidth(180));
    window.show();
    // Open sheets: a closed one is hidden at once and deleted later.
    auto sheets = [&] {
        QList<cards::ActionSheet*> open;
        for (cards::ActionSheet* s : window.findChildren<cards::ActionSheet*>())
            if (s->isVisible())
                open << s;
        return open;
    };

    // A hold of half a second on the cover opens the menu, and its release opens nothing.
    QTest::mousePress(tile, Qt::LeftButton, {}, QPoint(90, 60));
    // Stops one millisecond short of the threshold and then steps onto it, which fixes the hold at
    // exactly 500 ms.
    sched->advance(499);
    EXPECT_TRUE(sheets().isEmpty());
    sched->advance(1);
    ASSERT_EQ(sheets().size(), 1);
    EXPECT_EQ(sheets().first()->titles(), (QStringList{u"举报"_s, u"取消"_s}));
    QTest::mouseRelease(tile, Qt::LeftButton, {}, QPoint(90, 60));
    EXPECT_TRUE(nav->routes.isEmpty());
    sheets().first()->tapEntry(1);
    EXPECT_TRUE(waitUntil([&] { return sheets().isEmpty(); }));

    // A press that moves is a drag: no menu, no tap.
    QTest::mousePress(tile, Qt::LeftButton, {}, QPoint(90, 60));
    // The event is built by hand so that it reports the left button as held during the move. It
    // travels 30 pixels down from the press, which has to cancel the pending hold; the 600 ms that
    // follow would otherwise open the menu.
    QMouseEvent move(QEvent::MouseMove, QPointF(90, 90), tile->mapToGlobal(QPointF(90, 90)), Qt::NoButton,
                     Qt::LeftButton, {});
    QApplication::sendEvent(tile, &move);
    sched->advance(600);
    QTest::mouseRelease(tile, Qt::LeftButton, {}, QPoint(90, 90));
    EXPECT_TRUE(sheets().isEmpty());
    EXPECT_TRUE(nav->routes.isEmpty());

    // A right click opens it at once.
    QContextMenuEvent right(QContextMenuEvent::Mouse, QPoint(90, 60), tile->mapToGlobal(QPoint(90, 60)));
    QApplication::sendEvent(tile, &right);
    EXPECT_EQ(sheets().size(), 1);
    sheets().first()->tapEntry(1);
    EXPECT_TRUE(waitUntil([&] { return sheets().isEmpty(); }));

    // Over the post's text a long press copies it instead.
    const int textY = 180 + 6 + 4;
    tile->longPressAt(QPoint(90, textY));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"今天画了一张新图"_s);
    EXPECT_EQ(toasts->texts.last(), u"已复制"_s);
    EXPECT_TRUE(sheets().isEmpty());

    // Without enableLongPress (an activity's entries) there is no menu.
    auto* plain = new DynamicDoubleRowCard({}, &window);
    plain->bind(p);
    plain->setGeometry(200, 0, 180, plain->heightForWidth(180));
    plain->show();
    // The point is relative to this tile and lies on its cover, the same place that opened the
    // menu on the other tile.
    QContextMenuEvent again(QContextMenuEvent::Mouse, QPoint(90, 60), plain->mapToGlobal(QPoint(90, 60)));
    QApplication::sendEvent(plain, &again);
    EXPECT_TRUE(sheets().isEmpty());
}

// Follows one visibility change from the menu to a local service and back: the picker's answer,
// the command sent, the event on the bus and the toast. It does not use the fixture, so it
// registers its own fakes and removes them at the end.
TEST(TileMenu, OnlyMeIsSentAndAnnouncedAfterTheServerAgreed) {
    LocalService service;
    ASSERT_TRUE(service.isRunning());
    service.exportAddresses();
    RouteLog nav;
    Toasts toasts;
    di().putRef<Navigation>(&nav);
    di().putRef<Feedback>(&toasts);
    // The fake navigation returns this as the picker page's result. It differs from the post's
    // current "1", so there is a change to send.
    nav.answers.insert(u"/publish/select_view_type"_s, u"5"_s);
    // The visibility command as the post lists hand it to their tiles.
    DynamicDoubleRowOptions server;
    server.onViewType = [](QString id, QString type) -> QCoro::Task<bool> {
        const std::optional<bool> changed = co_await ApiService::instance().visibleDynamic(id, type);
        // An absent answer and an answer of false both count as not changed, so the value is read
        // only after the optional is known to hold one.
        co_return changed&&* changed;
    };
    QList<EventbusEntity> heard;
    QObject context;
    // The listener writes into heard by reference, so heard has to outlive it. Since context is
    // declared later, it is destroyed first.
    EventBusUtils::instance().on(&context, [&](const EventbusEntity& e) { heard << e; });

    DynamicListModel p = post(u"object"_s);
    p.isMyself = u"1"_s;
    p.ViewType = u"1"_s;
    int closed = 0;
    cards::ActionSheet sheet(doubleRowSheetEntries(doubleRowSheetValues(p), server, nullptr),
                             [&] { ++closed; });
    sheet.tapEntry(1);
    // The sheet is already closed when tapEntry returns, before the test has waited for the
    // server's answer.
    EXPECT_EQ(closed, 1);
    ASSERT_TRUE(waitUntil([&] { return !heard.isEmpty(); }));
    const QVariantList sent = service.requestsFor("VISIBLEDYNAMIC");
    ASSERT_EQ(sent.size(), 1);
    const QVariantMap params =
        sent[0].toMap().value("envelope").toMap().value("Command").toMap().value("VISIBLEDYNAMIC").toMap();
    EXPECT_EQ(params.value("ProId"), "101");
    EXPECT_EQ(params.value("ViewType"), "5");
    EXPECT_EQ(heard[0].kind, EventKind::painterTopDynamic);
    // The event names the post and carries the new visibility in extra2, so a listener can update
    // its copy without loading the post again.
    EXPECT_EQ(heard[0].eventId, u"101"_s);
    EXPECT_EQ(heard[0].extra2, u"5"_s);
    EXPECT_EQ(toasts.texts, QStringList{u"操作成功"_s});

    // The same answer as now sends nothing; a refused command announces nothing.
    nav.answers.insert(u"/publish/select_view_type"_s, u"1"_s);
    cards::ActionSheet same(doubleRowSheetEntries(doubleRowSheetValues(p), server, nullptr),
                            [&] { ++closed; });
    same.tapEntry(1);
    nav.answers.insert(u"/publish/select_view_type"_s, u"5"_s);
    service.fault({{"command", "VISIBLEDYNAMIC"}, {"status", 500}});
    cards::ActionSheet refused(doubleRowSheetEntries(doubleRowSheetValues(p), server, nullptr),
                               [&] { ++closed; });
    refused.tapEntry(1);
    // Two requests in all show two things at once: the unchanged choice sent nothing, and the
    // refused one did reach the service.
    EXPECT_TRUE(waitUntil([&] { return service.requestsFor("VISIBLEDYNAMIC").size() == 2; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(heard.size(), 1);
    EXPECT_EQ(toasts.texts.first(), u"操作成功"_s);
    EXPECT_EQ(toasts.texts.count(u"操作成功"_s), 1);
    // A tile whose page gives no command changes nothing.
    cards::ActionSheet without(doubleRowSheetEntries(doubleRowSheetValues(p), {}, nullptr),
                               [&] { ++closed; });
    // The picker still answers "5" against the post's "1", so there would be a change to send; it
    // is the missing callback that keeps the number of requests at 2.
    without.tapEntry(1);
    QCoreApplication::processEvents();
    EXPECT_EQ(service.requestsFor("VISIBLEDYNAMIC").size(), 2);
    EXPECT_EQ(heard.size(), 1);
    di().remove<Navigation>();
    di().remove<Feedback>();
}

// ---- the topic chip

TEST(TopicChip, CharacterNamesShorteningAndTheHighlightedTopic) {
    using Form = TopicChipSpec::Form;
    struct Case {
        const char* name;
        const char* id;
        const char* image;
        Form form;
        const char* shown;
        QSize picture;
    };
    const QSize square(21, 21), wide(28, 21);
    // A name of the form "OC_number_name" shows just its last part and takes the square picture.
    // Other names keep up to six characters; a longer one is cut to five and "...". The
    // highlighted topic shows its name whole, prefix included, though the prefix still makes its
    // picture square. An image of "" or "null" gives the plain form.
    const Case cases[] = {
        {"OC_1024_白鸦", "5", "", Form::plain, "白鸦", square},
        {"OC_1024_白鸦", "5", "pic/oc.png", Form::pictured, "白鸦", square},
        {"OC_", "5", "null", Form::plain, "", square},
        {"七个字的话题名", "5", "", Form::plain, "七个字的话...", wide},
        {"六个字的话题", "5", "pic/t.png", Form::pictured, "六个字的话题", wide},
        {"夏日祭_插画", "5", "", Form::plain, "夏日祭_插画", wide},
        {"一个很长很长的官方活动话题", "77594", "pic/t.png", Form::highlight, "一个很长很长的官方活动话题",
         wide},
        {"OC_1_白鸦", "77594", "", Form::highlight, "OC_1_白鸦", square},
    };
    for (const Case& c : cases) {
        const TopicChipSpec chip{QString::fromUtf8(c.name), QString::fromLatin1(c.id),
                                 QString::fromLatin1(c.image)};
        EXPECT_EQ(chip.form(), c.form) << c.name;
        EXPECT_EQ(chip.shownName(), QString::fromUtf8(c.shown)) << c.name;
        EXPECT_EQ(chip.pictureSize(), c.picture) << c.name;
        EXPECT_EQ(chip.size().height(), 21);
    }

    // Painted: the highlight on its own colour, the plain chip on the theme's chip fill.
    switchTheme(ThemeMode::light);
    auto pixelOf = [](TopicWidget& w) {
        w.resize(w.sizeHint());
        QImage image(w.size(), QImage::Format_ARGB32);
        // The transparent fill makes a spot that the chip leaves unpainted come out as black after
        // the conversion to an opaque colour, which matches none of the expected fills.
        image.fill(Qt::transparent);
        w.render(&image);
        return QColor(image.pixel(w.width() / 2, 2)).rgb(); // above the text
    };
    TopicWidget highlight(u"官方活动"_s, u"77594"_s, u"pic/t.png"_s);
    // An image address is given, yet the highlighted chip starts no load for it.
    EXPECT_EQ(highlight.pendingPictures(), 0);
    EXPECT_EQ(pixelOf(highlight), QRgb(0xFFFC766A));
    TopicWidget plain(u"夏日祭"_s, u"5"_s, {});
    EXPECT_EQ(pixelOf(plain), QRgb(0xFFEBEDF0));
    switchTheme(ThemeMode::dark);
    // The same widget is rendered again after the switch, so the fill has to follow the current
    // theme and not one kept from its construction.
    EXPECT_EQ(pixelOf(plain), QRgb(0xFF343434));
    switchTheme(ThemeMode::light);
}

// ---- the rolling count

TEST_F(CardTest, ALikeRollsOnlyTheChangedDigitsForHalfASecond) {
    cards::LikeControl like;
    like.setIconSize(16, cards::TextRole::counter);
    like.setHandler([](bool) { return answer(true); });
    like.resize(80, 24);
    auto shot = [&] {
        QImage image(like.size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        like.render(&image);
        return image;
    };
    // The two digits' columns, from a still picture of the count.
    const QFontMetrics fm(cards::roleFont(cards::TextRole::counter));
    // The count starts after the 16-pixel icon and a gap of 4. Adding the width of the "1" gives
    // the column where the ones begin, so the two places can be compared apart.
    const int left = 16 + 4;
    const int tens = left + fm.horizontalAdvance(u'1');
    // Compares the columns from x0 up to but not including x1 over the full height, and stops at
    // the first pixel that differs.
    auto differs = [](const QImage& a, const QImage& b, int x0, int x1) {
        for (int x = x0; x < x1; ++x)
            for (int y = 0; y < a.height(); ++y)
                if (a.pixel(x, y) != b.pixel(x, y))
                    return true;
        return false;
    };
    // The heart stays out of the comparison: the burst plays over it.
    like.setState(true, 13);
    const QImage thirteen = shot();
    // setState shows a value at once without rolling, which makes these two shots still references
    // for the start and the end of the roll from 12 to 13.
    like.setState(false, 12);
    const QImage twelve = shot();

    like.tap();
    ASSERT_TRUE(waitUntil([&] { return like.liked(); }));
    EXPECT_EQ(like.count(), 13);
    EXPECT_TRUE(like.countRolling());
    sched->advance(250);
    const QImage halfway = shot();
    EXPECT_FALSE(differs(halfway, thirteen, left, tens)) << "the tens stand still";
    EXPECT_TRUE(differs(halfway, thirteen, tens, 80));
    // Halfway, the ones must match neither the old picture nor the new one: a digit that jumped
    // early or late would equal one of them.
    EXPECT_TRUE(differs(halfway, twelve, tens, 80));
    like.tap(); // ignored while it rolls
    EXPECT_TRUE(like.liked());
    sched->advance(250);
    EXPECT_FALSE(like.countRolling());
    // After 250 + 250 ms the roll is over and the digits equal the still picture exactly. The
    // heart's columns are left out because its burst goes on for another half second.
    EXPECT_FALSE(differs(shot(), thirteen, left, 80));

    // Rolling down: 100 to 99 changes every place and ends on the new value.
    sched->advance(1000);
    // The step of 1000 ms before this ends the burst from the like above; otherwise the tap below
    // would be ignored.
    like.setState(true, 100);
    like.tap();
    ASSERT_TRUE(waitUntil([&] { return !like.liked(); }));
    EXPECT_EQ(like.count(), 99);
    sched->advance(cards::RollingCount::durationMs);
    // An unlike plays no burst, so the control is at rest as soon as the count has stopped
    // rolling.
    EXPECT_FALSE(like.animating());
    const QImage rolled = shot();
    like.setState(false, 99);
    EXPECT_FALSE(differs(rolled, shot(), left, 80));
}

// A role's font is one font shared by every use, so its font engine is looked up once, not at
// each text a card lays out or paints; a change of the application's font makes the roles anew
// in it, at their own sizes.
TEST(CardFonts, ARoleIsOneSharedFontThatFollowsTheApplicationFont) {
    const QFont before = QApplication::font();
    const QFont body = cards::roleFont(cards::TextRole::body);
    // isCopyOf is true only when two fonts share the same data. Two fonts that are merely equal
    // would fail, so this shows that the role's font is kept and not built anew for each call.
    EXPECT_TRUE(cards::roleFont(cards::TextRole::body).isCopyOf(body));
    EXPECT_EQ(body.pixelSize(), 15);
    EXPECT_FALSE(body.bold());
    EXPECT_TRUE(cards::roleFont(cards::TextRole::name).bold());
    QFont other = before;
    // Turning italic over makes the new font differ from the old one whatever the application
    // started with.
    other.setItalic(!before.italic());
    QApplication::setFont(other);
    const QFont after = cards::roleFont(cards::TextRole::body);
    // The test still holds the old font, so the two can be compared directly: the role's font was
    // made anew, while its size of 15 stays its own.
    EXPECT_FALSE(after.isCopyOf(body));
    EXPECT_EQ(after.italic(), other.italic());
    EXPECT_EQ(after.pixelSize(), 15);
    QApplication::setFont(before);
    // Putting the application's font back must reach the roles as well, so that later tests
    // measure text with the usual fonts.
    EXPECT_EQ(cards::roleFont(cards::TextRole::body).italic(), before.italic());
}
