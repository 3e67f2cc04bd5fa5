/*
 * Loads a campaign's order totals and sends its shipments, while a separate CrowdFundOrderLogic,
 * found by its tag, holds the order list. Both shipping methods raise _shipping, await the server
 * and end in shipEnded(), which lowers it, signals the outcome and on success reloads totals and
 * list. The coroutines that await the server hold a QPointer to the controller and test it
 * afterwards, since it may be gone by then.
 */
#include "kavri_app/pages/home/chowk/crowdfunding/shipping_management/crowd_shipping_management_logic.h"

#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/core/route.h"
#include "kavri_app/pages/home/chowk/crowdfunding/crowd_fund_order/crowd_fund_order_logic.h"
#include "kavri_app/service/api_service_crowds.h"

#include <QPointer>
#include <QVariantList>

namespace kavri {

QString CrowdShippingManagementLogic::tagFor(const RouteInfo& route) {
    return QString(QStringLiteral("CrowdShippingManagementLogic") +
                   routeParameter(route, QStringLiteral("id")) +
                   routeParameter(route, QStringLiteral("timeTag")));
}

// orders() and the view's list options join the same prefix, id and timeTag; the three must agree,
// or the list is not found. Id "12" with timeTag "7" gives "CrowdFundOrderLogic_ship127".
QString CrowdShippingManagementLogic::listTagFor(const RouteInfo& route) {
    return QString(QStringLiteral("CrowdFundOrderLogic_ship") + routeParameter(route, QStringLiteral("id")) +
                   routeParameter(route, QStringLiteral("timeTag")));
}

void CrowdShippingManagementLogic::onInit() {
    spawn(getData());
}

CrowdFundOrderLogic* CrowdShippingManagementLogic::orders() const {
    return di().find<CrowdFundOrderLogic>(
        QString(QStringLiteral("CrowdFundOrderLogic_ship") + _id + _timeTag));
}

QCoro::Task<void> CrowdShippingManagementLogic::getData() {
    const QPointer<CrowdShippingManagementLogic> self(this);
    // Numbers this load, so that a late answer cannot overwrite a newer one: if load 1 returns
    // after load 2 began, _totalsLoad is 2 and load 1 stops.
    const int load = ++_totalsLoad;
    const QString cid = _id;
    std::optional<TotalCrowdsOrdersModel> answer = co_await crowdsApi().totalCrowdsOrders(cid);
    if (!self || self->_totalsLoad != load)
        co_return;
    self->_totals = std::move(answer);
    self->update();
}

void CrowdShippingManagementLogic::setShipState(const QString& state) {
    // Choosing the current state again neither redraws nor reaches the list.
    if (state == _shipState)
        return;
    _shipState = state;
    update();
    if (CrowdFundOrderLogic* list = orders())
        list->setShipState(state);
}

QCoro::Task<void> CrowdShippingManagementLogic::shipEnded(std::optional<bool> done) {
    // Lowered before update() and shipped(), so whoever reacts to them already finds shipping()
    // false.
    _shipping = false;
    // An empty answer counts as a refusal, just like false.
    const bool ok = done && *done;
    update();
    Q_EMIT shipped(ok);
    if (!ok)
        co_return;
    feedback().toast(QStringLiteral("已发货"), ToastKind::Success);
    spawn(getData());
    if (CrowdFundOrderLogic* list = orders())
        spawn(list->refreshData());
}

QCoro::Task<void> CrowdShippingManagementLogic::doShipSeller(QString bookNumber, QString trackingNumber) {
    if (_shipping)
        co_return;
    _shipping = true;
    update();
    const QPointer<CrowdShippingManagementLogic> self(this);
    const std::optional<bool> done = co_await crowdsApi().shipCrowdsOrders(bookNumber, trackingNumber);
    if (!self)
        co_return;
    auto ended = self->shipEnded(done);
    co_await std::move(ended);
}

QCoro::Task<void> CrowdShippingManagementLogic::doShipDiySeller(QString bookNumbers, QStringList files,
                                                                QString link) {
    if (_shipping)
        co_return;
    _shipping = true;
    update();
    const QPointer<CrowdShippingManagementLogic> self(this);
    QVariantList list;
    for (const QString& f : files)
        list.append(f);
    QVariantMap params;
    params.insert(QStringLiteral("oids"), bookNumbers);
    params.insert(QStringLiteral("Files"), list);
    params.insert(QStringLiteral("FilePath"), link);
    feedback().showLoading(QStringLiteral("保存中..."));
    const std::optional<bool> done = co_await crowdsApi().shipOnlineCrowdsOrder(params);
    // Comes before the self check, so the loading notice goes away even if the controller was
    // destroyed during the request.
    feedback().dismissLoading();
    if (!self)
        co_return;
    auto ended = self->shipEnded(done);
    co_await std::move(ended);
}

} // namespace kavri

#include "moc_crowd_shipping_management_logic.cpp"
