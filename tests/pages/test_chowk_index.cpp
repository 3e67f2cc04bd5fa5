// The marketplace home against the local service: the header loads once, the three feeds load
// together only for a signed-in member and reload on follows and on the on-sale switch, and the
// page shows the header, the pinned tab bar and the feeds.
#include "kavri_app/component/widgets/banners.h"
#include "kavri_app/component/widgets/commerce/goods_card.h"
#include "kavri_app/component/widgets/tap_area.h"
#include "kavri_app/pages/home/chowk/index/chowk_index_controller.h"
#include "kavri_app/pages/home/chowk/index/chowk_index_page.h"
#include "pages/post_fixture.h"
#include "support/pictures_settled.h"
#include "support/route_log.h"

#include <QPushButton>
#include <QStackedWidget>

using namespace kavri;
using namespace kavri::testing;

namespace {

QVariantMap sentParams(const QVariant& request, const char* command) {
    return request.toMap().value("envelope").toMap().value("Command").toMap().value(command).toMap();
}

class ChowkIndex : public PostFixture {
protected:
    ChowkIndexController* open() {
        auto* c = di().put(std::make_unique<ChowkIndexController>());
        EXPECT_TRUE(waitUntil([c] { return c->twoRowGoods().has_value() && !c->banners().isEmpty(); }));
        return c;
    }
    static bool loaded(ChowkIndexController* c) {
        for (int i = 0; i < 3; ++i)
            if (c->tab(i)->isLoading() || c->tab(i)->pagingState().isFirstLoad)
                return false;
        return true;
    }
    // "sort|isOnSell|page" of every feed request so far, sorted.
    QStringList feedRequests() {
        QStringList out;
        for (const QVariant& r : service.requestsFor("ALLGOODS")) {
            const QVariantMap p = sentParams(r, "ALLGOODS");
            out << p.value("sort").toString() + "|" + p.value("isOnSell").toString() + "|" +
                       p.value("page").toString();
        }
        out.sort();
        return out;
    }
};

TEST_F(ChowkIndex, TheFeedsLoadTogetherAndReloadOnFollowsAndTheOnSaleSwitch) {
    ChowkIndexController* c = open();
    EXPECT_EQ(c->banners().size(), 4);
    EXPECT_TRUE(c->hasNewNotice());
    EXPECT_EQ(c->twoRowGoods()->realGoods->size(), 4);
    EXPECT_EQ(c->twoRowGoods()->virtualGoods->size(), 4);
    for (int i = 0; i < 3; ++i)
        ASSERT_NE(c->tab(i), nullptr);
    ASSERT_TRUE(waitUntil([&] { return loaded(c); }));
    EXPECT_EQ(feedRequests(), QStringList({"follow|0|1", "hot|0|1", "new|0|1"}));
    EXPECT_EQ(c->tab(0)->pagingState().dataList.size(), 10);
    // Only goods of followed sellers, newest first.
    for (const MarketGoods& g : c->tab(2)->pagingState().dataList)
        EXPECT_TRUE(QStringList({"20200", "20203", "20206", "20209", "20212"}).contains(*g.mbr_Uid))
            << g.mbr_Uid->toStdString();

    await(c->tab(0)->loadMoreData());
    EXPECT_EQ(c->tab(0)->pagingState().dataList.size(), 20);

    // A follow anywhere reloads every feed from page 1.
    service.reset();
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::painterFollow, "1"));
    ASSERT_TRUE(waitUntil([&] { return service.requestsFor("ALLGOODS").size() == 3 && loaded(c); }));
    EXPECT_EQ(feedRequests(), QStringList({"follow|0|1", "hot|0|1", "new|0|1"}));
    EXPECT_EQ(c->tab(0)->pagingState().dataList.size(), 10);

    // The on-sale switch reloads the feeds and the preview rows with its value.
    service.reset();
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::onSell, "1"));
    ASSERT_TRUE(waitUntil([&] {
        return service.requestsFor("ALLGOODS").size() == 3 &&
               service.requestsFor("TWOROWGOODS").size() == 1 && loaded(c);
    }));
    EXPECT_EQ(feedRequests(), QStringList({"follow|1|1", "hot|1|1", "new|1|1"}));
    EXPECT_EQ(sentParams(service.requestsFor("TWOROWGOODS").first(), "TWOROWGOODS").value("isOnSell"), "1");
    for (int i = 0; i < 3; ++i)
        for (const MarketGoods& g : c->tab(i)->pagingState().dataList)
            EXPECT_NE(g.overNum.value(), 0) << g.id->toStdString();
    EXPECT_EQ(service.requestsFor("ADWORDS").size(), 0); // the header is loaded once
}

TEST_F(ChowkIndex, SignedOutTheHeaderLoadsButNoFeedLoadsOrListens) {
    ZorvConfig::setIsLogin(false);
    ChowkIndexController* c = open();
    for (int i = 0; i < 3; ++i)
        ASSERT_NE(c->tab(i), nullptr);
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::painterFollow, "1"));
    settle();
    EXPECT_EQ(service.requestsFor("ALLGOODS").size(), 0);
    EXPECT_TRUE(c->tab(0)->pagingState().dataList.isEmpty());
}

TEST_F(ChowkIndex, ThePageShowsTheHeaderTabsAndFeedsAndScrollsTheHeaderAway) {
    RouteLog routes;
    di().putRef<Navigation>(&routes, {}, true);
    ChowkIndexController* c = open();
    ChowkIndexPage page(c);
    page.resize(480, 900);
    page.show();
    ASSERT_TRUE(waitUntil(
        [&] { return loaded(c) && page.feeds()->currentWidget()->findChildren<GoodsCard*>().size() >= 4; }));
    ASSERT_NE(page.carousel(), nullptr);
    EXPECT_EQ(page.carousel()->count(), 4);
    EXPECT_TRUE(page.findChild<QWidget*>("newBadge")->isVisible());
    EXPECT_EQ(page.findChildren<MarketShowGoodPage*>().size(), 2);
    ASSERT_TRUE(waitUntil([&] { return picturesSettled(&page); }, kPicturesWaitMs));
    EXPECT_TRUE(page.grab().save(QStringLiteral(KAVRI_TEST_OUTPUT_DIR "/chowk_index.png")));

    // The header scrolls away first; the tab bar then stays at the top of the body.
    const int headerHeight = page.header()->height();
    ASSERT_GT(headerHeight, 300);
    page.scrollBy(headerHeight + 200);
    EXPECT_EQ(page.headerOffset(), headerHeight);
    EXPECT_EQ(page.tabBar()->y(), 0);
    page.scrollBy(-(headerHeight + 400));
    EXPECT_EQ(page.headerOffset(), 0);

    // A feed's rows are built when its tab first shows, though all three loaded together.
    EXPECT_FALSE(c->tab(2)->pagingState().dataList.isEmpty());
    EXPECT_TRUE(page.feeds()->widget(2)->findChildren<GoodsCard*>().isEmpty());
    page.findChild<QPushButton*>("feedTab2")->click();
    EXPECT_EQ(c->currentTab(), 2);
    EXPECT_EQ(page.feeds()->currentIndex(), 2);
    ASSERT_TRUE(
        waitUntil([&] { return !page.feeds()->currentWidget()->findChildren<GoodsCard*>().isEmpty(); }));
    page.scrollBy(headerHeight);
    settle(); // the new grid's layout and its cards' picture requests, which follow its first frame
    ASSERT_TRUE(waitUntil([&] { return picturesSettled(&page); }, kPicturesWaitMs));
    EXPECT_TRUE(page.grab().save(QStringLiteral(KAVRI_TEST_OUTPUT_DIR "/chowk_index_following.png")));
    // Every card fills its tile, whenever its grid was made.
    for (GoodsCard* card : page.feeds()->currentWidget()->findChildren<GoodsCard*>())
        EXPECT_EQ(card->geometry(), card->parentWidget()->rect());

    static_cast<TapArea*>(page.searchBox())->tap();
    page.findChild<QPushButton*>("allGoodsButton")->click();
    static_cast<TapArea*>(page.findChild<QWidget*>("historyButton"))->tap();
    static_cast<TapArea*>(page.findChild<QWidget*>("curatedEntry"))->tap();
    static_cast<TapArea*>(page.findChild<MarketShowGoodPage*>()->findChild<QWidget*>("moreRow"))->tap();
    EXPECT_EQ(routes.routes, QStringList({"/chowk/search", "/chowk/goods/list", "/chowk/goods/history",
                                          "/chowk/goods/list?type=4", "/chowk/goods/list?type=1"}));
}

} // namespace
