#pragma once
// "/chowk/crowdfunding/orderDetail": one crowdfunding order for its backer or its initiator:
// the campaign, the other party, the tier and the amount paid, the order's numbers and times,
// the delivery (address and courier traces, or delivered pictures, files and a link) and the
// bottom bar of the party's next step. Everyone else reads the order without any action.
#include "kavri_app/pages/home/chowk/crowdfunding/order_detail/crowdfunding_order_detail_logic.h"

#include <QPointer>
#include <QWidget>

class QPushButton;
class QScrollArea;

namespace kavri {

class TitleBar;

class CrowdfundingOrderDetailView final : public QWidget {
    Q_OBJECT
public:
    explicit CrowdfundingOrderDetailView(CrowdfundingOrderDetailLogic* logic, QWidget* parent = nullptr);
    CrowdfundingOrderDetailLogic* logic() const { return _logic; }
    // The backer's "more" sheet: "申请退款" while refunds are open, "联系客服", "取消".
    void bottomConfirm();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    QWidget* otherParty();
    QWidget* tierCard();
    QWidget* facts();
    QWidget* delivery();
    QWidget* courierDelivery();
    QWidget* onlineDelivery();
    void rebuildBar();
    void ship();
    void shipOnline();
    void placeMore();

    QPointer<CrowdfundingOrderDetailLogic> _logic;
    TitleBar* _title;
    QPushButton* _more;
    QScrollArea* _scroll;
    QWidget* _bar;
};

} // namespace kavri
