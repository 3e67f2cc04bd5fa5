#pragma once
// "/plan/amountApply/": either side of a running order changes its total fee. The owner who
// raises it pays the share of the difference at once; the owner who lowers it, and the painter
// who raises it, ask the other side; the painter who lowers it does so directly. The page closes
// with true after any change the server took.
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/framework/core/route.h"
#include "kavri_app/manager/payment/payment_flow.h"
#include "kavri_app/models/plan_order_detail_model.h"
#include "kavri_app/utils/money.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>
#include <optional>

class QVBoxLayout;

namespace kavri {

// The figures of a fee change, all in fen.
struct PlanAmountFigures {
    // The new fee is below the current one.
    static bool isRefund(const QString& amount, const QString& newAmount);
    // |total − new| scaled to the share already paid: × paid ÷ total; 0 when the total is 0.
    static Money difference(const QString& amount, const QString& payAmount, const QString& newAmount);
    // The platform's 5 % of the new fee as a whole number of yuan.
    static Money serviceFee(const QString& newAmount);
    // What the painter receives at the new fee.
    static Money income(const QString& newAmount);
};

class PlanAmountApplyLogic final : public Controller {
    Q_OBJECT
public:
    explicit PlanAmountApplyLogic(const RouteInfo& route = {});
    static QString tagFor(const RouteInfo& route);
    void onInit() override;

    QCoro::Task<void> getBalance();
    void setNewAmount(const QString& amount);
    bool isRefund() const { return PlanAmountFigures::isRefund(_amount, _newAmount); }
    Money getDifference() const { return PlanAmountFigures::difference(_amount, _payAmount, _newAmount); }
    Money getPFee() const { return PlanAmountFigures::serviceFee(_newAmount); }
    Money getPrice() const { return PlanAmountFigures::income(_newAmount); }
    // Which step "提交申请" takes: true when the owner pays the difference through the sheet.
    bool submitPays() const { return _isPlan && !isRefund(); }
    // Refuses an empty or unchanged entry with its toast; true when the entry may go out.
    bool checkEntry() const;

    QCoro::Task<bool> applyAmountOrder();
    QCoro::Task<bool> memberAmountOrder();
    QCoro::Task<PaymentOutcome> planAmountOrder(QString channel);

    const QList<OrderNode>& nodes() const { return _nodes; }
    const QString& amount() const { return _amount; }
    const QString& newAmount() const { return _newAmount; }
    const QString& payAmount() const { return _payAmount; }
    const QString& id() const { return _id; }
    bool isPlan() const { return _isPlan; }
    const std::optional<Money>& balance() const { return _balance; }
    bool busy() const { return _sending || _guard.busy(); }

Q_SIGNALS:
    // The change went through: the page closes with true.
    void done();

private:
    QCoro::Task<bool> sendApplication(bool member);

    QList<OrderNode> _nodes;
    QString _amount;
    QString _newAmount;
    bool _isPlan = false;
    std::optional<Money> _balance;
    QString _id;
    QString _payAmount;
    bool _sending = false;
    PaymentGuard _guard;
};

class PlanAmountApplyView final : public QWidget {
    Q_OBJECT
public:
    explicit PlanAmountApplyView(PlanAmountApplyLogic* logic, QWidget* parent = nullptr);
    void openKeypad();
    void submit();

private:
    void rebuild();

    QPointer<PlanAmountApplyLogic> _logic;
    QVBoxLayout* _column;
    QPointer<QWidget> _body;
};

} // namespace kavri
