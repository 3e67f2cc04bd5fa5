// Searching inside the shell against the local service: the home page's search box opens the
// entry page in the content area, a search shows the results there for the keyword, and their
// back arrow returns to the entry page, which now lists the keyword. The marketplace's search box
// opens the goods search there, which the shell keeps as it was left.
#include "../pages/post_fixture.h"
#include "fake_window.h"
#include "kavri_app/component/logic/search_common_controller.h"
#include "kavri_app/component/widgets/animated_controls.h"
#include "kavri_app/component/widgets/commerce/goods_card.h"
#include "kavri_app/component/widgets/dynamic_card.h"
#include "kavri_app/component/widgets/tap_area.h"
#include "kavri_app/desktop/shell/desktop_shell.h"
#include "kavri_app/pages/home/chowk/index/chowk_index_page.h"
#include "kavri_app/pages/home/chowk/search/chowk_search_controller.h"
#include "kavri_app/pages/home/chowk/search/chowk_search_page.h"
#include "kavri_app/pages/home/search/home_search_controller.h"
#include "kavri_app/pages/home/search/search_common_page.h"
#include "kavri_app/pages/home/search/search_page.h"
#include "kavri_app/pages/home/search/search_result_rows.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/utils/image/app_image_cache_manager.h"
#include "kavri_app/utils/value_util.h"

#include <QLineEdit>
#include <QTest>

using namespace kavri;
using namespace kavri::testing;

namespace {

class ShellSearch : public PostFixture {
protected:
    void SetUp() override {
        PostFixture::SetUp();
        di().putRef<WindowOps>(&window, {}, true);
        di().putRef<ScreenQuery>(&screen, {}, true);
        AppImageCacheManager::shutdown();
    }
    void TearDown() override {
        shell.reset();
        QCoreApplication::processEvents();
        AppImageCacheManager::shutdown();
        PostFixture::TearDown();
    }
    FakeWindow window;
    FakeScreen screen;
    std::unique_ptr<DesktopShell> shell;
};

TEST_F(ShellSearch, TheHomeSearchBoxLeadsToResultsInTheContentArea) {
    navigator();
    PageRegistry::instance().binding(BindingName::HomeIndexBinding)(RouteInfo{});
    RouteInfo route;
    route.id = 4545;
    route.name = "/home";
    shell = std::make_unique<DesktopShell>(route);
    shell->resize(1077, 820);
    shell->show();
    QCoreApplication::processEvents();
    auto* box = shell->findChild<QWidget*>("searchBox");
    ASSERT_TRUE(box);
    QTest::mouseClick(box, Qt::LeftButton);
    ASSERT_TRUE(shell->searching());
    auto* entry = shell->findChild<SearchPage*>();
    ASSERT_TRUE(entry);
    EXPECT_TRUE(entry->onSearch);
    auto* entryLogic = di().find<HomeSearchController>();
    ASSERT_TRUE(waitUntil([entryLogic] { return entryLogic->hotKeywords() && entryLogic->localKeywords(); }));

    entry->submit("原创");
    auto* results = shell->findChild<SearchCommonPage*>();
    ASSERT_TRUE(results);
    EXPECT_TRUE(results->onBack);
    auto* logic = di().find<SearchCommonController>();
    ASSERT_TRUE(logic);
    EXPECT_EQ(logic->keyword(), "原创");
    EXPECT_TRUE(navigator().stack().isEmpty()); // no route was opened
    ASSERT_TRUE(waitUntil([&] {
        return logic->keywordTotal() && results->findChildren<search::PostResultRow*>().size() >= 2;
    }));
    // The pictures the shown rows asked for arrive before the screenshot.
    waitUntil([&] {
        for (auto* row : results->findChildren<search::PostResultRow*>())
            if (row->isVisible() && row->card()->pendingPictures() > 0)
                return false;
        return true;
    });
    EXPECT_EQ(results->postCountLine()->text(),
              ValueUtil::orEmpty(logic->keywordTotal()->totalDynamic) + "个相关动态");
    EXPECT_TRUE(shell->grab().save(outputPath("shell_search_results.png")));

    auto* back = static_cast<TapArea*>(results->findChild<QWidget*>("backButton"));
    ASSERT_TRUE(back);
    back->tap();
    QCoreApplication::processEvents();
    EXPECT_TRUE(shell->searching());
    auto* again = shell->findChild<SearchPage*>();
    ASSERT_TRUE(again);
    ASSERT_TRUE(waitUntil([again] { return again->historyChips()->texts().contains("原创"); }));
}

// The same pages opened as routes of their own while the shell's search and marketplace stand
// open: they take none of the shell's actions, so their back arrow closes themselves and the
// shell's search stays as it was.
TEST_F(ShellSearch, ASearchOpenedAsARouteTakesNoneOfTheShellsActions) {
    navigator();
    PageRegistry::instance().binding(BindingName::HomeIndexBinding)(RouteInfo{});
    RouteInfo route;
    route.id = 4547;
    route.name = "/home";
    shell = std::make_unique<DesktopShell>(route);
    shell->resize(1077, 820);
    shell->show();
    QCoreApplication::processEvents();
    shell->chooseSection(DesktopSection::market);
    QCoreApplication::processEvents();
    shell->chooseSection(DesktopSection::home);
    QCoreApplication::processEvents();
    auto* box = shell->findChild<QWidget*>("searchBox");
    ASSERT_TRUE(box);
    QTest::mouseClick(box, Qt::LeftButton);
    ASSERT_TRUE(shell->searching());

    navigator().view()->resize(420, 880);
    navigator().view()->show();
    navigator().toNamed("/chowk/index");
    navigator().toNamed("/search");
    auto* routed = qobject_cast<SearchPage*>(navigator().topPage());
    ASSERT_TRUE(routed);
    EXPECT_FALSE(routed->onBack) << "the shell's exit";
    EXPECT_FALSE(routed->onSearch) << "the shell's search";
    auto* back = routed->findChild<QWidget*>("backButton");
    ASSERT_TRUE(back);
    QTest::mouseClick(back, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return navigator().currentRoute() == "/chowk/index"; }));
    EXPECT_TRUE(shell->searching()) << "the route's arrow closed the shell's search";
    auto* market = qobject_cast<ChowkIndexPage*>(navigator().topPage());
    ASSERT_TRUE(market);
    // Its search box opens the goods search as a route, not inside the shell.
    static_cast<TapArea*>(market->searchBox())->tap();
    ASSERT_TRUE(waitUntil([&] { return navigator().currentRoute() == "/chowk/search"; }));
}

// The goods search opens in the content area under the shell's own controller: left for another
// section and opened again, it shows its keyword and results as they were; back leaves its
// results for its home, then the search for the marketplace.
TEST_F(ShellSearch, TheMarketplaceSearchBoxOpensTheGoodsSearchThatTheShellKeeps) {
    navigator();
    PageRegistry::instance().binding(BindingName::HomeIndexBinding)(RouteInfo{});
    RouteInfo route;
    route.id = 4546;
    route.name = "/home";
    shell = std::make_unique<DesktopShell>(route);
    shell->resize(1077, 820);
    shell->show();
    QCoreApplication::processEvents();
    const auto openSearch = [this]() -> ChowkSearchPage* {
        shell->chooseSection(DesktopSection::market);
        QCoreApplication::processEvents();
        auto* market = shell->findChild<ChowkIndexPage*>();
        EXPECT_TRUE(market);
        if (!market)
            return nullptr;
        static_cast<TapArea*>(market->searchBox())->tap();
        QCoreApplication::processEvents();
        EXPECT_TRUE(shell->searching());
        return shell->findChild<ChowkSearchPage*>();
    };
    ChowkSearchPage* page = openSearch();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->layout()->contentsMargins().top(), 16);
    auto* c = di().find<ChowkSearchController>("desktopShell");
    ASSERT_TRUE(c);
    ASSERT_TRUE(waitUntil([c] { return c->pagingState().hotKeywords.has_value(); }));
    page->hotChips()->tapChip(1);
    ASSERT_TRUE(waitUntil([&] { return !c->isLoading() && !c->pagingState().dataList.isEmpty(); }));
    EXPECT_TRUE(navigator().stack().isEmpty()); // no route was opened
    ASSERT_TRUE(waitUntil([&] { return page->findChildren<GoodsCard*>().size() >= 1; }));
    EXPECT_TRUE(shell->grab().save(outputPath("shell_goods_search.png")));

    shell->chooseSection(DesktopSection::home);
    QCoreApplication::processEvents();
    EXPECT_FALSE(shell->searching());
    page = openSearch();
    ASSERT_TRUE(page);
    EXPECT_EQ(di().find<ChowkSearchController>("desktopShell"), c);
    EXPECT_TRUE(page->showsResults());
    EXPECT_EQ(page->searchBox()->field()->text(), "亚克力立牌");
    ASSERT_NE(page->filterBar(), nullptr);

    page->goBack();
    EXPECT_FALSE(page->showsResults());
    EXPECT_TRUE(shell->searching());
    page->goBack();
    QCoreApplication::processEvents();
    EXPECT_FALSE(shell->searching());
    EXPECT_TRUE(shell->findChild<ChowkIndexPage*>()->isVisible());
}

} // namespace
