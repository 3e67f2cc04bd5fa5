// Project communication of a campaign against the local service: the tab the route names, the
// discussion posted, answered, liked and deleted by role with every effect kept by the service,
// voice clips, the progress updates liked and deleted, the reviews, and two copies of the page
// kept apart. Screenshots in build/test_output (crowd_communication_*.png).
#include "kavri_app/component/util/comment_actions.h"
#include "kavri_app/component/widgets/comments_card.h"
#include "kavri_app/component/widgets/star_rating.h"
#include "kavri_app/pages/home/chowk/crowdfunding/communication/crowd_project_communication_logic.h"
#include "kavri_app/pages/home/chowk/crowdfunding/communication/crowd_project_communication_view.h"
#include "kavri_app/pages/home/chowk/crowdfunding/review/crowd_review_page.h"
#include "kavri_app/platform/platform_folders.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/utils/value_util.h"
#include "pages/post_fixture.h"
#include "support/pictures_settled.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QStackedWidget>

using namespace kavri;
using namespace kavri::testing;

namespace {

// Fixture for the page's tests. Its helpers go through the same page registry a route uses, then
// wait on the controllers' paging state and read back what the local service received. The `id`
// and `timeTag` pair names one copy of the page, so two opens with different pairs get controllers
// of their own.
class CrowdCommunication : public PostFixture {
protected:
    // The page's controllers for one campaign, as the route registers them.
    CrowdProjectCommunicationLogic* open(const QString& id, const QString& timeTag,
                                         const QString& index = {}) {
        RouteInfo r;
        // The counter starts at 0 with the fixture, which the test framework builds anew for each
        // test, so the first route of a test has id 1 and later ones never share an id.
        r.id = ++routes;
        r.name = "/chowk/crowdfunding/projectCommunication";
        r.parameters.insert("id", id);
        r.parameters.insert("timeTag", timeTag);
        // An empty index is left off the route altogether, so passing "" tests a missing parameter
        // and not a blank one.
        if (!index.isEmpty())
            r.parameters.insert("index", index);
        // The binding has to run before the lookup below, because it registers the controllers
        // under the tag that `find` asks for. The tag must be built from the same `id` and
        // `timeTag` as the route.
        PageRegistry::instance().binding(BindingName::CrowdProjectCommunicationBinding)(r);
        return di().find<CrowdProjectCommunicationLogic>(
            crowdCommunicationTag("CrowdProjectCommunicationLogic", id, timeTag));
    }
    std::unique_ptr<CrowdProjectCommunicationView> view(const QString& id, const QString& timeTag,
                                                        const QString& index = {}) {
        RouteInfo r;
        r.id = ++routes;
        r.parameters.insert("id", id);
        r.parameters.insert("timeTag", timeTag);
        if (!index.isEmpty())
            r.parameters.insert("index", index);
        // As in `open`, the binding comes first so that the page finds its controllers. The caller
        // owns the page that comes back, and the cast is unchecked, so the registry entry must
        // build this very type.
        PageRegistry::instance().binding(BindingName::CrowdProjectCommunicationBinding)(r);
        return std::unique_ptr<CrowdProjectCommunicationView>(static_cast<CrowdProjectCommunicationView*>(
            PageRegistry::instance().page(PageName::CrowdProjectCommunicationView)(r)));
    }
    // A null controller gives false at once instead of a crash. Both flags are needed: the first
    // load must have ended and no request may be running, otherwise the rows and the total could
    // still change under the checks.
    template <class C> static bool loaded(C* c) {
        return c && waitUntil([c] { return !c->pagingState().isFirstLoad && !c->isLoading(); });
    }
    // Waits for the discussion's next answer after `before` GETCOMMENTS requests.
    bool reloaded(CrowdCommentLogic* list, qsizetype before) {
        // `before` must be counted ahead of the action that triggers the reload. The count alone
        // would be met as soon as the request reaches the service, and `isLoading` alone could be
        // false before the reload has begun; together they mean the new answer is in.
        return waitUntil(
            [&] { return service.requestsFor("GETCOMMENTS").size() > before && !list->isLoading(); });
    }
    // Reads the newest request of that command, so at least one must have been sent: `last()` may
    // not be called on an empty list.
    QVariantMap lastSent(const QString& command) {
        return sentCommandParams(service.requestsFor(command).last(), command);
    }
    // Writes 4096 filler bytes, which is enough for an upload but is not playable audio. The file
    // is flushed and closed when `f` goes out of scope, before the caller uses the path.
    QString clipFile(const QString& name) {
        const QString folder = platformFolders().applicationTemporary() + "/voice";
        QDir().mkpath(folder);
        QFile f(folder + "/" + name);
        f.open(QIODevice::WriteOnly);
        f.write(QByteArray(4096, 'v'));
        return f.fileName();
    }
    // Ids in the order of the rows loaded so far, so a position such as `first()` or `at(2)`
    // matches the row on the page.
    static QStringList rids(CrowdCommentLogic* list) {
        QStringList out;
        for (const CommentsListModel& c : list->pagingState().dataList)
            out << ValueUtil::orEmpty(c.rid);
        return out;
    }
    // The pointer leads into the controller's own list and is good only until that list changes.
    // Look the comment up again after a reload; null means it is not among the loaded rows.
    static const CommentsListModel* comment(CrowdCommentLogic* list, const QString& rid) {
        for (const CommentsListModel& c : list->pagingState().dataList)
            if (ValueUtil::orEmpty(c.rid) == rid)
                return &c;
        return nullptr;
    }
    // Builds the card's menu entries from the data and options alone, so a test can check what a
    // role is offered without showing a card.
    static QStringList entryTitles(const CommentsListModel& c, const CommentsCardOptions& o) {
        QStringList out;
        for (const cards::SheetEntry& e : CommentsCard::sheetEntries(c, o, nullptr))
            out << e.title;
        return out;
    }
    int routes = 0;
};

void shootCommunication(QWidget& w, const QString& name) {
    w.show();
    // The cards ask for their pictures on the turn after their first paint.
    for (int turn = 0; turn < 3; ++turn)
        QCoreApplication::processEvents();
    // A timeout is recorded as a failure but does not stop the function, so the screenshot is
    // still taken and shows what was missing.
    EXPECT_TRUE(waitUntil([&] { return picturesSettled(&w); }, kPicturesWaitMs));
    EXPECT_TRUE(w.grab().save(QStringLiteral(KAVRI_TEST_OUTPUT_DIR "/") + name + QStringLiteral(".png")));
}

} // namespace

TEST_F(CrowdCommunication, OpensOnTheTabTheRouteNames) {
    // "7" is outside the three tabs and "x" is no number; both fall back to tab 0, as does a route
    // without an index.
    const struct {
        const char* index;
        int tab;
    } cases[] = {{"", 0}, {"1", 1}, {"2", 2}, {"7", 0}, {"x", 0}};
    int n = 0;
    for (const auto& c : cases) {
        // The running number gives tags tab0 to tab4. With a repeated tag, the lookup could hand
        // back the controller of an earlier case, with its tab already set.
        auto* logic = open("31", QString("tab%1").arg(n++), c.index);
        ASSERT_NE(logic, nullptr);
        EXPECT_EQ(logic->tab(), c.tab) << c.index;
    }
}

TEST_F(CrowdCommunication, ThreeTabsShowTheirListsAndTwoCopiesStayApart) {
    auto page = view("45", "1", "1");
    CrowdProjectCommunicationLogic* logic = page->logic();
    ASSERT_TRUE(logic);
    EXPECT_EQ(page->pages()->currentIndex(), 1);
    // The role is settled only once the initiator is known, so this wait has to come before
    // `isInitiator` is checked.
    ASSERT_TRUE(waitUntil([&] { return logic->initiatorKnown(); }));
    EXPECT_EQ(logic->initiatorId(), "10001");
    EXPECT_TRUE(logic->isInitiator());
    ASSERT_TRUE(loaded(logic->comments()) && loaded(logic->dynamics()) && loaded(logic->reviews()));
    ASSERT_NE(page->discussionList(), nullptr);
    EXPECT_EQ(page->commentField()->text(), "发表一下你对项目的看法吧~");
    // The total is text from the service and counts the whole discussion, while the list holds
    // just the first page: 10 of 22.
    EXPECT_EQ(logic->comments()->pagingState().total, "22");
    EXPECT_EQ(logic->comments()->pagingState().dataList.size(), 10);
    EXPECT_EQ(logic->dynamics()->pagingState().total, "12");
    EXPECT_FALSE(logic->reviews()->pagingState().dataList.isEmpty());
    // The initiator's replies carry the mark the cards show as "发起人".
    bool marked = false;
    // `relist` is optional, so a comment without replies counts as an empty list. One reply whose
    // writer and `authorMemberId` are both 10001 is enough.
    for (const CommentsListModel& c : logic->comments()->pagingState().dataList)
        for (const CommentsListReplyModel& r : c.relist.value_or(QList<CommentsListReplyModel>()))
            marked = marked || (ValueUtil::orEmpty(r.mbr_id) == "10001" &&
                                ValueUtil::orEmpty(r.authorMemberId) == "10001");
    EXPECT_TRUE(marked);
    page->resize(440, 900);
    shootCommunication(*page, "crowd_communication_discussion");
    page->tabButton(0)->click();
    EXPECT_EQ(logic->tab(), 0);
    ASSERT_TRUE(loaded(logic->dynamics()));
    EXPECT_EQ(page->pages()->currentIndex(), 0);
    shootCommunication(*page, "crowd_communication_updates");
    page->tabButton(2)->click();
    shootCommunication(*page, "crowd_communication_reviews");
    // Stars filled to the review's "Star": "4.5" shows four and a half.
    QList<double> stars;
    // `findChildren` also returns cards that are hidden, so the filter keeps those visible within
    // the page. The comparisons below can be exact because 4.5 and 4.0 have exact binary forms.
    for (CrowdReviewCard* card : page->findChildren<CrowdReviewCard*>())
        if (card->isVisibleTo(page.get()))
            stars << card->stars()->shown();
    EXPECT_TRUE(stars.contains(4.5));
    EXPECT_TRUE(stars.contains(4.0));

    // A second copy for another campaign has lists of its own.
    auto other = view("31", "2");
    CrowdProjectCommunicationLogic* second = other->logic();
    ASSERT_TRUE(second && second != logic);
    EXPECT_EQ(second->tab(), 0);
    ASSERT_TRUE(waitUntil([&] { return second->initiatorKnown(); }));
    EXPECT_FALSE(second->isInitiator());
    ASSERT_TRUE(loaded(second->comments()));
    EXPECT_NE(second->comments(), logic->comments());
    EXPECT_EQ(second->comments()->pagingState().total, "12");
    // Checked after the second copy has loaded its 12, to show that its answer did not land in the
    // first copy's list.
    EXPECT_EQ(logic->comments()->pagingState().total, "22");
    EXPECT_NE(rids(second->comments()).first(), rids(logic->comments()).first());
}

TEST_F(CrowdCommunication, CommentsAndRepliesAreSentKeptAndReloadedFromTheFirstPage) {
    auto* logic = open("31", "c");
    ASSERT_TRUE(waitUntil([&] { return logic->initiatorKnown(); }));
    CrowdCommentLogic* list = logic->comments();
    ASSERT_TRUE(loaded(list));
    // The second page brings the list from 10 to 12 rows. Without it, the later return to 10 rows
    // could not show that the list had started again.
    await(list->loadMoreData());
    ASSERT_EQ(list->pagingState().dataList.size(), 12);

    // Nothing to post: no request, no reload.
    qsizetype asked = service.requestsFor("GETCOMMENTS").size();
    // The text "null" counts as no content, just like an empty one.
    EXPECT_FALSE(await(logic->doComment({}, "null", std::nullopt)));
    EXPECT_EQ(feedback.toasts.last().text, "内容多一点~");
    EXPECT_TRUE(service.requestsFor("ADDCONTACTS").isEmpty());
    // The buffer is one shared instance, not part of a page copy, so text left in it would carry
    // over into later posts and tests.
    CommentInputBuffer::instance().clear();

    // A new comment: empty "rid", "GroupId" "crowds"; the list starts again at page 1 with it on top.
    asked = service.requestsFor("GETCOMMENTS").size();
    EXPECT_TRUE(await(logic->doComment({}, "期待实体书！", std::nullopt)));
    EXPECT_EQ(lastSent("ADDCONTACTS").value("rid"), "");
    EXPECT_EQ(lastSent("ADDCONTACTS").value("GroupId"), "crowds");
    EXPECT_EQ(lastSent("ADDCONTACTS").value("proid"), "31");
    // `doComment` can finish before the list has its new rows, so the reload is waited for
    // separately.
    ASSERT_TRUE(reloaded(list, asked));
    EXPECT_EQ(sentCommandParams(service.requestsFor("GETCOMMENTS").last(), "GETCOMMENTS").value("page"), 1);
    // 12 comments and the new one make 13, while the rows drop from 12 to 10 because only page 1
    // is loaded again.
    EXPECT_EQ(list->pagingState().total, "13");
    ASSERT_EQ(list->pagingState().dataList.size(), 10);
    const CommentsListModel& mine = list->pagingState().dataList.first();
    EXPECT_EQ(ValueUtil::orEmpty(mine.content), "期待实体书！");
    EXPECT_EQ(ValueUtil::orEmpty(mine.isMyself), "1");

    // A reply names the comment it answers and shows under it after the reload.
    const QString answered = rids(list).at(2);
    asked = service.requestsFor("GETCOMMENTS").size();
    EXPECT_TRUE(await(logic->doComment({}, "同问发货时间", std::nullopt, answered)));
    EXPECT_EQ(lastSent("ADDCONTACTS").value("rid"), answered);
    ASSERT_TRUE(reloaded(list, asked));
    // Looked up afresh, since the reload has replaced the rows.
    const CommentsListModel* parent = comment(list, answered);
    ASSERT_TRUE(parent);
    bool shown = false;
    for (const CommentsListReplyModel& r : parent->relist.value_or(QList<CommentsListReplyModel>()))
        shown = shown || ValueUtil::orEmpty(r.content) == "同问发货时间";
    EXPECT_TRUE(shown);

    // Only a mention is sent; a refusal still reloads the list.
    const QVariantList mention{QVariantMap{{"id", "20017"}, {"firstName", "星野工作室"}}};
    EXPECT_TRUE(await(logic->doComment(mention, "", std::nullopt)));
    EXPECT_EQ(lastSent("ADDCONTACTS").value("aites").toList().size(), 1);
    // The service answers, but with "Result" 0, so this is a refusal and not a failed connection.
    // The refused text stays in the input buffer, as checked below.
    service.fault({{"command", "ADDCONTACTS"}, {"body", R"({"Result":0,"Message":"评论太频繁"})"}});
    asked = service.requestsFor("GETCOMMENTS").size();
    EXPECT_FALSE(await(logic->doComment({}, "太快了", std::nullopt)));
    EXPECT_TRUE(reloaded(list, asked));
    EXPECT_EQ(CommentInputBuffer::instance().text, "太快了");
    CommentInputBuffer::instance().clear();
}

TEST_F(CrowdCommunication, AVoiceClipGoesUpFirstAndAFailedUploadSendsNothing) {
    auto* logic = open("31", "v");
    ASSERT_TRUE(loaded(logic->comments()));
    EXPECT_TRUE(await(logic->doComment({}, "", clipFile("crowd_voice_1.m4a"))));
    EXPECT_EQ(lastSent("ADDCONTACTS").value("content"), "");
    const QString clip = lastSent("ADDCONTACTS").value("image").toString();
    EXPECT_FALSE(clip.isEmpty());
    // The uploaded clip's address serves as the marker. The old first row does not carry it, so
    // the wait cannot end on the list from before the reload, and the check for an empty list
    // guards `first()`.
    ASSERT_TRUE(waitUntil([&] {
        return !logic->comments()->isLoading() && !logic->comments()->pagingState().dataList.isEmpty() &&
               ValueUtil::orEmpty(logic->comments()->pagingState().dataList.first().ImageUrl) == clip;
    }));

    const qsizetype sent = service.requestsFor("ADDCONTACTS").size();
    // Only the upload fails here. The count taken above must stay the same, which shows that the
    // text is not posted without its clip; both the local file and the text are kept.
    service.fault({{"path", "/upload2"}, {"status", 500}});
    const QString kept = clipFile("crowd_voice_2.m4a");
    EXPECT_FALSE(await(logic->doComment({}, "听听这段试听", kept)));
    EXPECT_EQ(service.requestsFor("ADDCONTACTS").size(), sent);
    EXPECT_EQ(feedback.toasts.last().text, "语音上传失败，请重试");
    EXPECT_TRUE(QFile::exists(kept));
    EXPECT_EQ(CommentInputBuffer::instance().text, "听听这段试听");
    CommentInputBuffer::instance().clear();
}

TEST_F(CrowdCommunication, TheInitiatorDeletesAnyCommentAsTheAuthor) {
    auto* logic = open("45", "d");
    ASSERT_TRUE(waitUntil([&] { return logic->initiatorKnown(); }));
    CrowdCommentLogic* list = logic->comments();
    ASSERT_TRUE(loaded(list));
    CommentsCardOptions o;
    o.isOwner = logic->isInitiator();
    // The handler does nothing because only the titles of the entries are read.
    o.onDelete = [](QString) -> QCoro::Task<void> { co_return; };
    // A copy, not a reference, because the reload after the deletion replaces the rows.
    const CommentsListModel someone = list->pagingState().dataList.first();
    // The comment must belong to someone else; otherwise the delete entry could come from
    // authorship and would say nothing about the initiator's role.
    ASSERT_NE(ValueUtil::orEmpty(someone.isMyself), "1");
    EXPECT_TRUE(entryTitles(someone, o).contains("删除评论"));

    const QString rid = ValueUtil::orEmpty(someone.rid);
    const qsizetype asked = service.requestsFor("GETCOMMENTS").size();
    EXPECT_TRUE(await(logic->doDeleteComment(rid)));
    EXPECT_TRUE(service.requestsFor("DELETECOMMENTS").isEmpty());
    EXPECT_EQ(lastSent("AUTHORDELETECOMMENTS").value("rid"), rid);
    ASSERT_TRUE(reloaded(list, asked));
    EXPECT_FALSE(rids(list).contains(rid));
    // 22 comments less the deleted one.
    EXPECT_EQ(list->pagingState().total, "21");
}

TEST_F(CrowdCommunication, ABackerDeletesOnlyHisOwnCommentsWithTheOrdinaryCommand) {
    auto* logic = open("31", "b");
    ASSERT_TRUE(waitUntil([&] { return logic->initiatorKnown(); }));
    EXPECT_FALSE(logic->isInitiator());
    CrowdCommentLogic* list = logic->comments();
    ASSERT_TRUE(loaded(list));
    CommentsCardOptions o;
    o.isOwner = logic->isInitiator();
    o.onDelete = [](QString) -> QCoro::Task<void> { co_return; };
    QString own, other;
    for (const CommentsListModel& c : list->pagingState().dataList) {
        const bool mine = ValueUtil::orEmpty(c.isMyself) == "1";
        // Checks both directions: the entry is there on the member's own comments and absent on
        // the others. The comment's id is printed on a mismatch.
        EXPECT_EQ(entryTitles(c, o).contains("删除评论"), mine) << ValueUtil::orEmpty(c.rid).toStdString();
        (mine ? own : other) = ValueUtil::orEmpty(c.rid);
    }
    // The loop keeps the last comment of each kind, and the steps below need one of both.
    ASSERT_FALSE(own.isEmpty());
    ASSERT_FALSE(other.isEmpty());

    // The service itself refuses another member's comment; the list stays as it was.
    const QStringList before = rids(list);
    EXPECT_FALSE(await(logic->doDeleteComment(other)));
    EXPECT_EQ(rids(list), before);

    const qsizetype asked = service.requestsFor("GETCOMMENTS").size();
    EXPECT_TRUE(await(logic->doDeleteComment(own)));
    EXPECT_TRUE(service.requestsFor("AUTHORDELETECOMMENTS").isEmpty());
    EXPECT_EQ(lastSent("DELETECOMMENTS").value("rid"), own);
    ASSERT_TRUE(reloaded(list, asked));
    EXPECT_FALSE(rids(list).contains(own));
    // Removing a row can only move the others up, so this comment is still on the first page after
    // the reload.
    EXPECT_TRUE(rids(list).contains(other));
}

TEST_F(CrowdCommunication, LikesAreKeptAndTheLastUpdateLeavesAnEmptyList) {
    auto* logic = open("43", "l");
    CrowdCommentLogic* comments = logic->comments();
    CrowdDynamicLogic* updates = logic->dynamics();
    ASSERT_TRUE(loaded(comments) && loaded(updates));

    // Copied so that the count from before the like survives the refresh.
    const CommentsListModel first = comments->pagingState().dataList.first();
    const QString rid = ValueUtil::orEmpty(first.rid);
    const qint64 likes = first.up_num.text().toLongLong();
    EXPECT_TRUE(await(logic->doLikeComment(rid)));
    EXPECT_EQ(lastSent("REVIEWUP").value("rid"), rid);
    // The mark is already set on the loaded row, before any reload. The refresh that follows then
    // shows that the service kept the like, with the count one higher.
    EXPECT_EQ(ValueUtil::orEmpty(comment(comments, rid)->isUpReview), "1");
    await(comments->refreshData());
    ASSERT_TRUE(comment(comments, rid));
    EXPECT_EQ(comment(comments, rid)->up_num.text().toLongLong(), likes + 1);
    EXPECT_EQ(ValueUtil::orEmpty(comment(comments, rid)->isUpReview), "1");

    // This must be the campaign's only update, so that deleting it brings the total from "1" to
    // "0".
    ASSERT_EQ(updates->pagingState().total, "1");
    const DynamicListModel post = updates->pagingState().dataList.first();
    const QString postId = ValueUtil::orEmpty(post.ProId);
    const qint64 ups = post.UpNum.text().toLongLong();
    EXPECT_TRUE(await(logic->doLike(postId)));
    EXPECT_EQ(lastSent("PRODUCTSUP").value("proid"), postId);
    EXPECT_EQ(ValueUtil::orEmpty(updates->pagingState().dataList.first().up_on), "on");
    await(updates->refreshData());
    EXPECT_EQ(updates->pagingState().dataList.first().UpNum.text().toLongLong(), ups + 1);

    // The initiator's own update goes; the list is empty with a total of "0", also after a reload.
    EXPECT_TRUE(await(logic->doDeleteDynamic(postId)));
    EXPECT_TRUE(updates->pagingState().dataList.isEmpty());
    EXPECT_EQ(updates->pagingState().total, "0");
    await(updates->refreshData());
    EXPECT_TRUE(updates->pagingState().dataList.isEmpty());
}

TEST_F(CrowdCommunication, AnUnreadableTotalCountsAsOneWhenAnUpdateGoes) {
    auto* logic = open("31", "t");
    CrowdDynamicLogic* updates = logic->dynamics();
    ASSERT_TRUE(loaded(updates));
    ASSERT_EQ(updates->pagingState().dataList.size(), 3);
    const QString id = ValueUtil::orEmpty(updates->pagingState().dataList.at(1).ProId);
    // Written straight into the controller's paging state to stand for a total that cannot be read
    // as a number.
    updates->pagingState().total = "null";
    // Called directly, so only the local effect on the list is tested and no request to the
    // service is needed.
    updates->onDeleteDynamic(id);
    // The unreadable total is taken as 1, and 1 less 1 gives "0", even though two of the three
    // rows remain. The total is not counted from the rows.
    EXPECT_EQ(updates->pagingState().total, "0");
    ASSERT_EQ(updates->pagingState().dataList.size(), 2);
    for (const DynamicListModel& p : updates->pagingState().dataList)
        EXPECT_NE(ValueUtil::orEmpty(p.ProId), id);
    // Someone else's update is refused by the service and stays.
    EXPECT_FALSE(
        await(logic->doDeleteDynamic(ValueUtil::orEmpty(updates->pagingState().dataList.first().ProId))));
    EXPECT_EQ(updates->pagingState().dataList.size(), 2);
}
