/*
 * Decides what a viewer may do with a plan and carries out the commands. The free functions are
 * pure rules over the plan, the role and the user id; the view calls them while it builds its bar
 * and its menu. PlanDetailLogic takes a first role from the route, loads the plan, and settles the
 * role against the answer. Commands go through act(), which lets one run at a time, and then
 * either reload the plan or ask the page to close. Following has its own flag and changes the
 * loaded plan in place.
 */
#include "kavri_app/pages/home/chowk/plan/detail/plan_detail_logic.h"

#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/service/api_service_plans.h"
#include "kavri_app/service/api_service_portfolio.h"
#include "kavri_app/utils/value_util.h"

#include <QPointer>

namespace kavri {

namespace {

// An absent value matches nothing, so a field the server left out reads as "not so".
bool planTextIs(const std::optional<QString>& value, const char* expected) {
    return value && *value == QLatin1String(expected);
}

bool planIsRecruiting(const PlanDetailModel& plan) {
    return plan.stateKind() == PlanState::Applying;
}

} // namespace

PlanIdentity planIdentityOf(const QString& argument) {
    if (argument == QLatin1String("publish"))
        return PlanIdentity::publish;
    if (argument == QLatin1String("enlist"))
        return PlanIdentity::enlist;
    if (argument == QLatin1String("invited"))
        return PlanIdentity::invited;
    return PlanIdentity::normal;
}

// The order matters. A publisher stays the publisher even with "HasApplyEnlist" at "1", and a
// targeted plan gives invited even when an "Eid" is there. For example "1", "Normal" and an Eid of
// "35" give enlist, while "0" with a role of enlist from the route leaves enlist.
PlanIdentity settlePlanIdentity(const PlanDetailModel& plan, const std::optional<QString>& uid,
                                PlanIdentity current) {
    // The empty check keeps a viewer without a user id from matching a plan without a "MemberId",
    // as both would compare as empty strings.
    if (uid && !uid->isEmpty() && ValueUtil::orEmpty(plan.MemberId) == *uid)
        return PlanIdentity::publish;
    if (planTextIs(plan.HasApplyEnlist, "1")) {
        if (planTextIs(plan.GroupId, "Targeted"))
            return PlanIdentity::invited;
        if (!ValueUtil::isEmptyString(plan.Eid))
            return PlanIdentity::enlist;
    }
    return current;
}

bool planShowsBottomBar(const PlanDetailModel& plan, PlanIdentity identity) {
    return identity != PlanIdentity::publish && planIsRecruiting(plan);
}

// The checks run from the plan's state to the viewer's role, so a closed plan says so to an
// invited creator too, and a rejected applicant sees the rejection in place of the cancel button.
// An empty list means a bar without buttons, not a missing bar.
QList<PlanBarButton> planBarButtons(const PlanDetailModel& plan, PlanIdentity identity,
                                    const std::optional<QString>& uid) {
    if (!planShowsBottomBar(plan, identity))
        return {};
    if (plan.closeStateKind() == PlanCloseState::Closed)
        return {{QStringLiteral("企划关闭"), false, PlanBarAction::none}};
    if (plan.applyStateKind() == PlanState::Reject)
        return {{QStringLiteral("已被拒绝"), false, PlanBarAction::none}};
    if (identity == PlanIdentity::invited) {
        switch (plan.agreeStateKind()) {
        case InvitationAnswer::Pending:
            return {{QStringLiteral("拒绝"), false, PlanBarAction::refuse},
                    {QStringLiteral("接受邀请"), true, PlanBarAction::accept}};
        case InvitationAnswer::Accepted:
            return {{QStringLiteral("已接受邀请"), false, PlanBarAction::none}};
        // A refused invitation leaves no button; the bar itself still shows the budget and the
        // applicant line.
        case InvitationAnswer::Refused:
            break;
        }
        return {};
    }
    if (identity == PlanIdentity::enlist) {
        // An applicant whose application is cancelled is offered to apply again, with the same
        // action as a newcomer.
        if (plan.applyStateKind() == PlanState::Cancel)
            return {{QStringLiteral("我要应征"), true, PlanBarAction::apply}};
        return {{QStringLiteral("取消应征"), false, PlanBarAction::cancelEnlist}};
    }
    // The identity was settled when the plan loaded, but uid is passed in at the time of the call,
    // so ownership is tested once more before the apply button is offered.
    const bool own = uid && !uid->isEmpty() && ValueUtil::orEmpty(plan.MemberId) == *uid;
    if (!own)
        return {{QStringLiteral("我要应征"), true, PlanBarAction::apply}};
    return {};
}

// Uses the same test as the tap, so the wording and whether the line opens cannot disagree.
QString planApplicantLine(const Count& applyNum) {
    if (!planApplicantLineOpens(applyNum))
        return QStringLiteral("暂无人应征");
    return counts::shownWith(u"已应征 ", applyNum, u" 人");
}

bool planApplicantLineOpens(const Count& applyNum) {
    return applyNum.valueOr(0) > 0;
}

// The titles double as keys: the view picks each entry's action by comparing these exact strings,
// so a changed wording has to change there as well. The recruiting switch is offered on "Normal"
// plans only, and its title names the change it makes, not the present state.
QStringList planMoreEntries(const PlanDetailModel& plan, PlanIdentity identity) {
    if (identity != PlanIdentity::publish)
        return {QStringLiteral("举报")};
    QStringList entries{QStringLiteral("编辑企划"), QStringLiteral("关闭企划")};
    if (planTextIs(plan.GroupId, "Normal"))
        entries << (plan.closeStateKind() == PlanCloseState::RecruitingStopped ? QStringLiteral("开始招募")
                                                                               : QStringLiteral("停止招募"));
    return entries;
}

// Empty route values stay unset, so inviteID() and from() tell "not passed" by an absent value.
PlanDetailLogic::PlanDetailLogic(const RouteInfo& route)
    : _id(routeParameter(route, QStringLiteral("id"))), _tag(tagFor(route)),
      _identity(planIdentityOf(routeParameter(route, QStringLiteral("identity")))) {
    const QString invite = routeParameter(route, QStringLiteral("inviteID"));
    if (!invite.isEmpty())
        _inviteID = invite;
    const QString from = routeParameter(route, QStringLiteral("from"));
    if (!from.isEmpty())
        _from = from;
}

QString PlanDetailLogic::tagFor(const RouteInfo& route) {
    return detailTagOf(QStringLiteral("PlanDetailLogic"), route);
}

void PlanDetailLogic::onInit() {
    spawn(loadData());
}

QCoro::Task<void> PlanDetailLogic::loadData() {
    const QPointer<PlanDetailLogic> self(this);
    // The copy lives in the coroutine's frame, so the request does not lean on a controller that
    // may be gone before the answer.
    const QString id = _id;
    std::optional<PlanDetailModel> answer = co_await plansApi().planDetail(id);
    if (!self)
        co_return;
    self->_loadedOnce = true;
    // Without an answer the old plan is dropped as well, so listeners to loaded() find no plan,
    // and the page is then asked to close.
    if (!answer) {
        self->_plan.reset();
        Q_EMIT self->loaded();
        Q_EMIT self->closeRequested();
        co_return;
    }
    // The role is settled before the plan is stored and update() is called, so a rebuild sees a
    // role and a plan that belong together. The settled role is also the starting point of the
    // next load.
    self->_identity = settlePlanIdentity(*answer, ZorvConfig::profileUid(), self->_identity);
    self->_plan = std::move(answer);
    self->update();
    Q_EMIT self->loaded();
}

bool PlanDetailLogic::showsPublisherBody() const {
    return _plan && _identity == PlanIdentity::publish && planIsRecruiting(*_plan) && !_isEmpty;
}

// The flag holds for the rest of the controller's life, so a later reload keeps the normal body
// too. The early return spares a rebuild when an empty first page is reported again.
void PlanDetailLogic::setEmpty() {
    if (_isEmpty)
        return;
    _isEmpty = true;
    update();
}

// Guarded by a flag of its own and not by busy(), so a pending follow does not disable the buttons
// of the bar.
QCoro::Task<void> PlanDetailLogic::doFollow() {
    if (_following || !_plan)
        co_return;
    _following = true;
    const QPointer<PlanDetailLogic> self(this);
    const QString member = ValueUtil::orEmpty(_plan->MemberId);
    feedback().showLoading();
    const std::optional<bool> done = co_await portfolioApi().doFollowPainter(member);
    // Dismissed before the check on self, because the loading display is not part of this
    // controller and would stay up if the page had closed meanwhile.
    feedback().dismissLoading();
    if (!self)
        co_return;
    self->_following = false;
    // The plan is tested again since a reload during the wait may have dropped it.
    if (!done || !*done || !self->_plan)
        co_return;
    // The answer only says that the toggle worked, so the new state is the opposite of the stored
    // one: "1" becomes "0", and "0" or an absent value becomes "1".
    const bool now = !planTextIs(self->_plan->IsFollow, "1");
    self->_plan->IsFollow = now ? QStringLiteral("1") : QStringLiteral("0");
    feedback().toast(now ? QStringLiteral("关注成功") : QStringLiteral("取消关注"));
    self->update();
}

// The flag is set and announced before sending, so the bar is redrawn with its buttons disabled,
// and announced again after the answer. A call that finds the flag set returns false without
// sending, and callers treat that like a failure: no toast and no closing.
QCoro::Task<bool> PlanDetailLogic::act(std::function<QCoro::Task<std::optional<bool>>()> send) {
    if (_busy)
        co_return false;
    _busy = true;
    update();
    const QPointer<PlanDetailLogic> self(this);
    // send is a by-value parameter, so it and its captures live in this frame for as long as the
    // request is awaited.
    QCoro::Task<std::optional<bool>> sending = send();
    const std::optional<bool> done = co_await std::move(sending);
    if (!self)
        co_return false;
    self->_busy = false;
    self->update();
    // True needs an answer that is present and true; no answer and a refusal both give false.
    co_return done&&* done;
}

// The other commands follow the same steps: copy the id for the lambda, wait for act(), and stop
// without a word to the user unless the controller still exists and the server agreed.
QCoro::Task<void> PlanDetailLogic::cancelEnlist() {
    const QString id = _id;
    const QPointer<PlanDetailLogic> self(this);
    QCoro::Task<bool> acting = act([id] { return plansApi().doCanCeLenList(id); });
    const bool done = co_await std::move(acting);
    if (!self || !done)
        co_return;
    feedback().toast(QStringLiteral("已取消"));
    Q_EMIT self->closeRequested();
}

QCoro::Task<void> PlanDetailLogic::onRefuse() {
    // The invitation id from the route wins, and the plan's "Eid" is the fallback. With "12" in
    // the route and "34" in the plan, "12" is rejected; without a route value, "34" is.
    QString invitation = _inviteID.value_or(QString());
    if (invitation.isEmpty() && _plan)
        invitation = ValueUtil::orEmpty(_plan->Eid);
    const QPointer<PlanDetailLogic> self(this);
    QCoro::Task<bool> acting = act([invitation] { return plansApi().rejectInvite(invitation); });
    const bool done = co_await std::move(acting);
    if (!self || !done)
        co_return;
    feedback().toast(QStringLiteral("已拒绝"));
    Q_EMIT self->closeRequested();
}

// The plan lives on, so the page reloads instead of closing, and the menu can then offer to start
// recruiting again. act() has already cleared the busy flag, so the buttons are usable during the
// reload.
QCoro::Task<void> PlanDetailLogic::doStopPlan() {
    const QString id = _id;
    const QPointer<PlanDetailLogic> self(this);
    QCoro::Task<bool> acting = act([id] { return plansApi().dosTopPlan(id); });
    const bool done = co_await std::move(acting);
    if (!self || !done)
        co_return;
    feedback().toast(QStringLiteral("企划已停止招募"));
    QCoro::Task<void> reload = self->loadData();
    co_await std::move(reload);
}

// The reverse of doStopPlan(), with the same reload to bring the new state into the menu.
QCoro::Task<void> PlanDetailLogic::doStartPlan() {
    const QString id = _id;
    const QPointer<PlanDetailLogic> self(this);
    QCoro::Task<bool> acting = act([id] { return plansApi().doStartPlan(id); });
    const bool done = co_await std::move(acting);
    if (!self || !done)
        co_return;
    feedback().toast(QStringLiteral("企划已开始招募"));
    QCoro::Task<void> reload = self->loadData();
    co_await std::move(reload);
}

QCoro::Task<void> PlanDetailLogic::doCancelPlan() {
    const QString id = _id;
    const QPointer<PlanDetailLogic> self(this);
    QCoro::Task<bool> acting = act([id] { return plansApi().doCancelPlan(id); });
    const bool done = co_await std::move(acting);
    if (!self || !done)
        co_return;
    feedback().toast(QStringLiteral("企划已关闭"));
    Q_EMIT self->closeRequested();
}

// Takes the id by value because the coroutine outlives the call that started it. Success closes
// the whole page, not just the applicant's card.
QCoro::Task<void> PlanDetailLogic::doCancelInvite(QString enlistId) {
    const QPointer<PlanDetailLogic> self(this);
    QCoro::Task<bool> acting = act([enlistId] { return plansApi().doCancelInvite(enlistId); });
    const bool done = co_await std::move(acting);
    if (!self || !done)
        co_return;
    feedback().toast(QStringLiteral("已取消邀约"));
    Q_EMIT self->closeRequested();
}

} // namespace kavri

#include "moc_plan_detail_logic.cpp"
