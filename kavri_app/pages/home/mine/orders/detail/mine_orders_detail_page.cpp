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

const PageRegistered kMineOrdersDetailPage = registerPage<MineOrdersDetailPage, MineOrdersDetailController>(
    PageName::MineOrdersDetailPage, BindingName::MineOrdersDetailBinding,
    &MineOrdersDetailController::fromRoute, ControllerScope::PerDetail);

void odSpawn(QPointer<MineOrdersDetailController> c,
             QCoro::Task<void> (MineOrdersDetailController::*step)()) {
    if (c)
        spawn((c.data()->*step)());
}

QCoro::Task<void> odShip(QPointer<MineOrdersDetailController> c, QString number) {
    if (c)
        co_await c->doShipBuyer(std::move(number));
}

QCoro::Task<void> odDownload(QPointer<MineOrdersDetailController> c, int index) {
    if (c)
        co_await c->downloadFile(index);
}

QCoro::Task<void> odPay(QPointer<MineOrdersDetailController> c, QString channel) {
    if (c)
        co_await c->doPay(std::move(channel));
}

} // namespace

MineOrdersDetailPage::MineOrdersDetailPage(MineOrdersDetailController* controller, QWidget* parent)
    : QWidget(parent), _c(controller) {
    setObjectName(QStringLiteral("mineOrdersDetailPage"));
    fillBackground(this, mos::page());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* more = new QPushButton(QStringLiteral("···"));
    more->setObjectName(QStringLiteral("orderMore"));
    more->setFlat(true);
    more->setCursor(Qt::PointingHandCursor);
    more->setFixedSize(40, 32);
    connect(more, &QPushButton::clicked, this, [this] { openMore(); });
    _more = more;
    column->addWidget(publishTitleBar(QString(), more));
    _scroll = new QScrollArea(this);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setWidgetResizable(true);
    column->addWidget(_scroll, 1);
    _column = column;
    if (!_c)
        return;
    follow(_c, this, [this] { rebuild(); });
    follow(
        _c, this,
        [this] {
            if (!_c)
                return;
            QStringList sizes;
            for (const OrderDeliveredFile& f : _c->files())
                sizes << f.sizeText;
            ow::relabelFileSizes(_scroll->widget(), sizes);
        },
        order_rules::fileSizesUpdate());
    connect(_c, &MineOrdersDetailController::leave, this, [this] { closePanelPage(this); });
}

void MineOrdersDetailPage::rebuild() {
    if (!_c)
        return;
    const order_rules::DetailFacts f = _c->facts();
    _more->setVisible(order_rules::showsMore(f));
    const int keep = _scroll->verticalScrollBar() ? _scroll->verticalScrollBar()->value() : 0;
    _scroll->setWidget(buildBody());
    _scroll->verticalScrollBar()->setValue(keep);
    if (_bar) {
        _column->removeWidget(_bar);
        _bar->hide();
        _bar->deleteLater();
        _bar = nullptr;
    }
    _bar = buildBar();
    if (_bar)
        _column->addWidget(_bar);
}

namespace {

QWidget* detailAutoReceipt(const QPointer<MineOrdersDetailController>& c, const OrderEntity& o) {
    const QString deadline = ValueUtil::shownText(o.FixFinishTimeTitle);
    return osec::autoReceipt(deadline, [c, deadline] {
        if (c)
            c->countdownEnded(deadline);
    });
}

QWidget* detailOrderInfo(const QPointer<MineOrdersDetailController>& c, const OrderEntity& o, Section s) {
    return osec::orderInfo(o,
                           s == Section::OrderInfo ? QStringLiteral("sectionOrderInfo")
                                                   : QStringLiteral("sectionFactoryOrderInfo"),
                           [c] {
                               if (c)
                                   navigation().toNamed(c->snapshotRoute());
                           });
}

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

QWidget* detailAmountsCard(const OrderEntity& o, bool factory) {
    QVBoxLayout* in = nullptr;
    QWidget* card = ow::section(&in, QStringLiteral("sectionAmounts"));
    in->addWidget(ow::line(QStringLiteral("商品总价"), money::shownAsSentWith(u"¥", o.TotalPrice)));
    if (!factory && o.ShipType == QLatin1String("0"))
        in->addWidget(ow::line(QStringLiteral("运费"), money::shownAsSentWith(u"¥", o.ShipPrice)));
    if (factory)
        in->addWidget(ow::line(QStringLiteral("包装运输费用"), money::shownAsSentWith(u"¥", o.ShipPrice)));
    auto* h = new QHBoxLayout;
    h->addWidget(textLabel(o.payStateKind() == OrderPayState::Paid ? QStringLiteral("实付款")
                                                                   : QStringLiteral("应付款"),
                           13, mos::label));
    h->addStretch(1);
    h->addWidget(osec::payAmount(o.TotalPay));
    in->addLayout(h);
    return card;
}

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

QWidget* detailFileRow(const QPointer<MineOrdersDetailController>& c, const OrderDeliveredFile& file, int i) {
    auto* row = new TapArea([c, i] {
        if (c && i < c->files().size() && c->files().at(i).downloaded)
            c->openDownFile();
    });
    row->setObjectName(QStringLiteral("fileRow%1").arg(i));
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 4, 0, 4);
    auto* icon = new FileTypeWidget(file.path.section(QLatin1Char('.'), -1), row);
    icon->setFixedSize(33, 43);
    h->addWidget(icon);
    auto* names = new QVBoxLayout;
    names->addWidget(textLabel(order_rules::fileNameOf(file.path), 12, mos::ink()));
    QLabel* size = textLabel(file.sizeText, 12, mos::ink());
    size->setObjectName(QStringLiteral("fileSize%1").arg(i));
    names->addWidget(size);
    h->addLayout(names, 1);
    if (!file.downloaded) {
        auto* b = new QPushButton(file.downloading ? QStringLiteral("下载中") : QStringLiteral("下载"), row);
        b->setObjectName(QStringLiteral("download%1").arg(i));
        b->setFixedSize(50, 22);
        const QColor ink = file.downloading ? mos::downloading : mos::downloadIdle;
        b->setStyleSheet(QStringLiteral("QPushButton{font-size:11px;border-radius:11px;border:1px solid %1;"
                                        "color:%1;background:transparent;}")
                             .arg(ink.name()));
        QObject::connect(b, &QPushButton::clicked, b, [c, i] { spawn(odDownload(c, i)); });
        h->addWidget(b);
    }
    return row;
}

QWidget* detailFilesCard(const QPointer<MineOrdersDetailController>& c, const order_rules::DetailFacts& f,
                         const OrderEntity& o) {
    QVBoxLayout* in = nullptr;
    QWidget* card = ow::section(&in, QStringLiteral("sectionFiles"));
    in->addWidget(textLabel(QStringLiteral("商品信息"), 15, mos::ink(), true));
    if (!c->imageUrls().isEmpty())
        in->addWidget(ow::pictureGrid(c->imageUrls(), c->imageUrls(), QStringLiteral("deliveredPictures")));
    const QList<OrderDeliveredFile>& files = c->files();
    for (int i = 0; i < files.size(); ++i) {
        const OrderDeliveredFile& file = files.at(i);
        QWidget* row = detailFileRow(c, file, i);
        in->addWidget(row);
    }
    if (f.goods.ShipType != QLatin1String("0")) {
        in->addWidget(textLabel(QStringLiteral("下载地址"), 13, mos::label));
        const QString path = ValueUtil::shownText(o.FilePath);
        auto* box = new TapArea([path] { UtilsHelper::doCopy(path); });
        box->setObjectName(QStringLiteral("downloadAddress"));
        box->setFixedHeight(52);
        fillBackground(box, mos::field());
        auto* bh = new QHBoxLayout(box);
        QLabel* l = textLabel(path.isEmpty() ? QStringLiteral("无") : path, 12, mos::secondary());
        l->setWordWrap(true);
        bh->addWidget(l);
        in->addWidget(box);
    }
    return card;
}

QWidget* detailTrackingCard(const OrderEntity& o, const std::optional<OrderInfoEntity>& info) {
    QVBoxLayout* in = nullptr;
    QWidget* card = ow::section(&in, QStringLiteral("sectionTracking"));
    in->addWidget(textLabel(QStringLiteral("物流信息"), 15, mos::ink(), true));
    in->addWidget(ow::line(
        QString(ValueUtil::shownText(o.DeliveryCom) + QLatin1Char(' ') + ValueUtil::shownText(o.DeliveryNum)),
        QString(), QString(), ow::copyLink(ValueUtil::shownText(o.DeliveryNum))));
    if (info)
        osec::trackLines(info->express.value_or(QList<Express>()), in, ValueUtil::shownText(o.DeliveryNum));
    return card;
}

QWidget* detailReturnTrackingCard(const std::optional<OrderInfoEntity>& info) {
    QVBoxLayout* in = nullptr;
    QWidget* card = ow::section(&in, QStringLiteral("sectionReturnTracking"));
    in->addWidget(textLabel(QStringLiteral("退货物流信息"), 15, mos::ink(), true));
    const QString number = info ? ValueUtil::shownText(info->returnExpressShipNum) : QString();
    in->addWidget(ow::line(QString((info ? ValueUtil::shownText(info->returnExpressShipName) : QString()) +
                                   QLatin1Char(' ') + number),
                           QString(), QString(), ow::copyLink(number)));
    if (info)
        osec::trackLines(info->returnExpress.value_or(QList<Express>()), in, number);
    return card;
}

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

QWidget* MineOrdersDetailPage::buildBody() {
    // An order that did not load shows why and a retry, never a body made of empty fields.
    if (!_c->info()) {
        const QPointer<MineOrdersDetailController> c = _c;
        if (_c->failure())
            return new RecordFailureView(*_c->failure(), [c] {
                if (c)
                    spawn(c->pullData());
            });
        return fillBackground(new QWidget, mos::page());
    }
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("orderDetailBody"));
    fillBackground(body, mos::page());
    auto* v = new QVBoxLayout(body);
    v->setContentsMargins(12, 12, 12, 35);
    v->setSpacing(10);
    const order_rules::DetailFacts f = _c->facts();
    const std::optional<OrderInfoEntity>& info = _c->info();
    const OrderEntity o = f.order.value_or(OrderEntity());
    const RefundInfoEntity r = f.refund.value_or(RefundInfoEntity());
    const bool factory = order_rules::isFactory(f);
    const QPointer<MineOrdersDetailController> c = _c;
    for (const Section s : order_rules::sections(f)) {
        switch (s) {
        case Section::Status:
            v->addWidget(osec::status(order_rules::statusTitle(f)));
            break;
        case Section::AutoReceipt:
            v->addWidget(detailAutoReceipt(c, o));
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
            v->addWidget(detailAmountsCard(o, factory));
            break;
        case Section::ExchangeBox:
            v->addWidget(detailExchangeCard(o, info));
            break;
        case Section::OrderInfo:
        case Section::FactoryOrderInfo:
            v->addWidget(detailOrderInfo(c, o, s));
            break;
        case Section::RefundDetails:
            v->addWidget(osec::refundDetails(r));
            break;
        case Section::ReturnAddress:
            v->addWidget(detailReturnAddressCard(r));
            break;
        case Section::DeliveredFiles:
            v->addWidget(detailFilesCard(c, f, o));
            break;
        case Section::Tracking:
            v->addWidget(detailTrackingCard(o, info));
            break;
        case Section::ReturnTracking:
            v->addWidget(detailReturnTrackingCard(info));
            break;
        case Section::FactoryTracking:
            v->addWidget(detailFactoryTrackingCard(o, info));
            break;
        case Section::DeliveryAddress:
            v->addWidget(detailDeliveryAddressCard(o));
            break;
        }
    }
    v->addStretch(1);
    return body;
}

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
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("orderBar"));
    bar->setFixedHeight(height);
    fillBackground(bar, mos::card());
    auto* v = new QVBoxLayout(bar);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    for (const order_rules::Strip s : order_rules::strips(f)) {
        auto* strip = new QWidget(bar);
        strip->setFixedHeight(mos::stripHeight);
        const bool filled = factory || s != order_rules::Strip::AutoCancel;
        if (filled)
            fillBackground(strip, mos::primary);
        auto* h = new QHBoxLayout(strip);
        h->setContentsMargins(16, 0, 16, 0);
        h->addStretch(1);
        const QColor textColour = filled ? mos::onPrimary : mos::primary;
        QString before = QStringLiteral("还剩 "), after, end;
        qint64 hours = 24;
        switch (s) {
        case order_rules::Strip::AutoCancel:
            strip->setObjectName(QStringLiteral("stripAutoCancel"));
            after = QStringLiteral(" 订单将自动取消");
            end = ValueUtil::shownText(o.FixCancelTimeTitle);
            break;
        case order_rules::Strip::FactoryCancelDeadline:
            strip->setObjectName(QStringLiteral("stripCancelDeadline"));
            before = QStringLiteral("剩余时间 ");
            after = QStringLiteral(" 订单将无法取消");
            end = ValueUtil::shownText(o.FixConfirmTimeTitle);
            hours = 48;
            break;
        case order_rules::Strip::FactoryAutoReceipt:
            strip->setObjectName(QStringLiteral("stripAutoReceipt"));
            after = QStringLiteral(" 订单将自动收货");
            end = ValueUtil::shownText(o.FixFinishTimeTitle);
            hours = 504;
            break;
        }
        h->addWidget(textLabel(before, 12, textColour));
        TimerCountOptions opt;
        opt.color = filled ? mos::onPrimary : mos::ink();
        const bool confirmDeadline = s == order_rules::Strip::FactoryCancelDeadline;
        h->addWidget(new TimerCount(
            [c, confirmDeadline, end] {
                if (!c)
                    return;
                if (confirmDeadline)
                    c->setConfirm(end);
                else
                    c->countdownEnded(end);
            },
            end, hours, opt, strip));
        h->addWidget(textLabel(after, 12, textColour));
        h->addStretch(1);
        v->addWidget(strip);
    }
    auto* row = new QWidget(bar);
    row->setObjectName(QStringLiteral("actionRow"));
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(16, 0, 16, 0);
    h->setSpacing(8);
    switch (order_rules::leftItem(f)) {
    case order_rules::LeftItem::DeleteOrder: {
        auto* b = new QPushButton(QStringLiteral("删除订单"), row);
        b->setObjectName(QStringLiteral("leftDelete"));
        b->setFlat(true);
        connect(b, &QPushButton::clicked, b, [c] { odSpawn(c, &MineOrdersDetailController::doDeleteBuyer); });
        h->addWidget(b);
        break;
    }
    case order_rules::LeftItem::ContactSeller: {
        auto* b = new QPushButton(QStringLiteral("联系卖家"), row);
        b->setObjectName(QStringLiteral("leftContact"));
        b->setFlat(true);
        connect(b, &QPushButton::clicked, b, [c] {
            if (c)
                navigation().toNamed(c->chatRoute(false));
        });
        h->addWidget(b);
        break;
    }
    case order_rules::LeftItem::ContactService: {
        auto* b = new QPushButton(QStringLiteral("联系客服"), row);
        b->setObjectName(QStringLiteral("leftService"));
        b->setFlat(true);
        connect(b, &QPushButton::clicked, b, [c] {
            if (c)
                navigation().toNamed(c->serviceChatRoute());
        });
        h->addWidget(b);
        break;
    }
    case order_rules::LeftItem::Placeholder: {
        auto* spacer = new QWidget(row);
        spacer->setFixedSize(60, 30);
        h->addWidget(spacer);
        break;
    }
    }
    h->addStretch(1);
    const QList<Action> actions = order_rules::actions(f, _c->info() ? _c->info()->postponed : std::nullopt);
    for (const Action a : actions) {
        const bool filled = a == Action::Pay || a == Action::ViewRefund || a == Action::ShipReturn ||
                            a == Action::RemindShipping || a == Action::ConfirmReceipt || a == Action::Review;
        QColor ink;
        if (a == Action::CancelUnpaid)
            ink = mos::muted();
        else if (a == Action::CancelWithPay || a == Action::Exchange)
            ink = mos::primary;
        QPushButton* b = ow::pill(order_rules::actionText(a), filled, ink);
        b->setParent(row);
        b->setObjectName(QStringLiteral("action:%1").arg(order_rules::actionText(a)));
        if (a == Action::Pay)
            b->setEnabled(!_c->payBusy());
        else
            b->setEnabled(!_c->busy());
        const int index = int(a);
        connect(b, &QPushButton::clicked, this, [this, index] { runAction(index); });
        h->addWidget(b);
    }
    v->addWidget(row, 1);
    return bar;
}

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
        showShipDialog(this, [c](const QString&, const QString& number) { spawn(odShip(c, number)); });
        break;
    case Action::CancelWithPay:
        showConfirmDialog(this, QStringLiteral("取消该订单并退款"),
                          [c] { odSpawn(c, &MineOrdersDetailController::doCancelWithPayBuyer); });
        break;
    case Action::ExtendShipping:
    case Action::ViewExtension:
        navigation().toNamed(_c->extensionRoute());
        break;
    case Action::RemindShipping:
        odSpawn(c, &MineOrdersDetailController::doNoticeBuyer);
        break;
    case Action::ExtendReceipt:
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

void MineOrdersDetailPage::openPayment() {
    if (!_c || _c->payBusy())
        return;
    const order_rules::DetailFacts f = _c->facts();
    const QPointer<MineOrdersDetailController> c = _c;
    PaymentDialogOptions options;
    options.onSelect = [c](const QString& channel) { spawn(odPay(c, channel)); };
    options.amount = f.order ? money::parse(f.order->TotalPay) : std::nullopt;
    if (!options.amount)
        options.amount = Money();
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
    if (second.title == QStringLiteral("取消订单"))
        second.action = [self, c] {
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
