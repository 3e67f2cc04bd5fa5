/*
 * Shows the goods of an order as its snapshot holds them, in one layout for factory orders and
 * another for ordinary goods. The controller fetches the snapshot once from onInit and calls
 * update(), on which the page builds its whole body anew. Scrolling takes a separate path:
 * listenToScroll turns the offset into a title state, and a change of it redraws just the bar
 * under the id "title". The bar lies on top of the scroll area outside the layout, so the page
 * places it by hand after building it and on each resize.
 */
#include "kavri_app/pages/home/mine/orders/snapshot/mine_orders_snapshot.h"

#include "kavri_app/component/util/image/image_helper.h"
#include "kavri_app/component/util/image/network_image_view.h"
#include "kavri_app/component/util/label.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/util/utils_helper.h"
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/component/widgets/form_widgets.h"
#include "kavri_app/component/widgets/tap_area.h"
#include "kavri_app/config/app_settings.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/framework/ui/panel_scope.h"
#include "kavri_app/pages/home/mine/orders/common/order_sheets.h"
#include "kavri_app/pages/home/mine/orders/common/order_widgets.h"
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

// ShipType "0" is courier delivery, where ShipFeeType "0" reads as free and any other value shows
// the price; with ShipPrice 8 the line starts "快递运输：¥" and goes on with that amount. ShipType "1"
// is online delivery. Other values give an empty line, for which the page still adds its label.
QString shippingLine(const GoodsEntity& g) {
    if (g.ShipType == QLatin1String("0"))
        return g.ShipFeeType == QLatin1String("0") ? QStringLiteral("快递运输：包邮")
                                                   : money::shownAsSentWith(u"快递运输：¥", g.ShipPrice);
    if (g.ShipType == QLatin1String("1"))
        return QStringLiteral("线上发货");
    return {};
}

// PreSale "0" means finished goods. Every other value, an empty one included, takes the
// made-to-order sentence with CompleteTime set into it.
QString tipLine(const GoodsEntity& g) {
    if (g.PreSale == QLatin1String("0"))
        return QStringLiteral("此商品为成品商品，购买后请耐心等待商家发货。");
    return QString(QStringLiteral("此商品为定制商品，购买后预计") + ValueUtil::shownText(g.CompleteTime) +
                   QStringLiteral("完成。"));
}

// Returns exactly two badges, the product type first and the tag second. rebuild() names the
// widgets by that position, so the order must hold. PreSale "1" takes the virtual tag with its own
// text and border colours; other values take the physical one.
QList<commerce::Badge> badges(const GoodsEntity& g) {
    QList<commerce::Badge> out{commerce::productTypeBadge(g.PreSale)};
    if (g.PreSale == QLatin1String("1"))
        out << commerce::virtualTagBadge(g.Tags, g.TagsColor, g.TagsBgColor, g.TagsBorderColor);
    else
        out << commerce::physicalTagBadge(g.Tags, g.TagsBgColor);
    return out;
}

// The header picture is three quarters as high as it is wide, and the bar turns solid 60 pixels
// before that height is scrolled. At width 400 this is 300 - 60 = 240: offset 239 gives "0" and
// 240 gives "1". The 3/4 has to match the 0.75 ratio used for the banner in rebuild().
QString titleState(int offset, int windowWidth) {
    return offset >= windowWidth * 3 / 4 - 60 ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace snapshot_rules

namespace {

namespace snos = mine_orders_style;

// Initialising this object registers the page with its controller factory; nothing else in the
// file refers to it.
const PageRegistered kMineOrdersSnapshotPage =
    registerPage<MineOrdersSnapshotPage, MineOrdersSnapshotController>(
        PageName::MineOrdersSnapshotPage, BindingName::MineOrdersSnapshotBinding,
        &MineOrdersSnapshotController::fromRoute, ControllerScope::PerDetail);

QWidget* snapPicture(const QString& path, int width, int height) {
    if (path.isEmpty()) { // nothing to ask the image host for: an empty frame of the same size
        auto* frame = new QWidget;
        fillBackground(frame, snos::field());
        frame->setFixedSize(width, height);
        return frame;
    }
    LoadStateBuilder states;
    states.width = width;
    states.height = height;
    // The picture is requested at twice its drawn width, so a 223 pixel frame asks for 446.
    auto* view = new NetworkImageView(ImageSource(cards::pictureAddress(path), 1, width * 2), states);
    view->setFixedSize(width, height);
    return view;
}

// A picture across the page's width at a fixed aspect ratio, so it follows the width the
// scroll view leaves it (with or without its scroll bar).
class SnapshotPictureFrame final : public QWidget {
public:
    // Takes the aspect as height divided by width: 0.75 for the banner, 1.0 for the square goods
    // pictures. decodeWidth sizes the request and the loading state, not the widget, whose width
    // comes from the layout.
    SnapshotPictureFrame(const QString& path, double ratio, int decodeWidth) : _ratio(ratio) {
        QSizePolicy p(QSizePolicy::Expanding, QSizePolicy::Preferred);
        p.setHeightForWidth(true);
        setSizePolicy(p);
        if (path.isEmpty()) {
            fillBackground(this, snos::field());
            // Leaves _view null, so an empty path keeps a plain background that still takes up its
            // proportional height.
            return;
        }
        LoadStateBuilder states;
        states.width = decodeWidth;
        states.height = int(decodeWidth * ratio);
        _view =
            new NetworkImageView(ImageSource(cards::pictureAddress(path), 1, decodeWidth * 2), states, this);
    }
    bool hasHeightForWidth() const override { return true; }
    // The layout asks this for the height at the width it grants: ratio 0.75 at 400 gives 300, and
    // at 401 the 300.75 is cut to 300.
    int heightForWidth(int width) const override { return int(width * _ratio); }
    // 420 is just a preferred width; the Expanding policy lets the frame grow beyond it.
    QSize sizeHint() const override { return {420, heightForWidth(420)}; }

protected:
    // The frame has no layout of its own, so the image is fitted to the new size here. Without
    // this it would keep its old geometry.
    void resizeEvent(QResizeEvent*) override {
        if (_view)
            _view->setGeometry(rect());
    }

private:
    double _ratio;
    NetworkImageView* _view = nullptr;
};

// A round avatar of `side` pixels; the default head when the snapshot names none.
QWidget* snapAvatar(const QString& path, int side) {
    AvatarOptions o;
    o.width = o.height = side;
    // Half the side makes the avatar a circle. Dividing by 2.0 keeps the fraction, so a side of 33
    // would give 16.5 and not 16.
    o.cir = side / 2.0;
    QWidget* avatar = ImageHelper::avatar(path.isEmpty() ? QString() : cards::pictureAddress(path), o);
    avatar->setObjectName(QStringLiteral("snapshotAvatar"));
    return avatar;
}

// A factory row: what was paid for at the left and its amount in the price colour at the
// right, or beside it when `after` takes the right.
QWidget* snapAmountRow(const QString& label, const QString& amount, QWidget* after = nullptr) {
    // The layout belongs to the row, so `after` becomes a child of the row once added and is
    // deleted with it.
    auto* row = new QWidget;
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(8);
    h->addWidget(textLabel(label, 13, snos::label));
    if (!after)
        h->addStretch(1);
    h->addWidget(textLabel(amount, 13, snos::price));
    if (after) {
        h->addStretch(1);
        h->addWidget(after);
    }
    return row;
}

} // namespace

// Both ids come from the route and are what the snapshot is asked for. The factory layout needs
// isFactory to be exactly "1"; any other text selects the ordinary one.
MineOrdersSnapshotController::MineOrdersSnapshotController(const RouteInfo& route)
    : _gid(routeParameter(route, QStringLiteral("id"))), _oid(routeParameter(route, QStringLiteral("oid"))),
      _factory(routeParameter(route, QStringLiteral("isFactory")) == QLatin1String("1")) {}

std::unique_ptr<MineOrdersSnapshotController>
MineOrdersSnapshotController::fromRoute(const RouteInfo& route) {
    return std::make_unique<MineOrdersSnapshotController>(route);
}

void MineOrdersSnapshotController::onInit() {
    // Starts the load without waiting for it, so the page can be drawn before the answer arrives;
    // rebuild() then works on an empty GoodsEntity.
    spawn(pullData());
}

// Loads the snapshot and tells the page. The controller can be destroyed while the request is out,
// so a QPointer is taken before the co_await and members are touched afterwards through it alone.
QCoro::Task<void> MineOrdersSnapshotController::pullData() {
    const QPointer<MineOrdersSnapshotController> self(this);
    feedback().showLoading(QStringLiteral("加载中"));
    std::optional<GoodsEntity> answer = co_await ordersApi().getOrderGoodsSnapshot(_gid, _oid);
    // Comes before the test of self, so that the loading notice also goes away when the controller
    // was destroyed in the meantime.
    feedback().dismissLoading();
    if (!self)
        co_return;
    // An empty answer is stored too and still counts as loaded. Both fields are set before
    // update(), so whoever reacts to it sees them in agreement.
    self->_snapshot = std::move(answer);
    self->_loaded = true;
    self->update();
}

void MineOrdersSnapshotController::listenToScroll(int offset, int windowWidth) {
    const QString next = snapshot_rules::titleState(offset, windowWidth);
    // The scroll bar reports every small move, while the bar's look changes just at the threshold.
    // Returning here avoids building a new title row for each step of a scroll.
    if (next == _titleState)
        return;
    _titleState = next;
    // The id must be the same text that the page's constructor gives to follow(); with another one
    // the bar would no longer react.
    update({QStringLiteral("title")});
}

posts::ShareContent MineOrdersSnapshotController::shareContent() const {
    // Before the load, or when it brought nothing, the content is made from an empty goods entity
    // and so carries no data of its own.
    const GoodsEntity g = _snapshot.value_or(GoodsEntity());
    // The values are matched to the fields of ShareContent by position, so their order matters:
    // page kind, id, title, description, picture.
    return {ShareUtils::kGoods, ValueUtil::shownText(g.id), ValueUtil::shownText(g.Title),
            ValueUtil::shownText(g.Description), ValueUtil::shownText(g.shareImage)};
}

// Takes path and id from shareContent(), so link and share sheet name the same goods, and adds the
// signed-in user's id.
QString MineOrdersSnapshotController::shareLink() const {
    const posts::ShareContent c = shareContent();
    return ShareUtils::shareLink(c.pagePath, c.id, cards::signedInUid());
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
    // Without a controller there is nothing to follow or scroll, but the bar is still built so
    // that its back button can close the page.
    if (!_c) {
        rebuildTitle();
        return;
    }
    // Hands over the page's own width with the offset, because the threshold is a share of the
    // width and must move with the window.
    connect(_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (_c)
            _c->listenToScroll(value, width());
    });
    // A scroll past the header changes only the bar.
    follow(_c, this, [this] { rebuild(); });
    follow(
        _c, this, [this] { rebuildTitle(); }, QStringLiteral("title"));
}

// Over the header the round back and "more" buttons float on the picture; once the header has
// scrolled away the bar turns solid with the goods' title between black icons.
void MineOrdersSnapshotPage::rebuildTitle() {
    // deleteLater() keeps the old row alive until control is back in the event loop, so it is
    // hidden at once to keep it from showing together with its successor.
    if (_titleRow) {
        _titleRow->hide();
        _titleRow->deleteLater();
        _titleRow = nullptr;
    }
    // The buttons' callbacks hold the page through a QPointer and do nothing once it is gone.
    const QPointer<MineOrdersSnapshotPage> self(this);
    const auto back = [self] {
        if (self)
            closePanelPage(self);
    };
    const auto more = [self] {
        if (self)
            self->openMore();
    };
    // Solid requires a controller, which is why the branch below may use _c without another test.
    const bool solid = _c && _c->titleState() == QLatin1String("1");
    if (solid) {
        auto* moreButton = new TapArea(more);
        moreButton->setCursor(Qt::PointingHandCursor);
        auto* mh = new QHBoxLayout(moreButton);
        mh->setContentsMargins(0, 0, 0, 0);
        mh->addWidget(UtilsHelper::customActMoreBlackBt());
        moreButton->setObjectName(QStringLiteral("snapshotMore"));
        // While no snapshot is there the solid bar has an empty title.
        const QString title = _c->snapshot() ? ValueUtil::shownText(_c->snapshot()->Title) : QString();
        _titleRow = publishTitleBar(title, moreButton, back);
        _titleRow->setObjectName(QStringLiteral("snapshotTitleSolid"));
        fillBackground(_titleRow, snos::card());
    } else {
        _titleRow = new QWidget;
        _titleRow->setObjectName(QStringLiteral("snapshotTitleFloating"));
        auto* h = new QHBoxLayout(_titleRow);
        h->setContentsMargins(4, 0, 4, 0);
        h->addWidget(UtilsHelper::customBackBt(back), 0, Qt::AlignVCenter);
        h->addStretch(1);
        auto* moreButton = new TapArea(more);
        moreButton->setObjectName(QStringLiteral("snapshotMore"));
        moreButton->setCursor(Qt::PointingHandCursor);
        auto* mh = new QHBoxLayout(moreButton);
        mh->setContentsMargins(0, 0, 0, 0);
        mh->addWidget(UtilsHelper::customMoreVertBt());
        h->addWidget(moreButton, 0, Qt::AlignVCenter);
    }
    // The row becomes a child of the page but is not put into its layout, so it covers the top of
    // the picture without pushing it down. A child added to a visible parent stays hidden until
    // show(), which comes last, after the row has its place.
    _titleRow->setParent(this);
    placeTitle();
    _titleRow->show();
}

// Gives the row the page's full width at the top and lifts it above the scroll area, which would
// otherwise cover it. It has to be called after each new row and each change of size, as no layout
// does this.
void MineOrdersSnapshotPage::placeTitle() {
    if (!_titleRow)
        return;
    _titleRow->setGeometry(0, 0, width(), snos::snapshotBar);
    _titleRow->raise();
}

// Replaces the whole body, so no widget in it may be remembered between calls. The banner comes
// first, then one card in the factory or the ordinary layout, then the goods pictures.
void MineOrdersSnapshotPage::rebuild() {
    if (!_c)
        return;
    // Read before the old body is replaced, since the new one changes the scroll range; it is set
    // again as the last step.
    const int keep = _scroll->verticalScrollBar()->value();
    const GoodsEntity g = _c->snapshot().value_or(GoodsEntity());
    // w sizes the picture requests and is at least 320, even while the page is still narrower.
    // _builtWidth keeps the real width: built at 100, the page asks for pictures by 320 but
    // remembers 100, so growing to 400 is noticed as a change in resizeEvent.
    const int w = qMax(320, width());
    _builtWidth = width();
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("snapshotBody"));
    fillBackground(body, snos::page());
    auto* v = new QVBoxLayout(body);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(8);
    v->addWidget(new SnapshotPictureFrame(ValueUtil::shownText(g.Banner), 0.75, w));
    QVBoxLayout* in = nullptr;
    QWidget* card = order_widgets::section(&in, QStringLiteral("snapshotDetails"));
    if (_c->isFactory()) {
        in->addWidget(textLabel(ValueUtil::shownText(g.Title), 16, snos::ink(), true));
        // The label joins the spec name, a space and the number bought with its unit 件; the unit
        // price stands at the right.
        in->addWidget(snapAmountRow(QString(ValueUtil::shownText(g.SpecName) + QLatin1Char(' ') +
                                            counts::shownWith(u"", g.BuyNum, u"件")),
                                    money::shownAsSentWith(u"￥", g.Price)));
        in->addWidget(snapAmountRow(QStringLiteral("+包装运输"), money::shownAsSentWith(u"￥", g.ShipPrice)));
        // The seller stands at the right of what was paid.
        auto* seller = new QWidget;
        seller->setObjectName(QStringLiteral("snapshotSeller"));
        auto* sh = new QHBoxLayout(seller);
        sh->setContentsMargins(0, 0, 0, 0);
        sh->setSpacing(6);
        sh->addWidget(snapAvatar(ValueUtil::shownText(g.mbr_face), 32));
        sh->addWidget(textLabel(ValueUtil::shownText(g.mbr_FirstName), 17, snos::secondary()));
        in->addWidget(
            snapAmountRow(QStringLiteral("实际共付款"), money::shownAsSentWith(u"￥", g.TotalPay), seller));
        in->addWidget(textLabel(QString(QStringLiteral("订单号: ") + ValueUtil::shownText(g.BookNumber)), 13,
                                snos::ink()));
        // Caption and picture belong together: without an effect picture neither is added, so no
        // empty frame appears.
        if (!ValueUtil::shownText(g.EffectImage).isEmpty()) {
            QLabel* caption = textLabel(QStringLiteral("定制商品效果图（仅供参考）:"), 13, snos::ink());
            caption->setObjectName(QStringLiteral("snapshotEffectCaption"));
            in->addWidget(caption);
            in->addWidget(snapPicture(ValueUtil::shownText(g.EffectImage), 223, 223), 0, Qt::AlignHCenter);
        }
    } else {
        // The price in its split form drawn apart; one that is no amount shows none.
        const std::optional<money::SplitParts> parts =
            money::shownParts(g.PriceLeft, g.PriceRight, QStringLiteral("0"), QStringLiteral("00"));
        // The label is added even when there are no price parts; it then has no text.
        QLabel* price = new Label;
        price->setObjectName(QStringLiteral("snapshotPrice"));
        // The price is set as HTML, so both parts are escaped before they go in; a character such
        // as < would otherwise be read as markup. The three-argument arg() fills its places in one
        // pass, so a part containing % is not replaced again. Parts 12 and 50 read ￥12.50, with
        // the 12 largest.
        price->setTextFormat(Qt::RichText);
        if (parts)
            price->setText(
                QStringLiteral(
                    "<span style=\"color:%1;font-weight:bold\"><span style=\"font-size:16px\">￥</span>"
                    "<span style=\"font-size:24px\">%2</span><span style=\"font-size:12px\">.%3 "
                    "</span></span>")
                    .arg(snos::price.name(), parts->yuanPart.toHtmlEscaped(),
                         parts->fenPart.toHtmlEscaped()));
        in->addWidget(price);
        in->addWidget(textLabel(ValueUtil::shownText(g.Title), 16, snos::ink(), true));
        // The chosen spec's text is preferred, and the general description stands in when it is
        // empty.
        const QString spec = ValueUtil::shownText(g.SpecText).isEmpty() ? ValueUtil::shownText(g.Description)
                                                                        : ValueUtil::shownText(g.SpecText);
        QLabel* info = textLabel(spec, 13, snos::secondary());
        info->setWordWrap(true);
        in->addWidget(info);
        auto* tags = new QHBoxLayout;
        tags->setSpacing(6);
        const QList<commerce::Badge> shown = snapshot_rules::badges(g);
        for (int i = 0; i < shown.size(); ++i) {
            auto* badge = new commerce::BadgeView(shown[i]);
            // Position 0 is the product type, as badges() returns it first.
            badge->setObjectName(i == 0 ? QStringLiteral("snapshotType") : QStringLiteral("snapshotTag"));
            tags->addWidget(badge);
        }
        tags->addStretch(1);
        in->addLayout(tags);
        in->addWidget(textLabel(snapshot_rules::tipLine(g), 12, snos::muted()));
        QLabel* ship = textLabel(snapshot_rules::shippingLine(g), 12, snos::muted());
        ship->setObjectName(QStringLiteral("snapshotShipping"));
        in->addWidget(ship);
        // Copied for the callback below, because g is a local of this method and is gone by the
        // time of a tap.
        const QString uid = ValueUtil::shownText(g.Uid);
        auto* author = new TapArea([uid] {
            navigation().toNamed(routeText(
                QStringLiteral("/painter/detail"),
                {{QStringLiteral("id"), uid},
                 {QStringLiteral("timeTag"), QString::number(QDateTime::currentMSecsSinceEpoch())}}));
        });
        author->setObjectName(QStringLiteral("snapshotAuthor"));
        author->setCursor(Qt::PointingHandCursor);
        author->setFixedHeight(66);
        auto* ah = new QHBoxLayout(author);
        ah->setContentsMargins(0, 0, 0, 0);
        ah->setSpacing(10);
        ah->addWidget(snapAvatar(ValueUtil::shownText(g.mbr_face), 42));
        ah->addWidget(textLabel(ValueUtil::shownText(g.mbr_FirstName), 14, snos::ink()));
        ah->addStretch(1);
        ah->addWidget(textLabel(QStringLiteral("›"), 14, snos::secondary()));
        in->addWidget(author);
    }
    v->addWidget(card);
    // A missing picture list counts as an empty one, and the loop then adds nothing.
    const QStringList pictures = g.PicPath.value_or(QStringList());
    for (int i = 0; i < pictures.size(); ++i) {
        // The tap keeps its own copy of the list and its index, so it does not depend on this
        // method's locals. The viewer gets the full list and a start position counted from 0:
        // tapping the second of three pictures passes all three and index 1.
        auto* tap = new TapArea([pictures, i] {
            QVariantList all;
            for (const QString& p : pictures)
                all << p;
            navigation().toNamed(QStringLiteral("/PhotoScreen"),
                                 {{QStringLiteral("imgList"), all}, {QStringLiteral("index"), i}});
        });
        auto* th = new QVBoxLayout(tap);
        th->setContentsMargins(0, 0, 0, 0);
        th->addWidget(new SnapshotPictureFrame(pictures[i], 1.0, w));
        v->addWidget(tap);
    }
    // Takes up spare height, so a short page keeps its content at the top instead of spreading it
    // out.
    v->addStretch(1);
    // The scroll area takes ownership of the new body and deletes the previous one, including the
    // widgets and callbacks inside it.
    _scroll->setWidget(body);
    _scroll->verticalScrollBar()->setValue(keep);
}

void MineOrdersSnapshotPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeTitle();
    // A change of height alone just places the bar again. A new width builds the body anew,
    // because the pictures are requested by that width; the comparison also skips the work when
    // the width is the one already built for.
    if (_c && width() != _builtWidth)
        rebuild();
}

// Opens the sheet of the "more" button, which is the same for the floating and the solid bar.
// Sharing starts from the row's callback, and the page may be closed before that, hence the
// QPointer.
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
    // The content is put together when the share sheet opens, from the snapshot held at that
    // moment. Without a controller no sheet is shown.
    if (_c)
        posts::showShareSheet(this, _c->shareContent());
}

} // namespace kavri

#include "moc_mine_orders_snapshot.cpp"
