/*
 * Turns the loaded order into the buyer's detail page. The controller's facts() go to order_rules,
 * which decides the sections, countdown strips and buttons; the code here maps each of those to a
 * widget, and a tapped button comes back through runAction(), which opens a dialog, a sheet or a
 * route, or starts a controller command. Callbacks hold the controller in a QPointer and test it
 * when they run, since a dialog or a countdown may fire after it is gone. The controller's leave()
 * signal closes the page.
 */
#include "kavri_app/pages/home/mine/orders/detail/mine_orders_detail_page.h"

#include "kavri_app/component/dialogs/address_dialogs.h"
#include "kavri_app/component/dialogs/confirm_dialogs.h"
#include "kavri_app/component/dialogs/payment_dialogs.h"
#include "kavri_app/component/timer/countdowns.h"
#include "kavri_app/component/title_bar.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/util/utils_helper.h"
#include "kavri_app/component/widgets/commerce/orders_column.h"
#include "kavri_app/component/widgets/form_widgets.h"
#include "kavri_app/component/widgets/placeholder_views.h"
#include "kavri_app/component/widgets/small_controls.h"
#include "kavri_app/component/widgets/tap_area.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/framework/ui/panel_scope.h"
#include "kavri_app/pages/home/mine/orders/common/order_sections.h"
#include "kavri_app/pages/home/mine/orders/common/order_sheets.h"
#include "kavri_app/pages/home/mine/orders/common/order_widgets.h"
#include "kavri_app/pages/home/mine/orders/detail/mine_orders_detail_logic.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/theme/mine_orders_style.h"
#include "kavri_app/utils/money.h"
#include "kavri_app/utils/route_builder.h"
#include "kavri_app/utils/value_util.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

namespace kavri {

namespace {

namespace mos = mine_orders_style;
namespace osec = order_sections;
namespace ow = order_widgets;
using order_rules::Action;
using order_rules::Section;

// A namespace-scope constant, so the page registers itself during static initialization, before
// any route can ask for it. PerDetail scope goes with the per-copy controllers: two open orders
// must not share one.
const PageRegistered kMineOrdersDetailPage = registerPage<MineOrdersDetailPage, MineOrdersDetailController>(
    PageName::MineOrdersDetailPage, BindingName::MineOrdersDetailBinding,
    &MineOrdersDetailController::fromRoute, ControllerScope::PerDetail);

// Takes a member pointer so that the argument-free commands share one null test. The test runs
// when the buyer confirms, not when the dialog is built.
void odSpawn(QPointer<MineOrdersDetailController> c,
             QCoro::Task<void> (MineOrdersDetailController::*step)()) {
    if (c)
        spawn((c.data()->*step)());
}

// The number has to be passed along, so this cannot go through odSpawn(). Both parameters are held
// by value in the coroutine frame and outlive the dialog that supplied them.
QCoro::Task<void> odShip(QPointer<MineOrdersDetailController> c, QString number) {
    if (c)
        co_await c->doShipBuyer(std::move(number));
}

QCoro::Task<void> odDownload(QPointer<MineOrdersDetailController> c, int index) {
    if (c)
        co_await c->downloadFile(index);
}

// Drops the PaymentOutcome so that the task is a plain void one for spawn(). The page learns of
// the result through the controller's own updates, reloads and signals.
QCoro::Task<void> odPay(QPointer<MineOrdersDetailController> c, QString channel) {
    if (c)
        co_await c->doPay(std::move(channel));
}

} // namespace

// start() comes after _c is set, because showsMore(), fillBody() and buildBar() dereference it
// without a test. It is also called from this constructor and not from the base one, where virtual
// calls would not yet reach this class. With a null controller the frame stays unstarted.
MineOrdersDetailPage::MineOrdersDetailPage(MineOrdersDetailController* controller, QWidget* parent)
    : OrderDetailFrame(controller, QStringLiteral("mineOrdersDetailPage"), QStringLiteral("orderDetailBody"),
                       parent),
      _c(controller) {
    if (!_c)
        return;
    start();
    connect(_c, &MineOrdersDetailController::leave, this, [this] { closePanelPage(this); });
}

bool MineOrdersDetailPage::showsMore() const {
    return order_rules::showsMore(_c->facts());
}

namespace {

// The tap captures the goods id and the factory flag by value, since the facts are a local of
// fillBody() and are gone by the time of a tap. The flag picks both the target page and the column
// widget, so the two stay in step.
QWidget* detailGoodsCard(const order_rules::DetailFacts& f, bool factory) {
    QVBoxLayout* in = nullptr;
    QWidget* card = ow::section(&in, QStringLiteral("sectionGoods"));
    const QString gid = ValueUtil::shownText(f.goods.id);
    auto* tap = new TapArea([factory, gid] {
        // Before the order loaded, or when its load failed, the frame has no goods to open.
        if (gid.isEmpty())
            return;
        if (factory)
            navigation().toNamed(
                routeText(QStringLiteral("/factory/products/details"), {{QStringLiteral("id"), gid}}));
        else
            navigation().toNamed(routeText(QStringLiteral("/chowk/goods/detail"),
                                           {{QStringLiteral("id"), gid},
                                            {QStringLiteral("from"), QStringLiteral("order")},
                                            {QStringLiteral("timeTag"), currentTimeTag()}}));
    });
    auto* tv = new QVBoxLayout(tap);
    tv->setContentsMargins(0, 0, 0, 0);
    if (factory) {
        auto* g = new FactoryOrdersDetailsColumn(tap);
        g->bind(f.goods);
        tv->addWidget(g);
    } else {
        auto* g = new OrdersColumn(tap);
        g->bind(f.goods);
        tv->addWidget(g);
    }
    in->addWidget(tap);
    return card;
}

// Shows one of three states: the exchange was rejected, the seller has yet to send a replacement,
// or the replacement's carrier and number. Either of the two values is enough to leave the waiting
// state, so a number without a carrier name is still shown.
QWidget* detailExchangeCard(const OrderEntity& o, const std::optional<OrderInfoEntity>& info) {
    QVBoxLayout* in = nullptr;
    QWidget* card = ow::section(&in, QStringLiteral("sectionExchange"));
    if (o.refundStateKind() == RefundState::Reject) {
        in->addWidget(textLabel(QStringLiteral("换货申请已拒绝"), 14, mos::primary, true));
    } else {
        in->addWidget(textLabel(QStringLiteral("补发商品物流信息"), 14, mos::primary, true));
        const QString name = info ? ValueUtil::shownText(info->restockExpressShipName) : QString();
        const QString number = info ? ValueUtil::shownText(info->restockExpressShipNum) : QString();
        in->addWidget(textLabel(name.isEmpty() && number.isEmpty()
                                    ? QStringLiteral("等待商家处理")
                                    : QString(name + QLatin1Char(' ') + number),
                                13, mos::ink()));
    }
    return card;
}

// The copy link holds more than the line it sits on: with name "A", phone "1" and address "B" the
// line reads "A,1" and the link copies "A,1,B". The address itself has a label of its own below.
QWidget* detailReturnAddressCard(const RefundInfoEntity& r) {
    QVBoxLayout* in = nullptr;
    QWidget* card = ow::section(&in, QStringLiteral("sectionReturnAddress"));
    in->addWidget(textLabel(QStringLiteral("商家信息"), 15, mos::ink(), true));
    const QString who =
        QString(ValueUtil::shownText(r.ReAddrName) + QLatin1Char(',') + ValueUtil::shownText(r.ReAddrPhone));
    in->addWidget(
        ow::line(who, QString(), QString(),
                 ow::copyLink(QString(who + QLatin1Char(',') + ValueUtil::shownText(r.ReAddressLine1)))));
    in->addWidget(textLabel(ValueUtil::shownText(r.ReAddressLine1), 13, mos::secondary()));
    return card;
}

// The row keeps its index and looks the file up again when tapped, because the list may have
// changed since the row was built; the bounds test covers a list that has become shorter. Tapping
// the row does something only for a downloaded file, and the download button exists only for one
// that is not.
QWidget* detailFileRow(const QPointer<MineOrdersDetailController>& c, const OrderDeliveredFile& file, int i) {
    auto* row = new TapArea([c, i] {
        if (c && i < c->files().size() && c->files().at(i).downloaded)
            c->openDownFile();
    });
    QHBoxLayout* h = osec::fileRow(row, file, i, mos::ink());
    if (!file.downloaded) {
        auto* b = new QPushButton(file.downloading ? QStringLiteral("下载中") : QStringLiteral("下载"), row);
        b->setObjectName(QStringLiteral("download%1").arg(i));
        b->setFixedSize(50, 22);
        const QColor ink = file.downloading ? mos::downloading : mos::downloadIdle;
        b->setStyleSheet(QStringLiteral("QPushButton{font-size:11px;border-radius:11px;border:1px solid %1;"
                                        "color:%1;background:transparent;}")
                             .arg(ink.name()));
        // The button stays clickable while it reads "下载中"; downloadFile() ignores the repeated
        // tap, because the file is already marked as downloading.
        QObject::connect(b, &QPushButton::clicked, b, [c, i] { spawn(odDownload(c, i)); });
        h->addWidget(b);
    }
    return row;
}

// The "无" shown for an empty path is display text only; the tap hands the path itself to doCopy().
QWidget* detailDownloadAddress(const QString& path) {
    auto* box = new TapArea([path] { UtilsHelper::doCopy(path); });
    box->setObjectName(QStringLiteral("downloadAddress"));
    box->setFixedHeight(52);
    fillBackground(box, mos::field());
    auto* bh = new QHBoxLayout(box);
    QLabel* l = textLabel(path.isEmpty() ? QStringLiteral("无") : path, 12, mos::secondary());
    l->setWordWrap(true);
    bh->addWidget(l);
    return box;
}

// Once an after-sale state exists, the heading changes to "往期物流信息", marking this as the earlier
// shipment. Without info the carrier line stays blank and no tracking lines are added.
QWidget* detailFactoryTrackingCard(const OrderEntity& o, const std::optional<OrderInfoEntity>& info) {
    QVBoxLayout* in = nullptr;
    QWidget* card = ow::section(&in, QStringLiteral("sectionFactoryTracking"));
    in->addWidget(textLabel(o.afStateKind() == AfterSaleState::None ? QStringLiteral("物流信息")
                                                                    : QStringLiteral("往期物流信息"),
                            15, mos::ink(), true));
    in->addWidget(textLabel(info ? QString(ValueUtil::shownText(info->expressShipName) + QLatin1Char(' ') +
                                           ValueUtil::shownText(info->expressShipNum))
                                 : QString(),
                            13, mos::ink()));
    if (info)
        osec::trackLines(info->express.value_or(QList<Express>()), in, ValueUtil::shownText(o.DeliveryNum));
    return card;
}

QWidget* detailDeliveryAddressCard(const OrderEntity& o) {
    QVBoxLayout* in = nullptr;
    QWidget* card = ow::section(&in, QStringLiteral("sectionDeliveryAddress"));
    in->addWidget(textLabel(QStringLiteral("收货地址"), 15, mos::ink(), true));
    in->addWidget(textLabel(
        QString(ValueUtil::shownText(o.AddrName) + QLatin1Char(',') + ValueUtil::shownText(o.AddrPhone)), 13,
        mos::ink()));
    in->addWidget(textLabel(ValueUtil::shownText(o.Addr), 13, mos::secondary()));
    return card;
}

} // namespace

// Sections are added in the order in which order_rules::sections() returns them, so moving one on
// the page means changing that list and not this switch. Missing order or refund data is replaced
// by empty entities, which lets the section builders read fields without testing for them.
void MineOrdersDetailPage::fillBody(QVBoxLayout* v) {
    const order_rules::DetailFacts f = _c->facts();
    // The body is built for a loaded order only.
    const std::optional<OrderInfoEntity>& info = _c->info();
    const OrderEntity o = f.order.value_or(OrderEntity());
    const RefundInfoEntity r = f.refund.value_or(RefundInfoEntity());
    const bool factory = order_rules::isFactory(f);
    const QPointer<MineOrdersDetailController> c = _c;
    for (const Section s : order_rules::sections(f)) {
        // There is no default branch, so a compiler that warns about unhandled enum values can
        // point out a new Section here; without a case of its own it would add nothing to the
        // page.
        switch (s) {
        case Section::Status:
            v->addWidget(osec::status(order_rules::statusTitle(f)));
            break;
        case Section::AutoReceipt:
            v->addWidget(osec::autoReceiptOf(c, o));
            break;
        case Section::Goods:
            v->addWidget(detailGoodsCard(f, factory));
            break;
        case Section::Quantity:
            v->addWidget(osec::quantity(o));
            break;
        case Section::LatestShipping:
            v->addWidget(osec::latestShipping(o));
            break;
        case Section::Amounts:
            // A paid order labels the amount "实付款"; any other pay state uses "应付款".
            v->addWidget(osec::amounts(o, factory,
                                       o.payStateKind() == OrderPayState::Paid ? QStringLiteral("实付款")
                                                                               : QStringLiteral("应付款")));
            break;
        case Section::ExchangeBox:
            v->addWidget(detailExchangeCard(o, info));
            break;
        case Section::OrderInfo:
            // This section and the factory one below share a builder and differ in the object name
            // alone.
            v->addWidget(osec::orderInfoOf(c, o, QStringLiteral("sectionOrderInfo")));
            break;
        case Section::FactoryOrderInfo:
            v->addWidget(osec::orderInfoOf(c, o, QStringLiteral("sectionFactoryOrderInfo")));
            break;
        case Section::RefundDetails:
            v->addWidget(osec::refundDetails(r));
            break;
        case Section::ReturnAddress:
            v->addWidget(detailReturnAddressCard(r));
            break;
        case Section::DeliveredFiles:
            v->addWidget(osec::delivered(
                QStringLiteral("sectionFiles"), *_c, f.goods.ShipType == QLatin1String("0"),
                ValueUtil::shownText(o.FilePath),
                [c](const OrderDeliveredFile& file, int i) { return detailFileRow(c, file, i); },
                detailDownloadAddress));
            break;
        // This case and ReturnTracking dereference info directly, so they depend on the body being
        // built after a load. An absent list of tracking entries becomes an empty one.
        case Section::Tracking: {
            const QString number = ValueUtil::shownText(o.DeliveryNum);
            v->addWidget(osec::tracking(QStringLiteral("sectionTracking"), QStringLiteral("物流信息"),
                                        ValueUtil::shownText(o.DeliveryCom), number, QString(),
                                        info->express.value_or(QList<Express>()), number));
            break;
        }
        case Section::ReturnTracking: {
            const QString number = ValueUtil::shownText(info->returnExpressShipNum);
            v->addWidget(osec::tracking(QStringLiteral("sectionReturnTracking"),
                                        QStringLiteral("退货物流信息"),
                                        ValueUtil::shownText(info->returnExpressShipName), number, QString(),
                                        info->returnExpress.value_or(QList<Express>()), number));
            break;
        }
        case Section::FactoryTracking:
            v->addWidget(detailFactoryTrackingCard(o, info));
            break;
        case Section::DeliveryAddress:
            v->addWidget(detailDeliveryAddressCard(o));
            break;
        }
    }
}

namespace {

// Describes one countdown: the text around the time, the deadline and what happens at its end.
// Only an AutoCancel strip on a non-factory order is left unfilled; with factory true the first
// operand already makes it filled.
osec::Countdown detailStrip(order_rules::Strip s, const OrderEntity& o, bool factory,
                            const QPointer<MineOrdersDetailController>& c) {
    osec::Countdown strip;
    strip.filled = factory || s != order_rules::Strip::AutoCancel;
    switch (s) {
    case order_rules::Strip::AutoCancel:
        strip.name = QStringLiteral("stripAutoCancel");
        strip.after = QStringLiteral(" 订单将自动取消");
        strip.end = ValueUtil::shownText(o.FixCancelTimeTitle);
        break;
    case order_rules::Strip::FactoryCancelDeadline:
        strip.name = QStringLiteral("stripCancelDeadline");
        strip.before = QStringLiteral("剩余时间 ");
        strip.after = QStringLiteral(" 订单将无法取消");
        strip.end = ValueUtil::shownText(o.FixConfirmTimeTitle);
        strip.hours = 48;
        break;
    case order_rules::Strip::FactoryAutoReceipt:
        strip.name = QStringLiteral("stripAutoReceipt");
        strip.after = QStringLiteral(" 订单将自动收货");
        strip.end = ValueUtil::shownText(o.FixFinishTimeTitle);
        // 504 hours are 21 days of 24; the cancel deadline above uses 48, which is two days.
        // AutoCancel sets no value and keeps the default of the struct.
        strip.hours = 504;
        break;
    }
    const bool confirmDeadline = s == order_rules::Strip::FactoryCancelDeadline;
    // The deadline text is copied into the callback and handed back with the call, so the
    // controller is told which deadline ran out even if the order was reloaded since. Both
    // branches end in countdownEnded(), because setConfirm() forwards to it.
    strip.ended = [c, confirmDeadline, end = strip.end] {
        if (!c)
            return;
        if (confirmDeadline)
            c->setConfirm(end);
        else
            c->countdownEnded(end);
    };
    return strip;
}

QWidget* detailLeftItem(QWidget* row, order_rules::LeftItem item,
                        const QPointer<MineOrdersDetailController>& c) {
    switch (item) {
    case order_rules::LeftItem::DeleteOrder:
        return osec::sideButton(row, QStringLiteral("删除订单"), QStringLiteral("leftDelete"),
                                [c] { odSpawn(c, &MineOrdersDetailController::doDeleteBuyer); });
    case order_rules::LeftItem::ContactSeller:
        return osec::sideButton(row, QStringLiteral("联系卖家"), QStringLiteral("leftContact"), [c] {
            if (c)
                navigation().toNamed(c->chatRoute(false));
        });
    case order_rules::LeftItem::ContactService:
        return osec::sideButton(row, QStringLiteral("联系客服"), QStringLiteral("leftService"), [c] {
            if (c)
                navigation().toNamed(c->serviceChatRoute());
        });
    // Leaves the switch for the spacer below. The caller adds the result to the row without a null
    // test, so an order with no left button still needs a widget here, which also holds the place
    // open.
    case order_rules::LeftItem::Placeholder:
        break;
    }
    auto* spacer = new QWidget(row);
    spacer->setFixedSize(60, 30);
    return spacer;
}

} // namespace

// Returns null when there is no bar to show: before the order has loaded, or when the rules give
// it no height. The height is fixed from barHeight(), while the strips come from strips(); the two
// rules have to agree, or the strips and buttons would not fit the bar.
QWidget* MineOrdersDetailPage::buildBar() {
    if (!_c->info())
        return nullptr;
    const order_rules::DetailFacts f = _c->facts();
    const int height = order_rules::barHeight(f);
    if (height == 0)
        return nullptr;
    const bool factory = order_rules::isFactory(f);
    const OrderEntity o = f.order.value_or(OrderEntity());
    const QPointer<MineOrdersDetailController> c = _c;
    QVBoxLayout* v = nullptr;
    QWidget* bar = osec::bar(&v);
    bar->setFixedHeight(height);
    for (const order_rules::Strip s : order_rules::strips(f))
        v->addWidget(osec::countdownStrip(bar, detailStrip(s, o, factory, c)));
    QHBoxLayout* h = nullptr;
    QWidget* row = osec::actionRow(bar, &h);
    h->addWidget(detailLeftItem(row, order_rules::leftItem(f), c));
    h->addStretch(1);
    for (const Action a : order_rules::actions(f, _c->info()->postponed)) {
        // These actions are drawn filled. The ink is set separately, and for actions not named
        // below it stays an invalid QColor, which leaves the choice to actionPill().
        const bool filled = a == Action::Pay || a == Action::ViewRefund || a == Action::ShipReturn ||
                            a == Action::RemindShipping || a == Action::ConfirmReceipt || a == Action::Review;
        QColor ink;
        if (a == Action::CancelUnpaid)
            ink = mos::muted();
        else if (a == Action::CancelWithPay || a == Action::Exchange)
            ink = mos::primary;
        // The action travels as an int, because runAction() takes one, and is cast back there. The
        // pay button follows the payment guard and the others follow busy(), so a running order
        // command does not disable payment here, nor the reverse.
        const int index = int(a);
        h->addWidget(osec::actionPill(row, order_rules::actionText(a), filled, ink,
                                      a == Action::Pay ? !_c->payBusy() : !_c->busy(),
                                      [this, index] { runAction(index); }));
    }
    v->addWidget(row, 1);
    return bar;
}

// Reads the facts again at the time of the tap instead of using those the bar was built with. The
// index must come from an Action value; one without a case does nothing.
void MineOrdersDetailPage::runAction(int index) {
    if (!_c)
        return;
    const QPointer<MineOrdersDetailController> c = _c;
    const order_rules::DetailFacts f = _c->facts();
    const bool factory = order_rules::isFactory(f);
    switch (Action(index)) {
    case Action::CancelUnpaid:
        showConfirmDialog(this, QStringLiteral("是否确定取消订单？"),
                          [c] { odSpawn(c, &MineOrdersDetailController::doCancelBuyer); });
        break;
    case Action::Pay:
        openPayment();
        break;
    case Action::ViewRefund:
        navigation().toNamed(_c->refundDetailRoute());
        break;
    case Action::ShipReturn:
        // The dialog supplies two texts, and only the second, the tracking number, is sent; the
        // first is ignored.
        showShipDialog(this, [c](const QString&, const QString& number) { spawn(odShip(c, number)); });
        break;
    case Action::CancelWithPay:
        showConfirmDialog(this, QStringLiteral("取消该订单并退款"),
                          [c] { odSpawn(c, &MineOrdersDetailController::doCancelWithPayBuyer); });
        break;
    // Both actions share a route call, as extensionRoute() itself chooses between viewing a
    // pending request and applying for a new one.
    case Action::ExtendShipping:
    case Action::ViewExtension:
        navigation().toNamed(_c->extensionRoute());
        break;
    case Action::RemindShipping:
        odSpawn(c, &MineOrdersDetailController::doNoticeBuyer);
        break;
    case Action::ExtendReceipt:
        // The factory flag changes the wording and the kind of dialog; the command behind both is
        // the same.
        if (factory)
            showConfirmContentDialog(this, QStringLiteral("确认延长收货时间？"),
                                     QStringLiteral("每笔订单只能延迟一次哦"),
                                     [c] { odSpawn(c, &MineOrdersDetailController::doDelayOrderBuyer); });
        else
            showConfirmDialog(this, QStringLiteral("只有一次延长收货，确认延长收货吗？"),
                              [c] { odSpawn(c, &MineOrdersDetailController::doDelayOrderBuyer); });
        break;
    case Action::Exchange:
        openExchange();
        break;
    case Action::ConfirmReceipt:
        showConfirmContentDialog(this, QStringLiteral("确认收到货了吗？"),
                                 QStringLiteral("为了保证您的售后权益，请收到商品确认无误后再确认收货"),
                                 [c] { odSpawn(c, &MineOrdersDetailController::doAcceptBuyer); });
        break;
    case Action::Review:
        navigation().toNamed(_c->reviewRoute());
        break;
    }
}

// The dialog gets the amount and balance as they are when it opens. They are for the dialog:
// doPay() reads the order and the balance again once a channel is chosen. The amount is left empty
// if there is no order, and WeChat Pay is offered for factory orders alone.
void MineOrdersDetailPage::openPayment() {
    if (!_c || _c->payBusy())
        return;
    const order_rules::DetailFacts f = _c->facts();
    const QPointer<MineOrdersDetailController> c = _c;
    PaymentDialogOptions options;
    options.onSelect = [c](const QString& channel) { spawn(odPay(c, channel)); };
    options.amount = f.order ? money::parse(f.order->TotalPay) : std::nullopt;
    options.balance = _c->balance();
    options.showWechatPay = order_rules::isFactory(f);
    showPaymentDialog(this, std::move(options));
}

void MineOrdersDetailPage::openMore() {
    if (!_c)
        return;
    const QPointer<MineOrdersDetailController> c = _c;
    const QPointer<MineOrdersDetailPage> self(this);
    const order_rules::DetailFacts f = _c->facts();
    OrderSheetRow chat;
    chat.title = QStringLiteral("联系卖家");
    chat.action = [c] {
        if (c)
            navigation().toNamed(c->chatRoute(true));
    };
    OrderSheetRow second;
    second.title = order_rules::moreSecondRow(f);
    // The action is chosen by comparing the title text, so these strings must match those returned
    // by moreSecondRow() exactly. If the wording changed in one place only, the row would fall
    // through to the last branch and open the refund choice instead of cancelling or applying
    // directly.
    if (second.title == QStringLiteral("取消订单"))
        second.action = [self, c] {
            // The page is tested here because it is the dialog's parent; the controller is tested
            // later, by odSpawn(), once the buyer confirms.
            if (self)
                showConfirmDialog(self, QStringLiteral("取消该订单并退款"),
                                  [c] { odSpawn(c, &MineOrdersDetailController::doCancelWithPayBuyer); });
        };
    else if (second.title == QStringLiteral("申请退款"))
        second.action = [c] {
            if (c)
                navigation().toNamed(c->refundRoute(QStringLiteral("refund")));
        };
    else
        second.action = [self] {
            if (self)
                self->openRefundChoice();
        };
    OrderSheetRow cancel;
    cancel.title = QStringLiteral("取消");
    cancel.grey = true;
    showOrderSheet(this, {chat, second, cancel});
}

// Lets the buyer pick between a refund alone and a return with refund. Both lead to the same route
// and differ in the type passed, "refund" or "return", from which refundRoute() also derives the
// title.
void MineOrdersDetailPage::openRefundChoice() {
    if (!_c)
        return;
    const QPointer<MineOrdersDetailController> c = _c;
    OrderSheetRow refund;
    refund.title = QStringLiteral("仅退款");
    refund.subtitle = QStringLiteral("无需退货，与卖家协商一致后申请。");
    refund.action = [c] {
        if (c)
            navigation().toNamed(c->refundRoute(QStringLiteral("refund")));
    };
    OrderSheetRow ret;
    ret.title = QStringLiteral("退货退款");
    ret.subtitle = QStringLiteral("已收到货，需要退换已收到的货物。");
    // The facts are read when this is called, so it reflects the shipping state of that moment. An
    // order still waiting to ship yields the refusal text, as there is nothing to send back; a
    // vanished controller or an unloaded order yields an empty text.
    ret.refusal = [c]() -> QString {
        const order_rules::DetailFacts f = c ? c->facts() : order_rules::DetailFacts();
        return f.order && f.order->shipStateKind() == OrderShipState::WaitShip
                   ? QStringLiteral("未发货商品只能选择只退款")
                   : QString();
    };
    ret.action = [c] {
        if (c)
            navigation().toNamed(c->refundRoute(QStringLiteral("return")));
    };
    OrderSheetRow back;
    back.title = QStringLiteral("返回");
    back.grey = true;
    showOrderSheet(this, {refund, ret, back});
}

// Offers the exchange as a single choice with a cancel row. The route is built on the tap, so the
// form is prefilled from the order as the controller holds it then.
void MineOrdersDetailPage::openExchange() {
    if (!_c)
        return;
    const QPointer<MineOrdersDetailController> c = _c;
    OrderSheetRow exchange;
    exchange.title = QStringLiteral("换货");
    exchange.subtitle = QStringLiteral("已收到货，需要退换已收到的货物。");
    exchange.action = [c] {
        if (c)
            navigation().toNamed(c->exchangeRoute());
    };
    OrderSheetRow cancel;
    cancel.title = QStringLiteral("取消");
    cancel.grey = true;
    showOrderSheet(this, {exchange, cancel});
}

} // namespace kavri

#include "moc_mine_orders_detail_page.cpp"
