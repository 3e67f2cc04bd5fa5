// The activity entry page against the local service: the entry with the member's like, favourite,
// vote and follow, the author's menu, the comments with their order, pins, deletes, replies and
// voice clips, and the activity's other entries.
#include "kavri_app/component/appbar/app_bars.h"
#include "kavri_app/component/dialogs/publish_dialogs.h"
#include "kavri_app/component/widgets/count_button.h"
#include "kavri_app/component/widgets/long_text.h"
#include "kavri_app/component/widgets/tap_area.h"
#include "kavri_app/pages/home/activities/portfolio/activities_portfolio_controller.h"
#include "kavri_app/pages/home/activities/portfolio/activities_portfolio_page.h"
#include "kavri_app/service/api_service.h"
#include "kavri_app/utils/value_util.h"
#include "pages/topic_pages_fixture.h"
#include "support/await.h"
#include "support/long_text_checks.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QStackedWidget>
#include <QTemporaryFile>

using namespace kavri;
using kavri::testing::await;
using kavri::testing::waitUntil;

namespace {

class ActivityEntry : public kavri::testing::TopicPagesFixture {
protected:
    ActivitiesPortfolioPage* openEntry(const QString& pid, const QString& aid, const QString& timeTag) {
        auto* page = openRoute<ActivitiesPortfolioPage>(
            "/activities/portfolio", PageName::ActivitiesPortfolioPage,
            BindingName::ActivitiesPortfolioBinding, {{"pid", pid}, {"aid", aid}, {"timeTag", timeTag}});
        EXPECT_TRUE(waitUntil([page] { return page->controller()->loads() > 0; }));
        settle();
        return page;
    }
    template <class List> static void loaded(List* list) {
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(waitUntil([list] { return !list->pagingState().isFirstLoad && !list->isLoading(); }));
        settle();
    }
    static QStringList titles(const QList<cards::SheetEntry>& entries) {
        QStringList out;
        for (const cards::SheetEntry& e : entries)
            out << e.title;
        return out;
    }
    // An entry answer of our own making, on top of a seeded one.
    void answerEntry(const QVariantMap& changes) {
        QVariantMap d{{"ProId", "7"},
                      {"MemberId", "1101"},
                      {"Title", "自制作品"},
                      {"Aid", "78"},
                      {"GamesAidState", "2"},
                      {"GamesIsVote", "1"},
                      {"isMeVote", "0"},
                      {"VoteNum", "3"},
                      {"ContactNum", "0"},
                      {"PicPath", QVariantList{"pic/a.jpg", "pic/b.jpg"}},
                      {"ThumbPath", QVariantList{"pic/a_s.jpg", "pic/b_s.jpg"}},
                      {"tags", QVariantList{}},
                      {"mbr", QVariantMap{{"uid", "1101"}, {"firstname", "墨白"}, {"isFollow", "0"}}}};
        d.insert(changes);
        service.answerOnce("GAMEPRODUCTSDETAIL2", d);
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

// Opening loads the entry; the comments tab says how many, the comment list asks for the entry's
// hot comments of kind "activities"; the other entries are asked for when their tab first shows.
// Two openings of one entry have their own lists.
TEST_F(ActivityEntry, TheEntryAndItsLists) {
    ActivitiesPortfolioPage* page = openEntry("24001", "77", "1");
    ActivitiesPortfolioController* c = page->controller();
    ASSERT_TRUE(c->detail());
    EXPECT_EQ(lastSent("GAMEPRODUCTSDETAIL2").value("ProId"), "24001");
    EXPECT_EQ(c->tabTitles(), (QStringList{"评论(25)", "相关推荐"}));
    EXPECT_EQ(page->tabLabels().at(0)->text(), "评论(25)");
    loaded(c->comments());
    const QVariantMap asked = lastSent("GETCOMMENTS");
    EXPECT_EQ(asked.value("ProId"), "24001");
    EXPECT_EQ(asked.value("sort"), "hot");
    EXPECT_EQ(asked.value("type"), "activities");
    EXPECT_EQ(c->comments()->pagingState().dataList.size(), 10);
    EXPECT_EQ(page->commentButton()->count()->text(), "25");
    EXPECT_TRUE(service.requestsFor("GETGAMEPRODUCTSLIST").isEmpty());
    page->selectTab(1);
    loaded(c->recommend());
    EXPECT_EQ(lastSent("GETGAMEPRODUCTSLIST").value("id"), "77");
    EXPECT_EQ(lastSent("GETGAMEPRODUCTSLIST").value("sort"), "hot");
    EXPECT_EQ(c->recommend()->pagingState().dataList.size(), 10);

    ActivitiesPortfolioPage* again = openEntry("24001", "77", "2");
    EXPECT_NE(again->controller()->comments(), c->comments());
    EXPECT_EQ(c->commentsTag(), "ActivitiesPortfolioCommentsController240011");
    EXPECT_EQ(c->recommendTag(), "A-P-Recommend24001-77-1");
}

// The vote row shows while the activity votes and is in stage "2" or "3"; a vote counts once the
// service took it ("abc" counting 0), after which the row says "已投票"; an ended contest refuses.
TEST_F(ActivityEntry, TheVoteRowByStage) {
    struct Row {
        const char* id;
        const char* aid;
        bool row;
    };
    int tag = 10;
    for (const Row& r : {Row{"24001", "77", false}, Row{"24101", "78", true}, Row{"24201", "79", true}}) {
        ActivitiesPortfolioPage* page = openEntry(r.id, r.aid, QString::number(++tag));
        EXPECT_EQ(page->controller()->showsVote(), r.row) << r.id;
        EXPECT_EQ(page->voteRow() != nullptr, r.row) << r.id;
    }
    answerEntry({{"GamesAidState", "1"}});
    EXPECT_FALSE(openEntry("7", "78", "20")->controller()->showsVote());

    ActivitiesPortfolioPage* voting = openEntry("24101", "78", "21");
    ActivitiesPortfolioController* c = voting->controller();
    ASSERT_NE(voting->findChild<QWidget*>("voteButton"), nullptr);
    const qint64 votes = ValueUtil::stringToInt(c->detail()->VoteNum);
    ASSERT_TRUE(await(c->gameProductsVote()));
    settle();
    EXPECT_EQ(ValueUtil::orEmpty(c->detail()->isMeVote), "1");
    EXPECT_EQ(ValueUtil::stringToInt(c->detail()->VoteNum), votes + 1);
    EXPECT_EQ(lastSent("GAMEPRODUCTSVOTE").value("proid"), "24101");
    EXPECT_NE(voting->findChild<QWidget*>("votedLabel"), nullptr);
    EXPECT_EQ(voting->findChild<QLabel*>("voteCount")->text(), QString("票数：%1").arg(votes + 1));
    // Voted: nothing more is sent.
    EXPECT_FALSE(await(c->gameProductsVote()));
    EXPECT_EQ(service.requestsFor("GAMEPRODUCTSVOTE").size(), 1);

    ActivitiesPortfolioController* ended = openEntry("24201", "79", "22")->controller();
    EXPECT_FALSE(await(ended->gameProductsVote()));
    EXPECT_EQ(ValueUtil::orEmpty(ended->detail()->isMeVote), "0");

    answerEntry({{"VoteNum", "abc"}, {"ProId", "24105"}});
    ActivitiesPortfolioController* odd = openEntry("24105", "78", "23")->controller();
    ASSERT_TRUE(await(odd->gameProductsVote()));
    EXPECT_EQ(ValueUtil::orEmpty(odd->detail()->VoteNum), "1");
}

// Like, favourite and follow change the entry only once the service agreed: the like count is
// the service's, a favourite offers its folder, un-favouriting at "0" stays "0", a follow is
// announced with the new flag.
TEST_F(ActivityEntry, LikeFavouriteAndFollow) {
    listen();
    ActivitiesPortfolioPage* page = openEntry("24001", "77", "30");
    ActivitiesPortfolioController* c = page->controller();
    const QString liked = ValueUtil::orEmpty(c->detail()->isUp);
    ASSERT_TRUE(await(c->doLike()));
    settle();
    EXPECT_NE(ValueUtil::orEmpty(c->detail()->isUp), liked);
    EXPECT_EQ(page->likeButton()->count()->text(), ValueUtil::orEmpty(c->detail()->UpNum));
    EXPECT_EQ(bus(EventKind::dynamicLike), 1);
    EXPECT_TRUE(toasted(c->detail()->isUp == u"1" ? "点赞成功" : "取消点赞"));
    service.fault({{"command", "PRODUCTSUP"}, {"body", R"({"Result":0,"Message":"操作太频繁"})"}});
    const QString now = ValueUtil::orEmpty(c->detail()->isUp);
    EXPECT_FALSE(await(c->doLike()));
    EXPECT_EQ(ValueUtil::orEmpty(c->detail()->isUp), now);
    settle();
    EXPECT_EQ(bus(EventKind::dynamicLike), 1);

    page->favourite();
    ASSERT_TRUE(waitUntil([page] { return page->snackbar() != nullptr; }));
    EXPECT_EQ(ValueUtil::orEmpty(c->detail()->isWish), "1");
    EXPECT_TRUE(toasted("收藏成功"));
    // "修改收藏夹" moves the new favourite to the chosen folder; the chooser closes after the answer.
    const auto folders = [] {
        for (QWidget* top : QApplication::topLevelWidgets())
            for (FavoriteDialog* d : top->findChildren<FavoriteDialog*>())
                if (d->isVisible())
                    return d;
        return static_cast<FavoriteDialog*>(nullptr);
    };
    page->snackbar()->findChild<TapArea*>("changeFolder")->tap();
    EXPECT_EQ(page->snackbar(), nullptr);
    ASSERT_TRUE(waitUntil([&] { return folders() && folders()->rows().size() > 1; }));
    folders()->rows()[1]->click();
    ASSERT_TRUE(waitUntil([&] { return folders() == nullptr; }));
    EXPECT_EQ(lastSent("MOVELASTFAVORITEGROUP").value("cate"), "portfolio-wish");
    EXPECT_FALSE(lastSent("MOVELASTFAVORITEGROUP").value("wid").toString().isEmpty());
    EXPECT_TRUE(toasted("目标收藏夹成功"));
    // A favourite the service counts at none: taking it back leaves the count at none.
    QVariantMap raw =
        await(ApiService::instance().call<QVariant>("GAMEPRODUCTSDETAIL2", {{"ProId", c->pid}}))->toMap();
    raw.insert("WishNum", "0");
    raw.insert("isWish", "1");
    service.answerOnce("GAMEPRODUCTSDETAIL2", raw);
    await(c->pullData());
    ASSERT_EQ(ValueUtil::orEmpty(c->detail()->WishNum), "0");
    EXPECT_EQ(await(c->doFavorite()), "");
    EXPECT_EQ(ValueUtil::orEmpty(c->detail()->WishNum), "0");
    EXPECT_EQ(ValueUtil::orEmpty(c->detail()->isWish), "0");

    const QString follows = ValueUtil::orEmpty(c->detail()->mbr->isFollow);
    ASSERT_TRUE(await(c->doFollow()));
    settle();
    EXPECT_NE(ValueUtil::orEmpty(c->detail()->mbr->isFollow), follows);
    ASSERT_EQ(bus(EventKind::painterFollow), 1);
    EXPECT_EQ(heard.last().value, c->detail()->mbr->isFollow);
    EXPECT_EQ(heard.last().id(), "");
    EXPECT_EQ(lastSent("FOLLOWME").value("MemberId"), ValueUtil::orEmpty(c->detail()->mbr->uid));
}

// A like's and a favourite's answers reach the bottom bar alone: the pictures, the text and the
// author rows the reader has in view are not built anew for them.
TEST_F(ActivityEntry, ALikeAndAFavouriteReachTheBarAlone) {
    ActivitiesPortfolioPage* page = openEntry("24001", "77", "31");
    ActivitiesPortfolioController* c = page->controller();
    const QPointer<QLabel> title = page->findChild<QLabel*>("entryTitle");
    ASSERT_NE(title, nullptr);
    ASSERT_TRUE(title->isVisible());
    const QString liked = ValueUtil::orEmpty(c->detail()->isUp);
    page->likeButton()->tap();
    ASSERT_TRUE(waitUntil([&] { return ValueUtil::orEmpty(c->detail()->isUp) != liked; }));
    settle();
    EXPECT_TRUE(title && title->isVisible()) << "the entry was built anew for a like";
    EXPECT_EQ(page->likeButton()->count()->text(), ValueUtil::orEmpty(c->detail()->UpNum));
    const QString wished = ValueUtil::orEmpty(c->detail()->isWish);
    page->favouriteButton()->tap();
    ASSERT_TRUE(waitUntil([&] { return ValueUtil::orEmpty(c->detail()->isWish) != wished; }));
    settle();
    EXPECT_TRUE(title && title->isVisible()) << "the entry was built anew for a favourite";
    EXPECT_EQ(page->favouriteButton()->count()->text(), ValueUtil::orEmpty(c->detail()->WishNum));
}

// The menu by viewer and stage: sharing for all; hiding and showing for the author; deleting
// while entries are taken, else reporting. A hide confirmed sends "5" and the next menu offers
// "展示作品"; a delete the service agreed to closes the page.
TEST_F(ActivityEntry, TheMenuByAuthorAndStage) {
    listen();
    ActivitiesPortfolioPage* visitor = openEntry("24001", "77", "40");
    EXPECT_EQ(titles(visitor->menuEntries()), (QStringList{"分享", "举报"}));
    visitor->menuEntries().last().act();
    EXPECT_EQ(opened.last(), "/complaints?type=games&id=24001&toUid=" +
                                 ValueUtil::orEmpty(visitor->controller()->detail()->MemberId));
    ActivitiesPortfolioPage* voting = openEntry("24102", "78", "41");
    ASSERT_TRUE(voting->controller()->isAuthor());
    EXPECT_EQ(titles(voting->menuEntries()), (QStringList{"分享", "隐藏作品", "举报"}));

    ActivitiesPortfolioPage* own = openEntry("24002", "77", "42");
    ASSERT_TRUE(own->controller()->isAuthor());
    EXPECT_EQ(titles(own->menuEntries()), (QStringList{"分享", "隐藏作品", "删除"}));
    confirmEntry(own->menuEntries(), "隐藏作品", own);
    ASSERT_TRUE(
        waitUntil([own] { return ValueUtil::orEmpty(own->controller()->detail()->ViewType) == u"5"; }));
    EXPECT_EQ(lastSent("VISIBLEDYNAMIC").value("ViewType"), "5");
    EXPECT_TRUE(toasted("隐藏作品成功"));
    EXPECT_EQ(titles(own->menuEntries()), (QStringList{"分享", "展示作品", "删除"}));

    service.fault({{"command", "DELCOMMUNITY"}, {"body", R"({"Result":0,"Message":"删除失败"})"}});
    confirmEntry(own->menuEntries(), "删除", own);
    ASSERT_TRUE(waitUntil([this] { return service.requestsFor("DELCOMMUNITY").size() == 1; }));
    settle();
    EXPECT_EQ(opened.backs, 0) << "a refused delete leaves the page open";
    confirmEntry(own->menuEntries(), "删除", own);
    ASSERT_TRUE(waitUntil([this] { return opened.backs == 1; }));
    EXPECT_EQ(lastSent("DELCOMMUNITY").value("ProId"), "24002");
    settle();
    EXPECT_EQ(bus(EventKind::dynamicDelete), 1);
}

// A comment needs text or a mention: a clip alone is refused before anything is uploaded; a clip
// that did not upload sends nothing and keeps the text; a refused reply adds no row of "我"; an
// accepted one shows under its comment at once.
TEST_F(ActivityEntry, CommentsAreSentOnlyWhole) {
    listen();
    ActivitiesPortfolioPage* page = openEntry("24001", "77", "50");
    ActivitiesPortfolioController* c = page->controller();
    ActivitiesPortfolioCommentsController* list = c->comments();
    loaded(list);
    QTemporaryFile clip;
    ASSERT_TRUE(clip.open());
    clip.write(QByteArray(2048, 'a'));
    clip.flush();
    const auto uploads = [this] {
        int n = 0;
        for (const QVariant& r : service.requests())
            n += r.toMap().value("path") == "/upload2";
        return n;
    };

    EXPECT_FALSE(await(c->doComment({"null", {}, clip.fileName()})));
    EXPECT_TRUE(toasted("内容多一点~"));
    EXPECT_EQ(uploads(), 0);
    EXPECT_TRUE(service.requestsFor("ADDCONTACTS").isEmpty());

    service.fault({{"path", "/upload2"}, {"status", 500}});
    CommentInputBuffer::instance().clear();
    EXPECT_FALSE(await(c->doComment({"好看的配色", {}, clip.fileName()})));
    EXPECT_TRUE(toasted("语音上传失败，请重试"));
    EXPECT_TRUE(service.requestsFor("ADDCONTACTS").isEmpty());
    EXPECT_EQ(CommentInputBuffer::instance().text, "好看的配色");

    const CommentsListModel target = list->pagingState().dataList.at(1);
    const qsizetype replies = target.relist ? target.relist->size() : 0;
    service.fault({{"command", "ADDCONTACTS"}, {"body", R"({"Result":-1,"Message":"评论太频繁"})"}});
    EXPECT_FALSE(await(c->doComment({"谢谢", {}, std::nullopt}, ValueUtil::orEmpty(target.rid))));
    settle();
    EXPECT_EQ(bus(EventKind::dynamicComment), 0);
    const CommentsListModel& unchanged = list->pagingState().dataList.at(1);
    EXPECT_EQ(unchanged.relist ? unchanged.relist->size() : 0, replies);

    ASSERT_TRUE(await(c->doComment({"谢谢", {}, std::nullopt}, ValueUtil::orEmpty(target.rid))));
    settle();
    EXPECT_EQ(bus(EventKind::dynamicComment), 1);
    const CommentsListModel& replied = list->pagingState().dataList.at(1);
    ASSERT_EQ(replied.relist->size(), replies + 1);
    EXPECT_EQ(ValueUtil::orEmpty(replied.relist->last().mbr_FirstName), "我");
    EXPECT_EQ(ValueUtil::orEmpty(replied.relist->last().content), "谢谢");
    const QVariantMap sentReply = lastSent("ADDCONTACTS");
    EXPECT_EQ(sentReply.value("proid"), "24001");
    EXPECT_EQ(sentReply.value("rid"), ValueUtil::orEmpty(target.rid));
    EXPECT_EQ(sentReply.value("GroupId"), "");

    // Empty text with a mention goes out with its content empty.
    const QVariantList mention{QVariantMap{{"id", "1103"}, {"firstName", "阿澈"}}};
    ASSERT_TRUE(await(c->doComment({"", mention, std::nullopt})));
    EXPECT_EQ(lastSent("ADDCONTACTS").value("content"), "");
    EXPECT_EQ(lastSent("ADDCONTACTS").value("aites").toList().size(), 1);
}

// A new comment reloads a comment list on its first two pages and leaves one past them (page
// counter 3); the entry itself is read again for its count either way. Pins move to the top,
// deletes leave the list; the author deletes as the author.
TEST_F(ActivityEntry, CommentListEventsAndActions) {
    ActivitiesPortfolioPage* page = openEntry("24001", "77", "60");
    ActivitiesPortfolioController* c = page->controller();
    ActivitiesPortfolioCommentsController* list = c->comments();
    loaded(list);
    await(list->loadMoreData());
    ASSERT_EQ(list->pagingState().pageIndex, 3);
    ASSERT_EQ(list->pagingState().dataList.size(), 20);
    const qsizetype pages = service.requestsFor("GETCOMMENTS").size();
    const qsizetype entries = service.requestsFor("GAMEPRODUCTSDETAIL2").size();
    ASSERT_TRUE(await(c->doComment({"第一！", {}, std::nullopt})));
    // The count comes with the entry's answer, which lands a little after the service notes the
    // request; under load that gap is long enough to read the old count.
    ASSERT_TRUE(waitUntil([&] { return c->tabTitles().first() == "评论(26)"; }));
    settle();
    EXPECT_EQ(service.requestsFor("GAMEPRODUCTSDETAIL2").size(), entries + 1);
    EXPECT_EQ(service.requestsFor("GETCOMMENTS").size(), pages);
    EXPECT_EQ(list->pagingState().dataList.size(), 20);

    ActivitiesPortfolioPage* few = openEntry("24005", "77", "61");
    ActivitiesPortfolioCommentsController* short_ = few->controller()->comments();
    loaded(short_);
    ASSERT_EQ(short_->pagingState().pageIndex, 1);
    const qsizetype before = service.requestsFor("GETCOMMENTS").size();
    ASSERT_TRUE(await(few->controller()->doComment({"好看", {}, std::nullopt})));
    ASSERT_TRUE(
        waitUntil([&] { return short_->pagingState().dataList.size() == 3 && !short_->isLoading(); }));
    EXPECT_GE(service.requestsFor("GETCOMMENTS").size(), before + 1);
    QStringList texts;
    for (const CommentsListModel& m : short_->pagingState().dataList)
        texts << ValueUtil::orEmpty(m.content);
    EXPECT_TRUE(texts.contains("好看")) << texts.join('|').toStdString();

    // Pinning as the author, then deleting.
    ActivitiesPortfolioPage* own = openEntry("24002", "77", "62");
    ActivitiesPortfolioCommentsController* mine = own->controller()->comments();
    loaded(mine);
    const qsizetype seeded = mine->pagingState().dataList.size();
    ASSERT_TRUE(await(own->controller()->doComment({"作者来了", {}, std::nullopt})));
    ASSERT_TRUE(
        waitUntil([&] { return mine->pagingState().dataList.size() == seeded + 1 && !mine->isLoading(); }));
    ASSERT_TRUE(await(own->controller()->doComment({"再来一条", {}, std::nullopt})));
    ASSERT_TRUE(
        waitUntil([&] { return mine->pagingState().dataList.size() == seeded + 2 && !mine->isLoading(); }));
    const QString second = ValueUtil::orEmpty(mine->pagingState().dataList.at(1).rid);
    ASSERT_TRUE(await(own->controller()->doTopComment(second, "1")));
    settle();
    EXPECT_EQ(ValueUtil::orEmpty(mine->pagingState().dataList.first().rid), second);
    EXPECT_EQ(ValueUtil::orEmpty(mine->pagingState().dataList.first().IsTop), "1");
    const qsizetype count = mine->pagingState().dataList.size();
    ASSERT_TRUE(await(own->controller()->doDeleteComment(second)));
    settle();
    EXPECT_EQ(mine->pagingState().dataList.size(), count - 1);
    EXPECT_EQ(service.requestsFor("AUTHORDELETECOMMENTS").size(), 1);
    EXPECT_TRUE(service.requestsFor("DELETECOMMENTS").isEmpty());
}

// Each tab's order is its own: the labels and toggles follow, and only that list reloads.
TEST_F(ActivityEntry, TheTwoOrders) {
    ActivitiesPortfolioPage* page = openEntry("24001", "77", "70");
    ActivitiesPortfolioController* c = page->controller();
    loaded(c->comments());
    EXPECT_EQ(page->commentSortCaption()->text(), "热门评论");
    EXPECT_EQ(page->commentSortToggle()->text(), "按时间");
    c->setSortComments("new");
    loaded(c->comments());
    EXPECT_EQ(page->commentSortCaption()->text(), "最新评论");
    EXPECT_EQ(page->commentSortToggle()->text(), "按热度");
    EXPECT_EQ(lastSent("GETCOMMENTS").value("sort"), "new");
    EXPECT_EQ(lastSent("GETCOMMENTS").value("page"), 1);
    EXPECT_EQ(page->moreSortCaption()->text(), "热门作品");
    c->setSortRecommend("new");
    loaded(c->recommend());
    EXPECT_EQ(page->moreSortCaption()->text(), "最新作品");
    EXPECT_EQ(page->moreSortToggle()->text(), "按热度");
    EXPECT_EQ(page->commentSortCaption()->text(), "最新评论");
    EXPECT_EQ(lastSent("GETGAMEPRODUCTSLIST").value("sort"), "new");
}

// Without list copies of its pictures the entry has no header; with the first one missing every
// picture is the full one, which the viewer is handed too.
TEST_F(ActivityEntry, PicturesAndTheirCopies) {
    answerEntry({{"ThumbPath", QVariantList{}}});
    ActivitiesPortfolioPage* bare = openEntry("7", "78", "80");
    EXPECT_EQ(bare->header()->maxExtent(), bare->header()->minExtent());
    EXPECT_FALSE(bare->tabLabels().isEmpty());

    answerEntry({{"ThumbPath", QVariantList{"", ""}}, {"openDown", "1"}});
    ActivitiesPortfolioPage* page = openEntry("7", "78", "81");
    EXPECT_EQ(page->controller()->shownImages(), (QStringList{"pic/a.jpg", "pic/b.jpg"}));
    const QVariantMap args = page->photoArguments(1);
    EXPECT_EQ(args.value("imgList").toStringList(), (QStringList{"pic/a.jpg", "pic/b.jpg"}));
    EXPECT_EQ(args.value("oImgList").toStringList(), (QStringList{"pic/a.jpg", "pic/b.jpg"}));
    EXPECT_EQ(args.value("index"), 1);
    EXPECT_EQ(args.value("isDown"), true);
    EXPECT_EQ(args.value("openDown"), false);
    EXPECT_EQ(args.value("showName"), "墨白");
    page->previewImage(1);
    EXPECT_EQ(opened.routes.last(), "/PhotoScreen");

    ActivitiesPortfolioPage* seeded = openEntry("24001", "77", "82");
    EXPECT_EQ(seeded->photoArguments(0).value("imgList").toStringList(),
              seeded->controller()->detail()->ThumbPath.value());
}

TEST_F(ActivityEntry, LookOfAnEntry) {
    ActivitiesPortfolioPage* page = openEntry("24101", "78", "1");
    ASSERT_TRUE(page->controller()->detail());
    loaded(page->controller()->comments());
    shot(page, "activity_entry");
    page->foldHeader(page->header()->maxExtent() - 700);
    shot(page, "activity_entry_description");
    page->foldHeader(1e6);
    shot(page, "activity_entry_folded");
}

// An entry's text of a body's length (a hostile answer's hundred thousand characters or thousands
// of joined emoji, cut where the record is read) is laid out once per width however often the
// folding header measures itself, and the header holds it whole once it is laid out.
TEST_F(ActivityEntry, ALongTextIsLaidOutOncePerWidth) {
    const QVariantMap seeded =
        await(ApiService::instance().call<QVariant>("GAMEPRODUCTSDETAIL2", {{"ProId", "24101"}}))->toMap();
    const auto cases = kavri::testing::longTextCases("人体结构笔记，参加活动的投稿 ");
    for (const auto& c : cases) {
        QVariantMap raw = seeded;
        raw.insert("Description", c.text);
        service.answerOnce("GAMEPRODUCTSDETAIL2", raw);
        ActivitiesPortfolioPage* page = openEntry("24101", "78", QString::number(&c - cases.data() + 10));
        ASSERT_TRUE(page->controller()->detail()) << c.name;
        auto* text = page->findChild<LongText*>("entryText");
        kavri::testing::expectLaidOutOncePerWidth(text, c.text, c.name, [page] {
            page->foldHeader(1);
            page->foldHeader(-1);
        });
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->height(), text->heightForWidth(text->width())) << c.name;
    }
}
