/*
 * Shows one crowdfunding order and offers the signed-in party its next step. Whenever the
 * controller reports a change, the scrolled body and the bottom bar are thrown away and built
 * again from its state, so widgets hold no state of their own that must be kept in step. The
 * section builders read the loaded order without checking for it, and rebuild calls them only once
 * it is there. Taps go to the controller as spawned coroutines or open a dialog first, and the
 * resulting change comes back through the next rebuild. The "more" button stands outside this
 * cycle: it is built once and only moved, shown or hidden.
 */
#include "kavri_app/pages/home/chowk/crowdfunding/order_detail/crowdfunding_order_detail_view.h"

#include "kavri_app/component/dialogs/address_dialogs.h"
#include "kavri_app/component/dialogs/confirm_dialogs.h"
#include "kavri_app/component/dialogs/ship_diy_dialog.h"
#include "kavri_app/component/title_bar.h"
#include "kavri_app/component/util/image/image_helper.h"
#include "kavri_app/component/util/layout_util.h"
#include "kavri_app/component/util/selectable_label.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/util/utils_helper.h"
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/component/widgets/long_text.h"
#include "kavri_app/component/widgets/placeholder_views.h"
#include "kavri_app/component/widgets/small_controls.h"
#include "kavri_app/component/widgets/tap_area.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/json/json.h"
#include "kavri_app/pages/home/chowk/crowdfunding/crowd_fund_order/crowd_order_widgets.h"
#include "kavri_app/pages/home/chowk/crowdfunding/order_detail/crowdfunding_order_detail_logic.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/theme/crowd_order_style.h"
#include "kavri_app/utils/money.h"
#include "kavri_app/utils/route_builder.h"
#include "kavri_app/utils/value_util.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace kavri {

namespace {

namespace cas = crowd_order_style;

// Ties page, controller and binding together in one registration. The controller comes from
// fromRoute, which reads the book number out of the route's id, and is scoped to each opened
// detail.
const PageRegistered kCrowdOrderDetailPage =
    registerPage<CrowdfundingOrderDetailView, CrowdfundingOrderDetailLogic>(
        PageName::CrowdfundingOrderDetailView, BindingName::CrowdfundingOrderDetailBinding,
        &CrowdfundingOrderDetailLogic::fromRoute, ControllerScope::PerDetail);

// Returns the box and hands its layout out through inner, which must not be null. The box has no
// parent yet; the caller's layout takes it over when it is added.
QWidget* orderSection(QVBoxLayout** inner) {
    auto* box = new QWidget;
    fillBackground(box, cas::card());
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(16, 12, 16, 12);
    v->setSpacing(8);
    *inner = v;
    return box;
}

// A grey label at the left, its value at the right, and an optional link after it.
QWidget* factLine(const QString& label, const QString& value, const QString& name, QWidget* link = nullptr) {
    auto* row = new QWidget;
    row->setObjectName(name);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(textLabel(label, 13, cas::muted()));
    h->addStretch(1);
    QLabel* v = textLabel(value, 13, cas::ink());
    // The value gets its own object name derived from the row's: "orderTime" gives
    // "orderTimeValue", so row and value can be found separately.
    v->setObjectName(QString(name + QStringLiteral("Value")));
    h->addWidget(v);
    if (link)
        h->addWidget(link);
    return row;
}

// text is what the link reads, what is the text that gets copied. The latter is captured by value,
// since the link lives longer than the caller's strings.
QWidget* copyLink(const QString& text, const QString& what, const QString& name) {
    auto* link = new TapArea([what] { UtilsHelper::doCopy(what); });
    link->setObjectName(name);
    link->setCursor(Qt::PointingHandCursor);
    auto* h = new QHBoxLayout(link);
    h->setContentsMargins(4, 0, 0, 0);
    h->addWidget(textLabel(text, 13, cas::link));
    return link;
}

// Takes uid and name as route text, and serves both the other party's contact button and the
// customer service entry.
QString crowdChatRoute(const QString& uid, const QString& name) {
    return routeText(QStringLiteral("/message/chat"),
                     {{QStringLiteral("uid"), uid}, {QStringLiteral("pName"), name}});
}

// The delivered pictures, three square cells a row, each opening the viewer at its place.
class DeliveredPictures final : public QWidget {
public:
    // Height follows width here, so the size policy must say so; otherwise a layout would not ask
    // heightForWidth and would fall back on the size hint.
    explicit DeliveredPictures(const QStringList& urls) : _urls(urls) {
        setObjectName(QStringLiteral("deliveredPictures"));
        QSizePolicy p(QSizePolicy::Expanding, QSizePolicy::Preferred);
        p.setHeightForWidth(true);
        setSizePolicy(p);
        // Complete before the cells are made, because each cell's callback copies the whole list
        // together with its own index for the viewer.
        QVariantList all;
        for (const QString& u : urls)
            all << cards::pictureAddress(u);
        for (int i = 0; i < urls.size(); ++i) {
            auto* cell = new TapArea(
                [all, i] {
                    navigation().toNamed(QStringLiteral("/PhotoScreen"),
                                         {{QStringLiteral("imgList"), all}, {QStringLiteral("index"), i}});
                },
                this);
            cell->setObjectName(QStringLiteral("deliveredPicture"));
            cell->setCursor(Qt::PointingHandCursor);
            auto* v = new QVBoxLayout(cell);
            v->setContentsMargins(0, 0, 0, 0);
            v->addWidget(ImageHelper::loadCirImage(cards::pictureAddress(urls[i]), 10, {.targetWidth = 240}));
            _cells << cell;
        }
    }
    bool hasHeightForWidth() const override { return true; }
    // Adding 2 before dividing rounds up: 7 pictures give 9 / 3 = 3 rows, thus 3 sides and 2 gaps.
    // No pictures need their own case, or the gap count would be -1 and the height negative.
    int heightForWidth(int width) const override {
        const int rows = int((_cells.size() + 2) / 3);
        return rows == 0 ? 0 : rows * side(width) + (rows - 1) * cas::gridGap;
    }
    // A width of 330 is merely the starting proposal; the height beside it comes from the same
    // formula as the real one.
    QSize sizeHint() const override { return {330, heightForWidth(330)}; }

protected:
    // Places the cells by hand, as they are in no layout. Cell 4 lands in column 4 % 3 = 1 and row
    // 4 / 3 = 1. The side must come from the same function as in heightForWidth, or the last row
    // would not fit the height that was asked for.
    void resizeEvent(QResizeEvent*) override {
        const int s = side(width());
        for (int i = 0; i < _cells.size(); ++i)
            _cells[i]->setGeometry((i % 3) * (s + cas::gridGap), (i / 3) * (s + cas::gridGap), s, s);
    }

private:
    // Three to a row, never larger than a thumbnail on a wide window.
    static int side(int width) { return std::clamp((width - 2 * cas::gridGap) / 3, 0, 160); }
    QStringList _urls;
    QList<QWidget*> _cells;
};

} // namespace

// Builds the fixed frame of title, scroll area and bar; everything that depends on the order is
// left to rebuild.
CrowdfundingOrderDetailView::CrowdfundingOrderDetailView(CrowdfundingOrderDetailLogic* logic, QWidget* parent)
    : QWidget(parent), _logic(logic) {
    setObjectName(QStringLiteral("crowdOrderDetailView"));
    fillBackground(this, cas::page());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    _title = new TitleBar(QStringLiteral("订单详情"), this);
    // A child of the title bar but in no layout, so its position is set by placeMore alone.
    _more = new QPushButton(QStringLiteral("⋮"), _title);
    _more->setObjectName(QStringLiteral("moreButton"));
    _more->setFlat(true);
    _more->setFixedSize(40, 40);
    _more->setFont(pixelFont(20, true));
    _more->setCursor(Qt::PointingHandCursor);
    connect(_more, &QPushButton::clicked, this, &CrowdfundingOrderDetailView::bottomConfirm);
    column->addWidget(_title);
    _scroll = new QScrollArea(this);
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    column->addWidget(_scroll, 1);
    _bar = new QWidget(this);
    _bar->setObjectName(QStringLiteral("orderBar"));
    fillBackground(_bar, cas::card());
    auto* barLayout = new QHBoxLayout(_bar);
    barLayout->setContentsMargins(16, 6, 16, 6);
    column->addWidget(_bar);
    // Without a controller no change would ever trigger a build, so the page is built once
    // directly: an empty body, no bar and no "more" button.
    if (_logic)
        follow(_logic, this, [this] { rebuild(); });
    else
        rebuild();
}

// The title's width changes with the window, and no layout moves the button along.
void CrowdfundingOrderDetailView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeMore();
}

// The "more" sheet is the backer's: shown before the order is there (the viewer counts as the
// backer until then), and hidden once the order names someone else.
void CrowdfundingOrderDetailView::placeMore() {
    const bool loaded = _logic && _logic->orderDetail();
    _more->setVisible(_logic && (!loaded || _logic->isBacker()));
    // Keeps 6 pixels to the right edge and centres vertically: in a title 400 wide, the 40 wide
    // button starts at 354. The lower bound of 0 holds it inside a very narrow title. Raising
    // keeps it above the title's other children.
    _more->move(std::max(0, _title->width() - _more->width() - 6), (_title->height() - _more->height()) / 2);
    _more->raise();
}

// Three states: an order gives its sections, a failed load gives the failure view with a retry,
// and a first load still out gives an empty body. A reload does not blank the page, because the
// controller keeps the old order until the answer is in.
void CrowdfundingOrderDetailView::rebuild() {
    placeMore();
    // Read before the body is exchanged, since the scroll bar then takes its range from the new
    // one. The value is put back at the end, where the bar limits it to what the new body allows.
    const int kept = _scroll->verticalScrollBar()->value();
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("orderBody"));
    fillBackground(body, cas::page());
    auto* v = new QVBoxLayout(body);
    v->setContentsMargins(0, 8, 0, 16);
    v->setSpacing(8);
    if (_logic && _logic->orderDetail()) {
        // A reference into the controller, good for this call only: the next load replaces the
        // order behind it.
        const DetailCrowdOrderModel& d = *_logic->orderDetail();
        if (d.crowd)
            v->addWidget(crowdCampaignHeader(ValueUtil::shownText(d.crowd->Banner),
                                             ValueUtil::shownText(d.crowd->Title),
                                             ValueUtil::shownText(d.crowd->id)));
        v->addWidget(otherParty());
        v->addWidget(tierCard());
        v->addWidget(facts());
        if (showsCrowdDelivery(d))
            v->addWidget(delivery());
    } else if (_logic && _logic->failed()) {
        // The retry may be tapped after the controller is gone, so the callback holds a weak
        // pointer and not this.
        const QPointer<CrowdfundingOrderDetailLogic> logic(_logic);
        v->addWidget(new RecordFailureView(QStringLiteral("加载失败"), [logic] {
            if (logic)
                spawn(logic->detailCrowdsOrders());
        }));
    }
    v->addStretch(1);
    // The old body may hold the button whose tap led here: it goes after that event.
    if (QWidget* old = _scroll->takeWidget()) {
        // takeWidget gives the old body's ownership to the caller, so without the deferred delete
        // here each rebuild would leave one behind.
        old->hide();
        old->setParent(nullptr);
        old->deleteLater();
    }
    _scroll->setWidget(body);
    _scroll->verticalScrollBar()->setValue(kept);
    rebuildBar();
}

// Needs a loaded order. If the detail has no order record, an empty one stands in and the section
// shows empty texts in place of failing.
QWidget* CrowdfundingOrderDetailView::otherParty() {
    const CrowdOrder order = _logic->orderDetail()->order.value_or(CrowdOrder{});
    // The initiator sees the backer; the backer, and anyone else, the initiator.
    const bool seller = _logic->isSeller();
    // The three choices must use the same condition, or the name of one party would appear with
    // the picture or the chat of the other.
    const QString uid = ValueUtil::shownText(seller ? order.buyerUid : order.sellerUid);
    const QString name = ValueUtil::shownText(seller ? order.buyerFirstName : order.sellerFirstName);
    const QString face = ValueUtil::shownText(seller ? order.buyerFace : order.sellerFace);
    QVBoxLayout* v = nullptr;
    QWidget* box = orderSection(&v);
    box->setObjectName(QStringLiteral("otherParty"));
    auto* h = new QHBoxLayout;
    h->setSpacing(10);
    h->addWidget(crowdMemberAvatar(face, uid, 40, box));
    QLabel* label = textLabel(name, 14, cas::ink(), true, box);
    label->setObjectName(QStringLiteral("otherPartyName"));
    h->addWidget(label, 1);
    // A member who is neither party sees the initiator's name but gets no contact button.
    if (_logic->party() != CrowdParty::Other) {
        QPushButton* contact = crowdOutlinedButton(QStringLiteral("联系TA"), false, box);
        contact->setObjectName(QStringLiteral("contactButton"));
        // Captures the two texts and not the order, which may have been replaced by the time of
        // the tap.
        connect(contact, &QPushButton::clicked, this,
                [uid, name] { navigation().toNamed(crowdChatRoute(uid, name)); });
        h->addWidget(contact);
    }
    v->addLayout(h);
    return box;
}

// Shows the tier with its price and, below it, what was really paid. The two amounts come from
// different records: the price from the tier, the payment from the order.
QWidget* CrowdfundingOrderDetailView::tierCard() {
    const DetailCrowdOrderModel& d = *_logic->orderDetail();
    const CrowdOrder order = d.order.value_or(CrowdOrder{});
    const CrowdOrderTiers tier = d.tiers.value_or(CrowdOrderTiers{});
    // With "1" the order has no fixed tier price to show, so the paid amount takes its place, and
    // description, picture and shipping time are left out.
    const bool free = ValueUtil::shownText(order.IsConsignment) == QLatin1String("1");
    QVBoxLayout* v = nullptr;
    QWidget* box = orderSection(&v);
    box->setObjectName(QStringLiteral("tierCard"));
    auto* line = new QHBoxLayout;
    line->addWidget(textLabel(ValueUtil::shownText(tier.Title), 14, cas::ink(), true, box));
    line->addWidget(
        textLabel(QString(QStringLiteral("x") + ValueUtil::shownText(tier.BuyNum)), 13, cas::muted(), box));
    line->addStretch(1);
    QLabel* price = textLabel(money::shownAsSentWith(u"¥", free ? order.TotalPay : tier.Price), 14,
                              cas::ink(), true, box);
    price->setObjectName(QStringLiteral("tierPrice"));
    line->addWidget(price);
    v->addLayout(line);
    if (!free) {
        // A tier's description may be many screens: laid out a screen at first and once per width.
        auto* description = new LongText(ValueUtil::shownText(tier.Description), box);
        description->setObjectName(QStringLiteral("tierDescription"));
        description->setFont(pixelFont(13));
        // The colour goes in through a copy of the widget's own palette, so that its other roles
        // stay as they were.
        QPalette ink = description->palette();
        ink.setColor(QPalette::WindowText, cas::secondary());
        description->setPalette(ink);
        v->addWidget(description);
        const QString banner = ValueUtil::shownText(tier.Banner);
        // An empty address adds no picture at all, so no blank 60 by 60 square is left in the
        // card.
        if (!banner.isEmpty()) {
            QWidget* picture =
                ImageHelper::loadCirImage(cards::pictureAddress(banner), 4, {.targetWidth = 120});
            picture->setFixedSize(60, 60);
            v->addWidget(picture);
        }
        v->addWidget(
            textLabel(QString(QStringLiteral("预计发货时间 ") + ValueUtil::shownText(tier.StartTimeTitle) +
                              QLatin1Char(' ') + ValueUtil::shownText(tier.ShipTitle)),
                      12, cas::muted(), box));
    }
    auto* paid = new QHBoxLayout;
    paid->addWidget(textLabel(QStringLiteral("实付金额"), 14, cas::ink(), true, box));
    paid->addStretch(1);
    QLabel* total = textLabel(money::shownAsSentWith(u"¥", order.TotalPay), 15, cas::active, true, box);
    total->setObjectName(QStringLiteral("paidAmount"));
    paid->addWidget(total);
    v->addLayout(paid);
    return box;
}

// The book number is fetched once and used for the line and its copy link, so what is copied
// equals what is shown. A time that was not sent leaves its value empty while the line stays.
QWidget* CrowdfundingOrderDetailView::facts() {
    const CrowdOrder order = _logic->orderDetail()->order.value_or(CrowdOrder{});
    QVBoxLayout* v = nullptr;
    QWidget* box = orderSection(&v);
    box->setObjectName(QStringLiteral("orderFacts"));
    const QString number = ValueUtil::shownText(order.BookNumber);
    v->addWidget(factLine(QStringLiteral("订单编号"), number, QStringLiteral("bookNumber"),
                          copyLink(QStringLiteral(" 复制"), number, QStringLiteral("copyBookNumber"))));
    v->addWidget(factLine(QStringLiteral("下单时间"), ValueUtil::shownText(order.AccTimeTitle),
                          QStringLiteral("orderTime")));
    v->addWidget(factLine(QStringLiteral("付款时间"), ValueUtil::shownText(order.PayTimeTitle),
                          QStringLiteral("payTime")));
    return box;
}

// rebuild asks showsCrowdDelivery first; this merely picks the form. The bar's ship action uses
// the same test, so section and dialog agree on the kind of delivery.
QWidget* CrowdfundingOrderDetailView::delivery() {
    return isCourierTier(*_logic->orderDetail()) ? courierDelivery() : onlineDelivery();
}

// Recipient, address, tracking number and the courier's trace, for both parties; only the
// initiator gets the links that enter or change the number.
QWidget* CrowdfundingOrderDetailView::courierDelivery() {
    const DetailCrowdOrderModel& d = *_logic->orderDetail();
    const CrowdOrder order = d.order.value_or(CrowdOrder{});
    // No express record counts as an empty one, which leads to the branch without a tracking
    // number and to an empty trace.
    const CrowdExpress express = d.express.value_or(CrowdExpress{});
    QVBoxLayout* v = nullptr;
    QWidget* box = orderSection(&v);
    box->setObjectName(QStringLiteral("courierDelivery"));
    auto* who = new QHBoxLayout;
    who->addWidget(textLabel(ValueUtil::shownText(order.AddrName), 14, cas::ink(), true, box));
    const QString phone = ValueUtil::shownText(order.AddrPhone);
    who->addWidget(textLabel(phone, 13, cas::secondary(), box));
    who->addWidget(copyLink(QStringLiteral("复制"), phone, QStringLiteral("copyPhone")));
    who->addStretch(1);
    v->addLayout(who);
    // The parts are joined without separators, as Chinese addresses are written, and a missing
    // part simply adds nothing. The copy link below takes this same text.
    const QString address =
        QString(ValueUtil::shownText(order.Province) + ValueUtil::shownText(order.City) +
                ValueUtil::shownText(order.Area) + ValueUtil::shownText(order.AddressLine1));
    auto* where = new QHBoxLayout;
    QLabel* addressLabel = textLabel(address, 13, cas::secondary(), box);
    addressLabel->setObjectName(QStringLiteral("shippingAddress"));
    addressLabel->setWordWrap(true);
    where->addWidget(addressLabel, 1);
    where->addWidget(copyLink(QStringLiteral("复制"), address, QStringLiteral("copyAddress")));
    v->addLayout(where);

    auto* track = new QHBoxLayout;
    track->addWidget(textLabel(QStringLiteral("物流信息"), 13, cas::ink(), true, box));
    const QString number = ValueUtil::shownText(express.ShipNum);
    const bool seller = _logic->isSeller();
    // Without a number the initiator gets the link to enter one and anyone else the waiting text.
    // With a number everyone sees it, and the initiator can also change it. Entering and changing
    // open the same dialog.
    if (number.isEmpty()) {
        if (seller) {
            auto* enter = new TapArea([this] { ship(); }, box);
            enter->setObjectName(QStringLiteral("enterTrackingNumber"));
            enter->setCursor(Qt::PointingHandCursor);
            auto* eh = new QHBoxLayout(enter);
            eh->setContentsMargins(0, 0, 0, 0);
            eh->addWidget(textLabel(QStringLiteral("点击输入快递单号"), 13, cas::link, enter));
            track->addWidget(enter);
        } else {
            track->addWidget(textLabel(QStringLiteral("等待对方填写快递单号"), 13, cas::muted(), box));
        }
    } else {
        QLabel* shown = textLabel(number, 13, cas::secondary(), box);
        shown->setObjectName(QStringLiteral("trackingNumber"));
        track->addWidget(shown);
        if (seller) {
            auto* change = new TapArea([this] { ship(); }, box);
            change->setObjectName(QStringLiteral("changeTrackingNumber"));
            change->setCursor(Qt::PointingHandCursor);
            auto* ch = new QHBoxLayout(change);
            ch->setContentsMargins(0, 0, 0, 0);
            ch->addWidget(textLabel(QStringLiteral("修改"), 13, cas::link, change));
            track->addWidget(change);
        }
    }
    track->addStretch(1);
    v->addLayout(track);
    // value_or returns a list of its own, which the loop keeps alive to its end. Entries appear in
    // the order they were sent, with no sorting here.
    for (const Express& trace : express.Traces.value_or(QList<Express>())) {
        QLabel* t = textLabel(QString(QStringLiteral("○ ") + ValueUtil::shownText(trace.AcceptTime) +
                                      QLatin1Char(' ') + ValueUtil::shownText(trace.AcceptStation)),
                              12, cas::secondary(), box);
        t->setObjectName(QStringLiteral("trace"));
        t->setWordWrap(true);
        v->addWidget(t);
    }
    return box;
}

// Pictures, other files and a link are shown independently of one another, so a delivery may
// consist of any of them. With none, the heading remains, plus the waiting text for the backer
// before shipping.
QWidget* CrowdfundingOrderDetailView::onlineDelivery() {
    const DetailCrowdOrderModel& d = *_logic->orderDetail();
    const CrowdOrder order = d.order.value_or(CrowdOrder{});
    QVBoxLayout* v = nullptr;
    QWidget* box = orderSection(&v);
    box->setObjectName(QStringLiteral("onlineDelivery"));
    auto* heading = new QHBoxLayout;
    heading->addWidget(textLabel(QStringLiteral("商品信息"), 14, cas::ink(), true, box));
    heading->addStretch(1);
    const CrowdShipState ship = order.shipStateKind();
    // The initiator may deliver while shipping is awaited and may still change the delivery until
    // receipt; in other shipping states the action is absent. Both labels open the same dialog.
    if (_logic->isSeller() && (ship == CrowdShipState::WaitShip || ship == CrowdShipState::WaitReceived)) {
        auto* act = new TapArea([this] { shipOnline(); }, box);
        act->setObjectName(QStringLiteral("shipOnlineAction"));
        act->setCursor(Qt::PointingHandCursor);
        auto* ah = new QHBoxLayout(act);
        ah->setContentsMargins(0, 0, 0, 0);
        ah->addWidget(
            textLabel(ship == CrowdShipState::WaitShip ? QStringLiteral("发货") : QStringLiteral("修改"), 13,
                      cas::active, true, act));
        heading->addWidget(act);
    }
    v->addLayout(heading);
    if (_logic->isBacker() && ship == CrowdShipState::WaitShip)
        v->addWidget(textLabel(QStringLiteral("等待对方发货"), 13, cas::muted(), box));
    if (!_logic->imageUrls().isEmpty())
        v->addWidget(new DeliveredPictures(_logic->imageUrls()));
    const QList<DeliveredFile>& files = _logic->files();
    // The row number doubles as the index passed to downloadFile, so the rows must follow the
    // controller's list without skipping or reordering.
    for (int i = 0; i < files.size(); ++i) {
        const DeliveredFile& f = files[i];
        auto* row = new QWidget(box);
        row->setObjectName(QStringLiteral("deliveredFile"));
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(0, 4, 0, 4);
        // Takes what follows the last slash, then what follows the last dot: "a/b/plan.pdf" gives
        // "plan.pdf" and "pdf". A name without a dot has a last index of -1, so mid(0) passes the
        // whole name as the type.
        const QString name = f.address.section(QLatin1Char('/'), -1);
        auto* icon = new FileTypeWidget(name.mid(name.lastIndexOf(QLatin1Char('.')) + 1), row);
        icon->setFixedSize(33, 43);
        h->addWidget(icon);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        texts->addWidget(textLabel(name, 13, cas::ink(), row));
        QLabel* size = textLabel(f.sizeText, 11, cas::muted(), row);
        size->setObjectName(QStringLiteral("deliveredFileSize"));
        texts->addWidget(size);
        h->addLayout(texts, 1);
        // The button is the backer's alone and goes away once the file is saved. After a reload
        // the entries are new and their flags start over, so it can appear again.
        if (_logic->isBacker() && !f.downloaded) {
            // Percent 25 reads "下载中 25%"; -1 means that the total size is not known yet and leaves
            // the number out. Each change of percentage reaches this text through a rebuild.
            const QString text = f.downloading ? (f.percent >= 0 ? QStringLiteral("下载中 %1%").arg(f.percent)
                                                                 : QStringLiteral("下载中"))
                                               : QStringLiteral("下载");
            QPushButton* download = crowdOutlinedButton(text, f.downloading, row);
            download->setObjectName(QStringLiteral("downloadButton"));
            // Captures the index and not the entry, because the list may be exchanged before the
            // tap. downloadFile checks the index and whether the file is already running.
            connect(download, &QPushButton::clicked, this, [this, i] {
                if (_logic)
                    spawn(_logic->downloadFile(i));
            });
            h->addWidget(download);
        }
        v->addWidget(row);
    }
    // The link is plain selectable text that the backer can mark and copy; nothing here opens it.
    // Without a link the heading is dropped too.
    const QString link = ValueUtil::shownText(order.FilePath);
    if (!link.isEmpty()) {
        v->addWidget(textLabel(QStringLiteral("下载地址"), 13, cas::ink(), true, box));
        QLabel* shown = selectableTextLabel(link, 13, cas::secondary(), false, box);
        shown->setObjectName(QStringLiteral("deliveryLink"));
        shown->setWordWrap(true);
        shown->setMinimumHeight(52);
        shown->setContentsMargins(10, 6, 10, 6);
        shown->setAutoFillBackground(true);
        QPalette p = shown->palette();
        // Shows only because automatic background filling was switched on above; a label does not
        // paint its window colour by default.
        p.setColor(QPalette::Window, cas::field());
        shown->setPalette(p);
        v->addWidget(shown);
    }
    return box;
}

// Clears the old button first, then asks the rules for the party's bar. Without an order, for a
// member who is neither party, or when the rules give no bar, the whole strip is hidden.
void CrowdfundingOrderDetailView::rebuildBar() {
    QLayout* layout = _bar->layout();
    clearLayout(layout);
    std::optional<CrowdBar> bar;
    if (_logic && _logic->orderDetail()) {
        if (_logic->isSeller())
            bar = crowdSellerBar(*_logic->orderDetail());
        else if (_logic->isBacker())
            bar = crowdBuyerBar(*_logic->orderDetail());
    }
    _bar->setVisible(bar.has_value());
    if (!bar)
        return;
    // A bar that does nothing when tapped is a status ("等待众筹完成", "等待评价"): it keeps its
    // colour but takes no press and shows no pointing hand.
    const bool acts = bar->act != CrowdBarAct::None;
    QPushButton* button = crowdBarButton(bar->text, bar->active, _bar);
    // Disabled while a step is out. The controller updates when a step starts and when it ends,
    // and the rebuild that follows brings the button back to life.
    button->setEnabled(acts && !_logic->busy());
    if (!acts)
        button->setCursor(Qt::ArrowCursor);
    // Copied out because bar is local to this function, while the click comes later.
    const CrowdBarAct act = bar->act;
    connect(button, &QPushButton::clicked, this, [this, act] {
        // Checked anew at the tap: the button was made for an earlier state, and a failed reload
        // may have removed the order since.
        if (!_logic || !_logic->orderDetail())
            return;
        const DetailCrowdOrderModel& d = *_logic->orderDetail();
        switch (act) {
        case CrowdBarAct::ConfirmReceipt:
            spawn(_logic->buyerAcceptCrowdsOrder());
            break;
        case CrowdBarAct::WriteReview: {
            // The callback runs when the review page returns, whatever its result, and loads the
            // order again so that the bar reflects a review written there.
            const QPointer<CrowdfundingOrderDetailLogic> logic = _logic;
            navigation().toNamed(QStringLiteral("/chowk/crowdfunding/review"),
                                 {{QStringLiteral("id"), ValueUtil::shownText(d.order->BookNumber)}},
                                 [logic](const QVariant&) {
                                     if (logic)
                                         spawn(logic->detailCrowdsOrders());
                                 });
            break;
        }
        // The review page gets both records as maps and loads nothing through this controller; an
        // absent record goes as an empty map.
        case CrowdBarAct::WatchReview:
            navigation().toNamed(
                QStringLiteral("/chowk/crowdfunding/watchReview"),
                {{QStringLiteral("base"), d.crowd ? d.crowd->toJson() : QVariantMap()},
                 {QStringLiteral("review"), d.reviews ? d.reviews->toJson() : QVariantMap()}});
            break;
        case CrowdBarAct::Ship:
            if (isCourierTier(d))
                ship();
            else
                shipOnline();
            break;
        // Such a button is disabled above, so this case just completes the switch.
        case CrowdBarAct::None:
            break;
        }
    });
    _bar->layout()->addWidget(button);
}

// The dialog's first text is ignored; the request takes the tracking number alone. Whether the
// member may ship is decided again in doShipSeller.
void CrowdfundingOrderDetailView::ship() {
    const QPointer<CrowdfundingOrderDetailLogic> logic = _logic;
    showShipDialog(this, [logic](const QString&, const QString& number) {
        if (logic)
            spawn(logic->doShipSeller(number));
    });
}

// Hands on file paths and link together, for a first delivery as well as for a changed one.
void CrowdfundingOrderDetailView::shipOnline() {
    const QPointer<CrowdfundingOrderDetailLogic> logic = _logic;
    showShipDiyDialog(this, [logic](const QStringList& files, const QString& link) {
        if (logic)
            spawn(logic->doShipDiySeller(files, link));
    });
}

// Builds the sheet from the state at the tap. Before the order is loaded canRefund is false, so
// the sheet then offers customer service alone.
void CrowdfundingOrderDetailView::bottomConfirm() {
    if (!_logic)
        return;
    QList<cards::SheetEntry> entries;
    if (_logic->canRefund()) {
        cards::SheetEntry refund;
        refund.title = QStringLiteral("申请退款");
        const QPointer<CrowdfundingOrderDetailLogic> logic = _logic;
        // The sheet's entry runs after this method has returned and needs the view as the dialog's
        // parent, so it checks that the view still exists.
        const QPointer<QWidget> self(this);
        refund.act = [logic, self] {
            if (!self)
                return;
            // Nothing is sent until the member confirms; the controller then tests the refund
            // condition once more before it asks the server.
            showConfirmContentDialog(self, QStringLiteral("确认发起退款？"),
                                     QStringLiteral("放弃支持该项目并退款"), [logic] {
                                         if (logic)
                                             spawn(logic->buyerCancelCrowdsOrder());
                                     });
        };
        entries << refund;
    }
    // Added without a condition and last, so the sheet is never empty and a refund entry stands
    // above it.
    cards::SheetEntry service;
    service.title = QStringLiteral("联系客服");
    service.act = [] {
        navigation().toNamed(
            crowdChatRoute(ZorvConfig::customerServiceUid(), ZorvConfig::customerServiceName()));
    };
    entries << service;
    cards::showActionSheet(this, entries);
}

} // namespace kavri

#include "moc_crowdfunding_order_detail_view.cpp"
