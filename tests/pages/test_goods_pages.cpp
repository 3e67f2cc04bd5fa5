// The goods history, the goods reviews and the product selection against the local service:
// what each asks for, what it shows, and what the selection hands back through the real route.
#include "kavri_app/component/widgets/commerce/goods_card.h"
#include "kavri_app/component/widgets/star_rating.h"
#include "kavri_app/component/widgets/tap_area.h"
#include "kavri_app/models/chowk_detail_entity.h"
#include "kavri_app/pages/home/chowk/history/goods_history_page.h"
#include "kavri_app/pages/home/chowk/review/goods_review_page.h"
#include "kavri_app/pages/home/chowk/selection/product_selection_view.h"
#include "kavri_app/service/api_service_goods.h"
#include "pages/post_fixture.h"
#include "support/pictures_settled.h"
#include "support/route_log.h"

#include <QPushButton>

using namespace kavri;
using namespace kavri::testing;

namespace {

// Adds to PostFixture the shared steps of these tests: waiting for a paged list to settle, reading
// back the parameters of a sent command, and flattening goods into ids.
class GoodsPages : public PostFixture {
protected:
    // Waits on two conditions because isLoading() alone could also be false before the first
    // request has started; isFirstLoad drops only once a first load has been through.
    template <class C> static void settleList(C* c) {
        EXPECT_TRUE(waitUntil([c] { return !c->isLoading() && !c->pagingState().isFirstLoad; }));
    }
    // Digs the parameters out of the recorded request, envelope then Command then the command's
    // own name. A negative index takes the latest request; at least one must have been recorded,
    // since last() and at() need an element.
    QVariantMap sent(const char* command, int index = -1) {
        const QVariantList all = service.requestsFor(command);
        const QVariant r = index < 0 ? all.last() : all.at(index);
        return r.toMap().value("envelope").toMap().value("Command").toMap().value(command).toMap();
    }
    // A goods entry without an id becomes an empty string, so the result keeps the length and
    // positions of the list.
    static QStringList ids(const QList<MarketGoods>& goods) {
        QStringList out;
        for (const MarketGoods& g : goods)
            out << g.id.value_or("");
        return out;
    }
};

TEST_F(GoodsPages, TheHistoryListsTheGoodsOpenedNewestFirstTenAtATime) {
    // The "empty" tag keeps this controller apart from the untagged one registered below, which
    // has to load afresh after the visits.
    auto* empty = di().put(std::make_unique<GoodsHistoryController>(), "empty");
    settleList(empty);
    EXPECT_TRUE(empty->pagingState().dataList.isEmpty());
    EXPECT_EQ(sent("ALLGOODS").value("sort"), "history");

    QStringList opened;
    // Prepending 6001 to 6011 leaves the list newest first, 6011 at the front, which is the order
    // expected of the history.
    for (int i = 0; i < 11; ++i)
        opened.prepend(QString::number(6001 + i));
    // The reversed copy visits the goods oldest first, 6001 up to 6011. Fetching the detail is
    // what enters an item in the history.
    for (const QString& id : QStringList(opened.rbegin(), opened.rend()))
        ASSERT_TRUE(await(goodsApi().chowkDetail(id)));
    ASSERT_TRUE(await(goodsApi().chowkDetail("6003"))); // a second visit moves it to the front
    opened.removeAll("6003");
    opened.prepend("6003");

    auto* c = di().put(std::make_unique<GoodsHistoryController>());
    settleList(c);
    // Eleven goods make two pages: 6003, then 6011 down to 6004, then 6002 fill the first ten
    // places, and 6001 is left for page 2.
    EXPECT_EQ(ids(c->pagingState().dataList), opened.mid(0, 10));
    await(c->loadMoreData());
    EXPECT_EQ(ids(c->pagingState().dataList), opened);
    EXPECT_FALSE(c->pagingState().hasMore);
    EXPECT_EQ(sent("ALLGOODS").value("page"), 2);

    GoodsHistoryPage page(c);
    page.resize(420, 800);
    page.show();
    ASSERT_TRUE(waitUntil([&] { return page.findChildren<GoodsCard*>().size() >= 4; }));
    ASSERT_TRUE(waitUntil([&] { return picturesSettled(&page); }, kPicturesWaitMs));
    EXPECT_TRUE(page.grab().save(QStringLiteral(KAVRI_TEST_OUTPUT_DIR "/goods_history.png")));
}

TEST_F(GoodsPages, ReviewsShowTheirStarsPicturesAndOpenTheFullSizePicture) {
    RouteLog routes;
    // The log stands in for the navigation, so the tap further down is recorded with its arguments
    // instead of opening a screen.
    di().putRef<Navigation>(&routes, {}, true);
    auto* c = di().put(std::make_unique<GoodsReviewController>("6001"), "6001");
    settleList(c);
    EXPECT_EQ(sent("GOODSREVIEWS").value("id"), "6001");
    EXPECT_EQ(sent("GOODSREVIEWS").value("page_count"), 10);
    EXPECT_EQ(c->pagingState().dataList.size(), 10);
    // The second page brings the last three reviews, and the 13 shows that they are appended to
    // the first ten.
    await(c->loadMoreData());
    EXPECT_EQ(c->pagingState().dataList.size(), 13);

    GoodsReviewPage page(c);
    page.resize(420, 1400);
    page.show();
    ASSERT_TRUE(waitUntil([&] { return page.findChildren<GoodsReviewCard*>().size() >= 6; }));
    GoodsReviewCard* noPictures = nullptr;
    GoodsReviewCard* four = nullptr;
    GoodsReviewCard* unscored = nullptr;
    // Picks the cards by what they display instead of by position. The first card without pictures
    // is kept, while four and unscored end on the last card that matches.
    for (GoodsReviewCard* card : page.findChildren<GoodsReviewCard*>()) {
        const int cells = int(card->pictures()->findChildren<TapArea*>("reviewPicture").size());
        if (cells == 0 && !noPictures)
            noPictures = card;
        if (cells == 4)
            four = card;
        if (card->stars()->shown() == 0)
            unscored = card;
    }
    ASSERT_TRUE(noPictures && four && unscored);
    EXPECT_FALSE(noPictures->pictures()->isVisible());
    EXPECT_DOUBLE_EQ(four->stars()->shown(), 3.5); // the third seeded review: "3.5", four pictures
    const auto cells = four->pictures()->findChildren<TapArea*>("reviewPicture");
    // The fourth cell starts a new row: its top lies one cell height plus the gap of 12 below the
    // first cell's.
    EXPECT_EQ(cells[3]->y(), cells[0]->y() + cells[0]->height() + 12); // three, then one
    ASSERT_TRUE(waitUntil([&] { return picturesSettled(&page); }, kPicturesWaitMs));
    EXPECT_TRUE(page.grab().save(QStringLiteral(KAVRI_TEST_OUTPUT_DIR "/goods_reviews.png")));

    // Tapping the second picture must pass index 1 together with all four paths, so the viewer can
    // page through the whole review.
    cells[1]->tap();
    ASSERT_EQ(routes.routes, QStringList{"/PhotoScreen"});
    EXPECT_EQ(routes.arguments[0].value("index"), 1);
    EXPECT_EQ(routes.arguments[0].value("imgList").toStringList(),
              QStringList({"market/review_2_0.jpg", "market/review_2_1.jpg", "market/review_2_2.jpg",
                           "market/review_2_3.jpg"}));
    EXPECT_EQ(routes.arguments[0].value("watermark"), true);
}

TEST_F(GoodsPages, TheSelectionKeepsFiveInOrderOverARefreshAndHandsThemBack) {
    std::optional<QVariant> result;
    // The callback gets what the route hands back when it closes; result stays empty until then,
    // which tells a refused confirmation from a completed one.
    navigator().toNamed("/chowk/productSelection", {}, [&](const QVariant& v) { result = v; });
    auto* c = di().find<ProductSelectionLogic>();
    ASSERT_NE(c, nullptr);
    settleList(c);
    const QVariantMap params = sent("MBSHOPPRODUCTSLIST");
    EXPECT_EQ(params.value("state"), "2");
    EXPECT_EQ(params.value("hasTemplate"), "none");
    EXPECT_EQ(params.value("page"), 1);
    EXPECT_EQ(params.value("page_count"), 10);
    auto* view = navigator().view()->findChild<ProductSelectionView*>();
    ASSERT_NE(view, nullptr);

    view->confirmButton()->click();
    EXPECT_EQ(feedback.toasts.last().text, "请选择商品");
    EXPECT_FALSE(result);

    // The ids are chosen out of numeric order on purpose: 12 before 7 shows that the selection
    // keeps the order of choosing.
    c->setSelection("12");
    c->setSelection("7");
    for (const char* id : {"5201", "5202", "5203"})
        c->setSelection(id);
    EXPECT_EQ(view->confirmButton()->text(), "确认选择 5/5");
    // A sixth id is refused with a toast and the five already chosen stay as they are.
    c->setSelection("5204");
    EXPECT_EQ(feedback.toasts.last().text, "最多选择5件商品");
    EXPECT_EQ(c->selected().size(), 5);
    c->setSelection("5203"); // taken back
    EXPECT_EQ(view->confirmButton()->text(), "确认选择 4/5");
    c->setSelection("5202");
    // 5203 and 5202 have been taken back, so three ids are left to survive the reload in their
    // order.
    await(c->refreshData());
    EXPECT_EQ(c->selected(), QStringList({"12", "7", "5201"}));
    // Choosing a chosen id removes it, leaving 12 and 7, which come back as one string joined by a
    // comma.
    c->setSelection("5201");
    view->confirmButton()->click();
    ASSERT_TRUE(waitUntil([&] { return result.has_value(); }));
    EXPECT_EQ(result->toString(), "12,7");
}

} // namespace
