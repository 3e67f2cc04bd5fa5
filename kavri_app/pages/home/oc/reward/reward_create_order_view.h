/*
 * Declares a page that shows a RewardCreateOrderLogic and passes taps and edits to it. The view
 * keeps no amounts of its own: rebuild() and the text getters read them from the logic.
 */
#pragma once
// The gift purchase page (see reward_create_order_logic.h).
#include <QPointer>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kavri {

class RewardCreateOrderLogic;

class RewardCreateOrderView final : public QWidget {
    Q_OBJECT
public:
    explicit RewardCreateOrderView(RewardCreateOrderLogic* logic, QWidget* parent = nullptr);
    RewardCreateOrderLogic* logic() const { return _c; }
    QLineEdit* quantityField() const { return _field; }
    QWidget* minusButton() const { return _minus; }
    QPushButton* payButton() const { return _pay; }
    QString priceText() const;
    QString totalText() const;
    // "确认支付": the channel chooser.
    void confirm();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void rebuild();
    // Not owned, and null once the logic is destroyed, so it is tested before use.
    QPointer<RewardCreateOrderLogic> _c;
    QLabel* _priceLine = nullptr;
    QLabel* _totalLine = nullptr;
    QLineEdit* _field = nullptr;
    QWidget* _minus = nullptr;
    QPushButton* _pay = nullptr;
};

} // namespace kavri
