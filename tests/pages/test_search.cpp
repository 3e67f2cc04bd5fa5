// The search against the local service: the keyword history rule, the entry page's loads and
// searches, the results following a new keyword (and dropping the old keyword's late answers),
// the posts list's event table, paging, and the results page looked at offscreen.
#include "kavri_app/component/list/paged_list_view.h"
#include "kavri_app/component/list/refresh_view.h"
#include "kavri_app/component/logic/activity_logic.h"
#include "kavri_app/component/logic/search_common_controller.h"
#include "kavri_app/component/util/search_history.h"
#include "kavri_app/component/widgets/animated_controls.h"
#include "kavri_app/component/widgets/placeholder_views.h"
#include "kavri_app/component/widgets/tap_area.h"
#include "kavri_app/pages/home/search/home_search_controller.h"
#include "kavri_app/pages/home/search/search_common_page.h"
#include "kavri_app/pages/home/search/search_page.h"
#include "kavri_app/pages/home/search/search_result_rows.h"
#include "kavri_app/route/content_embed.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/utils/value_util.h"
#include "pages/post_fixture.h"

#include "kavri_app/component/widgets/oc_cards.h"
#include "kavri_app/component/widgets/painter_card.h"
#include "kavri_app/component/widgets/topic_cards.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>

using namespace kavri;
using kavri::testing::await;
using kavri::testing::sentCommandParams;
using kavri::testing::waitUntil;

namespace {

QStringList numbered(int n) {
    QStringList l;
    for (int i = 1; i <= n; ++i)
        l << QString("k%1").arg(i);
    return l;
}

QStringList stored() {
    return LocalStorage::getJSON("user_local_keywords").toStringList();
}

// The filters a recorded request sent.

class Search : public kavri::testing::PostFixture {
protected:
    void TearDown() override {
        di().remove<SearchCommonController>();
        di().remove<HomeSearchController>();
        PostFixture::TearDown();
    }
    // The results for a keyword as the binding registers them, with the posts list made.
    SearchCommonController* openResults(const QString& keyword) {
        RouteInfo route;
        route.name = "/search/common";
        route.parameters.insert("keyword", keyword);
        PageRegistry::instance().binding(BindingName::SearchCommonBinding)(route);
        return di().find<SearchCommonController>();
    }
    template <class C> C* loaded() {
        C* list = di().find<C>();
        EXPECT_TRUE(waitUntil([list] { return !list->pagingState().isFirstLoad && !list->isLoading(); }));
        return list;
    }
    int count(const QString& command) { return int(service.requestsFor(command).size()); }
};

} // namespace

// The history rule, one case a row: what the list held, the keyword, what it holds after, and
// whether it is written.
TEST(SearchHistory, TheRuleKeepsThirtyDistinctKeywordsOldestFirst) {
    struct Case {
        const char* name;
        std::optional<QStringList> before;
        QString keyword;
        std::optional<QStringList> after;
        bool written;
    };
    QStringList thirty = numbered(30);
    QStringList shifted = numbered(30).mid(1) << "new";
    const Case cases[] = {
        {"never read: nothing", std::nullopt, "a", std::nullopt, false},
        {"first keyword", QStringList{}, "a", QStringList{"a"}, true},
        {"already there keeps its place", QStringList{"a", "b", "c"}, "a", QStringList{"a", "b", "c"}, false},
        {"case counts", QStringList{"abc"}, "ABC", QStringList{"abc", "ABC"}, true},
        {"blanks count", QStringList{"a"}, " a", QStringList{"a", " a"}, true},
        {"the 31st drops the oldest", thirty, "new", shifted, true},
        {"the 31st equal to one held changes nothing", thirty, "k7", thirty, false},
    };
    for (const Case& c : cases) {
        std::optional<QStringList> list = c.before;
        EXPECT_EQ(search::recordKeyword(list, c.keyword), c.written) << c.name;
        EXPECT_EQ(list, c.after) << c.name;
    }
    // Chips: 15 UTF-16 units show whole, 16 show 14 and "..."; a character outside the basic
    // plane counts two.
    EXPECT_EQ(search::chipText("一二三四五六七八九十一二三四五"), "一二三四五六七八九十一二三四五");
    EXPECT_EQ(search::chipText("一二三四五六七八九十一二三四五六"), "一二三四五六七八九十一二三四...");
    const QString smile = QString::fromUtf8("😀");
    EXPECT_EQ(search::chipText("一二三四五六七" + smile + "八九十一二三"),
              "一二三四五六七" + smile + "八九十一二三");
    EXPECT_EQ(search::chipText("一二三四五六七" + smile + "八九十一二三四"),
              "一二三四五六七" + smile + "八九十一二...");
    // The 14th unit would be the first half of an emoji: the emoji goes whole.
    EXPECT_EQ(search::chipText("一二三四五六七八九十一二三" + smile + "四"), "一二三四五六七八九十一二三...");
}

// A keyword with "&", "#", "%" and a blank goes through the route percent-encoded and the
// results controller reads it back whole.
TEST_F(Search, AKeywordWithQuerySignsReachesTheResultsWhole) {
    const QString keyword = "a&b#c%d e=f";
    EXPECT_FALSE(search::resultsRoute(keyword).contains('#'));
    ASSERT_TRUE(navigator().toNamed(search::resultsRoute(keyword)));
    auto* results = di().find<SearchCommonController>();
    ASSERT_TRUE(results);
    EXPECT_EQ(results->keyword(), keyword);
    auto* box = navigator().topPage()->findChild<SearchWidget*>("keywordBox");
    ASSERT_TRUE(box);
    EXPECT_EQ(box->field()->text(), keyword);
    ASSERT_TRUE(waitUntil([results] { return results->keywordTotal().has_value(); }));
    EXPECT_EQ(sentCommandParams(service.requestsFor("QUICKSEARCHTOTAL").last(), "QUICKSEARCHTOTAL")
                  .value("keyword"),
              keyword);
}

// Opening the results for a keyword asks for the activities and the goods with the posts and the
// counts, before their tabs are opened; the other tabs' lists wait until they are shown.
TEST_F(Search, TheResultsOpenWithTheActivitiesAndTheGoodsAskedForAtOnce) {
    service.reset();
    SearchCommonController* results = openResults("星河");
    SearchCommonPage page(results);
    page.resize(420, 760);
    page.show();
    ASSERT_TRUE(waitUntil([this] {
        return count("QUICKSEARCHTOTAL") == 1 && count("GETCOMMUNITYSA") == 1 && count("PAGEGAMES") == 1 &&
               count("ALLGOODS") == 1;
    }));
    EXPECT_EQ(sentCommandParams(service.requestsFor("PAGEGAMES").first(), "PAGEGAMES").value("keyword"),
              "星河");
    EXPECT_EQ(sentCommandParams(service.requestsFor("PAGEGAMES").first(), "PAGEGAMES").value("cate"), "all");
    EXPECT_EQ(sentCommandParams(service.requestsFor("ALLGOODS").first(), "ALLGOODS").value("keyword"),
              "星河");
    EXPECT_EQ(page.pages()->currentIndex(), 0);

    // Opening their tabs shows what was loaded and asks for nothing again.
    auto* goods = loaded<SearchGoodsController>();
    ASSERT_FALSE(goods->pagingState().dataList.isEmpty());
    static_cast<TapArea*>(page.tabAt(1))->tap();
    static_cast<TapArea*>(page.tabAt(6))->tap();
    EXPECT_TRUE(waitUntil([&] { return page.findChildren<search::GoodsResultRow*>().size() >= 2; }));
    settle();
    EXPECT_EQ(count("PAGEGAMES"), 1);
    EXPECT_EQ(count("ALLGOODS"), 1);
}

// The entry page loads hot keywords, history and banners; a search records the keyword (an
// empty box does nothing, two blanks are a keyword), hands it to the shell's callback without a
// route, and the clear control empties the stored list.
TEST_F(Search, TheEntryPageRecordsSearchesAndClears) {
    navigator();
    await(ZorvConfig::saveLocalKeywords({"速写", "厚涂"}));
    auto* c = di().put(std::make_unique<HomeSearchController>());
    QSignalSpy loads(c, &HomeSearchController::loaded);
    ASSERT_TRUE(waitUntil([&] { return loads.count() == 1; }));
    ASSERT_TRUE(c->hotKeywords());
    EXPECT_EQ(ValueUtil::orEmpty(c->hotKeywords()->first().name), "原创");
    EXPECT_EQ(c->localKeywords(), QStringList({"速写", "厚涂"}));
    EXPECT_EQ(c->bannerList().size(), 4);

    QStringList handed;
    EmbeddedActions actions;
    actions.search = [&handed](const QString& k) { handed << k; };
    actions.exit = [] {};
    di().put(std::make_unique<EmbeddedActions>(actions), "SearchPage");
    SearchPage page(c);
    page.resize(375, 640);
    page.show();
    EXPECT_EQ(page.historyChips()->texts(), QStringList({"速写", "厚涂"}));
    ASSERT_TRUE(page.banners());
    EXPECT_TRUE(page.banners()->isVisibleTo(&page));
    EXPECT_EQ(page.banners()->findChildren<QWidget*>("searchBanner").size(), 4);
    page.submit("");
    page.submit("  ");
    page.submit("厚涂");
    EXPECT_EQ(handed, QStringList({"  ", "厚涂"}));
    EXPECT_TRUE(navigator().stack().isEmpty());
    EXPECT_EQ(stored(), QStringList({"速写", "厚涂", "  "}));
    ASSERT_TRUE(waitUntil([&] { return loads.count() == 3; }));
    EXPECT_EQ(page.historyChips()->texts(), QStringList({"速写", "厚涂", "  "}));
    page.hotChips()->tapChip(2);
    EXPECT_EQ(handed.last(), "OC");

    await(c->doClearLocalKeyword());
    ASSERT_TRUE(
        waitUntil([&] { return loads.count() >= 5 && c->localKeywords() && c->localKeywords()->isEmpty(); }));
    EXPECT_EQ(stored(), QStringList());
    EXPECT_FALSE(page.historyChips()->isVisibleTo(&page));
    EXPECT_TRUE(page.grab().save(kavri::testing::outputPath("search_entry.png")));
}

// A new keyword reloads every list that was made; the same keyword again reloads only the
// counts and the activities.
TEST_F(Search, ANewKeywordReloadsEveryListTheSameOnlyCountsAndActivities) {
    SearchCommonController* results = openResults("水彩");
    auto* posts = loaded<SearchDynamicController>();
    ActivityLogic* activities = results->activityList(true);
    auto* topics = loaded<SearchTopicController>();
    auto* ocs = loaded<SearchOCController>();
    auto* painters = loaded<SearchPainterController>();
    auto* members = loaded<SearchMemberController>();
    auto* goods = loaded<SearchGoodsController>();
    ASSERT_TRUE(
        waitUntil([&] { return !activities->pagingState().isFirstLoad && results->countLoads() == 1; }));
    service.reset();

    const auto allLoaded = [&] {
        return posts->answers() == 2 && topics->answers() == 2 && ocs->answers() == 2 &&
               painters->answers() == 2 && members->answers() == 2 && goods->answers() == 2 &&
               !activities->isLoading() && results->countLoads() == 2;
    };
    results->doSearch("原创");
    ASSERT_TRUE(waitUntil(allLoaded));
    EXPECT_EQ(ocs->currentKeyword(), "原创");
    EXPECT_EQ(painters->currentKeyword(), "原创");
    const std::pair<const char*, const char*> keyOf[] = {
        {"GETCOMMUNITYSA", "keyword"}, {"PAGEGAMES", "keyword"}, {"TALKTOP", "kw"},
        {"SEARCHOC", "keyword"},       {"ALLGOODS", "keyword"},  {"QUICKSEARCHTOTAL", "keyword"}};
    for (const auto& [command, key] : keyOf) {
        ASSERT_EQ(count(command), 1) << command;
        EXPECT_EQ(sentCommandParams(service.requestsFor(command).first(), command).value(key), "原创")
            << command;
    }
    ASSERT_EQ(count("MEMBERSWITHPAINTER"), 2); // creators and users
    QStringList types;
    for (const QVariant& r : service.requestsFor("MEMBERSWITHPAINTER"))
        types << sentCommandParams(r, "MEMBERSWITHPAINTER").value("type").toString();
    types.sort();
    EXPECT_EQ(types, QStringList({"", "member"}));
    EXPECT_EQ(ValueUtil::orEmpty(results->keywordTotal()->totalTopic),
              QString::number(topics->pagingState().total.toInt()));

    service.reset();
    results->doSearch("原创");
    ASSERT_TRUE(waitUntil([&] { return results->countLoads() == 3 && !activities->isLoading(); }));
    kavri::testing::PostFixture::settle();
    EXPECT_EQ(count("QUICKSEARCHTOTAL"), 1);
    EXPECT_EQ(count("PAGEGAMES"), 1);
    for (const char* command : {"GETCOMMUNITYSA", "TALKTOP", "SEARCHOC", "MEMBERSWITHPAINTER", "ALLGOODS"})
        EXPECT_EQ(count(command), 0) << command;
    // An empty box changes nothing.
    results->doSearch("");
    EXPECT_EQ(results->keyword(), "原创");
}

// The old keyword's answers arrive after the new keyword's: the lists and the counts keep the
// new keyword's.
TEST_F(Search, ALateAnswerOfTheOldKeywordIsDropped) {
    service.reset();
    service.fault({{"command", "GETCOMMUNITYSA"}, {"times", 1}, {"delayMs", 300}});
    service.fault({{"command", "QUICKSEARCHTOTAL"}, {"times", 1}, {"delayMs", 300}});
    SearchCommonController* results = openResults("水彩");
    auto* posts = di().find<SearchDynamicController>();
    ASSERT_TRUE(waitUntil([this] { return count("GETCOMMUNITYSA") == 1 && count("QUICKSEARCHTOTAL") == 1; }));
    results->doSearch("原创");
    ASSERT_TRUE(waitUntil([&] { return posts->answers() == 2 && results->countLoads() == 2; }));
    ASSERT_FALSE(posts->pagingState().dataList.isEmpty());
    for (const DynamicListModel& p : posts->pagingState().dataList)
        EXPECT_TRUE(ValueUtil::orEmpty(p.Name_cn).contains("原创") ||
                    ValueUtil::orEmpty(p.BriefDescription_cn).contains("原创"))
            << ValueUtil::orEmpty(p.Name_cn).toStdString();
    EXPECT_FALSE(posts->pagingState().isFirstLoad);
    ASSERT_TRUE(results->keywordTotal());
    EXPECT_EQ(ValueUtil::orEmpty(results->keywordTotal()->totalDynamic), posts->pagingState().total);
    EXPECT_NE(posts->pagingState().total, "0");
}

// Every list pages: ten a page, the second page appended, and no third page offered.
TEST_F(Search, EveryResultListPagesThroughTheSeededResults) {
    SearchCommonController* results = openResults("原创");
    results->activityList(true);
    const auto pages = [](auto* list) {
        EXPECT_TRUE(waitUntil([list] { return !list->pagingState().isFirstLoad && !list->isLoading(); }));
        EXPECT_EQ(list->pagingState().dataList.size(), 10);
        EXPECT_TRUE(list->pagingState().hasMore);
        await(list->loadMoreData());
        const qsizetype total = list->pagingState().total.toLongLong();
        EXPECT_GT(total, 10);
        EXPECT_EQ(list->pagingState().dataList.size(), std::min<qsizetype>(total, 20));
        return list->pagingState().dataList.size();
    };
    pages(di().find<SearchDynamicController>());
    pages(di().find<ActivityLogic>(SearchCommonController::kActivitiesTag));
    pages(di().find<SearchTopicController>());
    pages(di().find<SearchOCController>());
    pages(di().find<SearchPainterController>());
    pages(di().find<SearchMemberController>());
    pages(di().find<SearchGoodsController>());
    for (const PainterListModel& m : di().find<SearchMemberController>()->pagingState().dataList)
        EXPECT_FALSE(ValueUtil::orEmpty(m.mbr_FirstName).startsWith("原创画师"))
            << "a creator among the users";
}

// The posts list's event table: a like from these results or from elsewhere moves heart and
// count (never below 0); a delete removes the post; a comment reloads the list.
TEST_F(Search, ThePostsListFollowsLikesDeletesAndComments) {
    SearchCommonController* results = openResults("原创");
    auto* posts = loaded<SearchDynamicController>();
    ASSERT_TRUE(posts->isSubscribed());
    ASSERT_GE(posts->pagingState().dataList.size(), 2);
    struct Case {
        const char* name;
        QString upOn;
        QString upNum;
        bool fromSearch;
        QString upOnAfter;
        QString upNumAfter;
    };
    const Case cases[] = {
        {"liked here from 0", "", "0", true, "on", "1"},
        {"taken back here at 0 stays 0", "on", "0", true, "", "0"},
        {"taken back here from 5", "on", "5", true, "", "4"},
        {"liked elsewhere", "", "7", false, "on", "8"},
        {"taken back elsewhere at 0 stays 0", "on", "0", false, "", "0"},
        {"liked elsewhere without a count", "", "", false, "on", "1"},
    };
    DynamicListModel& p = posts->pagingState().dataList[0];
    const QString id = ValueUtil::orEmpty(p.id);
    for (const Case& c : cases) {
        p.up_on = c.upOn;
        p.UpNum = c.upNum;
        EventbusEntity e = EventbusEntity::of(EventKind::dynamicLike, "1", id);
        if (c.fromSearch)
            e.currentEvent = CurrentEventbus::search;
        EventBusUtils::instance().emit(e);
        settle();
        EXPECT_EQ(ValueUtil::orEmpty(p.up_on), c.upOnAfter) << c.name;
        EXPECT_EQ(p.UpNum.text(), c.upNumAfter) << c.name;
    }

    // A like through the results controller reaches the server and the list.
    const QString second = ValueUtil::orEmpty(posts->pagingState().dataList[1].id);
    const QString before = posts->pagingState().dataList[1].UpNum.text();
    const bool wasLiked = ValueUtil::orEmpty(posts->pagingState().dataList[1].up_on) == "on";
    const QString after = QString::number(before.toInt() + (wasLiked ? -1 : 1));
    EXPECT_TRUE(await(results->doLike(second)));
    settle();
    EXPECT_EQ(posts->pagingState().dataList[1].UpNum.text(), after);
    // A refused like moves nothing and emits nothing.
    service.fault({{"command", "PRODUCTSUP"}, {"times", 1}, {"status", 500}});
    EXPECT_FALSE(await(results->doLike(second)));
    settle();
    EXPECT_EQ(posts->pagingState().dataList[1].UpNum.text(), after);

    const qsizetype size = posts->pagingState().dataList.size();
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::dynamicDelete, "1", id));
    settle();
    EXPECT_EQ(posts->pagingState().dataList.size(), size - 1);
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::dynamicDelete, "1", "no-such-post"));
    settle();
    EXPECT_EQ(posts->pagingState().dataList.size(), size - 1);

    const int answers = posts->answers();
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::dynamicComment, "1", second));
    ASSERT_TRUE(waitUntil([&] { return posts->answers() == answers + 1; }));
    EXPECT_EQ(posts->pagingState().dataList.size(), 10);
}

// Following a creator from the results asks the server and announces it; the list is left as
// it is until it reloads, which then shows the new mark.
TEST_F(Search, AFollowIsKeptByTheServiceAndShownAfterAReload) {
    SearchCommonController* results = openResults("原创");
    auto* painters = loaded<SearchPainterController>();
    const PainterListModel first = painters->pagingState().dataList.first();
    const QString was = ValueUtil::orEmpty(first.isFollow);
    int announced = 0;
    auto sub = EventBusUtils::instance().on(nullptr, [&announced](const EventbusEntity& e) {
        if (e.is(EventKind::painterFollow) && e.value == "1")
            ++announced;
    });
    await(results->doFollow(ValueUtil::orEmpty(first.mbr_id)));
    settle();
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(ValueUtil::orEmpty(painters->pagingState().dataList.first().isFollow), was);
    const int answers = painters->answers();
    painters->setKeyWord("原创");
    ASSERT_TRUE(waitUntil([&] { return painters->answers() == answers + 1 && !painters->isLoading(); }));
    EXPECT_NE(ValueUtil::orEmpty(painters->pagingState().dataList.first().isFollow), was);
    sub.cancel();
}

// Without a member signed in nothing loads and no counts are asked for.
TEST_F(Search, SignedOutNothingLoads) {
    ZorvConfig::setIsLogin(false);
    service.reset();
    SearchCommonController* results = openResults("原创");
    auto* posts = di().find<SearchDynamicController>();
    auto* entry = di().put(std::make_unique<HomeSearchController>());
    settle();
    EXPECT_FALSE(posts->isSubscribed());
    EXPECT_TRUE(service.requests().isEmpty());
    EXPECT_FALSE(results->keywordTotal());
    EXPECT_FALSE(entry->localKeywords());
}

// The results page: "0个相关动态" until the counts arrive, then the count; seven tabs, the
// selected one red; jumping to the last tab shows the goods at once, each page built only when
// first shown; the back arrow of the route goes back one route.
TEST_F(Search, TheResultsPageShowsCountsAndJumpsBetweenTabs) {
    service.reset();
    // The counts are held while the page is built and looked at: a delay could run out first on
    // a loaded machine.
    service.fault({{"command", "QUICKSEARCHTOTAL"}, {"times", 1}, {"hold", true}});
    SearchCommonController* results = openResults("原创");
    SearchCommonPage page(results);
    page.resize(420, 760);
    page.show();
    ASSERT_TRUE(page.postCountLine());
    EXPECT_EQ(page.postCountLine()->text(), "0个相关动态");
    ASSERT_TRUE(waitUntil([this] { return count("QUICKSEARCHTOTAL") == 1; }));
    EXPECT_EQ(service.release(), 1);
    ASSERT_TRUE(waitUntil([results] { return results->keywordTotal().has_value(); }));
    const QString total = ValueUtil::orEmpty(results->keywordTotal()->totalDynamic);
    EXPECT_EQ(page.postCountLine()->text(), total + "个相关动态");
    EXPECT_EQ(page.keywordBox()->field()->text(), "原创");
    EXPECT_EQ(page.tabLabel(0)->palette().color(QPalette::WindowText), QColor(0xFFE6595A));
    auto* posts = loaded<SearchDynamicController>();
    ASSERT_EQ(posts->pagingState().dataList.size(), 10);
    EXPECT_TRUE(waitUntil([&] { return page.findChildren<search::PostResultRow*>().size() >= 2; }));
    EXPECT_TRUE(page.grab().save(kavri::testing::outputPath("search_results_posts.png")));

    static_cast<TapArea*>(page.tabAt(6))->tap();
    EXPECT_EQ(page.pages()->currentIndex(), 6);
    EXPECT_EQ(page.tabLabel(6)->palette().color(QPalette::WindowText), QColor(0xFFE6595A));
    EXPECT_EQ(page.tabLabel(0)->palette().color(QPalette::WindowText), QColor(0xFFA9AFB8));
    for (int i = 1; i < 6; ++i)
        EXPECT_FALSE(page.pageAt(i)) << i;
    loaded<SearchGoodsController>();
    EXPECT_TRUE(waitUntil([&] { return page.findChildren<search::GoodsResultRow*>().size() >= 2; }));
    EXPECT_TRUE(page.pageAt(6)->findChild<QLabel*>() != nullptr);
    EXPECT_TRUE(page.grab().save(kavri::testing::outputPath("search_results_goods.png")));

    static_cast<TapArea*>(page.tabAt(4))->tap();
    auto* painters = loaded<SearchPainterController>();
    ASSERT_TRUE(waitUntil([&] { return !page.findChildren<PainterCard*>().isEmpty(); }));
    EXPECT_TRUE(page.grab().save(kavri::testing::outputPath("search_results_painters.png")));
    // The creator card's follow button follows through the results controller.
    PainterCard* card = nullptr;
    for (PainterCard* c : page.findChildren<PainterCard*>())
        if (c->isVisible() && ValueUtil::orEmpty(c->record().mbr_id) ==
                                  ValueUtil::orEmpty(painters->pagingState().dataList.first().mbr_id))
            card = c;
    ASSERT_TRUE(card);
    const std::optional<QRect> follow = card->regionRect("follow");
    ASSERT_TRUE(follow);
    service.reset();
    QTest::mouseClick(card, Qt::LeftButton, {}, follow->center());
    ASSERT_TRUE(waitUntil([this] { return count("FOLLOWME") == 1; }));
    EXPECT_EQ(sentCommandParams(service.requestsFor("FOLLOWME").first(), "FOLLOWME").value("MemberId"),
              ValueUtil::orEmpty(card->record().mbr_id));

    // Characters show on their own card, which opens the character through the check that it
    // still exists.
    static_cast<TapArea*>(page.tabAt(3))->tap();
    loaded<SearchOCController>();
    ASSERT_TRUE(waitUntil([&] { return page.pageAt(3)->findChildren<OCCard*>().size() >= 2; }));
    EXPECT_TRUE(page.grab().save(kavri::testing::outputPath("search_results_oc.png")));
    OCCard* character = nullptr;
    for (OCCard* c : page.pageAt(3)->findChildren<OCCard*>())
        if (c->isVisible() && !character)
            character = c;
    ASSERT_TRUE(character);
    service.reset();
    character->tapAt(QPoint(10, 10));
    ASSERT_TRUE(waitUntil([this] { return count("INFOOC") == 1; }));
    EXPECT_EQ(sentCommandParams(service.requestsFor("INFOOC").first(), "INFOOC").value("ocid"),
              OCCard::ocId(character->record()));
    static_cast<TapArea*>(page.tabAt(2))->tap();
    loaded<SearchTopicController>();
    ASSERT_TRUE(waitUntil([&] { return !page.pageAt(2)->findChildren<TopicCard*>().isEmpty(); }));
    EXPECT_TRUE(page.grab().save(kavri::testing::outputPath("search_results_topics.png")));
}

// A keyword that nothing matches is answered with the empty success on every list: each tab,
// opened by a click, shows its empty view and no retry, and asks for no second page. A list
// whose load really fails still shows the failure.
TEST_F(Search, AKeywordWithoutMatchesShowsEmptyListsButARealFailureStillShows) {
    SearchCommonController* results = openResults("无人写过的词qz");
    SearchCommonPage page(results);
    page.resize(420, 760);
    page.show();
    for (int tab = 0; tab < 7; ++tab) {
        SCOPED_TRACE(tab);
        QWidget* tabArea = page.tabAt(tab);
        ASSERT_TRUE(tabArea);
        QTest::mouseClick(tabArea, Qt::LeftButton, {}, tabArea->rect().center());
        ASSERT_TRUE(waitUntil([&] { return page.pageAt(tab) != nullptr; }));
        auto* list = qobject_cast<PagedListView*>(page.pageAt(tab));
        if (!list)
            list = page.pageAt(tab)->findChild<PagedListView*>();
        ASSERT_TRUE(list);
        EXPECT_TRUE(waitUntil([&] { return list->body() == ListBody::empty; }));
        for (const EmptyView* v : list->findChildren<EmptyView*>())
            EXPECT_NE(v->title(), refresh_texts::failed());
        EXPECT_NE(list->refresh()->footerStatus(), FooterStatus::failed);
    }
    EXPECT_TRUE(page.grab().save(kavri::testing::outputPath("search_results_nothing_found.png")));
    auto* characters = di().find<SearchOCController>();
    EXPECT_FALSE(characters->lastLoadFailed());
    EXPECT_FALSE(characters->pagingState().hasMore);
    EXPECT_TRUE(characters->pagingState().dataList.isEmpty());

    const int asked = count("SEARCHOC");
    service.fault({{"command", "SEARCHOC"}, {"status", 500}});
    await(characters->refreshData());
    EXPECT_EQ(count("SEARCHOC"), asked + 1);
    EXPECT_TRUE(characters->lastLoadFailed());
    auto* list = qobject_cast<PagedListView*>(page.pageAt(3));
    ASSERT_TRUE(list);
    ASSERT_TRUE(waitUntil([&] { return list->body() == ListBody::failed; }));
    auto* failure = list->findChild<EmptyView*>();
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->title(), "加载失败，点击重试");
}

TEST_F(Search, TheRoutesBackArrowGoesBackOneRoute) {
    ASSERT_TRUE(navigator().toNamed("/search"));
    ASSERT_TRUE(navigator().toNamed(search::resultsRoute("原创")));
    auto* back = static_cast<TapArea*>(navigator().topPage()->findChild<QWidget*>("backButton"));
    ASSERT_TRUE(back);
    back->tap();
    settle();
    EXPECT_EQ(navigator().currentRoute(), "/search");
}
