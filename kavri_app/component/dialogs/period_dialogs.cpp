/*
 * Builds two date sheets on top of the same picker wheels: one for a release time and one for a
 * month or a span of days. The wheels report each change through a callback that stores it in the
 * dialog, and the confirm button reads the stored values, not the wheels. Each dialog reads the
 * clock once, when it is built, and uses that moment for its limits and derived dates. In the
 * trade dialog refresh() redraws the controls from the stored state, so code that changes that
 * state calls it afterwards.
 */
#include "kavri_app/component/dialogs/period_dialogs.h"

#include "kavri_app/component/util/text_label.h"
#include "kavri_app/framework/core/call_copy.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/platform/clock.h"
#include "kavri_app/theme/dialog_theme.h"
#include "kavri_app/theme/global_theme_data.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace kavri {

namespace {

// fromRgba keeps the alpha in the top byte, which the QColor constructor taking a QRgb ignores.
// 0x99 is 153 of 255, or 60 percent, and 0x7F is about half, so both bands are translucent.
const QColor kBandRelease{QColor::fromRgba(0x99FFECEC)};
const QColor kBandMonth{QColor::fromRgba(0x7FF4F4F6)};

// Paints a band behind the wheels' middle row.
class BandedWheels final : public QWidget {
public:
    // Adding the wheels to the layout makes them a child of this widget. Qt paints a parent before
    // its children, which is why the band lies behind the figures.
    BandedWheels(QWidget* wheels, QColor band) : _band(band) {
        auto* l = new QVBoxLayout(this);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(wheels);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const int h = PickerWheelView::rowHeight;
        // Centres one row height vertically: if the widget were 200 high and a row 40, the band
        // would run from 80 to 120.
        p.fillRect(QRect(0, (height() - h) / 2, width(), h), _band);
    }

private:
    QColor _band;
};

// The time parts are set to 0 and not left absent, so the result is midnight at the start of that
// day.
PickerDateTime dateOnly(const QDate& d) {
    return {d.year(), d.month(), d.day(), 0, 0, 0};
}

// Months and days are not padded: 5 March 2024 reads 2024-3-5. A part missing from a present value
// is shown as 0, while none is used only when there is no value at all.
QString dayText(const std::optional<PickerDateTime>& t, const QString& none) {
    if (!t)
        return none;
    return QStringLiteral("%1-%2-%3")
        .arg(t->year.value_or(0))
        .arg(t->month.value_or(0))
        .arg(t->day.value_or(0));
}

} // namespace

// Fills in what the wheels may leave out. Seconds become 0, and a missing or zero year becomes the
// one in which the chosen moment next occurs, counted from now.
PickerDateTime completeReleaseDate(const PickerDateTime& value, const QDateTime& now) {
    PickerDateTime out = value;
    if (!out.second)
        out.second = 0;
    // A real year is kept as it is, even if the moment has passed; the roll-over below serves only
    // values without one.
    if (out.year && *out.year != 0)
        return out;
    out.year = now.date().year();
    const QDate date(*out.year, out.month.value_or(1), 1);
    // Counting days on from the first of the month always gives a valid date: day 30 of a 28-day
    // February is compared as 2 March. Only the comparison uses this date; the month and day in
    // the result stay as picked.
    const QDateTime at(date.addDays(out.day.value_or(1) - 1),
                       QTime(out.hour.value_or(0), out.minute.value_or(0)));
    // Now is cut to the minute, so picking the current minute does not count as past. At 10:30 on
    // 20 November 2024, 5 March 09:00 lies behind and becomes 2025, while 20 November 10:30 stays
    // in 2024.
    if (at < QDateTime(now.date(), QTime(now.time().hour(), now.time().minute())))
        out.year = *out.year + 1;
    return out;
}

// Takes close by value and leaves it unmoved, because the clear and confirm handlers each capture
// a copy of it.
ScheduledReleaseDataDialog::ScheduledReleaseDataDialog(ScheduledReleaseOptions options, PanelClose close,
                                                       QWidget* parent)
    : QWidget(parent), _options(std::move(options)), _now(clock().now()) {
    setObjectName(QStringLiteral("scheduledReleaseDialog"));
    const QDate today = _now.date();
    // This is what confirm returns if the wheels are never turned: the caller's initial value, or
    // else the current minute.
    _value = _options.initial.value_or(PickerDateTime{today.year(), today.month(), today.day(),
                                                      _now.time().hour(), _now.time().minute(), 0});
    // The default limit is midnight today, so the current time, used above as the default value,
    // is not below it.
    const PickerDateTime earliest = _options.earliest.value_or(dateOnly(today));
    const PickerDateTime latest =
        _options.latest.value_or(PickerDateTime{today.year(), today.month() + 6, today.day(), 0, 0, 0});
    const MyColorsTheme& colors = dialogThemeColors();
    auto* surface = new DialogSurface(colors.container, DialogMetrics::buttonRadius, 0, this);
    auto* column = new QVBoxLayout(surface);
    column->setContentsMargins(DialogMetrics::sideMargin, DialogMetrics::sideMargin,
                               DialogMetrics::sideMargin, DialogMetrics::sideMargin);
    column->setSpacing(0);
    column->addWidget(dialogLabel(_options.title, colors.baseTitleColor, pixelFont(18, true)));
    column->addSpacing(22);
    // The picker takes the latest limit before the earliest one. Its callback keeps _value up to
    // date, so nothing has to be read back from the wheels on confirm.
    _picker = new MyPickerContentView(
        _options.mode, _value, latest, earliest, [this](const PickerDateTime& v) { _value = v; },
        ThemeConfig::buttonPrimary, colors.baseTitleColor, true);
    column->addWidget(new BandedWheels(_picker, kBandRelease));
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(4);
    // The clear button exists only when there is something to call, so its handler can run onClear
    // without testing it.
    if (_options.onClear) {
        _clear = new DialogTextButton(QStringLiteral("清除"), DialogColors::white, pixelFont(16));
        _clear->setObjectName(QStringLiteral("releaseClear"));
        _clear->setFill(ThemeConfig::buttonLostFocus, 22);
        _clear->setFixedHeight(44);
        buttons->addWidget(_clear, 1);
        connect(_clear, &QAbstractButton::clicked, this, [this, close] {
            if (!_gate.pass())
                return;
            // Copied before close() runs, because closing may destroy this dialog and its _options
            // with it.
            const auto onClear = _options.onClear;
            if (close)
                close();
            onClear();
        });
    }
    _confirm = new DialogTextButton(QStringLiteral("确认"), DialogColors::white, pixelFont(16));
    _confirm->setObjectName(QStringLiteral("releaseConfirm"));
    _confirm->setFill(ThemeConfig::buttonPrimary, 22);
    _confirm->setFixedHeight(44);
    // Stretch 3 against 1 for the clear button; when that one is absent, confirm fills the whole
    // row.
    buttons->addWidget(_confirm, 3);
    column->addSpacing(ThemeMetrics::spacingM);
    column->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(surface);
    connect(_confirm, &QAbstractButton::clicked, this, [this, close] {
        if (!_gate.pass())
            return;
        // The year is worked out here, from the final value, and not on each turn of the wheels.
        // As with the callback below, a local copy is taken so that nothing in the dialog is
        // needed after close().
        const PickerDateTime value = completeReleaseDate(_value, _now);
        const auto onConfirm = _options.onConfirm;
        if (close)
            close();
        if (onConfirm)
            onConfirm(value);
    });
}

// Gives the first day of a quick range that ends today: choice 0 goes back three months, 1 six
// months, and any other value a year.
QDate tradeFastStart(const QDate& today, int choice) {
    int year = today.year();
    int month = today.month();
    if (choice == 0)
        month -= 3;
    else if (choice == 1)
        month -= 6;
    else
        year -= 1;
    // Carries a month below 1 into the year before: six months back from January 2024 gives month
    // -5, which becomes July 2023.
    while (month < 1) {
        month += 12;
        --year;
    }
    // Adding days to the first of the month avoids an invalid date when the month is too short.
    // Three months back from 31 May 2023 gives 1 February plus 30 days, which is 3 March.
    return QDate(year, month, 1).addDays(today.day() - 1);
}

// Builds both the range part and the month part whatever offerMonth says, since refresh() works on
// both and shows just one of them.
TradeDataPickerDialog::TradeDataPickerDialog(PickerDateTime initial, bool offerMonth, Confirm onConfirm,
                                             PanelClose close, QWidget* parent)
    : QWidget(parent), _initial(initial), _offerMonth(offerMonth), _onConfirm(std::move(onConfirm)),
      _close(std::move(close)), _now(clock().now()) {
    setObjectName(QStringLiteral("tradePeriodDialog"));
    // Kind 0 is the month wheel and kind 1 the range of days. Without the month offer no type
    // buttons are made, and the dialog opens on the range.
    _kind = offerMonth ? 0 : 1;
    const QDate today = _now.date();
    auto* surface = new DialogSurface(DialogColors::white, 12, 0, this);
    auto* column = new QVBoxLayout(surface);
    column->setContentsMargins(DialogMetrics::sideMargin, ThemeMetrics::spacingS, DialogMetrics::sideMargin,
                               0);
    column->setSpacing(ThemeMetrics::spacingS);
    auto* top = new QHBoxLayout;
    top->addStretch(1);
    auto* closeButton = new DialogTextButton(QStringLiteral("✕"), DialogColors::grey, pixelFont(16));
    closeButton->setObjectName(QStringLiteral("tradeClose"));
    top->addWidget(closeButton);
    column->addLayout(top);
    connect(closeButton, &QAbstractButton::clicked, this, [this] {
        // The gate is shared with confirm(), so closing and confirming cannot both take effect.
        if (_gate.pass())
            callCopy(_close);
    });
    if (offerMonth) {
        _typeRow = new QWidget;
        auto* types = new QHBoxLayout(_typeRow);
        types->setContentsMargins(0, 0, 0, 0);
        types->setSpacing(16);
        // The position in this loop is also the kind, and refresh() relies on that when it colours
        // the buttons by index.
        for (int k = 0; k < 2; ++k) {
            auto* b = new DialogTextButton(k == 0 ? QStringLiteral("月份选择") : QStringLiteral("自定义时间"),
                                           ThemeConfig::lightBaseTitleColor, pixelFont(18, true));
            types->addWidget(b);
            _typeButtons << b;
            connect(b, &QAbstractButton::clicked, this, [this, k] {
                if (k == 0)
                    setFastData(0);
                setKind(k);
            });
        }
        types->addStretch(1);
        column->addWidget(_typeRow);
    }
    // The column adds its own spacing between the widgets, so that amount is taken off here to
    // make a gap of 21 in all.
    column->addSpacing(21 - ThemeMetrics::spacingS);

    _rangePart = new QWidget;
    auto* range = new QVBoxLayout(_rangePart);
    range->setContentsMargins(0, 0, 0, 0);
    auto* fast = new QHBoxLayout;
    fast->setSpacing(13);
    const QStringList fastTexts{QStringLiteral("近三月"), QStringLiteral("近半年"), QStringLiteral("近一年")};
    // The index is passed on to tradeFastStart(), so the order of the texts must agree with its
    // choices: three months, half a year, a year.
    for (int k = 0; k < 3; ++k) {
        auto* b = new DialogTextButton(fastTexts[k], ThemeConfig::lightSecondaryTextColor, pixelFont(12));
        b->setObjectName(QStringLiteral("fast%1").arg(k));
        b->setFixedHeight(28);
        fast->addWidget(b, 1);
        _fastButtons << b;
        connect(b, &QAbstractButton::clicked, this, [this, k] { setFastData(k); });
    }
    range->addLayout(fast);
    range->addWidget(dialogLabel(QStringLiteral("自定义"), ThemeConfig::buttonLostFocus, pixelFont(12)));
    auto* line = new DialogSurface(ThemeConfig::lightBackground, 6, 6);
    line->setFixedHeight(34);
    auto* lineRow = new QHBoxLayout(line);
    lineRow->setContentsMargins(0, 0, 0, 0);
    _startLabel = new DialogTextButton({}, ThemeConfig::lightTertiaryTitleColor, pixelFont(14));
    _endLabel = new DialogTextButton({}, ThemeConfig::lightTertiaryTitleColor, pixelFont(14));
    lineRow->addWidget(_startLabel, 1);
    lineRow->addWidget(dialogLabel(QStringLiteral("—"), ThemeConfig::lightTertiaryTitleColor, pixelFont(14)));
    lineRow->addWidget(_endLabel, 1);
    range->addWidget(line);
    connect(_startLabel, &QAbstractButton::clicked, this, [this] { setEditing(0); });
    connect(_endLabel, &QAbstractButton::clicked, this, [this] { setEditing(1); });
    // Today is the upper limit for both ends of the range, so the wheels offer no future day. The
    // lower limit names only a year and also serves the month wheel.
    const PickerDateTime latestDay = dateOnly(today);
    const PickerDateTime earliestYear{1911, {}, {}, {}, {}, {}};
    // Each end has wheels of its own, and refresh() shows the pair member being edited. They are
    // placed at today, but that alone is no choice: an end is stored by the callback or by a quick
    // range.
    for (int e = 0; e < 2; ++e) {
        _rangeWheels[e] = new MyPickerContentView(PickerMode::YMD, dateOnly(today), latestDay, earliestYear,
                                                  [this, e](const PickerDateTime& v) {
                                                      // A date set by hand no longer stands for a quick
                                                      // range, so the highlighted quick button is cleared.
                                                      _fast.reset();
                                                      (e == 0 ? _start : _end) = v;
                                                      refresh();
                                                  });
        range->addWidget(_rangeWheels[e]);
    }
    column->addWidget(_rangePart);

    _monthPart = new QWidget;
    auto* monthLayout = new QVBoxLayout(_monthPart);
    monthLayout->setContentsMargins(0, 0, 0, 0);
    // Stores only what the callback reports; confirm() falls back to _initial when nothing has
    // been reported.
    _monthWheel = new MyPickerContentView(PickerMode::YM, initial,
                                          PickerDateTime{today.year(), today.month(), {}, {}, {}, {}},
                                          earliestYear, [this](const PickerDateTime& v) { _month = v; });
    monthLayout->addWidget(new BandedWheels(_monthWheel, kBandMonth));
    column->addWidget(_monthPart);

    auto* area = new QWidget;
    area->setFixedHeight(85);
    auto* areaRow = new QHBoxLayout(area);
    areaRow->setContentsMargins(0, 0, 0, 0);
    auto* confirmButton =
        new DialogTextButton(QStringLiteral("确认"), DialogColors::white, pixelFont(14, true));
    confirmButton->setObjectName(QStringLiteral("tradeConfirm"));
    confirmButton->setFill(ThemeConfig::buttonPrimary, 6);
    confirmButton->setFixedHeight(34);
    areaRow->addWidget(confirmButton);
    column->addWidget(area);
    connect(confirmButton, &QAbstractButton::clicked, this, [this] { confirm(); });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(surface);
    // Has to come last, because refresh() uses the labels, wheels and both parts without testing
    // them for null.
    refresh();
}

QString TradeDataPickerDialog::startText() const {
    return dayText(_start, QStringLiteral("开始"));
}

QString TradeDataPickerDialog::endText() const {
    return dayText(_end, QStringLiteral("终止"));
}

void TradeDataPickerDialog::setKind(int kind) {
    _kind = kind;
    refresh();
}

void TradeDataPickerDialog::setEditing(int end) {
    _editing = end;
    refresh();
}

// Sets both ends at once. On 15 August 2024 choice 1 gives 15 February to 15 August, and the
// chosen index is kept so that refresh() can highlight its button.
void TradeDataPickerDialog::setFastData(int choice) {
    _fast = choice;
    const QDate today = _now.date();
    const QDate start = tradeFastStart(today, choice);
    // Only year, month and day are overwritten, so an end that already exists keeps its time
    // parts; an empty one is first created at midnight.
    auto put = [](std::optional<PickerDateTime>& slot, const QDate& d) {
        if (!slot)
            slot = dateOnly(d);
        slot->year = d.year();
        slot->month = d.month();
        slot->day = d.day();
    };
    put(_start, start);
    put(_end, today);
    refresh();
}

// Hands over either a month or two days, never both: the arguments of the other kind are passed as
// nullopt, which tells the callback which kind was confirmed.
void TradeDataPickerDialog::confirm() {
    if (_gate.used())
        return;
    if (_kind == 1) {
        // A missing end gives a toast and returns before the gate is spent, so the user can
        // complete the range and confirm again.
        if (!_start) {
            feedback().toast(QStringLiteral("请设置开始时间"));
            return;
        }
        if (!_end) {
            feedback().toast(QStringLiteral("请设置结束时间"));
            return;
        }
        // The result can be ignored, because used() was tested at the top of this function and
        // nothing since has spent the gate.
        _gate.pass();
        const auto callback = _onConfirm;
        const auto start = _start;
        const auto end = _end;
        if (callback)
            callback(std::nullopt, start, end);
    } else {
        _gate.pass();
        const auto callback = _onConfirm;
        const PickerDateTime month = _month.value_or(_initial);
        if (callback)
            callback(month, std::nullopt, std::nullopt);
    }
    if (_close)
        _close();
}

// Brings every control in line with _kind, _fast, _editing and the two ends. It only reads that
// state, so it may be called at any time once the constructor has made the widgets.
void TradeDataPickerDialog::refresh() {
    // Runs zero times when the month was not offered, as the list of type buttons is then empty.
    for (int k = 0; k < _typeButtons.size(); ++k)
        _typeButtons[k]->setInk(k == _kind ? ThemeConfig::lightBaseTitleColor : ThemeConfig::buttonLostFocus);
    for (int k = 0; k < _fastButtons.size(); ++k) {
        // The optional is tested first: with no quick range active, all three buttons get the
        // plain look.
        const bool on = _fast && *_fast == k;
        _fastButtons[k]->setFill(on ? ThemeConfig::lightMessageTop : DialogColors::white, 6);
        _fastButtons[k]->setOutline(on ? ThemeConfig::colorFF5656 : ThemeConfig::buttonLostFocus, 6);
        _fastButtons[k]->setInk(on ? ThemeConfig::colorFF5656 : ThemeConfig::lightSecondaryTextColor);
    }
    _startLabel->setText(startText());
    _endLabel->setText(endText());
    _startLabel->setInk(_editing == 0 ? ThemeConfig::buttonPrimary : ThemeConfig::lightTertiaryTitleColor);
    _endLabel->setInk(_editing == 1 ? ThemeConfig::buttonPrimary : ThemeConfig::lightTertiaryTitleColor);
    // Hiding, and not rebuilding, the other end's wheels leaves them at their position while the
    // user switches between the two labels.
    _rangeWheels[0]->setVisible(_editing == 0);
    _rangeWheels[1]->setVisible(_editing == 1);
    _rangePart->setVisible(_kind == 1);
    _monthPart->setVisible(_kind == 0);
}

// The factory holds its own copy of the options, callbacks included, so the caller's object may go
// once this returns.
void showScheduledReleaseDialog(QWidget* context, ScheduledReleaseOptions options) {
    showSheetFor(
        context,
        [options](PanelClose close) -> QWidget* {
            return new ScheduledReleaseDataDialog(options, std::move(close));
        },
        false);
}

void showTradeDataPickerDialog(QWidget* context, PickerDateTime initial, bool offerMonth,
                               TradeDataPickerDialog::Confirm onConfirm) {
    // Everything is captured by value for the same reason as in the release sheet: the factory
    // must not refer to this function's parameters after it has returned.
    showWindowSheet(context, [=](PanelClose close) -> QWidget* {
        return new TradeDataPickerDialog(initial, offerMonth, onConfirm, std::move(close));
    });
}

} // namespace kavri

#include "moc_period_dialogs.cpp"
