#pragma once
// "/chowk/plan/myPlan", "我的企划": the plans the member published ("我发布的") and those the
// member applied for ("我应征的"), each filtered by a state chip, and the red dots of both tabs.
// Also the invitations the member received ("/chowk/plan/inciteMe"), and where a tap on a row
// of these lists leads.
#include "kavri_app/base/paging_controller.h"
#include "kavri_app/models/invite_me_model.h"
#include "kavri_app/models/mine_plan_model.h"

#include <QVariantMap>

namespace kavri {

// Where a tap on a list row leads: a toast, or a route with its arguments.
struct PlanListTap {
    QString toast;
    QString route;
    QVariantMap arguments;
    bool operator==(const PlanListTap&) const = default;
};
PlanListTap postedPlanTap(const MinePlanModel& plan);
PlanListTap appliedPlanTap(const InviteMeModel& application);
PlanListTap invitationTap(const InviteMeModel& invitation);

template <class T> class PlanChipState final : public PagingState<T> {
public:
    QString state = QStringLiteral("APPLING");
    QString pendingNew = QStringLiteral("0");
};

// The update id of the chip rows: a new chip redraws them alone.
inline const QString kPlanChipsUpdate = QStringLiteral("button");

class MyPlanLogic final : public Controller {
    Q_OBJECT
public:
    void onInit() override;
    QCoro::Task<void> loadBars();
    void setCurrentPage(int index);

    int currentPage() const { return _currentPage; }
    const QString& planNew() const { return _planNew; }
    const QString& enlistNew() const { return _enlistNew; }

Q_SIGNALS:
    void barsLoaded();

private:
    int _currentPage = 0;
    QString _planNew = QStringLiteral("0");
    QString _enlistNew = QStringLiteral("0");
};

class MyPlanPostedLogic final : public PagingController<MinePlanModel, PlanChipState<MinePlanModel>> {
    Q_OBJECT
public:
    void onInit() override;
    QCoro::Task<void> loadBars();
    // Another chip reloads from page 1; the chosen one does nothing.
    void setState(const QString& state);

protected:
    std::unique_ptr<PlanChipState<MinePlanModel>> getState() override;
    QCoro::Task<std::optional<PagingData<MinePlanModel>>> loadData() override;
};

class MyPlanAppliedLogic final : public PagingController<InviteMeModel, PlanChipState<InviteMeModel>> {
    Q_OBJECT
public:
    void onInit() override;
    QCoro::Task<void> loadBars();
    void setState(const QString& state);

protected:
    std::unique_ptr<PlanChipState<InviteMeModel>> getState() override;
    QCoro::Task<std::optional<PagingData<InviteMeModel>>> loadData() override;
};

class PlanInviteMeLogic final : public PagingController<InviteMeModel, PlanChipState<InviteMeModel>> {
    Q_OBJECT
public:
    void onInit() override;
    void setState(const QString& state);

protected:
    std::unique_ptr<PlanChipState<InviteMeModel>> getState() override;
    QCoro::Task<std::optional<PagingData<InviteMeModel>>> loadData() override;
};

} // namespace kavri
