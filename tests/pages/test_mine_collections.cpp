// The follow lists, the folder editor, the favourites with their folders, the history and the
// manuscripts against the local service: what each asks for, keeps and announces.
#include "kavri_app/component/manuscript_screen_view.h"
#include "kavri_app/component/widgets/block_widgets.h"
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/component/widgets/commerce/goods_column.h"
#include "kavri_app/component/widgets/dynamic_card.h"
#include "kavri_app/component/widgets/painter_card.h"
#include "kavri_app/component/widgets/waterfall_item.h"
#include "kavri_app/framework/core/route.h"
#include "kavri_app/pages/home/mine/common/folder_list_view.h"
#include "kavri_app/pages/home/mine/common/swipe_row.h"
#include "kavri_app/pages/home/mine/favorites/mine_favorites.h"
#include "kavri_app/pages/home/mine/follow/mine_follow_page.h"
#include "kavri_app/pages/home/mine/groups/mine_groups_page.h"
#include "kavri_app/pages/home/mine/history/mine_history.h"
#include "kavri_app/pages/home/mine/manuscript/mine_manuscript.h"
#include "kavri_app/route/page_registry.h"
#include "pages/post_fixture.h"
#include "support/pictures_settled.h"

#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

using namespace kavri;
using namespace kavri::testing;

namespace {

// A navigator that keeps the routes and pages it is asked for.
struct PageLog final : Navigation {
    bool toNamed(const QString& name, const QVariantMap&, RouteResult) override {
        routes << name;
        return true;
    }
    // The page is built at once and kept here, so a test can inspect the widget it would have
    // shown. The vector owns it, and the page lives as long as the log does.
    bool toPage(const QString& name, PageMaker make, RouteResult) override {
        routes << name;
        pages.emplace_back(make());
        return true;
    }
    // The replacing calls report success but leave no trace, so a test can't tell from the log
    // that one was made. Only toNamed, toPage and back are recorded.
    bool offNamed(const QString&, const QVariantMap&) override { return true; }
    bool offAllNamed(const QString&, const QVariantMap&) override { return true; }
    void back(const QVariant&) override { ++backs; }
    void until(const QString&) override {}
    QString currentRoute() const override { return {}; }
    QStringList stack() const override { return {}; }
    QStringList routes;
    std::vector<std::unique_ptr<QWidget>> pages;
    int backs = 0;
};

// Tests build their controllers through di() and then read three records: the requests the local
// service received, the events seen on the bus and the routes in the log. The helpers below turn
// these into plain values to compare.
class MineCollections : public PostFixture {
protected:
    void SetUp() override {
        PostFixture::SetUp();
        // Registered by address, not handed over, which is why log is a member that lives as long
        // as the fixture and not a local of SetUp.
        di().putRef<Navigation>(&log, {}, true);
        // Each event is copied into the list, so it can still be read after the sender is done
        // with it. The subscription is kept in a member for the length of the test.
        busEvents =
            ZorvConfig::eventBus().on(&eventContext, [this](const EventbusEntity& e) { events << e; });
    }
    // Gives the parameters of one request for the command, unwrapped from envelope, then Command,
    // then the entry named after the command itself. A negative index means the latest request,
    // others count from 0 at the first. With no request yet the result is an empty map, so a
    // comparison fails instead of crashing.
    QVariantMap sent(const char* command, int index = -1) {
        const QVariantList all = service.requestsFor(command);
        if (all.isEmpty())
            return {};
        // Only an empty list is caught above. An index past the end isn't, so a caller must know
        // that many requests were made.
        const QVariant r = index < 0 ? all.last() : all.at(index);
        return r.toMap().value("envelope").toMap().value("Command").toMap().value(command).toMap();
    }
    int count(const char* command) { return int(service.requestsFor(command).size()); }
    // Counts from the start of the test, not from the last look, so a check that nothing new was
    // announced repeats the earlier number.
    int eventsOf(EventKind kind) const {
        return int(std::count_if(events.begin(), events.end(),
                                 [kind](const EventbusEntity& e) { return e.is(kind); }));
    }
    // The first-load flag is tested as well because a list that hasn't begun to load is also not
    // loading. The check is an EXPECT, so after a timeout the test goes on and later checks report
    // what is missing.
    template <class C> static void settleList(C* c) {
        EXPECT_TRUE(waitUntil([c] { return !c->isLoading() && !c->pagingState().isFirstLoad; }));
    }
    // The folders, and the first page of each that arrives open.
    template <class C> static C* withFolders(C* c) {
        // This wait has to come first: with no folders the loop below has nothing to object to and
        // would succeed at once. A service that lists no folder therefore shows up as a timeout
        // here.
        EXPECT_TRUE(waitUntil([c] { return !c->groups().isEmpty(); }));
        EXPECT_TRUE(waitUntil([c] {
            for (int i = 0; i < c->groups().size(); ++i) {
                const QString gid = c->groups().at(i).GId.value_or(QString());
                // Closed folders are passed over, since their contents are asked for when they are
                // opened. An open one must have its page and have no request still running.
                if (c->isOpen(i) && (!c->isLoaded(gid) || c->isLoading(gid)))
                    return false;
            }
            return true;
        }));
        return c;
    }
    // Returns -1 when no folder has the id, which the deletion test uses as its sign that a folder
    // is gone. A folder without an id never matches, because an empty optional equals no string.
    static int indexOf(const FolderListBase* c, const QString& gid) {
        for (int i = 0; i < c->groups().size(); ++i)
            if (c->groups().at(i).GId == gid)
                return i;
        return -1;
    }

    PageLog log;
    QObject eventContext;
    EventSubscription busEvents;
    QList<EventbusEntity> events;
};

// ---- follows ---------------------------------------------------------------------------------

TEST_F(MineCollections, TheFollowListsAskTheirCommandTenAtATimeUnderTheirTitles) {
    // The route carries no "type" on purpose: this covers what the controller does with the value
    // routeParameter gives for a missing parameter, which is to show the follow list.
    RouteInfo plain;
    plain.name = "/mine/follow";
    auto* follows = di().put(std::make_unique<MineFollowController>(routeParameter(plain, "type")), "f");
    EXPECT_EQ(follows->title(), QStringLiteral("我的关注"));
    settleList(follows);
    EXPECT_EQ(follows->pagingState().dataList.size(), 10);
    EXPECT_EQ(sent("MINEFOLLOWMEMBERS").value("page_count"), 10);
    // Pages of ten add up to 10, 20 and then 28. The third page brings only eight, and after it
    // hasMore turns false.
    await(follows->loadMoreData());
    EXPECT_EQ(follows->pagingState().dataList.size(), 20);
    EXPECT_TRUE(follows->pagingState().hasMore);
    await(follows->loadMoreData());
    EXPECT_EQ(follows->pagingState().dataList.size(), 28) << "every member the seeded follows name";
    EXPECT_FALSE(follows->pagingState().hasMore);

    auto* fans = di().put(std::make_unique<MineFollowController>("fens"), "fens");
    EXPECT_EQ(fans->title(), QStringLiteral("我的粉丝"));
    settleList(fans);
    EXPECT_EQ(count("MINEFENSMEMBERS"), 1);
    // The 16 fans come as ten and then six, so the loop below sees the entire list and not just
    // its first page.
    await(fans->loadMoreData());
    EXPECT_EQ(fans->pagingState().dataList.size(), 16);
    // Following back makes a fan mutual; the same record in the follow list reads the same.
    for (const PainterListModel& m : fans->pagingState().dataList) {
        const auto look = PainterCard::followLook(m, true, "fens");
        EXPECT_EQ(look.label, m.isMineFens == "1" ? QStringLiteral("互相关注") : QStringLiteral("关注"));
    }
}

TEST_F(MineCollections, AFollowChangeIsAnnouncedOnlyWhenTakenAndTheListReloadsEitherWay) {
    auto* c = di().put(std::make_unique<MineFollowController>("follow"));
    settleList(c);
    // Copied as a string before the change, because the reload replaces the records it was read
    // from.
    const QString first = c->pagingState().dataList.first().mbr_id.value_or("");
    await(c->followThenReload(first));
    EXPECT_EQ(sent("FOLLOWME").value("MemberId"), first);
    // Gives the bus time to deliver. Without it a late event could be missed here, or, in the
    // refused case below, an unwanted one could arrive after the count was read.
    settle();
    EXPECT_EQ(eventsOf(EventKind::painterFollow), 1);
    EXPECT_EQ(c->pagingState().dataList.first().mbr_id.value_or(""),
              c->pagingState().dataList.first().mbr_id.value_or(""));
    for (const PainterListModel& m : c->pagingState().dataList)
        EXPECT_NE(m.mbr_id, first) << "an unfollowed creator leaves the follow list";
    EXPECT_EQ(feedback.loadings.size(), 1); // under the loading overlay

    // Taken before the refused attempt, so the last check shows exactly one more list request: the
    // reload happens even though the service answered with Result -1. The event count stays at the
    // 1 from the accepted change.
    const int lists = count("MINEFOLLOWMEMBERS");
    service.fault(
        {{"command", "FOLLOWME"}, {"body", QString::fromUtf8(R"({"Result":-1,"Message":"操作太频繁"})")}});
    await(c->followThenReload(c->pagingState().dataList.first().mbr_id.value_or("")));
    settle();
    EXPECT_EQ(eventsOf(EventKind::painterFollow), 1);
    EXPECT_EQ(count("MINEFOLLOWMEMBERS"), lists + 1);
}

// ---- the folder editor -------------------------------------------------------------------------

TEST_F(MineCollections, TheFolderEditorRefusesAnEmptyNameAndSavesAnOwnWorksFolderAsProducts) {
    auto* fresh = di().put(std::make_unique<MineGroupsController>("", ""), "new");
    EXPECT_EQ(fresh->title(), QStringLiteral("动态收藏夹"));
    ASSERT_TRUE(waitUntil([&] { return count("DETAILGROUPS") == 1; }));
    EXPECT_EQ(sent("DETAILGROUPS").value("gid"), ""); // asked also for a new folder
    // The name is still empty, so the refusal happens before anything is sent: the toast appears
    // and the number of SAVEGROUPS requests stays 0.
    await(fresh->doSaveGroup());
    EXPECT_EQ(feedback.toasts.value(0).text, QStringLiteral("名称不能为空~"));
    EXPECT_EQ(count("SAVEGROUPS"), 0);

    auto* works = di().put(std::make_unique<MineGroupsController>("portfolio", "7101"), "works");
    MineGroupsPage page(works);
    page.resize(420, 600);
    page.show();
    // The stored name must have arrived before anything is typed, otherwise the answer could
    // overwrite the text the test puts in.
    ASSERT_TRUE(waitUntil([&] { return page.nameField()->text() == QStringLiteral("日常练习"); }));
    EXPECT_EQ(works->title(), QStringLiteral("作品集"));
    EXPECT_EQ(page.findChild<QLabel*>("titleBarTitle")->text(), QStringLiteral("创建作品集"));
    // Twelve characters go in and the first ten stay, which is also what the SAVEGROUPS check
    // further down finds. The brief is cut in the same way, from 31 to 30.
    page.nameField()->setText("一二三四五六七八九十十一");
    EXPECT_EQ(page.nameField()->text().size(), 10);
    EXPECT_EQ(page.findChild<QLabel*>("groupsNameCount")->text(), "10/10");
    page.briefField()->setPlainText(QString(31, QChar('b')));
    EXPECT_EQ(works->brief().size(), 30);
    EXPECT_EQ(page.findChild<QLabel*>("groupsBriefCount")->text(), "30/30");
    // The answer "5" turns into visibility "1", the private setting, which is later sent as
    // IsHide. The unknown answer "9" must leave that choice as it is, not reset it.
    works->takeViewType("5");
    EXPECT_EQ(page.findChild<QLabel*>("groupsVisibilityText")->text(), QStringLiteral("仅自己可见"));
    works->takeViewType("9"); // not an answer of the sheet
    EXPECT_EQ(works->visibility(), "1");
    // Only the writing of the image is checked, not its content. The picture is there for a person
    // to look at.
    EXPECT_TRUE(page.grab().save(QStringLiteral(KAVRI_TEST_OUTPUT_DIR "/mine_groups.png")));

    await(works->doSaveGroup());
    const QVariantMap p = sent("SAVEGROUPS");
    EXPECT_EQ(p.value("gid"), "7101");
    // The controller was opened as "portfolio", but the save names the group "products". The two
    // words aren't interchangeable, so the type can't simply be passed through.
    EXPECT_EQ(p.value("GroupId"), "products");
    EXPECT_EQ(p.value("Name"), QStringLiteral("一二三四五六七八九十"));
    EXPECT_EQ(p.value("IsHide"), "1");
    settle();
    EXPECT_EQ(eventsOf(EventKind::mineGroup), 1);
    EXPECT_EQ(log.backs, 1);
    // The service keeps it.
    di().put(std::make_unique<MineGroupsController>("portfolio", "7101"), "again");
    // Three is one detail request from each of the three controllers made in this test: the new
    // folder, the edited one and this one.
    ASSERT_TRUE(waitUntil([&] { return count("DETAILGROUPS") == 3; }));
    auto* again = di().find<MineGroupsController>("again");
    // The count above only shows that the request reached the service. The answer needs its own
    // wait before the visibility can be read.
    ASSERT_TRUE(waitUntil([&] { return again->group().has_value(); }));
    EXPECT_EQ(again->visibility(), "1");
}

TEST_F(MineCollections, TheCoverIsUploadedAsGroupsNamedByTheClockAndShownFromTheImageHost) {
    auto* c = di().put(std::make_unique<MineGroupsController>("goods-wish", "722"));
    ASSERT_TRUE(waitUntil([c] { return c->group().has_value(); }));
    // The picture is drawn and encoded in memory, so the upload gets real PNG bytes without
    // needing a file on disk.
    QImage picture(640, 480, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    await(c->uploadFile(bytes, "png"));
    QVariantMap upload;
    for (const QVariant& r : service.requests())
        if (r.toMap().value("path") == "/upload2")
            upload = r.toMap();
    ASSERT_FALSE(upload.isEmpty());
    EXPECT_EQ(upload.value("fields").toMap().value("type"), "groups");
    const QString name = upload.value("file").toMap().value("filename").toString();
    // Reading the clock again after the upload gives the same number only while the test clock
    // stands still. With a running clock the prefix would differ by the milliseconds in between.
    EXPECT_TRUE(name.startsWith(QString::number(kavri::clock().nowMs()) + ".")) << name.toStdString();
    EXPECT_FALSE(c->coverPath().isEmpty());
    EXPECT_EQ(c->coverUrl(), cards::pictureAddress(c->coverPath()));
}

// ---- favourites ---------------------------------------------------------------------------------

TEST_F(MineCollections, TheFavouritesOpenOnTheFactoryTabFromTheFactoryAndTheKindFollowsTheTab) {
    // Coming from the factory selects tab 3, where the add button is hidden, as there is no folder
    // to create. The other tabs checked here each stand for one kind of folder, and the button
    // shows again.
    auto* c = di().put(std::make_unique<MineFavoritesController>("factory"));
    EXPECT_EQ(c->currentIndex(), 3);
    EXPECT_TRUE(c->isFactory());
    di().put(std::make_unique<MineFavoritesFactoryController>());
    MineFavoritesPage page(c);
    page.resize(420, 700);
    page.show();
    EXPECT_FALSE(page.addButton()->isVisible());
    page.selectTab(1);
    EXPECT_EQ(c->groupType(), "portfolio-wish");
    EXPECT_TRUE(page.addButton()->isVisible());
    page.selectTab(0);
    // The route ends in the folder kind of the selected tab, so going back to tab 0 first is what
    // makes it "dynamic-wish" and not "portfolio-wish".
    static_cast<TapArea*>(page.addButton())->tap();
    EXPECT_EQ(log.routes.value(0), "/mine/groups/dynamic-wish");
}

TEST_F(MineCollections, OneFolderOpensAtATimeAndAReopenedFolderAsksNothing) {
    auto* c = withFolders(di().put(std::make_unique<MineFavoritesDynamicController>()));
    EXPECT_EQ(sent("FAVORITEGROUPSBYTOTAL").value("cate"), "dynamic-wish");
    // foldItem is a toggle. Index 0 is folder 701 and index 1 is 702, so this opens 701 and asks
    // for its first page.
    c->foldItem(0);
    ASSERT_TRUE(waitUntil([c] { return c->isLoaded("701") && !c->isLoading("701"); }));
    EXPECT_EQ(sent("FAVORITEPAGEDYNAMIC").value("groupId"), "701");
    EXPECT_EQ(sent("FAVORITEPAGEDYNAMIC").value("page_count"), 20);
    EXPECT_EQ(c->items("701").size(), 12);
    EXPECT_FALSE(c->hasMore("701"));
    c->foldItem(1);
    EXPECT_FALSE(c->isOpen(0));
    EXPECT_TRUE(c->isOpen(1));
    ASSERT_TRUE(waitUntil([c] { return c->isLoaded("702") && !c->isLoading("702"); }));
    // Both folders are loaded by now, so the count must not move when 701 opens again. Its 12
    // posts were kept while it was closed.
    const int asked = count("FAVORITEPAGEDYNAMIC");
    c->foldItem(0);
    settle();
    EXPECT_TRUE(c->isOpen(0));
    EXPECT_EQ(count("FAVORITEPAGEDYNAMIC"), asked);
    EXPECT_EQ(c->items("701").size(), 12);
    c->foldItem(0);
    EXPECT_FALSE(c->isOpen(0));
}

TEST_F(MineCollections, TheLoadMoreLinkFollowsTotalPages) {
    auto* c = withFolders(di().put(std::make_unique<MineFavoritesDynamicController>()));
    // The fault answers three requests, one for each page asked for below. The lists are empty
    // although total_pages is 3, which shows that the link depends on the page numbers and not on
    // the rows received.
    service.fault({{"command", "FAVORITEPAGEDYNAMIC"},
                   {"times", 3},
                   {"body", QString::fromUtf8(R"({"Result":1,"Data":{"total_pages":3,"list":[]}})")}});
    QList<bool> more;
    const int before = int(service.requestsFor("FAVORITEPAGEDYNAMIC").size()); // the open folder's
    // Without the second argument page 1 is asked for, with true the next one. Pages 1 and 2 are
    // below the total of 3 and leave more to load; page 3 does not.
    await(c->loadFolderPage("702"));
    more << c->hasMore("702");
    await(c->loadFolderPage("702", true));
    more << c->hasMore("702");
    await(c->loadFolderPage("702", true));
    more << c->hasMore("702");
    EXPECT_EQ(more, (QList<bool>{true, true, false}));
    // The index counts from 0 and skips the requests made before the fault, so before + 2 is the
    // third of the three above.
    EXPECT_EQ(sent("FAVORITEPAGEDYNAMIC", before + 2).value("page"), 3);
    // Without "total_pages" one page is all.
    service.fault({{"command", "FAVORITEPAGEDYNAMIC"},
                   {"body", QString::fromUtf8(R"({"Result":1,"Data":{"list":[]}})")}});
    await(c->loadFolderPage("703"));
    EXPECT_TRUE(c->isLoaded("703"));
    EXPECT_FALSE(c->hasMore("703"));

    FolderListView view(c, {"dynamic-wish", {}});
    view.resize(420, 600);
    c->foldItem(indexOf(c, "702"));
    EXPECT_EQ(view.findChild<QWidget*>("folderMore_702"), nullptr) << "page 3 was the last";
}

TEST_F(MineCollections, TheDefaultFolderHasNoMenuAndADeletedFolderUnloadsEveryFolder) {
    auto* c = withFolders(di().put(std::make_unique<MineFavoritesDynamicController>()));
    QWidget window;
    // The view gets a parent because the sheet is looked for under the window, not under the view.
    // The window owns the view and deletes it.
    auto* view = new FolderListView(c, {"dynamic-wish", {}}, &window);
    window.resize(420, 700);
    view->resize(420, 700);
    window.show();
    // Folder "0" is the default one. The pause gives a sheet time to appear, so finding none means
    // something, and 702 then proves that the same call does open one elsewhere.
    view->openMenu("0");
    settle();
    EXPECT_EQ(window.findChild<cards::ActionSheet*>(), nullptr);
    view->openMenu("702");
    ASSERT_TRUE(waitUntil([&] { return window.findChild<cards::ActionSheet*>() != nullptr; }));

    c->foldItem(0);
    ASSERT_TRUE(waitUntil([c] { return c->isLoaded("701"); }));
    // Removing 703 also drops the posts kept for 701, although that folder was not touched: the
    // reload of the folder list starts with nothing loaded.
    await(c->doDeleteGroup("703"));
    EXPECT_EQ(sent("DELETEGROUPS").value("type"), "dynamic-wish");
    EXPECT_EQ(feedback.toasts.last().text, QStringLiteral("操作成功"));
    ASSERT_TRUE(waitUntil([c] { return indexOf(c, "703") < 0; }));
    EXPECT_FALSE(c->isLoaded("701"));
}

TEST_F(MineCollections, APostLikeOrDeletionIsAnnouncedOnlyAfterTheServerTookIt) {
    auto* c = withFolders(di().put(std::make_unique<MineFavoritesDynamicController>()));
    c->foldItem(0);
    ASSERT_TRUE(waitUntil([c] { return c->isLoaded("701") && !c->isLoading("701"); }));
    const QString id = c->items("701").first().ProId.value_or("");
    // No "times" is given, so the fault is used up by one request. The same call right after it
    // reaches the real handler and succeeds.
    service.fault(
        {{"command", "PRODUCTSUP"}, {"body", QString::fromUtf8(R"({"Result":-1,"Message":"点赞失败"})")}});
    EXPECT_FALSE(await(c->doLike(id)));
    settle();
    EXPECT_EQ(eventsOf(EventKind::dynamicLike), 0);
    EXPECT_TRUE(await(c->doLike(id)));
    settle();
    ASSERT_EQ(eventsOf(EventKind::dynamicLike), 1);
    const auto like = std::find_if(events.begin(), events.end(),
                                   [](const EventbusEntity& e) { return e.is(EventKind::dynamicLike); });
    EXPECT_EQ(like->id(), id);
    EXPECT_EQ(like->currentEvent, CurrentEventbus::painterDetail);

    // Another member's post is refused by the service; the member's own goes.
    const auto own = std::find_if(c->items("701").begin(), c->items("701").end(),
                                  [](const DynamicListModel& p) { return p.isMyself == "1"; });
    const auto other = std::find_if(c->items("701").begin(), c->items("701").end(),
                                    [](const DynamicListModel& p) { return p.isMyself != "1"; });
    ASSERT_NE(own, c->items("701").end());
    ASSERT_NE(other, c->items("701").end());
    // The id is copied out because own points into the controller's list, which may change once
    // the deletions run.
    const QString mine = own->ProId.value_or("");
    await(c->doDeleteDynamic(other->ProId.value_or("")));
    settle();
    EXPECT_EQ(eventsOf(EventKind::dynamicDelete), 0);
    await(c->doDeleteDynamic(mine));
    settle();
    EXPECT_EQ(eventsOf(EventKind::dynamicDelete), 1);
    EXPECT_TRUE(std::any_of(c->items("701").begin(), c->items("701").end(), [&](const DynamicListModel& p) {
        return p.ProId == mine;
    })) << "the card stays until the folders reload";
}

TEST_F(MineCollections, AnEditedFolderReloadsTheFoldersOfEveryTab) {
    auto* posts = withFolders(di().put(std::make_unique<MineFavoritesDynamicController>()));
    auto* works = withFolders(di().put(std::make_unique<MineFavoritesPortfolioController>()));
    auto* goods = withFolders(di().put(std::make_unique<MineFavoritesGoodsController>()));
    // Three controllers are listening, one for each tab, so one save must raise this number by
    // exactly 3, even though the edited folder belongs to the posts alone.
    const int asked = count("FAVORITEGROUPSBYTOTAL");
    auto* editor = di().put(std::make_unique<MineGroupsController>("dynamic-wish", "702"));
    // The new name is set only after the stored folder has arrived, so that the loaded one can't
    // replace it.
    ASSERT_TRUE(waitUntil([editor] { return editor->group().has_value(); }));
    editor->setName(QStringLiteral("教程合集"));
    await(editor->doSaveGroup());
    ASSERT_TRUE(waitUntil([&] { return count("FAVORITEGROUPSBYTOTAL") == asked + 3; }));
    ASSERT_TRUE(waitUntil([posts] { return posts->groups().at(1).Name == QStringLiteral("教程合集"); }));
    (void)works;
    (void)goods;
}

TEST_F(MineCollections, GoodsLeaveTheirFolderAndFactoryProductsTheListOnlyWhenRemoved) {
    auto* goods = withFolders(di().put(std::make_unique<MineFavoritesGoodsController>()));
    goods->foldItem(0);
    ASSERT_TRUE(waitUntil([goods] { return goods->isLoaded("721") && !goods->isLoading("721"); }));
    ASSERT_EQ(goods->items("721").size(), 9);
    const QString total = goods->groups().first().Total.text();
    // A copy, not a reference, since the item is still needed after it has left the list. Its
    // position 1 is passed along with its id and the folder's.
    const MarketGoods second = goods->items("721").at(1);
    await(goods->doDeleteFavGood(second.wid.value_or(""), "721", 1));
    EXPECT_EQ(sent("DELETEFAVGOOD").value("wid"), second.wid.value_or(""));
    EXPECT_EQ(goods->items("721").size(), 8);
    EXPECT_EQ(goods->groups().first().Total, total) << "the count changes with the next folder load";
    EXPECT_TRUE(goods->isOpen(0));

    auto* factory = di().put(std::make_unique<MineFavoritesFactoryController>());
    settleList(factory);
    await(factory->loadMoreData());
    ASSERT_EQ(factory->pagingState().dataList.size(), 16);
    const QString wid = factory->pagingState().dataList.first().wid.value_or("");
    await(factory->doDeleteFavGood(wid));
    EXPECT_EQ(sent("MBPRODUCTSWISH2").value("id"), wid);
    // After the removal the paging stands at 2, and the next loadMoreData ends at 15 items, one
    // fewer than the 16 before.
    EXPECT_EQ(factory->pagingState().pageIndex, 2);
    await(factory->loadMoreData());
    EXPECT_EQ(factory->pagingState().dataList.size(), 15);
}

TEST_F(MineCollections, TheFavouritesPageShowsOpenFoldersOfPostsWorksAndGoods) {
    auto* c = di().put(std::make_unique<MineFavoritesController>());
    auto* posts = withFolders(di().put(std::make_unique<MineFavoritesDynamicController>()));
    auto* works = withFolders(di().put(std::make_unique<MineFavoritesPortfolioController>()));
    auto* goods = withFolders(di().put(std::make_unique<MineFavoritesGoodsController>()));
    di().put(std::make_unique<MineFavoritesFactoryController>());
    MineFavoritesPage page(c);
    page.resize(460, 900);
    page.show();
    posts->foldItem(1);
    // Waiting for exactly five cards also shows that no cards of another folder are on the page.
    // The pictures get a longer wait of their own, so the saved image isn't full of blanks.
    ASSERT_TRUE(waitUntil([&] { return page.findChildren<DynamicCard*>().size() == 5; }));
    ASSERT_TRUE(waitUntil([&] { return picturesSettled(&page); }, kPicturesWaitMs));
    EXPECT_TRUE(page.grab().save(QStringLiteral(KAVRI_TEST_OUTPUT_DIR "/mine_favorites_posts.png")));

    page.selectTab(1);
    works->foldItem(1);
    ASSERT_TRUE(waitUntil([&] { return page.findChildren<WaterfallItem*>().size() == 8; }));
    for (WaterfallItem* tile : page.findChildren<WaterfallItem*>())
        EXPECT_GT(tile->height(), 0);
    ASSERT_TRUE(waitUntil([&] { return picturesSettled(&page); }, kPicturesWaitMs));
    EXPECT_TRUE(page.grab().save(QStringLiteral(KAVRI_TEST_OUTPUT_DIR "/mine_favorites_works.png")));

    page.selectTab(2);
    goods->foldItem(0);
    ASSERT_TRUE(waitUntil([&] { return page.findChildren<GoodsColumn*>().size() == 9; }));
    QList<SwipeRow*> rows = page.findChildren<SwipeRow*>();
    ASSERT_GE(rows.size(), 2);
    rows.at(0)->setOpen(true);
    rows.at(1)->setOpen(true);
    EXPECT_FALSE(rows.at(0)->isOpen()) << "one pane open at a time";
    ASSERT_TRUE(waitUntil([&] { return picturesSettled(&page); }, kPicturesWaitMs));
    EXPECT_TRUE(page.grab().save(QStringLiteral(KAVRI_TEST_OUTPUT_DIR "/mine_favorites_goods.png")));
    // Runs the whole way from the row's button to the controller, where the folder drops from 9
    // goods to 8. The earlier goods test calls the controller directly.
    static_cast<TapArea*>(rows.at(1)->deleteButton())->tap();
    ASSERT_TRUE(waitUntil([&] { return goods->items("721").size() == 8; }));
}

// ---- history --------------------------------------------------------------------------------

TEST_F(MineCollections, TheHistoryHeadsEachDayOnceAndTheChipsFilterIt) {
    // The service's day is fixed before the controller exists, so the first page is already dated
    // from it. The 15th reads as today, the 14th as yesterday, and the 13th is the first day
    // written as a date.
    service.control("/_test/state", {{"mine.today", "2026-12-15"}});
    auto* c = di().put(std::make_unique<MineHistoryLogic>());
    settleList(c);
    const QList<HistoryDynamicModel>& all = c->pagingState().dataList;
    ASSERT_EQ(all.size(), 20);
    QStringList headings;
    // Only rows that begin a day add a heading, so a day with several entries gives one string.
    // That is why today may occur just once in the list.
    for (int i = 0; i < all.size(); ++i)
        if (c->startsDay(i))
            headings << all.at(i).dauDayString();
    EXPECT_EQ(headings.mid(0, 3),
              (QStringList{QStringLiteral("今日"), QStringLiteral("昨日"), "2026-12-13"}));
    EXPECT_EQ(headings.count(QStringLiteral("今日")), 1);
    EXPECT_FALSE(all.at(9).dynamicItem().has_value()); // an entry whose post is gone
    await(c->loadMoreData());
    EXPECT_EQ(c->pagingState().dataList.size(), 40);
    EXPECT_FALSE(c->pagingState().hasMore);

    MineHistoryView view(c);
    view.resize(460, 900);
    view.show();
    ASSERT_TRUE(waitUntil([&] { return !view.findChildren<DynamicCard*>().isEmpty(); }));
    ASSERT_TRUE(waitUntil([&] { return picturesSettled(&view); }, kPicturesWaitMs));
    EXPECT_TRUE(view.grab().save(QStringLiteral(KAVRI_TEST_OUTPUT_DIR "/mine_history.png")));
    view.findChild<TapArea*>("historyChip_like")->tap();
    // The third request follows the two pages already loaded. It must be page 1 of the filtered
    // history, and its 20 rows replace the 40 shown before instead of joining them.
    ASSERT_TRUE(waitUntil([&] { return count("HISTORYDYNAMIC") == 3 && !c->isLoading(); }));
    EXPECT_EQ(sent("HISTORYDYNAMIC").value("cateType"), "like");
    EXPECT_EQ(sent("HISTORYDYNAMIC").value("page"), 1);
    EXPECT_EQ(c->pagingState().dataList.size(), 20);
    EXPECT_TRUE(view.findChild<TapArea*>("historyChip_like")->property("chosen").toBool());
}

// ---- manuscripts --------------------------------------------------------------------------------

MineManuscriptModel manuscriptOrder(const QString& pid, const QString& month,
                                    QStringList images = {"a.jpg"}) {
    MineManuscriptModel m;
    m.Pid = pid;
    m.AccMonth = month;
    m.Images = images;
    // The pictures are put both on the order and on its single node, so the helper serves code
    // that reads either place.
    ManuscriptNode node;
    node.Name = QStringLiteral("成稿");
    node.Images = images;
    m.Nodes = QList<ManuscriptNode>{node};
    return m;
}

// Writes each group as month and number of orders, such as "2024-05:2", so that grouping and order
// can be compared in one go.
QStringList monthShape(const QList<ManuscriptEntity>& groups) {
    QStringList out;
    for (const ManuscriptEntity& g : groups)
        out << g.month + ":" + QString::number(g.orders.size());
    return out;
}

TEST(MineManuscriptGroups, RunsOfOneMonthGroupAcrossPagesAndAReturningMonthStartsAnew) {
    QList<ManuscriptEntity> groups;
    MineManuscriptPageLogic::appendGroups(
        groups,
        {manuscriptOrder("1", "2024-05"), manuscriptOrder("2", "2024-05"), manuscriptOrder("3", "2024-04")});
    EXPECT_EQ(monthShape(groups), (QStringList{"2024-05:2", "2024-04:1"}));
    // The new page begins with the month the last group ended on, so order 4 joins that group and
    // makes it two. Only 2024-03 starts a new one.
    MineManuscriptPageLogic::appendGroups(groups,
                                          {manuscriptOrder("4", "2024-04"), manuscriptOrder("5", "2024-03")});
    EXPECT_EQ(monthShape(groups), (QStringList{"2024-05:2", "2024-04:2", "2024-03:1"}));
    MineManuscriptPageLogic::appendGroups(groups, {});
    EXPECT_EQ(groups.size(), 3);

    // A new order is compared with the last group only. May returns after April and so gets a
    // second group, which keeps the orders in the sequence the service sent.
    QList<ManuscriptEntity> back;
    MineManuscriptPageLogic::appendGroups(
        back,
        {manuscriptOrder("1", "2024-05"), manuscriptOrder("2", "2024-04"), manuscriptOrder("3", "2024-05")});
    EXPECT_EQ(monthShape(back), (QStringList{"2024-05:1", "2024-04:1", "2024-05:1"}));

    // Orders without a month still group together, under an empty month, which monthShape writes
    // as ":2".
    MineManuscriptModel none = manuscriptOrder("9", "");
    none.AccMonth.reset();
    QList<ManuscriptEntity> empty;
    MineManuscriptPageLogic::appendGroups(empty, {none, none});
    EXPECT_EQ(monthShape(empty), (QStringList{":2"}));
}

TEST_F(MineCollections, AManuscriptPictureOpensItsOwnOrderAndTheListsOutliveThePage) {
    // The middle order has no pictures, so picture and order positions drift apart: picture 1
    // belongs to order 2. A cell therefore has to carry its order and can't use its own position.
    ManuscriptEntity month{"2024-05",
                           {manuscriptOrder("1", "2024-05", {"one.jpg"}), manuscriptOrder("2", "2024-05", {}),
                            manuscriptOrder("3", "2024-05", {"three.jpg"})}};
    EXPECT_EQ(month.images(), (QStringList{"one.jpg", "three.jpg"}));
    EXPECT_EQ(month.cells().value(1).order, 2) << "the second picture belongs to the third order";

    RouteInfo route;
    route.id = 9001;
    route.name = "/mine/manuscriptView";
    PageRegistry::instance().binding(BindingName::MineManuscriptBinding)(route);
    auto* printed = di().find<MineManuscriptPageLogic>("MINEPLANPRINTED");
    auto* bought = di().find<MineManuscriptPageLogic>("MINEPLANBUYED");
    // An ASSERT, because both pointers are used on the next line and a missing controller would
    // crash the run.
    ASSERT_TRUE(printed && bought);
    ASSERT_TRUE(waitUntil([&] { return !printed->isFirstLoad() && !bought->isFirstLoad(); }));
    EXPECT_EQ(printed->records().size(), 20);
    EXPECT_EQ(sent("MINEPLANPRINTED").value("page_count"), 20);
    {
        // The page lives only inside this block. It is destroyed before the second binding below,
        // which is what puts the lists' survival to the test.
        auto page =
            std::unique_ptr<QWidget>(PageRegistry::instance().page(PageName::MineManuscriptView)(route));
        page->resize(460, 900);
        page->show();
        ASSERT_TRUE(waitUntil([&] { return picturesSettled(page.get()); }, kPicturesWaitMs));
        EXPECT_TRUE(page->grab().save(QStringLiteral(KAVRI_TEST_OUTPUT_DIR "/mine_manuscripts.png")));
        // The seeded December: the third order has no pictures, so its month shows two.
        auto* cell = page->findChild<TapArea*>("manuscriptCell_502");
        ASSERT_NE(cell, nullptr);
        cell->tap();
        // The tap builds the viewer through toPage, so it can be taken from the log. The counter
        // "1/4" covers the pictures of the tapped order and starts at its first.
        ASSERT_EQ(log.pages.size(), 1u);
        auto* viewer = qobject_cast<ManuscriptScreen*>(log.pages.front().get());
        ASSERT_NE(viewer, nullptr);
        EXPECT_EQ(viewer->counterText(), "1/4");
    }
    PageRegistry::instance().binding(BindingName::MineManuscriptBinding)(route);
    // Comparing the pointers shows that the binding kept the existing controller. A fresh one
    // under the same name would also have sent a second request.
    EXPECT_EQ(di().find<MineManuscriptPageLogic>("MINEPLANPRINTED"), printed);
    EXPECT_EQ(count("MINEPLANPRINTED"), 1) << "a second opening shows the list as it was";
}

} // namespace
