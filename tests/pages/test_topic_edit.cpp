// The topic information editor and its collaborator search against the local service: what a
// manager and a collaborator may change, what one "保存" sends, and what the topic then answers.
#include "kavri_app/models/record_hooks.h"
#include "kavri_app/models/topic_detail_model.h"
#include "kavri_app/pages/home/topic/detail/topic_handover.h"
#include "kavri_app/pages/home/topic/edit_information/search_collaborator_view.h"
#include "kavri_app/pages/home/topic/edit_information/topic_edit_information_logic.h"
#include "kavri_app/pages/home/topic/edit_information/topic_edit_information_view.h"
#include "kavri_app/service/api_service_topic.h"
#include "kavri_app/utils/value_util.h"
#include "pages/topic_pages_fixture.h"
#include "support/await.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

using namespace kavri;
using kavri::testing::await;
using kavri::testing::waitUntil;

namespace {

// Exercises the topic editor and the collaborator search that feeds it, from the arguments handed
// over on opening to what the service stores. The editor takes its arguments from a shared slot,
// not from the route, so openEditor fills the slot before it opens the page. Edits then stay in
// the logic until saveTopic sends them together, and the tests ask the service again to see what
// the topic became. The search view is tested by itself: it reports a picked member through a
// callback.
QVariantMap memberOf(const QString& id, const QString& name) {
    return {{"MemberId", id}, {"MemberFace", "avatar/" + id + ".png"}, {"MemberFirstName", name}};
}

class TopicEdit : public kavri::testing::TopicPagesFixture {
protected:
    // The collaborators given here are what the page starts with. They need not match the
    // service's own record of topic 300, which holds two whatever a test passes in.
    QVariantMap argumentsFor300(QVariantList collaborators) {
        return {{"collaborators", collaborators},
                {"subTopics", QVariantList{QVariantMap{{"id", "306"}, {"tName", "速写"}}}},
                {"tid", "300"},
                {"description", "每天一张"},
                {"image", "topic/banner_300.png"},
                {"name", "每日一画"},
                {"isSuper", false},
                {"isOC", false}};
    }
    TopicEditInformationView* openEditor(const QVariantMap& arguments) {
        // Filled before the route opens, because opening reads the slot and empties it. The
        // route's own arguments are left empty, so what the page shows must come from here.
        editInformationArguments() = arguments;
        auto* page =
            openRoute<TopicEditInformationView>("/topic/editInformation", PageName::TopicEditInformationView,
                                                BindingName::TopicEditInformationBinding, {});
        settle();
        return page;
    }
    static QStringList labelTexts(QWidget* w) {
        QStringList out;
        for (QLabel* l : w->findChildren<QLabel*>())
            if (l->isVisibleTo(w))
                out << l->text();
        return out;
    }
    static int visibleButtons(QWidget* w, const QString& text) {
        int n = 0;
        // A true match adds 1. Buttons inside a hidden parent do not count, so a "移除" that exists
        // but is not shown gives 0.
        for (QPushButton* b : w->findChildren<QPushButton*>())
            n += b->text() == text && b->isVisibleTo(w);
        return n;
    }
};

// The slot wins over the route and is emptied; a manager sees "/5" and may remove, a collaborator
// (below) sees the bare count, no "移除", no add hint, and the header does nothing.
TEST_F(TopicEdit, AManagerSeesTheLimitAndMayRemove) {
    // Neither of these members is the signed-in one, 10001, so the page treats the visitor as the
    // manager.
    const QVariantList two{memberOf("1103", "阿澈"), memberOf("1102", "柚子茶")};
    TopicEditInformationView* manager = openEditor(argumentsFor300(two));
    EXPECT_TRUE(editInformationArguments().isEmpty());
    EXPECT_TRUE(labelTexts(manager).contains("协助者(2/5)"));
    EXPECT_EQ(visibleButtons(manager, "移除"), 2);
    EXPECT_EQ(labelTexts(manager).count("点击此处添加 >"), 2); // sub-topics and collaborators
    EXPECT_TRUE(labelTexts(manager).contains("每天一张") || manager->logic()->description() == "每天一张");
    shot(manager, "topic_edit_information");
}

TEST_F(TopicEdit, ACollaboratorSeesTheTeamReadOnly) {
    // The signed-in member, 10001, is in the list, and that makes the page treat them as a
    // collaborator.
    TopicEditInformationView* helper =
        openEditor(argumentsFor300({memberOf("1103", "阿澈"), memberOf("10001", "墨舟演示")}));
    TopicEditInformationLogic* c = helper->logic();
    ASSERT_TRUE(c->isCollaborator());
    EXPECT_TRUE(labelTexts(helper).contains("协助者(2)"));
    EXPECT_EQ(visibleButtons(helper, "移除"), 0);
    EXPECT_EQ(labelTexts(helper).count("点击此处添加 >"), 1); // sub-topics only
    // The number of toasts is kept so that the refused calls below can be shown to be silent as
    // well as without effect.
    const int toasts = feedback.toasts.size();
    // Called directly, because the controls for it are not offered to a collaborator: the rule
    // must hold in the code behind them too.
    helper->addCollaborator();
    c->removeColl(0);
    EXPECT_EQ(c->collaborators().size(), 2);
    EXPECT_EQ(feedback.toasts.size(), toasts);
}

TEST_F(TopicEdit, TheCollaboratorListKeepsItsLimitAndEachMemberOnce) {
    TopicEditInformationView* page = openEditor(argumentsFor300({memberOf("1103", "阿澈")}));
    TopicEditInformationLogic* c = page->logic();
    // The same id as the member already in the list. It must be turned away with a toast and leave
    // the size at 1.
    Collaborator again = records::fromMap<Collaborator>(memberOf("1103", "阿澈"));
    c->setCollaborators(again);
    EXPECT_TRUE(toasted("请勿重复添加"));
    EXPECT_EQ(c->collaborators().size(), 1);
    // Four new ids on top of the one already there bring the list to exactly five, the highest
    // number allowed.
    for (const QString& id : {QString("20400"), QString("20401"), QString("20402"), QString("20403")})
        c->setCollaborators(records::fromMap<Collaborator>(memberOf(id, "成员" + id)));
    ASSERT_EQ(c->collaborators().size(), 5);
    settle();
    EXPECT_TRUE(labelTexts(page).contains("协助者(5/5)"));
    // At the limit the question itself answers false, and the member is told why by the toast
    // checked next.
    EXPECT_FALSE(c->mayAddCollaborator());
    EXPECT_TRUE(toasted("最多添加5名协作者"));
}

// A removal stays on the page until "保存": nothing is sent, and the topic page's record is not
// touched; "保存" with empty lists sends "" for both, and the header answers what was saved.
TEST_F(TopicEdit, SavingSendsTheEditsAndTheTopicAnswersThem) {
    TopicEditInformationView* page = openEditor(argumentsFor300({memberOf("1103", "阿澈")}));
    TopicEditInformationLogic* c = page->logic();
    c->removeColl(0);
    c->updateSubTopic({});
    EXPECT_TRUE(service.requestsFor("SAVETIPIC").isEmpty());
    // Read afresh from the service: the two stored collaborators are still there although the
    // page's own list is already empty.
    const std::optional<TopicDetailModel> before = await(topicApi().getTopicDetail("300"));
    ASSERT_TRUE(before);
    EXPECT_EQ(before->collaborators.value_or(QList<Collaborator>()).size(), 2);

    // The spy must exist before the save, since it records only signals emitted after it was made.
    QSignalSpy saved(c, &TopicEditInformationLogic::saved);
    // The two trailing spaces are there on purpose: they have to survive both the request and the
    // topic's later answer.
    c->setDescription("新的介绍  ");
    ASSERT_TRUE(await(c->saveTopic()));
    const QVariantMap sentFields = lastSent("SAVETIPIC");
    // An emptied list is sent as an empty text. The later read shows that the service takes this
    // as removing the sub-topics and the collaborators.
    EXPECT_EQ(sentFields.value("childTids"), "");
    EXPECT_EQ(sentFields.value("coadjutors"), "");
    EXPECT_EQ(sentFields.value("description"), "新的介绍  ");
    EXPECT_EQ(sentFields.value("tid"), "300");
    EXPECT_TRUE(toasted("编辑成功"));
    // One save gives one signal and one step back, so the topic page is told once.
    EXPECT_EQ(saved.size(), 1);
    EXPECT_EQ(opened.backs, 1);
    const std::optional<TopicDetailModel> after = await(topicApi().getTopicDetail("300"));
    ASSERT_TRUE(after);
    EXPECT_EQ(ValueUtil::orEmpty(after->description), "新的介绍  ");
    EXPECT_TRUE(after->collaborators.value_or(QList<Collaborator>()).isEmpty());
    EXPECT_TRUE(after->children.value_or(QList<SubTopic>()).isEmpty());
}

// A refused save keeps the page and its edits and says nothing of its own.
TEST_F(TopicEdit, ARefusedSaveKeepsThePage) {
    TopicEditInformationView* page = openEditor(argumentsFor300({}));
    // The refusal comes in the answer's body, not as a failed connection, and saveTopic still has
    // to report false.
    service.fault({{"command", "SAVETIPIC"}, {"body", R"({"Result":0,"Message":"保存失败"})"}});
    EXPECT_FALSE(await(page->logic()->saveTopic()));
    EXPECT_FALSE(toasted("编辑成功"));
    EXPECT_EQ(opened.backs, 0);
}

TEST_F(TopicEdit, TheOcNameShowsTheCharacterAlone) {
    QVariantMap a = argumentsFor300({});
    // The stored name carries the prefix "OC_"; the page shows what follows it, here "阿离的小窝".
    a.insert("name", "OC_阿离的小窝");
    a.insert("isOC", true);
    TopicEditInformationView* page = openEditor(a);
    EXPECT_EQ(page->logic()->shownName(), "阿离的小窝");
    EXPECT_TRUE(labelTexts(page).contains("阿离的小窝"));
}

// The keypad: digits append, "x" takes the last one (the only one leaves ""), search with an
// empty field clears the results; "粘贴" searches only with the keypad closed.
TEST_F(TopicEdit, TheCollaboratorSearchKeypadAndPaste) {
    QList<Collaborator> picked;
    auto* view = new SearchCollaboratorView([&picked](const Collaborator& c) { picked << c; });
    pages.emplace_back(view);
    view->resize(420, 860);
    view->show();
    settle();
    view->setPrice("2");
    view->setPrice("x");
    EXPECT_EQ(view->inputText(), "");
    // A delete on an empty field changes nothing, so the key may be pressed too often.
    view->setPrice("x");
    EXPECT_EQ(view->inputText(), "");
    for (const QString& k : {QString("2"), QString("0"), QString("4")})
        view->setPrice(k);
    view->showKeyboard(true);
    view->search();
    SearchCollaboratorLogic* list = view->logic();
    // Both conditions are needed: before the request starts nothing is loading yet, so isLoading
    // alone could end the wait too early.
    ASSERT_TRUE(waitUntil([list] { return !list->pagingState().isFirstLoad && !list->isLoading(); }));
    EXPECT_EQ(lastSent("MEMBERSWITHPAINTER").value("kw"), "204");
    EXPECT_EQ(lastSent("MEMBERSWITHPAINTER").value("type"), "member");
    EXPECT_EQ(list->pagingState().dataList.size(), 10);
    shot(view, "topic_search_collaborator");
    // Each "x" takes one digit, so "204" is gone after three rounds and the search below runs with
    // an empty field.
    while (!view->inputText().isEmpty())
        view->setPrice("x");
    view->search();
    EXPECT_TRUE(list->pagingState().dataList.isEmpty());

    QApplication::clipboard()->setText("20401");
    // The earlier search is already in the log, so the pastes are judged by how far the count
    // moves from here.
    const qsizetype asked = service.requestsFor("MEMBERSWITHPAINTER").size();
    view->paste();
    EXPECT_EQ(view->inputText(), "");
    EXPECT_EQ(service.requestsFor("MEMBERSWITHPAINTER").size(), asked);
    // With the keypad closed the same paste does three things: it opens the keypad, fills the
    // field and starts one search.
    view->showKeyboard(false);
    view->paste();
    EXPECT_TRUE(view->isKeyboardShown());
    EXPECT_EQ(view->inputText(), "20401");
    ASSERT_TRUE(waitUntil([&] { return service.requestsFor("MEMBERSWITHPAINTER").size() == asked + 1; }));
    // The request is logged before its answer has reached the list, so the list needs a wait of
    // its own.
    ASSERT_TRUE(waitUntil([list] { return !list->pagingState().isFirstLoad && !list->isLoading(); }));
    ASSERT_EQ(list->pagingState().dataList.size(), 1);
    // Picking hands the record to the callback and goes back once; the view keeps no choice to
    // confirm.
    view->pick(list->pagingState().dataList.first());
    ASSERT_EQ(picked.size(), 1);
    EXPECT_EQ(ValueUtil::orEmpty(picked.first().MemberId), "20401");
    EXPECT_EQ(opened.backs, 1);
}

// The signed-in member is never offered, even when the server lists them.
TEST_F(TopicEdit, TheSearchNeverOffersTheSignedInMember) {
    // The answer claims two rows and lists the signed-in member first, so the filter has to work
    // on the page's side.
    QVariantMap data{
        {"list",
         QVariantList{
             QVariantMap{{"mbr_id", "10001"}, {"mbr_FirstName", "墨舟演示"}, {"list", QVariantList{}}},
             QVariantMap{{"mbr_id", "10012"}, {"mbr_FirstName", "别人"}, {"list", QVariantList{}}}}},
        {"page", 1},
        {"totalPages", 1},
        {"row_count", "2"}};
    // Prepared before the search starts, as it replaces the answer to the next request of this
    // command.
    service.answerOnce("MEMBERSWITHPAINTER", data);
    auto* view = new SearchCollaboratorView({});
    pages.emplace_back(view);
    view->setPrice("1");
    view->search();
    SearchCollaboratorLogic* list = view->logic();
    ASSERT_TRUE(waitUntil([list] { return !list->pagingState().isFirstLoad && !list->isLoading(); }));
    // Two members came in and one is left, so 10001 was dropped from the list itself and not
    // merely hidden.
    ASSERT_EQ(list->pagingState().dataList.size(), 1);
    EXPECT_EQ(ValueUtil::orEmpty(list->pagingState().dataList.first().mbr_id), "10012");
}

} // namespace

// The cover goes up under "图片上传中..." and the stored address is what "保存" sends; a failed
// upload keeps the cover the topic had.
TEST_F(TopicEdit, ACoverIsUploadedUnderItsMessageAndAFailedUploadKeepsTheOldOne) {
    TopicEditInformationView* page = openEditor(argumentsFor300({}));
    TopicEditInformationLogic* c = page->logic();
    QImage picture(60, 40, QImage::Format_RGB32);
    // A small picture is drawn and encoded in memory, so the upload gets real PNG bytes without a
    // file on disk.
    picture.fill(QColor(200, 120, 80));
    QByteArray png;
    QBuffer buffer(&png);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    ASSERT_TRUE(picture.save(&buffer, "PNG"));
    // Uploads are counted by their path. A failed attempt is counted too, which shows that it did
    // reach the service.
    const auto uploads = [this] {
        int n = 0;
        for (const QVariant& r : service.requests())
            n += r.toMap().value("path") == "/upload2";
        return n;
    };

    // This fault is spent on the first upload: the second one below succeeds without it being
    // lifted.
    service.fault({{"path", "/upload2"}, {"status", 500}});
    await(c->upLoadCover(png));
    EXPECT_EQ(uploads(), 1);
    EXPECT_EQ(c->image(), "topic/banner_300.png");
    // The uploading state must end after a failure too; if it stayed set, the page would go on
    // looking busy.
    EXPECT_FALSE(c->isUploading());

    // The failed attempt may have shown the message as well. Clearing the list makes the check
    // below count the second upload alone.
    feedback.loadings.clear();
    await(c->upLoadCover(png));
    EXPECT_EQ(uploads(), 2);
    EXPECT_EQ(feedback.loadings, QStringList{"图片上传中..."});
    // The address is made by the service, so the test checks only that there is one and that it
    // differs from the old cover.
    const QString stored = c->image();
    EXPECT_FALSE(stored.isEmpty());
    EXPECT_NE(stored, "topic/banner_300.png");
    ASSERT_TRUE(await(c->saveTopic()));
    EXPECT_EQ(lastSent("SAVETIPIC").value("image"), stored);
}
