/*
 * Lets the user pick one day within a range of dates, a month at a time. MyCalendarDatePicker
 * holds all the state: the month shown, the selected day that confirming hands on, and an optional
 * focused day that is highlighted and must exist before confirming. CalendarDayGrid paints that
 * state by asking lookOf() about each day, and sends taps, arrow keys and focus back to the
 * picker. Changes end in refresh(), which updates the title, buttons and date line and repaints
 * the grid.
 */
#include "kavri_app/component/dialogs/calendar_picker.h"

#include "kavri_app/platform/clock.h"
#include "kavri_app/theme/dialog_theme.h"
#include "kavri_app/theme/global_theme_data.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace kavri {

namespace {

// Largest height of a grid row in pixels, not a number of rows; sizeHint() also uses it as the
// column width.
constexpr int kMaxRow = 42;
constexpr int kConfirmAreaHeight = 86;
constexpr int kConfirmRowHeight = 37;
constexpr int kMonthButtonWidth = 75;
constexpr int kMonthButtonHeight = 25;

QColor onSurface(double alpha) {
    QColor c = DialogColors::black;
    c.setAlphaF(float(alpha));
    return c;
}

// Months are stored and compared as their first day, so any date must pass through here before it
// is compared with _month.
QDate monthOf(const QDate& d) {
    return QDate(d.year(), d.month(), 1);
}

// Month and day are not padded: 5 March 2024 gives "2024-3-5".
QString dateText(const QDate& d) {
    return QStringLiteral("%1-%2-%3").arg(d.year()).arg(d.month()).arg(d.day());
}

QLocale chinese() {
    return QLocale(QLocale::Chinese, QLocale::China);
}

} // namespace

// Today is read from the clock once, so a picker left open past midnight keeps the day it started
// with. _focused is not set here, so the confirm button starts out inert even though _selected
// already holds the initial date.
MyCalendarDatePicker::MyCalendarDatePicker(CalendarOptions options, QWidget* parent)
    : QWidget(parent), _options(std::move(options)), _today(clock().now().date()) {
    setObjectName(QStringLiteral("calendarPicker"));
    // Reads _options, because the options parameter has already been moved from.
    _month = monthOf(_options.initialDate);
    _selected = _options.initialDate;

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(ThemeMetrics::spacingS, 0, ThemeMetrics::spacingS, 0);
    column->setSpacing(ThemeMetrics::spacingS);
    _title = dialogLabel({}, ThemeConfig::lightBaseTitleColor, dialogFont(DialogMetrics::textM - 3, true));
    _title->setObjectName(QStringLiteral("calendarTitle"));
    QFont titleFont = _title->font();
    titleFont.setPixelSize(14);
    _title->setFont(titleFont);
    column->addWidget(_title);
    _grid = new CalendarDayGrid(this);
    column->addWidget(_grid, 1);

    auto* months = new QHBoxLayout;
    QFont small;
    small.setPixelSize(11);
    _prev = new DialogTextButton(QStringLiteral("‹ 上月"), ThemeConfig::lightSecondaryTextColor, small);
    _prev->setObjectName(QStringLiteral("calendarPrevious"));
    _next = new DialogTextButton(QStringLiteral("下月 ›"), ThemeConfig::lightSecondaryTextColor, small);
    _next->setObjectName(QStringLiteral("calendarNext"));
    for (auto* b : {_prev, _next}) {
        b->setFixedSize(kMonthButtonWidth, kMonthButtonHeight);
        b->setFill(ThemeConfig::lightBackground, 3);
    }
    months->addWidget(_prev);
    months->addStretch(1);
    months->addWidget(_next);
    column->addLayout(months);
    connect(_prev, &QAbstractButton::clicked, this, [this] { previousMonth(); });
    connect(_next, &QAbstractButton::clicked, this, [this] { nextMonth(); });

    auto* area = new DialogSurface(DialogColors::white, 0, 0);
    area->setFixedHeight(kConfirmAreaHeight);
    auto* areaRow = new QHBoxLayout(area);
    areaRow->setContentsMargins(DialogMetrics::sideMargin, 0, DialogMetrics::sideMargin, 0);
    // Two layouts for the bottom area: one wide button, or a caption with the selected date and a
    // small button. Only the second creates _dateLine, so refresh() tests it before use.
    if (_options.isAllButton) {
        QFont f;
        f.setPixelSize(14);
        f.setBold(true);
        _confirm = new DialogTextButton(QStringLiteral("确认"), DialogColors::white, f);
        _confirm->setFixedHeight(kConfirmRowHeight);
        areaRow->addWidget(_confirm, 1);
    } else {
        QFont hint;
        hint.setPixelSize(13);
        areaRow->addWidget(dialogLabel(QStringLiteral("最迟截稿日期"), ThemeConfig::buttonLostFocus, hint));
        areaRow->addSpacing(6);
        QFont value;
        value.setPixelSize(15);
        _dateLine = dialogLabel({}, ThemeConfig::lightBaseTitleColor, value);
        _dateLine->setObjectName(QStringLiteral("calendarDateLine"));
        areaRow->addWidget(_dateLine);
        areaRow->addStretch(1);
        QFont f;
        f.setPixelSize(13);
        _confirm = new DialogTextButton(QStringLiteral("确定"), DialogColors::white, f);
        _confirm->setFixedSize(DialogMetrics::confirmButtonWidth, DialogMetrics::confirmButtonHeight);
        areaRow->addWidget(_confirm);
    }
    _confirm->setObjectName(QStringLiteral("calendarConfirm"));
    column->addWidget(area);
    connect(_confirm, &QAbstractButton::clicked, this, [this] { confirm(); });
    // Has to come last, since refresh() uses the title, the month buttons, the confirm button and
    // the grid.
    refresh();
}

// Uses <= rather than ==, so a month that lies before the range also counts as the first and can't
// be paged further back.
bool MyCalendarDatePicker::isFirstMonth() const {
    return _month <= monthOf(_options.firstDate);
}

bool MyCalendarDatePicker::isLastMonth() const {
    return _month >= monthOf(_options.lastDate);
}

// An unchanged date is refused only when modifying in the wide-button layout; in the other layout
// the initial date can be confirmed again.
bool MyCalendarDatePicker::canConfirm() const {
    if (!_focused)
        return false;
    if (_options.isAllButton && _options.isModify && _selected == _options.initialDate)
        return false;
    return true;
}

// Keeps the day number when the month has it, else falls back to the 1st: day 15 stays 15, while
// 31 carried into April becomes 1 April.
QDate MyCalendarDatePicker::focusableDayForMonth(const QDate& month, int day) {
    const QDate first = monthOf(month);
    return day <= first.daysInMonth() ? QDate(first.year(), first.month(), day) : first;
}

void MyCalendarDatePicker::showMonth(const QDate& month) {
    const QDate m = monthOf(month);
    if (m == _month)
        return;
    _month = m;
    // Carries the focused day into the new month so that the highlight stays visible. _selected is
    // left alone, so paging does not change the date to be confirmed.
    if (_focused && monthOf(*_focused) != _month)
        _focused = focusableDayForMonth(_month, _focused->day());
    refresh();
}

void MyCalendarDatePicker::previousMonth() {
    if (!isFirstMonth())
        showMonth(_month.addMonths(-1));
}

void MyCalendarDatePicker::nextMonth() {
    if (!isLastMonth())
        showMonth(_month.addMonths(1));
}

// Both ends of the range can be tapped. This is the one place after construction that changes
// _selected, and it stops doing so once the gate has been used by confirm().
void MyCalendarDatePicker::tapDay(const QDate& day) {
    if (_gate.used() || day < _options.firstDate || day > _options.lastDate)
        return;
    _focused = day;
    _selected = day;
    refresh();
}

void MyCalendarDatePicker::moveFocus(int days) {
    // Guarantees that _focused has a value before it is dereferenced below; the step is then
    // counted from that starting day.
    if (!_focused)
        focusGrid();
    const QDate next = _focused->addDays(days);
    if (next < _options.firstDate || next > _options.lastDate)
        return;
    _focused = next;
    // The shown month follows the focus: 7 days on from 28 January is 4 February, so February is
    // displayed.
    if (monthOf(next) != _month)
        _month = monthOf(next);
    refresh();
}

// Gives the keyboard a starting day when there is none: the selected day if it is in the shown
// month, then today, then the 1st. Setting it also satisfies the focus condition in canConfirm().
void MyCalendarDatePicker::focusGrid() {
    if (_focused)
        return;
    if (monthOf(_selected) == _month)
        _focused = _selected;
    else if (monthOf(_today) == _month)
        _focused = _today;
    else
        _focused = _month;
    refresh();
}

void MyCalendarDatePicker::confirm() {
    // The order matters: canConfirm() is tested first, so a press on the inert button does not use
    // up the gate.
    if (!canConfirm() || !_gate.pass())
        return;
    if (_options.onConfirm)
        _options.onConfirm(_selected);
}

// Works out how one day is drawn, with later rules overriding earlier ones. When modifying with
// the 10th as initial date and the 12th focused, the 12th gets the circle and "更改", while the 10th
// shows dayLabel without a circle.
MyCalendarDatePicker::DayLook MyCalendarDatePicker::lookOf(const QDate& day) const {
    DayLook look;
    look.number = onSurface(0.87);
    look.labelColor = ThemeConfig::lightSecondaryTextColor;
    const bool chosen = _focused && *_focused == day;
    const bool isToday = day == _today;
    const bool initial = day == _options.initialDate;
    const bool disabled = day < _options.firstDate || day > _options.lastDate;
    look.enabled = !disabled;
    if (chosen) {
        look.label = _options.isModify ? QStringLiteral("更改") : _options.dayLabel;
        look.circle = !(_options.isModify && initial);
    } else if (isToday) {
        look.label = QStringLiteral("今日");
        if (!disabled) {
            look.number = ThemeConfig::buttonPrimary;
            look.labelColor = ThemeConfig::buttonPrimary;
        } else {
            look.number = onSurface(0.38);
        }
    }
    // Comes after the chosen and today cases on purpose: when modifying, the initial day keeps its
    // own label and colours even if it is focused, is today or lies outside the range.
    if (initial && _options.isModify) {
        look.label = _options.dayLabel;
        look.number = ThemeConfig::lightBaseTitleColor;
        look.labelColor = ThemeConfig::lightSecondaryTextColor;
    } else if (disabled) {
        look.number = onSurface(0.38);
    }
    return look;
}

void MyCalendarDatePicker::refresh() {
    _title->setText(chinese().toString(_month, QStringLiteral("yyyy年M月")));
    // An inert month button only looks disabled and still emits clicks; previousMonth() and
    // nextMonth() do the actual stopping.
    auto monthButton = [](DialogTextButton* b, bool inert) {
        b->setInk(inert ? ThemeConfig::buttonLostFocus : ThemeConfig::lightSecondaryTextColor);
        QFont f = b->font();
        f.setBold(!inert);
        b->setFont(f);
        b->setCursor(inert ? Qt::ArrowCursor : Qt::PointingHandCursor);
    };
    monthButton(_prev, isFirstMonth());
    monthButton(_next, isLastMonth());
    _confirm->setFill(canConfirm() ? ThemeConfig::buttonPrimary : ThemeConfig::buttonLostFocus,
                      _options.isAllButton ? DialogMetrics::buttonRadius : 3);
    if (_dateLine)
        _dateLine->setText(dateText(_selected));
    _grid->update();
}

// The picker is both the parent and the source of all dates, so the grid keeps no date of its own.
// StrongFocus accepts Tab and clicks, and either one leads to focusInEvent().
CalendarDayGrid::CalendarDayGrid(MyCalendarDatePicker* picker) : QWidget(picker), _picker(picker) {
    setObjectName(QStringLiteral("calendarGrid"));
    setFocusPolicy(Qt::StrongFocus);
}

QSize CalendarDayGrid::sizeHint() const {
    return {7 * kMaxRow, 7 * kMaxRow};
}

// Seven rows share the height: the weekday header and up to six weeks. A height of 280 gives rows
// of 40, while 350 would give 50 and is held at 42.
int CalendarDayGrid::rowHeight() const {
    return std::min(height() / 7, kMaxRow);
}

// Counts the empty cells before the 1st. If the 1st is a Wednesday (3), a week starting on Monday
// (1) gives 2 and one starting on Sunday (7) gives 3; adding 7 keeps the remainder from going
// negative.
int CalendarDayGrid::leadingBlanks() const {
    const QDate first = _picker->displayedMonth();
    const int firstWeekday = int(chinese().firstDayOfWeek());
    return (first.dayOfWeek() - firstWeekday + 7) % 7;
}

// Used for painting and for hit testing, so taps land on what is drawn. With 2 leading blanks, day
// 15 has index 16: column 2 of the third week, which is row 3 because row 0 holds the weekday
// names. Right-to-left layouts mirror that to column 4.
QRect CalendarDayGrid::cellRect(const QDate& day) const {
    const int index = leadingBlanks() + day.day() - 1;
    const int w = width() / 7;
    const int h = rowHeight();
    int col = index % 7;
    if (layoutDirection() == Qt::RightToLeft)
        col = 6 - col;
    return {col * w, (1 + index / 7) * h, w, h};
}

void CalendarDayGrid::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int w = width() / 7;
    const int h = rowHeight();
    const QLocale locale = chinese();
    QFont headerFont = font();
    headerFont.setPixelSize(12);
    p.setFont(headerFont);
    p.setPen(onSurface(0.6));
    for (int i = 0; i < 7; ++i) {
        // Shifts to a zero base for the remainder and back, since Qt numbers weekdays 1 to 7:
        // starting from Sunday (7), the next column gives 1, Monday.
        const int weekday = (int(locale.firstDayOfWeek()) - 1 + i) % 7 + 1;
        int col = layoutDirection() == Qt::RightToLeft ? 6 - i : i;
        p.drawText(QRect(col * w, 0, w, h), Qt::AlignCenter, locale.dayName(weekday, QLocale::NarrowFormat));
    }
    const QDate month = _picker->displayedMonth();
    QFont numberFont = font();
    numberFont.setPixelSize(14);
    QFont labelFont = font();
    labelFont.setPixelSize(9);
    for (int d = 1; d <= month.daysInMonth(); ++d) {
        const QDate day(month.year(), month.month(), d);
        const QRect cell = cellRect(day);
        const auto look = _picker->lookOf(day);
        if (look.circle) {
            p.setPen(Qt::NoPen);
            p.setBrush(ThemeConfig::lightMessageTop);
            const int r = std::min(cell.width(), cell.height()) / 2 - 1;
            p.drawEllipse(cell.center(), r, r);
        }
        p.setFont(numberFont);
        p.setPen(look.number);
        // Trimming 9 pixels off the bottom lifts the centred number to make room for the label
        // beneath it.
        p.drawText(cell.adjusted(0, 0, 0, look.label.isEmpty() ? 0 : -9), Qt::AlignCenter,
                   QString::number(d));
        if (!look.label.isEmpty()) {
            p.setFont(labelFont);
            p.setPen(look.labelColor);
            p.drawText(QRect(cell.left(), cell.bottom() - 13, cell.width(), 11), Qt::AlignCenter, look.label);
        }
    }
    // The dotted frame marks keyboard focus and is separate from the filled circle, which stays
    // when the grid loses focus.
    if (hasFocus() && _picker->focusedDay() && _picker->focusedDay()->month() == month.month()) {
        p.setPen(QPen(ThemeConfig::buttonLostFocus, 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(cellRect(*_picker->focusedDay()).adjusted(2, 2, -2, -2));
    }
}

void CalendarDayGrid::mousePressEvent(QMouseEvent* event) {
    // QWidget ignores presses by default; accepting this one makes sure the matching release
    // arrives here.
    event->accept();
}

// The day under the release counts, not the one pressed. The header and blank cells match no day,
// so nothing happens there.
void CalendarDayGrid::mouseReleaseEvent(QMouseEvent* event) {
    const QDate month = _picker->displayedMonth();
    for (int d = 1; d <= month.daysInMonth(); ++d) {
        const QDate day(month.year(), month.month(), d);
        if (cellRect(day).contains(event->position().toPoint())) {
            _picker->tapDay(day);
            return;
        }
    }
}

void CalendarDayGrid::keyPressEvent(QKeyEvent* event) {
    // Columns are mirrored in right-to-left layouts, so Left must move to a later day there to
    // match what is seen.
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    switch (event->key()) {
    case Qt::Key_Up:
        _picker->moveFocus(-7);
        break;
    case Qt::Key_Down:
        _picker->moveFocus(7);
        break;
    case Qt::Key_Left:
        _picker->moveFocus(rtl ? 1 : -1);
        break;
    case Qt::Key_Right:
        _picker->moveFocus(rtl ? -1 : 1);
        break;
    default:
        // Passing other keys to the base class leaves them unhandled here, so a parent widget can
        // still react to them.
        QWidget::keyPressEvent(event);
        return;
    }
    update();
}

void CalendarDayGrid::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // A click brings focus on the press, so a starting day may be set here before the release
    // reaches tapDay() and replaces it.
    _picker->focusGrid();
}

} // namespace kavri

#include "moc_calendar_picker.cpp"
