/*
 * Builds two dialogs and the helpers that show them. In the price sheet each edit runs through
 * DigitsMaxValidator and textChanged into _amount, and both the button and the Return key end in
 * confirm(), which checks the limit again, closes the sheet and then hands the text to the caller.
 * The withdrawal dialog calculates no money: it lays out the figures it was given and leaves both
 * outcomes to its action bar. The show functions wrap each constructor in a builder that receives
 * the close callback.
 */
#include "kavri_app/component/dialogs/amount_dialogs.h"

#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/theme/dialog_theme.h"
#include "kavri_app/theme/global_theme_data.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace kavri {

// Rewrites the edit in place instead of refusing stray characters, so pasting "12.5" leaves "125".
// The cursor moves back by one for each character dropped before it: at position 3 in "12.5" it
// ends at 2, still just before the 5.
QValidator::State DigitsMaxValidator::validate(QString& input, int& pos) const {
    QString digits;
    int removedBefore = 0;
    for (int i = 0; i < input.size(); ++i) {
        if (input.at(i).isDigit())
            digits += input.at(i);
        else if (i < pos)
            ++removedBefore;
    }
    // Returns before input and pos are touched; on Invalid the line edit keeps the text it had
    // before the edit.
    if (!_formatter.accepts(digits))
        return Invalid;
    input = digits;
    pos = std::max(0, pos - removedBefore);
    return Acceptable;
}

PriceDialog::PriceDialog(QString amount, std::function<void(const QString&)> onConfirm, PanelClose close,
                         QWidget* parent)
    : QWidget(parent), _amount(std::move(amount)), _onConfirm(std::move(onConfirm)),
      _close(std::move(close)) {
    setObjectName(QStringLiteral("priceDialog"));
    auto* surface = new DialogSurface(DialogColors::white, DialogMetrics::sheetRadius, 0, this);
    auto* outer = new QVBoxLayout(surface);
    outer->setContentsMargins(DialogMetrics::sideMargin, DialogMetrics::sideMargin, DialogMetrics::sideMargin,
                              DialogMetrics::sideMargin);
    // Filled with the divider colour and given 1-pixel margins below, this surface shows as a thin
    // border around the field and the button.
    auto* box =
        new DialogSurface(DialogColors::divider, DialogMetrics::buttonRadius, DialogMetrics::buttonRadius);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(1, 1, 1, 1);
    row->setSpacing(0);
    _field = new QLineEdit;
    _field->setObjectName(QStringLiteral("priceField"));
    _field->setFrame(false);
    _field->setFont(dialogFont(DialogMetrics::textXl));
    _field->setInputMethodHints(Qt::ImhDigitsOnly);
    // Caps the length, while the validator set below caps the value.
    _field->setMaxLength(DialogMetrics::priceDigits);
    QPalette pal = _field->palette();
    pal.setColor(QPalette::Base, DialogColors::white);
    pal.setColor(QPalette::Text, ThemeConfig::lightPrimary);
    _field->setPalette(pal);
    _field->setText(_amount);
    // Parented to the field, so the validator is deleted along with it.
    _field->setValidator(new DigitsMaxValidator(DialogMetrics::priceMax, _field));
    _field->setMinimumHeight(DialogMetrics::barHeight);
    _field->setTextMargins(ThemeMetrics::spacingS, 0, ThemeMetrics::spacingS, 0);
    _confirm =
        new DialogTextButton(QStringLiteral("确认"), DialogColors::white, dialogFont(DialogMetrics::textM));
    _confirm->setObjectName(QStringLiteral("priceConfirm"));
    _confirm->setFill(ThemeConfig::lightPrimary, DialogMetrics::buttonRadius);
    _confirm->setMinimumHeight(DialogMetrics::barHeight);
    row->addWidget(_field, 1);
    row->addWidget(_confirm);
    outer->addWidget(box);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(surface);
    // Connected after setText(), so filling in the opening amount doesn't trigger it; _amount
    // already holds that value from the constructor.
    connect(_field, &QLineEdit::textChanged, this, [this](const QString& text) { _amount = text; });
    // With a validator set, QLineEdit emits returnPressed only while the text is acceptable. The
    // button has no such filter, which is one reason confirm() does its own checks.
    connect(_field, &QLineEdit::returnPressed, this, [this] { confirm(); });
    connect(_confirm, &QAbstractButton::clicked, this, [this] { confirm(); });
    _field->setFocus();
}

// Checks the gate first but uses it up only after the amount has passed, so a refused attempt
// leaves the sheet open for another try.
void PriceDialog::confirm() {
    // An empty field does nothing: there is no price to hand on yet.
    if (_gate.used() || _amount.isEmpty())
        return;
    // The limit itself is allowed: an amount equal to priceMax goes through and one yuan more gets
    // the toast. This also covers an opening amount that was never edited.
    if (keypadNumber(_amount) > DialogMetrics::priceMax) {
        feedback().toast(QStringLiteral("订单金额不能大于30000"), ToastKind::Info);
        return;
    }
    _gate.pass();
    // Copied before the close, so the callback gets the amount as it stood when the user
    // confirmed.
    const QString amount = _amount;
    if (_close)
        _close();
    if (_onConfirm)
        _onConfirm(amount);
}

// Compares the quota with the full fee, and equality counts as covered: a quota of 3.00 against a
// fee of 3.00 reads as free. With a quota of 2.00 the text shows feeAfterDeduction exactly as the
// caller supplied it; nothing is subtracted here.
QString withdrawalDeductibleText(std::optional<Money> quota, const QString& serviceFee,
                                 Money feeAfterDeduction) {
    if (!quota || quota->isZero())
        return {};
    const Money fee = Money::parse(serviceFee).value_or(Money());
    if (*quota >= fee)
        return QStringLiteral(" 本次提现免费");
    return QStringLiteral(" ¥ ") + shortAmountText(feeAfterDeduction.fen());
}

// The box takes a share of the given width, cut to whole pixels and limited by widthCap. Neither
// callback is stored in the dialog; both go straight to the bar.
WithdrawalDialog::WithdrawalDialog(double width, WithdrawalFigures figures, std::function<void()> onConfirm,
                                   PanelClose close, QWidget* parent)
    : QWidget(parent),
      _boxWidth(std::min(int(width * DialogMetrics::withdrawalShare), int(DialogMetrics::widthCap))) {
    setObjectName(QStringLiteral("withdrawalDialog"));
    auto* top = new DialogSurface(DialogColors::white, DialogMetrics::confirmRadius, 0);
    auto* column = new QVBoxLayout(top);
    column->setContentsMargins(DialogMetrics::sideMargin, DialogMetrics::sideMargin,
                               DialogMetrics::sideMargin, ThemeMetrics::spacingS);
    auto* heading =
        dialogLabel(QStringLiteral("提现"), DialogColors::black, dialogFont(DialogMetrics::textL));
    heading->setAlignment(Qt::AlignCenter);
    column->addWidget(heading);
    auto* amount = dialogLabel(money::typedWith(u"￥", figures.amount), DialogColors::black,
                               dialogFont(DialogMetrics::textHuge, true));
    amount->setAlignment(Qt::AlignCenter);
    column->addWidget(amount);
    auto* line = new DialogSurface(DialogColors::divider, 0, 0);
    line->setFixedHeight(1);
    column->addWidget(line);
    // Same test as in withdrawalDeductibleText(), so the fee is struck through and greyed exactly
    // when text follows it. Change the two together.
    const bool hasQuota = figures.deductibleQuota && !figures.deductibleQuota->isZero();
    auto* feeRow = new QHBoxLayout;
    feeRow->addWidget(
        dialogLabel(QStringLiteral("服务费"), DialogColors::grey, dialogFont(DialogMetrics::textM)));
    feeRow->addStretch(1);
    QFont feeFont = dialogFont(DialogMetrics::textM);
    feeFont.setStrikeOut(hasQuota);
    _fee = dialogLabel(money::shownWith(u"¥ ", figures.serviceFee),
                       hasQuota ? DialogColors::grey : DialogColors::black, feeFont);
    _fee->setObjectName(QStringLiteral("withdrawalFee"));
    feeRow->addWidget(_fee);
    _deduction = dialogLabel(
        withdrawalDeductibleText(figures.deductibleQuota, figures.serviceFee, figures.feeAfterDeduction),
        ThemeConfig::lightPrimary, dialogFont(DialogMetrics::textS));
    _deduction->setObjectName(QStringLiteral("withdrawalDeduction"));
    feeRow->addWidget(_deduction);
    column->addLayout(feeRow);
    auto* rateRow = new QHBoxLayout;
    rateRow->addWidget(
        dialogLabel(QStringLiteral("费率"), DialogColors::grey, dialogFont(DialogMetrics::textM)));
    rateRow->addStretch(1);
    rateRow->addWidget(dialogLabel(figures.rate + QStringLiteral("%"), DialogColors::black,
                                   dialogFont(DialogMetrics::textM)));
    column->addLayout(rateRow);
    _bar = new DialogActionBar(QStringLiteral("确认"), DialogMetrics::slimBarHeight,
                               DialogMetrics::confirmRadius);
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("withdrawalBox"));
    box->setFixedSize(_boxWidth, DialogMetrics::withdrawalHeight);
    auto* boxLayout = new QVBoxLayout(box);
    boxLayout->setContentsMargins(0, 0, 0, 0);
    boxLayout->setSpacing(0);
    // The stretch gives the figures all the height the bar leaves free inside the fixed-size box.
    boxLayout->addWidget(top, 1);
    boxLayout->addWidget(_bar);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(box, 0, Qt::AlignCenter);
    _bar->wire(close, onConfirm);
}

// Matches the fixed size of the inner box, so a host that follows the hint leaves no spare room
// around it.
QSize WithdrawalDialog::sizeHint() const {
    return {_boxWidth, DialogMetrics::withdrawalHeight};
}

void showPriceDialog(QWidget* context, const QString& amount, std::function<void(const QString&)> onConfirm) {
    // The lambda captures by value, including a copy of the referenced amount, so the builder
    // doesn't depend on this function's arguments staying alive.
    showWindowSheet(
        context, [=](PanelClose close) -> QWidget* { return new PriceDialog(amount, onConfirm, close); },
        false);
}

void showWithdrawalDialog(QWidget* context, WithdrawalFigures figures, std::function<void()> onConfirm) {
    // Without a context the cap stands in for the window width, and the constructor still takes
    // its share of it.
    const double width = context && context->window() ? context->window()->width() : DialogMetrics::widthCap;
    showWindowDialog(context, [=](PanelClose close) -> QWidget* {
        return new WithdrawalDialog(width, figures, onConfirm, close);
    });
}

} // namespace kavri

#include "moc_amount_dialogs.cpp"
