/*
 * Loads the tiers and shippable orders of one campaign and keeps the chosen tier and the step
 * shown. Opening loads the tiers; setTierId then stores a choice and loads its orders, whose book
 * numbers getBookNumbers joins. Both loads use the same request, with an empty tier id for the
 * tier list, and check after waiting that the controller still exists.
 */
#include "kavri_app/pages/home/chowk/crowdfunding/batch_shipping/crowd_batch_shipping_logic.h"

#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/models/tier_crowd_order_model.h"
#include "kavri_app/pages/home/chowk/crowdfunding/crowd_fund_order/crowd_order_rules.h"
#include "kavri_app/service/api_service_crowds.h"
#include "kavri_app/utils/value_util.h"

#include <QPointer>

namespace kavri {

void CrowdBatchShippingLogic::onInit() {
    spawn(initTiersCrowdsOrders());
}

QCoro::Task<void> CrowdBatchShippingLogic::initTiersCrowdsOrders() {
    const QPointer<CrowdBatchShippingLogic> self(this);
    const QString cid = _id;
    _tiers.clear();
    const std::optional<TierCrowdOrderModel> answer = co_await crowdsApi().tiersCrowdsOrders(cid, QString());
    if (!self)
        co_return;
    // Cleared again after the wait, since an overlapping call may have filled the list meanwhile
    // and the tiers would show twice.
    self->_tiers.clear();
    if (answer && answer->tiers)
        for (const CrowdTier& t : *answer->tiers)
            if (ValueUtil::orEmpty(t.ShipType) == QLatin1String("1") &&
                ValueUtil::orEmpty(t.IsConsignment) != QLatin1String("1"))
                self->_tiers << t;
    self->update();
}

void CrowdBatchShippingLogic::setTierId(const QString& tierId) {
    if (tierId == _tierId)
        return;
    _tierId = tierId;
    update();
    spawn(tiersCrowdsOrders());
}

QCoro::Task<void> CrowdBatchShippingLogic::tiersCrowdsOrders() {
    const QPointer<CrowdBatchShippingLogic> self(this);
    const QString cid = _id;
    const QString gid = _tierId;
    // If a second choice raises the counter to 2 while load 1 waits, the first answer finds 2
    // instead of 1 and is dropped.
    const int load = ++_ordersLoad;
    const std::optional<TierCrowdOrderModel> answer = co_await crowdsApi().tiersCrowdsOrders(cid, gid);
    // An answer for a tier chosen before the last one changes nothing.
    if (!self || self->_ordersLoad != load)
        co_return;
    self->_orders.clear();
    if (answer && answer->books)
        for (const CrowdFundOrderModel& o : *answer->books)
            if (isShippableCrowdOrder(o))
                self->_orders << o;
    self->update();
}

void CrowdBatchShippingLogic::setIndex() {
    if (_tierId.isEmpty()) {
        feedback().toast(QStringLiteral("请选择需要发货的档位"));
        return;
    }
    _index = 1;
    update();
}

// Judges by the joined book numbers, so a chosen tier without shippable orders is refused too.
QString CrowdBatchShippingLogic::shipRefusal() const {
    return getBookNumbers().isEmpty() ? QStringLiteral("发货信息不完整") : QString();
}

QString CrowdBatchShippingLogic::getBookNumbers() const {
    return joinedBookNumbers(_orders);
}

} // namespace kavri

#include "moc_crowd_batch_shipping_logic.cpp"
