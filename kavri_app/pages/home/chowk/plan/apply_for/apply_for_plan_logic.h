#pragma once
// "/chowk/plan/apply": a creator's offer for a plan, or the answer to an invitation: the fee in
// whole yuan, the start date, the days needed and up to three works of the creator's own. One
// offer is under way at a time; a sent offer closes the page.
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/framework/core/route.h"
#include "kavri_app/models/plan_detail_model.h"
#include "kavri_app/pages/home/chowk/plan/plan_rules.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QVariantMap>
#include <optional>

namespace kavri {

// A work chosen from the creator's portfolio: its shown picture, stored path and work id.
struct PlanSampleWork {
    QString image;
    QString path;
    QString proid;
};

class ApplyForPlanLogic final : public Controller {
    Q_OBJECT
public:
    static constexpr int kMaxWorks = 3;

    explicit ApplyForPlanLogic(const RouteInfo& route = {});

    void onInit() override;
    QCoro::Task<void> loadData();

    void setAmount(const QString& amount);
    void setDays(const QString& days);
    void setBeginTime(const QDate& day);
    void addImage(const QList<PlanSampleWork>& works);
    void removeImage(int index);
    // Sends the offer; true when the service took it.
    QCoro::Task<bool> applyPlan();

    const QString& pid() const { return _pid; }
    const QString& invitationId() const { return _id; }
    const QString& amount() const { return _amount; }
    const QString& days() const { return _days; }
    const QDate& today() const { return _today; }
    const std::optional<QDate>& beginTime() const { return _beginTime; }
    const QList<PlanSampleWork>& images() const { return _images; }
    const std::optional<PlanDetailModel>& planDetail() const { return _planDetail; }
    bool submitting() const { return _submitting; }
    // The parameters APPLYPLAN is sent with.
    QVariantMap applyParams() const;

Q_SIGNALS:
    // The offer was taken: the page closes.
    void applied();

private:
    QString _pid;
    QString _id;
    QString _amount;
    QString _days;
    QDate _today;
    std::optional<QDate> _beginTime;
    QList<PlanSampleWork> _images;
    std::optional<PlanDetailModel> _planDetail;
    bool _submitting = false;
};

} // namespace kavri
