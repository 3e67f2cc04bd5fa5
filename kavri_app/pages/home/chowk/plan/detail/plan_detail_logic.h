#pragma once
// One commission plan as its viewer sees it: the publisher manages it and, while it recruits,
// sees the applicants; an invited creator accepts or refuses; an applicant withdraws or applies
// again; anybody else applies. Each open copy of the page has its own controller (tagged by
// plan id and time tag), so an action always acts on the plan of its own page.
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/framework/core/route.h"
#include "kavri_app/models/count.h"
#include "kavri_app/models/plan_detail_model.h"

#include <QCoro/QCoroTask>
#include <memory>
#include <optional>

namespace kavri {

enum class PlanIdentity { publish, enlist, invited, normal };

// The role a caller names: "publish", "enlist", "invited"; anything else is normal.
PlanIdentity planIdentityOf(const QString& argument);

// The role after a PLANDETAIL answer: the publisher whatever was passed; with "HasApplyEnlist"
// "1" an invited creator on a targeted plan, an applicant on another plan with an "Eid";
// otherwise the role stays `current`.
PlanIdentity settlePlanIdentity(const PlanDetailModel& plan, const std::optional<QString>& uid,
                                PlanIdentity current);

enum class PlanBarAction { none, refuse, accept, apply, cancelEnlist };
struct PlanBarButton {
    QString text;
    bool red = false;
    PlanBarAction action = PlanBarAction::none;
    bool operator==(const PlanBarButton&) const = default;
};

// Whether the viewer gets the bottom bar: not the publisher, and only while the plan recruits.
bool planShowsBottomBar(const PlanDetailModel& plan, PlanIdentity identity);
// The bar's buttons: the first matching row of the rules decides.
QList<PlanBarButton> planBarButtons(const PlanDetailModel& plan, PlanIdentity identity,
                                    const std::optional<QString>& uid);
// "暂无人应征" for a count of 0 or none read, else "已应征 N 人"; only the latter opens the list.
QString planApplicantLine(const Count& applyNum);
bool planApplicantLineOpens(const Count& applyNum);
// The "more" sheet's entries ("取消" not counted).
QStringList planMoreEntries(const PlanDetailModel& plan, PlanIdentity identity);

class PlanDetailLogic final : public Controller {
    Q_OBJECT
public:
    explicit PlanDetailLogic(const RouteInfo& route = {});
    static QString tagFor(const RouteInfo& route);

    void onInit() override;

    QCoro::Task<void> loadData();
    // The publisher's applicant list came back empty on its first page.
    void setEmpty();
    QCoro::Task<void> doFollow();
    QCoro::Task<void> cancelEnlist();
    QCoro::Task<void> onRefuse();
    QCoro::Task<void> doStopPlan();
    QCoro::Task<void> doStartPlan();
    QCoro::Task<void> doCancelPlan();
    QCoro::Task<void> doCancelInvite(QString enlistId);

    const QString& id() const { return _id; }
    // The tag this controller is registered under; its applicant list is tagged after it.
    const QString& tag() const { return _tag; }
    const std::optional<QString>& inviteID() const { return _inviteID; }
    const std::optional<QString>& from() const { return _from; }
    const std::optional<PlanDetailModel>& plan() const { return _plan; }
    PlanIdentity identity() const { return _identity; }
    bool isEmpty() const { return _isEmpty; }
    bool loadedOnce() const { return _loadedOnce; }
    // An action of the page is waiting for its answer; a second tap sends nothing.
    bool busy() const { return _busy; }
    // The publisher's body shows while recruiting, until the applicant list came back empty.
    bool showsPublisherBody() const;

Q_SIGNALS:
    // A PLANDETAIL answer (or its absence) has been taken in.
    void loaded();
    // The page is to close: the plan is gone or the viewer's relation to it ended.
    void closeRequested();

private:
    // Runs one command of the page, one at a time; true when the server agreed.
    QCoro::Task<bool> act(std::function<QCoro::Task<std::optional<bool>>()> send);

    QString _id;
    QString _tag;
    std::optional<QString> _inviteID;
    std::optional<QString> _from;
    std::optional<PlanDetailModel> _plan;
    PlanIdentity _identity = PlanIdentity::normal;
    bool _isEmpty = false;
    bool _loadedOnce = false;
    bool _busy = false;
    bool _following = false;
};

} // namespace kavri
