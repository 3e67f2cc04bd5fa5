// The topic detail page against the local service: the header by the kind of topic, the tabs and
// the feeds under them, follows and blocks, the role sheet and the events it follows.
#include "kavri_app/component/logic/activity_logic.h"
#include "kavri_app/component/logic/oc_story_logic.h"
#include "kavri_app/component/logic/painter_detail_goods_controller.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/dynamic_card.h"
#include "kavri_app/config/app_settings.h"
#include "kavri_app/models/topic_list_model.h"
#include "kavri_app/pages/home/topic/detail/topic_detail_controller.h"
#include "kavri_app/pages/home/topic/detail/topic_detail_page.h"
#include "kavri_app/pages/home/topic/detail/topic_handover.h"
#include "kavri_app/service/api_service.h"
#include "kavri_app/service/api_service_topic.h"
#include "kavri_app/theme/topic_style.h"
#include "kavri_app/utils/value_util.h"
#include "pages/topic_pages_fixture.h"
#include "support/await.h"

#include <QLabel>
#include <QPointer>
#include <QStackedWidget>
#include <QUrl>

using namespace kavri;
using kavri::testing::await;
using kavri::testing::waitUntil;

namespace {

class TopicPages : public kavri::testing::TopicPagesFixture {
protected:
    TopicDetailPage* openTopic(const QString& id, const QString& timeTag, const QString& isNew = {}) {
        QMap<QString, QString> p{{"id", id}, {"timeTag", timeTag}};
        if (!isNew.isEmpty())
            p.insert("isNew", isNew);
        auto* page = openRoute<TopicDetailPage>("/topic/detail", PageName::TopicDetailPage,
                                                BindingName::TopicDetailBinding, p);
        EXPECT_TRUE(waitUntil([page] { return page->controller()->loads() > 0; }));
        settle();
        return page;
    }
    template <class List> static void loaded(List* list) {
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(waitUntil([list] { return !list->pagingState().isFirstLoad && !list->isLoading(); }));
        settle();
    }
    // The ids MINEFOLLOWTOPICS answers now.
    QStringList followed() {
        const std::optional<QList<TopicListModel>> list = await(topicApi().getMyFollowTopics());
        QStringList ids;
        for (const TopicListModel& t : list.value_or(QList<TopicListModel>()))
            ids << ValueUtil::orEmpty(t.id);
        return ids;
    }
    static QStringList labels(const QList<TopicSheetEntry>& entries) {
        QStringList out;
        for (const TopicSheetEntry& e : entries)
            out << e.label + (e.pending.isEmpty() ? QString() : "|" + e.pending);
        return out;
    }
    static void act(const QList<TopicSheetEntry>& entries, const QString& label) {
        for (const TopicSheetEntry& e : entries)
            if (e.label == label) {
                e.act();
                return;
            }
        ADD_FAILURE() << "no entry " << label.toStdString();
    }
    int bus(EventKind kind) const {
        int n = 0;
        for (const EventbusEntity& e : heard)
            n += e.is(kind);
        return n;
    }
    void listen() {
        sub = EventBusUtils::instance().on(&heardContext, [this](const EventbusEntity& e) { heard << e; });
    }

    QObject heardContext;
    EventSubscription sub;
    QList<EventbusEntity> heard;
};

} // namespace

// A topic the service does not know: the page closes and says so.
TEST_F(TopicPages, AnUnknownTopicClosesThePage) {
    TopicDetailPage* page = openTopic("999", "1");
    EXPECT_FALSE(page->controller()->topicModel());
    EXPECT_TRUE(toasted("话题不存在"));
    EXPECT_EQ(opened.backs, 1);
}

// The tabs and the role sheet by kind and role: the manager's "成员管理" with its pending count,
// the collaborator's sheet without it, a super topic's goods review and activities, a visitor's
// block; a super topic with an OC keeps the super topic's tabs and clock-in settings.
TEST_F(TopicPages, TabsAndTheRoleSheetByKindAndRole) {
    struct Row {
        const char* id;
        QStringList tabs;
        QStringList sheet;
    };
    const Row rows[] = {
        {"300", {"推荐", "最新", "作品"}, {"成员管理|待处理任务:3个", "编辑话题资料", "打卡设置"}},
        {"301", {"推荐", "最新", "故事", "作品"}, {"编辑话题资料", "管理OC故事", "打卡设置"}},
        {"302",
         {"推荐", "最新", "作品", "商品", "活动"},
         {"成员管理", "编辑话题资料", "审核关联商品|待处理任务:11个", "打卡设置", "创办活动"}},
        {"304",
         {"推荐", "最新", "作品", "商品", "活动"},
         {"编辑话题资料", "管理OC故事", "审核关联商品|待处理任务:2个", "打卡设置", "创办活动"}},
        {"303", {"推荐", "最新", "作品"}, {"屏蔽该标签"}},
        {"306", {"推荐", "最新", "作品"}, {"取消屏蔽"}},
    };
    int tag = 10;
    for (const Row& r : rows) {
        TopicDetailPage* page = openTopic(r.id, QString::number(++tag));
        ASSERT_TRUE(page->controller()->topicModel()) << r.id;
        EXPECT_EQ(page->controller()->tabTitles(), r.tabs) << r.id;
        EXPECT_EQ(page->tabLabels().size(), r.tabs.size()) << r.id;
        EXPECT_EQ(page->pages()->count(), r.tabs.size() + 1)
            << r.id << ": the loading view and one feed a tab";
        EXPECT_EQ(labels(page->sheetEntries()), r.sheet) << r.id;
    }
    // The clock-in settings of a super topic with an OC are the super topic's.
    TopicDetailPage* superOc = openTopic("304", "30");
    EXPECT_TRUE(superOc->controller()->isOC());
    act(superOc->sheetEntries(), "打卡设置");
    EXPECT_EQ(opened.last(), "/topic/reward/super?id=304&isSignIn=0&isSuper=1");
    act(superOc->sheetEntries(), "管理OC故事");
    EXPECT_EQ(opened.last(), "/topic/storyManagement?ocID=700");
    act(superOc->sheetEntries(), "创办活动");
    EXPECT_EQ(opened.last(), "/topic/activityManagement?id=304&timeTag=T");
    TopicDetailPage* ordinary = openTopic("300", "31");
    act(ordinary->sheetEntries(), "打卡设置");
    EXPECT_EQ(opened.last(), "/topic/reward/oc?id=300&isSignIn=1&isSuper=0");
    act(ordinary->sheetEntries(), "成员管理");
    EXPECT_EQ(opened.routes.last(), "/topic/mangeTeam");
    EXPECT_EQ(opened.arguments.last(), (QVariantMap{{"isManage", true}, {"tid", "300"}}));
}

// "isNew" "1" opens on "最新"; an OC topic shows its name without the prefix; the cover or, without
// one, the kind's block.
TEST_F(TopicPages, OpeningTabNamesAndCovers) {
    TopicDetailPage* fresh = openTopic("300", "40", "1");
    EXPECT_EQ(fresh->controller()->currentPage(), 1);
    EXPECT_EQ(fresh->pages()->currentWidget(), fresh->feed(1));
    TopicDetailPage* oc = openTopic("301", "41");
    EXPECT_EQ(oc->controller()->shownName(), "阿离的小窝");
    ASSERT_NE(oc->findChild<QLabel*>("topicTitle"), nullptr);
    EXPECT_EQ(oc->findChild<QLabel*>("topicTitle")->text(), "# 阿离的小窝 #");
    EXPECT_NE(oc->findChild<QWidget*>("seeOCButton"), nullptr);
    EXPECT_EQ(oc->findChild<QWidget*>("topicCoverPicture"), nullptr) << "no cover: the kind's block";
    EXPECT_EQ(TopicDetailController::shownNameOf("OC_二_阿离", true), "阿离");
    EXPECT_EQ(TopicDetailController::shownNameOf("OC_阿离", false), "OC_阿离");
    EXPECT_EQ(ValueUtil::truncateString("一二三四五六七八九十十一", 10), "一二三四五六七八九...");

    TopicDetailPage* pictured = openTopic("300", "42");
    EXPECT_TRUE(pictured->controller()->coverAddress());
    EXPECT_NE(pictured->findChild<QWidget*>("topicCoverPicture"), nullptr);
    EXPECT_EQ(pictured->findChild<QWidget*>("seeOCButton"), nullptr);
    TopicDetailPage* emptyCover = openTopic("303", "43");
    EXPECT_FALSE(emptyCover->controller()->coverAddress());
    // A cover that is the image host alone is no picture either.
    TopicDetailController* c = emptyCover->controller();
    const QVariantMap seeded =
        await(ApiService::instance().call<QVariant>("TALKHEADER", {{"id", "303"}}))->toMap();
    const auto reloadWithCover = [&](const QString& cover) {
        QVariantMap raw = seeded;
        raw.insert("vpic", QVariantList{QVariantMap{{"vpic", cover}}});
        service.answerOnce("TALKHEADER", raw);
        await(c->updateTopic());
    };
    reloadWithCover(AppSettings::imageHost());
    EXPECT_FALSE(c->coverAddress());
    reloadWithCover("topic/banner_303.png");
    EXPECT_EQ(c->coverAddress(), "topic/banner_303.png");
    EXPECT_EQ(c->editArguments().value("image"), "topic/banner_303.png");
}

// The cover's colour is worked out from its picture after the header showed, and reaches the
// publish button alone: the header the reader is looking at is not built anew for it.
TEST_F(TopicPages, TheCoverColourReachesThePublishButtonAlone) {
    const QVariantMap seeded =
        await(ApiService::instance().call<QVariant>("TALKHEADER", {{"id", "300"}}))->toMap();
    const QString cover = seeded.value("vpic").toList().value(0).toMap().value("vpic").toString();
    ASSERT_FALSE(cover.isEmpty());
    // The cover block asks for the same picture: both wait.
    service.fault({{"path", QUrl(cards::pictureAddress(cover)).path()}, {"hold", true}, {"times", 2}});
    TopicDetailPage* page = openTopic("300", "44");
    ASSERT_TRUE(page->controller()->topicModel());
    EXPECT_FALSE(page->controller()->bgColor());
    const QPointer<QLabel> title = page->findChild<QLabel*>("topicTitle");
    ASSERT_NE(title, nullptr);
    ASSERT_TRUE(title->isVisible());
    ASSERT_TRUE(waitUntil([&] { return service.release() > 0; }));
    ASSERT_TRUE(waitUntil([&] { return page->controller()->bgColor().has_value(); }));
    settle();
    EXPECT_TRUE(title && title->isVisible()) << "the header was built anew for the colour";
    auto* publish = page->findChild<PillButton*>("publishButton");
    ASSERT_NE(publish, nullptr);
    EXPECT_EQ(publish->fillColor(), *page->controller()->bgColor());
}

// Following and unfollowing change the page and the followed topics only once the service agreed;
// blocking announces the followed lists' reload and the sheet then offers the unblock.
TEST_F(TopicPages, FollowBlockAndTheFollowedTopics) {
    listen();
    TopicDetailPage* page = openTopic("303", "50");
    TopicDetailController* c = page->controller();
    ASSERT_EQ(ValueUtil::orEmpty(c->topicModel()->isFollow), "1");
    ASSERT_TRUE(followed().contains("303"));

    service.fault({{"command", "CANCELFOLLOWTIPIC"}, {"body", R"({"Result":0,"Message":"网络繁忙"})"}});
    EXPECT_FALSE(await(c->toggleFollow()));
    settle();
    EXPECT_EQ(ValueUtil::orEmpty(c->topicModel()->isFollow), "1");
    EXPECT_EQ(bus(EventKind::topicFollow), 0);

    EXPECT_TRUE(await(c->toggleFollow()));
    settle();
    EXPECT_EQ(ValueUtil::orEmpty(c->topicModel()->isFollow), "0");
    ASSERT_EQ(bus(EventKind::topicFollow), 1);
    EXPECT_EQ(heard.last().value, "0");
    EXPECT_EQ(heard.last().id(), "303");
    EXPECT_TRUE(toasted("取消成功"));
    EXPECT_FALSE(followed().contains("303"));

    EXPECT_TRUE(await(c->toggleFollow()));
    settle();
    EXPECT_EQ(ValueUtil::orEmpty(c->topicModel()->isFollow), "1");
    EXPECT_EQ(feedback.loadings.last(), "保存中...");
    EXPECT_GE(feedback.dismissed, 1);
    EXPECT_EQ(heard.last().value, "1");
    EXPECT_TRUE(toasted("关注成功"));
    EXPECT_TRUE(followed().contains("303"));
    EXPECT_EQ(page->findChild<PillButton*>("followButton")->text(), "已关注");

    act(page->sheetEntries(), "屏蔽该标签");
    ASSERT_TRUE(waitUntil([c] { return ValueUtil::orEmpty(c->topicModel()->isBlack) == u"1"; }));
    settle();
    EXPECT_EQ(heard.last().value, "1");
    EXPECT_EQ(heard.last().id(), "") << "a block names no topic";
    EXPECT_EQ(labels(page->sheetEntries()), QStringList{"取消屏蔽"});
    EXPECT_FALSE(followed().contains("303"));
    const int events = bus(EventKind::topicFollow);
    act(page->sheetEntries(), "取消屏蔽");
    ASSERT_TRUE(waitUntil([c] { return ValueUtil::orEmpty(c->topicModel()->isBlack) == u"0"; }));
    settle();
    EXPECT_EQ(bus(EventKind::topicFollow), events) << "unblocking announces nothing";
    EXPECT_EQ(labels(page->sheetEntries()), QStringList{"屏蔽该标签"});
}

// Events for another topic change nothing; the clock-in switch of this one shows or hides the
// button; an edited header reloads; a super topic's activities follow their management. Two
// copies of one topic each follow the events.
TEST_F(TopicPages, TheEventsItFollows) {
    TopicDetailPage* one = openTopic("300", "60");
    TopicDetailPage* two = openTopic("300", "61");
    ASSERT_NE(one->controller(), two->controller());
    EXPECT_TRUE(one->clockInButton()->isVisible());
    const qsizetype headers = service.requestsFor("TALKHEADER").size();

    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::rewardSignIn, "0", "999"));
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::topicEditInfo, "999", "999"));
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::productReview, "0", "300"));
    settle();
    EXPECT_EQ(ValueUtil::orEmpty(one->controller()->topicModel()->IsSignIn), "1");
    EXPECT_EQ(service.requestsFor("TALKHEADER").size(), headers);

    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::rewardSignIn, "0", "300"));
    settle();
    for (TopicDetailPage* p : {one, two}) {
        EXPECT_EQ(ValueUtil::orEmpty(p->controller()->topicModel()->IsSignIn), "0");
        EXPECT_FALSE(p->clockInButton()->isVisible());
    }
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::topicEditInfo, "300", "300"));
    ASSERT_TRUE(waitUntil([&] { return service.requestsFor("TALKHEADER").size() == headers + 2; }));

    TopicDetailPage* super = openTopic("302", "62");
    super->selectTab(4);
    ActivityLogic* activities = super->controller()->activityList();
    loaded(activities);
    const qsizetype games = service.requestsFor("PAGEGAMES").size();
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::activityManagement, "0", "302"));
    ASSERT_TRUE(waitUntil([&] { return service.requestsFor("PAGEGAMES").size() == games + 1; }));
}

// Works page 1 leads with the works beyond its "row_count" as one carousel item; a missing count
// puts them all in it; the fold is page 1's only.
TEST_F(TopicPages, TheWorksCarousel) {
    const auto works = [](int n, std::optional<QString> rows) {
        PagingData<HomeIllustrationModel> page;
        QList<HomeIllustrationModel> list;
        for (int i = 0; i < n; ++i) {
            HomeIllustrationModel w;
            w.id = QString::number(i);
            list << w;
        }
        page.list = list;
        page.rowCount = rows.value_or(QString());
        return page;
    };
    struct Row {
        int works;
        std::optional<QString> rowCount;
        int items;    // after the fold
        int carousel; // works in the carousel item, 0: none
    };
    const Row rows[] = {
        {12, "10", 11, 2}, {12, "12", 12, 0}, {12, "20", 12, 0}, {5, std::nullopt, 1, 5}, {3, "x", 1, 3}};
    for (const Row& r : rows) {
        PagingData<HomeIllustrationModel> page = works(r.works, r.rowCount);
        TopicDetailPortfolioController::foldCarousel(page);
        ASSERT_EQ(page.list->size(), r.items) << r.works;
        EXPECT_EQ(page.list->first().isGroup, r.carousel > 0);
        if (r.carousel) {
            EXPECT_EQ(int(page.list->first().groupItems.size()), r.carousel);
            if (r.items > 1) {
                EXPECT_EQ(ValueUtil::orEmpty(page.list->at(1).id), QString::number(r.carousel));
            }
        }
    }
    // From the service: the two most liked lead page 1; page 2 has no carousel.
    TopicDetailPage* page = openTopic("300", "70");
    page->selectTab(2);
    TopicDetailPortfolioController* list = page->controller()->portfolioList();
    loaded(list);
    ASSERT_EQ(list->pagingState().dataList.size(), 11);
    EXPECT_TRUE(list->pagingState().dataList.first().isGroup);
    EXPECT_EQ(list->pagingState().dataList.first().groupItems.size(), 2u);
    await(list->loadMoreData());
    EXPECT_EQ(list->pagingState().dataList.size(), 21);
    for (int i = 1; i < list->pagingState().dataList.size(); ++i)
        EXPECT_FALSE(list->pagingState().dataList.at(i).isGroup);
    EXPECT_EQ(lastSent("TOPICPORTFOLIOS").value("tagId"), "300");
    // A work liked in the tab moves once the service agreed.
    const HomeIllustrationModel w = list->pagingState().dataList.at(3);
    const qint64 before = ValueUtil::stringToInt(w.UpNum);
    ASSERT_TRUE(await(list->doLike(ValueUtil::orEmpty(w.id), 3)));
    const HomeIllustrationModel& after = list->pagingState().dataList.at(3);
    EXPECT_NE(ValueUtil::orEmpty(after.up_on), ValueUtil::orEmpty(w.up_on));
    EXPECT_EQ(ValueUtil::stringToInt(after.UpNum),
              std::max<qint64>(0, before + (ValueUtil::orEmpty(w.up_on) == "on" ? -1 : 1)));
}

// A confirmed like moves the stored post of every list: the list that sent it reads a missing
// count as 1, the others as 0 when liking and 1 when unliking; no count drops below 0.
TEST_F(TopicPages, TheLikeMarkerTable) {
    struct Row {
        const char* upOn;
        std::optional<QString> count;
        bool own;
        const char* upOnAfter;
        const char* countAfter;
    };
    const Row rows[] = {
        {"", "5", true, "on", "6"},           {"on", "5", true, "", "4"},
        {"", std::nullopt, true, "on", "2"},  {"on", std::nullopt, true, "", "0"},
        {"on", "0", true, "", "0"},           {"", "5", false, "on", "6"},
        {"on", "5", false, "", "4"},          {"", std::nullopt, false, "on", "1"},
        {"on", std::nullopt, false, "", "0"}, {"on", "0", false, "", "0"},
        {"on", "null", false, "", "0"},
    };
    for (const Row& r : rows) {
        DynamicListModel p;
        p.id = "1";
        p.up_on = QString::fromUtf8(r.upOn);
        p.UpNum = r.count;
        QList<DynamicListModel> list{p};
        EXPECT_TRUE(applyLikeEvent(list, "1", r.own));
        EXPECT_EQ(ValueUtil::orEmpty(list.first().up_on), r.upOn == QString("on") ? "" : "on");
        EXPECT_EQ(list.first().UpNum.text(), r.countAfter)
            << r.upOn << " " << r.count.value_or("missing").toStdString() << " own " << r.own;
        EXPECT_EQ(ValueUtil::orEmpty(list.first().up_on), QString::fromUtf8(r.upOnAfter));
    }
    QList<DynamicListModel> other{DynamicListModel{}};
    EXPECT_FALSE(applyLikeEvent(other, "1", true));

    // Against the service: a like in the hot list reaches the new list's copy too.
    TopicDetailPage* page = openTopic("300", "80");
    TopicDetailDynamicHotController* hot = page->controller()->hotList();
    TopicDetailDynamicNewController* fresh = page->controller()->newList();
    loaded(hot);
    loaded(fresh);
    const DynamicListModel first = hot->pagingState().dataList.first();
    const QString id = ValueUtil::orEmpty(first.id);
    const auto inNew = [&]() -> const DynamicListModel* {
        for (const DynamicListModel& p : fresh->pagingState().dataList)
            if (ValueUtil::orEmpty(p.id) == id)
                return &p;
        return nullptr;
    };
    ASSERT_NE(inNew(), nullptr);
    const QString upOn = ValueUtil::orEmpty(first.up_on);
    ASSERT_TRUE(await(page->controller()->doLike(id, CurrentEventbus::topicDetailDynamicHot)));
    settle();
    EXPECT_NE(ValueUtil::orEmpty(hot->pagingState().dataList.first().up_on), upOn);
    EXPECT_NE(ValueUtil::orEmpty(inNew()->up_on), upOn);
    EXPECT_EQ(lastSent("PRODUCTSUP").value("proid"), id);
    // A refused like moves nothing.
    service.fault({{"command", "PRODUCTSUP"}, {"body", R"({"Result":0,"Message":"操作太频繁"})"}});
    EXPECT_FALSE(await(page->controller()->doLike(id, CurrentEventbus::topicDetailDynamicHot)));
    settle();
    EXPECT_NE(ValueUtil::orEmpty(hot->pagingState().dataList.first().up_on), upOn);
}

// "移除动态" is the team's on super and OC topics only; taking a post out reloads both post lists,
// which no longer hold it. A comment on a shown post raises its count.
TEST_F(TopicPages, RemovingPostsFromATopic) {
    struct Row {
        const char* id;
        bool removes;
    };
    int tag = 90;
    for (const Row& r :
         {Row{"300", false}, Row{"301", true}, Row{"302", true}, Row{"303", false}, Row{"304", true}})
        EXPECT_EQ(openTopic(r.id, QString::number(++tag))->controller()->canRemovePosts(), r.removes) << r.id;

    TopicDetailPage* page = openTopic("302", "99");
    TopicDetailDynamicHotController* hot = page->controller()->hotList();
    TopicDetailDynamicNewController* fresh = page->controller()->newList();
    loaded(hot);
    loaded(fresh);
    const QString id = ValueUtil::orEmpty(fresh->pagingState().dataList.at(1).id);
    const QString comments = fresh->pagingState().dataList.at(1).contactNum.text();
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::dynamicComment, "1", id));
    settle();
    EXPECT_EQ(fresh->pagingState().dataList.at(1).contactNum.valueOr(0),
              ValueUtil::stringToInt(comments) + 1);
    const qsizetype feeds = service.requestsFor("GETCOMMUNITYSA").size();
    ASSERT_TRUE(await(page->controller()->deleteTopicDynamic(id)));
    EXPECT_EQ(lastSent("DELETETIPICDYNAMIC"),
              (QVariantMap{{"tid", "302"}, {"id", id}, {"platform", "ft_app"}}));
    ASSERT_TRUE(waitUntil([&] { return service.requestsFor("GETCOMMUNITYSA").size() >= feeds + 2; }));
    loaded(fresh);
    for (const DynamicListModel& p : fresh->pagingState().dataList)
        EXPECT_NE(ValueUtil::orEmpty(p.id), id);
    // On an ordinary topic the service refuses it, and nothing is announced.
    TopicDetailPage* ordinary = openTopic("300", "100");
    EXPECT_FALSE(await(ordinary->controller()->deleteTopicDynamic(id)));
}

// A super topic's goods and activities tabs: the goods filed under it, removed by its team; the
// activities by the chosen state, the button of the chosen filter marked.
TEST_F(TopicPages, GoodsAndActivitiesOfASuperTopic) {
    TopicDetailPage* page = openTopic("302", "110");
    TopicDetailController* c = page->controller();
    EXPECT_TRUE(service.requestsFor("ALLGOODS").isEmpty()) << "not shown yet";
    page->selectTab(3);
    PainterDetailGoodsController* goods = c->goodsList();
    loaded(goods);
    EXPECT_EQ(lastSent("ALLGOODS").value("tid"), "302");
    EXPECT_EQ(lastSent("ALLGOODS").value("sort"), "new");
    ASSERT_EQ(goods->pagingState().dataList.size(), 10);
    const QString gone = ValueUtil::orEmpty(goods->pagingState().dataList.first().id);
    ASSERT_TRUE(await(c->topicDeleteGoods(gone)));
    EXPECT_EQ(lastSent("TIPICDELETEGOODS").value("gid"), gone);
    ASSERT_TRUE(waitUntil([&] { return service.requestsFor("ALLGOODS").size() == 2; }));
    loaded(goods);
    for (const MarketGoods& g : goods->pagingState().dataList)
        EXPECT_NE(ValueUtil::orEmpty(g.id), gone);

    page->selectTab(4);
    ActivityLogic* activities = c->activityList();
    loaded(activities);
    QVariantMap asked = lastSent("PAGEGAMES");
    EXPECT_EQ(asked.value("tid"), "302");
    EXPECT_EQ(asked.value("state"), "all");
    EXPECT_EQ(asked.value("sortBy"), "desc");
    EXPECT_EQ(asked.value("cate"), "");
    EXPECT_EQ(static_cast<PillButton*>(page->actButton("全部"))->fillColor(), topic_style::selectedFill);
    for (int round = 0; round < 2; ++round) {
        const qsizetype sentBefore = service.requestsFor("PAGEGAMES").size();
        c->setActType("已结束", "over");
        ASSERT_TRUE(waitUntil([&] { return service.requestsFor("PAGEGAMES").size() == sentBefore + 1; }));
        loaded(activities);
        EXPECT_EQ(lastSent("PAGEGAMES").value("state"), "over");
        EXPECT_EQ(static_cast<PillButton*>(page->actButton("已结束"))->fillColor(),
                  topic_style::selectedFill);
        EXPECT_EQ(static_cast<PillButton*>(page->actButton("全部"))->fillColor(), topic_style::idleFill);
        for (const ActivityListModel& a : activities->pagingState().dataList)
            EXPECT_EQ(ValueUtil::orEmpty(a.State), "3");
    }
    shot(page, "topic_super_goods_activities");
}

// The editor gets the topic's arguments through the hand-over slot; its "编辑成功" reloads the
// header, keeping the tabs.
TEST_F(TopicPages, EditingReloadsTheHeader) {
    TopicDetailPage* page = openTopic("300", "120");
    opened.answers.insert("/topic/editInformation", QString("编辑成功"));
    const qsizetype headers = service.requestsFor("TALKHEADER").size();
    act(page->sheetEntries(), "编辑话题资料");
    ASSERT_TRUE(waitUntil([&] { return service.requestsFor("TALKHEADER").size() == headers + 1; }));
    const QVariantMap handed = editInformationArguments();
    EXPECT_EQ(handed.value("tid"), "300");
    EXPECT_EQ(handed.value("name"), "每日一画");
    EXPECT_EQ(handed.value("isSuper"), false);
    EXPECT_EQ(handed.value("isOC"), false);
    EXPECT_EQ(handed.value("image"), "topic/banner_300.png");
    EXPECT_EQ(handed.value("subTopics").toList().size(), 3);
    EXPECT_EQ(handed.value("collaborators").toList().size(), 2);
    EXPECT_EQ(opened.arguments.last(), handed);
    EXPECT_EQ(page->controller()->tabTitles().size(), 3);
}

// An OC topic's stories: the character's, ten a page; a story opens with the topic's name.
TEST_F(TopicPages, TheStoriesOfAnOCTopic) {
    TopicDetailPage* page = openTopic("301", "130");
    OCStoryLogic* stories = page->controller()->storyList();
    loaded(stories);
    EXPECT_EQ(lastSent("OCTAGSTORYWALL").value("ocid"), "700");
    EXPECT_EQ(lastSent("OCTAGSTORYWALL").value("keyword"), "");
    EXPECT_EQ(stories->pagingState().dataList.size(), 10);
    EXPECT_TRUE(stories->pagingState().hasMore);
    await(stories->loadMoreData());
    EXPECT_EQ(stories->pagingState().dataList.size(), 13);
    const QString id = ValueUtil::orEmpty(stories->pagingState().dataList.first().id);
    EXPECT_TRUE(await(page->controller()->ocStoryLike(id)));
    EXPECT_EQ(lastSent("OCSTORYLIKE").value("id"), id);
    // The story list of a topic is made only for an OC topic that is no super topic.
    EXPECT_EQ(openTopic("304", "131")->controller()->storyList(), nullptr);
    EXPECT_EQ(openTopic("300", "132")->controller()->storyList(), nullptr);
}

TEST_F(TopicPages, LookOfTheTopics) {
    TopicDetailPage* page = openTopic("300", "1");
    ASSERT_TRUE(page->controller()->topicModel());
    loaded(page->controller()->hotList());
    shot(page, "topic_ordinary");
    TopicDetailPage* oc = openTopic("301", "2");
    shot(oc, "topic_oc");
    page->foldHeader(1e6);
    shot(page, "topic_ordinary_folded");
}

// A description of a body's length (as a hostile answer's hundred thousand characters or
// thousands of joined emoji become where the record is read) shows its five folded lines and the
// toggle, measuring only a head that reaches past them; open, the whole of it. Either way once
// per width, however often the page asks about its size and paints it.
TEST_F(TopicPages, ADescriptionIsMeasuredOncePerWidthAndFoldedOnlyAsFarAsItsLines) {
    const struct {
        const char* name;
        QString text;
    } cases[] = {
        {"words", QString("这是话题的简介 ").repeated(1200)},
        {"unbroken", QString(10'000, QChar(u'长'))},
        {"joined emoji", QString::fromUtf8("👩\u200d👩\u200d👧").repeated(1250)},
    };
    const QVariantMap seeded =
        await(ApiService::instance().call<QVariant>("TALKHEADER", {{"id", "303"}}))->toMap();
    int opened = 0;
    for (const auto& c : cases)
        for (const bool open : {false, true}) {
            SCOPED_TRACE(::testing::Message() << c.name << (open ? ", open" : ", folded"));
            QVariantMap raw = seeded;
            raw.insert("description", c.text);
            service.answerOnce("TALKHEADER", raw);
            TopicDetailPage* page = openTopic("303", QString::number(60 + opened++));
            if (open) {
                page->controller()->setOpen();
                settle();
            }
            // The one shown: a rebuilt page's old one may wait for its removal.
            TopicDescription* d = nullptr;
            for (TopicDescription* one : page->findChildren<TopicDescription*>("topicDescription"))
                if (one->isVisible())
                    d = one;
            ASSERT_NE(d, nullptr);
            const int w = d->width();
            const int line = QFontMetrics(pixelFont(13)).lineSpacing();
            const QRect whole =
                QFontMetrics(pixelFont(13)).boundingRect(QRect(0, 0, w, 1 << 24), Qt::TextWordWrap, c.text);
            const int wholeLines = (whole.height() + line - 1) / line;
            EXPECT_TRUE(d->overflows(w));
            EXPECT_EQ(d->heightForWidth(w), (open ? wholeLines : 5) * line + line + 2);
            if (!open) {
                EXPECT_LT(d->charactersMeasured(), c.text.size() / 2);
            }
            const qint64 measured = d->charactersMeasured();
            d->heightForWidth(w);
            d->overflows(w);
            d->repaint();
            EXPECT_EQ(d->charactersMeasured(), measured);
            page->hide();
        }
}
