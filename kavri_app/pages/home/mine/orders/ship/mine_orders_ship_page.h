#pragma once
// The view of the seller's order page: the sections the order's state shows, the unpaid and
// acceptance strips, the action bar, and the sheets that start the seller's commands.
#include "kavri_app/pages/home/mine/orders/common/order_detail_frame.h"

#include <QPointer>

namespace kavri {

class MineOrdersShipController;

class MineOrdersShipPage final : public OrderDetailFrame {
    Q_OBJECT
public:
    explicit MineOrdersShipPage(MineOrdersShipController* controller, QWidget* parent = nullptr);
    MineOrdersShipController* controller() const { return _c; }

    // The sheets and entries, also for tests.
    void openMore() override;
    void toShipment();
    void openPrice();
    void openReject();
    void openChangeTracking();
    void openResend();
    void openDelayReceipt();
    void runAction(int action);

private:
    bool showsMore() const override;
    void fillBody(QVBoxLayout* column) override;
    QWidget* buildBar() override;
    QWidget* changeTrackingButton();

    QPointer<MineOrdersShipController> _c;
};

} // namespace kavri
