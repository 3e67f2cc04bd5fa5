// "/oc/createOrder": the gift, the quantity with its stepper and total, and "确认支付", which
// opens the channel chooser with the total the page shows.
#include "kavri_app/pages/home/oc/reward/reward_create_order_view.h"
#include "kavri_app/component/dialogs/payment_dialogs.h"
#include "kavri_app/component/icons/line_icons.h"
#include "kavri_app/component/title_bar.h"
#include "kavri_app/component/util/image/image_helper.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/component/widgets/oc_widgets.h"
#include "kavri_app/framework/core/call_copy.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/pages/home/oc/reward/reward_create_order_logic.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/theme/oc_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace kavri {

namespace ost = oc_style;

namespace {

// "¥", the yuan in a larger size, "." and the fen; a dash when there is no amount.
QString giftAmountHtml(const std::optional<Money>& amount, int bigSize) {
    // For 12.50 and a bigSize of 22 this gives "¥" at 13px, "12" at 22px and ".50" at 13px. The
    // result is markup, so the label that shows it must use rich text.
    if (!amount)
        return QStringLiteral("¥ --");
    return QString(QStringLiteral("<span style=\"font-size:13px\">¥</span><span style=\"font-size:") +
                   QString::number(bigSize) + QStringLiteral("px;font-weight:600\">") + amount->yuanPart() +
                   QStringLiteral("</span><span style=\"font-size:13px\">.") + amount->fenPart() +
                   QStringLiteral("</span>"));
}

// Returned without a parent; the layout it is added to gives it one and with that its owner.
QWidget* giftOrderCard() {
    auto* card = new QWidget;
    fillBackground(card, ost::card());
    return card;
}

// The round minus and plus of the stepper; grey while it cannot step.
class GiftStepButton final : public QWidget {
public:
    // Takes a callback instead of emitting a signal, so this local class needs no Q_OBJECT. The
    // object name tells the two buttons apart.
    GiftStepButton(bool plus, std::function<void()> onTap) : _plus(plus), _onTap(std::move(onTap)) {
        setFixedSize(28, 28);
        setCursor(Qt::PointingHandCursor);
        setObjectName(plus ? QStringLiteral("plusButton") : QStringLiteral("minusButton"));
    }
    // Changes the colour only. A tap on a grey button still runs the callback, and the logic's own
    // bounds decide whether anything happens.
    void setActive(bool active) {
        _active = active;
        update();
    }
    bool isActive() const { return _active; }
    void tap() { callCopy(_onTap); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor ink = _active ? ost::ink() : ost::stepperIdle;
        p.setPen(QPen(ink, 1.4));
        // A 26-pixel circle in the 28-pixel square leaves one pixel on each side, room for the
        // outer half (0.7) of the 1.4-wide pen. Both strokes run from 8 to 20, centred on 14.
        p.drawEllipse(QRectF(1, 1, 26, 26));
        p.drawLine(QPointF(8, 14), QPointF(20, 14));
        if (_plus)
            p.drawLine(QPointF(14, 8), QPointF(14, 20));
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        // The release has to fall inside the button, so sliding off before letting go cancels the
        // tap.
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
            tap();
    }

private:
    bool _plus;
    bool _active = true;
    std::function<void()> _onTap;
};

} // namespace

// Builds the widgets once. The picture and title are set here for good, while the price, total,
// field and button states are left to rebuild(). A null logic is allowed: the texts are then
// empty, the quantity is "1" and nothing is followed.
RewardCreateOrderView::RewardCreateOrderView(RewardCreateOrderLogic* logic, QWidget* parent)
    : QWidget(parent), _c(logic) {
    setObjectName(QStringLiteral("rewardCreateOrderView"));
    fillBackground(this, ost::page());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addWidget(new TitleBar(QStringLiteral("礼物购买确认")));
    // The gift.
    auto* gift = giftOrderCard();
    auto* g = new QHBoxLayout(gift);
    g->setContentsMargins(ost::inset, 12, ost::inset, 12);
    g->setSpacing(12);
    WHImageOptions io;
    io.fit = ImageFit::contain;
    QWidget* picture =
        ImageHelper::loadWHImage(cards::pictureAddress(logic ? logic->banner() : QString()), 120, 120, io);
    picture->setFixedSize(120, 120);
    g->addWidget(picture);
    auto* lines = new QVBoxLayout;
    lines->setSpacing(8);
    QLabel* title = plainTextLabel(logic ? logic->title() : QString(), ost::titleFontSize, ost::ink(), true);
    title->setObjectName(QStringLiteral("giftTitle"));
    lines->addWidget(title);
    _priceLine = textLabel(QString(), 20, ost::accent);
    _priceLine->setObjectName(QStringLiteral("priceLine"));
    // giftAmountHtml() returns spans with font sizes, which have to be rendered and not shown as
    // text.
    _priceLine->setTextFormat(Qt::RichText);
    lines->addWidget(_priceLine);
    lines->addStretch(1);
    g->addLayout(lines, 1);
    column->addWidget(gift);
    // The quantity.
    auto* amount = giftOrderCard();
    auto* a = new QVBoxLayout(amount);
    a->setContentsMargins(ost::inset, 12, ost::inset, 12);
    a->setSpacing(12);
    auto* stepper = new QHBoxLayout;
    stepper->addWidget(textLabel(QStringLiteral("购买份数"), ost::bodyFontSize, ost::ink()));
    stepper->addStretch(1);
    // The callbacks below hold this guarded pointer, so a tap or an edit after the logic has gone
    // does nothing.
    QPointer<RewardCreateOrderLogic> c = logic;
    auto* minus = new GiftStepButton(false, [c] {
        if (c)
            c->decrease();
    });
    // Kept as a plain QWidget because GiftStepButton is unknown outside this file; rebuild() casts
    // it back. The plus button is not kept, as its colour never changes: at 99999 increase()
    // simply returns.
    _minus = minus;
    stepper->addWidget(minus);
    _field = new QLineEdit;
    _field->setObjectName(QStringLiteral("quantityField"));
    _field->setAlignment(Qt::AlignCenter);
    _field->setFixedWidth(64);
    _field->setMaxLength(RewardCreateOrderLogic::kQuantityDigits);
    // The pattern accepts an empty text so that the member can clear the field; typeQuantity()
    // then counts that as 1.
    _field->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,5}")), _field));
    _field->setText(logic ? logic->quantityText() : QStringLiteral("1"));
    // textEdited reports the user's edits but not setText(), so rebuild() can write to the field
    // without calling typeQuantity() again.
    connect(_field, &QLineEdit::textEdited, this, [c](const QString& typed) {
        if (c)
            c->typeQuantity(typed);
    });
    stepper->addWidget(_field);
    auto* plus = new GiftStepButton(true, [c] {
        if (c)
            c->increase();
    });
    stepper->addWidget(plus);
    a->addLayout(stepper);
    auto* totalRow = new QHBoxLayout;
    totalRow->addStretch(1);
    totalRow->addWidget(textLabel(QStringLiteral("总计"), ost::bodyFontSize, ost::ink()));
    _totalLine = textLabel(QString(), 20, ost::accent);
    _totalLine->setObjectName(QStringLiteral("totalLine"));
    _totalLine->setTextFormat(Qt::RichText);
    totalRow->addWidget(_totalLine);
    a->addLayout(totalRow);
    column->addWidget(amount);
    column->addStretch(1);
    // The bottom bar.
    auto* bar = giftOrderCard();
    auto* b = new QHBoxLayout(bar);
    b->setContentsMargins(ost::inset, 8, ost::inset, 12);
    _pay = oc_widgets::button(QStringLiteral("确认支付"), ost::accent, true);
    _pay->setObjectName(QStringLiteral("confirmPay"));
    connect(_pay, &QPushButton::clicked, this, [this] { confirm(); });
    b->addWidget(_pay);
    column->addWidget(bar);
    // Each update() of the logic leads back to rebuild(). The direct call after it fills the
    // price, total and button state for the first time.
    if (logic)
        follow(logic, this, [this] { rebuild(); });
    rebuild();
}

// Copies the logic's state into the widgets and changes nothing in the logic, so it can be run at
// any time and repeated.
void RewardCreateOrderView::rebuild() {
    if (!_c)
        return;
    // Setting the text moves the cursor to the end, so it is done only on a difference. Typing in
    // the middle of "42" leaves the cursor alone, because the logic keeps the typed text; a
    // cleared field differs from "1" and is written.
    if (_field->text() != _c->quantityText()) {
        _field->setText(_c->quantityText());
        _field->setCursorPosition(int(_field->text().size()));
    }
    // The cast holds because the constructor stores nothing but a GiftStepButton in _minus.
    static_cast<GiftStepButton*>(_minus)->setActive(_c->canDecrease());
    _priceLine->setText(giftAmountHtml(_c->unitPrice(), 22));
    _totalLine->setText(giftAmountHtml(_c->total(), 22));
    // While a payment runs the button is both disabled and grey; confirm() tests payBusy() too,
    // since it can be called without the button.
    _pay->setEnabled(!_c->payBusy());
    oc_widgets::restyle(_pay, _c->payBusy() ? ost::idle : ost::accent, true);
}

// The same amount as the price line, as plain text without markup. It gives the dash when the
// logic has gone or the price cannot be read.
QString RewardCreateOrderView::priceText() const {
    const std::optional<Money> price = _c ? _c->unitPrice() : std::nullopt;
    return price ? money::withSign(u"¥", price) : QStringLiteral("¥ --");
}

QString RewardCreateOrderView::totalText() const {
    const std::optional<Money> total = _c ? _c->total() : std::nullopt;
    return total ? money::withSign(u"¥", total) : QStringLiteral("¥ --");
}

void RewardCreateOrderView::confirm() {
    if (!_c || _c->payBusy())
        return;
    PaymentDialogOptions o;
    QPointer<RewardCreateOrderLogic> c = _c;
    // Runs later, when a channel is picked, by which time the page's logic may have gone. The
    // payment is spawned because this callback cannot wait for it.
    o.onSelect = [c](const QString& channel) {
        if (c)
            spawn(c->rewardCreateOrder(channel));
    };
    // The chooser tests the wallet against the total shown here, so a short wallet is offered
    // the recharge page before any order is made.
    o.amount = _c->total();
    // Empty until getBalance() has had an answer, so the chooser may open without a known balance.
    o.balance = _c->balance();
    o.useThemeColours = true;
    o.showWechatPay = true;
    o.showRecharge = true;
    showPaymentDialog(this, std::move(o));
}

// The stepper buttons leave the press unhandled, so Qt passes it up to this page and tapping them
// ends the typing as well.
void RewardCreateOrderView::mousePressEvent(QMouseEvent* event) {
    // A tap beside the field ends the typing.
    if (_field->hasFocus())
        _field->clearFocus();
    QWidget::mousePressEvent(event);
}

namespace {

// Makes one logic from the route, which carries the gift's id, banner, title and price.
std::unique_ptr<RewardCreateOrderLogic> makeGiftOrder(const RouteInfo& route) {
    return std::make_unique<RewardCreateOrderLogic>(route);
}

// Registration happens while this constant is initialised, so the constant has to stay although
// its value is not read here.
const PageRegistered kRewardCreateOrderPage = registerPage<RewardCreateOrderView, RewardCreateOrderLogic>(
    PageName::RewardCreateOrderView, BindingName::RewardCreateOrderBinding, &makeGiftOrder,
    ControllerScope::PerDetail);

} // namespace

} // namespace kavri

#include "moc_reward_create_order_view.cpp"
