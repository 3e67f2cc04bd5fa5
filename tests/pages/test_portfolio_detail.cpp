// The artwork detail against the local service: what opening sends, controllers per detail,
// the lists made after the first successful load, comment events and mends, favourites,
// follows and likes that show only what the server agreed to.
#include "kavri_app/component/util/comment_actions.h"
#include "kavri_app/component/widgets/count_button.h"
#include "kavri_app/pages/home/portfolio/detail/portfolio_detail_controller.h"
#include "kavri_app/service/api_service.h"
#include "kavri_app/utils/value_util.h"
#include "pages/post_fixture.h"
#include "support/long_text_checks.h"

#include <QRegularExpression>
#include <QTemporaryFile>

using namespace kavri;
using kavri::testing::await;
using kavri::testing::waitUntil;

namespace {

class PortfolioDetail : public kavri::testing::PostFixture {
protected:
    PortfolioDetailController* open(const QString& id, const QString& timeTag) {
        RouteInfo route;
        route.id = ++routes;
        route.parameters.insert("id", id);
        route.parameters.insert("timeTag", timeTag);
        auto* c = di().put(PortfolioDetailController::fromRoute(route),
                           detailTagOf(QStringLiteral("PortfolioDetailController"), route));
        c->setWindowWidth(960.0);
        EXPECT_TRUE(waitUntil([c] { return c->loads() > 0; }));
        return c;
    }
    // The artwork's detail answers once more with this favourite count as it stands, however odd,
    // and the controller reads it.
    void answerWithWishCount(PortfolioDetailController* c, const char* shown) {
        QVariantMap raw = await(ApiService::instance().call<QVariant>(
                                    "GETCOMMUNITYINFO", {{"ProId", c->did}, {"appWidth", "960.0"}},
                                    CommandOptions::ofVersion(3)))
                              ->toMap();
        raw.insert("wishNum", QString::fromLatin1(shown));
        service.answerOnce("GETCOMMUNITYINFO", raw);
        await(c->pullInfoData());
        // What is no count leaves none: the page shows no figure for it.
        ASSERT_EQ(c->detail()->wishNum, Count(QString::fromLatin1(shown)));
    }
    static PortfolioDetailCommentsController* loadedComments(PortfolioDetailController* c) {
        PortfolioDetailCommentsController* list = c->comments();
        EXPECT_NE(list, nullptr);
        EXPECT_TRUE(waitUntil([list] { return list && !list->pagingState().isFirstLoad; }));
        settle();
        return list;
    }
    int routes = 0;
};

} // namespace

// Opening sends the detail request; the tab title carries the comment count, the picture lists
// one entry per picture in order; the comment list asks for the artwork's hot comments; a second
// detail has its own controllers under its own tags.
TEST_F(PortfolioDetail, OpeningLoadsTheArtworkAndTwoDetailsCoexist) {
    auto* a = open("31003", "5");
    const QVariantList info = service.requestsFor("GETCOMMUNITYINFO");
    ASSERT_EQ(info.size(), 1);
    EXPECT_EQ(sentCommandParams(info[0], "GETCOMMUNITYINFO").value("ProId"), "31003");
    EXPECT_TRUE(QRegularExpression("^[0-9]+\\.[0-9]$")
                    .match(sentCommandParams(info[0], "GETCOMMUNITYINFO").value("appWidth").toString())
                    .hasMatch());
    EXPECT_EQ(a->tabTitles(), (QStringList{"评论(12)", "相关作品"}));
    ASSERT_EQ(a->images().size(), 12);
    ASSERT_EQ(a->originalImages().size(), 12);
    EXPECT_EQ(a->images()[2], "art/31003_2.jpg");
    EXPECT_EQ(a->originalImages()[2], "art/31003_2_full.jpg");

    PortfolioDetailCommentsController* comments = loadedComments(a);
    const QVariantMap asked = sentCommandParams(service.requestsFor("GETCOMMENTS").last(), "GETCOMMENTS");
    EXPECT_EQ(asked.value("ProId"), "31003");
    EXPECT_EQ(asked.value("sort"), "hot");
    EXPECT_EQ(asked.value("type"), "portfolio");
    EXPECT_EQ(comments->pagingState().dataList.size(), 10);
    EXPECT_EQ(a->commentsTag(), "PortfolioDetailCommentsController310035");

    auto* b = open("31002", "6");
    EXPECT_EQ(di().find<PortfolioDetailController>("PortfolioDetailController_31003_5"), a);
    EXPECT_EQ(di().find<PortfolioDetailController>("PortfolioDetailController_31002_6"), b);
    EXPECT_NE(loadedComments(b), comments);
    EXPECT_EQ(b->tabTitles().first(), "评论(3)");
    EXPECT_EQ(ValueUtil::orEmpty(a->detail()->ProId), "31003");

    // Closing a detail releases its lists with it.
    di().remove<PortfolioDetailController>("PortfolioDetailController_31002_6");
    EXPECT_FALSE(
        di().isRegistered<PortfolioDetailCommentsController>("PortfolioDetailCommentsController310026"));
    EXPECT_TRUE(di().isRegistered<PortfolioDetailCommentsController>(a->commentsTag()));
}

// Until a load succeeds there are no lists; the related works made after a later successful
// load ask for that artwork's topics.
TEST_F(PortfolioDetail, RelatedWorksAreMadeAfterTheFirstSuccessfulLoad) {
    service.fault({{"command", "GETCOMMUNITYINFO"}, {"body", R"({"Result":0,"Message":"网络繁忙"})"}});
    auto* c = open("31003", "9");
    EXPECT_FALSE(c->detail());
    EXPECT_EQ(c->flow(), nullptr);
    EXPECT_EQ(c->comments(), nullptr);
    EXPECT_EQ(c->tabTitles().first(), "评论");
    settle();
    EXPECT_TRUE(service.requestsFor("PORTFOLIOS").isEmpty());

    await(c->pullInfoData());
    ASSERT_TRUE(c->detail());
    PortfolioDetailFlowController* flow = c->flow();
    ASSERT_NE(flow, nullptr);
    ASSERT_TRUE(waitUntil([flow] { return !flow->pagingState().isFirstLoad; }));
    EXPECT_EQ(sentCommandParams(service.requestsFor("PORTFOLIOS").last(), "PORTFOLIOS").value("tagIds"),
              "302,303");
    EXPECT_FALSE(flow->pagingState().dataList.isEmpty());
    EXPECT_EQ(c->tabTitles().first(), "评论(12)");
}

// Replies append to the loaded comment (a reply to a comment not loaded changes nothing);
// pinning moves a comment to the head, unpinning leaves it in place; a new order reloads.
TEST_F(PortfolioDetail, CommentListEventsAndOrder) {
    auto* c = open("31004", "3");
    PortfolioDetailCommentsController* list = loadedComments(c);
    const CommentsListModel target = list->pagingState().dataList.at(2);
    const qsizetype replies = target.relist ? target.relist->size() : 0;
    ASSERT_TRUE(
        await(postComment({c->did, ValueUtil::orEmpty(target.rid), {}}, {"谢谢喜欢！", {}, std::nullopt})));
    settle();
    const CommentsListModel& replied = list->pagingState().dataList.at(2);
    ASSERT_EQ(replied.relist->size(), replies + 1);
    EXPECT_EQ(ValueUtil::orEmpty(replied.relist->last().content), "谢谢喜欢！");
    EXPECT_EQ(ValueUtil::orEmpty(replied.relist->last().mbr_FirstName), "我");

    const QList<CommentsListModel> before = list->pagingState().dataList;
    EventbusEntity elsewhere = EventbusEntity::of(EventKind::dynamicComment, "1", "21001");
    elsewhere.comboData = QVariantMap{{"rid", "nowhere"}, {"content", "别处的回复"}};
    EventBusUtils::instance().emit(elsewhere);
    settle();
    EXPECT_EQ(list->pagingState().dataList.size(), before.size());

    const QString pinned = ValueUtil::orEmpty(list->pagingState().dataList.at(5).rid);
    ASSERT_TRUE(await(c->doTopComment(pinned, "1")));
    settle();
    EXPECT_EQ(ValueUtil::orEmpty(list->pagingState().dataList.first().rid), pinned);
    EXPECT_EQ(ValueUtil::orEmpty(list->pagingState().dataList.first().IsTop), "1");
    const QString third = ValueUtil::orEmpty(list->pagingState().dataList.at(3).rid);
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::commentTop, "0", third));
    settle();
    EXPECT_EQ(ValueUtil::orEmpty(list->pagingState().dataList.at(3).rid), third);
    EXPECT_EQ(ValueUtil::orEmpty(list->pagingState().dataList.at(3).IsTop), "0");

    const QString deleted = ValueUtil::orEmpty(list->pagingState().dataList.at(1).rid);
    ASSERT_TRUE(await(c->doDeleteComment(deleted)));
    settle();
    for (const CommentsListModel& m : list->pagingState().dataList)
        EXPECT_NE(ValueUtil::orEmpty(m.rid), deleted);

    c->setSort("new");
    EXPECT_EQ(c->sort(), "new");
    ASSERT_TRUE(waitUntil([this] {
        return sentCommandParams(service.requestsFor("GETCOMMENTS").last(), "GETCOMMENTS").value("sort") ==
               "new";
    }));
}

// A comment the server refused is neither announced nor counted; one it took is counted in the
// tab title after the reload.
TEST_F(PortfolioDetail, ACommentIsCountedOnlyWhenTheServerTookIt) {
    auto* c = open("31002", "8");
    int sent = 0;
    // The listener goes with this owner, before the locals it writes to.
    QObject listening;
    EventBusUtils::instance().on(&listening, [&](const EventbusEntity& e) {
        if (e.is(EventKind::dynamicComment))
            ++sent;
    });
    service.fault({{"command", "ADDCONTACTS"}, {"body", R"({"Result":0,"Message":"评论太频繁"})"}});
    EXPECT_FALSE(await(postComment({c->did, {}, {}}, {"听听这个", {}, std::nullopt})));
    settle();
    EXPECT_EQ(sent, 0);
    EXPECT_EQ(c->tabTitles().first(), "评论(3)");

    EXPECT_TRUE(await(postComment({c->did, {}, {}}, {"听听这个", {}, std::nullopt})));
    settle();
    EXPECT_EQ(sent, 1);
    ASSERT_TRUE(waitUntil([c] { return c->tabTitles().first() == "评论(4)"; }));
    CommentInputBuffer::instance().clear();
}

// The favourite counter moves by the server's answer and never below 0; the folder entry id
// comes back only when the artwork was added.
TEST_F(PortfolioDetail, FavouritesFollowTheAnswerAndNeverGoBelowZero) {
    auto* c = open("31004", "4"); // seeded as favourited
    struct Row {
        const char* shown;
        const char* expected;
        bool added;
        const char* toast;
    };
    const Row rows[] = {
        {"0", "0", false, "取消收藏"}, {"abc", "1", true, "收藏成功"}, {"7", "6", false, "取消收藏"}};
    for (const Row& row : rows) {
        answerWithWishCount(c, row.shown);
        const QString entry = await(c->doFavorite("31004"));
        EXPECT_EQ(c->detail()->wishNum.text(), row.expected) << row.shown;
        EXPECT_EQ(!entry.isEmpty(), row.added) << row.shown;
        EXPECT_EQ(ValueUtil::orEmpty(c->detail()->wish_on), row.added ? "on" : "") << row.shown;
        EXPECT_EQ(feedback.toasts.last().text, row.toast);
    }
    EXPECT_TRUE(await(c->moveFavoriteGroup("712", "531004")));
    EXPECT_EQ(feedback.toasts.last().text, "目标收藏夹成功");
    EXPECT_FALSE(await(c->moveFavoriteGroup("999", "531004")));
    EXPECT_NE(feedback.toasts.last().text, "目标收藏夹成功");

    answerWithWishCount(c, "3");
    service.fault({{"command", "PRODUCTSWISH"}, {"body", R"({"Result":0,"Message":"操作失败"})"}});
    EXPECT_TRUE(await(c->doFavorite("31004")).isEmpty());
    EXPECT_EQ(c->detail()->wishNum.text(), "3");
}

// Following and liking show the server's state after the reload and are announced only after
// the server said yes.
TEST_F(PortfolioDetail, FollowAndLikeAreAnnouncedOnlyAfterTheServerAgreed) {
    auto* c = open("31007", "2"); // the viewer follows the author and liked the work
    QList<EventbusEntity> events;
    QObject listening; // the listener goes with it, before the list it writes to
    EventBusUtils::instance().on(&listening, [&](const EventbusEntity& e) { events << e; });

    service.fault({{"command", "FOLLOWME"}, {"body", R"({"Result":0,"Message":"操作太频繁"})"}});
    EXPECT_FALSE(await(c->doFollow()));
    settle();
    EXPECT_TRUE(events.isEmpty());
    EXPECT_EQ(ValueUtil::orEmpty(c->detail()->mbr_IsFollow), "1");

    ASSERT_TRUE(await(c->doFollow()));
    settle();
    EXPECT_EQ(ValueUtil::orEmpty(c->detail()->mbr_IsFollow), "0");
    EXPECT_EQ(feedback.toasts.last().text, "取消关注");
    ASSERT_EQ(events.size(), 1);
    EXPECT_TRUE(events[0].is(EventKind::painterFollow));
    EXPECT_EQ(events[0].value.value_or(""), "0");
    ASSERT_TRUE(await(c->doFollow()));
    EXPECT_EQ(feedback.toasts.last().text, "关注成功");
    settle();

    events.clear();
    const QString likes = c->detail()->UpNum.text();
    service.fault({{"command", "PRODUCTSUP"}, {"status", 500}});
    EXPECT_FALSE(await(c->doLike("31007")));
    settle();
    EXPECT_TRUE(events.isEmpty());
    EXPECT_EQ(c->detail()->UpNum.text(), likes);

    ASSERT_TRUE(await(c->doLike("31007")));
    settle();
    EXPECT_EQ(ValueUtil::orEmpty(c->detail()->up_on), "");
    EXPECT_EQ(c->detail()->UpNum.text(), QString::number(likes.toInt() - 1));
    ASSERT_EQ(events.size(), 1);
    EXPECT_TRUE(events[0].is(EventKind::dynamicLike));
    EXPECT_EQ(events[0].id(), "31007");
}

// Deleting is announced only when the service agreed: another member's artwork stays, the
// viewer's own is gone for every later request.
TEST_F(PortfolioDetail, ADeleteIsAnnouncedOnlyWhenTheServiceAgreed) {
    QList<EventbusEntity> deletes;
    // The listener goes with this owner, before the locals it writes to.
    QObject listening;
    EventBusUtils::instance().on(&listening, [&](const EventbusEntity& e) {
        if (e.is(EventKind::dynamicDelete))
            deletes << e;
    });
    auto* other = open("31002", "60");
    EXPECT_FALSE(await(other->doDeleteDynamic()));
    settle();
    EXPECT_TRUE(deletes.isEmpty());

    auto* own = open("31010", "61");
    ASSERT_TRUE(await(own->doDeleteDynamic()));
    settle();
    ASSERT_EQ(deletes.size(), 1);
    EXPECT_EQ(deletes[0].id(), "31010");
    await(own->pullInfoData());
    EXPECT_FALSE(own->detail());
}

// ---- the page

#include "kavri_app/component/appbar/app_bars.h"
#include "kavri_app/component/dialogs/publish_dialogs.h"
#include "kavri_app/component/list/virtual_list_view.h"
#include "kavri_app/component/util/image/network_image_view.h"
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/component/widgets/tap_area.h"
#include "kavri_app/pages/home/portfolio/detail/portfolio_detail_page.h"
#include "kavri_app/route/page_registry.h"
#include "support/pictures_settled.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QStackedWidget>

namespace {

class PortfolioDetailView : public kavri::testing::PostFixture {
protected:
    // Opens the route the way the navigator does: its binding, then its page.
    PortfolioDetailPage* openPage(const QString& id, const QString& timeTag) {
        RouteInfo route;
        route.id = 40 + ++routes;
        route.name = "/portfolio/detail";
        route.parameters.insert("id", id);
        route.parameters.insert("timeTag", timeTag);
        PageRegistry::instance().binding(BindingName::PortfolioDetailBinding)(route);
        auto* page = qobject_cast<PortfolioDetailPage*>(
            PageRegistry::instance().page(PageName::PortfolioDetailPage)(route));
        EXPECT_NE(page, nullptr);
        pages.emplace_back(page);
        page->resize(420, 860);
        page->show();
        EXPECT_TRUE(waitUntil([page] { return page->controller()->loads() > 0 && page->commentList(); }));
        return page;
    }
    void TearDown() override {
        pages.clear();
        PostFixture::TearDown();
    }
    std::vector<std::unique_ptr<PortfolioDetailPage>> pages;
    int routes = 0;
};

QStringList sheetTitles(const QList<cards::SheetEntry>& entries) {
    QStringList out;
    for (const cards::SheetEntry& e : entries)
        out << e.title;
    return out;
}

} // namespace

// The route's binding tags the controller by class, id and time tag; the page shows the comment
// count in its first tab, the sort bar follows the order, and the lists exist once loaded.
TEST_F(PortfolioDetailView, TheFirstTabCountsTheCommentsAndTheSortBarFollowsTheOrder) {
    PortfolioDetailPage* page = openPage("31003", "11");
    EXPECT_EQ(di().find<PortfolioDetailController>("PortfolioDetailController_31003_11"), page->controller());
    EXPECT_EQ(page->tabLabels()[0]->text(), "评论(12)");
    EXPECT_EQ(page->tabLabels()[1]->text(), "相关作品");
    EXPECT_EQ(page->sortLabel()->text(), "热门评论");
    page->controller()->setSort("new");
    EXPECT_EQ(page->sortLabel()->text(), "最新评论");
    page->selectTab(1);
    EXPECT_EQ(page->pages()->currentWidget(), page->relatedList());
    page->selectTab(0);
    EXPECT_EQ(page->pages()->currentWidget(), page->commentList()->parentWidget());

    // Scrolling down folds the header first; the bar then shows the author.
    const int before = page->header()->height();
    EXPECT_EQ(page->foldHeader(100), 0);
    EXPECT_EQ(page->header()->height(), before - 100);
    page->foldHeader(1e6);
    EXPECT_TRUE(page->header()->isCollapsed());
    EXPECT_NE(page->header()->findChild<QWidget*>("barAuthor"), nullptr);
    page->foldHeader(-1e6);
    EXPECT_FALSE(page->header()->isCollapsed());
}

// The author's menu offers editing and deleting, anyone else's sharing and reporting; a delete
// closes the page only once the service took it.
TEST_F(PortfolioDetailView, AuthorAndVisitorMenus) {
    PortfolioDetailPage* own = openPage("31003", "12");
    const QList<cards::SheetEntry> mine = own->moreEntries();
    EXPECT_EQ(sheetTitles(mine), (QStringList{"二次编辑", "分享", "删除"}));
    EXPECT_EQ(mine[0].subtitle, "VIP用户可额外编辑图片");
    PortfolioDetailPage* other = openPage("31002", "13");
    EXPECT_EQ(sheetTitles(other->moreEntries()), (QStringList{"分享", "举报"}));

    // Deleting asks first, and the page closes only once the service agreed.
    kavri::testing::RecordingNavigation opened;
    di().putRef<Navigation>(&opened, {}, true);
    const qsizetype deletesBefore = service.requestsFor("DELCOMMUNITY").size();
    service.fault({{"command", "DELCOMMUNITY"}, {"body", R"({"Result":0,"Message":"删除失败"})"}});
    ASSERT_NO_FATAL_FAILURE(confirmEntry(own->moreEntries(), "删除", own));
    ASSERT_TRUE(waitUntil([&] { return service.requestsFor("DELCOMMUNITY").size() == deletesBefore + 1; }));
    settle();
    EXPECT_TRUE(opened.calls.isEmpty());
    ASSERT_NO_FATAL_FAILURE(confirmEntry(own->moreEntries(), "删除", own));
    EXPECT_TRUE(waitUntil([&] { return opened.calls == QStringList{"back"}; }));
}

// The photo viewer gets one entry per picture in both lists and allows saving as the artwork,
// its author or the viewer's own work say.
TEST_F(PortfolioDetailView, PhotoViewerArgumentsAllowSavingOnlyAsTheArtworkSays) {
    struct Row {
        const char* id;
        bool openDown;
        bool isDown;
    };
    const Row rows[] = {{"31001", true, true},   // the artwork allows it
                        {"31002", false, false}, // nothing allows it
                        {"31003", false, true},  // the viewer's own
                        {"31011", false, true}}; // the author allows it
    int tag = 20;
    for (const Row& row : rows) {
        PortfolioDetailPage* page = openPage(row.id, QString::number(++tag));
        const QVariantMap args = page->photoArguments(0);
        EXPECT_EQ(args.value("openDown").toBool(), row.openDown) << row.id;
        EXPECT_EQ(args.value("isDown").toBool(), row.isDown) << row.id;
        EXPECT_TRUE(args.value("watermark").toBool());
        EXPECT_EQ(args.value("showName").toString(),
                  ValueUtil::orEmpty(page->controller()->detail()->mbr_FirstName));
    }
    PortfolioDetailPage* many = openPage("31003", "30");
    const QVariantMap third = many->photoArguments(2);
    EXPECT_EQ(third.value("index").toInt(), 2);
    EXPECT_EQ(third.value("imgList").toStringList().size(), 12);
    EXPECT_EQ(third.value("oImgList").toStringList().size(), 12);
}

// The bar's counters follow the artwork; a hidden view count shows the closed icon and no
// number. Rendered for a look.
TEST_F(PortfolioDetailView, TheBarFollowsTheArtworkAndHidesAHiddenViewCount) {
    PortfolioDetailPage* hidden = openPage("31006", "40");
    EXPECT_EQ(hidden->viewButton()->icon()->glyph(), LineIcon::eyeClosed);
    EXPECT_FALSE(hidden->viewButton()->count()->isVisibleTo(hidden->viewButton()));
    PortfolioDetailPage* page = openPage("31004", "41");
    EXPECT_EQ(page->commentButton()->count()->text(), "25");
    EXPECT_EQ(page->favouriteButton()->icon()->glyph(), LineIcon::starFilled);
    EXPECT_TRUE(page->viewButton()->count()->isVisibleTo(page->viewButton()));
    const auto pictured = [page] {
        for (NetworkImageView* v : page->findChildren<NetworkImageView*>())
            if (v->isVisible() && v->state() == ImageLoadState::loading)
                return false;
        return true;
    };
    EXPECT_TRUE(waitUntil(pictured));
    EXPECT_TRUE(page->grab().save(kavri::testing::outputPath("artwork_detail_page.png")));
    page->foldHeader(1e6);
    EXPECT_TRUE(waitUntil(pictured));
    EXPECT_TRUE(page->grab().save(kavri::testing::outputPath("artwork_detail_folded.png")));
}

namespace {
FavoriteDialog* shownFavoriteDialog() {
    for (QWidget* top : QApplication::topLevelWidgets())
        for (FavoriteDialog* d : top->findChildren<FavoriteDialog*>())
            if (d->isVisible())
                return d;
    return nullptr;
}
} // namespace

// Adding to the favourites offers "修改收藏夹"; the chosen folder gets the entry and the chooser
// closes after the answer. Removing offers nothing.
TEST_F(PortfolioDetailView, AFavouriteOffersTheFolderChoice) {
    PortfolioDetailPage* page = openPage("31001", "50");
    page->favourite();
    ASSERT_TRUE(waitUntil([page] { return page->snackbar() != nullptr; }));
    auto* change = page->snackbar()->findChild<TapArea*>("changeFolder");
    ASSERT_NE(change, nullptr);
    change->tap();
    EXPECT_EQ(page->snackbar(), nullptr);
    ASSERT_TRUE(waitUntil([] { return shownFavoriteDialog() && shownFavoriteDialog()->rows().size() > 1; }));
    shownFavoriteDialog()->rows()[1]->click();
    ASSERT_TRUE(waitUntil([] { return shownFavoriteDialog() == nullptr; }));
    const QVariantList moves = service.requestsFor("MOVELASTFAVORITEGROUP");
    ASSERT_EQ(moves.size(), 1);
    const QVariantMap move = sentCommandParams(moves[0], "MOVELASTFAVORITEGROUP");
    EXPECT_EQ(move.value("gid"), "712");
    EXPECT_EQ(move.value("cate"), "portfolio-wish");
    EXPECT_FALSE(move.value("wid").toString().isEmpty());

    // Now removed. The service records the request before it answers, so the page is done only
    // once its own toast came.
    page->favourite();
    ASSERT_TRUE(waitUntil(
        [this] { return !feedback.toasts.isEmpty() && feedback.toasts.last().text == "取消收藏"; }));
    settle();
    EXPECT_EQ(service.requestsFor("PRODUCTSWISH").size(), 2);
    EXPECT_EQ(page->snackbar(), nullptr);
}

// A favourite's answer reaches the bottom bar alone: the artwork the reader has in view (its
// pictures and text) is not built anew for it.
TEST_F(PortfolioDetailView, AFavouriteReachesTheBarAlone) {
    PortfolioDetailPage* page = openPage("31001", "51");
    PortfolioDetailController* c = page->controller();
    const QPointer<QWidget> header = page->findChild<QWidget*>("artworkHeader");
    ASSERT_NE(header, nullptr);
    ASSERT_TRUE(header->isVisible());
    const QString wished = ValueUtil::orEmpty(c->detail()->wish_on);
    page->favouriteButton()->tap();
    ASSERT_TRUE(waitUntil([&] { return ValueUtil::orEmpty(c->detail()->wish_on) != wished; }));
    settle();
    EXPECT_TRUE(header && header->isVisible()) << "the artwork was built anew for a favourite";
    EXPECT_EQ(page->favouriteButton()->count()->text(), c->detail()->wishNum.text());
}

// The description block: "无题" for a missing title, emoji codes as rich text, the edit date
// with "编辑于" else the publish date, long character names and goods titles shortened.
TEST_F(PortfolioDetailView, TheDescriptionShowsWhatTheArtworkHasAndShortensLongNames) {
    struct Row {
        const char* id;
        const char* title;
        const char* date;
        bool rich;
    };
    const Row rows[] = {{"31001", "雨后的车站", "2026-12-14 08:00", false},
                        {"31003", "猫咪图鉴", "编辑于2026-12-13 21:30", false},
                        {"31018", "无题", "编辑于2026-12-11 21:30", true}};
    int tag = 70;
    for (const Row& row : rows) {
        PortfolioDetailPage* page = openPage(row.id, QString::number(++tag));
        EXPECT_EQ(page->findChild<QLabel*>("artworkTitle")->text(), row.title) << row.id;
        EXPECT_EQ(page->findChild<QLabel*>("artworkDate")->text(), row.date) << row.id;
        EXPECT_EQ(page->findChild<QWidget*>("artworkRichDescription") != nullptr, row.rich) << row.id;
        EXPECT_EQ(page->findChild<QWidget*>("artworkPlainDescription") != nullptr, !row.rich) << row.id;
        EXPECT_EQ(page->findChild<QWidget*>("artworkCharacters"), nullptr) << row.id;
        EXPECT_EQ(page->findChild<QWidget*>("artworkGoods"), nullptr) << row.id;
    }
    PortfolioDetailPage* linked = openPage("31024", "80");
    QStringList names;
    for (QLabel* l : linked->findChildren<QLabel*>("ocName"))
        names << l->text();
    EXPECT_EQ(names, (QStringList{"阿潮", "海边的信差...", "星河旅人", "白兔"}));
    EXPECT_EQ(linked->findChild<QLabel*>("goodsTitle")->text(), "烫金收藏画框限定版套装含签...");
    EXPECT_EQ(linked->findChild<QLabel*>("goodsPrice")->text(), "￥168.00 剩余3份");
    EXPECT_EQ(linked->findChildren<QWidget*>("topicChip").size(), 2);
}

// A description of a body's length (what a hostile answer's hundred thousand characters, or
// thousands of joined emoji, become where the record is read) is laid out once at each width the
// folding header asks about, however often it asks its height again.
TEST_F(PortfolioDetailView, ALongDescriptionIsLaidOutOncePerWidth) {
    const QVariantMap seeded = await(ApiService::instance().call<QVariant>(
                                         "GETCOMMUNITYINFO", {{"ProId", "31001"}, {"appWidth", "420.0"}},
                                         CommandOptions::ofVersion(3)))
                                   ->toMap();
    int tag = 90;
    for (const auto& c : longTextCases("雨后的车站，灯光很暖 ")) {
        QVariantMap raw = seeded;
        raw.insert("BriefDescription_cn", c.text);
        service.answerOnce("GETCOMMUNITYINFO", raw);
        PortfolioDetailPage* page = openPage("31001", QString::number(++tag));
        settle();
        auto* description = page->findChild<LongText*>("artworkPlainDescription");
        expectLaidOutOncePerWidth(description, c.text, c.name, [page] {
            page->header()->maxExtent();
            page->header()->sizeHint();
        });
    }
}

// A wide place (a maximised reader column, about 1,900 px) shows the artwork as a narrow one
// does: its first picture lies on the page, drawn.
TEST_F(PortfolioDetailView, AWidePageShowsTheArtworkAsANarrowOneDoes) {
    for (const int width : {640, 1900}) {
        PortfolioDetailPage* page = openPage("31024", QString::number(width));
        page->resize(width, 1000);
        ASSERT_TRUE(waitUntil([&] { return page->findChild<QWidget*>("artworkPicture0") != nullptr; }))
            << width;
        EXPECT_TRUE(waitUntil([&] { return kavri::testing::picturesSettled(page); }, 15000)) << width;
        const QImage shot = page->grab().toImage();
        shot.save(QStringLiteral(KAVRI_TEST_OUTPUT_DIR "/artwork_width_%1.png").arg(width));
        auto* picture = page->findChild<QWidget*>("artworkPicture0");
        const QRect onPage(picture->mapTo(page, QPoint(0, 0)), picture->size());
        EXPECT_TRUE(picture->isVisible()) << width;
        EXPECT_TRUE(page->rect().intersects(onPage))
            << width << " at " << onPage.y() << "+" << onPage.height();
        auto* view = picture->findChild<NetworkImageView*>();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->state(), ImageLoadState::completed) << width;
        // The picture is as tall as its shape says at this width, from the top of the page: also
        // the second time, when it comes from memory before the page is laid out.
        EXPECT_EQ(view->currentImage().size(), QSize(800, 1400));
        EXPECT_EQ(picture->heightForWidth(width), qRound(width * 1.75)) << width;
        EXPECT_EQ(picture->height(), picture->heightForWidth(width)) << width;
        EXPECT_LE(onPage.y(), 60) << width;
        // Something besides the page's own background is drawn where the picture lies.
        const QRect visible = onPage.intersected(page->rect());
        int differing = 0;
        const QColor background = shot.pixelColor(2, shot.height() - 80);
        for (int y = visible.top(); y < visible.bottom(); y += 17)
            for (int x = visible.left(); x < visible.right(); x += 17)
                differing += shot.pixelColor(x, y) != background;
        EXPECT_GT(differing, 20) << width;
    }
}
