#pragma once
// "/plan/endApply/detail", "终止详情": one end request with its figures, reason, explanation and
// pictures; while it is pending, the time left before the system agrees, and the answers (the
// other side agrees or refuses, the applicant withdraws). An answer the server took closes the
// page with true.
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/framework/core/route.h"
#include "kavri_app/models/info_end_order_model.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>
#include <optional>

class QVBoxLayout;

namespace kavri {

// The grey bar's label of a settled request ("已同意", "已过期(自动同意)", ...), "" for others.
QString planEndStateLabel(const std::optional<QString>& state);

class PlanEndApplyDetailLogic final : public Controller {
    Q_OBJECT
public:
    explicit PlanEndApplyDetailLogic(const RouteInfo& route = {});
    static QString tagFor(const RouteInfo& route);
    void onInit() override;

    QCoro::Task<void> loadData();
    QCoro::Task<bool> agreeEndOrder();
    QCoro::Task<bool> rejectEndOrder();
    QCoro::Task<bool> cancelEndOrder();

    const QString& id() const { return _id; }
    const std::optional<InfoEndOrderModel>& detail() const { return _detail; }
    bool loadedOnce() const { return _loadedOnce; }
    // The request and the last confirmed node: the lists' first entries.
    std::optional<InfoApply> apply() const;
    std::optional<ConfirmNode> confirmedNode() const;
    // When the system agrees: the request's "CountdownTime", in local time.
    QString countdownEnd() const;
    bool sending() const { return _sending; }

Q_SIGNALS:
    void answered();

private:
    QCoro::Task<bool> answer(int which);

    QString _id;
    std::optional<InfoEndOrderModel> _detail;
    bool _loadedOnce = false;
    bool _sending = false;
};

class PlanEndApplyDetailView final : public QWidget {
    Q_OBJECT
public:
    explicit PlanEndApplyDetailView(PlanEndApplyDetailLogic* logic, QWidget* parent = nullptr);

private:
    void rebuild();

    QPointer<PlanEndApplyDetailLogic> _logic;
    QVBoxLayout* _column;
    QPointer<QWidget> _body;
    QPointer<QWidget> _bar;
};

} // namespace kavri
