#pragma once
// The backing sheet: the selected tier (or the free-support amounts), the tier chips, the
// shipping address where the tier ships, the three channel rows and the pay button. Its state
// is CrowdCheckoutLogic's; the sheet is rebuilt on each of its updates.
#include <QPointer>
#include <QWidget>
#include <functional>

class QPushButton;
class QScrollArea;

namespace kavri {

class CrowdCheckoutLogic;

class CrowdCheckoutView final : public QWidget {
    Q_OBJECT
public:
    CrowdCheckoutView(CrowdCheckoutLogic* logic, std::function<void()> close, QWidget* parent = nullptr);
    QPushButton* payButton() const { return _pay; }
    QSize sizeHint() const override;
    // The wallet row's tap: the wallet when the balance covers the total shown, else the prompt.
    void chooseWallet();

private:
    void rebuild();
    QWidget* tierPanel();
    QWidget* freePanel();
    QWidget* chips();
    QWidget* addressRow();
    QWidget* channels();
    // A row anew where the shown one is, the rest of the sheet left as it is.
    void showAddress();
    void showChannels();
    void replaceRow(QPointer<QWidget>& shown, QWidget* fresh);
    void openQuantityKeypad();
    void openAmountKeypad();
    void openAddresses();
    void pay();

    QPointer<CrowdCheckoutLogic> _logic;
    std::function<void()> _close;
    QScrollArea* _scroll;
    class QLabel* _refund;
    QPushButton* _pay;
    QPointer<QWidget> _addressRow;
    QPointer<QWidget> _channels;
};

} // namespace kavri
