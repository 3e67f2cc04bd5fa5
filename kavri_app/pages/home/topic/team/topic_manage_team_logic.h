#pragma once
// A topic's team: its manager, at most five collaborators and, for the manager, the applications
// still waiting. Decisions, additions and removals show only once the server took them.
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/framework/core/route.h"
#include "kavri_app/models/topic_detail_model.h"
#include "kavri_app/models/topic_manage_member_model.h"

#include <QCoro/QCoroTask>
#include <QSet>
#include <memory>
#include <optional>

namespace kavri {

class TopicManageTeamLogic final : public Controller {
    Q_OBJECT
public:
    static constexpr int kMaxCollaborators = 5;

    TopicManageTeamLogic(bool isManage = false, QString tid = {});
    static std::unique_ptr<TopicManageTeamLogic> fromRoute(const RouteInfo& route);

    void onInit() override;

    bool isManage() const { return _isManage; }
    const QString& tid() const { return _tid; }
    const std::optional<TopicCollaborator>& manager() const { return _manager; }
    const QList<TopicCollaborator>& collaborators() const { return _collaborators; }
    const QList<CollaboratorApply>& applications() const { return _applications; }
    bool isMineSelf() const { return _isMineSelf; }
    int loads() const { return _loads; } // answers of "MANAGERMEMBERS" taken
    // Whether an application's decision is in flight (its buttons are then inert).
    bool isDeciding(const QString& applicationId) const { return _deciding.contains(applicationId); }

    QCoro::Task<void> managerMember();
    // state "2" accepts, "3" refuses.
    QCoro::Task<bool> manageAuditCollaborator(QString applicationId, QString state);
    QCoro::Task<bool> manageRemoveCollaborator(QString memberId, int index);
    QCoro::Task<bool> setCollaborators(Collaborator collaborator);

private:
    bool _isManage;
    QString _tid;
    std::optional<TopicCollaborator> _manager;
    QList<TopicCollaborator> _collaborators;
    QList<CollaboratorApply> _applications;
    bool _isMineSelf = false;
    int _loads = 0;
    QSet<QString> _deciding;
    QSet<QString> _removing;
};

} // namespace kavri
