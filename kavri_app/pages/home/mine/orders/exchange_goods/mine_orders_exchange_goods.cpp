/*
 * Lets a buyer fill in and send an exchange request for an order, with the form state in a
 * controller and the widgets in a page that watches it. The route supplies the order id, the
 * address fields and the largest count, and the controller leaves these unchanged. Clicks and
 * typing go into the controller; a change to the reason or the count calls update(), and the page
 * then copies both back into its labels. Submitting passes the checks in doSaveRefund() before a
 * request goes out, and the leave signal closes the page.
 */
#include "kavri_app/pages/home/mine/orders/exchange_goods/mine_orders_exchange_goods.h"

#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/upload_strip.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/framework/ui/panel_scope.h"
#include "kavri_app/pages/home/mine/orders/common/order_rules.h"
#include "kavri_app/pages/home/mine/orders/common/order_widgets.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/service/api_service_orders.h"
#include "kavri_app/theme/mine_orders_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace kavri {

namespace {

namespace mos = mine_orders_style;
namespace ow = order_widgets;

// The constant is there for its initialiser, which registers the page, its binding and its
// controller factory during static initialisation.
const PageRegistered kMineOrdersExchangeGoodsPage =
    registerPage<MineOrdersExchangeGoodsPage, MineOrdersExchangeGoodsController>(
        PageName::MineOrdersExchangeGoodsPage, BindingName::MineOrdersExchangeGoodsBinding,
        &MineOrdersExchangeGoodsController::fromRoute, ControllerScope::PerDetail);

// As a free coroutine it holds its own copy of the pointer in the coroutine frame, where the
// captures of a lambda coroutine would end with the lambda. Dropping the bool turns the save into
// the void task the submit button spawns.
QCoro::Task<void> exchangeSave(QPointer<MineOrdersExchangeGoodsController> c) {
    if (c)
        co_await c->doSaveRefund();
}

// The address fields are positional: 0 name, 1 phone, 2 province, 3 city, 4 area, 5 address line.
// Nothing checks that order, so a swap at the caller would send the city as the province. value()
// gives an empty string past the end, so a short list does not assert.
QVariantMap exchangeParams(const QStringList& fields, const QVariantList& images, const QString& oid,
                           const QString& reason, const QString& count, const QString& remark) {
    return {{QStringLiteral("FirstName"), fields.value(0)},
            {QStringLiteral("Phone"), fields.value(1)},
            {QStringLiteral("Province"), fields.value(2)},
            {QStringLiteral("City"), fields.value(3)},
            {QStringLiteral("Area"), fields.value(4)},
            {QStringLiteral("AddressLine1"), fields.value(5)},
            {QStringLiteral("image"), images},
            {QStringLiteral("oid"), oid},
            {QStringLiteral("reason"), reason},
            {QStringLiteral("count"), count},
            {QStringLiteral("content"), remark}};
}

} // namespace

// The count is not taken from the route: it starts at "1" through its member initialiser, while
// maxCount stays the text the route carried.
MineOrdersExchangeGoodsController::MineOrdersExchangeGoodsController(const RouteInfo& route)
    : OrderFormCore({QStringLiteral("photos")}), _oid(routeParameter(route, QStringLiteral("id"))),
      _firstName(routeParameter(route, QStringLiteral("firstName"))),
      _phone(routeParameter(route, QStringLiteral("phone"))),
      _province(routeParameter(route, QStringLiteral("province"))),
      _city(routeParameter(route, QStringLiteral("city"))),
      _area(routeParameter(route, QStringLiteral("area"))),
      _addressLine(routeParameter(route, QStringLiteral("addressLine"))),
      _maxCount(routeParameter(route, QStringLiteral("maxCount"))) {}

std::unique_ptr<MineOrdersExchangeGoodsController>
MineOrdersExchangeGoodsController::fromRoute(const RouteInfo& route) {
    return std::make_unique<MineOrdersExchangeGoodsController>(route);
}

// Built on the first call and returned by reference. The chosen text itself is stored as the
// reason and sent, so rewording an entry changes what the request carries as well as what the page
// shows.
const QStringList& MineOrdersExchangeGoodsController::reasons() {
    static const QStringList r{QStringLiteral("商品印刷错误"), QStringLiteral("商品少件"),
                               QStringLiteral("商品严重损坏"), QStringLiteral("卖家发错货")};
    return r;
}

void MineOrdersExchangeGoodsController::setReason(const QString& reason) {
    _reason = reason;
    update();
}

// stepUp() takes both figures as text and answers with either a refusal to show or the new count.
// A refusal returns before the assignment, so the old count stays and no redraw is asked for.
void MineOrdersExchangeGoodsController::addRefundCount() {
    const order_rules::StepResult r = order_rules::stepUp(_count, _maxCount);
    if (r.refusal) {
        feedback().toast(*r.refusal, ToastKind::Info);
        return;
    }
    _count = r.count;
    update();
}

void MineOrdersExchangeGoodsController::minusRefundCount() {
    const order_rules::StepResult r = order_rules::stepDown(_count);
    if (r.refusal) {
        feedback().toast(*r.refusal, ToastKind::Info);
        return;
    }
    _count = r.count;
    update();
}

QString MineOrdersExchangeGoodsController::nameLine() const {
    return QString(_firstName + QLatin1Char(' ') + _phone);
}

// A space follows the province only; city and area are joined directly, so "A", "B" and "C" read
// "A BC".
QString MineOrdersExchangeGoodsController::regionLine() const {
    return QString(_province + QLatin1Char(' ') + _city + _area);
}

// The checks run in the order of the form and stop at the first failure, so one press shows at
// most one of these hints. Each early exit returns false without a request, and a second press
// during a send ends at the first check.
QCoro::Task<bool> MineOrdersExchangeGoodsController::doSaveRefund() {
    if (sending())
        co_return false;
    if (_reason.isEmpty()) {
        feedback().toast(QStringLiteral("请选择原因~"), ToastKind::Info);
        co_return false;
    }
    if (_remark.trimmed().isEmpty()) {
        feedback().toast(QStringLiteral("补充说明不能为空"), ToastKind::Info);
        co_return false;
    }
    // Must come before the check for missing photos: a photo still uploading is not among those to
    // send, and the buyer would be told to add one that is already chosen.
    if (photosUploading())
        co_return false;
    if (sentPhotoPaths().isEmpty()) {
        feedback().toast(QStringLiteral("必须上传图片"), ToastKind::Info);
        co_return false;
    }
    // The values are gathered before the first suspension and copied into the request lambda, so a
    // remark edited while the request runs does not change what is sent.
    const QVariantMap params = exchangeParams({_firstName, _phone, _province, _city, _area, _addressLine},
                                              sentPhotoPaths(), _oid, _reason, _count, _remark);
    auto sending = send([params] { return ordersApi().doRestockBuyer(params); },
                        {.success = QStringLiteral("提交成功")});
    // Nothing after this await touches a member, so this coroutine does not need the controller
    // once the answer is in.
    const bool done = co_await std::move(sending);
    co_return done;
}

MineOrdersExchangeGoodsPage::MineOrdersExchangeGoodsPage(MineOrdersExchangeGoodsController* controller,
                                                         QWidget* parent)
    : QWidget(parent), _c(controller) {
    const order_form::Frame frame =
        order_form::frame(this, QStringLiteral("mineOrdersExchangeGoodsPage"), QStringLiteral("申请换货"));
    // The frame is built first, so a page without a controller still has its title but no fields.
    if (!_c)
        return;
    QVBoxLayout* v = frame.fields;
    const QPointer<MineOrdersExchangeGoodsController> c = _c;
    // Each section() call points this at the layout of the new section, so the rows that follow a
    // call land in that section. Moving a row across a call moves it to another card.
    QVBoxLayout* in = nullptr;

    QWidget* kind = ow::section(&in);
    in->addWidget(ow::line(QStringLiteral("换货类型"), QStringLiteral("换货")));
    in->addWidget(textLabel(QStringLiteral("已收到货，需要退换已收到的货物"), 11, mos::muted()), 0,
                  Qt::AlignRight);
    _reason = order_form::choiceRow(
        in, QStringLiteral("exchangeReasonRow"), QStringLiteral("换货原因"), QStringLiteral("exchangeReason"),
        [this, c] {
            if (c)
                order_form::pickOne(this, MineOrdersExchangeGoodsController::reasons(), c->reason(), c,
                                    &MineOrdersExchangeGoodsController::setReason);
        });
    v->addWidget(kind);

    QWidget* count = ow::section(&in);
    auto* ch = new QHBoxLayout;
    auto* cv = new QVBoxLayout;
    cv->addWidget(textLabel(QStringLiteral("换货数量"), 14, mos::ink()));
    // Read once while building; the maximum has no setter, so rebuild() has no need to refresh
    // this line.
    cv->addWidget(textLabel(QString(QStringLiteral("最多可换") + _c->maxCount() + QStringLiteral("个")), 11,
                            mos::muted()));
    ch->addLayout(cv);
    ch->addStretch(1);
    auto* minus = new QPushButton(QStringLiteral("−"), count);
    minus->setObjectName(QStringLiteral("countMinus"));
    minus->setFixedSize(28, 28);
    connect(minus, &QPushButton::clicked, this, [c] {
        if (c)
            c->minusRefundCount();
    });
    // Created empty and filled by rebuild(), which keeps the controller the one holder of the
    // figure.
    _count = textLabel(QString(), 14, mos::ink(), true);
    _count->setObjectName(QStringLiteral("exchangeCount"));
    _count->setAlignment(Qt::AlignCenter);
    _count->setMinimumWidth(36);
    auto* plus = new QPushButton(QStringLiteral("+"), count);
    plus->setObjectName(QStringLiteral("countPlus"));
    plus->setFixedSize(28, 28);
    connect(plus, &QPushButton::clicked, this, [c] {
        if (c)
            c->addRefundCount();
    });
    ch->addWidget(minus);
    ch->addWidget(_count);
    ch->addWidget(plus);
    in->addLayout(ch);
    v->addWidget(count);

    QWidget* address = ow::section(&in, QStringLiteral("exchangeAddress"));
    in->addWidget(textLabel(QStringLiteral("收货地址"), 15, mos::ink(), true));
    in->addWidget(textLabel(_c->nameLine(), 13, mos::ink()));
    in->addWidget(textLabel(_c->regionLine(), 13, mos::secondary()));
    v->addWidget(address);

    QWidget* remark = ow::section(&in);
    in->addWidget(textLabel(QStringLiteral("必要补充说明"), 15, mos::ink(), true));
    // Text flows one way, from the field to the controller. rebuild() does not write it back, so
    // the cursor and the typing are left alone.
    in->addWidget(order_form::limitedText(remark, QStringLiteral("exchangeRemark"),
                                          QStringLiteral("请详细描述你遇到的问题。"), 96, 2000,
                                          [c](const QString& t) {
                                              if (c)
                                                  c->setRemark(t);
                                          }));
    in->addWidget(order_form::photoStrip(_c, 3, remark, QStringLiteral("exchangePhotos"),
                                         [c] { return c ? c->sentImages() : QStringList(); }));
    v->addWidget(remark);
    v->addStretch(1);

    QPushButton* submit = order_form::submitBar(this, frame.column, QStringLiteral("exchangeSubmit"),
                                                [c] { spawn(exchangeSave(c)); });
    connect(_c, &MineOrdersExchangeGoodsController::leave, this, [this] { closePanelPage(this); });
    // The button follows sending() at each notification, which backs up the guard in
    // doSaveRefund() with a visible state.
    follow(_c, this, [this, submit] {
        rebuild();
        submit->setEnabled(_c && !_c->sending());
    });
    // Fills the two empty labels at once instead of waiting for a first update.
    rebuild();
}

// The prompt for a missing choice exists in the label alone. The controller's reason stays empty,
// which is what doSaveRefund() tests.
void MineOrdersExchangeGoodsPage::rebuild() {
    if (!_c)
        return;
    _reason->setText(_c->reason().isEmpty() ? QStringLiteral("请选择") : _c->reason());
    _count->setText(_c->count());
}

} // namespace kavri

#include "moc_mine_orders_exchange_goods.cpp"
