#pragma once
// The batch shipping sheet of one campaign: step 0 picks an online tier and lists its orders
// that may be shipped; step 1 takes the delivery (pictures or files and a link, the online
// delivery sheet's own controller) and hands it with the book numbers to the opener.
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/models/crowd_fund_order_model.h"
#include "kavri_app/models/crowd_tier.h"

#include <QCoro/QCoroTask>
#include <QList>

namespace kavri {

class CrowdBatchShippingLogic final : public Controller {
    Q_OBJECT
public:
    explicit CrowdBatchShippingLogic(QString cid) : _id(std::move(cid)) {}
    void onInit() override;

    QCoro::Task<void> initTiersCrowdsOrders();
    // Selects a tier and loads its orders; the tier already selected sends nothing.
    void setTierId(const QString& tierId);
    QCoro::Task<void> tiersCrowdsOrders();
    // To the delivery step; refused without a tier ("请选择需要发货的档位").
    void setIndex();

    const QString& id() const { return _id; }
    const QString& tierId() const { return _tierId; }
    const QList<CrowdTier>& tiers() const { return _tiers; }
    const QList<CrowdFundOrderModel>& orders() const { return _orders; }
    int index() const { return _index; }
    QString getBookNumbers() const;
    // Why "确认发货" cannot go out for lack of orders ("发货信息不完整"); empty when it can.
    QString shipRefusal() const;

private:
    QString _id;
    QString _tierId;
    QList<CrowdTier> _tiers;
    QList<CrowdFundOrderModel> _orders;
    int _index = 0;
    int _ordersLoad = 0;
};

} // namespace kavri
