// The post detail against the local service: what opening it sends, controllers per detail,
// the comment lists' events, comments counted once they arrived, delete and share refusals, and
// a screenshot.
#include "kavri_app/component/util/comment_actions.h"
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/component/widgets/comments_card.h"
#include "kavri_app/component/widgets/dynamic_card.h"
#include "kavri_app/component/widgets/placeholder_views.h"
#include "kavri_app/component/widgets/raffle_options.h"
#include "kavri_app/component/widgets/voting_options.h"
#include "kavri_app/json/json.h"
#include "kavri_app/pages/home/dynamic/detail/dynamic_detail_controller.h"
#include "kavri_app/pages/home/dynamic/detail/dynamic_detail_page.h"
#include "kavri_app/pages/home/dynamic/sponsor/dynamic_sponsor.h"
#include "kavri_app/pages/home/dynamic/timing/timing_dynamic.h"
#include "kavri_app/utils/value_util.h"
#include "pages/post_fixture.h"
#include "support/laid_out_and_painted.h"
#include "support/pictures_settled.h"
#include "support/scroll_in_range.h"

#include "kavri_app/component/list/virtual_list_view.h"

#include <QApplication>
#include <QLabel>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTemporaryFile>
#include <QTest>
#include <QWheelEvent>

using namespace kavri;
using kavri::testing::await;
using kavri::testing::waitUntil;

namespace {

// Where the comment lists start when the header has scrolled away: under the title bar and the
// tab row.
constexpr int kPinnedListTop = 56 - 1 + 29;

class DynamicDetail : public kavri::testing::PostFixture {
protected:
    DynamicDetailController* open(const QString& id, const QString& timeTag) {
        RouteInfo route;
        route.parameters.insert("id", id);
        if (!timeTag.isEmpty())
            route.parameters.insert("timeTag", timeTag);
        auto* c =
            di().put(std::make_unique<DynamicDetailController>(DynamicDetailController::idOf(route),
                                                               DynamicDetailController::timeTagOf(route)),
                     DynamicDetailController::tagFor(route));
        c->setWindowWidth(1077.0);
        EXPECT_TRUE(waitUntil([c] {
            for (int i = 0; i < 3; ++i)
                if (!c->list(i) || c->list(i)->pagingState().isFirstLoad)
                    return false;
            return c->pulls() > 0;
        }));
        return c;
    }
};

} // namespace

// Opening sends the post request and the three comment lists' first pages; a second detail of
// another post has its own controllers under its own tags.
TEST_F(DynamicDetail, OpeningSendsTheDetailAndThreeCommentPagesAndTwoDetailsCoexist) {
    auto* a = open("21001", "5");
    const QVariantList info = service.requestsFor("GETCOMMUNITYINFO");
    ASSERT_EQ(info.size(), 1);
    EXPECT_EQ(sentCommandParams(info[0], "GETCOMMUNITYINFO").value("ProId"), "21001");
    // The window's width as a decimal with its fraction ("0.0" here: no window is open).
    EXPECT_TRUE(QRegularExpression("^[0-9]+\\.[0-9]$")
                    .match(sentCommandParams(info[0], "GETCOMMUNITYINFO").value("appWidth").toString())
                    .hasMatch());
    QStringList sorts;
    for (const QVariant& r : service.requestsFor("GETCOMMENTS"))
        sorts << sentCommandParams(r, "GETCOMMENTS").value("sort").toString();
    sorts.sort();
    EXPECT_EQ(sorts, (QStringList{"hot", "new", "onold"}));
    EXPECT_EQ(a->listTag(1), "dynamic-comments-list-1-210015");
    EXPECT_EQ(a->list(0)->pagingState().dataList.size(), 10);

    auto* b = open("21002", "");
    EXPECT_EQ(di().find<DynamicDetailController>("DynamicDetailController21002popTime"), b);
    EXPECT_EQ(di().find<DynamicDetailController>("DynamicDetailController210015"), a);
    EXPECT_NE(b->list(0), a->list(0));
    EXPECT_EQ(ValueUtil::orEmpty(a->post()->id), "21001");
    EXPECT_EQ(ValueUtil::orEmpty(b->post()->id), "21002");
}

// A reply event appends to the replied comment in every list that has it loaded; pinning moves
// the comment to the head; a refused pin changes nothing.
TEST_F(DynamicDetail, RepliesAppendAndPinsMoveToTheHead) {
    auto* c = open("21001", "7");
    const CommentsListModel target = c->list(1)->pagingState().dataList.at(2);
    const qsizetype replies = target.relist ? target.relist->size() : 0;
    ASSERT_TRUE(
        await(postComment({c->did, ValueUtil::orEmpty(target.rid), {}}, {"谢谢喜欢！", {}, std::nullopt})));
    settle();
    for (int i = 0; i < 3; ++i)
        for (const CommentsListModel& m : c->list(i)->pagingState().dataList)
            if (m.rid == target.rid) {
                ASSERT_EQ(m.relist->size(), replies + 1);
                EXPECT_EQ(ValueUtil::orEmpty(m.relist->last().content), "谢谢喜欢！");
                EXPECT_EQ(ValueUtil::orEmpty(m.relist->last().mbr_FirstName), "我");
            }
    EXPECT_EQ(sentCommandParams(service.requestsFor("ADDCONTACTS").last(), "ADDCONTACTS").value("rid"),
              ValueUtil::orEmpty(target.rid));

    const QString pinned = ValueUtil::orEmpty(c->list(2)->pagingState().dataList.at(5).rid);
    ASSERT_TRUE(await(c->doTopComment(pinned, "1")));
    settle();
    EXPECT_EQ(ValueUtil::orEmpty(c->list(2)->pagingState().dataList.first().rid), pinned);
    EXPECT_EQ(ValueUtil::orEmpty(c->list(2)->pagingState().dataList.first().IsTop), "1");

    service.fault({{"command", "AUTHORTOPCOMMENTS"}, {"body", R"({"Result":0,"Message":"无权操作"})"}});
    const QString other = ValueUtil::orEmpty(c->list(2)->pagingState().dataList.at(3).rid);
    EXPECT_FALSE(await(c->doTopComment(other, "1")));
    settle();
    EXPECT_EQ(ValueUtil::orEmpty(c->list(2)->pagingState().dataList.first().rid), pinned);
}

// A comment the server refused is not announced; one it took reloads the post with its count.
TEST_F(DynamicDetail, ACommentIsCountedOnlyWhenItArrived) {
    auto* c = open("21002", "8");
    int comments = 0;
    auto sub = EventBusUtils::instance().on(nullptr, [&](const EventbusEntity& e) {
        if (e.is(EventKind::dynamicComment))
            ++comments;
    });
    service.fault({{"command", "ADDCONTACTS"}, {"body", R"({"Result":0,"Message":"评论太频繁"})"}});
    EXPECT_FALSE(await(postComment({c->did, {}, {}}, {"听听这个", {}, std::nullopt})));
    settle();
    EXPECT_EQ(comments, 0);

    const QString before = c->post()->contactNum.text();
    EXPECT_TRUE(await(postComment({c->did, {}, {}}, {"听听这个", {}, std::nullopt})));
    ASSERT_TRUE(waitUntil([&] { return c->post()->contactNum.text() != before; }));
    EXPECT_EQ(c->post()->contactNum.text(), QString::number(before.toLongLong() + 1))
        << "the reload brings the count";
    EXPECT_EQ(comments, 1);
    EventBusUtils::instance().off(sub);
    CommentInputBuffer::instance().clear();
}

// Another member's post: the service refuses the delete, the page stays and no event goes out.
// A paid post cannot be shared. One's own post is deleted from the menu after a question, and
// its page closes only once the service took it.
TEST_F(DynamicDetail, ARefusedDeleteKeepsThePageAndAPaidPostIsNotShared) {
    auto* c = open("21001", "9");
    int deletes = 0;
    auto sub = EventBusUtils::instance().on(nullptr, [&](const EventbusEntity& e) {
        if (e.is(EventKind::dynamicDelete))
            ++deletes;
    });
    EXPECT_FALSE(await(c->doDeleteDynamic()));
    settle();
    EXPECT_EQ(deletes, 0);
    EventBusUtils::instance().off(sub);

    auto* paid = open("21017", "10");
    DynamicDetailPage page(paid);
    QStringList titles;
    cards::SheetEntry share;
    for (const cards::SheetEntry& e : page.moreEntries()) {
        titles << e.title;
        if (e.title == "分享")
            share = e;
    }
    EXPECT_EQ(titles, (QStringList{"分享", "举报"}));
    share.act();
    EXPECT_EQ(feedback.toasts.last().text, "发电动态不可分享");

    auto* own = open("21022", "11");
    DynamicDetailPage ownPage(own);
    titles.clear();
    for (const cards::SheetEntry& e : ownPage.moreEntries())
        titles << e.title;
    EXPECT_EQ(titles, (QStringList{"编辑", "分享", "删除"}));

    // Deleting from the menu asks first, and the page closes only once the service agreed.
    kavri::testing::RecordingNavigation routes;
    di().putRef<Navigation>(&routes, {}, true);
    ownPage.resize(420, 800);
    ownPage.show();
    const qsizetype deletesBefore = service.requestsFor("DELCOMMUNITY").size();
    service.fault({{"command", "DELCOMMUNITY"}, {"body", R"({"Result":0,"Message":"删除失败"})"}});
    ASSERT_NO_FATAL_FAILURE(confirmEntry(ownPage.moreEntries(), "删除", &ownPage));
    ASSERT_TRUE(waitUntil([&] { return service.requestsFor("DELCOMMUNITY").size() == deletesBefore + 1; }));
    settle();
    EXPECT_TRUE(routes.calls.isEmpty());
    ASSERT_NO_FATAL_FAILURE(confirmEntry(ownPage.moreEntries(), "删除", &ownPage));
    EXPECT_TRUE(waitUntil([&] { return routes.calls == QStringList{"back"}; }));
}

// A favourite shows "收藏成功" and the snackbar; removing it "取消收藏" and no snackbar. The
// blocks above the comments follow the post. Screenshots at the top and scrolled.
TEST_F(DynamicDetail, ThePageShowsItsBlocksAndTheFavouriteSnackbar) {
    auto* c = open("21018", "12");
    DynamicDetailPage page(c);
    page.resize(420, 900);
    page.show();
    ASSERT_TRUE(waitUntil([&] { return page.sponsorRow()->isVisible(); }));
    EXPECT_TRUE(page.goodsBlock()->isVisible());
    EXPECT_TRUE(page.ocBlock()->isVisible());
    const auto* title = page.goodsBlock()->findChild<QLabel*>("goodsTitle");
    EXPECT_EQ(title->text(), "原创插画亚克力立牌·海边的...");
    EXPECT_EQ(page.goodsBlock()->findChild<QLabel*>("goodsPrice")->text(), "￥39.00 剩余56份");
    const QStringList ocNames = [&] {
        QStringList n;
        for (auto* l : page.ocBlock()->findChildren<QLabel*>("ocName"))
            n << l->text();
        return n;
    }();
    EXPECT_EQ(ocNames, (QStringList{"阿潮", "海边的信差..."}));
    settle();
    ASSERT_TRUE(
        waitUntil([&] { return kavri::testing::picturesSettled(&page); }, kavri::testing::kPicturesWaitMs));
    page.grab().save(kavri::testing::outputPath("post_detail_top.png"));

    page.favourite();
    ASSERT_TRUE(waitUntil([&] { return page.snackbar() != nullptr; }));
    EXPECT_EQ(feedback.toasts.last().text, "收藏成功");
    page.grab().save(kavri::testing::outputPath("post_detail_snackbar.png"));
    ASSERT_TRUE(kavri::testing::scrollWithinRange(page.scrollArea()->verticalScrollBar(), 40));
    EXPECT_EQ(c->scrollFlag(), "1");
    EXPECT_TRUE(page.titleAuthor()->findChildren<QLabel*>().first()->isVisibleTo(&page));
    ASSERT_TRUE(
        waitUntil([&] { return kavri::testing::picturesSettled(&page); }, kavri::testing::kPicturesWaitMs));
    page.grab().save(kavri::testing::outputPath("post_detail_scrolled.png"));
    page.scrollArea()->verticalScrollBar()->setValue(10);
    EXPECT_EQ(c->scrollFlag(), "0");

    auto* plain = open("21001", "13");
    DynamicDetailPage plainPage(plain);
    plainPage.resize(420, 900);
    plainPage.show();
    settle();
    EXPECT_FALSE(plainPage.sponsorRow()->isVisibleTo(&plainPage));
    EXPECT_FALSE(plainPage.goodsBlock()->isVisibleTo(&plainPage));
    EXPECT_FALSE(plainPage.ocBlock()->isVisibleTo(&plainPage));
}

// The post's card, shown when the answer comes, is laid out in the turn after it and painted in a
// later one: its layout wraps the post's text and measures each glyph, its paint rasterises them,
// and the two in one turn were a reader window's longest turn.
TEST_F(DynamicDetail, ThePostsCardIsPaintedATurnAfterItIsLaidOut) {
    kavri::testing::LaidOutAndPainted card("detailPostCard");
    RouteInfo route;
    route.parameters.insert("id", "21001");
    route.parameters.insert("timeTag", "31");
    auto* c = di().put(std::make_unique<DynamicDetailController>(DynamicDetailController::idOf(route),
                                                                 DynamicDetailController::timeTagOf(route)),
                       DynamicDetailController::tagFor(route));
    DynamicDetailPage page(c);
    page.resize(420, 900);
    page.show();
    ASSERT_TRUE(waitUntil([&] { return card.paintedIn >= 0; }));
    ASSERT_TRUE(c->post().has_value());
    ASSERT_GE(card.resizedIn, 0);
    EXPECT_GT(card.paintedIn, card.resizedIn) << "laid out and painted in one turn";
    EXPECT_TRUE(page.updatesEnabled()) << "the page's paint is still held after it painted";
}

// The poll and the prize draw in the detail's post card: one request at a time, and the voted or
// joined state only after the reloaded post says so. The draw asks for its conditions first.
TEST_F(DynamicDetail, TheCardVotesAndJoinsTheDrawThroughTheDetail) {
    auto* c = open("21015", "14");
    DynamicDetailPage page(c);
    page.resize(420, 900);
    page.show();
    ASSERT_TRUE(waitUntil([&] { return page.postCard()->votePanel() != nullptr; }));
    VotingOptions* vote = page.postCard()->votePanel();
    EXPECT_TRUE(vote->isVisible());
    EXPECT_EQ(vote->buttonText(), "投票");
    EXPECT_EQ(vote->deadlineText(), "12月20日 20:00 截止");
    vote->tapOption(1);
    vote->tapButton();
    vote->tapButton();
    ASSERT_TRUE(waitUntil([&] { return page.postCard()->votePanel()->buttonText() == "已投票"; }));
    const QVariantList votes = service.requestsFor("VOTEDYNAMIC");
    ASSERT_EQ(votes.size(), 1);
    EXPECT_EQ(sentCommandParams(votes[0], "VOTEDYNAMIC").value("OptionIds"), "902");
    EXPECT_EQ(page.postCard()->votePanel()->summaryText(), "单选·已有129名用户参与投票");
    EXPECT_EQ(page.postCard()->rafflePanel(), nullptr);

    auto* r = open("21016", "15");
    DynamicDetailPage rafflePage(r);
    rafflePage.resize(420, 900);
    rafflePage.show();
    ASSERT_TRUE(waitUntil([&] { return rafflePage.postCard()->rafflePanel() != nullptr; }));
    RaffleOptions* raffle = rafflePage.postCard()->rafflePanel();
    EXPECT_EQ(raffle->conditionItems(),
              (QList<std::pair<QString, bool>>{{"关注", true}, {"点赞", false}, {"评论", false}}));
    EXPECT_TRUE(raffle->countdownText().contains(':')) << "the draw's time in whole seconds is understood";
    EXPECT_EQ(raffle->buttonText(), "参加抽奖");
    raffle->tapJoin();
    EXPECT_EQ(feedback.toasts.last().text, "还需要完成点赞");
    ASSERT_TRUE(waitUntil([&] { return kavri::testing::picturesSettled(&rafflePage); },
                          kavri::testing::kPicturesWaitMs));
    rafflePage.grab().save(kavri::testing::outputPath("post_detail_raffle.png"));

    ASSERT_TRUE(await(r->doLike("21016")));
    ASSERT_TRUE(await(postComment({r->did, {}, {}}, {"想要明信片", {}, std::nullopt})));
    ASSERT_TRUE(waitUntil([&] {
        RaffleOptions* now = rafflePage.postCard()->rafflePanel();
        return now && now->conditionItems().size() == 3 && now->conditionItems()[2].second &&
               now->conditionItems()[1].second;
    }));
    raffle = rafflePage.postCard()->rafflePanel();
    raffle->tapJoin();
    raffle->tapJoin();
    ASSERT_TRUE(waitUntil([&] {
        RaffleOptions* now = rafflePage.postCard()->rafflePanel();
        return now && now->buttonText() == "已参加抽奖";
    }));
    EXPECT_EQ(service.requestsFor("DORAFFLEDYNAMIC").size(), 1);
    EXPECT_TRUE(std::any_of(feedback.toasts.begin(), feedback.toasts.end(),
                            [](const auto& t) { return t.text == "已成功参加抽奖！"; }));
    EXPECT_EQ(ValueUtil::orEmpty(r->post()->Raffles->first().JoinNum), "87");
}

// The nested scroll: going down the header scrolls away under the title bar first and the tabs
// stay pinned there while the comments scroll; going up the comments come back first. A sideways
// swipe moves to the next list.
TEST_F(DynamicDetail, TheHeaderScrollsAwayFirstAndTheTabsStayPinned) {
    auto* c = open("21001", "16");
    DynamicDetailPage page(c);
    page.resize(420, 760);
    page.show();
    ASSERT_TRUE(waitUntil([&] {
        return page.currentList() && page.currentList()->boundRowCount() > 0 &&
               page.currentList()->contentExtent() > page.currentList()->viewportExtent() + 100;
    }));
    QScrollBar* outer = page.scrollArea()->verticalScrollBar();
    ASSERT_TRUE(waitUntil([&] { return outer->maximum() > 0; }));
    auto wheel = [&](int dx, int dy) {
        QWidget* target = page.currentList()->viewport();
        const QPointF at(target->width() / 2.0, target->height() / 2.0);
        QWheelEvent e(at, target->mapToGlobal(at), QPoint(), QPoint(dx, dy), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &e);
    };
    wheel(0, -120);
    EXPECT_GT(outer->value(), 0);
    EXPECT_EQ(page.currentList()->scrollOffset(), 0) << "the header goes first";
    for (int i = 0; i < 40 && outer->value() < outer->maximum(); ++i)
        wheel(0, -120);
    ASSERT_EQ(outer->value(), outer->maximum());
    wheel(0, -120);
    wheel(0, -120);
    EXPECT_GT(page.currentList()->scrollOffset(), 0);
    EXPECT_EQ(outer->value(), outer->maximum());
    const int pinned = page.commentLists()->mapTo(&page, QPoint(0, 0)).y();
    EXPECT_EQ(pinned, kPinnedListTop) << "title bar and tab row stay on top";
    ASSERT_TRUE(
        waitUntil([&] { return kavri::testing::picturesSettled(&page); }, kavri::testing::kPicturesWaitMs));
    page.grab().save(kavri::testing::outputPath("post_detail_pinned.png"));

    wheel(0, 120);
    EXPECT_EQ(outer->value(), outer->maximum()) << "the comments come back first";
    for (int i = 0; i < 10 && page.currentList()->scrollOffset() > 0; ++i)
        wheel(0, 120);
    EXPECT_EQ(page.currentList()->scrollOffset(), 0);
    wheel(0, 120);
    EXPECT_LT(outer->value(), outer->maximum());

    wheel(-120, 0);
    EXPECT_EQ(page.currentTab(), 1);
    wheel(-120, 0);
    EXPECT_EQ(page.currentTab(), 2);
    wheel(120, 0);
    EXPECT_EQ(page.currentTab(), 1);
}

namespace {

QString commentText(const QString& start, int chars) {
    QString text = start;
    while (text.size() < chars)
        text += "这是一条很长的评论，写了很多很多字。Some words in between, 123456. ";
    text.truncate(chars);
    return text;
}

// A first page of ten comments of `chars` characters, each with `replies` replies of
// `replyChars`, as the service answers GETCOMMENTS.
QByteArray commentsAnswer(int chars, int replies, int replyChars) {
    QVariantList list;
    for (int i = 0; i < 10; ++i) {
        QVariantList relist;
        for (int r = 0; r < replies; ++r)
            relist << QVariantMap{{"rid", QString("21001%1r%2").arg(100 + i).arg(r)},
                                  {"mbr_id", "7"},
                                  {"mbr_FirstName", QString("回复者%1").arg(r)},
                                  {"level", "3"},
                                  {"aites", QVariantList()},
                                  {"content", commentText(QString("回复%1 ").arg(r), replyChars)}};
        list << QVariantMap{{"rid", QString("21001%1").arg(100 + i)},
                            {"mbr_id", QString::number(500 + i)},
                            {"mbr_FirstName", QString("读者%1").arg(i)},
                            {"content", commentText(QString("第%1条 ").arg(i), chars)},
                            {"acc_time", "3小时前"},
                            {"up_num", "0"},
                            {"isUpReview", "0"},
                            {"isMyself", "0"},
                            {"contactNum", QString::number(replies)},
                            {"aites", QVariantList()},
                            {"relist", relist}};
    }
    const QVariantMap data{{"row_count", 10}, {"page", 1}, {"total_pages", 1}, {"list", list}};
    return kavri::json::write(QVariantMap{{"Result", 1}, {"Message", "成功"}, {"Data", data}});
}

// What a card shows of a text: all of it, or its first thousand characters and "…".
QString shownStart(const QString& text) {
    return text.size() <= 1000 ? text : text.left(1000) + "…";
}

VirtualListView* listOfTab(DynamicDetailPage& page, int tab) {
    return page.commentLists()->widget(tab)->findChild<VirtualListView*>();
}

// Once the rows that need it have brought the scroll bar, the list is laid out at its width.
void settleList(VirtualListView* list) {
    for (int i = 0; i < 4; ++i)
        QCoreApplication::processEvents();
    list->settle();
}

// Each card of the list shows its record as a card of that record on its own does, as high,
// with the start of its texts; the cards are those that start in the view or its margin of
// 100 px, and the rows made are those and at most a spare.
void expectCardsInReach(VirtualListView* list, const char* name) {
    int reach = 0;
    while (reach < 10 && list->itemRect(reach).top() <= list->viewportExtent() + 100)
        ++reach;
    EXPECT_EQ(list->boundRowCount(), reach) << name;
    EXPECT_LE(list->createdRowCount(), reach + 1) << name;
    for (int i = 0; i < reach; ++i) {
        auto* card = qobject_cast<CommentsCard*>(list->rowAt(i));
        ASSERT_NE(card, nullptr) << name << ": row " << i;
        const CommentsListModel& comment = card->record();
        EXPECT_EQ(card->width(), list->viewport()->width()) << name;
        CommentsCard alone({.fromType = "dynamics"});
        alone.resize(card->width(), 10);
        alone.bind(comment);
        EXPECT_EQ(card->height(), alone.heightForWidth(card->width())) << name << ": row " << i;
        EXPECT_EQ(card->bodyText(), shownStart(ValueUtil::orEmpty(comment.content))) << name;
        const QList<CommentsListReplyModel> replies =
            comment.relist.value_or(QList<CommentsListReplyModel>());
        for (int r = 0; r < card->shownReplies(); ++r)
            EXPECT_TRUE(card->replyText(r).endsWith(shownStart(ValueUtil::orEmpty(replies[r].content))))
                << name << ": row " << i << ", reply " << r;
    }
}

} // namespace

// Comments of any length open as a card shows them: a text longer than a card holds shows its
// start and "…", and every card is as high as its record's card on its own. The list binds only
// the cards that start in its view or margin (a tall card pushes the rest out), and the lists
// of the tabs not chosen bind none until they are.
TEST_F(DynamicDetail, CommentsOfAnyLengthShowTheirStartAndOnlyTheCardsInReachAreBound) {
    const struct Case {
        const char* name;
        int chars;
        int replies;
        int replyChars;
    } cases[] = {
        {"short comments with three replies", 12, 3, 8},
        {"comments a card shows whole", 800, 1, 300},
        {"comments just past what a card shows", 1001, 2, 1001},
        {"comments of 70,000 characters", 70000, 3, 70000},
    };
    int opened = 100;
    for (const Case& c : cases) {
        service.fault({{"command", "GETCOMMENTS"},
                       {"times", 3},
                       {"body", QString::fromUtf8(commentsAnswer(c.chars, c.replies, c.replyChars))}});
        const QString timeTag = QString::number(++opened);
        auto* controller = open("21001", timeTag);
        ASSERT_EQ(controller->list(0)->pagingState().dataList.size(), 10) << c.name;
        {
            DynamicDetailPage page(controller);
            page.resize(420, 900);
            page.show();
            VirtualListView* list = page.currentList();
            ASSERT_TRUE(waitUntil([&] { return list->boundRowCount() > 0; })) << c.name;
            settleList(list);
            expectCardsInReach(list, c.name);
            for (int tab = 1; tab < 3; ++tab)
                EXPECT_EQ(listOfTab(page, tab)->createdRowCount(), 0) << c.name << ": tab " << tab;

            page.selectTab(2);
            VirtualListView* chosen = listOfTab(page, 2);
            ASSERT_TRUE(waitUntil([&] { return chosen->boundRowCount() > 0; })) << c.name;
            settleList(chosen);
            expectCardsInReach(chosen, c.name);
            EXPECT_EQ(listOfTab(page, 1)->createdRowCount(), 0) << c.name;
        }
        di().remove<DynamicDetailController>("DynamicDetailController21001" + timeTag);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The sponsor list pages through the tier's 25 sponsors; another tier has none.
TEST_F(DynamicDetail, TheSponsorListPagesThroughTheTiersSponsors) {
    auto* logic = di().put(std::make_unique<DynamicSponsorLogic>("7001"));
    ASSERT_TRUE(waitUntil([&] { return !logic->pagingState().isFirstLoad; }));
    EXPECT_EQ(logic->pagingState().dataList.size(), 10);
    await(logic->loadMoreData());
    await(logic->loadMoreData());
    EXPECT_EQ(logic->pagingState().dataList.size(), 25);
    EXPECT_FALSE(logic->pagingState().hasMore);
    auto* none = di().put(std::make_unique<DynamicSponsorLogic>("9999"), "other");
    ASSERT_TRUE(waitUntil([&] { return !none->pagingState().isFirstLoad; }));
    EXPECT_TRUE(none->pagingState().dataList.isEmpty());
}

// The scheduled posts: "立即发布" moves a post to the feed and the list reloads without it;
// "删除" removes one at once.
TEST_F(DynamicDetail, ScheduledPostsPublishAndDeleteThenReload) {
    auto* c = di().put(std::make_unique<TimingDynamicController>(), "42");
    ASSERT_TRUE(waitUntil([&] { return !c->pagingState().isFirstLoad; }));
    ASSERT_EQ(c->pagingState().dataList.size(), 10);
    const QString first = ValueUtil::orEmpty(c->pagingState().dataList.first().id);
    await(c->pubDynamic(first));
    EXPECT_NE(ValueUtil::orEmpty(c->pagingState().dataList.first().id), first);
    EXPECT_EQ(c->pagingState().total, "11");
    await(c->doDeleteDynamic(ValueUtil::orEmpty(c->pagingState().dataList.first().id)));
    EXPECT_EQ(c->pagingState().total, "10");
}

// A double or triple click on "more" opens one menu; its "分享" opens the share sheet, and a click
// on "more" beneath that sheet opens no menu over it.
TEST_F(DynamicDetail, RepeatedClicksOnMoreOpenOneMenu) {
    auto* own = open("21022", "11");
    DynamicDetailPage page(own);
    page.resize(420, 800);
    page.show();
    auto* more = page.findChild<QWidget*>("moreButton");
    ASSERT_NE(more, nullptr);
    QTest::mouseDClick(more, Qt::LeftButton, {}, more->rect().center());
    QTest::mouseClick(more, Qt::LeftButton, {}, more->rect().center());
    const auto menus = page.window()->findChildren<cards::ActionSheet*>();
    ASSERT_EQ(menus.size(), 1);
    cards::ActionSheet* menu = menus.first();
    ASSERT_EQ(menu->titles().indexOf("分享"), 1);
    const QPoint share(menu->width() / 2,
                       cards::ActionSheet::rowHeight + 1 + cards::ActionSheet::rowHeight / 2);
    QTest::mouseClick(menu, Qt::LeftButton, {}, share);
    ASSERT_TRUE(waitUntil([&] { return page.window()->findChild<QWidget*>("shareSheet") != nullptr; }));
    const auto shownMenus = [&] {
        qsizetype n = 0;
        for (cards::ActionSheet* m : page.window()->findChildren<cards::ActionSheet*>())
            n += m->isVisible() ? 1 : 0;
        return n;
    };
    ASSERT_TRUE(waitUntil([&] { return shownMenus() == 0; }));
    QTest::mouseDClick(more, Qt::LeftButton, {}, more->rect().center());
    settle();
    EXPECT_EQ(shownMenus(), 0);
    EXPECT_EQ(page.window()->findChildren<QWidget*>("shareSheet").size(), 1);
}

// A post without comments shows its empty comments right under "全部评论 (0)": the picture and its
// line stand at the top of the list, whole as soon as the header scrolls away. Before, centred in a
// list as tall as the page's view, they showed only the picture's top (a lone pink dot) under the
// tabs (screenshot: post_detail_no_comments.png).
TEST_F(DynamicDetail, APostWithoutCommentsShowsItsEmptyCommentsUnderTheTabs) {
    auto* c = open("21010", "16");
    DynamicDetailPage page(c);
    page.resize(420, 760);
    page.show();
    EmptyView* empty = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (EmptyView* e : page.commentLists()->findChildren<EmptyView*>())
            if (e->isVisibleTo(&page))
                empty = e;
        return empty != nullptr;
    }));
    QCoreApplication::processEvents();
    const auto onPage = [&](const QRectF& r) {
        return QRectF(QPointF(empty->mapTo(&page, r.topLeft().toPoint())), r.size());
    };
    const int listTop = page.commentLists()->mapTo(&page, QPoint()).y();
    EXPECT_NEAR(onPage(empty->pictureRect()).top() - listTop, 24, 1);
    QScrollBar* outer = page.scrollArea()->verticalScrollBar();
    ASSERT_GT(outer->maximum(), 0);
    outer->setValue(outer->maximum());
    QCoreApplication::processEvents();
    const QRectF title = onPage(empty->titleRect());
    EXPECT_EQ(page.commentLists()->mapTo(&page, QPoint()).y(), kPinnedListTop);
    EXPECT_LT(title.bottom(), kPinnedListTop + 240) << "the line under the picture is out of view";
    ASSERT_TRUE(
        waitUntil([&] { return kavri::testing::picturesSettled(&page); }, kavri::testing::kPicturesWaitMs));
    page.grab().save(kavri::testing::outputPath("post_detail_no_comments.png"));
}
