#include "kavri_app/pages/home/chowk/plan/apply_for/apply_for_plan_logic.h"

#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/platform/clock.h"
#include "kavri_app/service/api_service_plans.h"

#include <QPointer>

namespace kavri {

ApplyForPlanLogic::ApplyForPlanLogic(const RouteInfo& route)
    : _pid(routeParameter(route, QStringLiteral("pid"))), _id(routeParameter(route, QStringLiteral("eID"))),
      _today(clock().now().date()) {}

void ApplyForPlanLogic::onInit() {
    spawn(loadData());
}

QCoro::Task<void> ApplyForPlanLogic::loadData() {
    const QPointer<ApplyForPlanLogic> self(this);
    const QString pid = _pid;
    std::optional<PlanDetailModel> plan = co_await plansApi().planDetail(pid);
    if (!self)
        co_return;
    self->_planDetail = std::move(plan);
    self->update();
}

void ApplyForPlanLogic::setAmount(const QString& amount) {
    _amount = amount;
    update();
}

void ApplyForPlanLogic::setDays(const QString& days) {
    _days = days;
    update();
}

void ApplyForPlanLogic::setBeginTime(const QDate& day) {
    _beginTime = day;
    update();
}

void ApplyForPlanLogic::addImage(const QList<PlanSampleWork>& works) {
    for (const PlanSampleWork& w : works)
        if (_images.size() < kMaxWorks)
            _images << w;
    update();
}

void ApplyForPlanLogic::removeImage(int index) {
    if (index < 0 || index >= _images.size())
        return;
    _images.removeAt(index);
    update();
}

QVariantMap ApplyForPlanLogic::applyParams() const {
    QVariantMap p;
    p.insert(QStringLiteral("id"), _id);
    p.insert(QStringLiteral("pid"), _pid);
    p.insert(QStringLiteral("Amount"), _amount);
    p.insert(QStringLiteral("Days"), _days);
    // The calendar's first and preselected day is today: an offer sent without a choice starts then.
    p.insert(QStringLiteral("BeginTime"), planDayText(_beginTime.value_or(_today)));
    QVariantList images;
    for (const PlanSampleWork& w : _images)
        images << QVariantMap{{QStringLiteral("Path"), w.path}, {QStringLiteral("Proid"), w.proid}};
    p.insert(QStringLiteral("Images"), images);
    return p;
}

QCoro::Task<bool> ApplyForPlanLogic::applyPlan() {
    if (_submitting) {
        feedback().toast(QStringLiteral("请勿重复提交"), ToastKind::Info);
        co_return false;
    }
    _submitting = true;
    update();
    const QPointer<ApplyForPlanLogic> self(this);
    const QVariantMap params = applyParams();
    const std::optional<bool> done = co_await plansApi().applyPlan(params);
    if (!self)
        co_return false;
    self->_submitting = false;
    self->update();
    if (!done || !*done)
        co_return false;
    feedback().toast(QStringLiteral("已应征"));
    Q_EMIT self->applied();
    co_return true;
}

} // namespace kavri

#include "moc_apply_for_plan_logic.cpp"
