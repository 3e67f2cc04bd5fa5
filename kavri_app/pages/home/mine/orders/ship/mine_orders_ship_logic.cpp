/*
 * Decides what a seller sees and can do for one order, and carries out the seller's commands. The
 * functions in seller_rules change nothing: they turn the order facts they are given into lists
 * and choices, so they can be reasoned about without the controller. The controller pulls the
 * order first, listens for refresh events after that, and picks the postponement and return-parcel
 * details out of each answer in loaded. Every command except restocking goes through act;
 * restocking runs its request, message and reload itself.
 */
#include "kavri_app/pages/home/mine/orders/ship/mine_orders_ship_logic.h"

#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/service/api_service_orders.h"
#include "kavri_app/utils/route_builder.h"
#include "kavri_app/utils/value_util.h"

namespace kavri {

namespace seller_rules {

namespace {

// A missing value equals no word. The negated form is therefore true for missing values too, which
// matters wherever the callers write !sellerIs.
bool sellerIs(const std::optional<QString>& v, const char* word) {
    return v && *v == QLatin1String(word);
}

bool paidRunning(const OrderEntity& o) {
    return o.payStateKind() == OrderPayState::Paid && o.lockStateKind() == OrderLockState::Running;
}

// A true result proves that the order is present, so callers dereference f.order after it without
// a check of their own.
bool sellerPaidRunning(const order_rules::DetailFacts& f) {
    return f.order && paidRunning(*f.order);
}

// Waiting for acceptance needs IsConfirm to be exactly "0". If the field is missing, the order
// counts as past this step and actions offers shipping.
bool sellerAwaitsAcceptance(const order_rules::DetailFacts& f) {
    return sellerPaidRunning(f) && f.order->shipStateKind() == OrderShipState::WaitShip &&
           f.order->afStateKind() == AfterSaleState::None && sellerIs(f.order->IsConfirm, "0");
}

} // namespace

// The first matching rule wins, so the order of the tests is part of the result. For a paid,
// running order in WaitShip without after-sale, IsConfirm "0" gives Reject and Confirm, while "1"
// gives ExtendShip and Ship.
QList<SellerAction> actions(const order_rules::DetailFacts& f, const std::optional<Postponed>& postponed) {
    if (!f.order)
        return {};
    const OrderEntity& o = *f.order;
    // Payment is tested before the lock state, so a cancelled unpaid order also gets these two.
    // Ruling out cancelled orders is the job of showsBottom.
    if (o.payStateKind() == OrderPayState::NotPaid)
        return {SellerAction::ModifyPrice, SellerAction::NoticePay};
    // An open after-sale case comes before all shipping steps: the seller has to deal with the
    // request first.
    if (paidRunning(o) && o.afStateKind() == AfterSaleState::Treating)
        return {SellerAction::ViewRefund};
    // This has to precede the next test, which also matches such an order and would offer shipping
    // before it was accepted.
    if (sellerAwaitsAcceptance(f))
        return {SellerAction::Reject, SellerAction::Confirm};
    if (sellerPaidRunning(f) && o.shipStateKind() == OrderShipState::WaitShip) {
        // A postponement still in the Apply state replaces the extend button with one to view it;
        // in other states a new extension can be asked for.
        const bool applying = postponed && postponed->stateKind() == PostponeState::Apply;
        return {applying ? SellerAction::ViewExtension : SellerAction::ExtendShip, SellerAction::Ship};
    }
    if (sellerPaidRunning(f) && o.shipStateKind() == OrderShipState::WaitReceived) {
        QList<SellerAction> out;
        // Courier goods ("0") can't be sent again from here. A missing ShipType does offer Resend,
        // because it isn't "0".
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
    // Reached just for a value outside the enumerators. The switch has no default, so compilers
    // can warn when a new action lacks its text.
    return {};
}

SellerMore moreOf(const order_rules::DetailFacts& f) {
    if (!sellerPaidRunning(f))
        return SellerMore::None;
    const OrderEntity& o = *f.order;
    const AfterSaleState af = o.afStateKind();
    // A finished after-sale case is accepted here, whereas sellerAwaitsAcceptance takes None
    // alone, so the two can differ for the same order.
    if (o.shipStateKind() == OrderShipState::WaitShip &&
        (af == AfterSaleState::None || af == AfterSaleState::Done) && sellerIs(o.IsConfirm, "0"))
        return SellerMore::Acceptance;
    if (o.shipStateKind() == OrderShipState::WaitReceived)
        return SellerMore::Receipt;
    return SellerMore::None;
}

// Values that are missing or unknown end in Nothing and are never guessed. With ShipType "1" and
// PreSale "1", a BuyNum of 3 gives UploadAfterQuestion and 1 gives Upload; an absent BuyNum counts
// as 1.
Shipment shipmentOf(const MarketGoods& goods) {
    if (sellerIs(goods.ShipType, "0"))
        return Shipment::Courier;
    if (!sellerIs(goods.ShipType, "1"))
        return Shipment::Nothing;
    if (sellerIs(goods.PreSale, "0"))
        return Shipment::OneStep;
    if (!sellerIs(goods.PreSale, "1"))
        return Shipment::Nothing;
    return goods.BuyNum.valueOr(1) >= 2 ? Shipment::UploadAfterQuestion : Shipment::Upload;
}

// Sections are appended from top to bottom. A paid, running courier order of type "mbshop" in
// WaitReceived, with a finish time but no latest shipping time, no after-sale, no refund number
// and nothing delivered, gives Status, AutoReceipt, Goods, Buyer, Quantity, Amounts, OrderInfo,
// Address, Tracking, ChangeTracking.
QList<SellerSection> sections(const order_rules::DetailFacts& f, bool anythingDelivered) {
    const OrderEntity o = f.order.value_or(OrderEntity());
    const RefundInfoEntity r = f.refund.value_or(RefundInfoEntity());
    QList<SellerSection> s{SellerSection::Status};
    if (sellerPaidRunning(f) && o.shipStateKind() == OrderShipState::WaitReceived &&
        sellerIs(o.Type, "mbshop") && !ValueUtil::isEmptyString(o.FixFinishTimeTitle))
        s << SellerSection::AutoReceipt;
    s << SellerSection::Goods << SellerSection::Buyer << SellerSection::Quantity;
    if (o.ShipPreTimeTitle && !o.ShipPreTimeTitle->isEmpty())
        s << SellerSection::LatestShipping;
    s << SellerSection::Amounts << SellerSection::OrderInfo;
    const bool afterSale = f.order && o.afStateKind() != AfterSaleState::None;
    if (afterSale)
        s << SellerSection::RefundDetails;
    const bool courier = sellerIs(f.goods.ShipType, "0");
    if (courier)
        s << SellerSection::Address;
    const bool shipped = f.order && o.shipStateKind() != OrderShipState::WaitShip;
    if (shipped && anythingDelivered)
        s << SellerSection::Delivered;
    if (courier && shipped)
        s << SellerSection::Tracking;
    if (afterSale && sellerIs(r.RType, "return") &&
        (r.rstateKind() == RefundState::Agree || r.rstateKind() == RefundState::Reship))
        s << SellerSection::ReturnTracking;
    // The courier number can be changed while the parcel is under way and until a refund number
    // exists.
    if (o.lockStateKind() == OrderLockState::Running && o.shipStateKind() == OrderShipState::WaitReceived &&
        courier && ValueUtil::isEmptyString(r.RefundNumber))
        s << SellerSection::ChangeTracking;
    return s;
}

// At most one strip results: the first needs an unpaid order, the second a paid one.
QList<SellerStrip> strips(const order_rules::DetailFacts& f) {
    QList<SellerStrip> out;
    if (f.order && f.order->lockStateKind() == OrderLockState::NotYet &&
        f.order->payStateKind() == OrderPayState::NotPaid)
        out << SellerStrip::Unpaid;
    if (sellerAwaitsAcceptance(f))
        out << SellerStrip::Acceptance;
    return out;
}

bool showsBottom(const order_rules::DetailFacts& f) {
    // A missing order counts as showing the bottom; just a cancelled one hides it.
    return !(f.order && f.order->lockStateKind() == OrderLockState::Cancelled);
}

} // namespace seller_rules

MineOrdersShipController::MineOrdersShipController(QString oid)
    : OrderDetailCore(std::move(oid), /*marksDownloads=*/false) {}

std::unique_ptr<MineOrdersShipController> MineOrdersShipController::fromRoute(const RouteInfo& route) {
    return std::make_unique<MineOrdersShipController>(routeParameter(route, QStringLiteral("id")));
}

void MineOrdersShipController::onInit() {
    spawn(pullThenListen(this));
}

// The page listens to order events once the first answer is in.
QCoro::Task<void> MineOrdersShipController::pullThenListen(QPointer<MineOrdersShipController> c) {
    if (!c)
        co_return;
    // Waiting for the first answer keeps an order event that arrives meanwhile from starting a
    // second pull beside it.
    co_await c->pullData();
    // Both tests are needed after the await: the controller may be destroyed, or closed while the
    // object still exists, and neither should start listening.
    if (!c || c->isClosed())
        co_return;
    c->_events = EventBusUtils::instance().on(c.data(), [raw = c.data()](const EventbusEntity& e) {
        if (e.is(EventKind::orderRefresh))
            spawn(raw->pullData());
    });
}

void MineOrdersShipController::loaded() {
    // An answer without an order leaves the earlier postponement in place.
    if (_info && _info->order)
        _postponed = _info->postponed;
    // The tracking number is likewise kept when an answer brings none, but the courier name below
    // is always overwritten and can become empty.
    if (_info && !ValueUtil::shownText(_info->returnExpressShipNum).isEmpty())
        _returnTrackingNumber = *_info->returnExpressShipNum;
    _returnCourierName = _info ? ValueUtil::shownText(_info->returnExpressShipName) : QString();
}

// The price is taken by value, so both the coroutine and the lambda own a copy and the caller's
// string may go away.
QCoro::Task<void> MineOrdersShipController::doModifySeller(QString price) {
    auto acting =
        act([this, price] { return ordersApi().doModifySeller(_oid, price); }, {QStringLiteral("已修改")});
    co_await std::move(acting);
}

QCoro::Task<void> MineOrdersShipController::doNoticeSeller() {
    // A reminder alters nothing in the order, so tells is switched off here and in
    // doNoticeFinishSeller; this one turns overlay off too.
    auto acting = act([this] { return ordersApi().doNoticeSeller(_oid); },
                      {.success = QStringLiteral("已提醒买家付款"), .overlay = false, .tells = false});
    co_await std::move(acting);
}

QCoro::Task<void> MineOrdersShipController::doConfirmSeller() {
    auto acting = act([this] { return ordersApi().doConfirmSeller(_oid); }, {QStringLiteral("同意订单开始")});
    co_await std::move(acting);
}

QCoro::Task<void> MineOrdersShipController::doRejectSeller() {
    auto acting =
        act([this] { return ordersApi().doRejectSeller(_oid); }, {QStringLiteral("拒绝该订单并退款")});
    co_await std::move(acting);
}

QCoro::Task<void> MineOrdersShipController::doShipSeller(QString code) {
    auto acting =
        act([this, code] { return ordersApi().doShipSeller(_oid, code); }, {QStringLiteral("已发货")});
    co_await std::move(acting);
}

QCoro::Task<void> MineOrdersShipController::doShipOnLinkSeller() {
    auto acting = act([this] { return ordersApi().doShipOnLinkSeller(_oid); }, {QStringLiteral("已发货")});
    co_await std::move(acting);
}

QCoro::Task<void> MineOrdersShipController::doShipDiySeller(QStringList files, QString link) {
    // File list and link are both put in the request, even if one is empty. The lambda holds the
    // finished map and so needs no access to the controller.
    const QVariantMap params{{QStringLiteral("oid"), _oid},
                             {QStringLiteral("Files"), QVariant(files)},
                             {QStringLiteral("FilePath"), link}};
    auto acting = act([params] { return ordersApi().doShipDiySeller(params); }, {QStringLiteral("已发货")});
    co_await std::move(acting);
}

QCoro::Task<void> MineOrdersShipController::doRestockDiyOrderSeller(QStringList files) {
    // Since act isn't used, this method has its own guard: a second call while a command is out
    // sends nothing.
    if (busy())
        co_return;
    const QPointer<MineOrdersShipController> self(this);
    const QVariantMap params{{QStringLiteral("oid"), _oid}, {QStringLiteral("Files"), QVariant(files)}};
    const bool ok = co_await command(ordersApi().doRestockDiyOrderSeller(params), true);
    // The controller may have gone during the await, and the reload below needs it.
    if (!self)
        co_return;
    if (ok)
        feedback().toast(QStringLiteral("已补发"), ToastKind::Success);
    // Whatever the server said, the page shows what it now holds.
    spawn(self->pullData());
}

QCoro::Task<void> MineOrdersShipController::doNoticeFinishSeller() {
    auto acting = act([this] { return ordersApi().doNoticeFinishSeller(_oid); },
                      {.success = QStringLiteral("已提醒买家收货"), .tells = false});
    co_await std::move(acting);
}

QString MineOrdersShipController::chatRoute() const {
    // Before the order is loaded an empty one is used, so the route is still formed, with empty
    // uid and name.
    const OrderEntity o = _info && _info->order ? *_info->order : OrderEntity();
    return routeText(QStringLiteral("/message/chat"),
                     {{QStringLiteral("uid"), ValueUtil::shownText(o.buyerUid)},
                      {QStringLiteral("pName"), ValueUtil::shownText(o.buyerFirstName)}});
}

QString MineOrdersShipController::snapshotRoute() const {
    // The goods id is empty until the goods are known; the order id comes from the controller
    // itself.
    const QString gid = _info && _info->goods ? ValueUtil::shownText(_info->goods->id) : QString();
    return routeText(QStringLiteral("/mine/orders/snapshot"),
                     {{QStringLiteral("id"), gid}, {QStringLiteral("oid"), _oid}});
}

} // namespace kavri

#include "moc_mine_orders_ship_logic.cpp"
