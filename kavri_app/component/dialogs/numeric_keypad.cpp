/*
 * Draws the numeric keypad sheet and turns clicks and typed keys into one value or the two ends of
 * a range. Screen keys and the physical keyboard meet in pressKey, which leaves the editing rules
 * to the keypad_input functions, stores the returned text and calls refresh. refresh derives the
 * labels, cursors, preview, button colour and key visibility from the fields, so a change to those
 * fields has to be followed by it. _activeField selects the text being edited: 1 is the low end, 2
 * the high end, and otherwise the single value. Confirming checks the bounds, closes the sheet and
 * then reports the value; _gate stops keys and confirmations after that.
 */
#include "kavri_app/component/dialogs/numeric_keypad.h"

#include "kavri_app/component/dialogs/keypad_input.h"
#include "kavri_app/component/util/label.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/theme/dialog_theme.h"
#include "kavri_app/theme/global_theme_data.h"
#include "kavri_app/utils/money.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace kavri {

namespace {

constexpr int kCursorCycleMs = 2000; // one second in, one second out

QString previewLabelOf(const KeypadOptions& o) {
    return o.previewLabel.value_or(QStringLiteral("期望稿酬"));
}

} // namespace

// Each animation step stores the opacity and requests a repaint, which paintEvent turns into the
// alpha of a line one pixel wide. The animation loops without end and is a child of the widget, so
// it goes away with it.
CursorWidget::CursorWidget(int height, QColor color, QWidget* parent)
    : QWidget(parent), _color(color), _animation(new QVariantAnimation(this)) {
    setFixedSize(1, height);
    _animation->setDuration(kCursorCycleMs);
    _animation->setStartValue(0.0);
    // The peak in the middle and equal ends make the loop seamless: the opacity is 0.5 after 500
    // ms, 1 after 1000 ms and back at 0 after 2000 ms.
    _animation->setKeyValueAt(0.5, 1.0);
    _animation->setEndValue(0.0);
    _animation->setLoopCount(-1);
    connect(_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        _opacity = v.toDouble();
        update();
    });
    _animation->start();
}

void CursorWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QColor c = _color;
    c.setAlphaF(float(_opacity));
    p.fillRect(rect(), c);
}

// Builds the sheet from top to bottom: title and close button, display, action row, keys. The type
// decides which labels exist, so refresh has to cope with those that were not made. The options
// were moved into _options, so the body reads them from there and not from the parameter.
MyNumericKeypad::MyNumericKeypad(KeypadOptions options, QWidget* parent)
    : QWidget(parent), _options(std::move(options)) {
    setObjectName(QStringLiteral("numericKeypad"));
    setFocusPolicy(Qt::StrongFocus);
    const bool interval = _options.type == KeypadType::interval;
    // An initial value is used for a single value only; a range ignores it. It is not checked
    // against the bounds here, confirm does that.
    if (!interval && _options.initialValue)
        _input = *_options.initialValue;
    // A range opens with its keys hidden, because no end has been chosen yet to receive them;
    // setCurrent shows them.
    _keysVisible = !interval;

    auto* surface = new DialogSurface(DialogColors::white, DialogMetrics::sheetRadius, 0, this);
    auto* column = new QVBoxLayout(surface);
    column->setContentsMargins(0, ThemeMetrics::spacingS, 0, 0);
    column->setSpacing(ThemeMetrics::spacingS);

    auto* head = new QHBoxLayout;
    head->setContentsMargins(DialogMetrics::sideMargin, 0, ThemeMetrics::spacingS, 0);
    auto* title = dialogLabel(_options.title, DialogColors::black, dialogFont(DialogMetrics::textXl, true));
    head->addWidget(title, 1);
    auto* close =
        new DialogTextButton(QStringLiteral("✕"), DialogColors::grey, dialogFont(DialogMetrics::textL));
    close->setObjectName(QStringLiteral("keypadClose"));
    close->setToolTip(QStringLiteral("关闭"));
    head->addWidget(close, 0, Qt::AlignTop);
    column->addLayout(head);
    connect(close, &QAbstractButton::clicked, this, [this] { dismiss(); });

    // The display.
    auto* display = new QHBoxLayout;
    display->setContentsMargins(DialogMetrics::sideMargin, 0, DialogMetrics::sideMargin, 0);
    auto* fill = new DialogSurface(DialogColors::lightGreyFill, DialogMetrics::buttonRadius,
                                   DialogMetrics::buttonRadius);
    fill->setFixedHeight(DialogMetrics::keypadDisplayHeight);
    auto* inside = new QHBoxLayout(fill);
    inside->setContentsMargins(ThemeMetrics::spacingM, 0, ThemeMetrics::spacingM, 0);
    const QFont valueFont = dialogFont(DialogMetrics::textL, true);
    if (interval) {
        // Makes one end of the range: a tappable row with its label and cursor. The label and
        // cursor arrive as references to the member pointers, so the call fills in the members
        // that refresh uses later. The field number is captured by value because the click comes
        // long after this lambda has gone.
        auto half = [&](int field, QLabel*& label, CursorWidget*& cursor) {
            auto* tap = new DialogTapRow;
            tap->setObjectName(field == 1 ? QStringLiteral("keypadLow") : QStringLiteral("keypadHigh"));
            auto* h = new QHBoxLayout(tap);
            h->setContentsMargins(0, 0, 0, 0);
            h->setSpacing(1);
            label = dialogLabel({}, DialogColors::darkGrey, valueFont);
            // The label and cursor let mouse events through, so a tap on them lands on the row
            // beneath and selects this end.
            label->setAttribute(Qt::WA_TransparentForMouseEvents);
            cursor = new CursorWidget(DialogMetrics::cursorHeight, ThemeConfig::lightPrimary);
            cursor->setAttribute(Qt::WA_TransparentForMouseEvents);
            h->addWidget(label);
            h->addWidget(cursor);
            h->addStretch(1);
            connect(tap, &QAbstractButton::clicked, this, [this, field] { setCurrent(field); });
            return tap;
        };
        inside->addWidget(half(1, _lowLabel, _lowCursor), 1);
        inside->addWidget(dialogLabel(QStringLiteral("—"), DialogColors::grey, valueFont));
        inside->addWidget(half(2, _highLabel, _highCursor), 1);
    } else {
        auto* tap = new DialogTapRow;
        tap->setObjectName(QStringLiteral("keypadDisplay"));
        auto* h = new QHBoxLayout(tap);
        h->setContentsMargins(0, 0, 0, 0);
        _single = dialogLabel({}, DialogColors::darkGrey, valueFont);
        _single->setAttribute(Qt::WA_TransparentForMouseEvents);
        h->addWidget(_single);
        // A value in days shows its unit as a separate label, so the unit never becomes part of
        // the text that is edited and reported.
        if (_options.type == KeypadType::day) {
            auto* day =
                dialogLabel(QStringLiteral("天"), DialogColors::darkGrey, dialogFont(DialogMetrics::textL));
            day->setAttribute(Qt::WA_TransparentForMouseEvents);
            h->addWidget(day);
        }
        h->addStretch(1);
        inside->addWidget(tap, 1);
        // Brings the keys back after the hide button was used; with the keys already showing, a
        // tap changes nothing.
        connect(tap, &QAbstractButton::clicked, this, [this] {
            if (!_keysVisible)
                setKeysVisible(true);
        });
    }
    display->addWidget(fill);
    column->addLayout(display);

    // The action row.
    auto* action = new QHBoxLayout;
    action->setContentsMargins(DialogMetrics::sideMargin, 0, DialogMetrics::sideMargin, 0);
    // Only a royalty and a range have a preview line; for the other types _preview is not created
    // here and refresh skips it.
    if (_options.type == KeypadType::royalty || interval) {
        _preview = new Label;
        _preview->setObjectName(QStringLiteral("keypadPreview"));
        _preview->setTextFormat(Qt::RichText);
        _preview->setFont(dialogFont(DialogMetrics::textL));
        action->addWidget(_preview);
    }
    action->addStretch(1);
    _confirm =
        new DialogTextButton(QStringLiteral("确定"), DialogColors::white, dialogFont(DialogMetrics::textM));
    _confirm->setObjectName(QStringLiteral("keypadConfirm"));
    _confirm->setFixedSize(DialogMetrics::confirmButtonWidth, DialogMetrics::confirmButtonHeight);
    action->addWidget(_confirm);
    column->addLayout(action);
    connect(_confirm, &QAbstractButton::clicked, this, [this] { confirm(); });

    // The keys sit in a widget of their own so that refresh can hide the whole block, the hide
    // button included, with one call.
    _keys = new QWidget;
    _keys->setObjectName(QStringLiteral("keypadKeys"));
    buildKeys(_keys);
    column->addWidget(_keys);
    column->addSpacing(DialogMetrics::keypadBottomSpace);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(surface);
    // This must stay last: refresh uses _confirm and _keys without a null test, so both have to
    // exist by now.
    refresh();
}

void MyNumericKeypad::buildKeys(QWidget* keys) {
    auto* v = new QVBoxLayout(keys);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    auto* hide =
        new DialogTextButton(QStringLiteral("︾"), DialogColors::grey, dialogFont(DialogMetrics::textM));
    hide->setObjectName(QStringLiteral("keypadHide"));
    hide->setToolTip(QStringLiteral("收起键盘"));
    hide->setFixedHeight(DialogMetrics::confirmButtonHeight);
    v->addWidget(hide);
    connect(hide, &QAbstractButton::clicked, this, [this] { setKeysVisible(false); });
    auto* grid = new QGridLayout;
    // The one-pixel gaps and the top and bottom margins let the divider colour behind the grid
    // show through as lines between the white keys.
    grid->setSpacing(1);
    auto* back = new DialogSurface(DialogColors::divider, 0, 0);
    back->setLayout(grid);
    grid->setContentsMargins(0, 1, 0, 1);
    const QFont keyFont = dialogFont(DialogMetrics::textXl, true);
    // Adds one key. The label is what the member sees and the code is what keypadUpdate
    // understands, so "⌫" sends "x" and "AC" sends "c". The code is captured by value because it
    // has to outlive this call.
    auto key = [&](const QString& label, const QString& code, int row, int col) {
        auto* button = new DialogTextButton(label, DialogColors::black, keyFont);
        button->setObjectName(QStringLiteral("key_") + code);
        button->setFill(DialogColors::white, 0);
        button->setFixedHeight(DialogMetrics::keyHeight);
        grid->addWidget(button, row, col);
        connect(button, &QAbstractButton::clicked, this, [this, code] { pressKey(code); });
    };
    // Three keys to a row: 8 lands in row 7 / 3 = 2 and column 7 % 3 = 1.
    for (int i = 1; i <= 9; ++i)
        key(QString::number(i), QString::number(i), (i - 1) / 3, (i - 1) % 3);
    // The point and the clear key share the bottom left place, so a keypad that allows decimals
    // has no clear key and is emptied with backspace.
    if (_options.allowDecimal)
        key(QStringLiteral("."), QStringLiteral("."), 3, 0);
    else
        key(QStringLiteral("AC"), QStringLiteral("c"), 3, 0);
    key(QStringLiteral("0"), QStringLiteral("0"), 3, 1);
    key(QStringLiteral("⌫"), QStringLiteral("x"), 3, 2);
    v->addWidget(back);
}

// Applies one key code to the active text. The result can be stored without a test, because a
// refused key returns the old text and at most adds a toast. In a range the maximum is passed for
// both ends, so it already limits the low end while typing.
void MyNumericKeypad::pressKey(const QString& key) {
    if (_gate.used())
        return;
    KeyResult result;
    if (_activeField == 1 || _activeField == 2) {
        QString& end = _activeField == 1 ? _low : _high;
        result = keypadUpdate(true, end, _options.allowDecimal, _options.max, key);
        end = result.text;
    } else {
        result = keypadUpdateSingle(_input, _options.allowDecimal, _options.max, key);
        _input = result.text;
    }
    if (!result.toast.isEmpty())
        feedback().toast(result.toast);
    refresh();
}

// Maps the physical keyboard to the same codes as the screen keys, so both follow the same rules.
// Delete works as backspace, as there is no caret inside the text. Keys not handled here go to the
// base class and are not accepted here.
void MyNumericKeypad::keyPressEvent(QKeyEvent* event) {
    const QString typed = event->text();
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        confirm();
    } else if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete) {
        pressKey(QStringLiteral("x"));
    } else if (typed.size() == 1 && (typed.at(0).isDigit() || typed == QLatin1String("."))) {
        // A range takes typing in its low end until one is chosen, as a tap on the display would.
        if (_options.type == KeypadType::interval && _activeField == 0)
            setCurrent(1);
        // isDigit is also true for digits of other scripts, such as the full-width "３"; digitValue
        // turns that into the plain "3" that the update rules compare with.
        pressKey(typed.at(0).isDigit() ? QString::number(typed.at(0).digitValue()) : typed);
    } else {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void MyNumericKeypad::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Typing reaches the keypad at once, without a click into it first.
    setFocus(Qt::PopupFocusReason);
}

// Checks the value, closes the sheet and reports the result. A failed check returns before the
// gate is passed, so the member can correct the value and confirm again.
void MyNumericKeypad::confirm() {
    if (_gate.used())
        return;
    const auto& o = _options;
    if (o.type == KeypadType::interval) {
        if (_low.isEmpty()) {
            feedback().toast(QStringLiteral("请输入区间低值"));
            return;
        }
        if (_high.isEmpty()) {
            feedback().toast(QStringLiteral("请输入区间高值"));
            return;
        }
        const double low = keypadNumber(_low);
        const double high = keypadNumber(_high);
        // The minimum is tested on the low end and the maximum on the high end. Both are read as
        // numbers, since comparing text would put "9" above "10".
        if (o.min && low < *o.min) {
            feedback().toast(QStringLiteral("区间低值不能小于") + plainNumberText(*o.min));
            return;
        }
        if (o.max && high > *o.max) {
            feedback().toast(QStringLiteral("区间高值不能大于") + plainNumberText(*o.max));
            return;
        }
        _gate.pass();
        // The texts and the callback are copied first because dismiss may destroy the keypad.
        // After that call only these locals may be used, not members or the reference o.
        const QString l = _low, h = _high;
        const auto callback = o.onIntervalConfirm;
        dismiss();
        if (callback)
            callback(l, h);
        return;
    }
    // An empty single value skips both bounds and reaches onConfirm as an empty string. Otherwise
    // the maximum is tested again, because an initial value never went through the keys.
    if (!_input.isEmpty()) {
        const double v = keypadNumber(_input);
        if (o.min && v < *o.min) {
            feedback().toast(
                o.minMessage.value_or(QStringLiteral("输入数字不能小于") + plainNumberText(*o.min)));
            return;
        }
        if (o.max && v > *o.max) {
            feedback().toast(QStringLiteral("输入数字不能大于") + plainNumberText(*o.max));
            return;
        }
    }
    _gate.pass();
    const QString value = _input;
    const auto callback = o.onConfirm;
    // Closing comes before the callback, so whatever the callback opens is not closed by this
    // dismissal.
    dismiss();
    if (callback)
        callback(value);
}

// Closes through onDismiss when there is one, else through the general panel overlay. Passing the
// gate here too means that the close button also ends key input and confirming.
void MyNumericKeypad::dismiss() {
    _gate.pass();
    // The exchange empties the option before the call, so the function runs once at most, and the
    // local keeps it alive even if closing destroys the keypad.
    if (auto close = std::exchange(_options.onDismiss, {}))
        close();
    else
        closePanelOverlay();
}

// Hiding the keys also drops the active end, which hides both range cursors; the typed texts stay.
// The next digit typed on the keyboard then starts at the low end again.
void MyNumericKeypad::setKeysVisible(bool visible) {
    _keysVisible = visible;
    if (!visible)
        _activeField = 0;
    refresh();
}

void MyNumericKeypad::setCurrent(int field) {
    _activeField = field;
    _keysVisible = true;
    refresh();
}

QString MyNumericKeypad::getPrice() const {
    return keypadAfterFee(_input);
}

// The bare preview: the royalty as typed or after the fee, so "100" may read "95.00", or both ends
// of a range joined, as "100-500". refresh uses it to tell whether there is anything to show.
QString MyNumericKeypad::previewText() const {
    if (_options.type == KeypadType::royalty)
        return _options.showAfterFee ? getPrice() : _input;
    if (_options.type == KeypadType::interval)
        return _low + QStringLiteral("-") + _high;
    return {};
}

// The form put on screen. The currency sign is passed with the low end only, so a range carries it
// once. Emptiness is tested on previewText instead, where no sign is added.
QString MyNumericKeypad::previewShown() const {
    if (_options.type == KeypadType::interval)
        return QString(money::typedWith(u" ¥ ", _low) + u'-' + money::typedWith(u"", _high));
    return money::typedWith(u" ¥ ", previewText());
}

// Only picks the button's colour in refresh. The button is not disabled, so confirm makes its own
// checks and can say which end is missing.
bool MyNumericKeypad::canConfirm() const {
    if (_options.type == KeypadType::interval)
        return !_low.isEmpty() && !_high.isEmpty();
    return !_input.isEmpty();
}

void MyNumericKeypad::refresh() {
    // Labels that do not exist for this type are skipped. An empty value shows its hint in the
    // hint colour, so the hint is never mistaken for a typed value.
    auto setText = [](QLabel* label, const QString& value, const QString& hint) {
        if (!label)
            return;
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, value.isEmpty() ? DialogColors::hint : DialogColors::darkGrey);
        label->setPalette(pal);
        label->setText(value.isEmpty() ? hint : value);
    };
    setText(_single, _input, _options.hintText);
    setText(_lowLabel, _low, QStringLiteral("最低预算"));
    setText(_highLabel, _high, QStringLiteral("最高预算"));
    if (_lowCursor)
        _lowCursor->setVisible(_activeField == 1);
    if (_highCursor)
        _highCursor->setVisible(_activeField == 2);
    // A page that gives the line no label has it empty until a value is typed, not a lone "¥".
    if (_preview && previewLabelOf(_options).isEmpty() && previewText().isEmpty())
        _preview->clear();
    else if (_preview)
        _preview->setText(QStringLiteral("<span style='color:%1'>%2</span>"
                                         "<span style='color:%3; font-weight:bold'>%4</span>")
                              .arg(DialogColors::grey.name(), previewLabelOf(_options).toHtmlEscaped(),
                                   ThemeConfig::lightPrimary.name(), previewShown().toHtmlEscaped()));
    _confirm->setFill(canConfirm() ? ThemeConfig::lightPrimary : DialogColors::inactiveButton,
                      DialogMetrics::confirmButtonHeight / 2);
    _keys->setVisible(_keysVisible);
}

// Opens the keypad as a sheet. The builder owns a copy of the options, so it does not depend on
// this call's parameter staying alive.
void showNumericKeypad(QWidget* context, KeypadOptions options) {
    auto build = [options](PanelClose close) -> QWidget* {
        // The captured options are const inside the lambda, so a copy is made that can take the
        // close action. A caller that sets its own onDismiss takes over the closing, and the
        // sheet's close action is then not used.
        KeypadOptions o = options;
        if (!o.onDismiss)
            o.onDismiss = std::move(close);
        return new MyNumericKeypad(std::move(o));
    };
    showSheetFor(context, build, false);
}

} // namespace kavri

#include "moc_numeric_keypad.cpp"
