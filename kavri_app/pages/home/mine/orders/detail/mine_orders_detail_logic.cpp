/*
 * Carries out what the buyer taps on the order page: the order commands, the payment, file
 * downloads and the routes to follow-up pages. The base class holds the loaded order in _info and
 * the delivered files in _files; this class adds the wallet balance and the payment guard.
 * Commands report success as a bool, after which a cancel or delete emits leave() and an accepted
 * receipt opens the review page. Code that touches the controller after a co_await goes through a
 * QPointer, because the controller may be destroyed while the call is out.
 */
#include "kavri_app/pages/home/mine/orders/detail/mine_orders_detail_logic.h"

#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/manager/payment/wallet_balance.h"
#include "kavri_app/service/api_service_orders.h"
#include "kavri_app/utils/download/file_download.h"
#include "kavri_app/utils/route_builder.h"
#include "kavri_app/utils/value_util.h"

#include <QDir>

namespace kavri {

namespace {

// Stands in for the step that would create an order: doPay() pays one that already exists, so this
// hands it straight back. The parameter is taken by value so that the coroutine frame owns it.
QCoro::Task<std::optional<OrderCreateEntity>> detailExistingOrder(OrderCreateEntity order) {
    co_return std::optional<OrderCreateEntity>(std::move(order));
}

} // namespace

MineOrdersDetailController::MineOrdersDetailController(QString oid)
    : OrderDetailCore(std::move(oid), /*marksDownloads=*/true) {}

std::unique_ptr<MineOrdersDetailController> MineOrdersDetailController::fromRoute(const RouteInfo& route) {
    return std::make_unique<MineOrdersDetailController>(routeParameter(route, QStringLiteral("id")));
}

// The order and the balance load independently, so neither waits for the other. The listener then
// keeps both current: an orderRefresh event reloads the order, a recharge event re-reads the
// balance alone.
void MineOrdersDetailController::onInit() {
    spawn(pullData());
    spawn(getBalance());
    _events = EventBusUtils::instance().on(this, [this](const EventbusEntity& e) {
        if (e.is(EventKind::orderRefresh))
            spawn(pullData());
        else if (e.is(EventKind::recharge))
            spawn(getBalance());
    });
}

// A failed read returns early and leaves the previous balance in place, so _balance is empty until
// the first successful read and holds the last known value afterwards.
QCoro::Task<void> MineOrdersDetailController::getBalance() {
    const QPointer<MineOrdersDetailController> self(this);
    const std::optional<Money> read = co_await readWalletBalance();
    if (!self || self->isClosed() || !read)
        co_return;
    self->_balance = read;
    self->update();
}

// The review route is built after the await, from self, so it uses the order as it is held once
// the receipt has gone through.
QCoro::Task<void> MineOrdersDetailController::doAcceptBuyer() {
    const QPointer<MineOrdersDetailController> self(this);
    auto acting =
        act([this] { return ordersApi().doAcceptBuyer(_oid); }, {QStringLiteral("已确认收货，去评价吧~")});
    const bool done = co_await std::move(acting);
    if (done && self)
        navigation().toNamed(self->reviewRoute());
}

QCoro::Task<void> MineOrdersDetailController::doDelayOrderBuyer() {
    // The API call below is an argument of command() and is therefore evaluated before command()
    // gets control. Without this test a second request could be started while another command is
    // still out.
    if (busy())
        co_return;
    const QPointer<MineOrdersDetailController> self(this);
    const bool done = co_await command(ordersApi().doDelayOrderBuyer(_oid), true);
    if (!done || !self)
        co_return;
    // The new deadline is worked out locally from the text now shown, and must be stored before
    // update() so that the redraw picks it up. With no order loaded this step is skipped, and the
    // toast and announcement still follow.
    if (self->_info && self->_info->order)
        self->_info->order->FixFinishTimeTitle =
            order_rules::extendedDeadline(ValueUtil::shownText(self->_info->order->FixFinishTimeTitle));
    self->update();
    feedback().toast(QStringLiteral("已延长收货时间"), ToastKind::Success);
    self->announce();
}

// A reminder leaves the order as it was, so this passes overlay and tells as false, unlike the
// other commands here that use act(). Nothing touches the controller after the await, hence no
// QPointer.
QCoro::Task<void> MineOrdersDetailController::doNoticeBuyer() {
    auto acting = act([this] { return ordersApi().doNoticeBuyer(_oid); },
                      {.success = QStringLiteral("已提醒商家尽快发货"), .overlay = false, .tells = false});
    co_await std::move(acting);
}

// leave() is emitted on success alone; the page answers it by closing itself. After a failure the
// page stays open.
QCoro::Task<void> MineOrdersDetailController::doCancelWithPayBuyer() {
    const QPointer<MineOrdersDetailController> self(this);
    auto acting =
        act([this] { return ordersApi().doCancelWithPayBuyer(_oid); }, {QStringLiteral("操作成功")});
    const bool done = co_await std::move(acting);
    if (done && self)
        Q_EMIT self->leave();
}

// The number is taken by value and copied again into the lambda, so it stays valid however long
// the request runs.
QCoro::Task<void> MineOrdersDetailController::doShipBuyer(QString trackingNumber) {
    auto acting = act([this, trackingNumber] { return ordersApi().doShipBuyer(_oid, trackingNumber); },
                      {QStringLiteral("已发货")});
    co_await std::move(acting);
}

QCoro::Task<void> MineOrdersDetailController::doCancelBuyer() {
    const QPointer<MineOrdersDetailController> self(this);
    auto acting = act([this] { return ordersApi().doCancelBuyer(_oid); }, {QStringLiteral("操作成功")});
    const bool done = co_await std::move(acting);
    if (done && self)
        Q_EMIT self->leave();
}

QCoro::Task<void> MineOrdersDetailController::doDeleteBuyer() {
    const QPointer<MineOrdersDetailController> self(this);
    auto acting = act([this] { return ordersApi().doDeleteBuyer(_oid); }, {QStringLiteral("已删除")});
    const bool done = co_await std::move(acting);
    if (done && self)
        Q_EMIT self->leave();
}

void MineOrdersDetailController::setConfirm(const QString& deadline) {
    countdownEnded(deadline);
}

QCoro::Task<PaymentOutcome> MineOrdersDetailController::doPay(QString channel) {
    // An unknown channel name, an order that has not loaded and a payment already running all end
    // in the same Busy outcome, before any state is changed.
    const std::optional<PayChannel> chosen = payChannelOf(channel);
    if (!chosen || !_info || !_info->order || _payGuard.busy())
        co_return PaymentOutcome{PaymentEnd::Busy, std::nullopt, false};
    const QPointer<MineOrdersDetailController> self(this);
    // Just the book number and the total are copied, together with the title below. The callbacks
    // work on these copies, so a reload during the payment cannot change what is being paid.
    OrderCreateEntity existing;
    existing.BookNumber = _info->order->BookNumber;
    existing.TotalPay = _info->order->TotalPay;
    const QString title = _info->goods ? ValueUtil::shownText(_info->goods->Title) : QString();
    PaymentOrder order;
    order.label = QStringLiteral("我买到的订单");
    order.channel = *chosen;
    order.create = [existing] { return detailExistingOrder(existing); };
    // The goods title names the payment; when it is empty, a fixed text followed by the book
    // number is used, so an order "A1" becomes "墨舟集市商品A1".
    order.name = [title](const OrderCreateEntity& o) {
        return title.isEmpty() ? QString(QStringLiteral("墨舟集市商品") + o.BookNumber.value_or(QString()))
                               : title;
    };
    order.badTotalText = QStringLiteral("订单金额有误");
    // Only a wallet payment carries the expected total and the balance. The balance may still be
    // empty here if no read has succeeded yet.
    if (*chosen == PayChannel::Wallet) {
        order.expectedTotal = money::parse(_info->order->TotalPay);
        order.walletBalance = _balance;
    }
    // This is the same event that onInit() listens for and answers with pullData(), which is why
    // the code after the payment reloads explicitly only when the outcome is not paid.
    order.successEvent = EventbusEntity::of(EventKind::orderRefresh, QStringLiteral("1"));
    PaymentOwner owner;
    owner.context = this;
    owner.guard = _payGuard;
    owner.leave = [](const QString&) {};
    update();
    const PaymentOutcome outcome = co_await PaymentFlow::pay(owner, std::move(order));
    // If the controller went away during the payment, the caller still gets the outcome, but
    // nothing is redrawn, reloaded or signalled.
    if (!self)
        co_return outcome;
    self->update();
    // Whatever the payment came to, the page shows the order as the server now has it.
    if (!outcome.paid())
        spawn(self->pullData());
    spawn(self->getBalance());
    Q_EMIT self->paid(outcome.paid());
    co_return outcome;
}

// The path and _generation are remembered before the wait because a reload can replace _files
// meanwhile. If a download of row 2 began at generation 5 and the page is at 6 when it ends, row 2
// may be another file, so its flags are left alone. The toast still appears, since the result
// concerns the folder and not the row. A failed download clears both flags, so it can be tried
// again.
QCoro::Task<void> MineOrdersDetailController::downloadFile(int index) {
    if (isClosed() || index < 0 || index >= _files.size() || _files[index].downloading)
        co_return;
    const QPointer<MineOrdersDetailController> self(this);
    const int generation = _generation;
    const QString path = _files[index].path;
    _files[index].downloading = true;
    update();
    auto transfer = downloadToFolder(path);
    const DownloadOutcome outcome = co_await std::move(transfer);
    if (!self || self->isClosed())
        co_return;
    if (self->_generation == generation && index < self->_files.size()) {
        self->_files[index].downloading = false;
        self->_files[index].downloaded = outcome.ok;
        self->update();
    }
    if (outcome.ok)
        feedback().toast(
            QString(QStringLiteral("下载完成，存储在：") + QDir::toNativeSeparators(downloadsFolder())));
    else
        feedback().toast(QString(QStringLiteral("下载失败：") + outcome.error), ToastKind::Error);
}

// Tells the buyer where the file lies; it does not launch it.
void MineOrdersDetailController::openDownFile() {
    feedback().toast(QString(QStringLiteral("文件存储在：") + QDir::toNativeSeparators(downloadsFolder())));
}

// Any type other than "refund" gets the after-sale title. The page passes "refund" and "return".
QString MineOrdersDetailController::refundRoute(const QString& type) const {
    return routeText(
        QStringLiteral("/mine/orders/refund"),
        {{QStringLiteral("id"), _oid},
         {QStringLiteral("type"), type},
         {QStringLiteral("title"),
          type == QLatin1String("refund") ? QStringLiteral("申请退款") : QStringLiteral("申请售后")}});
}

// Prefills the exchange form from the loaded order, with the bought quantity as the upper limit.
// Before a load the empty OrderEntity supplies the address fields, so the route can still be
// built.
QString MineOrdersDetailController::exchangeRoute() const {
    const OrderEntity o = _info && _info->order ? *_info->order : OrderEntity();
    const QString maxCount = _info && _info->goods ? _info->goods->BuyNum.text() : QString();
    return routeText(QStringLiteral("/mine/orders/exchange_goods"),
                     {{QStringLiteral("id"), _oid},
                      {QStringLiteral("firstName"), ValueUtil::shownText(o.AddrName)},
                      {QStringLiteral("phone"), ValueUtil::shownText(o.AddrPhone)},
                      {QStringLiteral("province"), ValueUtil::shownText(o.Province)},
                      {QStringLiteral("city"), ValueUtil::shownText(o.City)},
                      {QStringLiteral("area"), ValueUtil::shownText(o.Area)},
                      {QStringLiteral("addressLine"), ValueUtil::shownText(o.AddressLine1)},
                      {QStringLiteral("maxCount"), maxCount}});
}

// Uses the order's book number once it is loaded and falls back to the id the page was opened
// with.
QString MineOrdersDetailController::reviewRoute() const {
    const QString bookNumber = _info && _info->order ? ValueUtil::shownText(_info->order->BookNumber) : _oid;
    return routeText(QStringLiteral("/mine/orders/review"), {{QStringLiteral("id"), bookNumber}});
}

// Here "id" is the goods id, while the order travels as "oid"; the other order routes in this
// class put the order under "id".
QString MineOrdersDetailController::snapshotRoute() const {
    const QString gid = _info && _info->goods ? ValueUtil::shownText(_info->goods->id) : QString();
    const bool factory = order_rules::isFactory(facts());
    return routeText(QStringLiteral("/mine/orders/snapshot"),
                     {{QStringLiteral("id"), gid},
                      {QStringLiteral("oid"), _oid},
                      {QStringLiteral("isFactory"), factory ? QStringLiteral("1") : QStringLiteral("0")}});
}

QString MineOrdersDetailController::chatRoute(bool fromMore) const {
    const MarketGoods g = _info && _info->goods ? *_info->goods : MarketGoods();
    QList<std::pair<QString, QString>> args{{QStringLiteral("uid"), ValueUtil::shownText(g.mbr_Uid)},
                                            {QStringLiteral("pName"), ValueUtil::shownText(g.mbr_FirstName)}};
    if (fromMore)
        args.append({QStringLiteral("from"), QStringLiteral("mine")});
    return routeText(QStringLiteral("/message/chat"), args);
}

QString MineOrdersDetailController::serviceChatRoute() const {
    return routeText(
        QStringLiteral("/message/chat"),
        {{QStringLiteral("uid"), _info ? ValueUtil::shownText(_info->customerUid) : QString()},
         {QStringLiteral("pName"), _info ? ValueUtil::shownText(_info->customerName) : QString()}});
}

// Only a request in the Apply state opens the view page. No request at all, or one in another
// state, leads to the application form.
QString MineOrdersDetailController::extensionRoute() const {
    const std::optional<Postponed> p = _info ? _info->postponed : std::nullopt;
    if (p && p->stateKind() == PostponeState::Apply)
        return extensionViewRoute(*p, /*buyer=*/true);
    return extensionApplyRoute(/*buyer=*/true);
}

} // namespace kavri

#include "moc_mine_orders_detail_logic.cpp"
