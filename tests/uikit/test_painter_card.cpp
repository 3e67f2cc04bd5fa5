// The creator card: follow labels in every list, the header's name and counters, the works
// strip with its locks, and the button callbacks that leave the label to the page.
#include "card_route_log.h"

#include "kavri_app/component/widgets/painter_card.h"
#include "kavri_app/component/widgets/works_strip.h"

using namespace kavri;
using namespace kavri::testing;
using namespace Qt::StringLiterals;

namespace {

// The baseline the tests copy and alter. Its counts are texts, as the model takes them, and three
// of them are "0", so a test sees which zeros are shown and which are left out. The works list is
// set but empty, which gives a card without a strip.
PainterListModel creator() {
    PainterListModel m;
    m.mbr_id = u"42"_s;
    m.mbr_FirstName = u"青柠画师"_s;
    m.UpNum = u"1280"_s;
    m.FansNum = u"0"_s;
    m.GoodsReviewNum = u"0"_s;
    m.PhotoNum = u"0"_s;
    m.isFollow = u"0"_s;
    m.isMineFens = u"0"_s;
    m.list = QList<PainterListEntity>();
    return m;
}

// PicNum, Aid and gameState are the same for each work. A "games" work puts the last two into its
// route as state=2 and aid=9, while the routes expected for "photo" and "object" carry just the
// id.
PainterListEntity work(const char* id, const char* kind) {
    PainterListEntity e;
    e.ProId = QString::fromUtf8(id);
    e.GroupId = QString::fromUtf8(kind);
    e.PicNum = u"3"_s;
    e.Aid = u"9"_s;
    e.gameState = u"2"_s;
    return e;
}

// Price and Cate together make the words on a locked tile: "12" and "monthly" read "¥12/月". The
// unlocked flag is a text, "1" for a plan the user already holds.
DynamicTipping plan(const char* tipId, const char* unlocked) {
    DynamicTipping t;
    t.TipId = QString::fromUtf8(tipId);
    t.Cate = u"monthly"_s;
    t.Price = u"12"_s;
    t.IsUnlock = QString::fromUtf8(unlocked);
    return t;
}

// A missing region fails the test here but does not end it: ASSERT needs a void function, and this
// one returns a point. The (-1, -1) avoids reading an empty optional, and the tap that follows
// lands outside the card.
QPoint centreOf(const std::optional<QRect>& r) {
    EXPECT_TRUE(r.has_value());
    return r ? r->center() : QPoint(-1, -1);
}

} // namespace

// The look depends on both flags and on the list being shown. With mutualMode on, isFollow "1"
// gives "已关注" while isMineFens is "0" and "互相关注" once it is "1". The filled look goes with "关注",
// the label that still invites a tap.
TEST(PainterCardRules, FollowLabelsInEveryList) {
    struct Row {
        bool mutual;
        const char* listKind;
        const char* isFollow;
        const char* isMineFens;
        QString label;
        bool filled;
    } rows[] = {
        {true, "fens", "0", "0", u"关注"_s, true},      // a fan the user does not follow back
        {true, "follow", "1", "0", u"已关注"_s, false}, // followed, not following back
        {true, "follow", "1", "1", u"互相关注"_s, false},
        {true, "fens", "1", "1", u"互相关注"_s, false},
        {false, "", "1", "0", u"已关注"_s, false},
        {false, "", "0", "1", u"关注"_s, true}, // outside the follow lists only isFollow counts
        {false, "follow", "0", "0", u"关注"_s, true},
    };
    for (const Row& r : rows) {
        PainterListModel m = creator();
        m.isFollow = QString::fromUtf8(r.isFollow);
        m.isMineFens = QString::fromUtf8(r.isMineFens);
        // followLook needs no card, so the rule is checked on the model alone. The streamed values
        // name the failing row, since the loop sets no trace.
        EXPECT_EQ(PainterCard::followLook(m, r.mutual, QString::fromUtf8(r.listKind)),
                  (PainterCard::FollowLook{r.label, r.filled}))
            << r.mutual << r.listKind << r.isFollow << r.isMineFens;
    }
}

TEST(PainterCardRules, CountersHideEmptyReviewsAndWorks) {
    PainterListModel m = creator();
    // Fans at "0" are still shown, while reviews and works at "0" drop out. Likes and fans
    // therefore hold their places at the front of the list.
    EXPECT_EQ(PainterCard::counters(m), (QStringList{u"获赞 1280"_s, u"粉丝 0"_s}));
    m.GoodsReviewNum = u"5"_s;
    m.PhotoNum = u"17"_s;
    EXPECT_EQ(PainterCard::counters(m),
              (QStringList{u"获赞 1280"_s, u"粉丝 0"_s, u"评价 5"_s, u"作品 17"_s}));
    // A default Count holds no number and is left out just as "0" was, without disturbing the
    // works counter after it.
    m.GoodsReviewNum = Count();
    EXPECT_EQ(PainterCard::counters(m), (QStringList{u"获赞 1280"_s, u"粉丝 0"_s, u"作品 17"_s}));
    // A count that is none leaves its words out: never "粉丝 abc", "粉丝 null" or a made-up 0.
    for (const char* none : {"abc", "null", "", "-1", "1.5", "NaN", "99999999999999999999"}) {
        SCOPED_TRACE(none);
        // A fresh copy for each text keeps the rounds apart. Reviews are already none in m, so
        // once fans and works are unreadable the likes are what remains. The twenty nines are
        // digits throughout, yet exceed 64 bits and so count as none too.
        PainterListModel h = m;
        h.FansNum = QString::fromUtf8(none);
        h.PhotoNum = QString::fromUtf8(none);
        EXPECT_EQ(PainterCard::counters(h), QStringList{u"获赞 1280"_s});
    }
}

using PainterCardTest = ListCardTest;

// Ten characters fit whole; the eleventh makes the name nine characters plus "...". The red needs
// both the colour FF5555 and an active state: the second row has the colour but state "0", the
// third is active with another colour and gets the badge without the red.
TEST_F(PainterCardTest, NameIsCutAtTenAndTakesTheMemberColourOnlyWhenActive) {
    struct Row {
        QString name;
        const char* colour;
        const char* vipState;
        QString shown;
        bool red;
        bool badge;
    } rows[] = {
        {u"一二三四五六七八九十"_s, "FF5555", "1", u"一二三四五六七八九十"_s, true, true},
        {u"一二三四五六七八九十一"_s, "FF5555", "0", u"一二三四五六七八九..."_s, false, false},
        {u"夏目"_s, "3E7CC1", "1", u"夏目"_s, false, true},
    };
    // One card serves the three rows, so a badge or colour left over from the previous bind would
    // show up as a failure in the next.
    PainterCard card;
    card.setFixedWidth(420);
    for (const Row& r : rows) {
        PainterListModel m = creator();
        m.mbr_FirstName = r.name;
        m.mbr_VIPSkinColor = QString::fromUtf8(r.colour);
        m.mbr_VIPState = QString::fromUtf8(r.vipState);
        card.bind(m);
        const auto& steps = card.laidOut().steps;
        // The steps carry no names, so the creator's name is recognised by its font, bold at 15
        // pixels. A change to that font in the card has to be made here as well, or the search
        // finds nothing and the assertion below stops the test.
        const auto name = std::find_if(steps.begin(), steps.end(), [](const cards::Step& s) {
            return s.kind == cards::Step::text && s.font && s.font->bold() && s.font->pixelSize() == 15;
        });
        ASSERT_NE(name, steps.end());
        EXPECT_EQ(name->value, r.shown);
        // Comparing two booleans checks both directions: the red must be there when expected and
        // absent when not.
        EXPECT_EQ(name->fg == cards::vipRed, r.red) << qPrintable(r.name);
        EXPECT_EQ(card.shownTexts().contains(u"VIP"_s), r.badge) << qPrintable(r.name);
    }
}

TEST_F(PainterCardTest, ButtonsHandTheCreatorToThePageAndTheLabelFollowsTheRecord) {
    QStringList followed;
    QList<QStringList> added;
    PainterCard card({.mutualMode = false,
                      .showFollow = true,
                      .onFollow = [&](QString id) { followed << id; },
                      .showAdd = true,
                      .onAdd =
                          [&](QString name, QString id, QString pic) {
                              added << QStringList{name, id, pic};
                          }});
    card.setFixedWidth(375);
    PainterListModel m = creator();
    m.mbr_Pic = u"avatar/42.jpg"_s;
    card.bind(m);
    // Both boxes are measured before the second bind. The tap on add further down reuses its old
    // box, so the change from "关注" to the longer "已关注" must not push add away from that centre.
    const QRect follow = *card.regionRect(u"follow"_s);
    const QRect add = *card.regionRect(u"add"_s);
    EXPECT_LT(follow.right(), add.left()); // follow stands left of add, at the right end
    card.tapAt(follow.center());
    EXPECT_EQ(followed, QStringList{u"42"_s});
    EXPECT_TRUE(card.shownTexts().contains(u"关注"_s)); // the page has not answered yet
    // The card does not switch its own label after a tap. The page changes the record and binds it
    // again, and that is when "已关注" appears.
    m.isFollow = u"1"_s;
    card.bind(m);
    EXPECT_TRUE(card.shownTexts().contains(u"已关注"_s));
    card.tapAt(add.center());
    EXPECT_EQ(added, (QList<QStringList>{{u"青柠画师"_s, u"42"_s, u"avatar/42.jpg"_s}}));
    // With callbacks set, neither button tap may also count as a tap on the header and open the
    // creator.
    EXPECT_TRUE(nav.routes.isEmpty());

    // Without callbacks the buttons do nothing; the header opens the creator.
    PainterCard bare({.showFollow = true, .showAdd = true});
    bare.setFixedWidth(375);
    bare.bind(creator());
    // The buttons are drawn on request even with no callback behind them, and a tap on one is
    // still kept from opening the creator.
    bare.tapAt(centreOf(bare.regionRect(u"follow"_s)));
    bare.tapAt(centreOf(bare.regionRect(u"add"_s)));
    EXPECT_TRUE(nav.routes.isEmpty());
    bare.tapAt(centreOf(bare.regionRect(u"avatar"_s)));
    EXPECT_EQ(nav.last(), u"/painter/detail?id=42&timeTag=T"_s);
    bare.tapAt(centreOf(bare.regionRect(u"name"_s)));
    // The second route comes from the name, so avatar and name both lead to the creator.
    EXPECT_EQ(nav.routes.size(), 2);
    // Both buttons are off by default; a card made without options has no region for either.
    PainterCard hidden;
    hidden.bind(creator());
    EXPECT_FALSE(hidden.regionRect(u"follow"_s));
    EXPECT_FALSE(hidden.regionRect(u"add"_s));
}

TEST_F(PainterCardTest, WorksStripOpensWorksAndLockedWorksOnlyThroughTheirLabel) {
    PainterListModel m = creator();
    PainterListEntity locked = work("5", "photo");
    // Three cases of a lock follow. Plan "31" is a real plan still locked, plan "0" sends the user
    // to the general donation page instead of a checkout, and the last work holds one unlocked
    // plan followed by a locked one.
    locked.Tippings = QList<DynamicTipping>{plan("31", "0")};
    PainterListEntity donation = work("6", "object");
    donation.Tippings = QList<DynamicTipping>{plan("0", "0")};
    PainterListEntity unlocked = work("7", "photo");
    unlocked.Tippings = QList<DynamicTipping>{plan("31", "1"), plan("32", "0")};
    m.list = QList<PainterListEntity>{
        work("1", "games"), work("2", "photo"), work("3", "object"), locked, donation, unlocked};
    PainterCard card;
    card.setFixedWidth(350);
    card.bind(m);
    ASSERT_TRUE(card.hasStrip());
    // 350 / 3.5 = 100, so the tile width used in the offset check at the end is a whole number.
    EXPECT_EQ(card.stripBox().height(), 100); // a tile is the width over 3.5
    EXPECT_TRUE(card.shownTexts().contains(u"活动"_s));
    EXPECT_TRUE(card.shownTexts().contains(u"发电解锁 ¥12/月"_s));

    // The number in a region's name is the position in the list, not the work's id: work_3 is the
    // work with id "5".
    struct Row {
        const char* region;
        QString route; // empty: nothing opens
    } rows[] = {
        {"work_0", u"/activities/portfolio?pid=1&state=2&aid=9&timeTag=T"_s},
        {"work_1", u"/portfolio/detail?id=2&timeTag=T"_s},
        {"work_2", u"/dynamic/detail?id=3&timeTag=T"_s},
        {"work_3", {}},
        {"unlock_3", u"/creatorDonation/checkout?tipId=31&taId=42"_s},
        {"unlock_4", u"/creatorDonation/tipping?taId=42&timeTag=T"_s},
        {"work_5", u"/portfolio/detail?id=7&timeTag=T"_s}, // the first plan is unlocked
    };
    for (const Row& r : rows) {
        // Without this, the locked tile, which must open nothing, would be compared with the route
        // of the tile before it.
        nav.routes.clear();
        // Bring the tile into view first: the strip scrolls on its own.
        const QRect before = *card.regionRect(QString::fromUtf8(r.region));
        // A positive step moves the tiles left. A tile ending 50 pixels past the strip is scrolled
        // by 54, which leaves its edge 4 pixels inside.
        if (before.right() > card.stripBox().right())
            card.scrollStrip(before.right() - card.stripBox().right() + 4);
        if (before.left() < card.stripBox().left())
            card.scrollStrip(before.left() - card.stripBox().left() - 4);
        // Scrolling moves the regions, so the box is read again before the tap.
        const QRect box = *card.regionRect(QString::fromUtf8(r.region));
        ASSERT_TRUE(card.stripBox().contains(QRectF(box).center())) << r.region;
        // A tile is tapped near its corner: a locked tile's centre is its unlock label.
        card.tapAt(QString::fromUtf8(r.region).startsWith(u"work"_s) ? box.topLeft() + QPoint(8, 8)
                                                                     : box.center());
        EXPECT_EQ(nav.last(), r.route) << r.region;
    }
    // One unlocked plan is enough to open the work, so no unlock label is laid over it although
    // plan "32" is still locked.
    EXPECT_FALSE(card.regionRect(u"unlock_5"_s));
    // The strip stops at its ends.
    card.scrollStrip(-10000);
    EXPECT_EQ(card.stripOffset(), 0);
    card.scrollStrip(10000);
    // The furthest offset is the content less the visible width: six tiles with five gaps between
    // them and none after the last.
    EXPECT_EQ(card.stripOffset(), 6 * 100 + 5 * cards::stripGap - card.stripBox().width());

    // A creator without works shows the header only; a rebind starts the strip at its left.
    const int withStrip = card.heightForWidth(350);
    // The strip stands at its far end at this moment, so an offset of 0 after the bind proves that
    // it was reset.
    card.bind(creator());
    EXPECT_FALSE(card.hasStrip());
    EXPECT_EQ(card.stripOffset(), 0);
    EXPECT_LT(card.heightForWidth(350), withStrip - 100);
}
