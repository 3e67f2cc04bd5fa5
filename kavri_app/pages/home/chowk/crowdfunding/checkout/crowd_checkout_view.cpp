/*
 * Draws the checkout sheet and passes each tap on to CrowdCheckoutLogic, which holds all the
 * choices. A general update goes through rebuild(), which makes a new scroll body from the
 * controller's state and restyles the pay button. A new address or balance replaces just its own
 * row through replaceRow(). The panel and row builders read _logic untested, so they must be
 * called from a method that has checked it, as rebuild(), showAddress() and showChannels() do.
 * Payment runs in a coroutine beside the class, so that it can outlive the view.
 */
#include "kavri_app/pages/home/chowk/crowdfunding/checkout/crowd_checkout_view.h"

#include "kavri_app/component/dialogs/address_dialogs.h"
#include "kavri_app/component/dialogs/dialog_kit.h"
#include "kavri_app/component/dialogs/numeric_keypad.h"
#include "kavri_app/component/dialogs/payment_dialogs.h"
#include "kavri_app/component/util/dialog_util.h"
#include "kavri_app/component/util/image/image_helper.h"
#include "kavri_app/component/util/layout_util.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/util/utils_helper.h"
#include "kavri_app/component/widgets/buying_widgets.h"
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/component/widgets/flow_row.h"
#include "kavri_app/framework/core/call_copy.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/manager/payment/payment_flow.h"
#include "kavri_app/pages/home/chowk/crowdfunding/checkout/crowd_checkout_logic.h"
#include "kavri_app/theme/buying_style.h"
#include "kavri_app/utils/money.h"
#include "kavri_app/utils/value_util.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace kavri {

namespace {

namespace bst = buying_style;
using buying::Chip;
using buying::ChipLook;
using buying::TapRow;

// The launcher registers a fresh controller from the detail's tiers and releases it with the
// sheet; the sheet closes itself through the launcher.
const SheetControllerRegistration
    kCrowdCheckoutController("CrowdCheckoutLogic",
                             {[](const QVariantMap& values) {
                                  // Each entry arrives as a map and is converted here. If "tiers"
                                  // is missing the list stays empty, and the sheet then shows its
                                  // message for a project without tiers.
                                  QList<CrowdTier> tiers;
                                  for (const QVariant& t : values.value(QStringLiteral("tiers")).toList())
                                      tiers << crowdTierFromMap(t.toMap());
                                  di().put(std::make_unique<CrowdCheckoutLogic>(
                                      tiers, values.value(QStringLiteral("refundDeadline")).toString()));
                              },
                              [] { di().remove<CrowdCheckoutLogic>(); }});

const SheetRegistration kCrowdCheckoutSheet("CrowdCheckoutView", [](const SheetRequest& request) -> QWidget* {
    auto* logic = di().find<CrowdCheckoutLogic>();
    if (!logic)
        return nullptr;
    auto* view = new CrowdCheckoutView(logic, request.close);
    // The view is the context object, so the connection ends with the view and a late
    // closeRequested() runs nothing.
    QObject::connect(logic, &CrowdCheckoutLogic::closeRequested, view, [close = request.close] {
        if (close)
            close();
    });
    return view;
});

QLabel* sheetLabel(const QString& text, int size, const QColor& colour, bool bold = false) {
    QLabel* l = textLabel(text, size, colour, bold);
    // QLabel otherwise guesses the format and would render a title such as "<b>x</b>" as markup.
    // Here the characters appear as they were sent.
    l->setTextFormat(Qt::PlainText);
    return l;
}

QWidget* separator() {
    auto* s = new QWidget;
    s->setFixedHeight(1);
    fillBackground(s, bst::page());
    return s;
}

QString boxSheet(const QColor& border, const QColor& text) {
    // name() yields the #rrggbb form, so a colour's transparency does not reach the style sheet.
    return QString(QStringLiteral("QPushButton{border:1px solid ") + border.name() +
                   QStringLiteral(";border-radius:6px;color:") + text.name() +
                   QStringLiteral(";background:transparent;}"));
}

// The round mark at a channel row's end: filled amber for the chosen channel.
class ChannelMark final : public QWidget {
public:
    // The state is fixed at construction. When the channel changes, the rebuild makes new marks
    // rather than altering these.
    explicit ChannelMark(bool chosen) : _chosen(chosen) {
        setFixedSize(18, 18);
        setProperty("chosen", chosen);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (_chosen) {
            p.setPen(Qt::NoPen);
            p.setBrush(bst::channelMark);
            p.drawEllipse(QRectF(1, 1, 16, 16));
            p.setBrush(bst::white);
            // The dot runs from 6 to 12 and the disc from 1 to 17, so both are centred on 9, the
            // middle of the 18 pixel square.
            p.drawEllipse(QRectF(6, 6, 6, 6));
        } else {
            p.setPen(QPen(bst::stepperIdle, 1.2));
            p.setBrush(Qt::NoBrush);
            // The pen adds 0.6 on either side of the line, so the ring covers 0.9 to 17.1 and is
            // not cut off at the widget's edge.
            p.drawEllipse(QRectF(1.5, 1.5, 15, 15));
        }
    }

private:
    bool _chosen;
};

} // namespace

CrowdCheckoutView::CrowdCheckoutView(CrowdCheckoutLogic* logic, std::function<void()> close, QWidget* parent)
    : QWidget(parent), _logic(logic), _close(std::move(close)) {
    setObjectName(QStringLiteral("crowdCheckoutView"));
    fillBackground(this, bst::card());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    _scroll = new QScrollArea(this);
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Only the scroll area has a stretch. The refund line and pay button sit in a bar outside it
    // and stay in view however long the body gets.
    column->addWidget(_scroll, 1);
    auto* bar = new QWidget(this);
    auto* barColumn = new QVBoxLayout(bar);
    barColumn->setContentsMargins(16, 6, 16, 10);
    barColumn->setSpacing(6);
    _refund = sheetLabel(QString(), 12, bst::secondary());
    _refund->setObjectName(QStringLiteral("refundLine"));
    barColumn->addWidget(_refund);
    _pay = new QPushButton(bar);
    _pay->setObjectName(QStringLiteral("payButton"));
    _pay->setFixedHeight(37);
    _pay->setFont(pixelFont(15, true));
    _pay->setCursor(Qt::PointingHandCursor);
    barColumn->addWidget(_pay);
    column->addWidget(bar);
    connect(_pay, &QPushButton::clicked, this, &CrowdCheckoutView::pay);
    if (_logic) {
        follow(_logic, this, [this] { rebuild(); });
        follow(
            _logic, this, [this] { showAddress(); }, CrowdCheckoutLogic::kAddress);
        follow(
            _logic, this, [this] { showChannels(); }, CrowdCheckoutLogic::kBalance);
    }
}

QSize CrowdCheckoutView::sizeHint() const {
    // window() returns the widget itself when it is a top-level one, and its own height would then
    // feed back into its hint. The parent is tried instead, and 640 serves when there is none.
    const QWidget* top = window() != this ? window() : parentWidget();
    const int h = top ? top->height() * 4 / 5 : 640;
    // A window 900 high gives 720. One 500 high gives 400, which is raised to 420.
    return {420, std::max(420, h)};
}

void CrowdCheckoutView::rebuild() {
    CrowdCheckoutLogic* c = _logic;
    if (!c)
        return;
    // Read before the swap, because setWidget() below destroys the old body. Without it each tap
    // on a chip or stepper would lose the member's place in the sheet.
    const int kept = _scroll->verticalScrollBar()->value();
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("checkoutSheetBody"));
    auto* v = new QVBoxLayout(body);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    auto* head = new QHBoxLayout;
    head->setContentsMargins(16, 8, 8, 0);
    head->addStretch(1);
    auto* closeButton = new QPushButton(QStringLiteral("×"));
    closeButton->setObjectName(QStringLiteral("closeButton"));
    closeButton->setFlat(true);
    closeButton->setFixedSize(28, 28);
    closeButton->setFont(pixelFont(20));
    closeButton->setCursor(Qt::PointingHandCursor);
    connect(closeButton, &QPushButton::clicked, this, [this] { callCopy(_close); });
    head->addWidget(closeButton);
    v->addLayout(head);
    if (c->tier()) {
        v->addWidget(c->isFree() ? freePanel() : tierPanel());
        v->addWidget(separator());
        v->addWidget(chips());
        v->addWidget(separator());
        // Destroying the old body clears the QPointer to its address row. For a tier that needs no
        // address it stays null, so showAddress() finds nothing to replace.
        if (c->needsAddress()) {
            _addressRow = addressRow();
            v->addWidget(_addressRow);
            v->addWidget(separator());
        }
        _channels = channels();
        v->addWidget(_channels);
    } else {
        QLabel* none = sheetLabel(QStringLiteral("该项目暂无可支持的档位"), 14, bst::secondary());
        none->setAlignment(Qt::AlignCenter);
        none->setMinimumHeight(160);
        v->addWidget(none);
    }
    v->addStretch(1);
    _scroll->setWidget(body);
    // The bar limits the value to the range it has at this moment, so a position beyond a shorter
    // body is cut back.
    _scroll->verticalScrollBar()->setValue(kept);

    _refund->setText(QString(c->refundEndTime() + QStringLiteral("前可自由退款")));
    // An empty tier list is drawn as sold out, although soldOut() itself is false without a tier.
    const bool soldOut = !c->tier() || c->soldOut();
    const bool busy = !c->payEnabled();
    // The button is not disabled here. Its state shows in these properties and the colours, and
    // pay() tests the controller again on each click.
    _pay->setProperty("soldOut", soldOut);
    _pay->setProperty("payEnabled", !soldOut && !busy);
    // Being sold out comes first, then a total that cannot be read, which leaves the button
    // without a sum. A price of 19.90 with quantity 3 reads "¥59.70 立即支付".
    const QString total = money::typedWith(u"¥", c->getTotalPrice());
    _pay->setText(soldOut           ? QStringLiteral("已售罄")
                  : total.isEmpty() ? QStringLiteral("立即支付")
                                    : QString(total + QStringLiteral(" 立即支付")));
    // Sold out and busy share the grey fill, but only sold out also mutes the text.
    const QColor fill = soldOut || busy ? bst::payDisabled : bst::payRed;
    _pay->setStyleSheet(QString(QStringLiteral("QPushButton{border:none;border-radius:18px;color:") +
                                (soldOut ? bst::muted() : bst::white).name() +
                                QStringLiteral(";background:") + fill.name() + QStringLiteral(";}")));
}

QWidget* CrowdCheckoutView::tierPanel() {
    // Dereferenced without a test: rebuild() calls this only when a tier is selected.
    const CrowdTier& t = *_logic->tier();
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("tierPanel"));
    panel->setMinimumHeight(207);
    auto* v = new QVBoxLayout(panel);
    v->setContentsMargins(16, 0, 16, 12);
    v->setSpacing(10);
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    QWidget* banner =
        ImageHelper::loadWHCirImage(cards::pictureAddress(ValueUtil::shownText(t.Banner)), 82, 82, 6);
    banner->setFixedSize(82, 82);
    row->addWidget(banner, 0, Qt::AlignTop);
    auto* text = new QVBoxLayout;
    text->setSpacing(6);
    auto* priceRow = new QHBoxLayout;
    // This is the price of one piece as it was sent. The quantity changes only the total on the
    // pay button.
    QLabel* price = sheetLabel(money::shownAsSentWith(u"¥", t.Price), 22, bst::price, true);
    price->setObjectName(QStringLiteral("tierPrice"));
    priceRow->addWidget(price);
    const QString stock = ValueUtil::shownText(t.StockNum);
    // A stock of "-1" or no stock text hides the line, while "0" is still shown as a count.
    if (!stock.isEmpty() && stock != QLatin1String("-1")) {
        QLabel* left = sheetLabel(QString(QStringLiteral("库存 ") + stock), 12, bst::secondary());
        left->setObjectName(QStringLiteral("tierStock"));
        priceRow->addWidget(left, 0, Qt::AlignBottom);
    }
    priceRow->addStretch(1);
    text->addLayout(priceRow);
    text->addWidget(
        sheetLabel(QString(QStringLiteral("预计发货时间 ") + ValueUtil::shownText(t.StartTimeTitle)), 12,
                   bst::secondary()));
    const int n = _logic->quantity();
    const std::optional<qint64> bound = _logic->quantityBound();
    buying::StepperLook look;
    // With a bound of 3, quantity 1 lights only plus, 2 lights both and 3 lights only minus.
    // Without a bound plus stays lit. The controller applies the same limits when a button is
    // pressed.
    look.minusActive = n > 1;
    look.plusActive = !bound || n < *bound;
    look.quantityColor = bst::ink();
    auto* stepper = new buying::QuantityStepper(QString::number(n), look);
    const QPointer<CrowdCheckoutLogic> c(_logic);
    // The stepper does not count by itself. The controller changes the quantity, and the rebuild
    // that follows makes a new stepper showing it.
    connect(stepper->minus(), &QPushButton::clicked, stepper, [c] {
        if (c)
            c->subtractQuantity();
    });
    connect(stepper->plus(), &QPushButton::clicked, stepper, [c] {
        if (c)
            c->addQuantity();
    });
    connect(stepper->value(), &QPushButton::clicked, this, &CrowdCheckoutView::openQuantityKeypad);
    text->addWidget(stepper, 0, Qt::AlignLeft);
    row->addLayout(text, 1);
    v->addLayout(row);
    QLabel* description = sheetLabel(ValueUtil::shownText(t.Description), 13, bst::ink());
    description->setWordWrap(true);
    v->addWidget(description);
    return panel;
}

QWidget* CrowdCheckoutView::freePanel() {
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("freePanel"));
    // The same 207 as the tier panel's minimum, so switching between the two does not move the
    // chips unless a tier's description needs more room.
    panel->setFixedHeight(207);
    auto* v = new QVBoxLayout(panel);
    v->setContentsMargins(16, 0, 16, 12);
    v->setSpacing(10);
    v->addWidget(sheetLabel(QStringLiteral("选择打赏金额"), 15, bst::ink(), true));
    auto* presets = new QHBoxLayout;
    presets->setSpacing(10);
    const QPointer<CrowdCheckoutLogic> c(_logic);
    for (const char* value : {"5", "20", "50", "100"}) {
        const QString amount = QString::fromLatin1(value);
        // The comparison is by text and leaves out typed amounts: 20 entered on the keypad is
        // custom, so it lights the field below and not the "20" button.
        const bool lit = _logic->amount() == amount && !_logic->isCustomAmount();
        auto* b = new QPushButton(money::typedWith(u"¥", amount));
        b->setObjectName(QString(QStringLiteral("preset") + amount));
        b->setProperty("highlighted", lit);
        b->setFixedHeight(36);
        b->setCursor(Qt::PointingHandCursor);
        b->setStyleSheet(boxSheet(lit ? bst::price : bst::ink(), lit ? bst::price : bst::ink()));
        connect(b, &QPushButton::clicked, b, [c, amount] {
            if (c)
                c->setAmount(amount, false);
        });
        presets->addWidget(b, 1);
    }
    v->addLayout(presets);
    v->addWidget(sheetLabel(QStringLiteral("其他金额"), 13, bst::ink()));
    const bool custom = _logic->isCustomAmount();
    // Shows the amount only if it was typed. After a preset is tapped the field falls back to
    // "¥0.00", so an amount never appears in both places.
    auto* other =
        new QPushButton(custom && !_logic->amount().isEmpty() ? money::typedWith(u"¥", _logic->amount())
                                                              : QStringLiteral("¥0.00"));
    other->setObjectName(QStringLiteral("otherAmount"));
    other->setProperty("highlighted", custom);
    other->setFixedHeight(36);
    other->setCursor(Qt::PointingHandCursor);
    other->setStyleSheet(boxSheet(custom ? bst::price : bst::stepperIdle,
                                  custom && !_logic->amount().isEmpty() ? bst::price : bst::ink()));
    connect(other, &QPushButton::clicked, this, &CrowdCheckoutView::openAmountKeypad);
    v->addWidget(other);
    v->addWidget(sheetLabel(QStringLiteral("该档位为无偿支持，众筹成功后没有回报"), 12, bst::secondary()));
    return panel;
}

QWidget* CrowdCheckoutView::chips() {
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("tierChips"));
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(16, 12, 16, 12);
    v->setSpacing(8);
    v->addWidget(sheetLabel(QStringLiteral("档位名称"), 14, bst::ink(), true));
    // The chips wrap at the width the sheet gives them, and one wider than the row is narrowed to
    // it: none runs past the sheet's edge, whatever width the sheet had when it was built.
    auto* flow = new FlowRow(bst::chipSpacing, box);
    flow->setObjectName(QStringLiteral("tierChipRow"));
    // The 32 are the two side margins of 16. A sheet 420 wide gives the chips 388, and before the
    // sheet has a real width the floor of 200 applies.
    flow->setWidths(std::max(200, width() - 32), 0);
    v->addWidget(flow);
    const QPointer<CrowdCheckoutLogic> c(_logic);
    for (int i = 0; i < _logic->tiers().size(); ++i) {
        auto* chip = new Chip(ValueUtil::shownText(_logic->tiers()[i].Title),
                              i == _logic->tierIndex() ? ChipLook::chosen : ChipLook::idle);
        chip->setMinimumWidth(0);
        flow->add(chip);
        // The index is copied for each chip and counts positions in the controller's list, where
        // the free tier has already been moved to the end. setTierIndex() ignores an index outside
        // the list.
        connect(chip, &QAbstractButton::clicked, chip, [c, i] {
            if (c)
                c->setTierIndex(i);
        });
    }
    return box;
}

QWidget* CrowdCheckoutView::addressRow() {
    auto* row = new TapRow;
    row->setObjectName(QStringLiteral("addressRow"));
    row->setMinimumHeight(56);
    // The cast is unchecked and relies on TapRow being built with a QHBoxLayout. With another
    // layout type the calls below would be undefined behaviour.
    auto* h = static_cast<QHBoxLayout*>(row->layout());
    h->setContentsMargins(16, 8, 16, 8);
    // Both are tested because setAddress() can leave the id empty while _address still holds an
    // earlier entry, for instance when a reloaded list has no default.
    if (_logic->addrId().isEmpty() || !_logic->address()) {
        h->addWidget(sheetLabel(QStringLiteral("请选择收货地址"), 14, bst::ink()), 1);
    } else {
        const AddressModel& a = *_logic->address();
        QLabel* mark = sheetLabel(QStringLiteral("收"), 11, bst::white);
        mark->setFixedSize(18, 18);
        mark->setAlignment(Qt::AlignCenter);
        mark->setStyleSheet(QString(QStringLiteral("QLabel{background:") + bst::addressMark.name() +
                                    QStringLiteral(";border-radius:3px;}")));
        h->addWidget(mark, 0, Qt::AlignTop);
        auto* lines = new QVBoxLayout;
        lines->setSpacing(4);
        auto* first = new QHBoxLayout;
        QLabel* name = sheetLabel(ValueUtil::shownText(a.FirstName), 14, bst::ink(), true);
        // Ignoring the width hint lets a long name be cut off instead of widening the row, which
        // matters as the horizontal scroll bar is off. The phone number beside it keeps its full
        // width.
        name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        first->addWidget(name, 1);
        first->addWidget(sheetLabel(ValueUtil::shownText(a.Phone), 14, bst::ink(), true));
        lines->addLayout(first);
        QLabel* place =
            sheetLabel(QString(ValueUtil::shownText(a.Province) + ValueUtil::shownText(a.City) +
                               ValueUtil::shownText(a.Area) + ValueUtil::shownText(a.AddressLine1)),
                       12, bst::secondary());
        place->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        lines->addWidget(place);
        h->addLayout(lines, 1);
    }
    h->addWidget(sheetLabel(QStringLiteral("›"), 20, bst::secondary()));
    connect(row, &QAbstractButton::clicked, this, &CrowdCheckoutView::openAddresses);
    return row;
}

void CrowdCheckoutView::showAddress() {
    // An address answer can arrive while a tier without an address row is shown. The row is then
    // absent, and nothing is drawn until a rebuild needs it.
    if (_logic && _addressRow)
        replaceRow(_addressRow, addressRow());
}

void CrowdCheckoutView::showChannels() {
    if (_logic && _channels)
        replaceRow(_channels, channels());
}

void CrowdCheckoutView::replaceRow(QPointer<QWidget>& shown, QWidget* fresh) {
    // shown refers to the member pointer itself. Moving it on to the new row is what lets the next
    // update replace the right widget, and it moves only when the swap succeeded.
    if (replaceRetiring(shown, fresh))
        shown = fresh;
}

QWidget* CrowdCheckoutView::channels() {
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("channelRows"));
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(16, 4, 16, 4);
    v->setSpacing(0);
    const QPointer<CrowdCheckoutLogic> c(_logic);
    // The wallet label is made from the balance, which may not have been read yet, so a new
    // balance means building these rows again.
    const QString wallet = walletChannelText(_logic->balance());
    struct Row {
        const char* code;
        QWidget* icon;
        QString label;
    };
    // The codes are the values setPayment() stores and the order sends as "payment". The icons are
    // created without a parent, and each is adopted by the layout of its row in the loop below.
    const Row rows[] = {
        {"alipay", UtilsHelper::buildAlipayIco(), QStringLiteral("支付宝")},
        {"wxpay", UtilsHelper::buildWxpayIco(), QStringLiteral("微信支付")},
        {"kvpay", UtilsHelper::buildKavriIco(), wallet},
    };
    for (const Row& r : rows) {
        const QString code = QString::fromLatin1(r.code);
        auto* row = new TapRow;
        row->setObjectName(QString(QStringLiteral("channel_") + code));
        row->setMinimumHeight(48);
        auto* h = static_cast<QHBoxLayout*>(row->layout());
        h->setSpacing(10);
        h->addWidget(r.icon);
        QLabel* label = sheetLabel(r.label, 14, bst::ink());
        label->setObjectName(QStringLiteral("channelLabel"));
        h->addWidget(label, 1);
        auto* mark = new ChannelMark(_logic->payment() == code);
        mark->setObjectName(QStringLiteral("channelMark"));
        h->addWidget(mark);
        // The wallet must first be shown to cover the total, so its tap goes through
        // chooseWallet(). The other channels are selected directly.
        if (code == QLatin1String("kvpay"))
            connect(row, &QAbstractButton::clicked, this, &CrowdCheckoutView::chooseWallet);
        else
            connect(row, &QAbstractButton::clicked, row, [c, code] {
                if (c)
                    c->setPayment(code);
            });
        v->addWidget(row);
    }
    return box;
}

void CrowdCheckoutView::chooseWallet() {
    if (!_logic)
        return;
    // Neither an unreadable price nor an unreadable balance is paid against as if it were 0, and
    // neither is a shortage: the member is told which could not be read.
    const std::optional<Money> total = Money::parse(_logic->getTotalPrice());
    if (!total) {
        feedback().toast(QStringLiteral("价格无法读取，暂不能支付，请稍后重试"), ToastKind::Info);
        return;
    }
    if (!_logic->balance()) {
        feedback().toast(walletUnreadableText(), ToastKind::Info);
        return;
    }
    // With a total of 59.70, a balance of 60 selects the wallet, while 50 leads to the shortage
    // prompt and leaves the earlier channel selected. The quantity can still rise afterwards, so
    // orderCrowds() passes the total and balance of that moment to the payment flow.
    if (walletCovers(_logic->balance(), total)) {
        _logic->setPayment(QStringLiteral("kvpay"));
        return;
    }
    showWalletShortagePrompt(this, _close);
}

void CrowdCheckoutView::openQuantityKeypad() {
    if (!_logic)
        return;
    KeypadOptions o;
    o.initialValue = QString::number(_logic->quantity());
    // The limit is held at 1 or more so that it cannot fall below the minimum: a bound of 0 gives
    // 1, a bound of 3 gives 3. Without a bound the option keeps its own default.
    if (const std::optional<qint64> bound = _logic->quantityBound())
        o.max = double(std::max<qint64>(1, *bound));
    o.min = 1;
    o.allowDecimal = false;
    o.title = QStringLiteral("购买数量");
    const QPointer<CrowdCheckoutLogic> c(_logic);
    // The typed text is not trusted to fit the stock: setQuantity() clamps it against the bound in
    // force when the member confirms.
    o.onConfirm = [c](const QString& typed) {
        if (c)
            c->setQuantity(typed);
    };
    showNumericKeypad(this, std::move(o));
}

void CrowdCheckoutView::openAmountKeypad() {
    if (!_logic)
        return;
    KeypadOptions o;
    // Only a typed amount is offered for editing. After a preset the keypad opens without a value.
    if (_logic->isCustomAmount())
        o.initialValue = _logic->amount();
    o.max = 10000;
    o.min = 5;
    o.allowDecimal = true;
    o.title = QStringLiteral("输入金额");
    const QPointer<CrowdCheckoutLogic> c(_logic);
    // The true marks the amount as typed, which lights the custom field and clears the presets
    // even when the figure equals one of them.
    o.onConfirm = [c](const QString& typed) {
        if (c)
            c->setAmount(typed, true);
    };
    showNumericKeypad(this, std::move(o));
}

void CrowdCheckoutView::openAddresses() {
    if (!_logic)
        return;
    AddressDialogOptions o;
    o.selectedId = _logic->addrId();
    // This list is empty until the first address answer is in, and again after a failed load.
    o.addresses = _logic->addressList();
    const QPointer<CrowdCheckoutLogic> c(_logic);
    // The choice goes through setAddress(), which stores the id the order will send and announces
    // only the address, so the rest of the sheet is not rebuilt.
    o.onSelect = [c](const QString& id) {
        if (c)
            c->setAddress(id);
    };
    showAddressDialog(this, std::move(o));
}

namespace {

// A free function with parameters by value: the coroutine frame keeps its own copies, so it can
// resume after the sheet has closed and the view is destroyed.
QCoro::Task<void> payFromSheet(QPointer<CrowdCheckoutView> view, QPointer<CrowdCheckoutLogic> logic,
                               std::function<void()> close) {
    if (!logic)
        co_return;
    const PaymentOutcome outcome = co_await logic->orderCrowds();
    // Only a wallet shortage needs a prompt from here. The view is tested after the wait because
    // it may have closed meanwhile, and the prompt needs it as its parent.
    if (outcome.end == PaymentEnd::WalletShort && view)
        showWalletShortagePrompt(view, close);
}

} // namespace

void CrowdCheckoutView::pay() {
    // Stops a second tap while a payment is running. With no tier at all soldOut() is false and
    // the call goes on, but orderCrowds() then ends it without creating an order.
    if (!_logic || _logic->soldOut() || !_logic->payEnabled())
        return;
    spawn(payFromSheet(this, _logic, _close));
}

} // namespace kavri

#include "moc_crowd_checkout_view.cpp"
