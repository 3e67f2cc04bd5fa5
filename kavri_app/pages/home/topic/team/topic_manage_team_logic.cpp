/*
 * Loads a topic's team and carries out decisions, removals and additions on it. The three actions
 * change the shown lists only after the server agreed: a decision or an addition reloads
 * everything through managerMember, while a removal takes out the single row. Each request may
 * outlast the page, so the coroutines hold a QPointer to their object and test it after the await.
 */
#include "kavri_app/pages/home/topic/team/topic_manage_team_logic.h"

#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/service/api_service_topic.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"
#include "kavri_app/utils/value_util.h"

#include <QPointer>

namespace kavri {

TopicManageTeamLogic::TopicManageTeamLogic(bool isManage, QString tid)
    : _isManage(isManage), _tid(std::move(tid)) {}

// The topic id is taken from the arguments first and from the route's text parameters when it is
// missing or empty there. isManage is read from the arguments alone, and its absence means false.
std::unique_ptr<TopicManageTeamLogic> TopicManageTeamLogic::fromRoute(const RouteInfo& route) {
    const QVariantMap& a = route.arguments;
    QString tid = a.value(QStringLiteral("tid")).toString();
    if (tid.isEmpty())
        tid = route.parameters.value(QStringLiteral("tid"));
    return std::make_unique<TopicManageTeamLogic>(a.value(QStringLiteral("isManage")).toBool(), tid);
}

void TopicManageTeamLogic::onInit() {
    spawn(managerMember());
}

QCoro::Task<void> TopicManageTeamLogic::managerMember() {
    const QPointer<TopicManageTeamLogic> self(this);
    auto pending = topicApi().managerMember(_tid);
    const std::optional<TopicManageMemberModel> answer = co_await std::move(pending);
    if (!self || self->isClosed() || !answer)
        co_return;
    QList<TopicCollaborator> team = answer->collaborators.value_or(QList<TopicCollaborator>());
    // The first row flagged "1" becomes the manager and leaves the list: of rows 0, 1 and 2 with
    // row 1 flagged, rows 0 and 2 remain as collaborators.
    for (qsizetype i = 0; i < team.size(); ++i)
        if (ValueUtil::orEmpty(team[i].IsManager) == u"1") {
            self->_manager = team.takeAt(i);
            break;
        }
    self->_collaborators = team;
    self->_applications.clear();
    for (const CollaboratorApply& a : answer->applys.value_or(QList<CollaboratorApply>()))
        if (ValueUtil::orEmpty(a.State) == u"1")
            self->_applications << a;
    self->_isMineSelf = ValueUtil::orEmpty(answer->isMineSelf) == u"1";
    ++self->_loads;
    self->update();
}

QCoro::Task<bool> TopicManageTeamLogic::manageAuditCollaborator(QString applicationId, QString state) {
    const QPointer<TopicManageTeamLogic> self(this);
    if (_deciding.contains(applicationId))
        co_return false;
    // Marked before the await, so a second decision on the same application answers false without
    // a request.
    _deciding.insert(applicationId);
    update();
    auto pending = topicApi().manageAuditCollaborator(_tid, applicationId, state);
    const std::optional<bool> answer = co_await std::move(pending);
    if (!self)
        co_return false;
    // Cleared before the outcome is examined; otherwise a failed request would block this
    // application from then on.
    self->_deciding.remove(applicationId);
    if (!answer.value_or(false)) {
        self->update();
        co_return false;
    }
    feedback().toast(state == u"2" ? QStringLiteral("已同意申请") : QStringLiteral("已拒绝申请"),
                     ToastKind::Success);
    auto reload = self->managerMember();
    co_await std::move(reload);
    // Sent after the reload has ended, even if that brought no answer. It uses nothing of this
    // object, which may be gone by now.
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::manageTeamManage));
    co_return true;
}

QCoro::Task<bool> TopicManageTeamLogic::manageRemoveCollaborator(QString memberId, int index) {
    const QPointer<TopicManageTeamLogic> self(this);
    if (_removing.contains(memberId))
        co_return false;
    _removing.insert(memberId);
    auto pending = topicApi().manageRemoveCollaborator(_tid, memberId);
    const std::optional<bool> answer = co_await std::move(pending);
    if (!self)
        co_return false;
    self->_removing.remove(memberId);
    if (!answer.value_or(false))
        co_return false;
    // The row that was asked about, found again by its member: a reload may have moved it.
    qsizetype at = index;
    // If index is 2 but a reload moved the member to row 1, row 2 belongs to somebody else, so the
    // scan below finds row 1. A member no longer listed leaves the list untouched.
    if (at < 0 || at >= self->_collaborators.size() ||
        ValueUtil::orEmpty(self->_collaborators[at].MemberId) != memberId)
        at = -1;
    for (qsizetype i = 0; at < 0 && i < self->_collaborators.size(); ++i)
        if (ValueUtil::orEmpty(self->_collaborators[i].MemberId) == memberId)
            at = i;
    if (at >= 0)
        self->_collaborators.removeAt(at);
    self->update();
    co_return true;
}

QCoro::Task<bool> TopicManageTeamLogic::setCollaborators(Collaborator collaborator) {
    const QPointer<TopicManageTeamLogic> self(this);
    auto pending = topicApi().manageAddCollaborator(_tid, ValueUtil::orEmpty(collaborator.MemberId));
    const std::optional<bool> answer = co_await std::move(pending);
    if (!self || !answer.value_or(false))
        co_return false;
    // The server answers only yes or no here, so the new row has to come from a reload.
    auto reload = self->managerMember();
    co_await std::move(reload);
    co_return true;
}

} // namespace kavri

#include "moc_topic_manage_team_logic.cpp"
