// Comic series and chapter tiles and the artwork waterfall tile: sizes from the aspect ratio,
// the owner's covers, the picker marks, where taps lead and the chapter like that waits for
// the server.
#include "card_route_log.h"
#include "support/local_service_fixture.h"

#include "kavri_app/component/widgets/comic_cards.h"
#include "kavri_app/component/widgets/waterfall_item.h"

#include <QCoro/QCoroTask>

using namespace kavri;
using namespace kavri::testing;
using namespace Qt::StringLiterals;

namespace {

// Builds a tile model with no pictures attached. The defaults, state 2 with view type 0, are the
// pair that shows no cover text, so a test passes only what it wants to differ.
PortfolioFlowModel artwork(std::optional<double> ratio, const char* state = "2", const char* viewType = "0") {
    PortfolioFlowModel m;
    m.ProId = u"88"_s;
    m.picNum = u"4"_s;
    m.GroupId = u"photo"_s;
    m.State = QString::fromUtf8(state);
    m.ViewType = QString::fromUtf8(viewType);
    m.images = QList<FlowImageItem>();
    m.aspectRatio = ratio;
    return m;
}

// Stands in for the server's answer to a like and notes the id it was asked about. The answer is
// copied at the call, so changing the test's variable affects only later taps; the list behind the
// pointer must outlive the task.
QCoro::Task<bool> serverSays(bool yes, QStringList* asked, QString id) {
    *asked << id;
    co_return yes;
}

} // namespace

using ComicCardTest = ListCardTest;

TEST_F(ComicCardTest, WaterfallTileHeightComesFromTheRatio) {
    // Height is width divided by ratio: 180 / 0.5 = 360 and 150 / 2.0 = 75. A missing or zero
    // ratio gives a square, which also avoids dividing by zero.
    struct Row {
        std::optional<double> ratio;
        int width;
        int height;
    } rows[] = {{0.5, 180, 360}, {std::nullopt, 180, 180}, {2.0, 150, 75}, {0.0, 150, 150}};
    WaterfallItem tile;
    for (const Row& r : rows) {
        // One tile is bound again for each row, so a ratio left over from the row before would
        // show up as a wrong height.
        tile.bind(artwork(r.ratio));
        EXPECT_EQ(tile.heightForWidth(r.width), r.height) << r.width;
        EXPECT_EQ(WaterfallItem::heightFor(artwork(r.ratio), r.width), r.height);
        // The list knows the height without building a row.
        EXPECT_EQ(WaterfallItem::rows().knownExtent(artwork(r.ratio), 0, r.width), r.height);
    }
}

TEST_F(ComicCardTest, WaterfallCoversAndMarks) {
    // The two fields act independently: states 1 and 3 each bring their own text, and view type 5
    // adds another, so 1 with 5 gives two. Their order is part of the expectation.
    struct Row {
        const char* state;
        const char* viewType;
        QStringList covers; // texts over the picture, bottom to top
    } rows[] = {
        {"2", "0", {}},
        {"1", "0", {u"作品审核中，请耐心等待"_s}},
        {"3", "0", {u"审核不通过"_s}},
        {"1", "5", {u"作品审核中，请耐心等待"_s, u"已隐藏"_s}},
        {"2", "5", {u"已隐藏"_s}},
    };
    WaterfallItem tile;
    tile.setFixedWidth(180);
    for (const Row& r : rows) {
        tile.bind(artwork(0.8, r.state, r.viewType));
        QStringList covers;
        QList<QRectF> boxes;
        for (const cards::Step& s : tile.laidOut().over)
            if (s.kind == cards::Step::text) {
                covers << s.value;
                boxes << s.box;
            }
        EXPECT_EQ(covers, r.covers) << r.state << r.viewType;
        if (boxes.size() == 2) {
            // Centres are compared, not whole boxes, as texts of different length may have boxes
            // of different size.
            EXPECT_EQ(boxes[0].center(), boxes[1].center()); // the two texts share one spot
        }
        EXPECT_TRUE(tile.shownTexts().contains(u"4P"_s));
    }

    // Marks of the pickers: select mark only with `choice`, the badge red with its number or
    // an empty translucent circle.
    auto marksOf = [](const WaterfallItem& t) {
        QList<cards::CardMark> out;
        for (const auto& [mark, box] : t.laidOut().marks)
            out << mark;
        return out;
    };
    // The picker's callbacks capture these two by reference, so the test changes the answers by
    // assigning to them. They are declared before the picker so that they outlive it.
    bool selected = false;
    std::optional<int> index;
    WaterfallItem picker({.choice = true,
                          .isChoice = true,
                          .selectOf = [&](const PortfolioFlowModel&) { return selected; },
                          .choiceIndexOf = [&](const PortfolioFlowModel&) { return index; }});
    picker.setFixedWidth(180);
    picker.bind(artwork(1.0));
    EXPECT_TRUE(marksOf(picker).contains(cards::CardMark::unselected));
    // Finds the badge by its shape, an outline 28 wide, and returns a default step when there is
    // none.
    const auto badge = [&] {
        for (const cards::Step& s : picker.laidOut().steps)
            if (s.kind == cards::Step::outline && s.box.width() == 28)
                return s;
        return cards::Step{};
    };
    // An empty value would also fit that default step; the colour and box checks below show that a
    // badge is really there.
    EXPECT_EQ(badge().value, QString());
    // fromRgba keeps the alpha byte, here 0x7F or 127 of 255, so this is black at about half
    // strength.
    EXPECT_EQ(badge().bg, QColor::fromRgba(0x7F000000));
    // The left edge is 180 - 12 - 28 = 140, which leaves 12 free at the right and at the top.
    EXPECT_EQ(badge().box, QRectF(180 - 12 - 28, 12, 28, 28));
    selected = true;
    index = 3;
    // Asks the callbacks again without a new bind, so the model stays as it was while mark and
    // badge change.
    picker.refreshMarks();
    EXPECT_TRUE(marksOf(picker).contains(cards::CardMark::selected));
    EXPECT_EQ(badge().value, u"3"_s);
    EXPECT_EQ(badge().bg, cards::accentRed);
    // Built without options, so neither the selected nor the unselected mark may appear.
    WaterfallItem plain;
    plain.bind(artwork(1.0));
    EXPECT_FALSE(marksOf(plain).contains(cards::CardMark::selected));
    EXPECT_FALSE(marksOf(plain).contains(cards::CardMark::unselected));
    PortfolioFlowModel game = artwork(1.0);
    game.GroupId = u"games"_s;
    plain.bind(game);
    EXPECT_TRUE(marksOf(plain).contains(cards::CardMark::activityCorner));
}

TEST_F(ComicCardTest, SeriesTileShowsCategoriesAndOpensTheSeries) {
    MangaCollectionModel m;
    m.GId = u"12"_s;
    m.Name = u"雨天的书店"_s;
    m.Cate = QStringList{u"日常"_s, u"治愈"_s};
    m.EPTotal = u"8"_s;
    ComicAnthologyCard card;
    card.setFixedWidth(168);
    card.bind(m);
    EXPECT_TRUE(card.shownTexts().contains(u"日常/治愈"_s));
    EXPECT_TRUE(card.shownTexts().contains(u"已更新8话"_s));
    // 210 is 168 * 1.25 and the remaining parts are fixed heights, 284 in all.
    EXPECT_EQ(card.heightForWidth(168), 210 + 6 + 22 + 20 + 26);
    card.tapAt(QPoint(80, 100));
    EXPECT_EQ(nav.last(), u"/comic/detail?id=12&timeTag=T"_s);
    // Binding the same card again with no categories must also clear the text of the earlier bind.
    m.Cate = QStringList();
    card.bind(m);
    EXPECT_FALSE(card.shownTexts().contains(u"日常/治愈"_s));
}

TEST_F(ComicCardTest, ChapterCardOpensTheReaderButNotFromItsCountersAndLikesOnlyWhenTheServerAgrees) {
    MangaHomeRecentlyModel m;
    m.id = u"300"_s;
    m.MemberId = u"7"_s;
    m.GroupName = u"雨天的书店"_s;
    m.ChapterNo = u"3"_s;
    m.Name = u"借书卡"_s;
    // Not a number on purpose: the like count must start from 0, which the last checks rely on.
    m.UpNum = u"x"_s;
    m.IsLiked = u"0"_s;
    QStringList asked;
    bool yes = false;
    QList<QVariantList> comments;
    ComicDynamicCard card(
        {.onComment =
             [&](QString text, QVariantList mentions, QString id, std::optional<QString> voice) {
                 // A missing voice is recorded as a dash, so its absence can be compared like any
                 // other value.
                 comments << QVariantList{text, mentions, id, voice.value_or(u"-"_s)};
             },
         .onLike = [&](QString id) { return serverSays(yes, &asked, id); }});
    card.setFixedWidth(343);
    card.bind(m);
    // A child widget counts as visible only once its window is shown, and the like control is
    // checked for that below.
    card.show();
    EXPECT_TRUE(card.shownTexts().contains(u"第3话 借书卡"_s));
    EXPECT_EQ(card.shownTexts().count(u"0"_s), 2); // views and comments without values

    // The cover opens the reader, secure for someone else's chapter; the counters row does not.
    card.tapAt(QPoint(100, 100));
    ASSERT_EQ(nav.routes, QStringList{u"/comic/reader"_s});
    EXPECT_EQ(nav.arguments.last().value(u"id"_s), u"300"_s);
    EXPECT_EQ(nav.arguments.last().value(u"secure"_s), true);
    // Taps are placed relative to this region: same height, but at x = 171 + 60 = 231 and x = 4,
    // both meant to miss it while staying on the counters row.
    const QRect comments_ = *card.regionRect(u"comments"_s);
    card.tapAt(QPoint(card.width() / 2 + 60, comments_.center().y()));
    card.tapAt(QPoint(4, comments_.center().y()));
    EXPECT_EQ(nav.routes.size(), 1);

    // The comment input hands its text back with the chapter's id.
    ComicDynamicCard::setCommentOpener([](SheetResult onSend) {
        onSend({u"好看"_s, QVariantList{}, QVariant()});
    });
    card.tapAt(comments_.center());
    ComicDynamicCard::setCommentOpener({});
    ASSERT_EQ(comments.size(), 1);
    EXPECT_EQ(comments[0][0], u"好看"_s);
    EXPECT_EQ(comments[0][2], u"300"_s);
    EXPECT_EQ(comments[0][3], u"-"_s);

    // A like the server refuses changes nothing; one it takes moves the count from 0.
    cards::LikeControl* like = card.likeControl();
    ASSERT_TRUE(like && like->isVisible());
    like->tap();
    // Waiting for the animation to end matters: checked right after the tap, an unchanged count
    // could just mean that the answer was still pending.
    EXPECT_TRUE(waitUntil([&] { return !like->animating(); }, 1000));
    EXPECT_EQ(asked, QStringList{u"300"_s});
    EXPECT_FALSE(like->liked());
    EXPECT_EQ(like->count(), 0);
    yes = true;
    like->tap();
    EXPECT_TRUE(waitUntil([&] { return like->liked(); }, 1000));
    EXPECT_EQ(like->count(), 1);
    // Still only the route from the cover: neither commenting nor liking opened the reader.
    EXPECT_EQ(nav.routes.size(), 1);
}
