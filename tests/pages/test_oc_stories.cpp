// An OC's stories against the local service: the owner's story page and drafts, the story editor's
// limits, draft and publish, and the story detail with its series steps, like and comments.
#include "kavri_app/component/appbar/app_bars.h"
#include "kavri_app/component/logic/oc_story_logic.h"
#include "kavri_app/component/util/comment_actions.h"
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/models/paging_request.h"
#include "kavri_app/pages/home/oc/detail/oc_detail_logic.h"
#include "kavri_app/pages/home/oc/detail/oc_detail_view.h"
#include "kavri_app/pages/home/oc/oc_launchers.h"
#include "kavri_app/pages/home/oc/story/detail/comment_logic.h"
#include "kavri_app/pages/home/oc/story/detail/oc_story_detail_logic.h"
#include "kavri_app/pages/home/oc/story/oc_story_view.h"
#include "kavri_app/pages/home/oc/story/publish/publish_story_logic.h"
#include "kavri_app/service/api_service.h"
#include "kavri_app/service/api_service_oc.h"
#include "oc_fixture.h"
#include "support/long_text_checks.h"
#include "support/route_log.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace kavri;
using namespace kavri::testing;

namespace {

// Drives the editor, story wall, drafts page and story detail through their routes, then compares
// what the controllers hold, what the widgets show and what the local service was sent.
// openStory() brings a detail page to its loaded state, shown() reaches into the page on top, and
// heard() collects bus events, so it has to be called before the action that sends them. Where a
// test cares only about the destination, it puts a RouteLog in the container's Navigation slot,
// and taps are recorded instead of followed. Negative checks call settle() first, so late work has
// had its chance to appear.
class OcStories : public OcFixture {
protected:
    // The controller is looked up under id plus timeTag, so "4390" with the default tag is found
    // as "OCStoryDetailLogic43907". Opening one story twice in a test therefore needs different
    // tags. A missing controller gives null after a non-fatal failure, which is why callers assert
    // on the result; otherwise the wait lets them read story() straight away.
    OCStoryDetailLogic* openStory(const QString& id, const QString& timeTag = "7") {
        EXPECT_TRUE(
            navigator().toNamed("/oc/story/detail?id=" + id + "&timeTag=" + timeTag + "&tagName=阿离的小窝"));
        auto* c = di().find<OCStoryDetailLogic>("OCStoryDetailLogic" + id + timeTag);
        EXPECT_NE(c, nullptr);
        if (c) {
            EXPECT_TRUE(waitUntil([&] { return c->story().has_value(); }));
        }
        return c;
    }
    // Searches only the page on top, which matters because the editor and the detail page both
    // have a widget called "storyContents". A wrong name or widget type gives null, and most
    // callers use the result unchecked.
    template <class W> W* shown(const char* name) { return navigator().topPage()->findChild<W*>(name); }
    // The list is shared between the caller and the handler, so it stays valid for whichever of
    // them lives longer. The kinds are copied into a QList because the array behind an
    // initializer_list does not outlive the call, while the handler runs later.
    std::shared_ptr<QList<EventbusEntity>> heard(std::initializer_list<EventKind> kinds) {
        auto out = std::make_shared<QList<EventbusEntity>>();
        const QList<EventKind> wanted(kinds);
        EventBusUtils::instance().on(&listener, [out, wanted](const EventbusEntity& e) {
            if (wanted.contains(e.kind))
                out->append(e);
        });
        return out;
    }
    // Named as the subscriber in heard(). Being a member, it outlives the locals of a test body.
    QObject listener;
};

TEST_F(OcStories, TheEditorHoldsItsLimitsAndADraftKeepsItOpen) {
    ASSERT_TRUE(navigator().toNamed("/publish/story?name=白夜的星空&ocID=801"));
    auto* c = di().find<PublishStoryLogic>();
    ASSERT_NE(c, nullptr);
    auto* title = shown<QLineEdit>("storyTitle");
    auto* body = shown<QPlainTextEdit>("storyContents");
    // Forty characters go in and thirty stay. Reading them back from the field shows that the
    // limit also holds for text set by code, not just for typing.
    title->setText(QString(40, QChar(0x661F)));
    EXPECT_EQ(title->text().size(), 30);
    // Three characters too many: the controller keeps 5000 of the 5003, and the counter has to
    // agree with the controller.
    body->setPlainText(QString(5003, 'a'));
    EXPECT_EQ(c->contents().size(), 5000);
    EXPECT_EQ(shown<QLabel>("storyCounter")->text(), "5000/5000");
    body->setPlainText("雨下了一整夜。");

    // Who may see it: "5" turns the row red, the same choice again changes nothing.
    c->applyViewType("5");
    EXPECT_EQ(c->viewType(), "5");
    c->applyViewType("5");
    c->applyViewType("3");
    // "3" is not taken over. The earlier choice stays and is what the draft sends as viewType
    // below.
    EXPECT_EQ(c->viewType(), "5");

    auto added = heard({EventKind::storyManagementAdd});
    // Taken before the save, so that the comparison afterwards proves the editor neither closed
    // nor opened anything.
    const QStringList before = navigator().stack();
    EXPECT_TRUE(await(c->draft()));
    const QVariantMap draft = sent("SAVEOCSTORY");
    // The state tells the two kinds of save apart: "10" here for a draft, "2" in the publishing
    // test.
    EXPECT_EQ(draft.value("state"), "10");
    // The route brought no id, so none is sent. When an existing story is edited, the id comes in
    // with the route arguments and goes out with the save.
    EXPECT_FALSE(draft.contains("id"));
    EXPECT_EQ(draft.value("ocid"), "801");
    EXPECT_EQ(draft.value("viewType"), "5");
    EXPECT_TRUE(toastTexts().contains("已存储草稿"));
    // Without this pause a close or an event that comes a little late would slip past the two
    // checks below.
    settle();
    EXPECT_EQ(navigator().stack(), before);
    EXPECT_TRUE(added->isEmpty());
    // The draft is there for the drafts page.
    auto drafts = await(
        ocApi().ocTagsStoryWall(PagingParams::create("OCSTORYDRAFT", 1, {{"ocid", "801"}, {"keyword", ""}})));
    ASSERT_TRUE(drafts && drafts->list);
    EXPECT_EQ(drafts->list->first().Contents, QString("雨下了一整夜。"));
}

TEST_F(OcStories, LeavingTheEditorAsksFirstAndSavesNothing) {
    const int depth = int(navigator().stack().size());
    ASSERT_TRUE(navigator().toNamed("/publish/story?name=白夜的星空&ocID=801"));
    shown<QLineEdit>("storyTitle")->setText("没写完");
    // The back keys press the bar's arrow, which asks.
    navigator().goBack();
    ConfirmDialog* dialog = nullptr;
    // The predicate stores what it finds, so dialog is set as soon as the wait succeeds.
    ASSERT_TRUE(
        waitUntil([&] { return (dialog = navigator().view()->findChild<ConfirmDialog*>()) != nullptr; }));
    // The question alone closes nothing: the editor is still on the stack, and only the confirm
    // button brings the depth back.
    EXPECT_EQ(int(navigator().stack().size()), depth + 1);
    dialog->bar()->confirmButton()->click();
    ASSERT_TRUE(waitUntil([&] { return int(navigator().stack().size()) == depth; }));
    EXPECT_EQ(count("SAVEOCSTORY"), 0);
}

TEST_F(OcStories, PublishingClosesTheEditorHalfASecondAfterTheServerTookIt) {
    // The container owns the scheduler; timers is only a borrowed pointer, cast down to reach
    // advance(). It goes in before the editor opens, so that the closing delay runs on this clock
    // and not on real time.
    auto* timers =
        static_cast<ManualScheduler*>(di().put<Scheduler>(std::make_unique<ManualScheduler>(), {}, true));
    navigator();
    ASSERT_TRUE(navigator().toNamed("/publish/story?name=白夜的星空&ocID=801",
                                    {{"title", "旧标题"}, {"contents", "旧正文"}, {"id", "4501"}}));
    auto* c = di().find<PublishStoryLogic>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(shown<QLineEdit>("storyTitle")->text(), "旧标题");
    EXPECT_EQ(c->viewType(), "1"); // an edit starts public again
    auto added = heard({EventKind::storyManagementAdd});
    const int depth = int(navigator().stack().size());
    // One save at a time: the second tap is refused while the first is out.
    auto first = c->saveOCStory();
    // The first save has been started but not awaited, so this one meets it still under way and
    // gives false. The count of 1 below shows that the refused call sent nothing.
    EXPECT_FALSE(await(c->saveOCStory()));
    // The refusal must not disturb the save already running, which still has to succeed.
    EXPECT_TRUE(await(std::move(first)));
    const QVariantMap published = sent("SAVEOCSTORY");
    EXPECT_EQ(published.value("state"), "2");
    EXPECT_EQ(published.value("id"), "4501");
    EXPECT_EQ(count("SAVEOCSTORY"), 1);
    EXPECT_TRUE(toastTexts().contains("已提交审核发布"));
    ASSERT_TRUE(waitUntil([&] { return added->size() == 1; }));
    EXPECT_EQ(added->first().id(), "4501");
    // Stops one millisecond short of the delay, where the editor must still be open, then takes
    // the last one. A delay that is too short fails on the first check, one that is too long on
    // the second.
    timers->advance(PublishStoryLogic::closeDelayMs - 1);
    EXPECT_EQ(int(navigator().stack().size()), depth);
    timers->advance(1);
    ASSERT_TRUE(waitUntil([&] { return int(navigator().stack().size()) == depth - 1; }));
}

TEST_F(OcStories, TheStoryPageListsDraftsLinksAndEditsTheOcOfItsDetailPage) {
    // The detail page is opened first and stays underneath. Its controller is keyed by "801" and
    // "5", the same ocID and timeTag the story page gets, and the edit button further down needs
    // the character loaded there.
    ASSERT_TRUE(navigator().toNamed("/oc/detail/oc_detail", {{"id", "801"}, {"timeTag", "5"}}));
    auto* detail = di().find<OCDetailLogic>(OCDetailLogic::tagFor("801", "5"));
    ASSERT_TRUE(waitUntil([&] { return detail->model().has_value(); }));
    ASSERT_TRUE(navigator().toNamed("/oc/story?name=白夜的星空&ocID=801&timeTag=5"));
    auto* wall = di().find<OCStoryLogic>(OCStoryLogic::wallTag);
    ASSERT_NE(wall, nullptr);
    ASSERT_TRUE(waitUntil([&] { return wall->pagingState().dataList.size() == 10; }));
    EXPECT_EQ(sent("OCTAGSTORYWALL").value("ocid"), "801");
    EXPECT_EQ(sent("OCTAGSTORYWALL").value("keyword"), "");
    shoot(navigator().view(), "oc_story_wall.png");

    // From here on taps are only recorded, so the story page stays on top and shown() keeps
    // finding its buttons.
    RouteLog routes;
    di().putRef<Navigation>(&routes, {}, true);
    shown<QPushButton>("storyAll")->click();
    EXPECT_EQ(routes.routes.last(), "/topic/storyManagement?ocID=801");
    shown<QPushButton>("storyDrafts")->click();
    // The name travels percent-encoded as UTF-8: the first character, 白, becomes %E7%99%BD.
    EXPECT_EQ(routes.routes.last(),
              "/oc/story/draft?ocID=801&name=%E7%99%BD%E5%A4%9C%E7%9A%84%E6%98%9F%E7%A9%BA");
    shown<QPushButton>("storyPublishEntry")->click();
    EXPECT_EQ(routes.routes.last(),
              "/publish/story?name=%E7%99%BD%E5%A4%9C%E7%9A%84%E6%98%9F%E7%A9%BA&ocID=801");
    // "编辑资料" hands the detail page's character to the editor, hidden fields and all.
    shown<QPushButton>("storyEditOc")->click();
    EXPECT_EQ(routes.routes.last(), "/oc/add_oc");
    // The route itself carries no data, so the form is fetched from where the button left it. It
    // is optional and has to be checked before it is read.
    const std::optional<QVariantMap> form = takeOcEditArguments();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->value("isBirthdayHide"), "1");
    EXPECT_EQ(form->value("name"), "白夜");

    // The works sheet's two rows open the linking page in its two modes.
    const QList<cards::SheetEntry> works = storyWorksEntries("801");
    ASSERT_EQ(works.size(), 2);
    EXPECT_EQ(works[0].subtitle, "将已发布作品添加至角色档案中");
    works[0].act();
    // The value of old is an encoded empty JSON object, "{}". The second row, with type=0, has no
    // such parameter.
    EXPECT_EQ(routes.routes.last(), "/oc/detail/oc_detail_association_creation?type=1&ocid=801&old=%7B%7D");
    works[1].act();
    EXPECT_EQ(routes.routes.last(), "/oc/detail/oc_detail_association_creation?type=0&ocid=801");
}

TEST_F(OcStories, TheDraftsPageOpensADraftInTheEditorWithItsTexts) {
    ASSERT_TRUE(navigator().toNamed("/oc/story/draft?ocID=801&name=白夜的星空"));
    auto* drafts = di().find<OCStoryLogic>(OCStoryLogic::draftTag);
    ASSERT_NE(drafts, nullptr);
    ASSERT_TRUE(waitUntil([&] { return drafts->pagingState().dataList.size() == 3; }));
    EXPECT_EQ(sent("OCSTORYDRAFT").value("keyword"), "");
    // A copy, so the comparisons below do not depend on the list staying as it is.
    const OcStoryModel draft = drafts->pagingState().dataList.first();
    RouteLog routes;
    di().putRef<Navigation>(&routes, {}, true);
    auto* list = navigator().topPage()->findChild<QWidget*>("storyListRow");
    // The data can be there before the view has built its rows, so the lookup is repeated until a
    // row exists.
    ASSERT_TRUE(waitUntil(
        [&] { return (list = navigator().topPage()->findChild<QWidget*>("storyListRow")) != nullptr; }));
    // The point is relative to the row, 30 pixels in and 10 down. The row is the first one found,
    // which is why it is compared with the first draft.
    QTest::mouseClick(list, Qt::LeftButton, {}, QPoint(30, 10));
    ASSERT_EQ(routes.routes.size(), 1);
    EXPECT_EQ(routes.routes.last(),
              "/publish/story?name=%E7%99%BD%E5%A4%9C%E7%9A%84%E6%98%9F%E7%A9%BA&ocID=801");
    // The draft's id and title travel as arguments; the query names only the character and its
    // name.
    EXPECT_EQ(routes.arguments.last().value("id"), *draft.id);
    EXPECT_EQ(routes.arguments.last().value("title"), *draft.Title);
    // Leaving the page lets its list go.
    di().putRef<Navigation>(&navigator(), {}, true);
    navigator().back();
    ASSERT_TRUE(waitUntil([&] { return di().find<OCStoryLogic>(OCStoryLogic::draftTag) == nullptr; }));
}

TEST_F(OcStories, TheSeriesStepsMoveThePageAndItsComments) {
    OCStoryDetailLogic* c = openStory("4390");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->story()->CurStory, Count::of(1));
    EXPECT_EQ(c->story()->TotalStory, Count::of(13));
    EXPECT_EQ(shown<QLabel>("storyPlace")->text(), "1/13");
    auto* previous = shown<QLabel>("storyPrevious");
    EXPECT_EQ(previous->text(), "已在首篇");
    EXPECT_EQ(shown<QLabel>("storyNext")->text(), "下一篇");
    CommentLogic* comments = c->comments();
    ASSERT_NE(comments, nullptr);
    // The first page of comments has to be in before the requests are inspected and counted.
    ASSERT_TRUE(waitUntil([&] { return !comments->pagingState().isFirstLoad; }));
    EXPECT_EQ(sent("GETCOMMENTS").value("GroupId"), "ocStory");
    EXPECT_EQ(sent("GETCOMMENTS").value("ProId"), "4390");
    // Counted after loading, so any request caused by the tap on the disabled step would show as a
    // difference.
    const int details = count("OCSTORYDETAIL");
    QTest::mouseClick(previous, Qt::LeftButton);
    settle();
    EXPECT_EQ(count("OCSTORYDETAIL"), details); // the first story has no step back

    QTest::mouseClick(shown<QLabel>("storyNext"), Qt::LeftButton);
    // The step swaps the story inside the same controller, which was opened for 4390. No second
    // page is opened, and the same comment controller moves on to 4391.
    ASSERT_TRUE(waitUntil([&] { return c->story()->id == QString("4391"); }));
    EXPECT_EQ(shown<QLabel>("storyPrevious")->text(), "上一篇");
    ASSERT_TRUE(waitUntil([&] { return sent("GETCOMMENTS").value("ProId") == "4391"; }));
    EXPECT_EQ(comments->storyId(), "4391");
    // Exactly one: neither the first load nor the refused step back put up the overlay.
    EXPECT_EQ(feedback.loadings.size(), 1); // the step shows the loading overlay
    shoot(navigator().view(), "oc_story_detail.png");
    // A visitor's menu reports the story.
    QTest::mouseClick(shown<QWidget>("storyMore"), Qt::LeftButton);
    cards::ActionSheet* menu = nullptr;
    // Searched from the window rather than the page, since the sheet need not be a child of the
    // page.
    ASSERT_TRUE(waitUntil(
        [&] { return (menu = navigator().view()->window()->findChild<cards::ActionSheet*>()) != nullptr; }));
    EXPECT_EQ(menu->titles(), (QStringList{"举报", "取消"}));
    RouteLog routes;
    di().putRef<Navigation>(&routes, {}, true);
    menu->tapEntry(0);
    ASSERT_TRUE(waitUntil([&] { return !routes.routes.isEmpty(); }));
    // The report names 4391, the story now showing, not 4390, with which the page was opened.
    EXPECT_EQ(routes.routes.last(), "/complaints?type=story&id=4391&toUid=1000");
    di().putRef<Navigation>(&navigator(), {}, true);

    // The orders: the current one sends nothing, another starts again from its first page.
    const int pages = count("GETCOMMENTS");
    comments->setSort("new");
    settle();
    EXPECT_EQ(count("GETCOMMENTS"), pages);
    QTest::mouseClick(shown<QLabel>("storySort_hot"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return count("GETCOMMENTS") == pages + 1; }));
    EXPECT_EQ(sent("GETCOMMENTS").value("sort"), "hot");
}

// A story of a body's length (what a hostile answer's hundred thousand characters, or thousands of
// joined emoji, become where the record is read) is laid out once at each width the folding
// header asks about, however often it asks its height again.
TEST_F(OcStories, ALongStoryIsLaidOutOncePerWidth) {
    // The stored record serves as a template: each case replaces only its "Contents", so
    // everything else on the page stays the same.
    const QVariantMap seeded =
        await(ApiService::instance().call<QVariant>("OCSTORYDETAIL", {{"id", "4390"}}))->toMap();
    ASSERT_FALSE(seeded.isEmpty());
    int tag = 30;
    for (const auto& c : longTextCases("她在雨里走了很久，终于看见灯 ")) {
        QVariantMap raw = seeded;
        raw.insert("Contents", c.text);
        // Has to be set before the page opens, because the next detail request uses it up.
        service.answerOnce("OCSTORYDETAIL", raw);
        // The tag rises with each case, starting at "31", so the lookup cannot hit the controller
        // of an earlier round although the story id is the same.
        ASSERT_NE(openStory("4390", QString::number(++tag)), nullptr) << c.name;
        settle();
        auto* contents = shown<LongText>("storyContents");
        auto* bar = navigator().topPage()->findChild<SliverAppBar*>("storyAppBar");
        ASSERT_NE(bar, nullptr) << c.name;
        // The callback repeats the header's questions about its height; asking again at an
        // unchanged width must not lay the text out anew.
        expectLaidOutOncePerWidth(contents, c.text, c.name, [bar] {
            bar->maxExtent();
            bar->sizeHint();
        });
        navigator().back();
        settle();
    }
}

TEST_F(OcStories, AnAbsentNeighbourIsNoStep) {
    // The story sits in the middle of the series, 6 of 13, so both labels carry their ordinary
    // words. There is still nowhere to go: the previous id is absent and the next one is the text
    // "null".
    service.fault(
        {{"command", "OCSTORYDETAIL"},
         {"body", R"({"Result":1,"Message":"成功","Data":{"id":"4395","OCid":"700","Title":"无邻居",)"
                  R"("MemberId":"1000","CurStory":"6","TotalStory":"13","NextStoryId":"null"}})"},
         {"contentType", "application/json"}});
    OCStoryDetailLogic* c = openStory("4395");
    ASSERT_NE(c, nullptr);
    auto* previous = shown<QLabel>("storyPrevious");
    EXPECT_EQ(previous->text(), "上一篇"); // no "LastStoryId" at all
    EXPECT_EQ(shown<QLabel>("storyNext")->text(), "下一篇");
    const int details = count("OCSTORYDETAIL");
    QTest::mouseClick(previous, Qt::LeftButton);
    QTest::mouseClick(shown<QLabel>("storyNext"), Qt::LeftButton);
    settle();
    EXPECT_EQ(count("OCSTORYDETAIL"), details);
    EXPECT_EQ(shown<QLabel>("storyPlace")->text(), "6/13");
    // An absent id and "0" are no target, just like the "null" above; an ordinary id is.
    EXPECT_FALSE(OCStoryDetailLogic::canStepTo(std::nullopt));
    EXPECT_FALSE(OCStoryDetailLogic::canStepTo(QString("0")));
    EXPECT_TRUE(OCStoryDetailLogic::canStepTo(QString("4394")));
}

// The series place is two counts: one the server sent as no count shows no place, never the
// text that came ("abc/13", or a body's length of it).
TEST_F(OcStories, APlaceThatIsNoCountShowsNone) {
    // Letters, a negative number and a fraction. Each case has its own story id, which keeps the
    // controllers apart although the tag stays the same.
    const struct {
        const char* id;
        const char* sent;
    } cases[] = {{"4396", "abc"}, {"4397", "-1"}, {"4398", "1.5"}};
    // Inside the loop, sent is the text from the table and hides the fixture's function of that
    // name.
    for (const auto& [id, sent] : cases) {
        service.fault(
            {{"command", "OCSTORYDETAIL"},
             {"body", QString(R"({"Result":1,"Message":"成功","Data":{"id":"%1","OCid":"700",)"
                              R"("Title":"位置","MemberId":"1000","CurStory":"%2","TotalStory":"13"}})")
                          .arg(QString::fromLatin1(id), QString::fromLatin1(sent))},
             {"contentType", "application/json"}});
        OCStoryDetailLogic* c = openStory(QString::fromLatin1(id));
        ASSERT_NE(c, nullptr) << sent;
        // The total is a valid 13 in each case, yet the label stays blank: one unknown half is
        // enough to drop the whole place.
        EXPECT_FALSE(c->story()->CurStory.isKnown()) << sent;
        EXPECT_EQ(shown<QLabel>("storyPlace")->text(), "") << sent;
    }
}

TEST_F(OcStories, ALikeShowsAndIsAnnouncedOnlyAfterTheServerTookIt) {
    OCStoryDetailLogic* c = openStory("4391");
    ASSERT_NE(c, nullptr);
    // The starting state is noted rather than assumed, and the later expectations follow from it:
    // a story already liked loses one like, any other gains one.
    const bool liked = c->isLiked();
    const qint64 likes = c->likeCount();
    auto events = heard({EventKind::storyDetailLike, EventKind::notDynamicLike});
    // The refusal applies to the next like only; the tap further down goes through without the
    // fault being lifted.
    service.fault({{"command", "OCSTORYLIKE"}, {"body", R"({"Result":-1,"Message":"操作太频繁"})"}});
    EXPECT_FALSE(await(c->ocStoryLike()));
    settle();
    EXPECT_EQ(c->isLiked(), liked);
    EXPECT_EQ(c->likeCount(), likes);
    EXPECT_TRUE(events->isEmpty());

    QTest::mouseClick(shown<QWidget>("storyLike"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return events->size() == 2; }));
    EXPECT_EQ(c->isLiked(), !liked);
    EXPECT_EQ(c->likeCount(), likes + (liked ? -1 : 1));
    EXPECT_EQ(events->at(0).kind, EventKind::storyDetailLike);
    // The value is the new state: "0" when the like was withdrawn, "1" when it was given.
    EXPECT_EQ(events->at(0).value, QString(liked ? "0" : "1"));
    EXPECT_EQ(events->at(0).id(), "4391");
    EXPECT_EQ(events->at(1).kind, EventKind::notDynamicLike);
    EXPECT_EQ(events->at(1).id(), "4391");
}

TEST_F(OcStories, TheAuthorDeletesEveryCommentAsTheAuthor) {
    OCStoryDetailLogic* own = openStory("4505");
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(own->isAuthor());
    CommentLogic* comments = own->comments();
    ASSERT_TRUE(waitUntil([&] { return !comments->pagingState().dataList.isEmpty(); }));
    // The author's own comment too.
    ASSERT_TRUE(await(own->doComment(CommentDraft{"我自己的评论", {}, std::nullopt})));
    ASSERT_TRUE(waitUntil([&] {
        const QList<CommentsListModel>& list = comments->pagingState().dataList;
        return !list.isEmpty() && list.first().content == QString("我自己的评论");
    }));
    EXPECT_EQ(sent("ADDCONTACTS").value("GroupId"), "ocStory");
    EXPECT_EQ(sent("ADDCONTACTS").value("rid"), "");
    // The id is copied out, because the list changes once the comment is deleted.
    const QString mine = *comments->pagingState().dataList.first().rid;
    // Taken with the new comment already in the list, so a successful delete leaves exactly one
    // fewer.
    const qsizetype before = comments->pagingState().dataList.size();
    ASSERT_TRUE(await(own->doDeleteComment(mine)));
    // The command depends on who owns the story, not on who wrote the comment: the author's own
    // comment also goes through the author's command.
    EXPECT_EQ(count("AUTHORDELETECOMMENTS"), 1);
    EXPECT_EQ(count("DELETECOMMENTS"), 0);
    ASSERT_TRUE(waitUntil([&] { return comments->pagingState().dataList.size() == before - 1; }));

    OCStoryDetailLogic* other = openStory("4391", "8");
    ASSERT_NE(other, nullptr);
    EXPECT_FALSE(other->isAuthor());
    ASSERT_TRUE(await(other->doDeleteComment("4391000")));
    EXPECT_EQ(count("DELETECOMMENTS"), 1);
    // The counts run through the whole test, so this one staying at 1 shows that the visitor's
    // delete did not use the author's command.
    EXPECT_EQ(count("AUTHORDELETECOMMENTS"), 1);
}

TEST_F(OcStories, AVoiceCommentWhoseClipDidNotArriveIsNotSent) {
    OCStoryDetailLogic* c = openStory("4391");
    ASSERT_NE(c, nullptr);
    // The buffer is shared by the whole process, so it is emptied here and again at the end to
    // keep text from passing between tests.
    CommentInputBuffer::instance().clear();
    QFile clip(files.filePath("clip.m4a"));
    ASSERT_TRUE(clip.open(QIODevice::WriteOnly));
    clip.write("not really audio");
    // Closing writes the buffered bytes to disk, so the upload finds a complete file. What is in
    // it does not matter, since the upload is answered with status 500.
    clip.close();
    service.fault({{"path", "/upload2"}, {"status", 500}});
    EXPECT_FALSE(await(c->doComment(CommentDraft{"听听这段", {}, clip.fileName()})));
    EXPECT_EQ(count("ADDCONTACTS"), 0);
    EXPECT_TRUE(toastTexts().contains("语音上传失败，请重试"));
    // The typed text is kept although nothing was sent, so it need not be written again.
    EXPECT_EQ(CommentInputBuffer::instance().text, "听听这段");
    CommentInputBuffer::instance().clear();
}

TEST_F(OcStories, AStoryThatCannotBeLoadedClosesThePageOnce) {
    const int depth = int(navigator().stack().size());
    // Opened directly, because openStory() waits for a story that never arrives here.
    ASSERT_TRUE(navigator().toNamed("/oc/story/detail?id=9999&timeTag=3"));
    ASSERT_TRUE(waitUntil([&] { return int(navigator().stack().size()) == depth; }));
    // Leaves time for a second toast or another request to turn up, which the exact counts below
    // would catch.
    settle();
    EXPECT_EQ(toastTexts().count("当前故事不存在或者故事被删除"), 1);
    EXPECT_EQ(count("OCSTORYDETAIL"), 1);
}

TEST_F(OcStories, TheAuthorsMenuEditsAndDeletesAVisitorsReports) {
    OCStoryDetailLogic* own = openStory("4505");
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->editRoute(), "/publish/story?name=%E7%99%BD%E5%A4%9C%E7%9A%84%E6%98%9F%E7%A9%BA&ocID=801");
    EXPECT_EQ(own->editArguments().value("id"), "4505");
    auto deleted = heard({EventKind::storyManagementDelete});
    const int depth = int(navigator().stack().size());
    ASSERT_TRUE(await(own->ocStoryDelete()));
    EXPECT_EQ(sent("OCSTORYDELETE").value("ids"), "4505");
    // The event and the closing of the page are awaited together, so the test does not depend on
    // which comes first.
    ASSERT_TRUE(
        waitUntil([&] { return deleted->size() == 1 && int(navigator().stack().size()) == depth - 1; }));
    EXPECT_EQ(deleted->first().value, QString("0"));
    EXPECT_TRUE(toastTexts().contains("删除成功"));
}

} // namespace
