#pragma once
// "/chowk/crowdfunding/shippingManagement": the totals of a succeeded campaign's orders, the
// ship-state chips with "批量发货", and the orders, each shipped by courier or online.
#include "kavri_app/pages/home/chowk/crowdfunding/shipping_management/crowd_shipping_management_logic.h"

#include <QPointer>
#include <QWidget>

namespace kavri {

class CrowdShippingManagementView final : public QWidget {
    Q_OBJECT
public:
    explicit CrowdShippingManagementView(CrowdShippingManagementLogic* logic, QWidget* parent = nullptr);
    CrowdShippingManagementLogic* logic() const { return _logic; }

private:
    void rebuild();

    QPointer<CrowdShippingManagementLogic> _logic;
    QWidget* _totals;
    QWidget* _filters;
};

} // namespace kavri
