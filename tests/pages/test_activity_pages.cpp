// The activities tab and the activity detail against the local service: which lists start when,
// the filters each sends, the tabs by the activity's kind, the periods by the server's clock,
// the submit area, stickers and the activity's web page.
#include "kavri_app/component/dialogs/dialog_kit.h"
#include "kavri_app/component/logic/activity_logic.h"
#include "kavri_app/component/widgets/banners.h"
#include "kavri_app/component/widgets/long_text.h"
#include "kavri_app/json/json.h"
#include "kavri_app/pages/home/activities/detail/activities_detail_controller.h"
#include "kavri_app/pages/home/activities/detail/activities_detail_page.h"
#include "kavri_app/pages/home/activities/index/activities_index_controller.h"
#include "kavri_app/pages/home/activities/index/activities_index_page.h"
#include "kavri_app/platform/scheduler.h"
#include "kavri_app/platform/url_launcher.h"
#include "kavri_app/service/api_service.h"
#include "kavri_app/utils/value_util.h"
#include "pages/topic_pages_fixture.h"
#include "support/log_capture.h"
#include "support/long_text_checks.h"
#include "support/scoped_env.h"

#include <QApplication>
#include <QLabel>
#include <QStackedWidget>
#include <QUrlQuery>

using namespace kavri;
using kavri::testing::waitUntil;

namespace {

struct LaunchLog final : UrlLauncher {
    bool canLaunch(const QString& url) const override {
        return url.startsWith("http://") || url.startsWith("https://");
    }
    bool launch(const QString& url) override {
        launched << url;
        return true;
    }
    QStringList launched;
};

class ActivityPages : public kavri::testing::TopicPagesFixture {
protected:
    ActivitiesDetailPage* openDetail(const QString& apid, const QString& timeTag,
                                     const QString& fromPage = {}) {
        QMap<QString, QString> p{{"apid", apid}, {"timeTag", timeTag}};
        if (!fromPage.isEmpty())
            p.insert("fromPage", fromPage);
        auto* page = openRoute<ActivitiesDetailPage>("/activities/detail", PageName::ActivitiesDetailPage,
                                                     BindingName::ActivitiesDetailBinding, p);
        EXPECT_TRUE(waitUntil([page] { return page->controller()->loads() > 0; }));
        settle();
        return page;
    }
    ActivitiesIndexPage* openTab() {
        RouteInfo home;
        home.id = 900;
        home.name = "/home";
        PageRegistry::instance().binding(BindingName::ActivitiesIndexBinding)(home);
        auto* c = di().find<ActivitiesIndexController>();
        EXPECT_NE(c, nullptr);
        auto* page = new ActivitiesIndexPage(c);
        pages.emplace_back(page);
        page->resize(420, 860);
        page->show();
        return page;
    }
    QVariantList gamesSent() {
        QVariantList out;
        for (const QVariant& r : service.requestsFor("PAGEGAMES"))
            out << sent(r, "PAGEGAMES");
        return out;
    }
    static void tap(QWidget* w) {
        ASSERT_NE(w, nullptr);
        static_cast<TapArea*>(w)->tap();
        settle();
    }
    static ActivityDetailModel withPeriods(std::initializer_list<std::array<const char*, 3>> periods) {
        ActivityDetailModel d;
        d.IsCheckIn = "1";
        d.State0 = "1";
        QList<PeriodInfo> list;
        int n = 0;
        for (const auto& [start, current, end] : periods) {
            PeriodInfo p;
            p.checkInNo = QString::number(++n);
            p.startTimestamp = start ? std::optional<QString>(start) : std::nullopt;
            p.currentTimestamp = current ? std::optional<QString>(current) : std::nullopt;
            p.endTimestamp = end ? std::optional<QString>(end) : std::nullopt;
            list << p;
        }
        d.Periods = list;
        return d;
    }
};

} // namespace

// The official tab asks for the shown list only: "全部" when the tab opens, "已结束" when it is
// picked, and nothing again when "全部" comes back (its list kept its place); the community list
// starts with its own filters when its tab first shows.
TEST_F(ActivityPages, EachListStartsWhenFirstShownWithItsFilters) {
    ActivitiesIndexPage* tab = openTab();
    ASSERT_TRUE(waitUntil([this] { return gamesSent().size() == 1; }));
    settle();
    QVariantMap first = gamesSent().at(0).toMap();
    EXPECT_EQ(first.value("state"), "all");
    EXPECT_EQ(first.value("cate"), "official");
    EXPECT_EQ(first.value("sort"), "");
    EXPECT_EQ(first.value("sortBy"), "desc");
    EXPECT_EQ(first.value("keyword"), "");
    EXPECT_EQ(first.value("isVote"), "");
    EXPECT_EQ(first.value("tid"), "");
    auto* all = di().find<ActivityLogic>(ActivitiesIndexController::officialTag(0));
    ASSERT_TRUE(waitUntil([all] { return !all->pagingState().dataList.isEmpty(); }));
    EXPECT_EQ(all->pagingState().dataList.size(), 10);

    tap(tab->official()->button(2));
    ASSERT_TRUE(waitUntil([this] { return gamesSent().size() == 2; }));
    EXPECT_EQ(gamesSent().at(1).toMap().value("state"), "over");
    EXPECT_EQ(tab->official()->lists()->currentIndex(), 2);
    auto* over = di().find<ActivityLogic>(ActivitiesIndexController::officialTag(2));
    ASSERT_TRUE(waitUntil([over] { return !over->pagingState().isFirstLoad; }));
    for (const ActivityListModel& a : over->pagingState().dataList)
        EXPECT_EQ(ValueUtil::orEmpty(a.State), "3");

    tap(tab->official()->button(0));
    settle();
    EXPECT_EQ(gamesSent().size(), 2) << "the first list was kept, not asked for again";
    EXPECT_EQ(all->pagingState().dataList.size(), 10);
    EXPECT_TRUE(
        di().find<ActivityLogic>(ActivitiesIndexController::officialTag(1))->pagingState().isFirstLoad)
        << "a list never shown is never asked for";

    tap(tab->findChild<TapArea*>("activitiesTab1"));
    ASSERT_TRUE(waitUntil([this] { return gamesSent().size() == 3; }));
    const QVariantMap community = gamesSent().at(2).toMap();
    EXPECT_EQ(community.value("state"), "all");
    EXPECT_EQ(community.value("sort"), "new");
    EXPECT_EQ(community.value("cate"), "tipic");
    EXPECT_EQ(community.value("sortBy"), "desc");
    EXPECT_EQ(tab->tabLabels().at(1)->font().bold(), true);
}

// Opening one drop-down closes the other; a choice, the same one again included, reloads from
// page 1; the direction switch sends "asc" then "desc".
TEST_F(ActivityPages, CommunityDropDownsAndDirection) {
    ActivitiesIndexPage* tab = openTab();
    tap(tab->findChild<TapArea*>("activitiesTab1"));
    CommunityActivityView* view = tab->community();
    auto* logic = di().find<CommunityActivityLogic>();
    auto* list = di().find<ActivityLogic>(QLatin1String(ActivitiesIndexController::kCommunity));
    ASSERT_TRUE(waitUntil([list] { return !list->pagingState().isFirstLoad && !list->isLoading(); }));
    EXPECT_EQ(list->pagingState().dataList.size(), 10);
    EXPECT_TRUE(list->pagingState().hasMore);
    const qsizetype before = gamesSent().size();

    tap(view->stateBox());
    ASSERT_NE(view->openMenu(), nullptr);
    EXPECT_EQ(view->openMenu()->objectName(), "stateMenu");
    tap(view->sortBox());
    EXPECT_FALSE(logic->stateOpen());
    EXPECT_TRUE(logic->sortOpen());
    ASSERT_NE(view->openMenu(), nullptr);
    EXPECT_EQ(view->openMenu()->objectName(), "sortMenu");
    tap(view->openMenu()->findChild<TapArea*>("menuItem_hot"));
    EXPECT_EQ(view->openMenu(), nullptr);
    EXPECT_EQ(logic->sort().label, "热门排序");
    ASSERT_TRUE(waitUntil([&] { return gamesSent().size() == before + 1 && !list->isLoading(); }));
    EXPECT_EQ(gamesSent().last().toMap().value("sort"), "hot");
    EXPECT_EQ(gamesSent().last().toMap().value("page"), 1);

    // The chosen state again still reloads.
    tap(view->stateBox());
    tap(view->openMenu()->findChild<TapArea*>("menuItem_all"));
    ASSERT_TRUE(waitUntil([&] { return gamesSent().size() == before + 2 && !list->isLoading(); }));
    EXPECT_EQ(gamesSent().last().toMap().value("state"), "all");

    tap(view->directionSwitch());
    ASSERT_TRUE(waitUntil([&] { return gamesSent().size() == before + 3 && !list->isLoading(); }));
    EXPECT_EQ(gamesSent().last().toMap().value("sortBy"), "asc");
    tap(view->directionSwitch());
    ASSERT_TRUE(waitUntil([&] { return gamesSent().size() == before + 4 && !list->isLoading(); }));
    EXPECT_EQ(gamesSent().last().toMap().value("sortBy"), "desc");
    EXPECT_EQ(gamesSent().last().toMap().value("page"), 1);
    EXPECT_FALSE(logic->stateOpen() || logic->sortOpen());

    tap(view->stateBox());
    tap(view->openMenu()->findChild<TapArea*>("menuItem_over"));
    ASSERT_TRUE(waitUntil([&] { return gamesSent().size() == before + 5 && !list->isLoading(); }));
    ASSERT_FALSE(list->pagingState().dataList.isEmpty());
    for (const ActivityListModel& a : list->pagingState().dataList)
        EXPECT_EQ(ValueUtil::orEmpty(a.State), "3");
    kavri::testing::TopicPagesFixture::shot(tab, "activities_community");
}

// The tabs by what the activity has: a topic names them "活动", "我的投稿" needs a clock-in the
// member took part in, results come last.
TEST_F(ActivityPages, TabLabelsFollowTheActivity) {
    struct Row {
        const char* topic;
        const char* checkIn;
        const char* mineAdd;
        bool results;
        QStringList tabs;
    };
    const Row rows[] = {
        {nullptr, "0", "0", false, {"赛事详情", "参赛作品"}},
        {"每日一画", "0", "1", false, {"活动详情", "活动作品"}},
        {"每日一画", "1", "0", false, {"活动详情", "活动作品"}},
        {"每日一画", "1", "1", false, {"活动详情", "活动作品", "我的投稿"}},
        {nullptr, "1", "1", true, {"赛事详情", "参赛作品", "我的投稿", "结果公示"}},
        {nullptr, "0", "0", true, {"赛事详情", "参赛作品", "结果公示"}},
    };
    for (const Row& r : rows) {
        ActivityDetailModel d;
        if (r.topic) {
            TopicInfo t;
            t.tName = QString::fromUtf8(r.topic);
            d.topicInfos = QList<TopicInfo>{t};
        }
        d.IsCheckIn = r.checkIn;
        d.IsMineAdd = r.mineAdd;
        d.EndPath = r.results ? QStringList{"game/1.png"} : QStringList{};
        EXPECT_EQ(ActivitiesDetailController::tabsFor(d), r.tabs) << r.tabs.join(' ').toStdString();
    }
    EXPECT_EQ(ActivitiesDetailController::tabsFor(std::nullopt), (QStringList{"赛事详情", "参赛作品"}));

    // As loaded: a clock-in activity with a topic and the member's entries, and an ended contest.
    ActivitiesDetailPage* clockIn = openDetail("77", "10");
    EXPECT_EQ(clockIn->controller()->tabLabels(), (QStringList{"活动详情", "活动作品", "我的投稿"}));
    ASSERT_EQ(clockIn->tabLabels().size(), 3);
    EXPECT_EQ(clockIn->pages()->count(), 3);
    ActivitiesDetailPage* ended = openDetail("79", "11", "activitieDetail");
    EXPECT_EQ(ended->controller()->tabLabels(), (QStringList{"赛事详情", "参赛作品", "结果公示"}));
    EXPECT_EQ(ended->controller()->currentTab(), 1) << "opened from an activity: on its entries";
    EXPECT_EQ(ended->pages()->currentWidget()->objectName(), "entriesTab");
}

// The submit area shows only while entries are taken ("State0" "1"): for a clock-in activity the
// clock-in buttons, else "投稿", which offers the chooser of posts and works for "unlimited".
TEST_F(ActivityPages, SubmitAreaByStateAndKind) {
    ActivitiesDetailPage* ended = openDetail("79", "20");
    EXPECT_FALSE(ended->controller()->showsSubmit());
    EXPECT_FALSE(ended->submitArea()->isVisible());
    ActivitiesDetailPage* voting = openDetail("78", "21");
    EXPECT_FALSE(voting->submitArea()->isVisible());

    ActivitiesDetailPage* game = openDetail("93", "22");
    ASSERT_TRUE(game->submitArea()->isVisible());
    ASSERT_EQ(game->submitButtons().size(), 1);
    EXPECT_EQ(game->controller()->detail()->State.value_or(""), "进行中");
    EXPECT_EQ(game->findChild<QLabel*>("activityCountLabel")->text(), "作品数量");
    game->submitButtons().first()->tap();
    EXPECT_EQ(opened.last(), "/publish/activities?id=93&topics=%E5%8E%9A%E6%B6%82%E7%BB%83%E4%B9%A0");

    ActivitiesDetailPage* unlimited = openDetail("91", "23");
    EXPECT_EQ(unlimited->findChild<QLabel*>("activityCountLabel")->text(), "投稿数量");
    ASSERT_EQ(unlimited->submitButtons().size(), 1);
    const qsizetype routesBefore = opened.routes.size();
    unlimited->submitButtons().first()->tap();
    QWidget* chooser = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if ((chooser = top->findChild<QWidget*>("submitChooser")) && chooser->isVisible())
                return true;
        return false;
    }));
    EXPECT_EQ(opened.routes.size(), routesBefore);
    chooser->findChild<TapArea*>("chooserPost")->tap();
    settle();
    EXPECT_EQ(opened.routes.last(), "/publish/activities/dynamic");
    EXPECT_EQ(opened.arguments.last(), (QVariantMap{{"Aid", "91"}, {"id", "91"}}));
}

// The current period is the first that started and has not ended by the timestamps it carries;
// a period starting or ending at the current time is not running, and one ending then has not
// ended either.
TEST_F(ActivityPages, TheCurrentPeriodIsJudgedByTheServersTimestamps) {
    struct Row {
        const char* name;
        ActivityDetailModel detail;
        std::optional<int> current;
    };
    const Row rows[] = {
        {"start equals current", withPeriods({{"100", "100", "200"}}), std::nullopt},
        {"end equals current", withPeriods({{"50", "200", "200"}}), std::nullopt},
        {"running", withPeriods({{"50", "100", "200"}}), 0},
        {"two running: the first",
         withPeriods({{"0", "100", "50"}, {"50", "100", "200"}, {"60", "100", "300"}}), 1},
        {"missing and unreadable read as 0", withPeriods({{nullptr, "100", "abc"}}), std::nullopt},
    };
    for (const Row& r : rows)
        EXPECT_EQ(ActivitiesDetailController::currentPeriodIndex(*r.detail.Periods), r.current) << r.name;
    const ActivityDetailModel endEqual = withPeriods({{"50", "200", "200"}});
    EXPECT_FALSE(endEqual.Periods->first().isEnd());
    EXPECT_FALSE(endEqual.Periods->first().isCurrent());

    // Two running periods: picking the second shows "投稿", which still names the first.
    ActivitiesDetailPage* page = openDetail("80", "30");
    ActivitiesDetailController* c = page->controller();
    ASSERT_TRUE(c->currentPeriod());
    EXPECT_EQ(ValueUtil::orEmpty(c->currentPeriod()->checkInNo), "2");
    EXPECT_EQ(c->periodIndex(), 1);
    c->setCurrentPeriod(2);
    ASSERT_TRUE(c->showsClockInSubmit());
    EXPECT_FALSE(c->showsMakeUp());
    QWidget* submit = page->submitArea()->findChild<QWidget*>("clockInSubmit");
    ASSERT_NE(submit, nullptr);
    static_cast<PillButton*>(submit)->tap();
    EXPECT_TRUE(opened.last().contains("checkInNo=2&isReplace=0")) << opened.last().toStdString();
    // A period not begun yet: nothing to submit.
    c->setCurrentPeriod(3);
    EXPECT_FALSE(c->showsClockInSubmit());
    EXPECT_EQ(page->submitButtons().size(), 0);
}

// Before any pick the entries are asked for without a period; picking one narrows both lists to
// it; picking it again goes back to the empty text. The all-entries list says "isMine" "0", the
// member's "1"; a new order reloads only the all-entries list.
TEST_F(ActivityPages, PeriodsAndOrderSteerTheEntryLists) {
    ActivitiesDetailPage* page = openDetail("77", "40");
    ActivitiesDetailController* c = page->controller();
    page->selectTab(1);
    ActivitiesDetailTabPageController* all = c->entries();
    ActivitiesDetailTabPageController* mine = c->mineEntries();
    ASSERT_TRUE(waitUntil([all] { return !all->pagingState().isFirstLoad; }));
    const auto games = [this] {
        QVariantList out;
        for (const QVariant& r : service.requestsFor("GAMESDYNAMIC"))
            out << sent(r, "GAMESDYNAMIC");
        return out;
    };
    ASSERT_EQ(games().size(), 1);
    QVariantMap first = games().at(0).toMap();
    EXPECT_TRUE(first.contains("checkInNo"));
    EXPECT_TRUE(json::isNull(first.value("checkInNo"))) << first.value("checkInNo").toString().toStdString();
    EXPECT_EQ(first.value("isMine"), "0");
    EXPECT_EQ(first.value("id"), "77");
    EXPECT_EQ(first.value("sort"), "hot");
    EXPECT_EQ(page->sortCaption()->text(), "热门动态");

    c->setCurrentPeriod(0);
    ASSERT_TRUE(waitUntil([&] { return games().size() == 3 && !all->isLoading() && !mine->isLoading(); }));
    QStringList numbers, owners;
    for (const QVariant& g : games().mid(1)) {
        numbers << g.toMap().value("checkInNo").toString();
        owners << g.toMap().value("isMine").toString();
    }
    owners.sort();
    EXPECT_EQ(numbers, (QStringList{"1", "1"}));
    EXPECT_EQ(owners, (QStringList{"0", "1"}));
    for (const DynamicListModel& e : all->pagingState().dataList)
        EXPECT_EQ(ValueUtil::orEmpty(e.Aid), "77");

    c->setCurrentPeriod(0);
    ASSERT_TRUE(waitUntil([&] { return games().size() == 5 && !all->isLoading() && !mine->isLoading(); }));
    for (const QVariant& g : games().mid(3)) {
        EXPECT_FALSE(json::isNull(g.toMap().value("checkInNo")));
        EXPECT_EQ(g.toMap().value("checkInNo"), "");
    }
    EXPECT_FALSE(c->selectedPeriod());

    c->setSort("new");
    ASSERT_TRUE(waitUntil([&] { return games().size() == 6 && !all->isLoading(); }));
    settle();
    EXPECT_EQ(games().size(), 6) << "the member's list keeps its order";
    EXPECT_EQ(games().last().toMap().value("sort"), "new");
    EXPECT_EQ(games().last().toMap().value("isMine"), "0");
    EXPECT_EQ(page->sortCaption()->text(), "最新动态");
}

// The period items are labelled by Chinese numerals; a finished period shows its check mark.
TEST_F(ActivityPages, ElevenPeriodsAreLabelledUpToDaKaShiYi) {
    QVariantList periods;
    for (int i = 0; i < 11; ++i)
        periods << QVariantMap{{"checkInNo", QString::number(i + 1)},
                               {"currentTimestamp", "1000"},
                               {"startTimestamp", QString::number(i * 100)},
                               {"endTimestamp", QString::number(i * 100 + 99)},
                               {"isFinish", i < 3 ? "1" : "0"},
                               {"title", QString("第%1期").arg(i + 1)}};
    const QVariantMap detail{{"id", "5"},
                             {"Title", "十一期打卡"},
                             {"State", "进行中"},
                             {"State0", "1"},
                             {"IsCheckIn", "1"},
                             {"GroupId", "game"},
                             {"Periods", periods},
                             {"PicPath", QVariantList{}},
                             {"EndPath", QVariantList{}},
                             {"Stickers", QVariantList{}}};
    service.answerOnce("GETGAMESDETAIL", detail);
    ActivitiesDetailPage* page = openDetail("5", "50");
    ASSERT_EQ(page->periodItems().size(), 11);
    EXPECT_EQ(page->periodItems().at(0)->accessibleName(), "打卡一");
    EXPECT_EQ(page->periodItems().at(9)->accessibleName(), "打卡十");
    EXPECT_EQ(page->periodItems().at(10)->accessibleName(), "打卡十一");
    EXPECT_FALSE(page->controller()->currentPeriod()) << "none runs at 1000: all ended";
    EXPECT_EQ(page->controller()->periodIndex(), 0);
    // Every period ended: no submit, and the make-up needs an activity that allows it.
    page->controller()->setCurrentPeriod(4);
    EXPECT_FALSE(page->controller()->showsMakeUp());
    EXPECT_EQ(page->submitButtons().size(), 0);
}

// An ended period of an activity allowing make-ups offers "补卡" with what is left; it leads to
// the form only while some are left.
TEST_F(ActivityPages, MakeUpForAnEndedPeriod) {
    ActivitiesDetailPage* page = openDetail("77", "60");
    ActivitiesDetailController* c = page->controller();
    c->setCurrentPeriod(0);
    ASSERT_TRUE(c->showsMakeUp());
    ASSERT_FALSE(c->showsClockInSubmit());
    auto* makeUp = static_cast<PillButton*>(page->submitArea()->findChild<QWidget*>("makeUpButton"));
    ASSERT_NE(makeUp, nullptr);
    makeUp->tap();
    EXPECT_EQ(opened.last(),
              "/publish/activities?id=77&topics=%E6%AF%8F%E6%97%A5%E4%B8%80%E7%94%BB&checkInNo=1&"
              "isReplace=1");
    // The activity of the second: none left, the button does nothing.
    ActivitiesDetailPage* none = openDetail("80", "61");
    none->controller()->setCurrentPeriod(0);
    auto* noneLeft = static_cast<PillButton*>(none->submitArea()->findChild<QWidget*>("makeUpButton"));
    ASSERT_NE(noneLeft, nullptr);
    const qsizetype routes = opened.routes.size();
    noneLeft->tap();
    EXPECT_EQ(opened.routes.size(), routes);
}

// The web page: the session only to the service's own https hosts, the query built whole (an
// address with "?" stays well-formed), and nothing but http/https handed to the system.
TEST_F(ActivityPages, TheWebPageAddress) {
    kavri::testing::ScopedEnv web("KAVRI_WEB_BASE", "https://www.kavri.example");
    struct Row {
        const char* url;
        bool token;
        const char* query; // what the address's query must hold besides "time"
    };
    const Row rows[] = {
        {"https://www.kavri.example/games/77", true, "id=77&token=s%3D1%26x"},
        {"https://www.kavri.example/games/77?from=app", true, "from=app&id=77&token=s%3D1%26x"},
        {"HTTPS://WWW.KAVRI.EXAMPLE/games", true, "id=77&token=s%3D1%26x"},
        {"https://elsewhere.example/games/77", false, "id=77"},
        {"http://www.kavri.example/games/77", false, "id=77"},
        {"http://127.0.0.1:9/web/games.html?from=app", false, "from=app&id=77"},
    };
    for (const Row& r : rows) {
        const std::optional<QString> address = activityWebAddress(r.url, "77", "s=1&x", 123);
        ASSERT_TRUE(address) << r.url;
        const QUrl url(*address);
        EXPECT_TRUE(url.isValid()) << address->toStdString();
        QUrlQuery query(url);
        EXPECT_EQ(query.queryItemValue("time"), "123") << r.url;
        query.removeAllQueryItems("time");
        EXPECT_EQ(query.toString(QUrl::FullyEncoded), r.query) << r.url;
        EXPECT_EQ(address->count('?'), 1) << address->toStdString();
        EXPECT_EQ(query.hasQueryItem("token"), r.token) << r.url;
    }
    for (const char* refused :
         {"javascript:alert(1)", "file:///etc/passwd", "", "weixin://dl/x", "/games/77"})
        EXPECT_FALSE(activityWebAddress(refused, "77", "s", 1)) << refused;

    // Tapping the row hands it to the system; a refused address is logged without itself.
    LaunchLog launcher;
    di().putRef<UrlLauncher>(&launcher, {}, true);
    ActivitiesDetailPage* page = openDetail("77", "70");
    ASSERT_NE(page->webRow(), nullptr);
    static_cast<TapArea*>(page->webRow())->tap();
    ASSERT_EQ(launcher.launched.size(), 1);
    const QUrl launched(launcher.launched.first());
    EXPECT_EQ(launched.path(), "/web/games.html");
    EXPECT_EQ(QUrlQuery(launched).queryItemValue("from"), "app");
    EXPECT_EQ(QUrlQuery(launched).queryItemValue("id"), "77");
    EXPECT_FALSE(QUrlQuery(launched).hasQueryItem("token")) << "a plain http page gets no session";

    // An activity whose page address the service gives as a script.
    QVariantMap raw = await(ApiService::instance().call<QVariant>("GETGAMESDETAIL", {{"id", "77"}}))->toMap();
    raw.insert("urlDetail", "javascript:steal('demo-session-0001')");
    service.answerOnce("GETGAMESDETAIL", raw);
    await(page->controller()->pullData());
    ASSERT_EQ(ValueUtil::orEmpty(page->controller()->detail()->urlDetail),
              "javascript:steal('demo-session-0001')");
    kavri::testing::LogCapture log;
    EXPECT_FALSE(page->controller()->openWebPage());
    EXPECT_EQ(launcher.launched.size(), 1);
    for (const QString& line : log.lines())
        EXPECT_FALSE(line.contains("javascript") || line.contains("demo-session")) << line.toStdString();
    di().remove<UrlLauncher>();
}

// Two stickers or more move on by themselves every 4 s, one stays; a claim the service took shows
// "领取成功" with the sticker, a refused one nothing.
TEST_F(ActivityPages, StickerCarouselAndClaims) {
    auto* timers =
        static_cast<ManualScheduler*>(di().put<Scheduler>(std::make_unique<ManualScheduler>(), {}, true));
    ActivitiesDetailPage* three = openDetail("77", "80");
    ActivitiesDetailPage* one = openDetail("78", "81");
    ASSERT_NE(three->stickerCarousel(), nullptr);
    ASSERT_NE(one->stickerCarousel(), nullptr);
    EXPECT_EQ(three->stickerCarousel()->count(), 3);
    EXPECT_EQ(one->stickerCarousel()->count(), 1);
    timers->advance(Carousel::kIntervalMs);
    manualClock().advance(Carousel::kTransitionMs + 10);
    timers->advance(100);
    settle();
    EXPECT_EQ(three->stickerCarousel()->current(), 1);
    EXPECT_EQ(one->stickerCarousel()->current(), 0);

    const auto claimedDialog = [] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (QWidget* d = top->findChild<QWidget*>("stickerClaimed"); d && d->isVisible())
                return d;
        return static_cast<QWidget*>(nullptr);
    };
    three->claimSticker("81", "sticker/81.png");
    ASSERT_TRUE(waitUntil([&] { return claimedDialog() != nullptr; }));
    const QVariantMap claim = lastSent("RECEIVESTICKER");
    EXPECT_EQ(claim.value("id"), "81");
    EXPECT_EQ(claim.value("channel"), "games");
    EXPECT_EQ(claim.value("channelId"), "77");
    static_cast<TapArea*>(claimedDialog()->findChild<QWidget*>("stickerConfirm"))->tap();
    ASSERT_TRUE(waitUntil([&] { return claimedDialog() == nullptr; }));
    // Claimed already: the service refuses and no dialog shows.
    three->claimSticker("81", "sticker/81.png");
    ASSERT_TRUE(waitUntil([this] { return service.requestsFor("RECEIVESTICKER").size() == 2; }));
    settle();
    settle();
    EXPECT_EQ(claimedDialog(), nullptr);
}

// A clock-in entry saved elsewhere reloads the detail: the pick is cleared and the member's tab
// follows the new detail.
TEST_F(ActivityPages, ASavedClockInEntryReloadsTheDetail) {
    ActivitiesDetailPage* page = openDetail("77", "90");
    ActivitiesDetailController* c = page->controller();
    c->setCurrentPeriod(1);
    ASSERT_TRUE(c->selectedPeriod());
    const int loads = c->loads();
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::publishActivities));
    ASSERT_TRUE(waitUntil([&] { return c->loads() == loads + 1; }));
    EXPECT_FALSE(c->selectedPeriod());
    EXPECT_TRUE(c->currentPeriod());
    EXPECT_EQ(service.requestsFor("GETGAMESDETAIL").size(), 2);
}

// Not signed in: no lists, nothing loaded.
TEST_F(ActivityPages, NothingLoadsSignedOut) {
    ZorvConfig::setIsLogin(false);
    auto* page = openRoute<ActivitiesDetailPage>("/activities/detail", PageName::ActivitiesDetailPage,
                                                 BindingName::ActivitiesDetailBinding,
                                                 {{"apid", "77"}, {"timeTag", "99"}});
    settle();
    EXPECT_EQ(page->controller()->entries(), nullptr);
    EXPECT_TRUE(service.requestsFor("GETGAMESDETAIL").isEmpty());
    EXPECT_FALSE(page->controller()->detail());
}

TEST_F(ActivityPages, LookOfTheDetail) {
    ActivitiesDetailPage* page = openDetail("77", "1");
    ASSERT_TRUE(page->controller()->detail());
    shot(page, "activity_detail");
    page->selectTab(1);
    ASSERT_TRUE(waitUntil([page] {
        auto* l = page->controller()->entries();
        return l && !l->pagingState().isFirstLoad;
    }));
    shot(page, "activity_entries");
}

// An activity's description of a body's length (a hostile answer's hundred thousand characters or
// thousands of joined emoji, cut where the record is read) is laid out once per width however
// often the folding header measures itself, and the header holds it whole once it is laid out.
TEST_F(ActivityPages, ALongDescriptionIsLaidOutOncePerWidth) {
    const QVariantMap seeded =
        await(ApiService::instance().call<QVariant>("GETGAMESDETAIL", {{"id", "77"}}))->toMap();
    const auto cases = kavri::testing::longTextCases("年度插画大赛，欢迎投稿 ");
    for (const auto& c : cases) {
        QVariantMap raw = seeded;
        raw.insert("Description", c.text);
        service.answerOnce("GETGAMESDETAIL", raw);
        ActivitiesDetailPage* page = openDetail("77", QString::number(&c - cases.data() + 10));
        ASSERT_TRUE(page->controller()->detail()) << c.name;
        auto* text = page->findChild<LongText*>("activityDescription");
        kavri::testing::expectLaidOutOncePerWidth(text, c.text, c.name, [page] {
            page->foldHeader(1);
            page->foldHeader(-1);
        });
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->height(), text->heightForWidth(text->width())) << c.name;
    }
}
