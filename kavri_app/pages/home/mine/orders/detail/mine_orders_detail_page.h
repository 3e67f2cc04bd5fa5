#pragma once
// The view of the buyer's order detail: the sections the order's state shows, the bottom bar
// with its countdown strips and action row, and the sheets of the app bar and the actions.
#include "kavri_app/pages/home/mine/orders/common/order_detail_frame.h"

#include <QPointer>

namespace kavri {

class MineOrdersDetailController;

class MineOrdersDetailPage final : public OrderDetailFrame {
    Q_OBJECT
public:
    explicit MineOrdersDetailPage(MineOrdersDetailController* controller, QWidget* parent = nullptr);
    MineOrdersDetailController* controller() const { return _c; }

    // The sheets, also for tests.
    void openMore() override;
    void openRefundChoice();
    void openExchange();
    void openPayment();
    void runAction(int action);

private:
    bool showsMore() const override;
    void fillBody(QVBoxLayout* column) override;
    QWidget* buildBar() override;

    QPointer<MineOrdersDetailController> _c;
};

} // namespace kavri
