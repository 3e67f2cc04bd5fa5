#include "kavri_app/pages/home/mine/orders/ship/mine_orders_ship_logic.h"

#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/service/api_service_orders.h"
#include "kavri_app/utils/route_builder.h"
#include "kavri_app/utils/value_util.h"

namespace kavri {

namespace seller_rules {

namespace {

bool sellerIs(const std::optional<QString>& v, const char* word) {
    return v && *v == QLatin1String(word);
}

bool sellerPaidRunning(const order_rules::DetailFacts& f) {
    return f.order && sellerIs(f.order->PayState, "SUCCESS") && sellerIs(f.order->LockState, "traning");
}

bool sellerAwaitsAcceptance(const order_rules::DetailFacts& f) {
    return sellerPaidRunning(f) && sellerIs(f.order->ShipState, "wait-ship") &&
           sellerIs(f.order->AfState, "non") && sellerIs(f.order->IsConfirm, "0");
}

} // namespace

QList<SellerAction> actions(const order_rules::DetailFacts& f, const std::optional<Postponed>& postponed) {
    if (!f.order)
        return {};
    const OrderEntity& o = *f.order;
    if (sellerIs(o.PayState, "NOTPAY"))
        return {SellerAction::ModifyPrice, SellerAction::NoticePay};
    if (sellerIs(o.PayState, "SUCCESS") && sellerIs(o.LockState, "traning") &&
        sellerIs(o.AfState, "treating"))
        return {SellerAction::ViewRefund};
    if (sellerAwaitsAcceptance(f))
        return {SellerAction::Reject, SellerAction::Confirm};
    if (sellerPaidRunning(f) && sellerIs(o.ShipState, "wait-ship")) {
        const bool applying = postponed && postponed->state() == PostponeState::Apply;
        return {applying ? SellerAction::ViewExtension : SellerAction::ExtendShip, SellerAction::Ship};
    }
    if (sellerPaidRunning(f) && sellerIs(o.ShipState, "wait-received")) {
        QList<SellerAction> out;
        if (!sellerIs(f.goods.ShipType, "0"))
            out << SellerAction::Resend;
        out << SellerAction::NoticeReceipt;
        return out;
    }
    return {};
}

QString actionText(SellerAction a) {
    switch (a) {
    case SellerAction::ModifyPrice:
        return QStringLiteral("修改价格");
    case SellerAction::NoticePay:
        return QStringLiteral("提醒付款");
    case SellerAction::ViewRefund:
        return QStringLiteral("查看申请");
    case SellerAction::Reject:
        return QStringLiteral("拒绝订单");
    case SellerAction::Confirm:
        return QStringLiteral("交易开始");
    case SellerAction::ExtendShip:
        return QStringLiteral("延长发货");
    case SellerAction::ViewExtension:
        return QStringLiteral("查看延长申请");
    case SellerAction::Ship:
        return QStringLiteral("发货");
    case SellerAction::Resend:
        return QStringLiteral("补发稿件");
    case SellerAction::NoticeReceipt:
        return QStringLiteral("提醒收货");
    }
    return {};
}

SellerMore moreOf(const order_rules::DetailFacts& f) {
    if (!sellerPaidRunning(f))
        return SellerMore::None;
    const OrderEntity& o = *f.order;
    if (sellerIs(o.ShipState, "wait-ship") && (sellerIs(o.AfState, "non") || sellerIs(o.AfState, "done")) &&
        sellerIs(o.IsConfirm, "0"))
        return SellerMore::Acceptance;
    if (sellerIs(o.ShipState, "wait-received"))
        return SellerMore::Receipt;
    return SellerMore::None;
}

Shipment shipmentOf(const MarketGoods& goods) {
    if (sellerIs(goods.ShipType, "0"))
        return Shipment::Courier;
    if (!sellerIs(goods.ShipType, "1"))
        return Shipment::Nothing;
    if (sellerIs(goods.PreSale, "0"))
        return Shipment::OneStep;
    if (!sellerIs(goods.PreSale, "1"))
        return Shipment::Nothing;
    bool ok = false;
    const int bought = goods.BuyNum ? goods.BuyNum->trimmed().toInt(&ok) : 1;
    return ok && bought >= 2 ? Shipment::UploadAfterQuestion : Shipment::Upload;
}

QList<SellerSection> sections(const order_rules::DetailFacts& f, bool anythingDelivered) {
    const OrderEntity o = f.order.value_or(OrderEntity());
    const RefundInfoEntity r = f.refund.value_or(RefundInfoEntity());
    QList<SellerSection> s{SellerSection::Status};
    if (sellerPaidRunning(f) && sellerIs(o.ShipState, "wait-received") && sellerIs(o.Type, "mbshop") &&
        !ValueUtil::isEmptyString(o.FixFinishTimeTitle))
        s << SellerSection::AutoReceipt;
    s << SellerSection::Goods << SellerSection::Buyer << SellerSection::Quantity;
    if (o.ShipPreTimeTitle && !o.ShipPreTimeTitle->isEmpty())
        s << SellerSection::LatestShipping;
    s << SellerSection::Amounts << SellerSection::OrderInfo;
    const bool afterSale = f.order && !sellerIs(o.AfState, "non");
    if (afterSale)
        s << SellerSection::RefundDetails;
    const bool courier = sellerIs(f.goods.ShipType, "0");
    if (courier)
        s << SellerSection::Address;
    const bool shipped = f.order && !sellerIs(o.ShipState, "wait-ship");
    if (shipped && anythingDelivered)
        s << SellerSection::Delivered;
    if (courier && shipped)
        s << SellerSection::Tracking;
    if (afterSale && sellerIs(r.RType, "return") &&
        (sellerIs(r.Rstate, "agree") || sellerIs(r.Rstate, "reship")))
        s << SellerSection::ReturnTracking;
    if (sellerIs(o.LockState, "traning") && sellerIs(o.ShipState, "wait-received") && courier &&
        ValueUtil::isEmptyString(r.RefundNumber))
        s << SellerSection::ChangeTracking;
    return s;
}

QList<SellerStrip> strips(const order_rules::DetailFacts& f) {
    QList<SellerStrip> out;
    if (f.order && sellerIs(f.order->LockState, "notyet") && sellerIs(f.order->PayState, "NOTPAY"))
        out << SellerStrip::Unpaid;
    if (sellerAwaitsAcceptance(f))
        out << SellerStrip::Acceptance;
    return out;
}

bool showsBottom(const order_rules::DetailFacts& f) {
    return !(f.order && sellerIs(f.order->LockState, "cancel"));
}

} // namespace seller_rules

MineOrdersShipController::MineOrdersShipController(QString oid)
    : OrderDetailCore(std::move(oid), /*marksDownloads=*/false) {}

std::unique_ptr<MineOrdersShipController> MineOrdersShipController::fromRoute(const RouteInfo& route) {
    return std::make_unique<MineOrdersShipController>(routeParameter(route, QStringLiteral("id")));
}

void MineOrdersShipController::onInit() {
    const QPointer<MineOrdersShipController> self(this);
    // The page listens to order events once the first answer is in.
    spawn([](QPointer<MineOrdersShipController> c) -> QCoro::Task<void> {
        if (!c)
            co_return;
        co_await c->pullData();
        if (!c || c->isClosed())
            co_return;
        c->_events = EventBusUtils::instance().on(c.data(), [raw = c.data()](const EventbusEntity& e) {
            if (e.is(EventKind::orderRefresh))
                spawn(raw->pullData());
        });
    }(self));
}

void MineOrdersShipController::onClose() {
    _events.cancel();
    OrderDetailCore::onClose();
}

void MineOrdersShipController::loaded() {
    if (_info && _info->order)
        _postponed = _info->postponed;
    if (_info && !ValueUtil::shownText(_info->returnExpressShipNum).isEmpty())
        _returnTrackingNumber = *_info->returnExpressShipNum;
    _returnCourierName = _info ? ValueUtil::shownText(_info->returnExpressShipName) : QString();
}

QCoro::Task<void> MineOrdersShipController::doModifySeller(QString price) {
    if (busy())
        co_return;
    const QPointer<MineOrdersShipController> self(this);
    if (!co_await command(ordersApi().doModifySeller(_oid, price), true) || !self)
        co_return;
    feedback().toast(QStringLiteral("已修改"), ToastKind::Success);
    self->announce();
}

QCoro::Task<void> MineOrdersShipController::doNoticeSeller() {
    if (busy())
        co_return;
    if (co_await command(ordersApi().doNoticeSeller(_oid), false))
        feedback().toast(QStringLiteral("已提醒买家付款"), ToastKind::Success);
}

QCoro::Task<void> MineOrdersShipController::doConfirmSeller() {
    if (busy())
        co_return;
    const QPointer<MineOrdersShipController> self(this);
    if (!co_await command(ordersApi().doConfirmSeller(_oid), true) || !self)
        co_return;
    feedback().toast(QStringLiteral("同意订单开始"), ToastKind::Success);
    self->announce();
}

QCoro::Task<void> MineOrdersShipController::doRejectSeller() {
    if (busy())
        co_return;
    const QPointer<MineOrdersShipController> self(this);
    if (!co_await command(ordersApi().doRejectSeller(_oid), true) || !self)
        co_return;
    feedback().toast(QStringLiteral("拒绝该订单并退款"), ToastKind::Success);
    self->announce();
}

QCoro::Task<void> MineOrdersShipController::doShipSeller(QString code) {
    if (busy())
        co_return;
    const QPointer<MineOrdersShipController> self(this);
    if (!co_await command(ordersApi().doShipSeller(_oid, code), true) || !self)
        co_return;
    feedback().toast(QStringLiteral("已发货"), ToastKind::Success);
    self->announce();
}

QCoro::Task<void> MineOrdersShipController::doShipOnLinkSeller() {
    if (busy())
        co_return;
    const QPointer<MineOrdersShipController> self(this);
    if (!co_await command(ordersApi().doShipOnLinkSeller(_oid), true) || !self)
        co_return;
    feedback().toast(QStringLiteral("已发货"), ToastKind::Success);
    self->announce();
}

QCoro::Task<void> MineOrdersShipController::doShipDiySeller(QStringList files, QString link) {
    if (busy())
        co_return;
    const QPointer<MineOrdersShipController> self(this);
    const QVariantMap params{{QStringLiteral("oid"), _oid},
                             {QStringLiteral("Files"), QVariant(files)},
                             {QStringLiteral("FilePath"), link}};
    if (!co_await command(ordersApi().doShipDiySeller(params), true) || !self)
        co_return;
    feedback().toast(QStringLiteral("已发货"), ToastKind::Success);
    self->announce();
}

QCoro::Task<void> MineOrdersShipController::doRestockDiyOrderSeller(QStringList files) {
    if (busy())
        co_return;
    const QPointer<MineOrdersShipController> self(this);
    const QVariantMap params{{QStringLiteral("oid"), _oid}, {QStringLiteral("Files"), QVariant(files)}};
    const bool ok = co_await command(ordersApi().doRestockDiyOrderSeller(params), true);
    if (!self)
        co_return;
    if (ok)
        feedback().toast(QStringLiteral("已补发"), ToastKind::Success);
    // Whatever the server said, the page shows what it now holds.
    spawn(self->pullData());
}

QCoro::Task<void> MineOrdersShipController::doNoticeFinishSeller() {
    if (busy())
        co_return;
    if (co_await command(ordersApi().doNoticeFinishSeller(_oid), true))
        feedback().toast(QStringLiteral("已提醒买家收货"), ToastKind::Success);
}

QString MineOrdersShipController::chatRoute() const {
    const OrderEntity o = _info && _info->order ? *_info->order : OrderEntity();
    return routeText(QStringLiteral("/message/chat"),
                     {{QStringLiteral("uid"), ValueUtil::shownText(o.buyerUid)},
                      {QStringLiteral("pName"), ValueUtil::shownText(o.buyerFirstName)}});
}

QString MineOrdersShipController::snapshotRoute() const {
    const QString gid = _info && _info->goods ? ValueUtil::shownText(_info->goods->id) : QString();
    return routeText(QStringLiteral("/mine/orders/snapshot"),
                     {{QStringLiteral("id"), gid}, {QStringLiteral("oid"), _oid}});
}

QString MineOrdersShipController::refundDetailRoute() const {
    const bool refundOnly = _info && _info->goods && _info->goods->Catetype == QLatin1String("1");
    return routeText(
        QStringLiteral("/mine/orders/refund/detail"),
        {{QStringLiteral("id"), _oid},
         {QStringLiteral("title"), refundOnly ? QStringLiteral("申请退款") : QStringLiteral("申请售后")}});
}

QString MineOrdersShipController::extendApplyRoute() const {
    return routeText(QStringLiteral("/mine/orders/extend_shipment"),
                     {{QStringLiteral("oid"), _oid},
                      {QStringLiteral("isBuy"), QStringLiteral("0")},
                      {QStringLiteral("isEdit"), QStringLiteral("1")}});
}

QString MineOrdersShipController::extendViewRoute() const {
    const Postponed p = _postponed.value_or(Postponed());
    const bool applicant = p.MemberId && p.MemberId == ZorvConfig::profileUid();
    return routeText(
        QStringLiteral("/mine/orders/extend_shipment"),
        {{QStringLiteral("id"), ValueUtil::shownText(p.id)},
         {QStringLiteral("isBuy"), QStringLiteral("0")},
         {QStringLiteral("isEdit"), QStringLiteral("0")},
         {QStringLiteral("isApplicant"), applicant ? QStringLiteral("1") : QStringLiteral("0")}});
}

} // namespace kavri
