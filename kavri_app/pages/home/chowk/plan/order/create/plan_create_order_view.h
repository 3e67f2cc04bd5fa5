#pragma once
// "/plan/order/create", "确认订单": the chosen creator and the offer, the acceptance nodes, the two
// ways to pay and "确认", which opens the plan payment sheet at the amount shown.
#include <QPointer>
#include <QWidget>

class QPushButton;
class QVBoxLayout;

namespace kavri {

class PlanCreateOrderLogic;

class PlanCreateOrderView final : public QWidget {
    Q_OBJECT
public:
    explicit PlanCreateOrderView(PlanCreateOrderLogic* logic, QWidget* parent = nullptr);
    QPushButton* confirmButton() const { return _confirm; }
    // The pay options by their code ("all", "node"), or null.
    QWidget* payOption(const QString& code) const;
    void confirm();

private:
    void rebuild();
    void markPayOptions();

    QPointer<PlanCreateOrderLogic> _logic;
    QVBoxLayout* _column;
    QPointer<QWidget> _body;
    QPushButton* _confirm;
};

} // namespace kavri
