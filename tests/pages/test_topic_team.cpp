// The topic team page against the local service: the manager taken out of the team, the pending
// applications alone, decisions and removals shown only once the server took them.
#include "kavri_app/component/widgets/tap_area.h"
#include "kavri_app/models/record_hooks.h"
#include "kavri_app/models/topic_detail_model.h"
#include "kavri_app/pages/home/topic/team/topic_manage_team_logic.h"
#include "kavri_app/pages/home/topic/team/topic_manage_team_view.h"
#include "kavri_app/service/api_service.h"
#include "kavri_app/service/api_service_topic.h"
#include "kavri_app/theme/brand_palette.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"
#include "kavri_app/utils/value_util.h"
#include "pages/topic_pages_fixture.h"
#include "support/await.h"

#include <QLabel>
#include <QPushButton>

using namespace kavri;
using kavri::testing::await;
using kavri::testing::waitUntil;

namespace {

// Tests for the team page, run on a page built through the registry as a route would build it.
// They change state through the page's logic, a tapped row or a clicked button, then compare what
// the logic holds, what the labels show and what the service was sent.
class TopicTeam : public kavri::testing::TopicPagesFixture {
protected:
    // Returns once the logic has counted a load and events have settled, so a test can read the
    // team at once. The page is handed to the fixture's pages; callers don't delete it.
    TopicManageTeamView* openTeam(const QString& tid, bool manage) {
        RouteInfo route;
        // The counter moves on with each call, so two pages opened in one test don't share a route
        // id.
        route.id = 700 + ++routeIds;
        route.name = "/topic/mangeTeam";
        route.arguments = {{"isManage", manage}, {"tid", tid}};
        // The binding runs first, and the page is then made from the same route.
        PageRegistry::instance().binding(BindingName::TopicManageTeamBinding)(route);
        auto* page = qobject_cast<TopicManageTeamView*>(
            PageRegistry::instance().page(PageName::TopicManageTeamView)(route));
        EXPECT_NE(page, nullptr);
        pages.emplace_back(page);
        page->resize(420, 860);
        page->show();
        EXPECT_TRUE(waitUntil([page] { return page->logic()->loads() > 0; }));
        settle();
        return page;
    }
    // Visibility is judged relative to w: a label hidden inside w is left out, while one whose
    // window was never shown still counts.
    static QStringList texts(QWidget* w) {
        QStringList out;
        for (QLabel* l : w->findChildren<QLabel*>())
            if (l->isVisibleTo(w))
                out << l->text();
        return out;
    }
    static int buttons(QWidget* w, const QString& text) {
        int n = 0;
        // The comparison and the visibility check give a bool, so a match adds 1 and anything else
        // 0.
        for (QPushButton* b : w->findChildren<QPushButton*>())
            n += b->text() == text && b->isVisibleTo(w);
        return n;
    }
    // MANAGERMEMBERS's answer now, changed by `change`, answered once.
    void faultTeam(const QString& tid, const std::function<void(QVariantMap&)>& change) {
        // The current answer is fetched first so that fields the change leaves alone keep their
        // served values. This has to precede answerOnce, or this very call would use up the
        // altered answer. It also adds one to the MANAGERMEMBERS requests.
        QVariantMap d =
            await(ApiService::instance().call<QVariant>("MANAGERMEMBERS", {{"id", tid}}))->toMap();
        change(d);
        service.answerOnce("MANAGERMEMBERS", d);
    }
    // Counts from the moment of subscription, not since the last check, so expected values add up
    // through a test.
    int heardOf(EventKind kind) const {
        int n = 0;
        for (const EventbusEntity& e : heard)
            n += e.is(kind);
        return n;
    }
    QObject heardContext;
    EventSubscription sub;
    QList<EventbusEntity> heard;
};

TEST_F(TopicTeam, TheManagerSeesTheTeamAndThePendingApplications) {
    TopicManageTeamView* page = openTeam("300", true);
    TopicManageTeamLogic* c = page->logic();
    // An assertion that stops the test, because the next line dereferences the manager.
    ASSERT_TRUE(c->manager());
    EXPECT_EQ(ValueUtil::orEmpty(c->manager()->MemberId), "10001");
    EXPECT_EQ(c->collaborators().size(), 2);
    EXPECT_EQ(lastSent("MANAGERMEMBERS").value("id"), "300");
    QStringList ids;
    for (const CollaboratorApply& a : c->applications())
        ids << ValueUtil::orEmpty(a.id);
    EXPECT_EQ(ids, (QStringList{"41", "42", "43"})); // "2" and "3" are decided
    const QStringList shown = texts(page);
    // The list is searched for whole label texts, so the half-width "(" and the full-width "）"
    // must both match exactly.
    EXPECT_TRUE(shown.contains("协作者(2/5）"));
    EXPECT_TRUE(shown.contains("共3条待处理"));
    EXPECT_TRUE(shown.contains("添加协作者"));
    // Two buttons for two collaborators: the manager gets none.
    EXPECT_EQ(buttons(page, "移除"), 2);
    EXPECT_EQ(buttons(page, "详情 >"), 3);
    shot(page, "topic_manage_team");
}

TEST_F(TopicTeam, AMemberSeesTheApplyRowUnlessOnTheTeam) {
    TopicManageTeamView* page = openTeam("302", false);
    EXPECT_TRUE(page->logic()->isMineSelf()); // the demo member runs 302
    EXPECT_FALSE(texts(page).contains("申请成为协作者"));
    EXPECT_FALSE(texts(page).contains("协作者申请列表"));
    EXPECT_EQ(buttons(page, "移除"), 0);
    // With "isMineSelf" at "0" the same page must offer the apply row. The altered answer is
    // picked up by the managerMember() call that follows.
    faultTeam("302", [](QVariantMap& d) { d.insert("isMineSelf", "0"); });
    await(page->logic()->managerMember());
    settle();
    EXPECT_TRUE(texts(page).contains("申请成为协作者"));
    auto* row = page->findChild<TapArea*>("teamExtraRow");
    ASSERT_NE(row, nullptr);
    row->tap();
    EXPECT_EQ(opened.last(), "/topic/applyCollaborator");
    // The page's "tid" travels on to the apply page under the key "id".
    EXPECT_EQ(opened.arguments.last().value("id"), "302");
}

// A team answer without "IsManager" "1" keeps the manager held so far; at five there is no row to add.
TEST_F(TopicTeam, TheManagerIsKeptAndFiveLeavesNoAddRow) {
    TopicManageTeamView* page = openTeam("300", true);
    TopicManageTeamLogic* c = page->logic();
    // Five members, 20400 to 20404, all with "IsManager" "0", so none is taken out and the count
    // stays 5. 10001 isn't among them, so finding that manager afterwards proves it was kept.
    faultTeam("300", [](QVariantMap& d) {
        QVariantList team;
        for (int i = 0; i < 5; ++i)
            team << QVariantMap{{"id", QString::number(i)},
                                {"Tid", "300"},
                                {"OCid", "0"},
                                {"MemberId", QString::number(20400 + i)},
                                {"IsManager", "0"},
                                {"AccTime", ""},
                                {"MemberFace", ""},
                                {"MemberFirstName", "成员" + QString::number(i)}};
        d.insert("collaborators", team);
    });
    await(c->managerMember());
    settle();
    ASSERT_TRUE(c->manager());
    EXPECT_EQ(ValueUtil::orEmpty(c->manager()->MemberId), "10001");
    EXPECT_EQ(c->collaborators().size(), 5);
    EXPECT_TRUE(texts(page).contains("协作者(5/5）"));
    EXPECT_FALSE(texts(page).contains("添加协作者"));
}

// Passing reloads the team and tells the topic page; the member joins through the reload.
// Refusing says so; a removal changes the count without a reload.
TEST_F(TopicTeam, DecisionsAndRemovalsFollowTheServer) {
    // Subscribed before the page opens, so events sent during the first load would be counted too.
    sub = EventBusUtils::instance().on(&heardContext, [this](const EventbusEntity& e) { heard << e; });
    TopicManageTeamView* page = openTeam("300", true);
    TopicManageTeamLogic* c = page->logic();
    // Taken after the first load, so the check for one more request measures the reload alone.
    const qsizetype loads = service.requestsFor("MANAGERMEMBERS").size();
    // State "2" accepts: the team grows from 2 to 3 and the applications drop from 3 to 2.
    ASSERT_TRUE(await(c->manageAuditCollaborator("41", "2")));
    const QVariantMap audit = lastSent("MANAGEAUDITCOLLABORATOR");
    EXPECT_EQ(audit.value("id"), "300");
    EXPECT_EQ(audit.value("aid"), "41");
    EXPECT_EQ(audit.value("state"), "2");
    EXPECT_TRUE(toasted("已同意申请"));
    EXPECT_EQ(service.requestsFor("MANAGERMEMBERS").size(), loads + 1);
    EXPECT_EQ(c->collaborators().size(), 3);
    EXPECT_EQ(c->applications().size(), 2);
    ASSERT_TRUE(waitUntil([this] { return heardOf(EventKind::manageTeamManage) == 1; }));

    // State "3" refuses: the applications drop from 2 to 1 and the team stays at 3.
    ASSERT_TRUE(await(c->manageAuditCollaborator("42", "3")));
    EXPECT_TRUE(toasted("已拒绝申请"));
    EXPECT_EQ(c->collaborators().size(), 3);
    EXPECT_EQ(c->applications().size(), 1);

    // An application decided elsewhere is refused: nothing changes, no event.
    service.fault(
        {{"command", "MANAGEAUDITCOLLABORATOR"}, {"body", R"({"Result":0,"Message":"该申请已处理"})"}});
    EXPECT_FALSE(await(c->manageAuditCollaborator("43", "2")));
    EXPECT_EQ(c->applications().size(), 1);
    // Gives a late event time to arrive before the count, which would otherwise pass too early.
    settle();
    // One event for accepting 41 and one for refusing 42; the failed decision on 43 adds none.
    EXPECT_EQ(heardOf(EventKind::manageTeamManage), 2);

    const qsizetype before = service.requestsFor("MANAGERMEMBERS").size();
    ASSERT_TRUE(await(c->manageRemoveCollaborator("1103", 0)));
    settle();
    EXPECT_EQ(service.requestsFor("MANAGERMEMBERS").size(), before);
    EXPECT_EQ(c->collaborators().size(), 2);
    EXPECT_TRUE(texts(page).contains("协作者(2/5）"));

    ASSERT_TRUE(await(c->setCollaborators(records::fromMap<Collaborator>({{"MemberId", "20404"}}))));
    EXPECT_EQ(lastSent("MANAGERADDCOLLABORATOR").value("uid"), "20404");
    EXPECT_EQ(c->collaborators().size(), 3);
}

// "通过" is filled in the brand red, "拒绝" plain beside it, the two as wide as each other.
TEST_F(TopicTeam, TheApplicationDialogsAcceptIsFilledRed) {
    TopicManageTeamView* page = openTeam("300", true);
    const CollaboratorApply application = page->logic()->applications().first();
    std::unique_ptr<QWidget> dialog(page->applicationDialog(application, [] {}));
    dialog->show();
    // Lets the pending layout and show events run before widths are compared and pixels grabbed.
    QCoreApplication::processEvents();
    auto* accept = dialog->findChild<QPushButton*>("acceptApplication");
    auto* refuse = dialog->findChild<QPushButton*>("refuseApplication");
    ASSERT_TRUE(accept && refuse);
    EXPECT_EQ(accept->width(), refuse->width());
    // Samples an eighth of the way in at half height, left of a centred caption: a 160 by 40 image
    // is read at (20, 20).
    const auto middle = [](QPushButton* b) {
        const QImage shown = b->grab().toImage();
        return shown.pixelColor(shown.width() / 8, shown.height() / 2);
    };
    EXPECT_EQ(middle(accept).name(), QColor(brand::red).name()) << "通过 is not filled red";
    EXPECT_NE(middle(refuse).name(), QColor(brand::red).name());
}

// The dialog closes before the decision goes out.
TEST_F(TopicTeam, TheApplicationDialogClosesFirst) {
    TopicManageTeamView* page = openTeam("300", true);
    bool closed = false;
    const CollaboratorApply application = page->logic()->applications().first();
    std::unique_ptr<QWidget> dialog(page->applicationDialog(application, [&closed] { closed = true; }));
    auto* accept = dialog->findChild<QPushButton*>("acceptApplication");
    ASSERT_NE(accept, nullptr);
    // Counted before the click, so the last check shows that one click sends one decision.
    const qsizetype asked = service.requestsFor("MANAGEAUDITCOLLABORATOR").size();
    accept->click();
    // Read as soon as click() returns, with no waiting between, so the close callback must run
    // within the click itself.
    EXPECT_TRUE(closed);
    ASSERT_TRUE(waitUntil([&] { return toasted("已同意申请"); }));
    EXPECT_EQ(service.requestsFor("MANAGEAUDITCOLLABORATOR").size(), asked + 1);
}

} // namespace

// The topic header's count of waiting applications follows what the team decides and what
// members apply for.
TEST_F(TopicTeam, TheHeaderCountsTheApplicationsStillWaiting) {
    const auto waiting = [](const QString& tid) {
        const std::optional<TopicDetailModel> h = await(topicApi().getTopicDetail(tid));
        return h ? ValueUtil::orEmpty(h->totalAudit) : QString("<none>");
    };
    EXPECT_EQ(waiting("300"), "3");
    // No page is opened here: refusing 41 directly takes topic 300 from 3 to 2, and an empty
    // result counts as failure.
    ASSERT_TRUE(await(topicApi().manageAuditCollaborator("300", "41", "3")).value_or(false));
    EXPECT_EQ(waiting("300"), "2");
    EXPECT_EQ(waiting("303"), "0");
    ASSERT_TRUE(await(topicApi().applyCollaboratorSave("303", "想帮忙整理返图")).value_or(false));
    EXPECT_EQ(waiting("303"), "1");
}
