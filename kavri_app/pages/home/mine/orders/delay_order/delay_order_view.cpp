/*
 * Lets the seller extend the time after which an order is received automatically. The constructor
 * builds the page from the goods and order it is given; the choice row opens a picker whose result
 * reaches setCompleteTime, which stores both the label and the number of days. The submit button
 * starts a coroutine that sends the order id and days, and success ends in a refresh event and the
 * `leave` signal, which closes the page. `_sending` links submit and rebuildChoice, so the button
 * is disabled while a request runs.
 */
#include "kavri_app/pages/home/mine/orders/delay_order/delay_order_view.h"

#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/commerce/orders_column.h"
#include "kavri_app/component/widgets/form_widgets.h"
#include "kavri_app/component/widgets/tap_area.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/panel_pickers.h"
#include "kavri_app/framework/ui/panel_scope.h"
#include "kavri_app/pages/home/mine/orders/common/order_widgets.h"
#include "kavri_app/service/api_service_orders.h"
#include "kavri_app/theme/mine_orders_style.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"
#include "kavri_app/utils/route_builder.h"
#include "kavri_app/utils/value_util.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace kavri {

namespace {

namespace dos = mine_orders_style;
namespace dow = order_widgets;

} // namespace

DelayOrderView::DelayOrderView(QString oid, MarketGoods goods, OrderEntity order, QWidget* parent)
    : QWidget(parent), _oid(std::move(oid)), _goods(std::move(goods)), _order(std::move(order)) {
    setObjectName(QStringLiteral("delayOrderView"));
    fillBackground(this, dos::page());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(publishTitleBar(QStringLiteral("延长买家收货时间")));
    auto* body = new QWidget(this);
    auto* v = new QVBoxLayout(body);
    v->setContentsMargins(12, 12, 12, 12);
    v->setSpacing(10);
    // One variable serves all three cards. Each dow::section call points it at the new card's
    // column, so a widget must be added after its own card is made and before the next one.
    QVBoxLayout* in = nullptr;
    QWidget* goodsCard = dow::section(&in, QStringLiteral("delayGoods"));
    auto* g = new OrdersColumn(goodsCard);
    g->bind(_goods);
    in->addWidget(g);
    v->addWidget(goodsCard);
    QWidget* buyer = dow::section(&in, QStringLiteral("delayBuyer"));
    const QString uid = ValueUtil::shownText(_order.buyerUid),
                  name = ValueUtil::shownText(_order.buyerFirstName);
    // Uid and name are captured as copies of the shown texts, so the tap needs nothing from the
    // view itself.
    auto* tap = new TapArea([uid, name] {
        navigation().toNamed(routeText(QStringLiteral("/message/chat"),
                                       {{QStringLiteral("uid"), uid}, {QStringLiteral("pName"), name}}));
    });
    auto* bh = new QHBoxLayout(tap);
    bh->setContentsMargins(0, 0, 0, 0);
    bh->addWidget(textLabel(QStringLiteral("买家"), 13, dos::label));
    bh->addStretch(1);
    bh->addWidget(textLabel(name, 13, dos::ink()));
    in->addWidget(tap);
    v->addWidget(buyer);
    QWidget* facts = dow::section(&in, QStringLiteral("delayFacts"));
    // An order without a quantity is for one piece; one that could not be read shows no figure,
    // never what came in its place.
    in->addWidget(
        dow::line(QStringLiteral("购买数量"), counts::shownWith(u"", _order.Amount.absentAs(1), u" 件")));
    in->addWidget(
        dow::line(QStringLiteral("自动确认收货还剩"), ValueUtil::shownText(_order.FixFinishTimeTitle)));
    // The picker is given the current label along with the choices. Its callback ignores the
    // index, because setCompleteTime derives the days from the text.
    auto* pick = new TapArea([this] {
        PanelPickers::showSinglePicker(
            this, choices(), [this](const QString& value, int) { setCompleteTime(value); }, _label);
    });
    pick->setObjectName(QStringLiteral("delayChoiceRow"));
    pick->setCursor(Qt::PointingHandCursor);
    auto* ph = new QHBoxLayout(pick);
    ph->setContentsMargins(0, 0, 0, 0);
    ph->addWidget(textLabel(QStringLiteral("申请延长"), 13, dos::label));
    ph->addStretch(1);
    // The label is kept in a member because rebuildChoice rewrites it after each pick, without
    // rebuilding the row.
    _choice = textLabel(_label, 13, dos::ink());
    _choice->setObjectName(QStringLiteral("delayChoice"));
    ph->addWidget(_choice);
    ph->addWidget(textLabel(QStringLiteral("›"), 14, dos::secondary()));
    in->addWidget(pick);
    v->addWidget(facts);
    v->addWidget(textLabel(QStringLiteral("协商一致后，卖家可以帮助买家延长自动收货时间"), 12, dos::muted()));
    v->addStretch(1);
    column->addWidget(body, 1);
    auto* bar = new QWidget(this);
    bar->setFixedHeight(83);
    fillBackground(bar, dos::card());
    auto* h = new QHBoxLayout(bar);
    h->setContentsMargins(16, 12, 16, 20);
    _submit = dow::pill(QStringLiteral("提交"), true);
    _submit->setParent(bar);
    _submit->setObjectName(QStringLiteral("delaySubmit"));
    // submit is a coroutine, so the click hands its task to spawn and returns without waiting for
    // the answer.
    connect(_submit, &QPushButton::clicked, this, [this] { spawn(submit()); });
    h->addWidget(_submit, 1);
    column->addWidget(bar);
    // submit only emits `leave`; closing the page is done here, which keeps the request code apart
    // from how the page is shown.
    connect(this, &DelayOrderView::leave, this, [this] { closePanelPage(this); });
}

// Each entry must be a number followed by a unit of exactly one character, since setCompleteTime
// cuts off the last character to get the days.
const QStringList& DelayOrderView::choices() {
    static const QStringList c{QStringLiteral("3天"), QStringLiteral("5天"), QStringLiteral("7天"),
                               QStringLiteral("10天")};
    return c;
}

// Dropping the last character turns "10天" into "10", which stays text and is sent that way. Label
// and days are set together, so what is shown and what is sent agree.
void DelayOrderView::setCompleteTime(const QString& label) {
    _label = label;
    _days = label.left(label.size() - 1);
    rebuildChoice();
}

// Brings both widgets in line with the members; call it after changing `_label` or `_sending`. The
// null checks skip a widget that is not set.
void DelayOrderView::rebuildChoice() {
    if (_choice)
        _choice->setText(_label);
    if (_submit)
        _submit->setEnabled(!_sending);
}

// A second call while a request is running returns at once. The view may be destroyed during the
// wait, so after co_await it is reached through the QPointer and only once that has been checked.
QCoro::Task<void> DelayOrderView::submit() {
    if (_sending)
        co_return;
    const QPointer<DelayOrderView> self(this);
    _sending = true;
    rebuildChoice();
    feedback().showLoading(QStringLiteral("保存中..."));
    const std::optional<bool> done = co_await ordersApi().delayOrderSeller(_oid, _days);
    // The loading notice is removed before the check on the view; otherwise it would stay on
    // screen if the page had been closed meanwhile.
    feedback().dismissLoading();
    if (!self)
        co_return;
    // The flag is cleared before the result is looked at, so after a failure the button works
    // again and the seller can retry.
    self->_sending = false;
    self->rebuildChoice();
    // An empty optional counts as failure, just like false: the page stays open and no event is
    // sent.
    if (!done.value_or(false))
        co_return;
    feedback().toast(QStringLiteral("已延长收货时间"), ToastKind::Success);
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::orderRefresh, QStringLiteral("1")));
    Q_EMIT self->leave();
}

// The arguments are captured by value, because the builder may run when the caller's references
// are no longer valid.
void DelayOrderView::open(const QString& oid, const MarketGoods& goods, const OrderEntity& order) {
    navigation().toPage(QStringLiteral("DelayOrderView"),
                        [oid, goods, order]() -> QWidget* { return new DelayOrderView(oid, goods, order); });
}

} // namespace kavri

#include "moc_delay_order_view.cpp"
