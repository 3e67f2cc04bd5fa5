// The home feed against the local service: single-flight refreshes, the event table in all
// three lists, the followed topics, a refused delete, and the daily pop-up on the test clock and over the
// pages beneath it.
#include "kavri_app/component/widgets/card_paint.h"
#include "kavri_app/component/widgets/dynamic_card.h"
#include "kavri_app/component/widgets/dynamic_double_row_card.h"
#include "kavri_app/framework/ui/window_sheet.h"
#include "kavri_app/pages/home/dynamic/home/dynamic_home_logic.h"
#include "kavri_app/pages/home/dynamic/home/dynamic_home_view.h"
#include "kavri_app/pages/home/dynamic/home/home_pop_dialog.h"
#include "kavri_app/utils/value_util.h"
#include "pages/post_fixture.h"

#include "kavri_app/component/list/paged_list_view.h"
#include "kavri_app/component/list/virtual_list_view.h"
#include "kavri_app/component/widgets/placeholder_views.h"
#include "kavri_app/json/json.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

using namespace kavri;
using kavri::testing::await;
using kavri::testing::waitUntil;

namespace {

class DynamicFeed : public kavri::testing::PostFixture {
protected:
    void SetUp() override {
        PostFixture::SetUp();
        DynamicHomeLogic::setPopPresenter([this](AdwordsInfo ad) -> QCoro::Task<void> {
            shownPops << ValueUtil::orEmpty(ad.GroupId);
            return done();
        });
    }
    void TearDown() override {
        // The presenter holds this fixture; a home in a later test must not call into it.
        DynamicHomeLogic::setPopPresenter({});
        PostFixture::TearDown();
    }
    static QCoro::Task<void> done() { co_return; }

    // Binds the feed as the home route does and waits until all three lists have a page.
    void bindFeed() {
        home = di().put(std::make_unique<DynamicHomeLogic>());
        for (const QString& kind : DynamicHomeLogic::kinds())
            lists << di().put(std::make_unique<DynamicHomeListLogic>(kind),
                              DynamicHomeListLogic::tagFor(kind));
        ASSERT_TRUE(waitUntil([&] {
            for (auto* l : lists)
                if (l->isRefreshing() || l->pagingState().dataList.isEmpty())
                    return false;
            return home->started();
        }));
    }
    // A row of the feed bound to a post and shown at the feed's width; true once its pictures
    // arrived.
    static bool showRow(FeedCardRow& row, const DynamicListModel& post, int index) {
        row.resize(420, 100);
        row.bind(post, index);
        row.resize(420, row.heightForWidth(420));
        row.show();
        return waitUntil([&] { return row.card()->pendingPictures() == 0; });
    }
    DynamicListModel* post(DynamicHomeListLogic* list, const QString& id) {
        for (DynamicListModel& p : list->pagingState().dataList)
            if (ValueUtil::orEmpty(p.id) == id)
                return &p;
        return nullptr;
    }
    // A post held by all three lists: followed, so in "follow", and on the first page of both others.
    QString sharedPost() {
        for (const DynamicListModel& p : lists[2]->pagingState().dataList)
            if (post(lists[0], ValueUtil::orEmpty(p.id)) && post(lists[1], ValueUtil::orEmpty(p.id)))
                return ValueUtil::orEmpty(p.id);
        return {};
    }

    DynamicHomeLogic* home = nullptr;
    QList<DynamicHomeListLogic*> lists;
    QStringList shownPops;
};

} // namespace

// Pulling down twice, or a pull-down during an event's refresh, sends one feed request and
// both callers finish with it.
TEST_F(DynamicFeed, TwoRefreshesAtOnceSendOneRequest) {
    bindFeed();
    service.reset();
    service.fault({{"command", "GETCOMMUNITYSA"}, {"delayMs", 150}});
    DynamicHomeListLogic* feed = lists[0];
    bool first = false, second = false;
    const auto run = [](DynamicHomeListLogic* l, bool* flag) -> QCoro::Task<void> {
        co_await l->refreshData();
        *flag = true;
    };
    auto a = run(feed, &first);
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::dynamicRefresh, "1"));
    auto b = run(feed, &second);
    ASSERT_TRUE(waitUntil([&] { return first && second && !feed->isRefreshing(); }));
    settle();
    int forNew = 0;
    for (const QVariant& r : service.requestsFor("GETCOMMUNITYSA"))
        if (r.toMap()
                .value("envelope")
                .toMap()
                .value("Command")
                .toMap()
                .value("GETCOMMUNITYSA")
                .toMap()
                .value("orderby") == "new")
            ++forNew;
    EXPECT_EQ(forNew, 1);
    EXPECT_EQ(feed->pagingState().dataList.size(), 10);
    // The next refresh starts afresh.
    await(feed->refreshData());
    EXPECT_GE(service.requestsFor("GETCOMMUNITYSA").size(),
              4); // new again, plus the other lists' bus refresh
}

// A post with a field of the wrong kind costs only that post: the feed shows the others and goes
// on. A page none of whose posts can be read shows a failure that a tap tries again, never the
// end of the feed.
TEST_F(DynamicFeed, OneUnreadablePostCostsOnlyItselfAndAnUnreadablePageCanBeTriedAgain) {
    bindFeed();
    DynamicHomeListLogic* feed = lists[0];
    const int perPage = int(feed->pagingState().dataList.size());
    ASSERT_GT(perPage, 3);
    DynamicHomeListView view(home, feed->orderby);
    view.resize(420, 800);
    view.show();
    auto* paged = qobject_cast<PagedListView*>(view.list());
    ASSERT_TRUE(paged);
    // The service's own first page of this feed, answered again with posts spoilt.
    const QVariant envelope = service.requestsFor("GETCOMMUNITYSA").first().toMap().value("envelope");
    const QVariantMap answer = service.control("/gateway", envelope.toMap()).toMap();
    const auto spoilt = [&](const QList<int>& which) {
        QVariantMap data = answer.value("Data").toMap();
        QVariantList posts = data.value("list").toList();
        for (int i : which) {
            QVariantMap post = posts[i].toMap();
            post.insert("talks", "不是列表");
            posts[i] = post;
        }
        data.insert("list", posts);
        QVariantMap out = answer;
        out.insert("Data", data);
        return QString::fromUtf8(json::write(out));
    };
    const QString missing =
        answer.value("Data").toMap().value("list").toList()[2].toMap().value("id").toString();

    service.fault(
        {{"command", "GETCOMMUNITYSA"}, {"contentType", "application/json"}, {"body", spoilt({2})}});
    await(feed->refreshData());
    EXPECT_EQ(feed->pagingState().dataList.size(), perPage - 1);
    EXPECT_FALSE(post(feed, missing));
    EXPECT_TRUE(feed->pagingState().hasMore);
    EXPECT_EQ(paged->body(), ListBody::items);
    EXPECT_NE(paged->refresh()->footerStatus(), FooterStatus::noMore);
    await(feed->loadMoreData());
    EXPECT_GT(feed->pagingState().dataList.size(), perPage - 1);

    QList<int> all;
    for (int i = 0; i < perPage; ++i)
        all << i;
    service.fault(
        {{"command", "GETCOMMUNITYSA"}, {"contentType", "application/json"}, {"body", spoilt(all)}});
    await(feed->refreshData());
    EXPECT_TRUE(feed->pagingState().dataList.isEmpty());
    ASSERT_TRUE(waitUntil([&] { return paged->body() == ListBody::failed; }));
    auto* failure = paged->list()->findChild<EmptyView*>();
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->title(), "加载失败，点击重试");
    EXPECT_NE(paged->refresh()->footerStatus(), FooterStatus::noMore);
    QTest::mouseClick(failure, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return feed->pagingState().dataList.size() == perPage; }));
    EXPECT_TRUE(waitUntil([&] { return paged->body() == ListBody::items; }));
}

// Liked in "推荐": only the count moves there (its card already flipped the heart); in "最新"
// and "关注" heart and count move. A like from elsewhere moves both everywhere; unliking never
// goes below 0.
TEST_F(DynamicFeed, ALikeMovesTheCountInItsListAndHeartAndCountElsewhere) {
    bindFeed();
    const QString id = sharedPost();
    ASSERT_FALSE(id.isEmpty());
    const QString before = post(lists[1], id)->UpNum.text();
    const bool wasLiked = ValueUtil::orEmpty(post(lists[1], id)->up_on) == "on";
    ASSERT_TRUE(await(home->doLike(id, "hot")));
    settle();
    const int step = wasLiked ? -1 : 1;
    for (auto* l : lists) {
        SCOPED_TRACE(l->orderby.toStdString());
        EXPECT_EQ(post(l, id)->UpNum.text(), QString::number(before.toLongLong() + step));
        EXPECT_EQ(ValueUtil::orEmpty(post(l, id)->up_on), wasLiked ? "" : "on");
    }
    ASSERT_EQ(service.requestsFor("PRODUCTSUP").size(), 1);

    for (auto* l : lists) {
        post(l, id)->UpNum = QStringLiteral("0");
        post(l, id)->up_on = QStringLiteral("on");
    }
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::dynamicLike, "1", id));
    settle();
    for (auto* l : lists) {
        EXPECT_EQ(post(l, id)->UpNum.text(), "0");
        EXPECT_EQ(ValueUtil::orEmpty(post(l, id)->up_on), "");
    }
}

// A like the server refused changes nothing and tells nobody.
TEST_F(DynamicFeed, ARefusedLikeMovesNothing) {
    bindFeed();
    const QString id = sharedPost();
    const QString before = post(lists[0], id)->UpNum.text();
    service.fault({{"command", "PRODUCTSUP"}, {"body", R"({"Result":0,"Message":"操作太频繁"})"}});
    EXPECT_FALSE(await(home->doLike(id, "new")));
    settle();
    EXPECT_EQ(post(lists[0], id)->UpNum.text(), before);
}

// The event table, row by row, in every list that holds the post.
TEST_F(DynamicFeed, EventsChangeEveryListThatHoldsThePost) {
    bindFeed();
    const QString id = sharedPost();
    ASSERT_FALSE(id.isEmpty());
    const qint64 comments = post(lists[0], id)->contactNum.text().toLongLong();
    auto& bus = EventBusUtils::instance();
    bus.emit(EventbusEntity::of(EventKind::dynamicComment, "1", id));
    bus.emit(EventbusEntity::of(EventKind::dynamicTopDynamic, "1", id));
    EventbusEntity visibility = EventbusEntity::of(EventKind::painterTopDynamic, "1", id);
    visibility.extra2 = "3";
    bus.emit(visibility);
    bus.emit(EventbusEntity::of(EventKind::dynamicComment, "1", "no-such-post"));
    bus.emit(EventbusEntity::of(EventKind::dynamicComment, "1"));
    settle();
    for (auto* l : lists) {
        SCOPED_TRACE(l->orderby.toStdString());
        const DynamicListModel* p = post(l, id);
        EXPECT_EQ(p->contactNum.text(), QString::number(comments + 1));
        EXPECT_EQ(ValueUtil::orEmpty(p->ViewType), "3");
    }
    bus.emit(EventbusEntity::of(EventKind::dynamicDelete, "1", id));
    settle();
    for (auto* l : lists)
        EXPECT_EQ(post(l, id), nullptr);
}

// Following a member refreshes only the followed feed; a topic settings change all three.
TEST_F(DynamicFeed, AFollowRefreshesOnlyTheFollowedFeed) {
    bindFeed();
    settle();
    service.reset();
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::painterFollow, "1"));
    ASSERT_TRUE(waitUntil(
        [&] { return !service.requestsFor("GETCOMMUNITYSA").isEmpty() && !lists[2]->isRefreshing(); }));
    settle();
    const QVariantList sent = service.requestsFor("GETCOMMUNITYSA");
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0]
                  .toMap()
                  .value("envelope")
                  .toMap()
                  .value("Command")
                  .toMap()
                  .value("GETCOMMUNITYSA")
                  .toMap()
                  .value("orderby"),
              "follow");
    // Each feed refresh reloads the followed topics as well.
    ASSERT_TRUE(waitUntil([&] { return !service.requestsFor("MINEFOLLOWTOPICS").isEmpty(); }));
}

// A delete the server refused leaves the post in every list and emits nothing.
TEST_F(DynamicFeed, ARefusedDeleteLeavesThePostInEveryList) {
    bindFeed();
    const QString id = sharedPost(); // someone else's post: the service refuses
    EXPECT_FALSE(await(home->doDeleteDynamic(id)));
    settle();
    for (auto* l : lists)
        EXPECT_NE(post(l, id), nullptr);
    EXPECT_EQ(service.requestsFor("DELCOMMUNITY").size(), 1);
}

// A list made while signed out loads but does not listen.
TEST_F(DynamicFeed, AListMadeSignedOutDoesNotListen) {
    ZorvConfig::setIsLogin(false);
    auto* list = di().put(std::make_unique<DynamicHomeListLogic>("new"), DynamicHomeListLogic::tagFor("new"));
    ASSERT_TRUE(waitUntil([&] { return !list->pagingState().dataList.isEmpty(); }));
    EXPECT_FALSE(list->isSubscribed());
    const QString id = ValueUtil::orEmpty(list->pagingState().dataList.first().id);
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::dynamicDelete, "1", id));
    settle();
    EXPECT_EQ(ValueUtil::orEmpty(list->pagingState().dataList.first().id), id);
}

// The daily pop-up: "index", "index2", "index3" on one day (the third group has nothing in
// state "2", so nothing shows and nothing is stored), none after three, "index" again the next day.
TEST_F(DynamicFeed, TheDailyPopUpFollowsTheDayAndTheCount) {
    const auto groupsAsked = [&] {
        QStringList out;
        for (const QVariant& r : service.requestsFor("ADWORDS"))
            out << r.toMap()
                       .value("envelope")
                       .toMap()
                       .value("Command")
                       .toMap()
                       .value("ADWORDS")
                       .toMap()
                       .value("groupId")
                       .toString();
        out.removeAll("index-topmar");
        return out;
    };
    const auto start = [&] {
        service.reset();
        di().remove<DynamicHomeLogic>();
        home = di().put(std::make_unique<DynamicHomeLogic>());
        EXPECT_TRUE(waitUntil([&] { return home->popRuns() == 1; }));
        settle();
    };
    start();
    EXPECT_EQ(groupsAsked(), QStringList{"index"});
    EXPECT_EQ(shownPops, QStringList{"index"});
    EXPECT_EQ(home->currentTab(), 1) << "the first pop-up of the day moves the feed to 推荐";
    EXPECT_EQ(ZorvConfig::getHomePop(), "2026-12-15");
    EXPECT_EQ(ZorvConfig::getHomePopNum(), 1);

    start();
    EXPECT_EQ(groupsAsked(), QStringList{"index2"});
    EXPECT_EQ(home->currentTab(), 0);
    EXPECT_EQ(ZorvConfig::getHomePopNum(), 2);

    start();
    EXPECT_EQ(groupsAsked(), QStringList{"index3"});
    EXPECT_EQ(shownPops.size(), 2) << "nothing in state 2: nothing shown";
    EXPECT_EQ(ZorvConfig::getHomePopNum(), 2);

    await(ZorvConfig::saveHomePopNum(3));
    start();
    EXPECT_TRUE(groupsAsked().isEmpty()) << "three shown today: no request";

    manualClock().advance(24 * 3600 * 1000);
    start();
    EXPECT_EQ(groupsAsked(), QStringList{"index"});
    EXPECT_EQ(ZorvConfig::getHomePop(), "2026-12-16");
    EXPECT_EQ(ZorvConfig::getHomePopNum(), 1);
}

// The daily pop-up over the window counts as a sheet of every page beneath it: a click queued
// before it covered a page's button (a double click, the space bar on the focused button) opens
// no sheet under it, and once it has closed one click opens one again.
TEST(HomePop, APageBeneathThePopUpOpensNoSheet) {
    QWidget window;
    window.resize(420, 760);
    auto* page = new QWidget(&window);
    auto* column = new QVBoxLayout(&window);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(page);
    auto* open = new QPushButton(QStringLiteral("打开"), page);
    open->setGeometry(20, 20, 120, 40);
    QObject::connect(open, &QPushButton::clicked, page, [page] {
        WindowSheet::show(page, [](PanelClose) -> QWidget* {
            auto* content = new QWidget;
            content->setObjectName(QStringLiteral("pageSheet"));
            content->setMinimumHeight(300);
            return content;
        });
    });
    window.show();
    QApplication::setActiveWindow(&window);
    const auto sheets = [&] { return window.findChildren<QWidget*>(QStringLiteral("pageSheet")).size(); };

    AdwordsInfo ad;
    ad.Title = QStringLiteral("每日");
    QCoro::Task<void> shown = HomePopDialog::present(ad);
    QPointer<HomePopDialog> pop = window.findChild<HomePopDialog*>();
    ASSERT_NE(pop, nullptr);
    ASSERT_TRUE(pop->isVisible());

    QTest::mouseDClick(open, Qt::LeftButton, {}, open->rect().center());
    QTest::mouseClick(open, Qt::LeftButton, {}, open->rect().center());
    EXPECT_EQ(sheets(), 0) << "a triple click beneath the pop-up";
    open->setFocus();
    QTest::keyClick(open, Qt::Key_Space);
    EXPECT_EQ(sheets(), 0) << "the space bar on the button beneath the pop-up";

    pop->closeButtonTap();
    await(std::move(shown));
    QTest::mouseClick(open, Qt::LeftButton, {}, open->rect().center());
    EXPECT_EQ(sheets(), 1);
    EXPECT_TRUE(waitUntil([&] { return pop.isNull(); }));
}

// The page: topics with badges only while the red-dot flag is on and the count is neither
// empty nor "0"; opening a topic clears its badge at once; the column mode rebuilds the feeds.
TEST_F(DynamicFeed, TheTopicStripAndTheColumnMode) {
    bindFeed();
    // Each list's first refresh reloads the topics too; a late answer would bring a badge back.
    ASSERT_TRUE(waitUntil([&] {
        return service.requestsFor("MINEFOLLOWTOPICS").size() == 1 + lists.size() && home->topicLoads() == 0;
    }));
    navigator();
    DynamicHomeView view(home);
    view.resize(420, 900);
    view.show();
    settle();
    const auto visibleBadges = [&] {
        int n = 0;
        for (QWidget* b : view.topicBadges())
            n += b->isVisibleTo(&view) ? 1 : 0;
        return n;
    };
    EXPECT_EQ(view.topicBadges().size(), home->followTopics()->size());
    EXPECT_EQ(visibleBadges(), 4); // "12", "3", "99+", "5"; "0" and "" show none
    home->followClean(0);
    settle();
    EXPECT_EQ(visibleBadges(), 3);
    home->setTagRed(false);
    settle();
    EXPECT_EQ(visibleBadges(), 0);

    EXPECT_TRUE(view.feed(0)->isSingle());
    home->setSingle(false);
    EXPECT_FALSE(view.feed(0)->isSingle());
    EXPECT_EQ(lists[0]->pagingState().dataList.size(), 10) << "no reload";
}

// In two columns a long press on a tile opens its action menu; pinning one's own post from it
// asks first and pins the post that tile shows.
TEST_F(DynamicFeed, TwoColumnTilesOpenTheActionMenu) {
    bindFeed();
    navigator();
    setConfirmPresenter([](QWidget*, QString) -> QCoro::Task<bool> { co_return true; });
    DynamicHomeView view(home);
    view.resize(420, 900);
    view.show();
    home->setSingle(false);
    DynamicDoubleRowCard* own = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (auto* tile : view.findChildren<DynamicDoubleRowCard*>())
            if (tile->isVisibleTo(&view) && ValueUtil::orEmpty(tile->record().isMyself) == "1" &&
                ValueUtil::orEmpty(tile->record().IsTop) != "1")
                own = tile;
        return own != nullptr;
    }));
    EXPECT_TRUE(own->options().enableLongPress);
    cards::ActionSheet* menu = nullptr;
    // Under the text (a long press over it copies the text instead).
    own->longPressAt(QPoint(8, own->height() - 4), [&](cards::ActionSheet* sheet) { menu = sheet; });
    ASSERT_NE(menu, nullptr);
    const QStringList titles = menu->titles();
    ASSERT_TRUE(titles.contains("置顶动态"));
    EXPECT_TRUE(titles.contains("删除"));
    const QString id = ValueUtil::orEmpty(own->record().id);
    menu->tapEntry(int(titles.indexOf("置顶动态")));
    ASSERT_TRUE(waitUntil([&] { return service.requestsFor("TOPDYNAMIC").size() == 1; }));
    const QVariantMap sent = service.requestsFor("TOPDYNAMIC")[0]
                                 .toMap()
                                 .value("envelope")
                                 .toMap()
                                 .value("Command")
                                 .toMap()
                                 .value("TOPDYNAMIC")
                                 .toMap();
    EXPECT_EQ(sent.value("ProId"), id);
    EXPECT_EQ(sent.value("IsTop"), "1");
    setConfirmPresenter({});
}

namespace {

// Whether two pictures differ by at most `tolerance` in any channel of any pixel: a smoothly
// scaled picture that a paint's edge cuts samples its edge row a shade differently.
bool alike(const QImage& a, const QImage& b, int tolerance) {
    const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
    if (x.size() != y.size())
        return false;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row), q = y.pixel(col, row);
            if (std::abs(qRed(p) - qRed(q)) > tolerance || std::abs(qGreen(p) - qGreen(q)) > tolerance ||
                std::abs(qBlue(p) - qBlue(q)) > tolerance)
                return false;
        }
    return true;
}

// The feed's rows over a plain list of posts, noting which rows were built outside a frame.
class FeedRows final : public ListAdapter {
public:
    FeedRows(QPointer<DynamicHomeLogic> home, QList<DynamicListModel> posts)
        : _home(std::move(home)), _posts(std::move(posts)) {}
    int count() const override { return int(_posts.size()); }
    QWidget* createRow(int) override {
        auto* row = new FeedCardRow(_home, QStringLiteral("new"));
        if (!inFrame)
            builtAhead.insert(row);
        else
            ++builtInFrame;
        return row;
    }
    void bindRow(QWidget* row, int index) override {
        static_cast<FeedCardRow*>(row)->bind(_posts[index], index);
    }
    bool inFrame = false;
    QSet<QWidget*> builtAhead; // rows built outside the frames (at the first show, or ahead)
    int builtInFrame = 0;

private:
    QPointer<DynamicHomeLogic> _home;
    QList<DynamicListModel> _posts;
};

} // namespace

// Two feeds over the same 40 posts, one building rows ahead on idle turns and one building
// them when a frame needs them, scrolled alike: the rows built ahead show their posts at the
// same heights and in the same pixels as rows built on demand, and the window of the feed that
// scrolls by moving what it drew shows what a full paint of it shows.
TEST_F(DynamicFeed, RowsBuiltAheadShowPostsAsRowsBuiltOnDemand) {
    bindFeed();
    QList<DynamicListModel> posts;
    for (int i = 0; i < 40; ++i) {
        DynamicListModel p = lists[0]->pagingState().dataList.at(i % lists[0]->pagingState().dataList.size());
        p.id = QString::number(700000 + i);
        posts << p;
    }
    FeedRows aheadRows(home, posts), onDemandRows(home, posts);
    VirtualListView ahead, onDemand;
    onDemand.setBuildsAhead(false);
    // What either feed does while the test moves it counts as a frame.
    const auto frame = [&](const std::function<void(VirtualListView&)>& move) {
        aheadRows.inFrame = onDemandRows.inFrame = true;
        move(ahead);
        move(onDemand);
        ahead.settle();
        onDemand.settle();
        aheadRows.inFrame = onDemandRows.inFrame = false;
    };
    frame([&](VirtualListView& list) {
        setUpFeedList(&list);
        // Posts run 150 to 600 px: an estimate this long builds no more rows than the first
        // screen needs, so a taller window needs new ones.
        list.setEstimatedExtent(500);
        list.setAdapter(&list == &ahead ? &aheadRows : &onDemandRows);
        list.resize(420, 300);
        list.show();
    });
    const int aheadAtShow = aheadRows.builtInFrame, onDemandAtShow = onDemandRows.builtInFrame;
    ASSERT_TRUE(
        waitUntil([&] { return ahead.windowHandle()->isExposed() && onDemand.windowHandle()->isExposed(); }));
    const auto picturesIn = [](VirtualListView& list) {
        int n = 0;
        for (auto* row : list.viewport()->findChildren<FeedCardRow*>(Qt::FindDirectChildrenOnly))
            n += row->isVisible() ? row->card()->pendingPictures() : 0;
        return n;
    };
    int shownAhead = 0;
    const auto compare = [&](const QString& when) {
        ASSERT_TRUE(waitUntil([&] { return picturesIn(ahead) == 0 && picturesIn(onDemand) == 0; }));
        settle();
        for (int i = 0; i < posts.size(); ++i) {
            QWidget* row = ahead.rowAt(i);
            if (!row)
                continue;
            ASSERT_NE(onDemand.rowAt(i), nullptr) << i;
            EXPECT_EQ(ahead.itemRect(i), onDemand.itemRect(i)) << qPrintable(when) << ", post " << i;
            if (aheadRows.builtAhead.contains(row)) {
                ++shownAhead;
                EXPECT_TRUE(row->grab().toImage() == onDemand.rowAt(i)->grab().toImage())
                    << qPrintable(when) << ", post " << i;
            }
        }
        QCoreApplication::sendPostedEvents(&ahead, QEvent::UpdateRequest);
        const QImage shown = ahead.screen()->grabWindow(ahead.winId()).toImage();
        EXPECT_TRUE(alike(shown, ahead.grab().toImage(), 4)) << qPrintable(when);
    };
    // The window is made taller a step at a time (each step shows one row more), then the
    // feed scrolls to its end.
    for (int height = 360; height <= 900; height += 60) {
        frame([height](VirtualListView& list) { list.resize(420, height); });
        compare(QStringLiteral("height %1").arg(height));
    }
    for (int step = 1; step < 200 && !ahead.atEnd(); ++step) {
        frame([step](VirtualListView& list) { list.scrollToOffset(step * 150); });
        compare(QStringLiteral("offset %1").arg(step * 150));
        if (step == 4)
            ahead.screen()
                ->grabWindow(ahead.winId())
                .save(kavri::testing::outputPath(QStringLiteral("feed_scrolled_by_moving.png")));
    }
    EXPECT_TRUE(ahead.atEnd());
    EXPECT_GT(shownAhead, 0) << "no row built ahead was ever shown";
    EXPECT_EQ(aheadRows.builtInFrame, aheadAtShow) << "after the first frame, only idle turns built rows";
    EXPECT_GT(onDemandRows.builtInFrame, onDemandAtShow) << "the other feed built rows in frames";
}

// A scrolled list repaints a strip of a card, and the card then leaves out the drawing steps that
// cannot reach the strip. Every post of the feed's first page, pictures arrived, painted strip by
// strip (and in small squares) shows in each strip what a paint of the whole card, clipped to the
// strip, shows there.
TEST_F(DynamicFeed, APaintOfAStripShowsWhatAWholePaintShowsThere) {
    bindFeed();
    const QList<DynamicListModel> posts = lists[0]->pagingState().dataList;
    ASSERT_GE(posts.size(), 10);
    QStringList kinds;
    for (int i = 0; i < posts.size(); ++i) {
        FeedCardRow row(home, QStringLiteral("new"));
        ASSERT_TRUE(showRow(row, posts[i], i)) << i;
        DynamicCard* card = row.card();
        const QSize size = card->size();
        kinds << ValueUtil::orEmpty(posts[i].GroupId);
        const auto compareIn = [&](const QRect& part) {
            QImage whole(size, QImage::Format_ARGB32_Premultiplied),
                strip(size, QImage::Format_ARGB32_Premultiplied);
            whole.fill(Qt::magenta);
            strip.fill(Qt::magenta);
            {
                // The whole card paints (its paint event covers it all), clipped to the part.
                QPainter p(&whole);
                p.setClipRect(part);
                card->render(&p);
            }
            card->render(&strip, part.topLeft(), QRegion(part)); // its paint event covers only the part
            EXPECT_TRUE(whole == strip)
                << "post " << i << " (" << qPrintable(kinds.last()) << "), part " << part.x() << ","
                << part.y() << " " << part.width() << "x" << part.height();
        };
        for (const int band : {37, 60})
            for (int y = 0; y < size.height(); y += band)
                compareIn(QRect(0, y, size.width(), band));
        if (kinds.last() == u"photo") {
            QImage strips(size, QImage::Format_ARGB32_Premultiplied);
            for (int y = 0; y < size.height(); y += 37)
                card->render(&strips, QPoint(0, y), QRegion(0, y, size.width(), 37));
            strips.save(kavri::testing::outputPath(QStringLiteral("feed_card_painted_in_strips.png")));
        }
        for (int y = 0; y < size.height(); y += 90)
            for (int x = 0; x < size.width(); x += 90)
                compareIn(QRect(x, y, 50, 50));
    }
    kinds.removeDuplicates();
    EXPECT_GE(kinds.size(), 5) << qPrintable(kinds.join(u' '));
}
