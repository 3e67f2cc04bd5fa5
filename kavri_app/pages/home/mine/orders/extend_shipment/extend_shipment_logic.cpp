/*
 * Holds the state and the requests for extending an order's latest shipping time, in an apply mode
 * and a view mode chosen by the route. onInit() starts loadData(), which fetches the order and, in
 * view mode, takes over the delay and reason already applied for. The new shipping time is derived
 * from the order and the chosen days, so recompute() follows a change to either and update() then
 * tells the page. The apply, agree, reject and cancel steps share runStep().
 */
#include "kavri_app/pages/home/mine/orders/extend_shipment/extend_shipment_logic.h"

#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/service/api_service_orders.h"
#include "kavri_app/utils/route_builder.h"
#include "kavri_app/utils/value_util.h"

#include <QDateTime>

namespace kavri {

namespace extend_rules {

const QStringList& delayChoices() {
    static const QStringList choices = [] {
        QStringList c;
        for (int d = 1; d <= 30; ++d)
            c << QStringLiteral("%1天").arg(d);
        c << QStringLiteral("2个月") << QStringLiteral("3个月");
        return c;
    }();
    return choices;
}

// The month labels are matched first because cutting one character from "2个月" would leave "2个",
// not a number. A day label such as "15天" becomes "15".
QString daysOf(const QString& label) {
    if (label == QStringLiteral("2个月"))
        return QStringLiteral("60");
    if (label == QStringLiteral("3个月"))
        return QStringLiteral("90");
    return label.left(label.size() - 1);
}

// The reverse of daysOf() for the offered choices: "60" gives "2个月" and "7" gives "7天". A figure
// outside the choices, such as "45", still reads "45天".
QString labelOf(const QString& days) {
    if (days == QLatin1String("60"))
        return QStringLiteral("2个月");
    if (days == QLatin1String("90"))
        return QStringLiteral("3个月");
    return QString(days + QStringLiteral("天"));
}

QString delayedTitle(const QString& shipPreTime, const QString& days, const QTimeZone& zone) {
    bool ok = false;
    const qint64 seconds = shipPreTime.trimmed().toLongLong(&ok);
    // Counted from no date, the extension would read a day of 1970: an order without its latest
    // shipping time shows none.
    if (!ok || seconds <= 0)
        return {};
    // A failed conversion yields 0, which would show the old time as the extended one. With
    // seconds 86400, days "2" and UTC, the sum is 86400 + 172800 = 259200, shown as 1970-01-04
    // 00:00:00.
    qint64 d = days.trimmed().toLongLong(&ok);
    if (!ok)
        d = 1;
    return QDateTime::fromSecsSinceEpoch(seconds + d * 86400, zone)
        .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

} // namespace extend_rules

ExtendShipmentLogic::ExtendShipmentLogic(const RouteInfo& route)
    : _id(routeParameter(route, QStringLiteral("id"))), _oid(routeParameter(route, QStringLiteral("oid"))),
      _isEdit(routeParameter(route, QStringLiteral("isEdit"))),
      _isBuy(routeParameter(route, QStringLiteral("isBuy"))),
      _isApplicant(routeParameter(route, QStringLiteral("isApplicant")) == QLatin1String("1")) {
    // An absent flag becomes "0", so a route without isEdit opens in view mode.
    if (_isEdit.isEmpty())
        _isEdit = QStringLiteral("0");
    if (_isBuy.isEmpty())
        _isBuy = QStringLiteral("0");
}

std::unique_ptr<ExtendShipmentLogic> ExtendShipmentLogic::fromRoute(const RouteInfo& route) {
    return std::make_unique<ExtendShipmentLogic>(route);
}

void ExtendShipmentLogic::onInit() {
    qInfo().noquote() << QString(QStringLiteral("----------------isEdit：") + _isEdit +
                                 QStringLiteral("--isBuy:") + _isBuy + QStringLiteral("-----------------"));
    spawn(loadData());
}

QCoro::Task<void> ExtendShipmentLogic::loadData() {
    // The object may be destroyed while the request is awaited, so members are touched after it
    // only once this pointer has been tested.
    const QPointer<ExtendShipmentLogic> self(this);
    auto request = _id.isEmpty() ? ordersApi().getOrderDetail(_oid) : ordersApi().goodsOrderInfo(_id);
    const std::optional<OrderInfoEntity> answer = co_await std::move(request);
    if (!self)
        co_return;
    // Set even when no answer came, so loaded() means the attempt has ended, not that an order is
    // present.
    self->_loaded = true;
    if (answer) {
        self->_order = answer->order;
        self->_goods = answer->goods;
        const Postponed p = answer->postponed.value_or(Postponed());
        // In apply mode these fields belong to the user, and a late answer must not overwrite a
        // delay already picked.
        if (!self->isEdit()) {
            const QString days = ValueUtil::shownText(p.DelayDay);
            self->_delayDay = days.isEmpty() ? QStringLiteral("1") : days;
            self->_delayLabel = extend_rules::labelOf(self->_delayDay);
            self->_reason = ValueUtil::shownText(p.Reason);
            self->_isApplicant = p.MemberId && p.MemberId == ZorvConfig::profileUid();
        }
        // The member id is tested first because two absent ids could otherwise compare equal and
        // name the buyer as applicant.
        self->_byBuyer = p.MemberId && self->_order && p.MemberId == self->_order->buyerUid;
        self->_state = p.State ? QString(*p.State) : QString();
        // A page opened by oid alone learns the extension's id here; the agree, reject and cancel
        // steps send it.
        if (self->_id.isEmpty())
            self->_id = ValueUtil::shownText(p.id);
    }
    self->recompute();
    self->update();
}

void ExtendShipmentLogic::recompute() {
    const QString pre = _order ? ValueUtil::shownText(_order->ShipPreTime) : QString();
    _delayTimeTitle = extend_rules::delayedTitle(pre, _delayDay, _zone);
}

// Day figure and label are stored together, as the request uses one and the row shows the other.
// "3个月" stores "90" and moves the shown time by 90 days.
void ExtendShipmentLogic::setCompleteTime(const QString& label) {
    _delayDay = extend_rules::daysOf(label);
    _delayLabel = label;
    recompute();
    update();
}

QCoro::Task<bool> ExtendShipmentLogic::runStep(std::function<QCoro::Task<std::optional<bool>>()> call,
                                               QString toast) {
    return send(std::move(call), {.success = std::move(toast), .overlay = true});
}

QCoro::Task<void> ExtendShipmentLogic::postponedOrder() {
    if (sending())
        co_return;
    // Only finished photos go out; a send while one uploads would drop it without a word.
    if (photosUploading())
        co_return;
    // A blank or whitespace-only reason is sent as "无". Any other text goes out as typed, outer
    // spaces included.
    const QString reason = _reasonInput.trimmed().isEmpty() ? QStringLiteral("无") : _reasonInput;
    const QVariantMap params{{QStringLiteral("oid"), _oid},
                             {QStringLiteral("delayDay"), _delayDay},
                             {QStringLiteral("reason"), reason},
                             {QStringLiteral("image"), sentPhotoPaths()}};
    auto step =
        runStep([params] { return ordersApi().postponedOrder(params); }, QStringLiteral("已申请延长发货"));
    co_await std::move(step);
}

QCoro::Task<void> ExtendShipmentLogic::agreePostponed() {
    // The id is copied into the lambda, so the call does not reach back through this object when
    // it runs.
    auto step =
        runStep([id = _id] { return ordersApi().agreePostponed(id); }, QStringLiteral("已同意延长发货申请"));
    co_await std::move(step);
}

QCoro::Task<void> ExtendShipmentLogic::rejectPostponed() {
    auto step =
        runStep([id = _id] { return ordersApi().rejectPostponed(id); }, QStringLiteral("已拒绝延长发货申请"));
    co_await std::move(step);
}

QCoro::Task<void> ExtendShipmentLogic::cancelPostponed() {
    auto step =
        runStep([id = _id] { return ordersApi().cancelPostponed(id); }, QStringLiteral("已撤销延长发货申请"));
    co_await std::move(step);
}

// The applicant is the buyer or else the goods' member, and both uid and name must come from the
// same side. Before the order has loaded, default entities stand in, so the route can still be
// built.
QString ExtendShipmentLogic::applicantChatRoute() const {
    const OrderEntity o = _order.value_or(OrderEntity());
    const MarketGoods g = _goods.value_or(MarketGoods());
    return routeText(QStringLiteral("/message/chat"),
                     {{QStringLiteral("uid"),
                       _byBuyer ? ValueUtil::shownText(o.buyerUid) : ValueUtil::shownText(g.mbr_Uid)},
                      {QStringLiteral("pName"), _byBuyer ? ValueUtil::shownText(o.buyerFirstName)
                                                         : ValueUtil::shownText(g.mbr_FirstName)}});
}

} // namespace kavri

#include "moc_extend_shipment_logic.cpp"
