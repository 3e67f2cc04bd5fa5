#include "kavri_app/pages/home/mine/orders/exchange_goods/mine_orders_exchange_goods.h"
#include "kavri_app/component/util/character_limit.h"

#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/form_widgets.h"
#include "kavri_app/component/widgets/tap_area.h"
#include "kavri_app/component/widgets/upload_strip.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/framework/ui/panel_pickers.h"
#include "kavri_app/framework/ui/panel_scope.h"
#include "kavri_app/pages/home/mine/orders/common/order_rules.h"
#include "kavri_app/pages/home/mine/orders/common/order_widgets.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/service/api_service_orders.h"
#include "kavri_app/theme/mine_orders_style.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"
#include "kavri_app/utils/image/image_url.h"
#include "kavri_app/utils/image/image_util.h"
#include "kavri_app/utils/upload/upload_recipe.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollArea>

namespace kavri {

namespace {

namespace mos = mine_orders_style;
namespace ow = order_widgets;

const PageRegistered kMineOrdersExchangeGoodsPage =
    registerPage<MineOrdersExchangeGoodsPage, MineOrdersExchangeGoodsController>(
        PageName::MineOrdersExchangeGoodsPage, BindingName::MineOrdersExchangeGoodsBinding,
        &MineOrdersExchangeGoodsController::fromRoute, ControllerScope::PerDetail);

UploadRecipe exchangePhotoRecipe() {
    PictureRecipeOptions options;
    options.keepOriginal = false;
    options.shownFromTemp = true;
    return pictureRecipe(options);
}

QCoro::Task<void> exchangePick(QPointer<MineOrdersExchangeGoodsController> c) {
    if (c)
        co_await c->pickMultiImage();
}

QCoro::Task<void> exchangeSave(QPointer<MineOrdersExchangeGoodsController> c) {
    if (c)
        co_await c->doSaveRefund();
}

QVariantMap exchangeParams(const QStringList& fields, const QStringList& images, const QString& oid,
                           const QString& reason, const QString& count, const QString& remark) {
    QVariantList list;
    for (const QString& p : images)
        list << p;
    return {{QStringLiteral("FirstName"), fields.value(0)},
            {QStringLiteral("Phone"), fields.value(1)},
            {QStringLiteral("Province"), fields.value(2)},
            {QStringLiteral("City"), fields.value(3)},
            {QStringLiteral("Area"), fields.value(4)},
            {QStringLiteral("AddressLine1"), fields.value(5)},
            {QStringLiteral("image"), list},
            {QStringLiteral("oid"), oid},
            {QStringLiteral("reason"), reason},
            {QStringLiteral("count"), count},
            {QStringLiteral("content"), remark}};
}

} // namespace

MineOrdersExchangeGoodsController::MineOrdersExchangeGoodsController(const RouteInfo& route)
    : _oid(routeParameter(route, QStringLiteral("id"))),
      _firstName(routeParameter(route, QStringLiteral("firstName"))),
      _phone(routeParameter(route, QStringLiteral("phone"))),
      _province(routeParameter(route, QStringLiteral("province"))),
      _city(routeParameter(route, QStringLiteral("city"))),
      _area(routeParameter(route, QStringLiteral("area"))),
      _addressLine(routeParameter(route, QStringLiteral("addressLine"))),
      _maxCount(routeParameter(route, QStringLiteral("maxCount"))),
      _photos(new UploadSlots(exchangePhotoRecipe(), this)) {
    connect(_photos, &UploadSlots::changed, this, [this] { update({QStringLiteral("photos")}); });
}

std::unique_ptr<MineOrdersExchangeGoodsController>
MineOrdersExchangeGoodsController::fromRoute(const RouteInfo& route) {
    return std::make_unique<MineOrdersExchangeGoodsController>(route);
}

const QStringList& MineOrdersExchangeGoodsController::reasons() {
    static const QStringList r{QStringLiteral("商品印刷错误"), QStringLiteral("商品少件"),
                               QStringLiteral("商品严重损坏"), QStringLiteral("卖家发错货")};
    return r;
}

void MineOrdersExchangeGoodsController::setReason(const QString& reason) {
    _reason = reason;
    update();
}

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

QString MineOrdersExchangeGoodsController::regionLine() const {
    return QString(_province + QLatin1Char(' ') + _city + _area);
}

QStringList MineOrdersExchangeGoodsController::previewImages() const {
    QStringList out;
    for (const QString& p : _photos->originalPaths())
        out << imageUrl(p);
    return out;
}

QCoro::Task<void> MineOrdersExchangeGoodsController::pickMultiImage() {
    const QPointer<MineOrdersExchangeGoodsController> self(this);
    auto picking = ImageUtil::pickMultiImage();
    const std::optional<QStringList> picked = co_await std::move(picking);
    if (!self || !picked || picked->isEmpty())
        co_return;
    self->_photos->add(*picked);
}

QCoro::Task<bool> MineOrdersExchangeGoodsController::doSaveRefund() {
    if (_saving)
        co_return false;
    if (_reason.isEmpty()) {
        feedback().toast(QStringLiteral("请选择原因~"), ToastKind::Info);
        co_return false;
    }
    if (_remark.trimmed().isEmpty()) {
        feedback().toast(QStringLiteral("补充说明不能为空"), ToastKind::Info);
        co_return false;
    }
    if (_photos->isBusy()) {
        feedback().toast(QStringLiteral("等待图片上传"), ToastKind::Info);
        co_return false;
    }
    if (_photos->originalPaths().isEmpty()) {
        feedback().toast(QStringLiteral("必须上传图片"), ToastKind::Info);
        co_return false;
    }
    const QPointer<MineOrdersExchangeGoodsController> self(this);
    const QVariantMap params = exchangeParams({_firstName, _phone, _province, _city, _area, _addressLine},
                                              _photos->originalPaths(), _oid, _reason, _count, _remark);
    _saving = true;
    update();
    const std::optional<bool> done = co_await ordersApi().doRestockBuyer(params);
    if (self) {
        self->_saving = false;
        self->update();
    }
    if (!done.value_or(false))
        co_return false;
    feedback().toast(QStringLiteral("提交成功"), ToastKind::Success);
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::orderRefresh, QStringLiteral("1")));
    if (self)
        Q_EMIT self->leave();
    co_return true;
}

MineOrdersExchangeGoodsPage::MineOrdersExchangeGoodsPage(MineOrdersExchangeGoodsController* controller,
                                                         QWidget* parent)
    : QWidget(parent), _c(controller) {
    setObjectName(QStringLiteral("mineOrdersExchangeGoodsPage"));
    fillBackground(this, mos::page());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(publishTitleBar(QStringLiteral("申请换货")));
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* body = new QWidget;
    fillBackground(body, mos::page());
    auto* v = new QVBoxLayout(body);
    v->setContentsMargins(12, 12, 12, 12);
    v->setSpacing(10);
    scroll->setWidget(body);
    column->addWidget(scroll, 1);
    if (!_c)
        return;
    const QPointer<MineOrdersExchangeGoodsController> c = _c;
    QVBoxLayout* in = nullptr;

    QWidget* kind = ow::section(&in);
    in->addWidget(ow::line(QStringLiteral("换货类型"), QStringLiteral("换货")));
    in->addWidget(textLabel(QStringLiteral("已收到货，需要退换已收到的货物"), 11, mos::muted()), 0,
                  Qt::AlignRight);
    auto* reasonRow = new TapArea([this, c] {
        if (c)
            PanelPickers::showSinglePicker(
                this, MineOrdersExchangeGoodsController::reasons(),
                [c](const QString& value, int) {
                    if (c)
                        c->setReason(value);
                },
                c->reason());
    });
    reasonRow->setObjectName(QStringLiteral("exchangeReasonRow"));
    auto* rh = new QHBoxLayout(reasonRow);
    rh->setContentsMargins(0, 0, 0, 0);
    rh->addWidget(textLabel(QStringLiteral("换货原因"), 13, mos::label));
    rh->addStretch(1);
    _reason = textLabel(QString(), 13, mos::ink(), true);
    _reason->setObjectName(QStringLiteral("exchangeReason"));
    rh->addWidget(_reason);
    rh->addWidget(textLabel(QStringLiteral("›"), 16, mos::muted()));
    in->addWidget(reasonRow);
    v->addWidget(kind);

    QWidget* count = ow::section(&in);
    auto* ch = new QHBoxLayout;
    auto* cv = new QVBoxLayout;
    cv->addWidget(textLabel(QStringLiteral("换货数量"), 14, mos::ink()));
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
    auto* field = new QPlainTextEdit(remark);
    field->setObjectName(QStringLiteral("exchangeRemark"));
    field->setPlaceholderText(QStringLiteral("请详细描述你遇到的问题。"));
    field->setFixedHeight(96);
    connect(field, &QPlainTextEdit::textChanged, this, [this, field] {
        QString t = field->toPlainText();
        if (characterCount(t) > 2000) {
            t = firstCharacters(t, 2000);
            field->setPlainText(t);
        }
        if (_c)
            _c->setRemark(t);
    });
    in->addWidget(field);
    UploadStripOptions stripOptions;
    stripOptions.columns = 3;
    stripOptions.spacing = mos::gridGap;
    stripOptions.addTileBelow = 1000;
    stripOptions.canDrag = false;
    auto* strip = new UploadStrip(_c->photos(), stripOptions, remark);
    strip->setObjectName(QStringLiteral("exchangePhotos"));
    connect(strip, &UploadStrip::addRequested, this, [c] { spawn(exchangePick(c)); });
    connect(strip, &UploadStrip::tileTapped, this, [c](int index) {
        if (!c)
            return;
        QVariantList all;
        for (const QString& u : c->previewImages())
            all << u;
        navigation().toNamed(QStringLiteral("/PhotoScreen"),
                             {{QStringLiteral("imgList"), all}, {QStringLiteral("index"), index}});
    });
    in->addWidget(strip);
    v->addWidget(remark);
    v->addStretch(1);

    auto* bar = new QWidget(this);
    fillBackground(bar, mos::card());
    auto* bh = new QHBoxLayout(bar);
    bh->setContentsMargins(16, 8, 16, 8);
    QPushButton* submit = ow::pill(QStringLiteral("提交"), true);
    submit->setObjectName(QStringLiteral("exchangeSubmit"));
    submit->setFixedHeight(40);
    connect(submit, &QPushButton::clicked, this, [c] { spawn(exchangeSave(c)); });
    bh->addWidget(submit);
    column->addWidget(bar);
    connect(_c, &MineOrdersExchangeGoodsController::leave, this, [this] { closePanelPage(this); });
    follow(_c, this, [this, submit] {
        rebuild();
        submit->setEnabled(_c && !_c->saving());
    });
    rebuild();
}

void MineOrdersExchangeGoodsPage::rebuild() {
    if (!_c)
        return;
    _reason->setText(_c->reason().isEmpty() ? QStringLiteral("请选择") : _c->reason());
    _count->setText(_c->count());
}

} // namespace kavri
