/*
 * Builds the cards of an order page and the strips, rows and buttons of the bar under them. A card
 * builder gets its card and column from ow::section, fills the column from top to bottom and
 * returns the card without a parent, so the caller has to place it in a layout. autoReceiptOf and
 * orderInfoOf wrap the plain builders and tie their callbacks to an OrderDetailCore. The bar is
 * built from the outside in: bar first, then its strips and action row with the bar as parent,
 * then the buttons with that row as parent. Nothing is kept here between calls.
 */
#include "kavri_app/pages/home/mine/orders/common/order_sections.h"

#include "kavri_app/component/timer/countdowns.h"
#include "kavri_app/component/util/label.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/util/utils_helper.h"
#include "kavri_app/component/widgets/small_controls.h"
#include "kavri_app/component/widgets/tap_area.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/pages/home/mine/orders/common/order_detail_core.h"
#include "kavri_app/pages/home/mine/orders/common/order_rules.h"
#include "kavri_app/pages/home/mine/orders/common/order_widgets.h"
#include "kavri_app/theme/mine_orders_style.h"
#include "kavri_app/utils/money.h"
#include "kavri_app/utils/value_util.h"

#include <QHBoxLayout>

namespace kavri::order_sections {

namespace {

namespace mos = mine_orders_style;
namespace ow = order_widgets;

} // namespace

QWidget* status(const QString& title) {
    QVBoxLayout* in = nullptr;
    QWidget* card = ow::section(&in, QStringLiteral("sectionStatus"));
    QLabel* l = textLabel(title, 18, mos::ink(), true);
    l->setObjectName(QStringLiteral("statusTitle"));
    in->addWidget(l);
    return card;
}

// Three labels in one row make up the sentence, with the live countdown as the middle one. `ended`
// is moved into the TimerCount, which gets 0 in the place where countdownStrip passes its `hours`.
QWidget* autoReceipt(const QString& deadline, std::function<void()> ended) {
    QVBoxLayout* in = nullptr;
    QWidget* card = ow::section(&in, QStringLiteral("sectionAutoReceipt"));
    auto* h = new QHBoxLayout;
    h->addWidget(textLabel(QStringLiteral("还剩 "), 14, mos::ink()));
    TimerCountOptions opt;
    opt.type = QStringLiteral("day");
    opt.size = 14;
    opt.color = mos::ink();
    h->addWidget(new TimerCount(std::move(ended), deadline, 0, opt));
    h->addWidget(textLabel(QStringLiteral(" 订单将自动收货"), 14, mos::ink()));
    // The stretch takes the spare width, so the three pieces stay together at the left and read as
    // one sentence.
    h->addStretch(1);
    in->addLayout(h);
    return card;
}

QWidget* quantity(const OrderEntity& o) {
    QVBoxLayout* in = nullptr;
    QWidget* card = ow::section(&in, QStringLiteral("sectionQuantity"));
    // An order without a quantity is for one piece; one that could not be read shows no figure,
    // never what came in its place.
    in->addWidget(ow::line(QStringLiteral("购买数量"), counts::shownWith(u"", o.Amount.absentAs(1), u" 件"),
                           QStringLiteral("quantity")));
    return card;
}

QWidget* latestShipping(const OrderEntity& o) {
    QVBoxLayout* in = nullptr;
    QWidget* card = ow::section(&in, QStringLiteral("sectionLatestShipping"));
    in->addWidget(ow::line(QStringLiteral("最晚发货时间"), order_rules::latestShippingTitle(o)));
    return card;
}

// The lines below the fixed ones come from three separate checks on payment, shipping and lock
// state, so they can add up. A paid order in WaitReceived that is not Finished shows the snapshot
// link, trade number, payment time and shipping time, but no closing time.
QWidget* orderInfo(const OrderEntity& o, const QString& name, std::function<void()> openSnapshot) {
    QVBoxLayout* in = nullptr;
    QWidget* card = ow::section(&in, name);
    in->addWidget(textLabel(QStringLiteral("订单信息"), 15, mos::ink(), true));
    // The copy link gets the same shownText result as the line, so what is copied matches what is
    // read.
    in->addWidget(ow::line(QStringLiteral("订单编号"), ValueUtil::shownText(o.BookNumber),
                           QStringLiteral("bookNumber"), ow::copyLink(ValueUtil::shownText(o.BookNumber))));
    in->addWidget(ow::line(QStringLiteral("支付方式"), ValueUtil::shownText(o.PaymentMethodTitle)));
    in->addWidget(ow::line(QStringLiteral("下单时间"), ValueUtil::shownText(o.AccTimeTitle)));
    in->addWidget(ow::line(QStringLiteral("发货方式"), ValueUtil::shownText(o.ShipTitle)));
    if (o.payStateKind() == OrderPayState::Paid) {
        // `openSnapshot` is moved here and nowhere else; for an order that is not paid it is
        // dropped unused. The TapArea starts without a parent and gets one when ow::line adds it
        // to the row's layout.
        auto* view = new TapArea(std::move(openSnapshot));
        view->setObjectName(QStringLiteral("snapshotLink"));
        view->setCursor(Qt::PointingHandCursor);
        auto* vh = new QHBoxLayout(view);
        vh->setContentsMargins(0, 0, 0, 0);
        vh->addWidget(textLabel(QStringLiteral("查看"), 13, mos::primary));
        // Value and name are passed empty just to reach the last parameter: the row shows its
        // label and, at the right, the link.
        in->addWidget(ow::line(QStringLiteral("交易快照"), QString(), QString(), view));
        in->addWidget(ow::line(QStringLiteral("支付宝/微信交易号"), ValueUtil::shownText(o.PayNum)));
        in->addWidget(ow::line(QStringLiteral("付款时间"), ValueUtil::shownText(o.PayTimeTitle)));
    }
    // This tests for one exact state, so the shipping time is shown in WaitReceived alone and
    // disappears when the order moves on to another state.
    if (o.shipStateKind() == OrderShipState::WaitReceived)
        in->addWidget(ow::line(QStringLiteral("发货时间"), ValueUtil::shownText(o.SendTimeTitle)));
    if (o.lockStateKind() == OrderLockState::Finished)
        in->addWidget(ow::line(QStringLiteral("成交时间"), ValueUtil::shownText(o.FinishTimeTitle)));
    return card;
}

// The type label depends on both RType and IsOverAll, while the quantity line further down depends
// on RType alone.
QWidget* refundDetails(const RefundInfoEntity& r) {
    QVBoxLayout* in = nullptr;
    QWidget* card = ow::section(&in, QStringLiteral("sectionRefund"));
    in->addWidget(textLabel(QStringLiteral("退款详情"), 15, mos::ink(), true));
    in->addWidget(ow::line(QStringLiteral("退款类型"), order_rules::refundTypeLabel(r.RType, r.IsOverAll),
                           QStringLiteral("refundType")));
    in->addWidget(ow::line(QStringLiteral("退款原因"), ValueUtil::shownText(r.Reason)));
    in->addWidget(ow::line(QStringLiteral("退款金额"), money::shownAsSentWith(u"¥", r.RefundPrice)));
    // Just the "return" type gets a quantity line; for other types RefundCount is not shown, even
    // if it holds a number.
    if (r.RType == QLatin1String("return"))
        in->addWidget(ow::line(QStringLiteral("退款数量"), counts::shownWith(u"", r.RefundCount, u" 件"),
                               QStringLiteral("refundCount")));
    in->addWidget(ow::line(QStringLiteral("申请时间"), ValueUtil::shownText(r.AccTime)));
    return card;
}

// Returns a label in every case. When payAmountParts yields nothing, the label is empty but
// already carries its object name, so callers can add it without a check.
QLabel* payAmount(const Amount& total) {
    QLabel* l = new Label;
    l->setObjectName(QStringLiteral("payAmount"));
    l->setTextFormat(Qt::RichText);
    // An amount that is none shows none, and no "¥" before a pasted text.
    const auto parts = order_rules::payAmountParts(total);
    if (!parts)
        return l;
    const auto& [whole, fraction] = *parts;
    // The label is rich text, so both parts are escaped to keep markup characters from being read
    // as tags. The three values go into one arg call, which replaces them in a single pass; a "%1"
    // inside a value would stay as it is. Whole "128" and fraction "50" read as ¥128.50 in three
    // sizes.
    l->setText(QStringLiteral("<span style=\"color:%1\"><span style=\"font-size:15px\">¥</span>"
                              "<span style=\"font-size:22px;font-weight:bold\">%2</span>"
                              "<span style=\"font-size:14px\">.%3</span></span>")
                   .arg(mos::price.name(), whole.toHtmlEscaped(), fraction.toHtmlEscaped()));
    return l;
}

// Events are added in list order, without sorting. `copied` decides by presence, not content: an
// optional holding an empty string still makes each line tappable, while nullopt adds bare labels.
void trackLines(const QList<Express>& events, QVBoxLayout* into, const std::optional<QString>& copied) {
    for (const Express& e : events) {
        QLabel* l = textLabel(QString(QStringLiteral("○ ") + ValueUtil::shownText(e.AcceptTime) +
                                      QLatin1Char(' ') + ValueUtil::shownText(e.AcceptStation)),
                              12, mos::secondary());
        l->setWordWrap(true);
        if (!copied) {
            into->addWidget(l);
            continue;
        }
        // The text is copied into the closure because taps come after this function has returned.
        // Every line copies this same text, not its own event.
        auto* lineArea = new TapArea([what = *copied] { UtilsHelper::doCopy(what); });
        auto* h = new QHBoxLayout(lineArea);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(l);
        into->addWidget(lineArea);
    }
}

// The deadline is read once and used twice: as the countdown's end and as the argument of
// countdownEnded, so the core is told which deadline ran out.
QWidget* autoReceiptOf(OrderDetailCore* core, const OrderEntity& o) {
    const QString deadline = ValueUtil::shownText(o.FixFinishTimeTitle);
    // The countdown may end after the core is destroyed. The QPointer turns null in that case and
    // the callback does nothing; a raw pointer would dangle.
    return autoReceipt(deadline, [core = QPointer<OrderDetailCore>(core), deadline] {
        if (core)
            core->countdownEnded(deadline);
    });
}

// snapshotRoute is asked for at the tap, not while the card is built, so the route reflects the
// core's state at that moment. A destroyed core makes the tap do nothing.
QWidget* orderInfoOf(OrderDetailCore* core, const OrderEntity& o, const QString& name) {
    return orderInfo(o, name, [core = QPointer<OrderDetailCore>(core)] {
        if (core)
            navigation().toNamed(core->snapshotRoute());
    });
}

// ShipPrice appears at most once, because the two fee conditions exclude each other through
// `factory`. A factory order shows it whatever its ShipType; any other order needs ShipType "0",
// so "1" with `factory` false gives no fee line.
QWidget* amounts(const OrderEntity& o, bool factory, const QString& totalLabel) {
    QVBoxLayout* in = nullptr;
    QWidget* card = ow::section(&in, QStringLiteral("sectionAmounts"));
    in->addWidget(ow::line(QStringLiteral("商品总价"), money::shownAsSentWith(u"¥", o.TotalPrice)));
    if (!factory && o.ShipType == QLatin1String("0"))
        in->addWidget(ow::line(QStringLiteral("运费"), money::shownAsSentWith(u"¥", o.ShipPrice)));
    if (factory)
        in->addWidget(ow::line(QStringLiteral("包装运输费用"), money::shownAsSentWith(u"¥", o.ShipPrice)));
    auto* h = new QHBoxLayout;
    h->addWidget(textLabel(totalLabel, 13, mos::label));
    h->addStretch(1);
    h->addWidget(payAmount(o.TotalPay));
    in->addLayout(h);
    return card;
}

// Courier and number are joined into the label of the line and its value stays empty, so
// `numberName` names the whole row. The link copies the number without the courier, while the
// event lines copy `copied`, which may differ.
QWidget* tracking(const QString& name, const QString& title, const QString& courier, const QString& number,
                  const QString& numberName, const QList<Express>& events,
                  const std::optional<QString>& copied) {
    QVBoxLayout* in = nullptr;
    QWidget* card = ow::section(&in, name);
    in->addWidget(textLabel(title, 15, mos::ink(), true));
    in->addWidget(
        ow::line(QString(courier + QLatin1Char(' ') + number), QString(), numberName, ow::copyLink(number)));
    trackLines(events, in, copied);
    return card;
}

// `row` and `address` are called during the build and not stored. `row` must be callable once
// there is a file, and `address` whenever `courier` is false, because calling an empty
// std::function throws. Each has to return a widget for the column.
QWidget* delivered(const QString& name, const OrderDetailCore& core, bool courier, const QString& path,
                   const std::function<QWidget*(const OrderDeliveredFile&, int)>& row,
                   const std::function<QWidget*(const QString&)>& address) {
    QVBoxLayout* in = nullptr;
    QWidget* card = ow::section(&in, name);
    in->addWidget(textLabel(QStringLiteral("商品信息"), 15, mos::ink(), true));
    // Without pictures no grid is added, which avoids an empty item with its spacing. The same
    // list serves as shown and preview, so a cell's index is also the index in the viewer.
    if (!core.imageUrls().isEmpty())
        in->addWidget(
            ow::pictureGrid(core.imageUrls(), core.imageUrls(), QStringLiteral("deliveredPictures")));
    const QList<OrderDeliveredFile>& files = core.files();
    for (int i = 0; i < files.size(); ++i)
        in->addWidget(row(files.at(i), i));
    if (!courier) {
        in->addWidget(textLabel(QStringLiteral("下载地址"), 13, mos::label));
        in->addWidget(address(path));
    }
    return card;
}

// `row` must not have a layout yet, since this one is installed on it. The index goes into the
// object names, and relabelFileSizes later finds the size label by that name, so the index has to
// match the file's place in the list of sizes.
QHBoxLayout* fileRow(QWidget* row, const OrderDeliveredFile& file, int index, const QColor& sizeInk) {
    row->setObjectName(QStringLiteral("fileRow%1").arg(index));
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 4, 0, 4);
    // The part after the last dot is the type: "a/b.tar.gz" gives "gz". A path without a dot is
    // passed whole.
    auto* icon = new FileTypeWidget(file.path.section(QLatin1Char('.'), -1), row);
    icon->setFixedSize(33, 43);
    h->addWidget(icon);
    auto* names = new QVBoxLayout;
    names->addWidget(textLabel(order_rules::fileNameOf(file.path), 12, mos::ink()));
    QLabel* size = textLabel(file.sizeText, 12, sizeInk);
    size->setObjectName(QStringLiteral("fileSize%1").arg(index));
    names->addWidget(size);
    // The stretch factor gives the names the spare width, so widgets the caller appends to the
    // returned layout sit at the right edge.
    h->addLayout(names, 1);
    return h;
}

// `column` is written through without a check and must not be null. Zero margins and spacing let
// strips reach both edges of the bar and touch each other.
QWidget* bar(QVBoxLayout** column) {
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("orderBar"));
    fillBackground(bar, mos::card());
    auto* v = new QVBoxLayout(bar);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    *column = v;
    return bar;
}

// The strip becomes a child of `bar` but is not put into its column; the caller does that. When
// filled, text and countdown share the onPrimary colour; otherwise the text is primary and the
// countdown uses the ink colour.
QWidget* countdownStrip(QWidget* bar, const Countdown& c) {
    auto* strip = new QWidget(bar);
    strip->setObjectName(c.name);
    strip->setFixedHeight(mos::stripHeight);
    if (c.filled)
        fillBackground(strip, mos::primary);
    auto* h = new QHBoxLayout(strip);
    h->setContentsMargins(16, 0, 16, 0);
    h->addStretch(1);
    const QColor textColour = c.filled ? mos::onPrimary : mos::primary;
    h->addWidget(textLabel(c.before, 12, textColour));
    TimerCountOptions opt;
    opt.color = c.filled ? mos::onPrimary : mos::ink();
    // `c` is const, so `ended` is copied and the same Countdown can be used for another strip. The
    // stretches on both sides keep the content centred.
    h->addWidget(new TimerCount(c.ended, c.end, c.hours, opt, strip));
    if (!c.after.isEmpty())
        h->addWidget(textLabel(c.after, 12, textColour));
    h->addStretch(1);
    return strip;
}

// As with the strips, the parent is set here, but adding the row to the bar's column is left to
// the caller, who fills it through `row`.
QWidget* actionRow(QWidget* bar, QHBoxLayout** row) {
    auto* w = new QWidget(bar);
    w->setObjectName(QStringLiteral("actionRow"));
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(16, 0, 16, 0);
    h->setSpacing(8);
    *row = h;
    return w;
}

// The button is the context of its own connection, so the handler goes away with it. Anything else
// that `tapped` captures must outlive the button or be guarded by the caller.
QPushButton* sideButton(QWidget* row, const QString& text, const QString& name,
                        std::function<void()> tapped) {
    auto* b = new QPushButton(text, row);
    b->setObjectName(name);
    b->setFlat(true);
    QObject::connect(b, &QPushButton::clicked, b, std::move(tapped));
    return b;
}

// An invalid `ink` leaves the choice of text colour to ow::pill. The object name is made from the
// text, so two pills with the same text in one row could not be told apart by name.
QPushButton* actionPill(QWidget* row, const QString& text, bool filled, const QColor& ink, bool enabled,
                        std::function<void()> tapped) {
    QPushButton* b = ow::pill(text, filled, ink);
    b->setParent(row);
    b->setObjectName(QStringLiteral("action:%1").arg(text));
    b->setEnabled(enabled);
    QObject::connect(b, &QPushButton::clicked, b, std::move(tapped));
    return b;
}

} // namespace kavri::order_sections
