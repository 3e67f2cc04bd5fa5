#include "kavri_app/pages/home/mine/orders/snapshot/mine_orders_snapshot.h"

#include "kavri_app/component/util/image/network_image_view.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/config/app_settings.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/framework/ui/panel_scope.h"
#include "kavri_app/pages/home/dynamic/post_widgets.h"
#include "kavri_app/pages/home/mine/orders/common/order_sheets.h"
#include "kavri_app/pages/home/mine/orders/common/order_widgets.h"
#include "kavri_app/pages/home/publish/common/publish_widgets.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/service/api_service_orders.h"
#include "kavri_app/theme/mine_orders_style.h"
#include "kavri_app/utils/route_builder.h"
#include "kavri_app/utils/share_utils.h"
#include "kavri_app/utils/value_util.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>

namespace kavri {

namespace snapshot_rules {

namespace {
QString snapText(const std::optional<QString>& v) {
    return ValueUtil::isEmptyString(v) ? QString() : *v;
}
} // namespace

QString shippingLine(const GoodsEntity& g) {
    if (g.ShipType == QLatin1String("0"))
        return g.ShipFeeType == QLatin1String("0")
                   ? QStringLiteral("快递运输：包邮")
                   : QString(QStringLiteral("快递运输：") + QChar(0x00A5) + snapText(g.ShipPrice));
    if (g.ShipType == QLatin1String("1"))
        return QStringLiteral("线上发货");
    return {};
}

QString tipLine(const GoodsEntity& g) {
    if (g.PreSale == QLatin1String("0"))
        return QStringLiteral("此商品为成品商品，购买后请耐心等待商家发货。");
    return QString(QStringLiteral("此商品为定制商品，购买后预计") + snapText(g.CompleteTime) +
                   QStringLiteral("完成。"));
}

QString tagText(const GoodsEntity& g) {
    const QString tags = snapText(g.Tags);
    if (!tags.isEmpty())
        return tags;
    return g.PreSale == QLatin1String("1") ? QStringLiteral("其他创作") : QStringLiteral("其他");
}

QString titleState(int offset, int windowWidth) {
    return offset >= windowWidth * 3 / 4 - 60 ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace snapshot_rules

namespace {

namespace snos = mine_orders_style;
using snapshot_rules::snapText;

const PageRegistered kMineOrdersSnapshotPage =
    registerPage<MineOrdersSnapshotPage, MineOrdersSnapshotController>(
        PageName::MineOrdersSnapshotPage, BindingName::MineOrdersSnapshotBinding,
        &MineOrdersSnapshotController::fromRoute, ControllerScope::PerDetail);

QWidget* snapPicture(const QString& path, int width, int height) {
    LoadStateBuilder states;
    states.width = width;
    states.height = height;
    auto* view = new NetworkImageView(ImageSource(cards::pictureAddress(path), 1, width * 2), states);
    view->setFixedSize(width, height);
    return view;
}

} // namespace

MineOrdersSnapshotController::MineOrdersSnapshotController(const RouteInfo& route)
    : _gid(routeParameter(route, QStringLiteral("id"))), _oid(routeParameter(route, QStringLiteral("oid"))),
      _factory(routeParameter(route, QStringLiteral("isFactory")) == QLatin1String("1")) {}

std::unique_ptr<MineOrdersSnapshotController>
MineOrdersSnapshotController::fromRoute(const RouteInfo& route) {
    return std::make_unique<MineOrdersSnapshotController>(route);
}

void MineOrdersSnapshotController::onInit() {
    spawn(pullData());
}

QCoro::Task<void> MineOrdersSnapshotController::pullData() {
    const QPointer<MineOrdersSnapshotController> self(this);
    feedback().showLoading(QStringLiteral("加载中"));
    std::optional<GoodsEntity> answer = co_await ordersApi().getOrderGoodsSnapshot(_gid, _oid);
    feedback().dismissLoading();
    if (!self)
        co_return;
    self->_snapshot = std::move(answer);
    self->_loaded = true;
    self->update();
}

void MineOrdersSnapshotController::listenToScroll(int offset, int windowWidth) {
    const QString next = snapshot_rules::titleState(offset, windowWidth);
    if (next == _titleState)
        return;
    _titleState = next;
    update();
}

QString MineOrdersSnapshotController::shareLink() const {
    return QString(AppSettings::shareHost() + QLatin1String(ShareUtils::kGoods) +
                   (_snapshot ? snapText(_snapshot->id) : QString()) + QStringLiteral("&fromUid=") +
                   ZorvConfig::profileUid().value_or(QString()) + QStringLiteral("&fromShare=WX"));
}

void MineOrdersSnapshotController::shareQq() {
    spawn(ShareUtils::qqShareUrl());
}

void MineOrdersSnapshotController::shareWx(int scene) {
    const GoodsEntity g = _snapshot.value_or(GoodsEntity());
    spawn(ShareUtils::wxShareUrl(shareLink(), snapText(g.Title), snapText(g.Description),
                                 snapText(g.shareImage), scene));
}

MineOrdersSnapshotPage::MineOrdersSnapshotPage(MineOrdersSnapshotController* controller, QWidget* parent)
    : QWidget(parent), _c(controller) {
    setObjectName(QStringLiteral("mineOrdersSnapshotPage"));
    fillBackground(this, snos::page());
    _column = new QVBoxLayout(this);
    _column->setContentsMargins(0, 0, 0, 0);
    _column->setSpacing(0);
    _scroll = new QScrollArea(this);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setWidgetResizable(true);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _column->addWidget(_scroll, 1);
    if (!_c)
        return;
    connect(_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (_c)
            _c->listenToScroll(value, width());
    });
    follow(_c, this, [this] { rebuild(); });
    rebuild();
}

void MineOrdersSnapshotPage::rebuildTitle() {
    if (_titleRow) {
        _column->removeWidget(_titleRow);
        _titleRow->hide();
        _titleRow->deleteLater();
        _titleRow = nullptr;
    }
    auto* more = new QPushButton(QStringLiteral("···"));
    more->setObjectName(QStringLiteral("snapshotMore"));
    more->setFlat(true);
    more->setFixedSize(40, 32);
    connect(more, &QPushButton::clicked, this, [this] { openMore(); });
    const bool solid = _c && _c->titleState() == QLatin1String("1");
    const QString title = solid && _c->snapshot() ? snapText(_c->snapshot()->Title) : QString();
    _titleRow = publishTitleBar(title, more, [this] { closePanelPage(this); });
    _titleRow->setObjectName(solid ? QStringLiteral("snapshotTitleSolid")
                                   : QStringLiteral("snapshotTitleFloating"));
    _column->insertWidget(0, _titleRow);
}

void MineOrdersSnapshotPage::rebuild() {
    rebuildTitle();
    if (!_c)
        return;
    const int keep = _scroll->verticalScrollBar()->value();
    const GoodsEntity g = _c->snapshot().value_or(GoodsEntity());
    const int w = qMax(320, width());
    _builtWidth = width();
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("snapshotBody"));
    fillBackground(body, snos::page());
    auto* v = new QVBoxLayout(body);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(8);
    v->addWidget(snapPicture(snapText(g.Banner), w, w * 3 / 4));
    QVBoxLayout* in = nullptr;
    QWidget* card = order_widgets::section(&in, QStringLiteral("snapshotDetails"));
    const QString yen = QString(QChar(0xFFE5));
    if (_c->isFactory()) {
        in->addWidget(textLabel(snapText(g.Title), 16, snos::ink(), true));
        in->addWidget(order_widgets::line(
            QString(snapText(g.SpecName) + QLatin1Char(' ') + snapText(g.BuyNum) + QStringLiteral("件")),
            QString(yen + snapText(g.Price))));
        in->addWidget(order_widgets::line(QStringLiteral("+包装运输"), QString(yen + snapText(g.ShipPrice))));
        in->addWidget(order_widgets::line(QStringLiteral("实际共付款"), QString(yen + snapText(g.TotalPay))));
        in->addWidget(textLabel(snapText(g.mbr_FirstName), 14, snos::secondary()));
        in->addWidget(
            textLabel(QString(QStringLiteral("订单号: ") + snapText(g.BookNumber)), 13, snos::ink()));
        if (!snapText(g.EffectImage).isEmpty()) {
            QLabel* caption = textLabel(QStringLiteral("定制商品效果图（仅供参考）:"), 13, snos::ink());
            caption->setObjectName(QStringLiteral("snapshotEffectCaption"));
            in->addWidget(caption);
            in->addWidget(snapPicture(snapText(g.EffectImage), 223, 223), 0, Qt::AlignHCenter);
        }
    } else {
        const QString left = snapText(g.PriceLeft).isEmpty() ? QStringLiteral("0") : snapText(g.PriceLeft);
        const QString right =
            snapText(g.PriceRight).isEmpty() ? QStringLiteral("00") : snapText(g.PriceRight);
        QLabel* price = new QLabel;
        price->setObjectName(QStringLiteral("snapshotPrice"));
        price->setTextFormat(Qt::RichText);
        price->setText(
            QStringLiteral(
                "<span style=\"color:%1;font-weight:bold\"><span style=\"font-size:16px\">%2</span>"
                "<span style=\"font-size:24px\">%3</span><span style=\"font-size:12px\">.%4 "
                "</span></span>")
                .arg(snos::price.name(), yen, left.toHtmlEscaped(), right.toHtmlEscaped()));
        in->addWidget(price);
        in->addWidget(textLabel(snapText(g.Title), 16, snos::ink(), true));
        const QString spec = snapText(g.SpecText).isEmpty() ? snapText(g.Description) : snapText(g.SpecText);
        QLabel* info = textLabel(spec, 13, snos::secondary());
        info->setWordWrap(true);
        in->addWidget(info);
        auto* tags = new QHBoxLayout;
        tags->addWidget(
            textLabel(g.PreSale == QLatin1String("1") ? QStringLiteral("定制") : QStringLiteral("成品"), 11,
                      snos::primary));
        QLabel* tag = textLabel(snapshot_rules::tagText(g), 11, snos::primary);
        tag->setObjectName(QStringLiteral("snapshotTag"));
        tags->addWidget(tag);
        tags->addStretch(1);
        in->addLayout(tags);
        in->addWidget(textLabel(snapshot_rules::tipLine(g), 12, snos::muted()));
        QLabel* ship = textLabel(snapshot_rules::shippingLine(g), 12, snos::muted());
        ship->setObjectName(QStringLiteral("snapshotShipping"));
        in->addWidget(ship);
        const QString uid = snapText(g.Uid);
        auto* author = new posts::TapArea([uid] {
            navigation().toNamed(routeText(
                QStringLiteral("/painter/detail"),
                {{QStringLiteral("id"), uid},
                 {QStringLiteral("timeTag"), QString::number(QDateTime::currentMSecsSinceEpoch())}}));
        });
        author->setObjectName(QStringLiteral("snapshotAuthor"));
        author->setFixedHeight(66);
        auto* ah = new QHBoxLayout(author);
        ah->setContentsMargins(0, 0, 0, 0);
        ah->addWidget(textLabel(snapText(g.mbr_FirstName), 14, snos::ink()));
        ah->addStretch(1);
        ah->addWidget(textLabel(QStringLiteral("›"), 14, snos::secondary()));
        in->addWidget(author);
    }
    v->addWidget(card);
    const QStringList pictures = g.PicPath.value_or(QStringList());
    for (int i = 0; i < pictures.size(); ++i) {
        auto* tap = new posts::TapArea([pictures, i] {
            QVariantList all;
            for (const QString& p : pictures)
                all << p;
            navigation().toNamed(QStringLiteral("/PhotoScreen"),
                                 {{QStringLiteral("imgList"), all}, {QStringLiteral("index"), i}});
        });
        auto* th = new QVBoxLayout(tap);
        th->setContentsMargins(0, 0, 0, 0);
        th->addWidget(snapPicture(pictures[i], w, w));
        v->addWidget(tap);
    }
    v->addStretch(1);
    _scroll->setWidget(body);
    _scroll->verticalScrollBar()->setValue(keep);
}

void MineOrdersSnapshotPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (_c && width() != _builtWidth)
        rebuild();
}

void MineOrdersSnapshotPage::openMore() {
    const QPointer<MineOrdersSnapshotPage> self(this);
    showOrderSheet(this, {OrderSheetRow{QStringLiteral("分享"),
                                        {},
                                        false,
                                        [self] {
                                            if (self)
                                                self->openShare();
                                        },
                                        {}},
                          OrderSheetRow{QStringLiteral("取消"), {}, true, {}, {}}});
}

void MineOrdersSnapshotPage::openShare() {
    const QPointer<MineOrdersSnapshotController> c = _c;
    const auto row = [c](const QString& title, std::function<void(MineOrdersSnapshotController*)> act) {
        return OrderSheetRow{title,
                             {},
                             false,
                             [c, act] {
                                 if (c)
                                     act(c.data());
                             },
                             {}};
    };
    showOrderSheet(this,
                   {row(QStringLiteral("QQ好友"), [](MineOrdersSnapshotController* s) { s->shareQq(); }),
                    row(QStringLiteral("微信好友"), [](MineOrdersSnapshotController* s) { s->shareWx(1); }),
                    row(QStringLiteral("朋友圈"), [](MineOrdersSnapshotController* s) { s->shareWx(2); }),
                    row(QStringLiteral("QQ空间"), [](MineOrdersSnapshotController* s) { s->shareQq(); }),
                    OrderSheetRow{QStringLiteral("取消"), {}, true, {}, {}}});
}

} // namespace kavri
