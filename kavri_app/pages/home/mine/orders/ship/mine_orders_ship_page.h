#pragma once
// The view of the seller's order page: the sections the order's state shows, the unpaid and
// acceptance strips, the action bar, and the sheets that start the seller's commands.
#include <QPointer>
#include <QWidget>

class QScrollArea;
class QVBoxLayout;

namespace kavri {

class MineOrdersShipController;

class MineOrdersShipPage final : public QWidget {
    Q_OBJECT
public:
    explicit MineOrdersShipPage(MineOrdersShipController* controller, QWidget* parent = nullptr);
    MineOrdersShipController* controller() const { return _c; }

    // The sheets and entries, also for tests.
    void openMore();
    void toShipment();
    void openPrice();
    void openReject();
    void openChangeTracking();
    void openResend();
    void openDelayReceipt();
    void runAction(int action);

private:
    void rebuild();
    void showFileSizes();
    QWidget* buildBody();
    QWidget* changeTrackingButton();
    QWidget* buildBottom();

    QPointer<MineOrdersShipController> _c;
    QWidget* _more = nullptr;
    QScrollArea* _scroll = nullptr;
    QVBoxLayout* _column = nullptr;
    QWidget* _bottom = nullptr;
};

} // namespace kavri
