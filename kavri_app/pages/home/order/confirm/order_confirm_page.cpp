/*
 * Lays out the order confirmation form once and from then on mirrors the controller, which holds
 * the order's state. Taps and typed digits go to the controller; rebuild() copies its values back
 * into the widgets, in the constructor and through follow(). The build functions have to run
 * before the connections and the first rebuild(), because they create the widgets that both of
 * these use. pay() and chooseAddress() open sheets whose callbacks return to the controller
 * through a guarded pointer. The constant at the end registers the page together with the maker of
 * its controller.
 */
#include "kavri_app/pages/home/order/confirm/order_confirm_page.h"
#include "kavri_app/component/widgets/emoji_glyphs.h"

#include "kavri_app/component/dialogs/address_dialogs.h"
#include "kavri_app/component/dialogs/payment_dialogs.h"
#include "kavri_app/component/title_bar.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/commerce/goods_column.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/pages/home/order/confirm/order_confirm_controller.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/theme/control_colors.h"
#include "kavri_app/utils/money.h"
#include "kavri_app/utils/value_util.h"

#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kavri {

namespace {

constexpr int kPad = 16;
constexpr int kRowHeight = 48;
constexpr int kMaxBodyWidth = 720;
// The pay button's two fills: rebuild() takes the orange one while payState() is "1" and the grey
// one for anything else.
const QColor kPayOrange{QRgb(0xFFFF8C3A)};
const QColor kPayBusy{QRgb(0xFFBDBDBD)};

// A rounded card on the page's background.
class ConfirmCard final : public QWidget {
protected:
    // The brush colour is asked for at each paint, so a repaint takes up whatever
    // containerBackground() returns by then. With no pen the fill gets no outline, and the corners
    // outside the radius stay unpainted, so the page shows through them.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(controls::containerBackground());
        p.drawRoundedRect(QRectF(rect()), 10, 10);
    }
};

// The stretch between title and trailing pushes the trailing widget to the right edge. The row
// takes over trailing through its layout, but has no parent itself until the caller adds it to a
// layout.
QWidget* labelledRow(const QString& title, QWidget* trailing) {
    auto* row = new QWidget;
    row->setFixedHeight(kRowHeight);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(kPad, 0, kPad, 0);
    h->addWidget(textLabel(title, 15, controls::textPrimary()));
    h->addStretch(1);
    h->addWidget(trailing, 0, Qt::AlignVCenter);
    return row;
}

DialogTextButton* stepButton(const QString& text) {
    QFont f;
    f.setPixelSize(20);
    auto* b = new DialogTextButton(text, controls::textPrimary(), f);
    b->setFixedSize(32, 32);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

} // namespace

// The controller may be null: the page then still builds, its handlers do nothing and rebuild()
// returns at once.
OrderConfirmPage::OrderConfirmPage(OrderConfirmController* controller, QWidget* parent)
    : QWidget(parent), _c(controller) {
    setObjectName(u"orderConfirmPage"_s);
    // The Window colour of the palette is painted because auto fill is on; setting the palette
    // alone would leave the background to the parent.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, controls::pageBackground());
    setPalette(pal);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new TitleBar(u"订单确认"_s, this));

    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* body = new QWidget;
    auto* bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(12, 12, 12, 12);
    bodyColumn->setSpacing(12);

    bodyColumn->addWidget(buildGoodsCard());
    bodyColumn->addWidget(buildOrderCard());
    bodyColumn->addWidget(buildAddressCard());
    // The stretch takes the height left over, so on a tall window the cards stay together at the
    // top instead of spreading out.
    bodyColumn->addStretch(1);
    // At a wide window the form keeps a readable width in the middle.
    body->setMaximumWidth(kMaxBodyWidth);
    // The scroll area resizes its widget to the viewport, so the limited body needs a holder that
    // may take the full width. In a holder 1000 wide the body stops at 720 and leaves 140 on each
    // side.
    auto* holder = new QWidget;
    auto* centred = new QHBoxLayout(holder);
    centred->setContentsMargins(0, 0, 0, 0);
    centred->addWidget(body);
    scroll->setWidget(holder);
    // The scroll area takes the spare height. The title bar and the pay bar are outside it, so
    // both stay in place while the cards scroll.
    column->addWidget(scroll, 1);

    column->addWidget(buildPayBar());

    // The handlers test _c at each click, since a QPointer turns null when the controller is
    // destroyed before the page.
    connect(_minus, &QAbstractButton::clicked, this, [this] {
        if (_c)
            _c->minus();
    });
    connect(_plus, &QAbstractButton::clicked, this, [this] {
        if (_c)
            _c->plus();
    });
    // textEdited is sent for the user's own edits and not for setText(), so the text that
    // rebuild() writes into the box does not come back here as typed input.
    connect(_quantity, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (_c)
            _c->typed(text);
    });
    connect(_address, &QAbstractButton::clicked, this, [this] { chooseAddress(); });
    connect(_pay, &QAbstractButton::clicked, this, [this] { pay(); });
    // connect() needs a real sender, hence the test. With the page as context, both connections
    // end when either side is destroyed.
    if (controller) {
        // The order exists: its detail takes this page's place.
        connect(controller, &OrderConfirmController::leave, this,
                [](const QString& route) { navigation().offNamed(route); });
        // The total grew past the balance after the sheet was shown.
        connect(controller, &OrderConfirmController::walletShort, this,
                [this] { showWalletShortagePrompt(this, {}); });
    }
    // follow() gets rebuild() as its callback for later changes; the direct call fills the labels,
    // which are still empty at this point.
    follow(_c, this, [this] { rebuild(); });
    rebuild();
}

QWidget* OrderConfirmPage::buildGoodsCard() {
    auto* goodsCard = new ConfirmCard;
    auto* goodsColumn = new QVBoxLayout(goodsCard);
    goodsColumn->setContentsMargins(12, 4, 12, 4);
    // The column starts without goods; rebuild() binds the record, or an empty one while the
    // controller has none.
    _goods = new GoodsColumn(GoodsColumnOptions{});
    _goods->setObjectName(u"confirmGoods"_s);
    goodsColumn->addWidget(_goods);
    return goodsCard;
}

QWidget* OrderConfirmPage::buildOrderCard() {
    auto* orderCard = new ConfirmCard;
    auto* orderColumn = new QVBoxLayout(orderCard);
    orderColumn->setContentsMargins(0, 0, 0, 0);
    orderColumn->setSpacing(0);
    auto* stepper = quantityStepper();
    // The whole row is kept, not just the stepper, so that rebuild() can hide the title together
    // with the control.
    _quantityRow = labelledRow(u"购买份数"_s, stepper);
    orderColumn->addWidget(_quantityRow);
    _shipping = textLabel(QString(), 15, controls::textPrimary());
    _shipping->setObjectName(u"shippingPrice"_s);
    _shippingRow = labelledRow(u"运费"_s, _shipping);
    orderColumn->addWidget(_shippingRow);
    orderColumn->addWidget(labelledRow(u"总计"_s, totalAmount()));
    return orderCard;
}

// The tap row has to stay a direct child of its card, because rebuild() shows and hides the card
// through _address->parentWidget().
QWidget* OrderConfirmPage::buildAddressCard() {
    _address = new DialogTapRow;
    _address->setObjectName(u"addressCard"_s);
    _address->setCursor(Qt::PointingHandCursor);
    _address->setMinimumHeight(64);
    auto* addressLine = new QHBoxLayout(_address);
    addressLine->setContentsMargins(kPad, 10, kPad, 10);
    auto* addressTexts = new QVBoxLayout;
    addressTexts->setSpacing(4);
    _addressFirst = textLabel(QString(), 15, controls::textPrimary(), true);
    _addressSecond = textLabel(QString(), 13, controls::textSecondary());
    for (QLabel* l : {_addressFirst, _addressSecond}) {
        // Clicks on the texts fall through to the tap row beneath them; otherwise the labels would
        // sit between the pointer and the row.
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        l->setMinimumWidth(0);
        // With the width ignored, a long name or address cannot widen the row; the label takes the
        // width that the layout has to give.
        l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        addressTexts->addWidget(l);
    }
    addressLine->addLayout(addressTexts, 1);
    QLabel* arrow = textLabel(u"›"_s, 22, controls::textSecondary());
    arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    addressLine->addWidget(arrow);
    auto* addressCard = new ConfirmCard;
    auto* addressColumn = new QVBoxLayout(addressCard);
    addressColumn->setContentsMargins(0, 0, 0, 0);
    addressColumn->addWidget(_address);
    return addressCard;
}

QWidget* OrderConfirmPage::buildPayBar() {
    auto* bar = new QWidget;
    bar->setObjectName(u"payBar"_s);
    bar->setFixedHeight(64);
    bar->setAutoFillBackground(true);
    QPalette barPal = bar->palette();
    barPal.setColor(QPalette::Window, controls::containerBackground());
    bar->setPalette(barPal);
    auto* barLine = new QHBoxLayout(bar);
    // The margins of 10 above and below and the button's 44 add up to the bar's fixed height of
    // 64. A change to one of them needs the others to follow.
    barLine->setContentsMargins(kPad, 10, kPad, 10);
    barLine->addStretch(1);
    QFont payFont;
    payFont.setPixelSize(16);
    payFont.setBold(true);
    _pay = new DialogTextButton(u"确认支付"_s, Qt::white, payFont);
    _pay->setObjectName(u"payButton"_s);
    _pay->setFixedSize(140, 44);
    _pay->setCursor(Qt::PointingHandCursor);
    barLine->addWidget(_pay);
    return bar;
}

// Creates _minus, _quantity and _plus, which the constructor connects afterwards.
QWidget* OrderConfirmPage::quantityStepper() {
    auto* stepper = new QWidget;
    auto* steps = new QHBoxLayout(stepper);
    steps->setContentsMargins(0, 0, 0, 0);
    steps->setSpacing(4);
    _minus = stepButton(u"−"_s);
    _minus->setObjectName(u"quantityMinus"_s);
    _quantity = new QLineEdit;
    _quantity->setObjectName(u"quantityBox"_s);
    _quantity->setAlignment(Qt::AlignCenter);
    _quantity->setFixedWidth(56);
    _quantity->setMaxLength(OrderConfirmController::maxQuantityDigits);
    // The pattern also accepts an empty text, so the box can be cleared before a new number is
    // typed. The line edit owns the validator. The input hint below merely asks an on-screen
    // keyboard for digits; the validator is what refuses other characters.
    _quantity->setValidator(new QRegularExpressionValidator(QRegularExpression(u"\\d*"_s), _quantity));
    _quantity->setInputMethodHints(Qt::ImhDigitsOnly);
    _plus = stepButton(u"+"_s);
    _plus->setObjectName(u"quantityPlus"_s);
    steps->addWidget(_minus);
    steps->addWidget(_quantity);
    steps->addWidget(_plus);
    return stepper;
}

// The total is split over three labels so that the yuan part can be larger than the sign and the
// fen part; aligning them to the bottom keeps them on one line of text. For a yuan part "12" and a
// fen part "50", rebuild() leaves "￥", "12" and ".50 " in them.
QWidget* OrderConfirmPage::totalAmount() {
    auto* totalBox = new QWidget;
    auto* totalLine = new QHBoxLayout(totalBox);
    totalLine->setContentsMargins(0, 0, 0, 0);
    totalLine->setSpacing(0);
    _totalSign = textLabel(u"￥"_s, 14, controls::accentRed, true);
    totalLine->addWidget(_totalSign, 0, Qt::AlignBottom);
    _totalYuan = textLabel(QString(), 24, controls::accentRed, true);
    _totalYuan->setObjectName(u"totalYuan"_s);
    totalLine->addWidget(_totalYuan, 0, Qt::AlignBottom);
    _totalFen = textLabel(QString(), 14, controls::accentRed, true);
    _totalFen->setObjectName(u"totalFen"_s);
    totalLine->addWidget(_totalFen, 0, Qt::AlignBottom);
    return totalBox;
}

// Null when the page was made without a controller, or once the controller has been destroyed.
OrderConfirmController* OrderConfirmPage::controller() const {
    return _c;
}

// An empty yuan label means that there is no total, and then the sign is left out too. The trim
// removes the space rebuild() puts after the fen part: "￥", "12" and ".50 " give "￥12.50".
QString OrderConfirmPage::totalShown() const {
    if (_totalYuan->text().isEmpty())
        return {};
    // What the total's labels show, the sign's own label first.
    return _totalSign->text() + _totalYuan->text() + _totalFen->text().trimmed();
}

// isVisible() is false for a child of a page that is not on screen, so the text is tested as well.
// Without a chosen address rebuild() clears and hides the second label, and the first line stands
// alone.
QString OrderConfirmPage::addressShown() const {
    return _addressSecond->isVisible() || !_addressSecond->text().isEmpty()
               ? _addressFirst->text() + u"\n"_s + _addressSecond->text()
               : _addressFirst->text();
}

// Can run any number of times: it overwrites the widgets' values from the controller and keeps
// nothing of its own.
void OrderConfirmPage::rebuild() {
    if (!_c)
        return;
    const OrderConfirmController& c = *_c;
    _goods->bind(c.goods().value_or(MarketGoods{}));
    _quantityRow->setVisible(c.quantityShown());
    // While the user types, the box usually holds the controller's text already; skipping
    // setText() then leaves the cursor where it is. When the controller has another value, the
    // text is replaced and the cursor goes to its end.
    if (_quantity->text() != c.quantity()) {
        _quantity->setText(c.quantity());
        _quantity->setCursorPosition(int(c.quantity().size()));
    }
    // An empty or unreadable text converts to 0, so empty, "0" and "1" give the muted ink and "2"
    // the normal one. This changes the colour alone: the button still takes clicks, and minus()
    // decides what they do.
    _minus->setInk(c.quantity().toLongLong() < 2 ? controls::textMuted() : controls::textPrimary());
    const bool shipped = c.shipped();
    _shippingRow->setVisible(shipped);
    // The shipping price as the goods record writes it; none, or one that is no amount, shows no figure.
    _shipping->setText(money::shownAsSentWith(u"￥", c.goods() ? c.goods()->ShipPrice : Amount()));
    _totalSign->setVisible(!c.total().isEmpty());
    _totalYuan->setText(c.totalYuan());
    // The point belongs to the fen label, so it has to vanish with the total; otherwise a lone "."
    // would remain.
    _totalFen->setText(c.total().isEmpty() ? QString() : u"."_s + c.totalFen() + u" "_s);
    // Hides the whole card, not just the tap row, which would leave an empty rounded box behind.
    _address->parentWidget()->setVisible(shipped);
    if (const auto& a = c.chosenAddress()) {
        _addressFirst->setText(ValueUtil::orEmpty(a->FirstName) + u"  "_s + ValueUtil::orEmpty(a->Phone));
        const QString line = ValueUtil::orEmpty(a->Province) + ValueUtil::orEmpty(a->City) +
                             ValueUtil::orEmpty(a->Area) + ValueUtil::orEmpty(a->AddressLine1);
        // The label gets a text already shortened to the page's width less 96, but never to less
        // than 80: a page 400 wide gives 304, and one 150 wide gives 80 instead of 54. The tooltip
        // keeps the full line.
        _addressSecond->setText(emoji::elidedText(_addressSecond->fontMetrics(), _addressSecond->font(), line,
                                                  Qt::ElideRight, std::max(80, width() - 96)));
        _addressSecond->setToolTip(line);
        _addressSecond->show();
    } else {
        _addressFirst->setText(u"请选择收货地址"_s);
        _addressSecond->clear();
        _addressSecond->hide();
    }
    // Any state other than "1" greys the button and disables it, so a click cannot start a second
    // order meanwhile.
    const bool idle = c.payState() == u"1";
    _pay->setFill(idle ? kPayOrange : kPayBusy, 22);
    _pay->setEnabled(idle);
    _pay->update();
}

// Public, so it can be called without the button; for that reason it tests the pay state again
// instead of relying on the disabled button.
void OrderConfirmPage::pay() {
    // A second click while the sheet is up opens nothing (the sheet layer refuses it); a total
    // that is no amount cannot be paid.
    if (!_c || _c->payState() != u"1" || !_c->goods())
        return;
    if (!_c->totalMoney()) {
        feedback().toast(u"价格无法读取，暂不能支付，请稍后重试"_s, ToastKind::Info);
        return;
    }
    // The sheet's callback holds a guarded pointer and not the page: if the controller is gone
    // when a channel is picked, nothing is ordered.
    const QPointer<OrderConfirmController> c(_c);
    PaymentDialogOptions o;
    o.onSelect = [c](const QString& channel) {
        if (c)
            spawn(c->doCreateOrder(channel));
    };
    // totalMoney() was tested above, so the sheet gets a real amount here.
    o.amount = _c->totalMoney();
    o.balance = _c->walletBalance();
    o.showWechatPay = false;
    o.showRecharge = true;
    showPaymentDialog(this, std::move(o));
}

// With no address chosen, selectedId keeps its default. A list that has not been loaded becomes an
// empty one, and the chooser opens all the same.
void OrderConfirmPage::chooseAddress() {
    if (!_c)
        return;
    const QPointer<OrderConfirmController> c(_c);
    AddressDialogOptions o;
    if (!_c->chosenAddressId().isEmpty())
        o.selectedId = _c->chosenAddressId();
    o.addresses = _c->addresses().value_or(QList<AddressModel>());
    // The pick goes to the controller by id; the card's text is not touched here but follows in
    // rebuild().
    o.onSelect = [c](const QString& id) {
        if (c)
            c->setAddress(id);
    };
    showAddressDialog(this, std::move(o));
}

namespace {

// Passed by address to registerPage() below, so its signature has to fit what that call takes.
std::unique_ptr<OrderConfirmController> makeOrderConfirm(const RouteInfo& route) {
    return std::make_unique<OrderConfirmController>(route);
}

// The constant exists for its initialiser: registerPage() runs during static initialisation, so no
// other code in this file has to call it.
const PageRegistered kOrderConfirmRegistered = registerPage<OrderConfirmPage, OrderConfirmController>(
    PageName::OrderConfirmPage, BindingName::OrderConfirmBinding, &makeOrderConfirm,
    ControllerScope::PerDetail);

} // namespace

} // namespace kavri

#include "moc_order_confirm_page.cpp"
