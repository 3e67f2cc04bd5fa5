// The goods search against the local service, opened by its route: the search home with its
// history rules, hot keywords and on-sale switch, the results under the search's own filter bar
// (sort list, sales toggle, price panel), the way back, and older answers dropped.
#include "kavri_app/component/widgets/animated_controls.h"
#include "kavri_app/component/widgets/commerce/goods_card.h"
#include "kavri_app/component/widgets/small_controls.h"
#include "kavri_app/component/widgets/tap_area.h"
#include "kavri_app/pages/home/chowk/index/chowk_index_controller.h"
#include "kavri_app/pages/home/chowk/search/chowk_search_controller.h"
#include "kavri_app/pages/home/chowk/search/chowk_search_page.h"
#include "kavri_app/pages/home/chowk/search/search_filter_bar.h"
#include "kavri_app/utils/storage/local_storage.h"
#include "pages/post_fixture.h"
#include "support/pictures_settled.h"

#include <QLayout>
#include <QLineEdit>
#include <QSet>
#include <QTest>

using namespace kavri;
using namespace kavri::testing;

namespace {

using SearchBar = chowk_search::DropDownMenu;

class GoodsSearch : public PostFixture {
protected:
    ChowkSearchPage* open() {
        navigator().view()->resize(420, 900);
        navigator().view()->show();
        // A page below, for the second back to return to.
        navigator().toNamed("/chowk/goods/history");
        navigator().toNamed("/chowk/search");
        c = di().find<ChowkSearchController>();
        EXPECT_NE(c, nullptr);
        auto* page = navigator().view()->findChild<ChowkSearchPage*>();
        EXPECT_NE(page, nullptr);
        if (ZorvConfig::isLogin()) {
            EXPECT_TRUE(waitUntil([this] { return c->pagingState().hotKeywords.has_value(); }));
        }
        return page;
    }
    static QVariantMap paramsOf(const QVariant& request) {
        return request.toMap().value("envelope").toMap().value("Command").toMap().value("ALLGOODS").toMap();
    }
    // The search's requests: the goods history below it asks for goods too.
    QList<QVariantMap> searches() {
        QList<QVariantMap> out;
        for (const QVariant& r : service.requestsFor("ALLGOODS"))
            if (paramsOf(r).value("sort") != "history")
                out << paramsOf(r);
        return out;
    }
    // Waits for the answer to the search request numbered `count` (from 1).
    void answered(int count) {
        ASSERT_TRUE(waitUntil(
            [&] { return searches().size() == count && !c->isLoading() && !c->pagingState().isFirstLoad; }));
    }
    QVariantMap sent() { return searches().last(); }
    QStringList stored() { return await(ZorvConfig::getLocalKeywords()); }
    SearchBar* bar(ChowkSearchPage* page) {
        EXPECT_NE(page->filterBar(), nullptr);
        return page->filterBar();
    }
    static QStringList prices(const ChowkSearchController* c) {
        QStringList out;
        for (const MarketGoods& g : c->pagingState().dataList)
            out << g.Price.sent().value_or("");
        return out;
    }
    ChowkSearchController* c = nullptr;
};

TEST(GoodsSearchChips, AKeywordLongerThanEightCharactersShowsEightAndAnEllipsis) {
    const std::pair<QString, QString> cases[] = {
        {"一二三四五六七八九十", "一二三四五六七八..."},
        {"一二三四五六七八", "一二三四五六七八"},
        {"吧唧", "吧唧"},
        // Counted in characters: emoji stay whole.
        {"😀😀😀😀😀😀😀😀😀", "😀😀😀😀😀😀😀😀..."},
        {"", ""},
    };
    for (const auto& [keyword, shown] : cases)
        EXPECT_EQ(ChowkSearchController::chipText(keyword), shown) << keyword.toStdString();
}

TEST_F(GoodsSearch, TheHistoryKeepsARepeatInPlaceDropsTheOldestPastThirtyAndShowsLongKeywordsShort) {
    QStringList thirty;
    for (int i = 1; i <= 29; ++i)
        thirty << QString("关键词%1").arg(i);
    thirty << "一二三四五六七八九十";
    ASSERT_TRUE(await(ZorvConfig::saveLocalKeywords(thirty)));
    ChowkSearchPage* page = open();
    ASSERT_EQ(page->historyChips()->texts().size(), 30);
    EXPECT_EQ(page->historyChips()->texts().last(), "一二三四五六七八...");

    // The long keyword's chip searches all ten characters; being saved already, it stays last.
    page->historyChips()->tapChip(29);
    answered(1);
    EXPECT_EQ(page->searchBox()->field()->text(), "一二三四五六七八九十");
    EXPECT_EQ(sent().value("keyword"), "一二三四五六七八九十");
    EXPECT_EQ(stored(), thirty);
    page->goBack();

    // A repeat of an older keyword is not moved either.
    page->historyChips()->tapChip(4);
    answered(2);
    EXPECT_EQ(stored(), thirty);

    // A new one goes last and the oldest leaves.
    c->doSearch("新的关键词");
    answered(3);
    ASSERT_TRUE(waitUntil([&] { return page->historyChips()->texts().first() == "关键词2"; }));
    QStringList expected = thirty.mid(1);
    expected << "新的关键词";
    EXPECT_EQ(stored(), expected);
    EXPECT_EQ(page->historyChips()->texts().size(), 30);
    EXPECT_EQ(page->historyChips()->texts().last(), "新的关键词");

    static_cast<TapArea*>(page->clearHistoryButton())->tap();
    ASSERT_TRUE(waitUntil([&] { return page->historyChips()->isHidden(); }));
    EXPECT_TRUE(stored().isEmpty());
}

TEST_F(GoodsSearch, AHotKeywordShowsItsResultsAndBackReturnsToTheSearchHomeThenLeaves) {
    ChowkSearchPage* page = open();
    EXPECT_EQ(page->hotChips()->texts(),
              QStringList({"吧唧", "亚克力立牌", "头像约稿", "明信片", "画集", "Live2D", "表情包", "挂画"}));
    EXPECT_TRUE(page->historyChips()->isHidden());
    EXPECT_EQ(page->filterBar(), nullptr);
    EXPECT_EQ(page->layout()->contentsMargins().top(), 44);
    ASSERT_TRUE(waitUntil([&] { return picturesSettled(page); }, kPicturesWaitMs));
    EXPECT_TRUE(page->grab().save(QStringLiteral(KAVRI_TEST_OUTPUT_DIR "/goods_search_home.png")));
    EXPECT_TRUE(page->onSaleSwitch()->isVisible());

    // Submitting an empty box stays home and asks for nothing.
    page->searchBox()->field()->clear();
    QTest::keyClick(page->searchBox()->field(), Qt::Key_Return);
    EXPECT_FALSE(page->showsResults());
    EXPECT_EQ(searches().size(), 0);

    page->hotChips()->tapChip(0);
    answered(1);
    EXPECT_EQ(page->searchBox()->field()->text(), "吧唧");
    EXPECT_TRUE(page->showsResults());
    ASSERT_NE(page->filterBar(), nullptr);
    const QVariantMap p = sent();
    EXPECT_EQ(p.value("keyword"), "吧唧");
    EXPECT_EQ(p.value("isOnSell"), "0");
    EXPECT_EQ(p.value("sort"), "hot");
    EXPECT_EQ(p.value("priceDesc"), "");
    EXPECT_EQ(p.value("goodPrice"), "");
    EXPECT_EQ(p.value("page"), 1);
    ASSERT_FALSE(c->pagingState().dataList.isEmpty());
    for (const MarketGoods& g : c->pagingState().dataList)
        EXPECT_TRUE(g.Title->contains("吧唧")) << g.Title->toStdString();
    ASSERT_TRUE(
        waitUntil([&] { return page->findChildren<GoodsCard*>().size() >= 2 && picturesSettled(page); },
                  kPicturesWaitMs));
    EXPECT_TRUE(page->grab().save(QStringLiteral(KAVRI_TEST_OUTPUT_DIR "/goods_search_results.png")));
    ASSERT_TRUE(waitUntil([&] { return page->historyChips()->texts() == QStringList({"吧唧"}); }));

    // Blanks alone are searched and saved as typed.
    c->doSearch("  ");
    answered(2);
    EXPECT_EQ(sent().value("keyword"), "  ");
    EXPECT_EQ(stored(), QStringList({"吧唧", "  "}));
    c->doSearch("吧唧");
    answered(3);

    // Back: the search home with the keyword still in the box; back again leaves the page.
    QTest::mouseClick(page->backButton(), Qt::LeftButton);
    EXPECT_FALSE(page->showsResults());
    EXPECT_EQ(page->filterBar(), nullptr);
    EXPECT_EQ(page->searchBox()->field()->text(), "吧唧");
    QTest::mouseClick(page->backButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return navigator().currentRoute() == "/chowk/goods/history"; }));
}

TEST_F(GoodsSearch, TheFilterBarSortsBySalesAndPriceAndNarrowsToARange) {
    ChowkSearchPage* page = open();
    c->doSearch("原创");
    answered(1);
    SearchBar* b = bar(page);
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(waitUntil([&] { return b->width() > 300; }));

    // One panel at a time: "综合" opens its list, "价格筛选" replaces it, a second tap closes it.
    QTest::mouseClick(b, Qt::LeftButton, {}, b->cellRect(0).center().toPoint());
    EXPECT_EQ(b->curFilterIndex(), SearchBar::sortTabIndex);
    ASSERT_TRUE(b->isOpen());
    EXPECT_EQ(b->overlay()->panel()->objectName(), "searchSortList");
    QTest::mouseClick(b, Qt::LeftButton, {}, b->cellRect(2).center().toPoint());
    EXPECT_EQ(b->curFilterIndex(), SearchBar::priceTabIndex);
    EXPECT_EQ(b->overlay()->panel()->objectName(), "searchPricePanel");
    QTest::mouseClick(b, Qt::LeftButton, {}, b->cellRect(2).center().toPoint());
    EXPECT_FALSE(b->isOpen());
    EXPECT_EQ(b->curFilterIndex(), SearchBar::noTab);
    EXPECT_EQ(searches().size(), 1);

    // "原价降序": its name on the highlighted tab, highest price first.
    b->onTabClick(SearchBar::sortTabIndex);
    QWidget* list = b->overlay()->panel();
    QTest::mouseClick(list, Qt::LeftButton, {}, QPoint(60, 2 * 40 + 20));
    answered(2);
    EXPECT_FALSE(b->isOpen());
    EXPECT_EQ(sent().value("sort"), "price");
    EXPECT_EQ(sent().value("priceDesc"), "true");
    EXPECT_EQ(b->state().sortTab.name, "原价降序");
    EXPECT_TRUE(b->state().sortTab.selected);
    QStringList shown = prices(c);
    ASSERT_GE(shown.size(), 2);
    EXPECT_GE(shown.first().toDouble(), shown.last().toDouble());

    // "销量" twice: by sales, then back to the default, the sort tab at "综合" each time.
    const std::pair<bool, const char*> salesTaps[] = {{true, "sales"}, {false, "hot"}};
    int requests = 2;
    for (const auto& [selected, sort] : salesTaps) {
        QTest::mouseClick(b, Qt::LeftButton, {}, b->cellRect(1).center().toPoint());
        answered(++requests);
        EXPECT_EQ(b->state().salesTab.selected, selected);
        EXPECT_EQ(sent().value("sort"), sort);
        EXPECT_EQ(sent().value("priceDesc"), "");
        EXPECT_EQ(b->state().sortTab.name, "综合");
        EXPECT_FALSE(b->state().sortTab.selected);
        EXPECT_TRUE(b->state().sortTab.items->first().check);
    }

    // 200 and 50: swapped into "50-200", the fields showing both.
    b->onTabClick(SearchBar::priceTabIndex);
    QTest::keyClicks(b->lowestField(), "200");
    QTest::keyClicks(b->highestField(), "50");
    QTest::mouseClick(b->overlay()->panel()->findChild<QWidget*>("priceConfirm"), Qt::LeftButton);
    answered(++requests);
    EXPECT_FALSE(b->isOpen());
    EXPECT_EQ(sent().value("goodPrice"), "50-200");
    EXPECT_TRUE(b->state().priceTab.selected);
    for (const QString& price : prices(c))
        EXPECT_TRUE(price.toDouble() >= 50 && price.toDouble() <= 200) << price.toStdString();
    b->onTabClick(SearchBar::priceTabIndex);
    EXPECT_EQ(b->lowestField()->text(), "50");
    EXPECT_EQ(b->highestField()->text(), "200");
    ASSERT_TRUE(waitUntil([b] { return b->overlay() && b->overlay()->progress() >= 1; }));
    navigator().view()->grab().save(QStringLiteral(KAVRI_TEST_OUTPUT_DIR "/goods_search_price_panel.png"));

    // "重置" then "确定" ends the range: the results are no longer narrowed.
    b->resetPrice();
    EXPECT_TRUE(b->isOpen());
    EXPECT_TRUE(b->lowestField()->text().isEmpty());
    EXPECT_FALSE(b->state().priceTab.selected);
    b->confirmPrice();
    answered(++requests);
    EXPECT_EQ(sent().value("goodPrice"), "");
    EXPECT_FALSE(b->state().priceTab.selected);
    // Without a range in force, an empty confirmation asks for nothing.
    b->onTabClick(SearchBar::priceTabIndex);
    b->confirmPrice();
    settle();
    EXPECT_EQ(searches().size(), requests);

    // 80 alone is the upper bound.
    b->onTabClick(SearchBar::priceTabIndex);
    QTest::keyClicks(b->lowestField(), "80");
    b->confirmPrice();
    answered(++requests);
    EXPECT_EQ(sent().value("goodPrice"), "0-80");
    EXPECT_EQ(b->state().lowestText, "0");
    EXPECT_EQ(b->state().highestText, "80");

    // The fields take digits only, five at most.
    b->onTabClick(SearchBar::priceTabIndex);
    b->lowestField()->clear();
    QTest::keyClicks(b->lowestField(), "a1.2b345678");
    EXPECT_EQ(b->lowestField()->text(), "12345");
    // The back keys close the panel before they leave anything.
    QTest::keyPress(b->lowestField(), Qt::Key_Escape); // the press closes it, field and all
    EXPECT_FALSE(b->isOpen());
    EXPECT_TRUE(page->showsResults());

    // Another keyword under the bar keeps its filters; results reached again from the search home
    // start with a new bar, and so with the filters it shows.
    c->doSearch("吧唧");
    answered(++requests);
    EXPECT_EQ(sent().value("goodPrice"), "0-80");
    EXPECT_EQ(page->filterBar(), b);
    page->goBack();
    EXPECT_EQ(page->filterBar(), nullptr);
    page->hotChips()->tapChip(0);
    answered(++requests);
    EXPECT_EQ(sent().value("goodPrice"), "");
    EXPECT_EQ(sent().value("sort"), "hot");
    ASSERT_NE(page->filterBar(), nullptr);
    EXPECT_FALSE(page->filterBar()->state().priceTab.selected);
    EXPECT_TRUE(page->filterBar()->state().lowestText.isEmpty());
}

TEST_F(GoodsSearch, TheOnSaleSwitchIsStoredAnnouncedAndSentWithTheNextSearch) {
    auto* home = di().put(std::make_unique<ChowkIndexController>());
    ChowkSearchPage* page = open();
    const auto feedsLoaded = [home] {
        for (int i = 0; i < 3; ++i)
            if (home->tab(i)->isLoading() || home->tab(i)->pagingState().isFirstLoad)
                return false;
        return true;
    };
    ASSERT_TRUE(waitUntil(feedsLoaded));
    QStringList heard;
    EventSubscription listening = EventBusUtils::instance().on(page, [&](const EventbusEntity& e) {
        if (e.is(EventKind::onSell))
            heard << e.value.value_or("");
    });
    EXPECT_FALSE(c->onSell());
    const QRectF off = page->onSaleSwitch()->knobRect();
    service.reset();

    QTest::mouseClick(page->onSaleRow(), Qt::LeftButton);
    EXPECT_TRUE(c->onSell());
    EXPECT_TRUE(ZorvConfig::isOnSell());
    EXPECT_GT(page->onSaleSwitch()->knobRect().x(), off.x());
    ASSERT_TRUE(waitUntil([&] { return heard == QStringList({"1"}); }));
    LocalStorage::flushNow();
    EXPECT_TRUE(LocalStorage::getBool("isOnSell"));
    // The marketplace home's three feeds reload with the switch's value; no search is reloaded.
    ASSERT_TRUE(waitUntil([&] { return service.requestsFor("ALLGOODS").size() == 3; }));
    for (const QVariant& r : service.requestsFor("ALLGOODS"))
        EXPECT_EQ(r.toMap()
                      .value("envelope")
                      .toMap()
                      .value("Command")
                      .toMap()
                      .value("ALLGOODS")
                      .toMap()
                      .value("isOnSell"),
                  "1");

    c->doSearch("原创");
    answered(4);
    EXPECT_EQ(sent().value("isOnSell"), "1");
    ASSERT_FALSE(c->pagingState().dataList.isEmpty());
    for (const MarketGoods& g : c->pagingState().dataList)
        EXPECT_NE(g.overNum.value(), 0) << g.id->toStdString();

    page->goBack();
    QTest::mouseClick(page->onSaleRow(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return heard == QStringList({"1", "0"}); }));
    EXPECT_FALSE(ZorvConfig::isOnSell());
    LocalStorage::flushNow();
    EXPECT_FALSE(LocalStorage::getBool("isOnSell"));
    ASSERT_TRUE(waitUntil([&] { return service.requestsFor("ALLGOODS").size() == 7 && feedsLoaded(); }));
    listening.cancel();
}

// An answer to an older search that arrives after a newer keyword or filter was chosen is dropped.
TEST_F(GoodsSearch, ANewKeywordOrFilterDropsTheAnswerOfTheOlderSearch) {
    ChowkSearchPage* page = open();
    ASSERT_NE(page, nullptr);
    struct Case {
        const char* name;
        std::function<void()> newer;
        const char* keyword;
        const char* sort;
    };
    const Case cases[] = {
        {"keyword", [this] { c->doSearch("吧唧"); }, "吧唧", "hot"},
        {"filter", [this] { c->setSort(true); }, "原创", "sales"},
    };
    int requests = 0;
    for (const Case& k : cases) {
        c->doSearch("表情包"); // a start that answers at once
        answered(++requests);
        // The older answer comes back while the newer is still under way.
        service.fault({{"command", "ALLGOODS"}, {"times", 1}, {"delayMs", 600}});
        service.fault({{"command", "ALLGOODS"}, {"times", 1}, {"delayMs", 1600}});
        c->doSearch("原创");
        k.newer();
        requests += 2;
        answered(requests);
        EXPECT_EQ(sent().value("keyword"), k.keyword) << k.name;
        EXPECT_EQ(sent().value("sort"), k.sort) << k.name;
        const QList<MarketGoods>& shown = c->pagingState().dataList;
        ASSERT_FALSE(shown.isEmpty()) << k.name;
        if (QString(k.name) == "keyword") {
            for (const MarketGoods& g : shown)
                EXPECT_TRUE(g.Title->contains("吧唧")) << g.Title->toStdString();
        }
        // A list of one start only: ten goods, and no goods twice.
        QSet<QString> ids;
        for (const MarketGoods& g : shown)
            ids.insert(*g.id);
        EXPECT_EQ(ids.size(), shown.size()) << k.name;
        EXPECT_LE(shown.size(), 10) << k.name;
        c->setSearch();
    }
}

TEST_F(GoodsSearch, SignedOutNeitherKeywordSectionLoadsAndSearchesAreNotSaved) {
    ZorvConfig::setIsLogin(false);
    ASSERT_TRUE(await(ZorvConfig::saveLocalKeywords({"吧唧"})));
    ChowkSearchPage* page = open();
    settle();
    EXPECT_EQ(service.requestsFor("HOTSHOPKEYWORDS").size(), 0);
    EXPECT_TRUE(page->historyChips()->isHidden());
    EXPECT_TRUE(page->hotChips()->isHidden());
    c->doSearch("画集");
    settle();
    EXPECT_EQ(stored(), QStringList({"吧唧"}));
}

} // namespace
