// The report form and the invitation campaign against the local service: the form's checks,
// picture slots and single submission, the report as the service records it; the campaign's
// tabs, counters, record, bind and claim, each kept by the service; screenshots of both.
#include "kavri_app/component/dialogs/identity_dialogs.h"
#include "kavri_app/component/list/virtual_list_view.h"
#include "kavri_app/component/widgets/commerce/tipping_cards.h"
#include "kavri_app/pages/home/complaints/complaints_controller.h"
#include "kavri_app/pages/home/complaints/complaints_page.h"
#include "kavri_app/pages/home/invitation_activity/invitation_activity_logic.h"
#include "kavri_app/pages/home/invitation_activity/invitation_activity_view.h"
#include "kavri_app/platform/image_file_dialog.h"
#include "kavri_app/utils/value_util.h"
#include "pages/post_fixture.h"
#include "support/window_layers.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

using namespace kavri;
using kavri::testing::await;
using kavri::testing::newestOpened;
using kavri::testing::waitUntil;

namespace {

// Answers every pick at once with whatever `answer` holds, ignoring the flag it is given. Set
// `answer` before calling pickMultiImage; it stays in force for later picks until it is changed.
struct PickedPictures final : ImageFileDialog {
    QStringList answer;
    QStringList openImages(bool) override { return answer; }
};

// Each test puts its controller or logic in di() and parents its page to `window`. The pages keep
// raw pointers to those objects, which decides the order in TearDown.
class ReportAndInvitation : public kavri::testing::PostFixture {
protected:
    void SetUp() override {
        PostFixture::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so without this check
        // the lines below would go on with a half-built fixture.
        if (HasFatalFailure())
            return;
        // di() is given the address of the fixture's own member, so a later change to
        // dialog.answer is what the next pick returns.
        di().putRef<ImageFileDialog>(&dialog, {}, true);
        window.resize(420, 880);
        window.show();
    }
    void TearDown() override {
        // The pages go before the base teardown, while the objects they point to still exist. Only
        // direct children are listed: deleting a widget deletes its descendants too, so a
        // recursive list would hold pointers that are already dead.
        for (QWidget* w : window.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            delete w;
        PostFixture::TearDown();
    }
    // `count` pictures in the test's folder, named proof_<from>.png and on.
    QStringList pictures(int from, int count) {
        // The path depends only on the index, so separate calls can be compared: pictures(0, 2)
        // followed by the first two of pictures(2, 5) gives the same paths as pictures(0, 4). The
        // hue steps by 40 degrees and wraps, so picture 10 gets 400 % 360 = 40.
        QStringList out;
        for (int i = from; i < from + count; ++i) {
            QImage img(240, 180, QImage::Format_RGB32);
            img.fill(QColor::fromHsv(i * 40 % 360, 120, 230));
            const QString path = dir.filePath(QString("proof_%1.png").arg(i));
            img.save(path);
            out << path;
        }
        return out;
    }
    // Digs the REPORT command out of the newest request's envelope. With no request, or a key
    // missing on the way down, the result is an empty map, so the field comparisons fail without a
    // crash.
    QVariantMap sentReport() {
        const QVariantList reports = service.requestsFor("REPORT");
        return reports.isEmpty() ? QVariantMap()
                                 : reports.last()
                                       .toMap()
                                       .value("envelope")
                                       .toMap()
                                       .value("Command")
                                       .toMap()
                                       .value("REPORT")
                                       .toMap();
    }
    QString lastToastText() const {
        return feedback.toasts.isEmpty() ? QString() : feedback.toasts.last().text;
    }
    // Waits for any answer to the panel request, even a refusal, so panel() may still be empty on
    // return. The logic belongs to di() and the caller gets a plain pointer. A timeout is recorded
    // as a failure but does not stop the test.
    InvitationActivityLogic* openCampaign() {
        auto* logic = di().put(std::make_unique<InvitationActivityLogic>());
        EXPECT_TRUE(waitUntil([logic] { return logic->panelAnswers() > 0; }));
        settle();
        return logic;
    }
    // Changes only what the service will answer next; a logic that is already open sees it after
    // onRefresh.
    void useState(const QVariantMap& state) { service.control("/_test/state", state); }

    QWidget window;
    PickedPictures dialog;
};

} // namespace

// The reason is asked for before the pictures; 2 then 5 picked keep 4 and hide the add tile;
// removing one brings it back; the suffix rule.
TEST_F(ReportAndInvitation, TheFormAsksForAReasonThenPicturesAndKeepsFour) {
    RouteInfo route;
    route.parameters = {{"type", "review"}, {"id", "21001003"}, {"toUid", "1103"}};
    auto* c = di().put(std::make_unique<ComplaintsController>(route));
    auto* page = new ComplaintsPage(c, &window);
    page->resize(420, 880);
    page->show();

    // Two pictures are in place here, so the reason is the one thing lacking. Below it is the
    // other way round, which ties each message to its own check.
    dialog.answer = pictures(0, 2);
    await(c->pickMultiImage());
    EXPECT_FALSE(await(c->doSaveComplaints()));
    EXPECT_EQ(lastToastText(), "请选择举报理由");
    // Index 0 twice clears both pictures, because the second moves down to 0 once the first is
    // gone.
    c->removeImage(0);
    c->removeImage(0);
    page->chooseReason(0);
    EXPECT_FALSE(await(c->doSaveComplaints()));
    EXPECT_EQ(lastToastText(), "必须上传举报图片");

    dialog.answer = pictures(0, 2);
    await(c->pickMultiImage());
    dialog.answer = pictures(2, 5);
    await(c->pickMultiImage());
    // Two slots were left when five pictures came, so 2 and 3 are kept in order and 4 to 6 are
    // dropped.
    EXPECT_EQ(c->pickedFiles(), pictures(0, 4));
    EXPECT_EQ(page->imagesHeading()->text(), "必要举报内容图片(4/4)");
    EXPECT_EQ(page->addTile(), nullptr);
    // `answer` still holds five pictures, but with no slot free the pick ends in the limit
    // message.
    await(c->pickMultiImage());
    EXPECT_EQ(lastToastText(), "最多上传4张图片");
    c->removeImage(1);
    EXPECT_EQ(c->freeSlots(), 1);
    EXPECT_NE(page->addTile(), nullptr);

    // Choosing a reason again keeps it; another moves the explanation to its row.
    page->chooseReason(0);
    EXPECT_EQ(c->reason(), "垃圾广告");
    EXPECT_EQ(page->shownExplanation(), "垃圾广告营销，组织、雇佣、招募网络水军等");
    page->chooseReason(1);
    EXPECT_EQ(page->shownExplanation(), "") << "this reason has no explanation";

    // The suffix is what follows the last dot of the file name, with its case kept. A dot in a
    // folder name does not count, a name without a dot is returned whole, and an empty suffix or
    // "null" becomes "png".
    const QList<std::pair<QString, QString>> suffixes{{"/a/b/proof.JPG", "JPG"},
                                                      {"/a/b/proof", "proof"},
                                                      {"/a.b/proof", "proof"},
                                                      {"/a/b/x.null", "png"},
                                                      {"/a/b/x.", "png"}};
    for (const auto& [path, suffix] : suffixes)
        EXPECT_EQ(ComplaintsController::suffixOf(path), suffix) << path.toStdString();
    // Waits until the three remaining tiles report their picture as decoded and the add tile is
    // visible; a grab taken earlier could show unfinished tiles.
    ASSERT_TRUE(waitUntil([&] {
        const auto tiles = page->findChildren<QWidget*>("pickedTile");
        return page->addTile() && page->addTile()->isVisible() && tiles.size() == 3 &&
               std::all_of(tiles.begin(), tiles.end(),
                           [](QWidget* t) { return t->property("decoded").toBool(); });
    }));
    settle();
    page->grab().save(kavri::testing::outputPath("complaints_form.png"));
}

// A double tap sends one report: the reason as "Text", the description as "Type", the pictures
// as uploaded; the service keeps it and the page closes. A picture that did not upload sends none.
TEST_F(ReportAndInvitation, OneTapOneReportWithEveryPicture) {
    RouteInfo route;
    route.parameters = {{"type", "story"}, {"id", "21001000r003"}, {"toUid", "1108"}};
    auto* c = di().put(std::make_unique<ComplaintsController>(route));
    auto* page = new ComplaintsPage(c, &window);
    page->show();
    page->chooseReason(2);
    page->descriptionBox()->setPlainText("一直在评论区骂人");
    // Hands the files straight to the controller, so the dialog's `answer` plays no part in this
    // test.
    c->addPicked(pictures(10, 2));

    // The fault is never cleared, yet the next submission has to succeed, so the test relies on
    // the failed attempt using it up.
    service.fault({{"path", "/upload2"}, {"status", 500}});
    EXPECT_FALSE(await(c->doSaveComplaints()));
    EXPECT_TRUE(service.requestsFor("REPORT").isEmpty()) << "no report without its pictures";
    // A failed upload must also release the guard against double taps, or the retry below would be
    // refused as still running.
    EXPECT_TRUE(c->idle());

    int closed = 0;
    QObject::connect(c, &ComplaintsController::reported, c, [&] { ++closed; });
    // The first submission is held without being awaited, so the second call arrives while it is
    // still under way. Awaiting it here would turn the second into an ordinary new report.
    auto first = c->doSaveComplaints();
    EXPECT_FALSE(await(c->doSaveComplaints())) << "a second tap while the first runs sends nothing";
    ASSERT_TRUE(await(std::move(first))) << lastToastText().toStdString();
    ASSERT_EQ(service.requestsFor("REPORT").size(), 1);
    const QVariantMap sent = sentReport();
    EXPECT_EQ(sent.value("Text"), "辱骂攻击");
    EXPECT_EQ(sent.value("Type"), "一直在评论区骂人");
    // The next three fields carry the route's "type", "id" and "toUid" unchanged.
    EXPECT_EQ(sent.value("GroupId"), "story");
    EXPECT_EQ(sent.value("EId"), "21001000r003");
    EXPECT_EQ(sent.value("ReMemberId"), "1108");
    EXPECT_EQ(sent.value("Images").toList().size(), 2);
    EXPECT_EQ(lastToastText(), "操作成功,处理中...");
    EXPECT_EQ(closed, 1);
    const QVariantList kept = service.control("/_test/state").toMap().value("reports").toList();
    ASSERT_EQ(kept.size(), 1);
    // The stored pictures are compared with the ones sent, so a service that kept the report but
    // lost or altered its pictures would fail here.
    EXPECT_EQ(kept.first().toMap().value("Images"), sent.value("Images"));
}

// With like tasks: three tabs on "点赞任务" with the like counter; the record holds at least ten
// cells; without like tasks the page opens (and comes back) on "邀请任务".
TEST_F(ReportAndInvitation, TheCampaignShowsItsTabsCountersAndRecord) {
    InvitationActivityLogic* logic = openCampaign();
    // Tab 0 holds the like tasks, 1 the invitation tasks and 2 the record. These numbers are
    // fixed: when the like tasks are missing the others keep theirs.
    EXPECT_EQ(logic->shownTabs(), (QList<int>{0, 1, 2}));
    EXPECT_EQ(logic->tab(), 0);
    EXPECT_EQ(logic->colour(), QColor(0xFF, 0x6A, 0x3D));
    auto* view = new InvitationActivityView(logic, &window);
    view->resize(420, 880);
    view->show();
    // The invited list is waited for separately, since openCampaign waits only for the panel.
    ASSERT_TRUE(waitUntil([&] { return !logic->invited().isEmpty(); }));
    QStringList texts = view->shownTexts();
    EXPECT_TRUE(texts.contains("当前点赞数量"));
    // QStringList::contains compares whole strings, so some text must read exactly "18"; "118"
    // would not do.
    EXPECT_TRUE(texts.contains("18"));
    EXPECT_TRUE(texts.contains("我的邀请码：LM9P4"));
    EXPECT_TRUE(texts.contains("绑定"));
    EXPECT_TRUE(texts.contains("领奖励"));
    view->grab().save(kavri::testing::outputPath("invitation_likes.png"));

    logic->setTab(2);
    texts = view->shownTexts();
    // The record is filled up to ten cells, so seven waiting ones leave three for invited members.
    EXPECT_EQ(texts.count("待邀请"), 7);
    EXPECT_FALSE(texts.contains("当前点赞数量"));
    // Seven characters are cut to the first four plus three dots.
    EXPECT_EQ(InvitationActivityLogic::shortName("柚子茶味的夏天"), "柚子茶味...");
    view->grab().save(kavri::testing::outputPath("invitation_record.png"));

    // The state changes while the record tab is open, so the refresh also has to move the page off
    // that tab.
    useState({{"invitation.panel", "noLikes"}, {"invitation.invited", "many"}});
    await(logic->onRefresh());
    // openCampaign already saw one panel answer, so a count above 1 means the refreshed panel has
    // arrived. The invited list is checked as well because it is a separate answer.
    ASSERT_TRUE(waitUntil([&] { return logic->invited().size() == 12 && logic->panelAnswers() > 1; }));
    EXPECT_EQ(logic->tab(), 1) << "back on the invitation tasks, also from the record";
    EXPECT_EQ(logic->shownTabs(), (QList<int>{1, 2}));
    // Twelve invited members exceed the minimum of ten, so the record grows to twelve cells.
    EXPECT_EQ(logic->recordCells(), 12);
    EXPECT_TRUE(view->shownTexts().contains("当前邀请人数"));
}

// A wrong code keeps the bind dialog open; a known one binds, closes it and hides "绑定". A claim
// shows the dialog of its kind once; a second tap while the first runs sends nothing; the service
// marks the task.
TEST_F(ReportAndInvitation, BindingAndClaimingAreKeptByTheService) {
    InvitationActivityLogic* logic = openCampaign();
    auto* view = new InvitationActivityView(logic, &window);
    view->resize(420, 880);
    view->show();

    view->openBind();
    auto* bind = newestOpened<BindInvitationDialog>(window);
    ASSERT_NE(bind, nullptr);
    bind->field()->setText("ZZZZ9");
    bind->confirmButton()->click();
    ASSERT_TRUE(waitUntil([this] { return lastToastText() == "邀请码不存在"; }));
    EXPECT_NE(window.findChild<BindInvitationDialog*>(), nullptr);
    // Taken just before the valid code is sent, so the wait below can end only on a panel answer
    // that arrives afterwards.
    const int answers = logic->panelAnswers();
    bind->field()->setText("QX7K2");
    bind->confirmButton()->click();
    ASSERT_TRUE(waitUntil([&] { return logic->panelAnswers() > answers; }));
    EXPECT_EQ(ValueUtil::orEmpty(logic->panel()->BindInviteName), "阿澈");
    // Once this holds the dialog has been destroyed, and `bind` must not be used again.
    ASSERT_TRUE(waitUntil([&] { return window.findChild<BindInvitationDialog*>() == nullptr; }));
    EXPECT_FALSE(view->shownTexts().contains("绑定"));

    QStringList kinds;
    QObject::connect(logic, &InvitationActivityLogic::claimed, logic, [&](const QString& k) { kinds << k; });
    // The 300 ms delay keeps the first claim open long enough for the second call to meet it.
    service.fault({{"command", "RECEIVEAAARRR"}, {"delayMs", 300}});
    auto first = logic->receiveAaarrr("1", "奖励 墨舟会员 1个月");
    EXPECT_FALSE(await(logic->receiveAaarrr("1", "奖励 墨舟会员 1个月")));
    ASSERT_TRUE(await(std::move(first)));
    EXPECT_EQ(service.requestsFor("RECEIVEAAARRR").size(), 1);
    // The kind comes from the reward's wording: this membership text gives "0", while the avatar
    // frame text below gives "1".
    EXPECT_EQ(kinds, QStringList{"0"});
    auto* claimed = newestOpened<InvitationClaimedSuccessfullyDialog>(window);
    ASSERT_NE(claimed, nullptr);
    EXPECT_EQ(InvitationClaimedSuccessfullyDialog::kindText("0"), claimed->kindLabel()->text());
    EXPECT_EQ(InvitationActivityLogic::claimedKind("奖励头像框「星河」"), "1");
    // The task list may be updated after the claim has returned, so its mark is polled. The empty
    // check protects first().
    ASSERT_TRUE(waitUntil([&] {
        const auto tasks = logic->likeTasks();
        return !tasks.isEmpty() && ValueUtil::orEmpty(tasks.first().IsReceived) == "1";
    }));
    // No claim is running now, so this refusal comes from the task already being received, not
    // from the guard against double taps.
    EXPECT_FALSE(await(logic->receiveAaarrr("1", "x"))) << "the service claims a reward once";
}

// "复制" before the panel has arrived copies an empty code and still says so.
TEST_F(ReportAndInvitation, CopyingWithoutAPanelCopiesNothingButSaysSo) {
    // The fault has to be set before openCampaign, whose first panel request must meet it. The
    // refusal still counts as an answer, so the wait there ends.
    service.fault({{"command", "PANELAAARRR"}, {"body", R"({"Result":0,"Message":"活动已结束"})"}});
    InvitationActivityLogic* logic = openCampaign();
    EXPECT_FALSE(logic->panel());
    // Without a panel only the record tab is shown while tab() stays 1, so code must not assume
    // that the current tab is among shownTabs().
    EXPECT_EQ(logic->tab(), 1);
    EXPECT_EQ(logic->shownTabs(), QList<int>{2});
    auto* view = new InvitationActivityView(logic, &window);
    // Known text goes in first, so an empty clipboard afterwards proves that copyCode really wrote
    // the empty code.
    QGuiApplication::clipboard()->setText("之前的");
    view->copyCode();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "");
    EXPECT_EQ(lastToastText(), "复制成功");
}
