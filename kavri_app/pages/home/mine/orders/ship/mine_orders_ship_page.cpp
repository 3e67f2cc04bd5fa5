/*
 * Draws the seller's order page from the controller's facts and turns taps into commands, dialogs
 * and routes. The seller_rules functions decide which sections, strips and buttons appear;
 * fillBody and buildBar map their answers to widgets, while runAction, openMore and toShipment map
 * a choice to its next step. The order is not changed here: commands go to
 * MineOrdersShipController through the small so-prefixed coroutines and soSpawn, often after a
 * dialog has collected the input. Dialog and sheet callbacks run later than the code that creates
 * them, so they hold QPointers that are tested before use.
 */
#include "kavri_app/pages/home/mine/orders/ship/mine_orders_ship_page.h"

#include "kavri_app/component/dialogs/address_dialogs.h"
#include "kavri_app/component/dialogs/amount_dialogs.h"
#include "kavri_app/component/dialogs/confirm_dialogs.h"
#include "kavri_app/component/dialogs/ship_diy_dialog.h"
#include "kavri_app/component/timer/countdowns.h"
#include "kavri_app/component/util/image/image_helper.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/util/utils_helper.h"
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/component/widgets/commerce/orders_column.h"
#include "kavri_app/component/widgets/form_widgets.h"
#include "kavri_app/component/widgets/placeholder_views.h"
#include "kavri_app/component/widgets/small_controls.h"
#include "kavri_app/component/widgets/tap_area.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/pages/home/mine/orders/common/order_sections.h"
#include "kavri_app/pages/home/mine/orders/common/order_sheets.h"
#include "kavri_app/pages/home/mine/orders/common/order_widgets.h"
#include "kavri_app/pages/home/mine/orders/delay_order/delay_order_view.h"
#include "kavri_app/pages/home/mine/orders/ship/mine_orders_ship_logic.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/theme/mine_orders_style.h"
#include "kavri_app/utils/money.h"
#include "kavri_app/utils/value_util.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>

namespace kavri {

namespace {

namespace sos = mine_orders_style;
namespace osec = order_sections;
namespace sow = order_widgets;
using seller_rules::SellerAction;
using seller_rules::SellerSection;

// Initialising this namespace-scope object is what registers the page, so no other function has to
// call anything. The route reaches the controller through fromRoute.
const PageRegistered kMineOrdersShipPage = registerPage<MineOrdersShipPage, MineOrdersShipController>(
    PageName::MineOrdersShipPage, BindingName::MineOrdersShipBinding, &MineOrdersShipController::fromRoute,
    ControllerScope::PerDetail);

// Starts a controller command that takes no argument, named by a member pointer. A controller that
// is already gone makes this a no-op, so callers can pass their QPointer on without testing it.
void soSpawn(QPointer<MineOrdersShipController> c, QCoro::Task<void> (MineOrdersShipController::*step)()) {
    if (c)
        spawn((c.data()->*step)());
}

// A free coroutine rather than a coroutine lambda: its parameters are copied into the coroutine's
// own frame, whereas a lambda's captures would end with the lambda object while the command is
// still waiting. The pointer is tested when the task starts.
QCoro::Task<void> soShip(QPointer<MineOrdersShipController> c, QString code) {
    if (c)
        co_await c->doShipSeller(std::move(code));
}

// The same pattern as soShip for the price. The text goes on exactly as the dialog gave it;
// nothing is parsed or checked at this point.
QCoro::Task<void> soPrice(QPointer<MineOrdersShipController> c, QString price) {
    if (c)
        co_await c->doModifySeller(std::move(price));
}

// Used by both upload ways of toShipment, with or without the extra question, so files and link
// reach doShipDiySeller along one path.
QCoro::Task<void> soShipMade(QPointer<MineOrdersShipController> c, QStringList files, QString link) {
    if (c)
        co_await c->doShipDiySeller(std::move(files), std::move(link));
}

// Sends files again for an order through the restock command, which has no link parameter, unlike
// soShipMade.
QCoro::Task<void> soResend(QPointer<MineOrdersShipController> c, QStringList files) {
    if (c)
        co_await c->doRestockDiyOrderSeller(std::move(files));
}

// A text that copies itself on a tap (the desktop's long press).
QWidget* soCopyText(const QString& shown, const QString& copied, const QString& name, int size = 13) {
    // The copied text is captured by value because the tap comes long after this call has
    // returned. It may differ from the text on show, as in shipDownloadAddress.
    auto* tap = new TapArea([copied] { UtilsHelper::doCopy(copied); });
    tap->setObjectName(name);
    auto* h = new QHBoxLayout(tap);
    h->setContentsMargins(0, 0, 0, 0);
    QLabel* l = textLabel(shown, size, sos::ink());
    l->setWordWrap(true);
    h->addWidget(l, 1);
    return tap;
}

} // namespace

MineOrdersShipPage::MineOrdersShipPage(MineOrdersShipController* controller, QWidget* parent)
    : OrderDetailFrame(controller, QStringLiteral("mineOrdersShipPage"), QStringLiteral("shipOrderBody"),
                       parent),
      _c(controller) {
    // start() waits for this constructor's body because during the base class's constructor _c is
    // not yet set and virtual calls would not reach this class's overrides. Without a controller
    // the page is left unstarted.
    if (_c)
        start();
}

// Asks the same rule that openMore switches on, so the icon is offered exactly when the sheet has
// rows to show. It reads _c unchecked and therefore needs a live controller.
bool MineOrdersShipPage::showsMore() const {
    return seller_rules::moreOf(_c->facts()) != seller_rules::SellerMore::None;
}

namespace {

QWidget* shipGoodsCard(const order_rules::DetailFacts& f) {
    QVBoxLayout* in = nullptr;
    // section() returns the card and hands back, through the pointer argument, the inner column
    // that takes the content. The other card builders here use the same two results.
    QWidget* card = sow::section(&in, QStringLiteral("sectionGoods"));
    auto* g = new OrdersColumn(card);
    g->bind(f.goods);
    in->addWidget(g);
    return card;
}

QWidget* shipBuyerCard(const QPointer<MineOrdersShipController>& c, const OrderEntity& o) {
    QVBoxLayout* in = nullptr;
    QWidget* card = sow::section(&in, QStringLiteral("sectionBuyer"));
    // The chat route is built at the tap, not when the card is drawn, so it comes from the
    // controller's state at that moment.
    auto* tap = new TapArea([c] {
        if (c)
            navigation().toNamed(c->chatRoute());
    });
    tap->setObjectName(QStringLiteral("buyerRow"));
    tap->setCursor(Qt::PointingHandCursor);
    auto* h = new QHBoxLayout(tap);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(10);
    AvatarOptions face;
    face.width = face.height = 36;
    // Half of the 36 pixel side, which rounds the square picture into a full circle. Change both
    // numbers together.
    face.cir = 18;
    // An empty face must stay an empty string: passing it through pictureAddress would ask for a
    // picture that has no path.
    const QString buyerFace = ValueUtil::shownText(o.buyerFace);
    QWidget* avatar =
        ImageHelper::avatar(buyerFace.isEmpty() ? QString() : cards::pictureAddress(buyerFace), face);
    avatar->setObjectName(QStringLiteral("buyerAvatar"));
    h->addWidget(avatar);
    h->addWidget(textLabel(ValueUtil::shownText(o.buyerFirstName), 14, sos::ink()));
    h->addStretch(1);
    h->addWidget(textLabel(QStringLiteral("›"), 14, sos::secondary()));
    in->addWidget(tap);
    return card;
}

QWidget* shipAddressCard(const OrderEntity& o) {
    QVBoxLayout* in = nullptr;
    QWidget* card = sow::section(&in, QStringLiteral("sectionAddress"));
    in->addWidget(textLabel(QStringLiteral("客户信息"), 15, sos::ink(), true));
    // Name and phone joined by a comma. With name Li, phone 555 and address Road 1, tapping this
    // line copies "Li,555", while the link beside it copies "Li,555,Road 1". The commas stay even
    // when a part is empty.
    const QString who =
        QString(ValueUtil::shownText(o.AddrName) + QLatin1Char(',') + ValueUtil::shownText(o.AddrPhone));
    auto* h = new QHBoxLayout;
    h->addWidget(soCopyText(who, who, QStringLiteral("addressWho")), 1);
    h->addWidget(sow::copyLink(QString(who + QLatin1Char(',') + ValueUtil::shownText(o.Addr)),
                               QStringLiteral("copyAddress")));
    in->addLayout(h);
    in->addWidget(soCopyText(ValueUtil::shownText(o.Addr), ValueUtil::shownText(o.Addr),
                             QStringLiteral("addressLine")));
    return card;
}

// Has the signature osec::delivered expects of its row builder, so it is passed there as a plain
// function. The index i is handed through unchanged.
QWidget* shipFileRow(const OrderDeliveredFile& file, int i) {
    auto* row = new QWidget;
    osec::fileRow(row, file, i, sos::secondary());
    return row;
}

// With no path the box reads "无", but a tap copies the empty path and not that word. It is handed
// to osec::delivered as the builder for the address.
QWidget* shipDownloadAddress(const QString& path) {
    QWidget* box =
        soCopyText(path.isEmpty() ? QStringLiteral("无") : path, path, QStringLiteral("downloadAddress"), 12);
    fillBackground(box, sos::field());
    return box;
}

} // namespace

// Builds the body from top to bottom in the order that seller_rules::sections returns, so a
// section's place and presence are changed in that rule and its look in the switch below. A new
// SellerSection value needs a case here, or it draws nothing.
void MineOrdersShipPage::fillBody(QVBoxLayout* v) {
    const order_rules::DetailFacts f = _c->facts();
    // The body is built for a loaded order only.
    const std::optional<OrderInfoEntity>& info = _c->info();
    // A missing order or refund becomes an empty entity, so the cards below read fields without
    // testing for one.
    const OrderEntity o = f.order.value_or(OrderEntity());
    const RefundInfoEntity r = f.refund.value_or(RefundInfoEntity());
    const QPointer<MineOrdersShipController> c = _c;
    // One delivered picture, one file or a non-empty FilePath is enough. The rule takes this as a
    // separate argument because the first two come from the controller and not from the facts.
    const bool anythingDelivered =
        !_c->imageUrls().isEmpty() || !_c->files().isEmpty() || !ValueUtil::shownText(o.FilePath).isEmpty();
    for (const SellerSection s : seller_rules::sections(f, anythingDelivered)) {
        switch (s) {
        case SellerSection::Status:
            v->addWidget(osec::status(ValueUtil::shownText(o.OrderStateTitle)));
            break;
        case SellerSection::AutoReceipt:
            v->addWidget(osec::autoReceiptOf(c, o));
            break;
        case SellerSection::Goods:
            v->addWidget(shipGoodsCard(f));
            break;
        case SellerSection::Buyer:
            v->addWidget(shipBuyerCard(c, o));
            break;
        case SellerSection::Quantity:
            v->addWidget(osec::quantity(o));
            break;
        case SellerSection::LatestShipping:
            v->addWidget(osec::latestShipping(o));
            break;
        case SellerSection::Amounts:
            v->addWidget(osec::amounts(o, /*factory=*/false, QStringLiteral("应收款")));
            break;
        case SellerSection::OrderInfo:
            v->addWidget(osec::orderInfoOf(c, o, QStringLiteral("sectionOrderInfo")));
            break;
        case SellerSection::RefundDetails:
            v->addWidget(osec::refundDetails(r));
            break;
        case SellerSection::Address:
            v->addWidget(shipAddressCard(o));
            break;
        // The flag is true for ShipType "0", the courier way of delivery. The two function
        // arguments let the shared section draw file rows and the address in this page's style.
        case SellerSection::Delivered:
            v->addWidget(osec::delivered(QStringLiteral("sectionDelivered"), *_c,
                                         f.goods.ShipType == QLatin1String("0"),
                                         ValueUtil::shownText(o.FilePath), shipFileRow, shipDownloadAddress));
            break;
        // Reads info->express, which needs the loaded order named at the top of this method. An
        // order without traces passes an empty list and still gets its card with courier and
        // number.
        case SellerSection::Tracking:
            v->addWidget(osec::tracking(QStringLiteral("sectionTracking"), QStringLiteral("物流信息"),
                                        ValueUtil::shownText(o.DeliveryCom),
                                        ValueUtil::shownText(o.DeliveryNum), QStringLiteral("trackingNumber"),
                                        info->express.value_or(QList<Express>()), std::nullopt));
            break;
        // The number comes from the controller, whose initial value is "等待买家输入", so until a real
        // number replaces it the card says that the buyer's input is awaited.
        case SellerSection::ReturnTracking:
            v->addWidget(osec::tracking(QStringLiteral("sectionReturnTracking"),
                                        QStringLiteral("退货物流信息"), _c->returnCourierName(),
                                        _c->returnTrackingNumber(), QStringLiteral("returnNumber"),
                                        info->returnExpress.value_or(QList<Express>()), std::nullopt));
            break;
        case SellerSection::ChangeTracking:
            v->addWidget(changeTrackingButton());
            break;
        }
    }
}

QWidget* MineOrdersShipPage::changeTrackingButton() {
    QPushButton* b = sow::pill(QStringLiteral("修改运单号"), false);
    b->setObjectName(QStringLiteral("changeTracking"));
    // Enabled is set once, from busy() at the moment of building, so a second command is not
    // offered while one is out.
    b->setEnabled(!_c->busy());
    connect(b, &QPushButton::clicked, this, [this] { openChangeTracking(); });
    return b;
}

// Builds the bottom area from top to bottom: the countdown strips first, then the row with the
// contact button at the left and the action pills at the right. Returning nullptr means that the
// page has no bottom area.
QWidget* MineOrdersShipPage::buildBar() {
    const order_rules::DetailFacts f = _c->facts();
    if (!seller_rules::showsBottom(f))
        return nullptr;
    const OrderEntity o = f.order.value_or(OrderEntity());
    const QPointer<MineOrdersShipController> c = _c;
    QVBoxLayout* v = nullptr;
    QWidget* bottom = osec::bar(&v);
    for (const seller_rules::SellerStrip s : seller_rules::strips(f)) {
        // The two kinds of strip differ in wording, end time and fill. Acceptance puts its text
        // before the time and sets 48 hours; the unpaid strip puts its text after the time and
        // leaves hours at the default of Countdown.
        const bool accept = s == seller_rules::SellerStrip::Acceptance;
        osec::Countdown strip;
        strip.name = accept ? QStringLiteral("stripAcceptance") : QStringLiteral("stripUnpaid");
        strip.filled = accept;
        if (accept) {
            strip.before = QStringLiteral("剩余时间 ");
            strip.end = ValueUtil::shownText(o.FixConfirmTimeTitle);
            strip.hours = 48;
        } else {
            strip.after = QStringLiteral(" 订单将自动取消");
            strip.end = ValueUtil::shownText(o.FixCancelTimeTitle);
        }
        // strip is a local of this loop pass, so the callback takes its own copy of the end time.
        // The copy is made on this line, which is why strip.end has to be set above it. The
        // controller is told which end time ran out.
        strip.ended = [c, end = strip.end] {
            if (c)
                c->countdownEnded(end);
        };
        v->addWidget(osec::countdownStrip(bottom, strip));
    }
    QHBoxLayout* h = nullptr;
    QWidget* row = osec::actionRow(bottom, &h);
    row->setFixedHeight(sos::barShort);
    h->addWidget(osec::sideButton(row, QStringLiteral("联系买家"), QStringLiteral("leftContact"), [c] {
        if (c)
            navigation().toNamed(c->chatRoute());
    }));
    h->addStretch(1);
    for (const SellerAction a : seller_rules::actions(f, _c->postponement())) {
        // Marks the pills drawn filled. The other five, ModifyPrice, Reject, ExtendShip,
        // ViewExtension and Resend, are not: an order offering Reject and Confirm shows Confirm
        // filled beside a plain Reject.
        const bool filled = a == SellerAction::NoticePay || a == SellerAction::ViewRefund ||
                            a == SellerAction::Confirm || a == SellerAction::Ship ||
                            a == SellerAction::NoticeReceipt;
        // The action travels as an int because the page's header declares runAction without
        // knowing the enum. runAction casts it back, so reordering the enum does not break the
        // buttons, though it does change the number of an action for callers that pass literals.
        const int index = int(a);
        h->addWidget(osec::actionPill(row, seller_rules::actionText(a), filled, QColor(), !_c->busy(),
                                      [this, index] { runAction(index); }));
    }
    v->addWidget(row);
    return bottom;
}

// Carries out one button of the bar: some actions start a command at once, some open a dialog
// first and some go to another page. For example, 4 is Confirm and spawns doConfirmSeller
// directly, while 3 is Reject and asks first. A number outside the enum matches no case and does
// nothing.
void MineOrdersShipPage::runAction(int index) {
    if (!_c)
        return;
    const QPointer<MineOrdersShipController> c = _c;
    switch (SellerAction(index)) {
    case SellerAction::ModifyPrice:
        openPrice();
        break;
    case SellerAction::NoticePay:
        soSpawn(c, &MineOrdersShipController::doNoticeSeller);
        break;
    case SellerAction::ViewRefund:
        navigation().toNamed(_c->refundDetailRoute());
        break;
    case SellerAction::Reject:
        openReject();
        break;
    case SellerAction::Confirm:
        soSpawn(c, &MineOrdersShipController::doConfirmSeller);
        break;
    case SellerAction::ExtendShip:
        navigation().toNamed(_c->extendApplyRoute());
        break;
    // Without a postponement the controller builds this route from an empty Postponed, so the call
    // itself needs no test here.
    case SellerAction::ViewExtension:
        navigation().toNamed(_c->extendViewRoute());
        break;
    case SellerAction::Ship:
        toShipment();
        break;
    case SellerAction::Resend:
        openResend();
        break;
    case SellerAction::NoticeReceipt:
        soSpawn(c, &MineOrdersShipController::doNoticeFinishSeller);
        break;
    }
}

// The rule is asked again at the tap, so the sheet fits the order's present state. If that state
// no longer offers anything, no sheet opens.
void MineOrdersShipPage::openMore() {
    if (!_c)
        return;
    const QPointer<MineOrdersShipController> c = _c;
    // Rows that open another dialog need the page itself as its parent, so they hold the page; the
    // chat row needs just the controller. Either may be gone when a row is chosen, and its
    // QPointer is then null.
    const QPointer<MineOrdersShipPage> self(this);
    switch (seller_rules::moreOf(_c->facts())) {
    case seller_rules::SellerMore::None:
        return;
    case seller_rules::SellerMore::Acceptance:
        showOrderSheet(this, {OrderSheetRow{QStringLiteral("联系买家"),
                                            {},
                                            false,
                                            [c] {
                                                if (c)
                                                    navigation().toNamed(c->chatRoute());
                                            },
                                            {}},
                              OrderSheetRow{QStringLiteral("拒绝订单"),
                                            {},
                                            false,
                                            [self] {
                                                if (self)
                                                    self->openReject();
                                            },
                                            {}},
                              OrderSheetRow{QStringLiteral("取消"), {}, true, {}, {}}});
        return;
    case seller_rules::SellerMore::Receipt:
        showOrderSheet(this, {OrderSheetRow{QStringLiteral("延长收货"),
                                            QStringLiteral("帮助买家延长自动收货时间"),
                                            false,
                                            [self] {
                                                if (self)
                                                    self->openDelayReceipt();
                                            },
                                            {}},
                              OrderSheetRow{QStringLiteral("取消"), {}, true, {}, {}}});
        return;
    }
}

void MineOrdersShipPage::openPrice() {
    if (!_c)
        return;
    const QPointer<MineOrdersShipController> c = _c;
    const std::optional<OrderInfoEntity>& info = _c->info();
    // The dialog starts from the order's current total, or from "0.00" while no order is loaded.
    // The entered price then goes through soPrice to doModifySeller.
    const QString total =
        info && info->order ? money::shownText(info->order->TotalPay) : QStringLiteral("0.00");
    showPriceDialog(this, total, [c](const QString& price) { spawn(soPrice(c, price)); });
}

// Shared by the action bar and the acceptance sheet, so both ask the same question. The refusal is
// sent from the dialog's callback, not when the dialog opens.
void MineOrdersShipPage::openReject() {
    const QPointer<MineOrdersShipController> c = _c;
    showConfirmDialog(this, QStringLiteral("拒绝该订单并退款"),
                      [c] { soSpawn(c, &MineOrdersShipController::doRejectSeller); });
}

// Serves both the first courier shipment, from toShipment, and a later change of the number; both
// end in doShipSeller. The dialog yields two values, and just the number is passed on because that
// command takes a single code.
void MineOrdersShipPage::openChangeTracking() {
    const QPointer<MineOrdersShipController> c = _c;
    showShipDialog(this, [c](const QString&, const QString& number) { spawn(soShip(c, number)); });
}

// Chooses how to ship from the goods as they are at the tap. The courier and upload ways collect
// input first, whereas OneStep has no dialog, so pressing the button already sends the command.
void MineOrdersShipPage::toShipment() {
    if (!_c)
        return;
    const QPointer<MineOrdersShipController> c = _c;
    const QPointer<MineOrdersShipPage> self(this);
    switch (seller_rules::shipmentOf(_c->facts().goods)) {
    case seller_rules::Shipment::Courier:
        openChangeTracking();
        break;
    case seller_rules::Shipment::OneStep:
        soSpawn(c, &MineOrdersShipController::doShipOnLinkSeller);
        break;
    case seller_rules::Shipment::Upload:
        showShipDiyDialog(
            this, [c](const QStringList& files, const QString& link) { spawn(soShipMade(c, files, link)); });
        break;
    // Two dialogs in a row: files and link first, then the question whether everything bought is
    // finished. The command goes out from the second callback, so leaving the question unanswered
    // ships nothing.
    case seller_rules::Shipment::UploadAfterQuestion:
        showShipDiyDialog(this, [c, self](const QStringList& files, const QString& link) {
            // The page is the second dialog's parent, so it must still exist when the first one
            // delivers its result.
            if (!self)
                return;
            // The inner callback copies files and link, since the references it gets them from are
            // valid just during the outer callback.
            showConfirmContentDialog(self, QStringLiteral("买家购买了多个商品，是否已全部完成"),
                                     QStringLiteral("发货后将启动收货倒计时，请全部完成后在进行发货"),
                                     [c, files, link] { spawn(soShipMade(c, files, link)); });
        });
        break;
    case seller_rules::Shipment::Nothing:
        break;
    }
}

// Reuses the shipping dialog for a repeat delivery. Its link argument is left unnamed and dropped,
// because the restock command accepts files alone.
void MineOrdersShipPage::openResend() {
    const QPointer<MineOrdersShipController> c = _c;
    showShipDiyDialog(this, [c](const QStringList& files, const QString&) { spawn(soResend(c, files)); });
}

void MineOrdersShipPage::openDelayReceipt() {
    const QPointer<MineOrdersShipController> c = _c;
    showConfirmContentDialog(
        this, QStringLiteral("确认延长买家收货时间？"), QStringLiteral("每笔订单每天只能延迟一次哦"), [c] {
            if (!c)
                return;
            // Order and goods are read after the confirmation, so a reload made while the dialog
            // was open is taken into account. A missing part is replaced by an empty entity.
            const std::optional<OrderInfoEntity>& info = c->info();
            DelayOrderView::open(c->oid(), info && info->goods ? *info->goods : MarketGoods(),
                                 info && info->order ? *info->order : OrderEntity());
        });
}

} // namespace kavri

#include "moc_mine_orders_ship_page.cpp"
