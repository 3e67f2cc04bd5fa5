#include "kavri_app/pages/home/mine/orders/refund_detail/mine_orders_refund_detail.h"

#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/service/api_service_account_settings.h"
#include "kavri_app/service/api_service_orders.h"
#include "kavri_app/utils/image/image_url.h"
#include "kavri_app/utils/route_builder.h"

namespace kavri {

MineOrdersRefundDetailController::MineOrdersRefundDetailController(const RouteInfo& route)
    : _oid(routeParameter(route, QStringLiteral("id"))),
      _title(routeParameter(route, QStringLiteral("title"))) {}

std::unique_ptr<MineOrdersRefundDetailController>
MineOrdersRefundDetailController::fromRoute(const RouteInfo& route) {
    return std::make_unique<MineOrdersRefundDetailController>(route);
}

void MineOrdersRefundDetailController::onInit() {
    spawn(pullData());
    _events = EventBusUtils::instance().on(this, [this](const EventbusEntity& e) {
        if (e.isAnyOf({EventKind::orderRefresh, EventKind::addressRefresh}))
            spawn(pullData());
    });
}

void MineOrdersRefundDetailController::onClose() {
    _events.cancel();
}

order_rules::RefundViewer MineOrdersRefundDetailController::viewer() const {
    return order_rules::refundViewer(_record, ZorvConfig::profileUid().value_or(QString()));
}

// The request and the return addresses are taken together, when both have answered, and only by
// the newest load: the request alone would show a seller the step that sends a return address
// beside the addresses from before, and "同意申请" would send none or an old one.
QCoro::Task<void> MineOrdersRefundDetailController::pullData() {
    const QPointer<MineOrdersRefundDetailController> self(this);
    const quint64 pull = ++_pulls;
    std::optional<RefundInfoEntity> record = co_await ordersApi().getRefundDetail(_oid);
    if (!self || self->isClosed() || pull != self->_pulls)
        co_return;
    std::optional<QList<AddressModel>> addresses = co_await accountSettingsApi().getReturnAddress();
    if (!self || self->isClosed() || pull != self->_pulls)
        co_return;
    if (record) {
        self->_record = std::move(record);
        self->_thumbs = self->_record->ThumbPath.value_or(QStringList());
        self->_previews.clear();
        for (const QString& p : self->_record->Images.value_or(QStringList()))
            self->_previews << imageUrl(p);
        self->_title = self->_record->RType == QLatin1String("refund") ? QStringLiteral("退款详情")
                                                                       : QStringLiteral("售后详情");
    }
    self->_loaded = true;
    self->_addresses = std::move(addresses);
    self->setAddress(self->_selectedId);
    self->update();
}

void MineOrdersRefundDetailController::setAddress(const QString& id) {
    if (!_addresses || _addresses->isEmpty())
        return;
    _selectedId = id;
    std::optional<AddressModel> chosen;
    for (const AddressModel& a : *_addresses) {
        if (_selectedId.isEmpty()) {
            if (a.IsDefault == QLatin1String("1")) {
                chosen = a;
                _selectedId = a.AId.value_or(QString());
            }
        } else if (a.AId == _selectedId) {
            chosen = a;
        }
    }
    if (!chosen) {
        chosen = _addresses->first();
        _selectedId = chosen->AId.value_or(QString());
    }
    _selected = chosen;
    update();
}

QCoro::Task<bool> MineOrdersRefundDetailController::step(QCoro::Task<std::optional<bool>> call,
                                                         QString successText) {
    const QPointer<MineOrdersRefundDetailController> self(this);
    _acting = true;
    update();
    const std::optional<bool> done = co_await std::move(call);
    if (self) {
        self->_acting = false;
        self->update();
    }
    if (!done.value_or(false))
        co_return false;
    feedback().toast(successText, ToastKind::Success);
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::orderRefresh, QStringLiteral("1")));
    co_return true;
}

QCoro::Task<bool> MineOrdersRefundDetailController::doAgreeRefundSeller(bool isReceipt) {
    if (_acting || !_record)
        co_return false;
    const std::optional<QString> addrId = isReceipt ? std::nullopt : std::optional<QString>(_selectedId);
    co_return co_await step(ordersApi().doAgreeRefundSeller(_oid, addrId), QStringLiteral("已同意"));
}

QCoro::Task<void> MineOrdersRefundDetailController::doCancelAutoRefundSeller() {
    if (_acting || !_record)
        co_return;
    const QPointer<MineOrdersRefundDetailController> self(this);
    const QString number = _record->RefundNumber.value_or(QString());
    const bool done = co_await step(ordersApi().doCancelAutoRefundSeller(number), QStringLiteral("已拒绝"));
    if (done && self)
        Q_EMIT self->leave();
}

QCoro::Task<void> MineOrdersRefundDetailController::doCancelRefundBuyer() {
    if (_acting || !_record)
        co_return;
    const QPointer<MineOrdersRefundDetailController> self(this);
    const bool done = co_await step(ordersApi().doCancelRefundBuyer(_oid), QStringLiteral("已撤回"));
    if (done && self)
        Q_EMIT self->leave();
}

QCoro::Task<void> MineOrdersRefundDetailController::doArbitralRefund() {
    if (_acting || !_record)
        co_return;
    const QPointer<MineOrdersRefundDetailController> self(this);
    const bool done = co_await step(ordersApi().doArbitralRefund(_oid), QStringLiteral("已申请"));
    if (done && self)
        Q_EMIT self->leave();
}

QString MineOrdersRefundDetailController::modifyRoute() const {
    const QString type =
        _record && _record->RType && !_record->RType->isEmpty() && *_record->RType != QLatin1String("null")
            ? *_record->RType
            : QStringLiteral("refund");
    return routeText(QStringLiteral("/mine/orders/refund"),
                     {{QStringLiteral("id"), _oid},
                      {QStringLiteral("type"), type},
                      {QStringLiteral("from"), QStringLiteral("modify")},
                      {QStringLiteral("title"), _title}});
}

} // namespace kavri

#include "moc_mine_orders_refund_detail.cpp"
