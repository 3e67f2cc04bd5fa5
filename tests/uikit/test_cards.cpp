// The post card and the card kit: navigation by kind, the image grid, the action sheet, likes
// that wait for the server, and route values that stay whole.
#include "support/await.h"
#include "support/local_service_fixture.h"
#include "widget_fakes.h"

#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/component/widgets/dynamic_card.h"
#include "kavri_app/component/widgets/dynamic_double_row_card.h"

#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/models/dynamic_tipping.h"
#include "kavri_app/platform/scheduler.h"
#include <QApplication>

#include <QUrlQuery>
#include <gtest/gtest.h>

using namespace kavri;
using namespace kavri::testing;
using namespace Qt::StringLiterals;

namespace {

struct Nav final : Navigation {
    struct Call {
        QString name;
        QVariantMap args;
    };
    bool toNamed(const QString& name, const QVariantMap& args, RouteResult) override {
        calls.append({name, args});
        return true;
    }
    bool offNamed(const QString&, const QVariantMap&) override { return true; }
    bool offAllNamed(const QString&, const QVariantMap&) override { return true; }
    void back(const QVariant&) override {}
    void until(const QString&) override {}
    QString currentRoute() const override { return {}; }
    QStringList stack() const override { return {}; }
    QList<Call> calls;
};

QCoro::Task<void> done() {
    co_return;
}

// Drops the time tag so routes compare as text.
QString stripTag(QString route) {
    const qsizetype at = route.indexOf(u"timeTag="_s);
    if (at < 0)
        return route;
    const qsizetype end = route.indexOf(u'&', at);
    route.remove(at, end < 0 ? route.size() - at : end - at + 1);
    if (route.endsWith(u'&') || route.endsWith(u'?'))
        route.chop(1);
    return route;
}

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
    p.vpic = media;
    p.aites = QList<AitesNameEntity>();
    p.talks = QList<TopicNameEntity>();
    return p;
}

class CardTest : public ::testing::Test {
protected:
    void SetUp() override {
        di().putRef<Navigation>(&navStore);
        di().putRef<Feedback>(&toastStore);
        di().putRef<Scheduler>(&schedStore);
    }
    void TearDown() override {
        di().remove<Navigation>();
        di().remove<Feedback>();
        di().remove<Scheduler>();
        setConfirmPresenter({});
    }
    Nav navStore;
    Toasts toastStore;
    ManualScheduler schedStore;
    Nav* nav = &navStore;
    Toasts* toasts = &toastStore;
    ManualScheduler* sched = &schedStore;
};

} // namespace

TEST_F(CardTest, NavigationByKind) {
    struct Row {
        const char* kind;
        const char* whole;
        bool comment;
    };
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
    card.resize(375, card.heightForWidth(375));
    card.tapAt(QPoint(5, card.height() - 3));
    ASSERT_EQ(nav->calls.size(), 1);
    EXPECT_EQ(stripTag(nav->calls[0].name), u"/dynamic/detail?id=101&from="_s);
    card.tapAt(card.regionRect(u"comments"_s)->center());
    EXPECT_EQ(nav->calls.size(), 2);
    const QRect row = *card.regionRect(u"counterRow"_s);
    card.tapAt(QPoint(row.left() + row.width() / 3 - 4, row.center().y()));
    EXPECT_EQ(nav->calls.size(), 2);
}

TEST_F(CardTest, DetailAndLockedCardsDoNotOpen) {
    DynamicCardOptions detail;
    detail.isDetail = true;
    DynamicCard head(detail);
    head.bind(post(u"object"_s));
    head.resize(375, head.heightForWidth(375));
    head.tapAt(QPoint(5, head.height() - 3));
    EXPECT_TRUE(nav->calls.isEmpty());
    EXPECT_FALSE(head.hasMoreButton());

    DynamicListModel locked = post(u"photo"_s, 3);
    DynamicTipping tip;
    tip.TipId = u"0"_s;
    tip.Cate = u"monthly"_s;
    tip.Price = u"6"_s;
    tip.IsUnlock = u"0"_s;
    locked.Tippings = QList<DynamicTipping>{tip};
    DynamicCard card;
    card.bind(locked);
    card.resize(375, card.heightForWidth(375));
    card.tapAt(QPoint(5, card.height() - 3));
    EXPECT_TRUE(nav->calls.isEmpty());
    card.tapAt(card.regionRect(u"unlock"_s)->center());
    ASSERT_EQ(nav->calls.size(), 1);
    EXPECT_EQ(stripTag(nav->calls[0].name), u"/creatorDonation/tipping?taId=42"_s);
    EXPECT_EQ(cards::tippingText(u"monthly"_s, u"6"_s), u"发电解锁 ¥6/月"_s);
    EXPECT_EQ(cards::tippingText(u"alone"_s, u"6"_s), u"发电解锁 ¥6"_s);
    EXPECT_EQ(cards::tippingText(u"other"_s, u"6"_s), u"发电解锁"_s);
    EXPECT_EQ(cards::unlockRoute(u"12"_s, u"42"_s, u"T"_s), u"/creatorDonation/checkout?tipId=12&taId=42"_s);
}

TEST_F(CardTest, ImageGridEdges) {
    const double w = 343; // a 375 column less its margins
    for (int n = 1; n <= 12; ++n) {
        const ImageGrid g = imageGrid(n, w, false);
        if (n == 1) {
            EXPECT_EQ(g.tiles, 0);
            continue;
        }
        const bool two = n == 2 || n == 4;
        EXPECT_EQ(g.columns, two ? 2 : 3) << n;
        EXPECT_DOUBLE_EQ(g.tile, two ? (w - 6) / 2 : (w - 12) / 3) << n;
        EXPECT_EQ(g.tiles, std::min(n, 9)) << n;
        EXPECT_EQ(g.hidden, std::max(0, n - 9)) << n;
    }
    EXPECT_EQ(imageGrid(12, w, true).tiles, 12);
    EXPECT_EQ(imageGrid(12, w, true).hidden, 0);

    DynamicCard card;
    card.bind(post(u"object"_s, 12));
    card.resize(375, card.heightForWidth(375));
    ASSERT_TRUE(card.regionRect(u"plus"_s));
    EXPECT_FALSE(card.regionRect(u"picture:8"_s));
    EXPECT_TRUE(card.regionRect(u"picture:7"_s));
    card.tapAt(card.regionRect(u"plus"_s)->center());
    ASSERT_EQ(nav->calls.size(), 1);
    EXPECT_EQ(stripTag(nav->calls[0].name), u"/dynamic/detail?id=101&from="_s);
    card.tapAt(card.regionRect(u"picture:3"_s)->center());
    ASSERT_EQ(nav->calls.size(), 2);
    EXPECT_EQ(nav->calls[1].name, u"/dynamic/preview"_s);
    EXPECT_EQ(nav->calls[1].args.value(u"index"_s).toString(), u"3"_s);

    // Rebinding the same card to a one-picture post leaves no tile of the old one.
    card.bind(post(u"object"_s, 1));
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
    all.onTop = [](QString) -> QCoro::Task<void> { return done(); };
    all.onDelete = all.onTop;
    PostSheetValues own = PostSheetValues::of(post(u"object"_s));
    own.isMyself = u"1"_s;
    EXPECT_EQ(titles(postSheetEntries(own, all, nullptr)),
              (QStringList{u"编辑"_s, u"修改可见范围"_s, u"置顶动态"_s, u"删除"_s}));
    own.crowdfunding = true;
    EXPECT_EQ(titles(postSheetEntries(own, {}, nullptr)), QStringList{u"修改可见范围"_s});
    own.crowdfunding = false;
    own.isTop = u"1"_s;
    EXPECT_EQ(titles(postSheetEntries(own, all, nullptr)).at(2), u"取消置顶"_s);

    PostSheetValues other = PostSheetValues::of(post(u"mbshop"_s));
    DynamicCardOptions feed;
    feed.isFeed = true;
    EXPECT_EQ(titles(postSheetEntries(other, feed, nullptr)), QStringList{u"举报"_s});
    feed.onNotInterested = [] {};
    feed.canRemoveFromTopic = true;
    feed.onRemoveFromTopic = all.onTop;
    EXPECT_EQ(titles(postSheetEntries(other, feed, nullptr)),
              (QStringList{u"对商品分享不感兴趣"_s, u"移除动态"_s, u"举报"_s}));
    other.isMyself = u"2"_s;
    EXPECT_TRUE(postSheetEntries(other, feed, nullptr).isEmpty());
}

TEST_F(CardTest, RefusalsKeepTheSheetOpen) {
    int closed = 0;
    PostSheetValues v = PostSheetValues::of(post(u"object"_s));
    v.isMyself = u"1"_s;
    v.aid = u"5"_s;
    {
        cards::ActionSheet sheet(postSheetEntries(v, {}, nullptr), [&] { ++closed; });
        EXPECT_EQ(sheet.titles(), (QStringList{u"编辑"_s, u"修改可见范围"_s, u"取消"_s}));
        sheet.tapEntry(0);
        sheet.tapEntry(1);
        EXPECT_EQ(closed, 0);
        EXPECT_EQ(toasts->texts, (QStringList{u"活动投稿动态不可编辑"_s, u"活动投稿动态不可编辑"_s}));
        EXPECT_TRUE(nav->calls.isEmpty());
    }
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
    ASSERT_EQ(nav->calls.size(), 1);
    EXPECT_EQ(nav->calls[0].name, u"/complaints?type=story&id=777&toUid=42"_s);
    story.locked = true;
    cards::ActionSheet lockedReport(postSheetEntries(story, {}, nullptr), [&] { ++closed; });
    lockedReport.tapEntry(0);
    EXPECT_EQ(closed, 2);
    EXPECT_EQ(toasts->texts.last(), u"未解锁内容无法举报"_s);
}

TEST_F(CardTest, DeleteAsksFirst) {
    bool asked = false;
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
    EXPECT_TRUE(waitUntil([&] { return !deleted.isEmpty(); }));
    EXPECT_TRUE(asked);
    EXPECT_EQ(deleted, u"101"_s);
    EXPECT_EQ(closed, 1);
}

TEST_F(CardTest, LikeShowsOnlyWhatTheServerAccepted) {
    bool accept = false;
    DynamicCardOptions o;
    o.onLike = [&](QString) { return answer(accept); };
    DynamicCard card(o);
    card.bind(post(u"object"_s));
    card.resize(375, card.heightForWidth(375));
    cards::LikeControl* like = card.likeControl();
    ASSERT_TRUE(like->isVisibleTo(&card));
    like->tap();
    EXPECT_TRUE(waitUntil([&] { return !like->animating(); }));
    EXPECT_FALSE(like->liked());
    EXPECT_EQ(like->count(), 7);
    EXPECT_NE(card.record().up_on, u"on"_s);

    accept = true;
    like->tap();
    EXPECT_TRUE(waitUntil([&] { return like->liked(); }));
    EXPECT_EQ(like->count(), 8);
    EXPECT_EQ(card.record().up_on, u"on"_s);
    // The burst runs for a second; taps meanwhile are ignored.
    EXPECT_TRUE(like->animating());
    like->tap();
    EXPECT_TRUE(like->liked());
    sched->advance(1100);
    EXPECT_FALSE(like->animating());
    like->tap();
    EXPECT_TRUE(waitUntil([&] { return !like->liked(); }));
    EXPECT_EQ(like->count(), 7);

    // A character post sends nothing and has no counter row at all.
    card.bind(post(u"character"_s));
    EXPECT_FALSE(card.likeControl()->isVisibleTo(&card));
}

TEST_F(CardTest, RouteValuesStayWhole) {
    DynamicListModel p = post(u"object"_s);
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
    ASSERT_EQ(nav->calls.size(), 2);
    auto idOf = [](const QString& route) {
        return QUrlQuery(route.mid(route.indexOf(u'?') + 1)).queryItemValue(u"id"_s, QUrl::FullyDecoded);
    };
    EXPECT_EQ(idOf(nav->calls[0].name), u"5&uid=9"_s);
    EXPECT_EQ(idOf(nav->calls[1].name), u"8&uid=9#x"_s);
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

TEST_F(CardTest, TwoColumnTextBlockAndLikes) {
    const QFont before = QApplication::font();
    QFont pinned(u"Noto Sans CJK SC"_s);
    QApplication::setFont(pinned);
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
    ASSERT_EQ(nav->calls.size(), 1);
    EXPECT_EQ(stripTag(nav->calls[0].name), u"/dynamic/detail?id=101&from="_s);
    DynamicListModel locked = post(u"photo"_s, 2);
    DynamicTipping tip;
    tip.TipId = u"9"_s;
    tip.Cate = u"alone"_s;
    tip.Price = u"3"_s;
    tip.IsUnlock = u"0"_s;
    locked.Tippings = QList<DynamicTipping>{tip};
    tile.bind(locked);
    tile.tapAt(QPoint(10, 10));
    EXPECT_EQ(nav->calls.size(), 1);
    tile.tapAt(tile.regionRect(u"unlock"_s)->center());
    ASSERT_EQ(nav->calls.size(), 2);
    EXPECT_EQ(nav->calls[1].name, u"/creatorDonation/checkout?tipId=9&taId=42"_s);
}
