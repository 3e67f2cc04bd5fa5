// The commission-plan pages against the local service: the viewer's role and the bottom bar of
// the plan detail, its "more" entries, two details side by side, the square's filters and
// counters, where the list rows lead, the pick sheet, the offer a creator sends, and the
// checkout that pays a chosen offer, with one member applying and the other paying.
#include "core/api_fakes.h"
#include "kavri_app/component/dialogs/confirm_dialogs.h"
#include "kavri_app/component/dialogs/payment_dialogs.h"
#include "kavri_app/component/timeline/timeline_tile.h"
#include "kavri_app/component/widgets/commerce/plan_cards.h"
#include "kavri_app/component/widgets/drop_down_menu/drop_down_menu.h"
#include "kavri_app/component/widgets/long_text.h"
#include "kavri_app/manager/payment/wallet_balance.h"
#include "kavri_app/models/plan_list_model.h"
#include "kavri_app/pages/home/chowk/plan/apply_for/apply_for_plan_logic.h"
#include "kavri_app/pages/home/chowk/plan/apply_for/apply_for_plan_view.h"
#include "kavri_app/pages/home/chowk/plan/apply_list/plan_apply_list_logic.h"
#include "kavri_app/pages/home/chowk/plan/detail/plan_detail_logic.h"
#include "kavri_app/pages/home/chowk/plan/detail/plan_detail_view.h"
#include "kavri_app/pages/home/chowk/plan/my_plan/my_plan_logic.h"
#include "kavri_app/pages/home/chowk/plan/my_plan/my_plan_view.h"
#include "kavri_app/pages/home/chowk/plan/my_plan_bottom_sheet/my_plan_bottom_sheet.h"
#include "kavri_app/pages/home/chowk/plan/order/create/plan_create_order_logic.h"
#include "kavri_app/pages/home/chowk/plan/order/create/plan_create_order_view.h"
#include "kavri_app/pages/home/chowk/plan/plaza/chowk_plan_plaza_logic.h"
#include "kavri_app/pages/home/chowk/plan/plaza/chowk_plan_plaza_view.h"
#include "kavri_app/pages/home/chowk/plan/search_painter/plan_search_painter.h"
#include "kavri_app/pages/home/mine/portfolio/mine_portfolio.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/service/api_service.h"
#include "kavri_app/service/api_service_plans.h"
#include "pages/post_fixture.h"
#include "support/fake_payment_bridge.h"
#include "support/long_text_checks.h"
#include "support/pictures_settled.h"
#include "support/route_log.h"

#include <algorithm>

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

using namespace kavri;
using namespace kavri::testing;

namespace {

// Builds a plan for the role tests without asking the service. The three defaults describe a
// recruiting, untargeted plan of member 20017, and each pair overrides one field, so
// planOf({{"State", "FINISH"}}) is still that member's "Normal" plan. A key the chain below does
// not know is dropped without a word, and the case then quietly tests the default plan: a new
// field needs its own branch here.
PlanDetailModel planOf(std::initializer_list<std::pair<const char*, const char*>> keys) {
    PlanDetailModel p;
    p.MemberId = QStringLiteral("20017");
    // Recruiting has to be the default: plans past it have no bottom bar, so a case that left the
    // state out would get an empty bar whatever else it set.
    p.State = QStringLiteral("APPLING");
    p.GroupId = QStringLiteral("Normal");
    // The keys are the service's spellings, so "ColseState" is the one that fills CloseState. A
    // field that no pair names keeps the value the model was constructed with, which is how the
    // cases express "not sent".
    for (const auto& [key, value] : keys) {
        const QString v = QString::fromUtf8(value);
        const QString k = QString::fromLatin1(key);
        if (k == "MemberId")
            p.MemberId = v;
        else if (k == "State")
            p.State = v;
        else if (k == "GroupId")
            p.GroupId = v;
        else if (k == "ColseState")
            p.CloseState = v;
        else if (k == "ApplyState")
            p.ApplyState = v;
        else if (k == "AgreeState")
            p.AgreeState = v;
        else if (k == "HasApplyEnlist")
            p.HasApplyEnlist = v;
        else if (k == "Eid")
            p.Eid = v;
    }
    return p;
}

// Folds a bar into one string, so that a single comparison checks the number of buttons, their
// order, their captions and which one is red. A plain "拒绝" followed by a red "接受邀请" reads "拒绝
// 接受邀请(red)", and a bar without buttons reads "".
QString barText(const QList<PlanBarButton>& buttons) {
    QStringList out;
    for (const PlanBarButton& b : buttons)
        out << QString(b.text + (b.red ? "(red)" : ""));
    return out.join(" ");
}

// Runs the pages' real bindings and logics against the local service and replaces only what leaves
// the program: navigation is recorded and payments go through a fake bridge. Logics are created in
// di() and looked up by a tag made from their route, so a test can hold several pages of one kind
// at once.
class PlanPages : public PostFixture {
protected:
    void SetUp() override {
        PostFixture::SetUp();
        // A fatal failure in the base SetUp returns from that function only, so it has to be asked
        // about here; otherwise the lines below would go on with a half-built fixture.
        if (HasFatalFailure())
            return;
        // di() is given the address of a fixture member, so the object stays owned by the fixture
        // and the test can read what the pages did to it.
        di().putRef<Navigation>(&nav, {}, true);
        // Whatever the fake bridge reports about a payment is passed on to the service, which is
        // how the service learns that an external payment took place.
        bridge.notify = [this](const QVariantMap& notice) { service.control("/_test/pay", notice); };
        di().putRef<PaymentBridge>(&bridge, {}, true);
        // The last balance is kept outside the fixture. Clearing it keeps a figure read by an
        // earlier test from showing up as this test's wallet.
        setLastWalletBalance(std::nullopt);
    }
    // Gives each call its own id, even for the same name and arguments, since opening one plan
    // twice (as plan 119 is below) has to count as two pages.
    RouteInfo route(const QString& name, const QVariantMap& args) {
        RouteInfo r;
        r.id = ++routes;
        r.name = name;
        r.arguments = args;
        return r;
    }
    // Opens a detail the way the app does: the binding registers the logic for the route, the tag
    // made from the same route finds it, and the wait ends once its first load is over. The checks
    // are EXPECTs because an ASSERT cannot be used in a function that returns a value, so a failed
    // opening is recorded and the caller may get null. The logic stays owned by di().
    PlanDetailLogic* openDetail(const QVariantMap& args, RouteInfo* opened = nullptr) {
        const RouteInfo r = route("/chowk/plan/detail", args);
        if (opened)
            *opened = r;
        PageRegistry::instance().binding(BindingName::PlanDetailBinding)(r);
        auto* c = di().find<PlanDetailLogic>(PlanDetailLogic::tagFor(r));
        EXPECT_NE(c, nullptr);
        if (c) {
            EXPECT_TRUE(waitUntil([c] { return c->loadedOnce(); }));
        }
        return c;
    }
    // Opens a checkout and waits for both of its answers, the offer and the wallet balance.
    // offerLoaded() also turns true when the offer request fails, so a caller may get a checkout
    // without an offer. Tests in which the balance is late or unreadable open the page by hand, as
    // this wait would run out on them.
    PlanCreateOrderLogic* openCheckout(const QString& enlistId) {
        const RouteInfo r = route("/plan/order/create", {{"id", enlistId}});
        PageRegistry::instance().binding(BindingName::PlanCreateOrderBinding)(r);
        auto* c = di().find<PlanCreateOrderLogic>(PlanCreateOrderLogic::tagFor(r));
        EXPECT_NE(c, nullptr);
        if (c) {
            EXPECT_TRUE(waitUntil([c] { return c->offerLoaded() && c->balance(); }));
        }
        return c;
    }
    // The toasts since the test began or since feedback.toasts was last cleared, oldest first. A
    // test that compares the whole list has to clear it first.
    QStringList toastTexts() const {
        QStringList out;
        for (const auto& t : feedback.toasts)
            out << t.text;
        return out;
    }
    // Reads the plan from the service and not from a page's logic, so it shows what was really
    // stored. It asks in whatever session is signed in at that moment, and viewer-dependent fields
    // such as ApplyState are that member's.
    std::optional<PlanDetailModel> planAsDemo(const QString& id) { return await(plansApi().planDetail(id)); }
    // The second creator of the service, with a session of its own.
    void signInSecondMember() {
        // Changes only the stored profile and the login flag. Logics already in di() stay there,
        // and later requests go out as member 20019 until signInDemoMember() brings the first
        // member back.
        LocalMemberEntity member;
        member.token = QStringLiteral("plan-session-0002");
        member.uid = QStringLiteral("20019");
        ZorvConfig::setProfile(member);
        ZorvConfig::setIsLogin(true);
    }

    // Records the routes the pages ask for. Its answers map holds, by route name, the result a
    // page opened for a result gives back.
    RouteLog nav;
    FakePaymentBridge bridge;
    // The last id handed out; route() increments before use, so the first route of a test has id
    // 1.
    int routes = 0;
};

// The role comes from the plan, not only from the caller: the publisher whatever was passed, an
// invitation on a targeted plan, an application with its id on another one.
TEST(PlanRoles, TheRoleFollowsThePlanBeforeTheCallersWord) {
    // The viewer in all the cases: a plan with MemberId 10001 is the viewer's own, while planOf's
    // default 20017 makes it somebody else's.
    const std::optional<QString> demo = QStringLiteral("10001");
    // The rows come in order of precedence. Ownership beats any role passed, then a targeted plan
    // with HasApplyEnlist "1" makes an invitation even of a passed "enlist". On an untargeted plan
    // "1" counts only together with an Eid: the two rows without one keep the role passed, and so
    // does the last row, which has an Eid but HasApplyEnlist "0".
    const struct {
        PlanDetailModel plan;
        PlanIdentity passed;
        PlanIdentity settled;
    } cases[] = {
        {planOf({{"MemberId", "10001"}}), PlanIdentity::invited, PlanIdentity::publish},
        {planOf({{"MemberId", "10001"}}), PlanIdentity::normal, PlanIdentity::publish},
        {planOf({{"GroupId", "Targeted"}, {"HasApplyEnlist", "1"}}), PlanIdentity::normal,
         PlanIdentity::invited},
        {planOf({{"GroupId", "Targeted"}, {"HasApplyEnlist", "1"}}), PlanIdentity::enlist,
         PlanIdentity::invited},
        {planOf({{"HasApplyEnlist", "1"}, {"Eid", "9101"}}), PlanIdentity::normal, PlanIdentity::enlist},
        {planOf({{"HasApplyEnlist", "1"}}), PlanIdentity::invited, PlanIdentity::invited},
        {planOf({{"HasApplyEnlist", "1"}}), PlanIdentity::normal, PlanIdentity::normal},
        {planOf({{"HasApplyEnlist", "0"}, {"Eid", "9101"}}), PlanIdentity::enlist, PlanIdentity::enlist},
    };
    for (const auto& k : cases)
        EXPECT_EQ(int(settlePlanIdentity(k.plan, demo, k.passed)), int(k.settled));
    // Role names are matched exactly, capitals included: "Invited" is no known name and falls back
    // to the normal viewer, the role that claims the least.
    EXPECT_EQ(int(planIdentityOf("publish")), int(PlanIdentity::publish));
    EXPECT_EQ(int(planIdentityOf("Invited")), int(PlanIdentity::normal));
}

// The first matching row decides the bar; the publisher and plans past recruiting have none.
TEST(PlanRoles, TheBottomBarTakesTheFirstMatchingRow) {
    const std::optional<QString> demo = QStringLiteral("10001");
    // Several rows match more than one rule on purpose, to pin the order. A plan with ColseState
    // "2" says it is closed although the application was rejected too, and a rejected invitation
    // with AgreeState "0" says "已被拒绝" where the same invitation without the rejection would still
    // offer its two buttons. ColseState "1" alone does not take the apply button away, and a
    // withdrawn application brings it back.
    const struct {
        PlanDetailModel plan;
        PlanIdentity identity;
        const char* bar;
    } cases[] = {
        {planOf({{"ColseState", "2"}, {"ApplyState", "REJECT"}}), PlanIdentity::enlist, "企划关闭"},
        {planOf({{"ApplyState", "REJECT"}, {"AgreeState", "0"}}), PlanIdentity::invited, "已被拒绝"},
        {planOf({{"ApplyState", "REJECT"}}), PlanIdentity::enlist, "已被拒绝"},
        {planOf({{"AgreeState", "0"}}), PlanIdentity::invited, "拒绝 接受邀请(red)"},
        {planOf({{"AgreeState", "1"}}), PlanIdentity::invited, "已接受邀请"},
        {planOf({{"AgreeState", "2"}}), PlanIdentity::invited, ""},
        {planOf({{"ApplyState", "CANCEL"}}), PlanIdentity::enlist, "我要应征(red)"},
        {planOf({{"ApplyState", "APPLING"}}), PlanIdentity::enlist, "取消应征"},
        {planOf({{"ColseState", "1"}}), PlanIdentity::normal, "我要应征(red)"},
        {planOf({{"MemberId", "10001"}}), PlanIdentity::publish, ""},
        {planOf({{"State", "PENDING"}}), PlanIdentity::normal, ""},
        {planOf({{"State", "FINISH"}}), PlanIdentity::enlist, ""},
    };
    for (const auto& k : cases)
        EXPECT_EQ(barText(planBarButtons(k.plan, k.identity, demo)), k.bar) << k.bar;

    // The line and the question whether it opens the applicants read the same text and have to
    // agree. Missing, empty and "0" all mean nobody applied, so there is nothing to open.
    EXPECT_EQ(planApplicantLine(QString("")), "暂无人应征");
    EXPECT_EQ(planApplicantLine(QString("0")), "暂无人应征");
    EXPECT_EQ(planApplicantLine(std::nullopt), "暂无人应征");
    EXPECT_FALSE(planApplicantLineOpens(QString("0")));
    EXPECT_FALSE(planApplicantLineOpens(QString("")));
    EXPECT_EQ(planApplicantLine(QString("6")), "已应征 6 人");
    EXPECT_TRUE(planApplicantLineOpens(QString("6")));
    // Text that is no count is treated like no applicants and is not printed as it came. The long
    // row of nines is a number in form but does not fit in 64 bits.
    for (const char* none : {"abc", "null", "-1", "99999999999999999999"}) {
        EXPECT_EQ(planApplicantLine(QString(none)), "暂无人应征") << none;
        EXPECT_FALSE(planApplicantLineOpens(QString(none))) << none;
    }
}

// The entries depend on role and plan alone and are checked without a page. The publisher's third
// entry flips with CloseState, and a targeted plan has no such entry at all, even with ColseState
// "1". The closing "取消" is no part of this list; the sheet on the page adds it.
TEST(PlanRoles, TheMoreSheetOffersWhatTheRoleMayDo) {
    const QStringList publisherNormal = planMoreEntries(planOf({}), PlanIdentity::publish);
    EXPECT_EQ(publisherNormal, QStringList({"编辑企划", "关闭企划", "停止招募"}));
    EXPECT_EQ(planMoreEntries(planOf({{"ColseState", "1"}}), PlanIdentity::publish),
              QStringList({"编辑企划", "关闭企划", "开始招募"}));
    EXPECT_EQ(planMoreEntries(planOf({{"GroupId", "Targeted"}, {"ColseState", "1"}}), PlanIdentity::publish),
              QStringList({"编辑企划", "关闭企划"}));
    for (PlanIdentity other : {PlanIdentity::enlist, PlanIdentity::invited, PlanIdentity::normal})
        EXPECT_EQ(planMoreEntries(planOf({}), other), QStringList({"举报"}));
}

// A row of the member's lists opens the detail in the member's role, the order, or says why not.
TEST(PlanRoles, ListRowsLeadToTheDetailTheOrderOrAToast) {
    // Varies only the state of a posted plan. The tap comes back as data, either a toast or a
    // route with its arguments, so no navigation is needed to check it.
    const auto posted = [](const char* state) {
        MinePlanModel p;
        p.id = QStringLiteral("41");
        p.State = QString::fromLatin1(state);
        return postedPlanTap(p);
    };
    EXPECT_EQ(posted("CANCEL").toast, "当前企划已关闭");
    EXPECT_EQ(posted("REJECT").toast, "画师已拒绝当前企划");
    EXPECT_EQ(posted("APPLING").route, "/chowk/plan/detail");
    EXPECT_EQ(posted("APPLING").arguments.value("identity").toString(), "publish");
    // In these four states the row leads to the order, and the plan's id travels inside the route
    // text where the detail takes its values as arguments.
    for (const char* state : {"PENDING", "FINISH", "REFUNDCANCEL", "EXPIRED"})
        EXPECT_EQ(posted(state).route, "/plan/order/detail?id=41") << state;

    // The entry's own id (9105) and the plan's id in Pid (301) differ, so the expectations show
    // which one is used: the order opens by Pid, while an invitation hands its own id on as
    // inviteID.
    const auto entry = [](const char* pstate, const char* applyState, const char* agree) {
        InviteMeModel m;
        m.id = QStringLiteral("9105");
        m.Pid = QStringLiteral("301");
        m.PState = QString::fromLatin1(pstate);
        m.ApplyState = QString::fromLatin1(applyState);
        m.AgreeState = QString::fromLatin1(agree);
        return m;
    };
    EXPECT_EQ(appliedPlanTap(entry("PENDING", "PENDING", "1")).route, "/plan/order/detail?id=301");
    EXPECT_EQ(appliedPlanTap(entry("FINISH", "FINISH", "1")).route, "/plan/order/detail?id=301");
    // The plan is under way here as in the row above, but the member's own ApplyState is REJECT.
    // There is no order for this member to see, so the row leads to the detail in the applicant's
    // role.
    const PlanListTap notChosen = appliedPlanTap(entry("PENDING", "REJECT", "1"));
    EXPECT_EQ(notChosen.route, "/chowk/plan/detail");
    EXPECT_EQ(notChosen.arguments.value("identity").toString(), "enlist");

    // An invitation row is decided by the plan's state: a refused or cancelled plan only explains
    // itself, and a recruiting one opens the detail with the inviteID that a later refusal sends.
    EXPECT_EQ(invitationTap(entry("REJECT", "APPLING", "2")).toast, "当前企划已拒绝");
    EXPECT_EQ(invitationTap(entry("CANCEL", "APPLING", "0")).toast, "该企划已被企划方取消");
    const PlanListTap open = invitationTap(entry("APPLING", "APPLING", "0"));
    EXPECT_EQ(open.route, "/chowk/plan/detail");
    EXPECT_EQ(open.arguments.value("identity").toString(), "invited");
    EXPECT_EQ(open.arguments.value("inviteID").toString(), "9105");
}

TEST(PlanRoles, TheOffersIncomeAndTheCalendarsLastDay) {
    // The creator receives 95 % of the amount, with two decimals: 99 gives 94.05 and 55 gives
    // 52.25. Text that is no amount gives 0.00.
    EXPECT_EQ(planIncome("99").text(), "94.05");
    EXPECT_EQ(planIncome("9999").text(), "9499.05");
    EXPECT_EQ(planIncome("100").text(), "95.00");
    EXPECT_EQ(planIncome("55").text(), "52.25");
    EXPECT_EQ(planIncome("abc").text(), "0.00");
    // Month and day go without leading zeros, the form that the offer's BeginTime is also sent in.
    EXPECT_EQ(planDayText(QDate(2025, 3, 7)), "2025-3-7");
    // The last day is six months ahead, and a day the target month lacks runs over into the next
    // one. From 31 August the sum lands on 31 February 2027; that February has 28 days, so the
    // three left over make it 3 March. The 15th exists in every month and stays the 15th.
    EXPECT_EQ(planLastStartDay(QDate(2026, 8, 31)), QDate(2027, 3, 3));
    EXPECT_EQ(planLastStartDay(QDate(2026, 12, 15)), QDate(2027, 6, 15));
    // A creator's name cannot add a parameter to the wizard's route.
    EXPECT_EQ(targetedPlanRoute("20017", "x&memberId=999", "a.png"),
              "/publish/plan?memberId=20017&memberName=x%26memberId%3D999&memberFace=a.png");
}

// The roles as the service answers them for the demo member.
TEST_F(PlanPages, EachViewerGetsTheBodyAndTheBarOfItsRole) {
    // The caller says "normal", but plan 41 is the demo member's own, so the loaded plan overrules
    // the argument and the publisher's body shows without a bar.
    PlanDetailLogic* own = openDetail({{"id", "41"}, {"identity", "normal"}});
    EXPECT_EQ(int(own->identity()), int(PlanIdentity::publish));
    EXPECT_TRUE(own->showsPublisherBody());
    EXPECT_TRUE(planBarButtons(*own->plan(), own->identity(), ZorvConfig::profileUid()).isEmpty());

    // No role is passed at all: the application that the service reports with the plan is enough
    // to make the viewer an applicant who can withdraw.
    PlanDetailLogic* applied = openDetail({{"id", "101"}});
    EXPECT_EQ(int(applied->identity()), int(PlanIdentity::enlist));
    EXPECT_EQ(barText(planBarButtons(*applied->plan(), applied->identity(), ZorvConfig::profileUid())),
              "取消应征");

    // Passed as "normal" again, and settled as an invitation by the plan itself, so the viewer
    // gets the two answers to it and not the apply button.
    PlanDetailLogic* invited = openDetail({{"id", "301"}, {"identity", "normal"}});
    EXPECT_EQ(int(invited->identity()), int(PlanIdentity::invited));
    EXPECT_EQ(barText(planBarButtons(*invited->plan(), invited->identity(), ZorvConfig::profileUid())),
              "拒绝 接受邀请(red)");

    PlanDetailLogic* stranger = openDetail({{"id", "102"}});
    EXPECT_EQ(int(stranger->identity()), int(PlanIdentity::normal));
    EXPECT_EQ(barText(planBarButtons(*stranger->plan(), stranger->identity(), ZorvConfig::profileUid())),
              "我要应征(red)");

    // A plan that does not exist closes its page.
    const RouteInfo r = route("/chowk/plan/detail", {{"id", "999999"}});
    PageRegistry::instance().binding(BindingName::PlanDetailBinding)(r);
    auto* missing = di().find<PlanDetailLogic>(PlanDetailLogic::tagFor(r));
    // The page is opened by hand so that the spy is connected before the event loop runs and the
    // answer can arrive. openDetail() waits through the loading, and a signal sent during that
    // wait would be missed.
    QSignalSpy closing(missing, &PlanDetailLogic::closeRequested);
    EXPECT_TRUE(waitUntil([&] { return closing.count() == 1; }));
}

// Two details open at once each act on their own plan, and each publisher's applicant list
// reports its empty first page to its own detail only.
TEST_F(PlanPages, TwoDetailsKeepTheirOwnPlanAndTheirOwnApplicants) {
    RouteInfo firstRoute;
    RouteInfo secondRoute;
    PlanDetailLogic* first = openDetail({{"id", "41"}, {"identity", "publish"}}, &firstRoute);
    PlanDetailLogic* second = openDetail({{"id", "45"}, {"identity", "publish"}}, &secondRoute);
    // Both pages come from the same binding; they are two logics only because their tags come from
    // two routes.
    ASSERT_NE(first, second);
    // The applicant list is found by a tag derived from its detail's tag. That link is what lets
    // each list report to its own detail.
    auto* firstList = di().find<PlanApplyListLogic>(PlanApplyListLogic::tagForDetail(first->tag()));
    auto* secondList = di().find<PlanApplyListLogic>(PlanApplyListLogic::tagForDetail(second->tag()));
    ASSERT_TRUE(firstList && secondList);
    // Both first pages have to be in before isEmpty() means anything, since a detail learns of an
    // empty list from that answer.
    EXPECT_TRUE(waitUntil(
        [&] { return !firstList->pagingState().isFirstLoad && !secondList->pagingState().isFirstLoad; }));
    EXPECT_EQ(firstList->pagingState().dataList.size(), 3);
    EXPECT_TRUE(second->isEmpty()); // plan 45 has no applicants: the normal body
    EXPECT_FALSE(first->isEmpty());
    EXPECT_TRUE(first->showsPublisherBody());

    // Both pages are watched, because the missing signal of the first says as much as the one
    // signal of the second.
    QSignalSpy firstClosing(first, &PlanDetailLogic::closeRequested);
    QSignalSpy secondClosing(second, &PlanDetailLogic::closeRequested);
    await(second->doCancelPlan());
    EXPECT_EQ(secondClosing.count(), 1);
    EXPECT_EQ(firstClosing.count(), 0);
    // Asked of the service, so a cancel sent with the wrong page's id would show here even if both
    // pages looked right.
    EXPECT_EQ(planAsDemo("45")->State, "CANCEL");
    EXPECT_EQ(planAsDemo("41")->State, "APPLING");
    EXPECT_EQ(sentCommandParams(service.requestsFor("DOCANCELPLAN").last(), "DOCANCELPLAN").value("id"),
              "45");
    EXPECT_TRUE(toastTexts().contains("企划已关闭"));
}

// Stopping and starting reload the plan; refusing uses the invitation passed, else the plan's.
TEST_F(PlanPages, RecruitingStepsReloadAndRefusingUsesTheRightInvitation) {
    PlanDetailLogic* own = openDetail({{"id", "41"}});
    // The awaited step ends only after the plan was loaded again, so the new CloseState can be
    // read at once without a further wait.
    await(own->doStopPlan());
    EXPECT_EQ(own->plan()->CloseState, "1");
    EXPECT_EQ(planMoreEntries(*own->plan(), own->identity()).last(), "开始招募");
    await(own->doStartPlan());
    EXPECT_EQ(own->plan()->CloseState, "0");
    EXPECT_TRUE(toastTexts().contains("企划已停止招募"));
    EXPECT_TRUE(toastTexts().contains("企划已开始招募"));

    PlanDetailLogic* withoutId = openDetail({{"id", "302"}, {"identity", "invited"}});
    const QString eid = withoutId->plan()->Eid.value_or(QString());
    // An empty id on both sides would make the comparison with the sent one pass while proving
    // nothing.
    EXPECT_FALSE(eid.isEmpty());
    QSignalSpy closing(withoutId, &PlanDetailLogic::closeRequested);
    await(withoutId->onRefuse());
    EXPECT_EQ(closing.count(), 1);
    EXPECT_EQ(sentCommandParams(service.requestsFor("REJECTINVITE").last(), "REJECTINVITE").value("id"), eid);
    EXPECT_EQ(planAsDemo("302")->State, "REJECT");

    // The id 4242 is not taken from the plan, so finding it in the request shows that the argument
    // goes before the plan's own Eid. Only the request is checked here, not the plan's state
    // afterwards.
    PlanDetailLogic* withId = openDetail({{"id", "303"}, {"identity", "invited"}, {"inviteID", "4242"}});
    await(withId->onRefuse());
    EXPECT_EQ(sentCommandParams(service.requestsFor("REJECTINVITE").last(), "REJECTINVITE").value("id"),
              "4242");

    // Withdrawing an application, then the square's "我要应征" again for it.
    PlanDetailLogic* applied = openDetail({{"id", "119"}});
    await(applied->cancelEnlist());
    EXPECT_EQ(planAsDemo("119")->ApplyState, "CANCEL");
    // A second detail is opened on purpose: its role and bar are settled from what the service now
    // answers, not from what the first page still remembers.
    PlanDetailLogic* again = openDetail({{"id", "119"}});
    EXPECT_EQ(barText(planBarButtons(*again->plan(), again->identity(), ZorvConfig::profileUid())),
              "我要应征(red)");
}

// "稿酬降序" and the other filters reload from page 1; an unchanged keyword sends nothing; an
// empty counter keeps the one shown.
TEST_F(PlanPages, TheSquaresFiltersKeywordAndCounters) {
    auto* c = di().put(std::make_unique<ChowkPlanPlazaLogic>());
    // Creating the logic starts its first load. The categories and the counters arrive with
    // answers of their own, in no fixed order, which is why each is waited for separately below.
    ASSERT_TRUE(waitUntil([c] { return !c->pagingState().isFirstLoad && !c->isLoading(); }));
    ASSERT_TRUE(waitUntil(
        [c] { return c->pagingState().cateMenu.list && !c->pagingState().cateMenu.list->isEmpty(); }));
    EXPECT_EQ(c->pagingState().dataList.size(), 10);
    EXPECT_EQ(c->pagingState().cateMenu.list->first().name, "插画");
    ASSERT_TRUE(waitUntil([c] { return c->pagingState().totalInvite.valueOr(0) != 0; }));
    EXPECT_EQ(c->pagingState().totalInvite.text(), "12");
    EXPECT_EQ(c->pagingState().myPlanNew, "1");
    // Loading page 2 first gives the filters something to undo: afterwards a request for page 1
    // shows a real reset.
    await(c->loadMoreData());
    EXPECT_EQ(c->pagingState().dataList.size(), 20);

    // Joins the last request as sort|cate|prices|keyword|page, so an unset filter shows as nothing
    // between two bars: "priceD||||1" is a sort, no category, no price range, no keyword, page 1.
    const auto last = [this] {
        const QVariantMap p = sentCommandParams(service.requestsFor("PLANSQUARE").last(), "PLANSQUARE");
        return QStringList{p.value("sort").toString(), p.value("cate").toString(),
                           p.value("prices").toString(), p.value("keyword").toString(),
                           p.value("page").toString()}
            .join("|");
    };
    c->setSortCategory(c->pagingState().sortMenu, "priceD");
    ASSERT_TRUE(waitUntil([c] { return !c->isLoading() && !c->pagingState().isFirstLoad; }));
    EXPECT_EQ(last(), "priceD||||1");
    // Two filters are set without waiting in between. The last request has to carry both of them
    // and the earlier sort as well, so a new filter adds to the others and does not replace them.
    c->setLabelCategory(c->pagingState().cateMenu, "头像");
    c->setPriceCategory(c->pagingState().priceMenu, "100-300");
    ASSERT_TRUE(waitUntil([c] { return !c->isLoading() && !c->pagingState().isFirstLoad; }));
    EXPECT_EQ(last(), "priceD|头像|100-300||1");
    // Rows of the earlier, unfiltered pages would show here if the reload appended to the list.
    for (const PlanPlazaModel& p : c->pagingState().dataList)
        EXPECT_EQ(p.Cate, "头像");

    c->setKeyword("立绘");
    ASSERT_TRUE(waitUntil([c] { return !c->isLoading() && !c->pagingState().isFirstLoad; }));
    const qsizetype sent = service.requestsFor("PLANSQUARE").size();
    c->setKeyword("立绘");
    // Gives a request that should not exist the time to go out; counting right away would pass too
    // early.
    settle();
    EXPECT_EQ(service.requestsFor("PLANSQUARE").size(), sent);

    // One answer with an unreadable counter and a readable flag: the counter keeps its 12 while
    // the flag still changes to "0", so the two values are taken over independently.
    service.answerOnce("PLANBARS", QVariantMap{{"TotalInvite", ""}, {"IsMeTotalNew", "0"}});
    await(c->loadBars());
    EXPECT_EQ(c->pagingState().totalInvite.text(), "12");
    EXPECT_EQ(c->pagingState().myPlanNew, "0");
}

// A published plan reloads the square from page 1.
TEST_F(PlanPages, APublishedPlanReloadsTheSquare) {
    auto* c = di().put(std::make_unique<ChowkPlanPlazaLogic>());
    ASSERT_TRUE(waitUntil([c] { return !c->pagingState().isFirstLoad && !c->isLoading(); }));
    // With page 2 loaded there are 20 rows and the next page would be 3. The reload has to ask for
    // page 1 and leave 10 rows.
    await(c->loadMoreData());
    const qsizetype before = service.requestsFor("PLANSQUARE").size();
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::publishPlan, QStringLiteral("1")));
    // The count has to be exactly one higher: a reload that also fetched the second page again
    // would go past it.
    ASSERT_TRUE(
        waitUntil([&] { return service.requestsFor("PLANSQUARE").size() == before + 1 && !c->isLoading(); }));
    EXPECT_EQ(
        sentCommandParams(service.requestsFor("PLANSQUARE").last(), "PLANSQUARE").value("page").toLongLong(),
        1);
    EXPECT_EQ(c->pagingState().dataList.size(), 10);
}

// The pick sheet keeps the public plans of one page: 10 recruiting, 3 targeted, 7 rows.
TEST_F(PlanPages, ThePickSheetListsTheFirstPagesPublicPlansOnly) {
    auto* logic = di().put(std::make_unique<MyPlanBottomSheetLogic>());
    ASSERT_TRUE(waitUntil([logic] { return logic->loaded(); }));
    EXPECT_EQ(logic->plans().size(), 7);
    const QVariantList asked = service.requestsFor("MINEPLANS");
    // A single request shows that the sheet does not fetch a second page to make up for the three
    // rows it leaves out.
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(sentCommandParams(asked.first(), "MINEPLANS").value("state"), "APPLING");
    // Declared before the sheet, because the sheet's callback writes to it and it has to live at
    // least as long.
    QString picked;
    MyPlanBottomSheetView sheet(
        logic, [&](QString id) { picked = id; }, [] {});
    EXPECT_EQ(sheet.rowCount(), 7);
    sheet.pick(0);
    EXPECT_EQ(picked, logic->plans().first().id.value_or(QString()));
}

// The chips reload only on a new value; "全部" asks for "All".
TEST_F(PlanPages, ChipsReloadOnlyOnANewValue) {
    auto* invites = di().put(std::make_unique<PlanInviteMeLogic>());
    ASSERT_TRUE(
        waitUntil([invites] { return !invites->pagingState().isFirstLoad && !invites->isLoading(); }));
    EXPECT_EQ(invites->pagingState().dataList.size(), 10);
    const qsizetype sent = service.requestsFor("MINEINVITE").size();
    // "APPLING" is the chip already chosen when the list is created, so setting it again changes
    // nothing and must send nothing.
    invites->setState("APPLING");
    settle();
    EXPECT_EQ(service.requestsFor("MINEINVITE").size(), sent);
    invites->setState("All");
    ASSERT_TRUE(
        waitUntil([invites] { return !invites->pagingState().isFirstLoad && !invites->isLoading(); }));
    EXPECT_EQ(sentCommandParams(service.requestsFor("MINEINVITE").last(), "MINEINVITE").value("state"),
              "All");

    auto* posted = di().put(std::make_unique<MyPlanPostedLogic>());
    ASSERT_TRUE(waitUntil([posted] { return !posted->pagingState().isFirstLoad && !posted->isLoading(); }));
    EXPECT_EQ(posted->pagingState().dataList.size(), 10);
    EXPECT_TRUE(posted->pagingState().hasMore);
    // The mark for new entries does not come with the list's rows, so it needs a wait of its own
    // after the first page.
    ASSERT_TRUE(waitUntil([posted] { return posted->pagingState().pendingNew == "1"; }));
}

// A sample work picked from the portfolio shows its picture in the offer's cell, and the
// publisher's applicant card gets that picture for it.
TEST_F(PlanPages, ASampleWorkShowsItsPictureInTheOfferAndOnTheApplicantCard) {
    auto* apply =
        di().put(std::make_unique<ApplyForPlanLogic>(route("/chowk/plan/apply", {{"pid", "102"}})), "sample");
    ApplyForPlanView view(apply);
    view.resize(420, 860);
    view.show();
    ASSERT_TRUE(waitUntil([&] { return apply->planDetail().has_value(); }));
    // Builds the work as the portfolio has it and lets the portfolio's own imageOf() turn it into
    // the result, so the test follows the real hand-over from one page to the other.
    PortfolioFlowModel work;
    work.ProId = QString("64001");
    FlowImageItem picture;
    picture.imageUrl = QString("own/64001_0.jpg");
    work.images = QList<FlowImageItem>{picture};
    // The answer has to be in place before the click, as the click opens the portfolio route and
    // takes the result from here.
    nav.answers.insert("/mine/choicePortfolio", QVariantList{ChoiceMinePortfolioController::imageOf(work)});
    QPushButton* add = nullptr;
    // The form's cells are not there from the start; the lookup is repeated until the cell exists,
    // and the pointer found is the one clicked.
    ASSERT_TRUE(waitUntil([&] { return (add = view.findChild<QPushButton*>("addWorkCell")) != nullptr; }));
    QTest::mouseClick(add, Qt::LeftButton);
    ASSERT_EQ(apply->images().size(), 1);
    EXPECT_EQ(apply->images().first().image, "own/64001_0.jpg") << "a grey placeholder";
    EXPECT_EQ(apply->images().first().proid, "64001");
    // The remove button appears with the chosen work, and the picture has to be settled too,
    // otherwise the saved image would show an empty cell.
    EXPECT_TRUE(waitUntil(
        [&] {
            auto* remove = view.findChild<QPushButton*>("removeWork");
            return remove && remove->isVisible() && picturesSettled(&view);
        },
        kPicturesWaitMs));
    EXPECT_TRUE(view.grab().save(outputPath("plan_apply_sample.png")));

    apply->setAmount("99");
    apply->setDays("7");
    ASSERT_TRUE(await(apply->applyPlan()));
    // Reads the applicants of plan 102 raw, as the publisher's card receives them, to follow the
    // picture across the service.
    const auto applicants =
        await(ApiService::instance().call<QVariant>("MINEPLANENLIST", {{"id", "102"}, {"page", 1}}));
    ASSERT_TRUE(applicants);
    // Stays empty when no applicant carries work 64001, and the comparison below then fails with
    // its message.
    QString shown;
    for (const QVariant& a : applicants->toMap().value("list").toList())
        for (const QVariant& sample : a.toMap().value("EnlistPhotoImages").toList())
            if (sample.toMap().value("ProId") == "64001")
                shown = sample.toMap().value("Path").toString();
    EXPECT_EQ(shown, "own/64001_0.jpg") << "nothing on the applicant card";
}

// The offer carries the invitation (or ""), today's date when none was chosen, and goes once.
TEST_F(PlanPages, AnOfferIsSentOnceWithItsInvitation) {
    auto* plain =
        di().put(std::make_unique<ApplyForPlanLogic>(route("/chowk/plan/apply", {{"pid", "102"}})), "plain");
    ASSERT_TRUE(waitUntil([plain] { return plain->planDetail().has_value(); }));
    plain->setAmount("99");
    plain->setDays("7");
    QSignalSpy applied(plain, &ApplyForPlanLogic::applied);
    // A QCoro task runs at once up to its first suspension, so the second call meets the first one
    // still under way, like a double tap. The second is refused without a request, which is why
    // only one APPLYPLAN is counted below.
    QCoro::Task<bool> first = plain->applyPlan();
    QCoro::Task<bool> second = plain->applyPlan();
    EXPECT_FALSE(await(std::move(second)));
    EXPECT_TRUE(await(std::move(first)));
    EXPECT_EQ(applied.count(), 1);
    EXPECT_TRUE(toastTexts().contains("请勿重复提交"));
    ASSERT_EQ(service.requestsFor("APPLYPLAN").size(), 1);
    const QVariantMap sent = sentCommandParams(service.requestsFor("APPLYPLAN").last(), "APPLYPLAN");
    EXPECT_EQ(sent.value("id"), "");
    EXPECT_EQ(sent.value("pid"), "102");
    // No start day was set, so this is the current day as the tests see it.
    EXPECT_EQ(sent.value("BeginTime"), "2026-12-15");
    EXPECT_EQ(planAsDemo("102")->ApplyState, "APPLING");
    EXPECT_EQ(planAsDemo("102")->ApplyNum, "1");

    // Accepting an invitation sends its id; a refused offer keeps the page and its values.
    PlanDetailLogic* invited = openDetail({{"id", "304"}, {"identity", "invited"}});
    const QString eid = invited->plan()->Eid.value_or(QString());
    auto* accept = di().put(
        std::make_unique<ApplyForPlanLogic>(route("/chowk/plan/apply", {{"pid", "304"}, {"eID", eid}})),
        "accept");
    accept->setAmount("49");
    accept->setDays("5");
    // The amount 49 is turned down, and the same logic is used again with another amount. That
    // shows two things: the values typed stay, and the lock against a double sending is released
    // after a failure.
    EXPECT_FALSE(await(accept->applyPlan()));
    EXPECT_EQ(accept->amount(), "49");
    accept->setAmount("300");
    accept->setBeginTime(QDate(2027, 1, 9));
    EXPECT_TRUE(await(accept->applyPlan()));
    const QVariantMap answer = sentCommandParams(service.requestsFor("APPLYPLAN").last(), "APPLYPLAN");
    EXPECT_EQ(answer.value("id"), eid);
    EXPECT_EQ(answer.value("BeginTime"), "2027-1-9");
    // This page still holds the plan as it was before the offer went out; it has to load again
    // before its bar can say the invitation was accepted.
    await(invited->loadData());
    EXPECT_EQ(barText(planBarButtons(*invited->plan(), invited->identity(), ZorvConfig::profileUid())),
              "已接受邀请");
}

// A fee that came as no amount shows no figure (never "¥0") and orders nothing, saying why; in
// full as by the first node.
TEST_F(PlanPages, TheCheckoutShowsAndChargesNoFeeItCouldNotRead) {
    // A real answer serves as the pattern, so each round differs from a good offer in the fee
    // alone.
    const QVariantMap seeded =
        await(ApiService::instance().call<QVariant>("CHOOSEPLAN", {{"id", "9101"}}))->toMap();
    // No number, a negative one, empty, missing, beyond what a double can hold (about 1.8e308),
    // and twenty nines, too large for 64 bits. None of them may become a figure.
    const QVariant unreadable[] = {QVariant("abc"), QVariant("-1"),    QVariant(""),
                                   QVariant(),      QVariant("1e400"), QVariant("99999999999999999999")};
    for (const QVariant& bad : unreadable) {
        // A null and an empty text both print as nothing, so the null is named to tell the two
        // rounds apart in a failure.
        const std::string said = bad.isNull() ? "null" : bad.toString().toStdString();
        QVariantMap raw = seeded;
        raw.insert("Amount", bad);
        QVariantList nodes = raw.value("Nodes").toList();
        ASSERT_FALSE(nodes.isEmpty());
        QVariantMap node = nodes.first().toMap();
        node.insert("Amount", bad);
        // toList() and toMap() return copies, so the changed node has to be put back into the list
        // and the list back into the answer.
        nodes[0] = node;
        raw.insert("Nodes", nodes);
        // Set before the checkout opens, because opening it sends the CHOOSEPLAN request that
        // takes this one answer.
        service.answerOnce("CHOOSEPLAN", raw);
        PlanCreateOrderLogic* c = openCheckout("9101");
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->fullAmountText(), "") << said;
        EXPECT_EQ(c->nodeAmountText(), "") << said;
        const qsizetype ordered = service.requestsFor("DOPAYPLAN").size();
        // Both ways of paying are tried, since the full fee and the first node's fee are separate
        // fields and each has to stop the order by itself.
        for (const char* mode : {"all", "node"}) {
            c->setPayMode(mode);
            EXPECT_FALSE(c->getCurrentAmount()) << said << " " << mode;
            EXPECT_EQ(await(c->doCreateOrder("kvpay")).end, PaymentEnd::NoOrder) << said << " " << mode;
            EXPECT_EQ(toastTexts().last(), PlanCreateOrderLogic::unreadableFeeText()) << said;
        }
        EXPECT_EQ(service.requestsFor("DOPAYPLAN").size(), ordered) << said;
    }
}

// A wallet balance that came unreadable is not 0: the checkout pays nothing with the wallet and says
// the balance could not be read, never "余额不足" to a member who may hold money; its pay sheet
// shows no balance figure and refuses the wallet the same way.
TEST_F(PlanPages, AnUnreadableBalanceIsNeverTakenForAShortWallet) {
    QVariantMap wallet = await(ApiService::instance().call<QVariant>("DOCHECK", {}))->toMap();
    const QVariant unreadable[] = {QVariant("abc"), QVariant("-1"), QVariant(""), QVariant(),
                                   QVariant("1e400")};
    for (const QVariant& bad : unreadable) {
        const std::string said = bad.isNull() ? "null" : bad.toString().toStdString();
        // The previous round may have left a balance behind; without this reset a remembered
        // figure could hide the unreadable one.
        setLastWalletBalance(std::nullopt);
        wallet.insert("IncomeAmountCan", bad);
        service.answerOnce("DOCHECK", wallet);
        // Opened by hand, as openCheckout() waits for a balance and none will come here.
        const RouteInfo r = route("/plan/order/create", {{"id", "9101"}});
        PageRegistry::instance().binding(BindingName::PlanCreateOrderBinding)(r);
        auto* c = di().find<PlanCreateOrderLogic>(PlanCreateOrderLogic::tagFor(r));
        ASSERT_NE(c, nullptr);
        ASSERT_TRUE(waitUntil([c] { return c->offerLoaded(); })) << said;
        // answerOnce() covers a single request. The opening has its own read of the balance, so
        // the read asked for on the next line needs the bad answer again.
        service.answerOnce("DOCHECK", wallet);
        await(c->getBalance());
        EXPECT_FALSE(c->balance()) << said;
        const qsizetype ordered = service.requestsFor("DOPAYPLAN").size();
        feedback.toasts.clear();
        // The outcome is WalletUnreadable and not WalletShort, and the unchanged DOPAYPLAN count
        // shows that the order stops before anything is created.
        EXPECT_EQ(await(c->doCreateOrder("kvpay")).end, PaymentEnd::WalletUnreadable) << said;
        EXPECT_EQ(toastTexts(), QStringList{walletUnreadableText()}) << said;
        EXPECT_EQ(service.requestsFor("DOPAYPLAN").size(), ordered) << said;

        // A window per round: it takes the pay sheet down with it at the end of the loop body, so
        // the next search cannot find an old one.
        QWidget window;
        window.resize(480, 860);
        window.show();
        showPlanPaymentDialog(
            &window, [](const QString&) {}, c->balance(), c->getCurrentAmount());
        auto* sheet = window.findChild<PlanPaymentDialog*>();
        ASSERT_NE(sheet, nullptr) << said;
        for (QLabel* l : sheet->findChildren<QLabel*>())
            EXPECT_FALSE(l->text().contains("余额")) << said << ": " << l->text().toStdString();
        feedback.toasts.clear();
        // A click on the wallet row leaves no channel chosen and opens no dialog. The toast is the
        // only answer, and with the list cleared just before, it has to be the only toast.
        QTest::mouseClick(sheet->row("kvpay"), Qt::LeftButton);
        EXPECT_TRUE(sheet->selectedChannel().isEmpty()) << said;
        EXPECT_EQ(window.findChild<ConfirmContentDialog*>(), nullptr) << said; // no "余额不足"
        EXPECT_EQ(toastTexts(), QStringList{walletUnreadableText()}) << said;
    }
}

// The wallet balance may come after the checkout showed; only the pay sheet shows it, so the
// body the owner is choosing in (and the place it is scrolled to) is not built anew for it.
TEST_F(PlanPages, TheBalanceArrivingLateLeavesTheCheckoutBodyInPlace) {
    setLastWalletBalance(std::nullopt);
    // The service keeps back its one answer to DOCHECK until release() is called, so the checkout
    // is drawn while the balance is still missing.
    service.fault({{"command", "DOCHECK"}, {"hold", true}, {"times", 1}});
    const RouteInfo r = route("/plan/order/create", {{"id", "9101"}});
    PageRegistry::instance().binding(BindingName::PlanCreateOrderBinding)(r);
    auto* c = di().find<PlanCreateOrderLogic>(PlanCreateOrderLogic::tagFor(r));
    ASSERT_NE(c, nullptr);
    PlanCreateOrderView view(c);
    view.resize(420, 820);
    view.show();
    ASSERT_TRUE(waitUntil([&] { return c->offerLoaded() && view.payOption("node") != nullptr; }));
    EXPECT_FALSE(c->balance());
    // A QPointer turns null when its widget is deleted, so a rebuilt body can be told from the one
    // first shown. The visibility check further down covers an old body that is hidden but not yet
    // gone.
    const QPointer<QWidget> node = view.payOption("node");
    // release() returns how many answers it let go. It is repeated until one was really waiting,
    // as the request may not have reached the service yet.
    ASSERT_TRUE(waitUntil([&] { return service.release() > 0; }));
    ASSERT_TRUE(waitUntil([&] { return c->balance().has_value(); }));
    settle();
    EXPECT_TRUE(node && node->isVisible()) << "the body was built anew for the balance";
    // The sheet opens after the balance came, so it has to show the figure although the body
    // behind it was left alone.
    view.confirm();
    auto* sheet = view.window()->findChild<PlanPaymentDialog*>();
    ASSERT_NE(sheet, nullptr);
    QStringList texts;
    for (const QLabel* l : sheet->findChildren<QLabel*>())
        texts << l->text();
    EXPECT_TRUE(texts.join('|').contains("余额")) << texts.join('|').toStdString();
}

// "nid" is "0" in full or the first node's id; a total of "0.00" stops after DOPAYPLAN; without
// an offer nothing is ordered; a double tap orders once.
TEST_F(PlanPages, TheCheckoutOrdersWhatItShows) {
    PlanCreateOrderLogic* c = openCheckout("9101");
    EXPECT_EQ(c->fullAmountText(), "¥500.00");
    EXPECT_EQ(c->nodeAmountText(), "¥150");
    EXPECT_EQ(c->nodeId(), "0");
    // Paying by node changes both what is ordered and what it costs: the id goes from "0" to the
    // first node's "1" and the amount from 500.00 to 150.00.
    c->setPayMode("node");
    EXPECT_EQ(c->nodeId(), "1");
    EXPECT_EQ(c->getCurrentAmount()->text(), "150.00");

    // The order itself succeeds but its total is zero. No DOPAY request may follow, as there is
    // nothing to pay.
    service.answerOnce("DOPAYPLAN", QVariantMap{{"BookNumber", "PL0001"}, {"TotalPay", "0.00"}});
    const PaymentOutcome zero = await(c->doCreateOrder("kvpay"));
    EXPECT_EQ(zero.end, PaymentEnd::BadTotal);
    EXPECT_TRUE(toastTexts().contains("商品价格不符合规格"));
    EXPECT_EQ(service.requestsFor("DOPAY").size(), 0);
    EXPECT_EQ(sentCommandParams(service.requestsFor("DOPAYPLAN").last(), "DOPAYPLAN").value("nid"), "1");

    // The offer request fails once with status 500. The page still counts as loaded, only without
    // an offer, so neither confirming nor ordering is possible.
    service.fault({{"command", "CHOOSEPLAN"}, {"times", 1}, {"status", 500}});
    PlanCreateOrderLogic* none = openCheckout("9102");
    EXPECT_FALSE(none->offer());
    EXPECT_FALSE(none->canConfirm());
    const qsizetype ordered = service.requestsFor("DOPAYPLAN").size();
    EXPECT_EQ(await(none->doCreateOrder("kvpay")).end, PaymentEnd::NoOrder);
    EXPECT_EQ(service.requestsFor("DOPAYPLAN").size(), ordered);

    c->setPayMode("all");
    QSignalSpy paid(c, &PlanCreateOrderLogic::paid);
    // Both orders are started before either is awaited. The first is already under way when the
    // second begins, so the second ends as Busy and sends nothing, and the count grows by one.
    QCoro::Task<PaymentOutcome> first = c->doCreateOrder("kvpay");
    QCoro::Task<PaymentOutcome> second = c->doCreateOrder("kvpay");
    EXPECT_EQ(await(std::move(second)).end, PaymentEnd::Busy);
    EXPECT_TRUE(await(std::move(first)).paid());
    EXPECT_EQ(service.requestsFor("DOPAYPLAN").size(), ordered + 1);
    EXPECT_EQ(paid.count(), 1);
    EXPECT_TRUE(toastTexts().contains("支付成功"));
    EXPECT_EQ(planAsDemo("41")->State, "PENDING");
    // The balance is read again after the payment: 1068.50 at the start less the full fee of
    // 500.00 leaves 568.50.
    ASSERT_TRUE(waitUntil([c] { return c->balance() && c->balance()->text() == "568.50"; }));
}

// One member applies, the other chooses the offer and pays; a short wallet is refused.
TEST_F(PlanPages, OneMemberAppliesTheOtherChoosesAndPays) {
    signInSecondMember();
    auto* apply =
        di().put(std::make_unique<ApplyForPlanLogic>(route("/chowk/plan/apply", {{"pid", "46"}})), "second");
    apply->setAmount("260");
    apply->setDays("10");
    ASSERT_TRUE(await(apply->applyPlan()));

    // Back to the publisher's session before the detail opens; read as the second member, plan 46
    // would not show the publisher's applicants.
    signInDemoMember(true);
    PlanDetailLogic* own = openDetail({{"id", "46"}});
    auto* list = di().find<PlanApplyListLogic>(PlanApplyListLogic::tagForDetail(own->tag()));
    ASSERT_TRUE(waitUntil([list] { return !list->pagingState().isFirstLoad; }));
    ASSERT_EQ(list->pagingState().dataList.size(), 1);
    const PlanListModel applicant = list->pagingState().dataList.first();
    EXPECT_EQ(applicant.MemberId, "20019");
    // The amount typed as "260" comes back from the service as "260.00".
    EXPECT_EQ(applicant.Amount, "260.00");

    // The service counts the wallet in hundredths, so 100 is 1.00, far below the offer's 260.00.
    // The refused payment leaves the plan recruiting.
    service.control("/_test/state", {{"wallet", QVariantMap{{"balanceFen", 100}}}});
    PlanCreateOrderLogic* c = openCheckout(applicant.id.value_or(QString()));
    EXPECT_EQ(await(c->doCreateOrder("kvpay")).end, PaymentEnd::WalletShort);
    EXPECT_EQ(planAsDemo("46")->State, "APPLING");

    service.control("/_test/state", {{"wallet", QVariantMap{{"balanceFen", 100000}}}});
    // The checkout already took a balance when it opened. After the wallet is filled to 1000.00 on
    // the service it has to read again before the same page can pay.
    await(c->getBalance());
    EXPECT_TRUE(await(c->doCreateOrder("kvpay")).paid());
    EXPECT_EQ(planAsDemo("46")->State, "PENDING");
    // The list of applications is answered for the signed-in member, so the session changes once
    // more to see the paid plan from the creator's side.
    signInSecondMember();
    const auto applications =
        await(plansApi().mineInvite(PagingParams::create("MINEENLIST", 1, {{"state", "PENDING"}})));
    ASSERT_TRUE(applications && applications->list);
    EXPECT_EQ(applications->list->first().Pid, "46");
}

// The invitations' badge counts what the bars answer as a count: a value that is none shows no
// badge, never "abc", "1e400" or twenty 9s as they came.
TEST_F(PlanPages, TheInvitationBadgeShowsOnlyACount) {
    for (const QVariant& sent :
         {QVariant("abc"), QVariant("1e400"), QVariant(QString(20, '9')), QVariant("-1")}) {
        SCOPED_TRACE(sent.toString().toStdString());
        // Creating the square asks for the bars, so the answer has to be waiting before put().
        service.answerOnce("PLANBARS", QVariantMap{{"TotalInvite", sent}, {"IsMeTotalNew", "0"}});
        auto* square = di().put(std::make_unique<ChowkPlanPlazaLogic>());
        QSignalSpy bars(square, &ChowkPlanPlazaLogic::barsLoaded);
        ChowkPlanPlazaView view(square);
        view.resize(420, 860);
        view.show();
        // The badge is hidden before any answer as well. Without waiting for barsLoaded the checks
        // below would pass on a square that had not read anything yet.
        ASSERT_TRUE(waitUntil([&] { return bars.count() > 0; }));
        QCoreApplication::processEvents();
        EXPECT_FALSE(square->pagingState().totalInvite.isKnown());
        EXPECT_FALSE(view.inviteBadge()->isVisible()) << view.inviteBadge()->text().toStdString();
        EXPECT_EQ(view.inviteBadge()->text(), "");
        // Removed so that the next round's put() creates a new square that loads its bars afresh.
        di().remove<ChowkPlanPlazaLogic>();
    }
}

// The square, a publisher's and a stranger's detail, the offer form and the checkout as drawn.
TEST_F(PlanPages, TheSquareTheDetailsTheOfferAndTheCheckoutRender) {
    auto* square = di().put(std::make_unique<ChowkPlanPlazaLogic>());
    ChowkPlanPlazaView squareView(square);
    squareView.resize(420, 860);
    squareView.show();
    // The cards and the badge come from different answers, so both are waited for before the
    // picture is taken.
    ASSERT_TRUE(waitUntil([&] { return squareView.findChildren<PlanCard*>().size() >= 3; }));
    ASSERT_TRUE(waitUntil([&] { return squareView.inviteBadge()->isVisible(); }));
    EXPECT_EQ(squareView.inviteBadge()->text(), "12");
    EXPECT_TRUE(squareView.myPlanDot()->isVisible());
    EXPECT_EQ(squareView.filterBar()->models().size(), 3);
    ASSERT_TRUE(waitUntil([&] { return picturesSettled(&squareView); }, kPicturesWaitMs));
    EXPECT_TRUE(squareView.grab().save(outputPath("plan_square.png")));

    PlanDetailLogic* own = openDetail({{"id", "41"}});
    PlanDetailView ownView(own);
    ownView.resize(420, 860);
    ownView.show();
    // The list keeps measured rows hidden in its pool: the applicants shown are the visible cards.
    ASSERT_TRUE(waitUntil([&] {
        const QList<EnlistUserCard*> cards = ownView.findChildren<EnlistUserCard*>();
        return std::count_if(cards.begin(), cards.end(),
                             [&](EnlistUserCard* c) { return c->isVisibleTo(&ownView); }) == 3;
    }));
    EXPECT_EQ(ownView.bodyKind(), "publisher");
    EXPECT_EQ(ownView.applicantLine(), nullptr);
    ASSERT_TRUE(waitUntil([&] { return picturesSettled(&ownView); }, kPicturesWaitMs));
    EXPECT_TRUE(ownView.grab().save(outputPath("plan_detail_publisher.png")));

    PlanDetailLogic* other = openDetail({{"id", "102"}});
    PlanDetailView otherView(other);
    otherView.resize(420, 860);
    otherView.show();
    EXPECT_EQ(otherView.bodyKind(), "normal");
    ASSERT_NE(otherView.barButton("我要应征"), nullptr);
    // The title bar's "···" has room for its three dots, and the budget reads as on the square.
    auto* more = otherView.findChild<QPushButton*>("moreButton");
    ASSERT_NE(more, nullptr);
    EXPECT_GE(more->width(), more->sizeHint().width()) << "the three dots are cut";
    // The budget is a range, so a label that begins with "¥" and holds a "-" is taken as a sign of
    // it, whatever the two figures are.
    bool budget = false;
    for (QLabel* l : otherView.findChildren<QLabel*>())
        budget = budget || (l->text().startsWith("¥") && l->text().contains("-"));
    EXPECT_TRUE(budget) << "no budget in \"¥\" on the detail";
    ASSERT_TRUE(waitUntil([&] { return picturesSettled(&otherView); }, kPicturesWaitMs));
    EXPECT_TRUE(otherView.grab().save(outputPath("plan_detail_stranger.png")));
    // Forgets earlier routes, so the first one recorded is the one this button opens. value(0)
    // gives an empty text when nothing was recorded, and the comparison fails instead of reading
    // past the list.
    nav.clear();
    otherView.barButton("我要应征")->click();
    EXPECT_EQ(nav.routes.value(0), "/chowk/plan/apply?pid=102");

    auto* apply =
        di().put(std::make_unique<ApplyForPlanLogic>(route("/chowk/plan/apply", {{"pid", "102"}})), "shot");
    apply->setAmount("99");
    ApplyForPlanView applyView(apply);
    applyView.resize(420, 860);
    applyView.show();
    // The plan's arrival alone is not enough; the amount's row has to be on screen as well before
    // the form is drawn.
    ASSERT_TRUE(waitUntil([&] {
        return apply->planDetail().has_value() && applyView.fieldRow("期望稿酬") &&
               applyView.fieldRow("期望稿酬")->isVisible();
    }));
    QLabel* income = applyView.findChild<QLabel*>("incomeValue");
    ASSERT_NE(income, nullptr);
    // The same 95 % as in planIncome(): the 99 set above shows as 94.05.
    EXPECT_EQ(income->text(), "¥94.05");
    EXPECT_TRUE(applyView.grab().save(outputPath("plan_apply.png")));

    PlanCreateOrderLogic* checkout = openCheckout("9101");
    PlanCreateOrderView checkoutView(checkout);
    checkoutView.resize(420, 860);
    checkoutView.show();
    ASSERT_TRUE(waitUntil([&] {
        const auto tiles = checkoutView.findChildren<TimelineTile*>();
        return std::count_if(tiles.begin(), tiles.end(),
                             [&](TimelineTile* t) { return t->isVisibleTo(&checkoutView); }) == 3;
    }));
    ASSERT_NE(checkoutView.payOption("node"), nullptr);
    ASSERT_TRUE(waitUntil([&] { return picturesSettled(&checkoutView); }, kPicturesWaitMs));
    EXPECT_TRUE(checkoutView.grab().save(outputPath("plan_checkout.png")));
}

// The pay option is chosen by a real click, once scrolled into view, and chosen again back. The
// choice is marked in place: the page stays scrolled where it was, the rows stay the same widgets
// (a rebuild lost a second press and jumped the page to its top), and the outline moves.
TEST_F(PlanPages, ThePayOptionOfTheCheckoutIsChosenByAClick) {
    PlanCreateOrderLogic* checkout = openCheckout("9101");
    PlanCreateOrderView checkoutView(checkout);
    // Only 300 high, so that the options lie below the visible part and the body really has to
    // scroll; a taller view would leave nothing to test.
    checkoutView.resize(420, 300);
    checkoutView.show();
    ASSERT_TRUE(waitUntil([&] { return checkoutView.payOption("node") != nullptr; }));
    // The body's scroll area is the one around the options (a rebuilt body leaves its old one
    // hidden until it goes).
    const auto scrollOf = [](QWidget* w) -> QScrollArea* {
        for (QWidget* up = w; up; up = up->parentWidget())
            if (auto* area = qobject_cast<QScrollArea*>(up))
                return area;
        return nullptr;
    };
    // Kept as QPointers to notice a rebuild: a deleted row turns null, and a replaced one is no
    // longer the widget the view returns.
    const QPointer<QWidget> all = checkoutView.payOption("all");
    const QPointer<QWidget> node = checkoutView.payOption("node");
    // Each option's frame is named after the option with "Frame" added. An unchosen frame is still
    // there, drawn with a transparent outline, so the style is read and not the frame's presence.
    const auto outlined = [](QWidget* row) {
        auto* frame = row->findChild<QFrame*>(QString(row->objectName() + "Frame"));
        return frame && !frame->styleSheet().contains("transparent");
    };
    EXPECT_TRUE(outlined(all));
    EXPECT_FALSE(outlined(node));
    // "all" is chosen at the start, so clicking "node" first and "all" second makes both clicks a
    // real change.
    for (const char* code : {"node", "all"}) {
        SCOPED_TRACE(code);
        QWidget* option = checkoutView.payOption(code);
        ASSERT_NE(option, nullptr);
        QScrollArea* scroll = scrollOf(option);
        ASSERT_NE(scroll, nullptr);
        scroll->ensureWidgetVisible(option);
        // Lets the scrolling finish before its position is noted; otherwise the comparison after
        // the click could start from an old value.
        QCoreApplication::processEvents();
        const int scrolled = scroll->verticalScrollBar()->value();
        QTest::mouseClick(option, Qt::LeftButton, {}, option->rect().center());
        EXPECT_TRUE(waitUntil([&] { return checkout->payMode() == QString::fromLatin1(code); }));
        QCoreApplication::processEvents();
        ASSERT_TRUE(all && node);
        EXPECT_EQ(checkoutView.payOption("all"), all.data());
        EXPECT_EQ(scrollOf(checkoutView.payOption(code)), scroll);
        EXPECT_EQ(scroll->verticalScrollBar()->value(), scrolled);
        // A jump to the top can be noticed only if the page was not there already, so the position
        // has to be above 0 for the comparison before it to count.
        EXPECT_GT(scrolled, 0);
        EXPECT_EQ(outlined(all), QString::fromLatin1(code) == "all");
        EXPECT_EQ(outlined(node), QString::fromLatin1(code) == "node");
    }
}

} // namespace

namespace {

// The "more" sheet as the page shows it, to the publisher and to anybody else, and what its
// entries do: closing asks first, stopping does not.
TEST_F(PlanPages, TheMoreSheetOfThePageActsOnItsOwnPlan) {
    QWidget window;
    window.resize(420, 860);
    PlanDetailLogic* own = openDetail({{"id", "41"}});
    // The view belongs to the window, and the sheets and dialogs are searched for in the window
    // too, since they open over the page.
    auto* ownView = new PlanDetailView(own, &window);
    ownView->resize(420, 860);
    window.show();
    ownView->openMore();
    cards::ActionSheet* sheet = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (sheet = window.findChild<cards::ActionSheet*>()) != nullptr; }));
    EXPECT_EQ(sheet->titles(), QStringList({"编辑企划", "关闭企划", "停止招募", "取消"}));
    sheet->tapEntry(2); // "停止招募": at once
    ASSERT_TRUE(waitUntil([&] { return own->plan() && own->plan()->CloseState == "1"; }));
    EXPECT_EQ(sentCommandParams(service.requestsFor("DOSTOPPLAN").last(), "DOSTOPPLAN").value("id"), "41");
    // The old sheet has to be gone before the next opening, or the search below could return it
    // with the entries of the earlier state.
    ASSERT_TRUE(waitUntil([&] { return window.findChild<cards::ActionSheet*>() == nullptr; }));

    ownView->openMore();
    ASSERT_TRUE(waitUntil([&] { return (sheet = window.findChild<cards::ActionSheet*>()) != nullptr; }));
    EXPECT_EQ(sheet->titles().value(2), "开始招募");
    sheet->tapEntry(1); // "关闭企划": asks first
    ConfirmContentDialog* ask = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (ask = window.findChild<ConfirmContentDialog*>()) != nullptr; }));
    // With the question open nothing may have been sent yet; the cancel goes out only after its
    // confirm button is pressed.
    EXPECT_EQ(service.requestsFor("DOCANCELPLAN").size(), 0);
    ask->bar()->confirmButton()->click();
    ASSERT_TRUE(waitUntil([&] { return planAsDemo("41")->State == "CANCEL"; }));

    PlanDetailLogic* other = openDetail({{"id", "102"}});
    auto* otherView = new PlanDetailView(other, &window);
    otherView->openMore();
    // The window may still hold an earlier sheet, so the last one is read and its titles decide
    // whether the stranger's sheet is up.
    ASSERT_TRUE(waitUntil([&] {
        const auto sheets = window.findChildren<cards::ActionSheet*>();
        return !sheets.isEmpty() && sheets.last()->titles() == QStringList({"举报", "取消"});
    }));
    nav.clear();
    window.findChildren<cards::ActionSheet*>().last()->tapEntry(0);
    ASSERT_TRUE(waitUntil([&] { return !nav.routes.isEmpty(); }));
    // The report names the plan by its id and its publisher by toUid, both taken from the plan
    // this page shows.
    EXPECT_EQ(nav.routes.last(), "/complaints?type=mbPlan&id=102&toUid=20019");
}

// The creator search: followed creators first, a search with a keyword, a choice that a second
// tap clears, and "选定画师" handing the chosen creator to the wizard.
TEST_F(PlanPages, TheCreatorSearchHandsTheChosenCreatorToTheWizard) {
    PageRegistry::instance().binding(BindingName::PlanSearchPainterBinding)(route("/chowk/plan/search", {}));
    auto* logic = di().find<PlanSearchPainterLogic>();
    ASSERT_NE(logic, nullptr);
    PlanSearchPainterView view(logic);
    view.resize(420, 860);
    view.show();
    // Without a keyword the search only says so, and the page stays with the followed creators.
    logic->doSearch();
    EXPECT_TRUE(toastTexts().contains("请输入搜索关键词"));
    EXPECT_FALSE(logic->searching());
    logic->setSelectedID("20017", "星野工作室", "demo/avatar.png");
    // A choice of another creator replaces the first, so one at most is chosen; the same creator
    // again clears it.
    logic->setSelectedID("20021", "青柠画室", "demo/avatar.png");
    EXPECT_EQ(logic->selectedID(), "20021");
    logic->setSelectedID("20021", "青柠画室", "demo/avatar.png");
    EXPECT_EQ(logic->selectedID(), "");
    nav.clear();
    view.confirmChoice(); // nobody chosen: nothing
    EXPECT_TRUE(nav.routes.isEmpty());

    logic->setKeyword("画");
    logic->doSearch();
    EXPECT_TRUE(logic->searching());
    // The request goes out after doSearch() has returned, so the keyword is looked for in the last
    // request until it shows up there.
    ASSERT_TRUE(waitUntil([&] {
        const QVariantList asked = service.requestsFor("MEMBERSWITHPAINTER");
        return !asked.isEmpty() && sentCommandParams(asked.last(), "MEMBERSWITHPAINTER").value("kw") == "画";
    }));
    EXPECT_EQ(sentCommandParams(service.requestsFor("MEMBERSWITHPAINTER").last(), "MEMBERSWITHPAINTER")
                  .value("type"),
              "member");
    view.goBack(); // outside a column: back to the followed creators first
    EXPECT_FALSE(logic->searching());

    // A name with "&" and "=" in it, as any member could choose. Encoded, it stays one value of
    // memberName and the route keeps its real memberId; the slash in the picture's path is encoded
    // too.
    logic->setSelectedID("20017", "x&memberId=999", "demo/avatar.png");
    view.confirmChoice();
    ASSERT_FALSE(nav.routes.isEmpty());
    EXPECT_EQ(nav.routes.last(),
              "/publish/plan?memberId=20017&memberName=x%26memberId%3D999&memberFace=demo%2Favatar.png");
}

} // namespace

namespace {

// "我的企划": the posted tab loads at once with its dot, the applied one only when first shown.
TEST_F(PlanPages, MyPlansLoadsTheAppliedTabWhenItFirstShows) {
    PageRegistry::instance().binding(BindingName::MyPlanBinding)(route("/chowk/plan/myPlan", {}));
    auto* page = di().find<MyPlanLogic>();
    ASSERT_NE(page, nullptr);
    MyPlanView view(page);
    view.resize(420, 860);
    view.show();
    ASSERT_TRUE(waitUntil([&] { return view.findChildren<PlanCard*>().size() >= 3; }));
    ASSERT_TRUE(waitUntil([&] { return view.tabDot(0)->isVisibleTo(&view); }));
    EXPECT_FALSE(view.tabDot(1)->isVisibleTo(&view));
    // Checked once the first tab is fully up, so a request sent early for the hidden tab would
    // have been counted by now.
    EXPECT_EQ(service.requestsFor("MINEENLIST").size(), 0);
    ASSERT_TRUE(waitUntil([&] { return picturesSettled(&view); }, kPicturesWaitMs));
    EXPECT_TRUE(view.grab().save(outputPath("plan_my_plans.png")));
    // Showing the tab for the first time sends its one request, with "APPLING" as the state it
    // starts from.
    view.switchToPage(1);
    EXPECT_EQ(page->currentPage(), 1);
    ASSERT_TRUE(waitUntil([&] { return service.requestsFor("MINEENLIST").size() == 1; }));
    EXPECT_EQ(sentCommandParams(service.requestsFor("MINEENLIST").last(), "MINEENLIST").value("state"),
              "APPLING");
}

} // namespace

namespace {

// A top-up elsewhere reads the balance again, for the next payment sheet.
TEST_F(PlanPages, ARechargeReadsTheCheckoutsBalanceAgain) {
    PlanCreateOrderLogic* c = openCheckout("9101");
    EXPECT_EQ(c->balance()->text(), "1068.50");
    // Changes the wallet on the service only. The open checkout goes on holding 1068.50 until the
    // recharge event tells it to read again; 5000 hundredths then show as 50.00.
    service.control("/_test/state", {{"wallet", QVariantMap{{"balanceFen", 5000}}}});
    const qsizetype reads = service.requestsFor("DOCHECK").size();
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::recharge, QStringLiteral("1")));
    ASSERT_TRUE(waitUntil([&] { return c->balance() && c->balance()->text() == "50.00"; }));
    // One event leads to exactly one more read of the balance.
    EXPECT_EQ(service.requestsFor("DOCHECK").size(), reads + 1);
}

} // namespace

// A plan's description of a body's length (as a hostile answer's hundred thousand characters or
// thousands of joined emoji become where the record is read) is laid out once per width, however
// often the detail's layouts ask about its size and paint it, and ends whole.
TEST_F(PlanPages, ALongDescriptionIsLaidOutOncePerWidth) {
    // A real answer for plan 102 is the pattern, and each case below replaces only its
    // description.
    const QVariantMap seeded =
        await(ApiService::instance().call<QVariant>("PLANDETAIL", {{"id", "102"}}))->toMap();
    for (const auto& c : longTextCases("需要一张头像，风格清新 ")) {
        QVariantMap raw = seeded;
        raw.insert("Description", c.text);
        service.answerOnce("PLANDETAIL", raw);
        PlanDetailLogic* logic = openDetail({{"id", "102"}});
        PlanDetailView view(logic);
        view.resize(420, 860);
        view.show();
        ASSERT_EQ(view.bodyKind(), "normal") << c.name;
        // The view builds its body anew as the plan's answers arrive: the one shown counts.
        LongText* description = nullptr;
        ASSERT_TRUE(waitUntil([&] {
            // Cleared on each attempt, because a description found earlier may have gone with the
            // body it belonged to.
            description = nullptr;
            for (LongText* t : view.findChildren<LongText*>("planDescription"))
                if (t->isVisible())
                    description = t;
            return description && description->isLaidOut();
        })) << c.name;
        // The last argument asks for the height at the present width again, the question layouts
        // keep repeating; it may not cause another layout of the text.
        expectLaidOutOncePerWidth(description, c.text, c.name,
                                  [description] { description->heightForWidth(description->width()); });
    }
}
