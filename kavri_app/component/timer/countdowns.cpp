/*
 * Provides three countdown widgets: text up to a given date-time, text over a given number of
 * milliseconds, and a ring that empties. Each keeps a fixed point in time and works out what is
 * left from the clock at every tick, so late ticks do not add up to an error. Scheduler callbacks
 * capture the widget, so each destructor cancels its own timer. At the end the timer handle is
 * cleared first and the owner's callback runs after that, an order the restart paths depend on.
 */
#include "kavri_app/component/timer/countdowns.h"

#include "kavri_app/platform/clock.h"
#include "kavri_app/theme/control_colors.h"
#include "kavri_app/theme/theme_controller.h"

#include <QPainter>
#include <cmath>

namespace kavri {

namespace {

constexpr int kTickMs = 1000;
// Pads to at least two digits; longer numbers stay whole, so 100 hours reads "100".
QString two(qint64 n) {
    return QString::number(n).rightJustified(2, QLatin1Char('0'));
}

void paintText(QWidget* w, const QString& text, int size, const QColor& color) {
    QPainter p(w);
    QFont f = w->font();
    f.setPixelSize(size);
    p.setFont(f);
    p.setPen(color);
    p.drawText(w->rect(), Qt::AlignLeft | Qt::AlignVCenter, text);
}

// The font and pixel size must match those in paintText(), or the text will not fit the hint. A
// positive lineHeight is a factor of the size (12 * 1.5 = 18 px); otherwise the font's own height
// is used.
QSize textSize(const QWidget* w, const QString& sample, int size, double lineHeight) {
    QFont f = w->font();
    f.setPixelSize(size);
    const QFontMetrics m(f);
    return QSize(m.horizontalAdvance(sample) + 1,
                 int(std::ceil(lineHeight > 0 ? size * lineHeight : m.height())));
}

} // namespace

TimerCount::TimerCount(std::function<void()> onEnd, const QString& endTime, qint64 windowHours,
                       TimerCountOptions options, QWidget* parent)
    : QWidget(parent), _onEnd(std::move(onEnd)), _windowHours(windowHours), _options(std::move(options)) {
    start(endTime);
}

TimerCount::~TimerCount() {
    if (_timer)
        scheduler().cancel(_timer);
}

void TimerCount::setEndTime(const QString& endTime) {
    if (_options.isUpdate)
        start(endTime);
}

bool TimerCount::isRunning() const {
    return _timer && scheduler().isActive(_timer);
}

void TimerCount::start(const QString& endTime) {
    // The old timer goes first, so a new end time never leaves two timers running, and an invalid
    // one stops the count.
    if (_timer) {
        scheduler().cancel(_timer);
        _timer = 0;
    }
    // Without a zone in the text, Qt reads it as local time; toMSecsSinceEpoch() below makes it
    // comparable with the clock.
    const QDateTime end = QDateTime::fromString(endTime, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // No end time (the server sent none) or not a date-time: nothing to count; the text stays
    // at zero and the owner is not told, since there is nothing to reload for.
    _validEnd = end.isValid();
    if (!_validEnd)
        return;
    _endMs = end.toMSecsSinceEpoch();
    _timer = scheduler().periodic(kTickMs, this, [this] { tick(); });
}

void TimerCount::tick() {
    // With 1999 ms left this is 1, and with 999 ms it is already 0, which ends the count.
    const qint64 remaining = (_endMs - clock().nowMs()) / 1000; // truncated toward zero
    if (remaining <= 0) {
        scheduler().cancel(_timer);
        // Cleared before the callback, so that isRunning() is false inside it and a setEndTime()
        // made from there starts a timer that nothing here cancels.
        _timer = 0;
        if (_onEnd)
            _onEnd();
        return;
    }
    _text = format(remaining, _windowHours, _options.type);
    // sizeHint() depends on the text, whose width changes when, for example, the day part
    // disappears.
    updateGeometry();
    update();
}

// 93784 seconds are 1 day, 2 hours, 3 minutes and 4 seconds. "day" and "day_m" write the day part
// only from one full day on, and only "day_m" adds the seconds. Any other type gives "02:03:04"
// for a 24-hour window, where whole days are dropped, and "26:03:04" for other windows.
QString TimerCount::format(qint64 remaining, qint64 windowHours, const QString& type) {
    const qint64 days = remaining / 86400;
    const qint64 hoursOfDay = (remaining / 3600) % 24;
    const qint64 totalHours = remaining / 3600;
    const qint64 minutes = (remaining % 3600) / 60;
    const qint64 seconds = remaining % 60;
    if (type == QLatin1String("day") || type == QLatin1String("day_m")) {
        QString t;
        if (days >= 1)
            t += two(days) + QStringLiteral("天");
        t += two(hoursOfDay) + QStringLiteral("小时") + two(minutes) + QStringLiteral("分钟");
        if (type == QLatin1String("day_m"))
            t += two(seconds) + QStringLiteral("秒");
        return t;
    }
    const qint64 hours = windowHours == 24 ? hoursOfDay : totalHours;
    return two(hours) + QLatin1Char(':') + two(minutes) + QLatin1Char(':') + two(seconds);
}

QSize TimerCount::sizeHint() const {
    return textSize(this, _text, int(_options.size.value_or(12)), _options.height.value_or(0));
}

void TimerCount::paintEvent(QPaintEvent*) {
    paintText(this, _text, int(_options.size.value_or(12)), _options.color.value_or(themePrimary()));
}

// The deadline is fixed here and the first text is ready before any tick.
TimerCountDown::TimerCountDown(qint64 remainingMs, std::function<void()> onEnd, std::optional<QColor> color,
                               bool, std::optional<double> size, QWidget* parent)
    : QWidget(parent), _onEnd(std::move(onEnd)), _color(color.value_or(Qt::white)), _size(size.value_or(12)),
      _deadlineMs(clock().nowMs() + remainingMs), _text(formatDuration(remainingMs)) {
    _timer = scheduler().periodic(kTickMs, this, [this] { tick(); });
}

TimerCountDown::~TimerCountDown() {
    if (_timer)
        scheduler().cancel(_timer);
}

bool TimerCountDown::isRunning() const {
    return _timer && scheduler().isActive(_timer);
}

void TimerCountDown::tick() {
    // For 3000 ms, ticks at 1, 2 and 3 seconds leave 2000, 1000 and 0, all of which are shown; the
    // tick at 4 seconds leaves -1000 and ends the count.
    const qint64 left = _deadlineMs - clock().nowMs();
    // The count ends at the tick after the one that showed zero.
    if (left < 0) {
        scheduler().cancel(_timer);
        _timer = 0;
        if (_onEnd)
            _onEnd();
        return;
    }
    _text = formatDuration(left);
    update();
}

// Negative input counts as zero. 3725000 ms are 3725 s, so h = 1 and m = 62, which gives
// "01:02:05"; hours are not wrapped into days.
QString TimerCountDown::formatDuration(qint64 ms) {
    const qint64 s = std::max<qint64>(0, ms) / 1000;
    const qint64 h = s / 3600;
    const qint64 m = s / 60;
    return two(h) + QLatin1Char(':') + two(m - 60 * h) + QLatin1Char(':') + two(s - 60 * m);
}

QSize TimerCountDown::sizeHint() const {
    return textSize(this, _text, int(_size), 0);
}

void TimerCountDown::paintEvent(QPaintEvent*) {
    paintText(this, _text, int(_size), _color);
}

// Paints the full ring, then the remaining arc over it, then the inner disc. The stroke is centred
// on the edge of the given size and so reaches half its width outside; the caller has to leave
// that room.
void CustomTimerPainter::paint(QPainter& p, QSizeF size) const {
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(ringColor, strokeWidth);
    pen.setCapStyle(strokeCap);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    const QPointF c(size.width() / 2, size.height() / 2);
    const double r = size.width() / 2;
    p.drawEllipse(c, r, r);
    pen.setColor(fillColor);
    p.setPen(pen);
    // From the top, clockwise, over what is left.
    p.drawArc(QRectF(QPointF(0, 0), size), 90 * 16, int(-value * 360 * 16));
    p.setPen(Qt::NoPen);
    p.setBrush(backgroundColor);
    p.drawEllipse(c, size.width() / 2.5, size.width() / 2.5);
}

void CountDownController::restart() {
    // The timer's constructor fills in both fields; until then a restart does nothing.
    if (!_mode.has_value() || !_timer)
        return;
    _timer->restart();
}

CircularCountDownTimer::CircularCountDownTimer(CircularCountDownOptions options, QWidget* parent)
    : QWidget(parent), _options(std::move(options)),
      _durationMs(std::max<qint64>(0, _options.duration) * 1000) {
    setAttribute(Qt::WA_TranslucentBackground);
    if (CountDownController* c = _options.controller) {
        c->_timer = this;
        c->_mode = false;
        c->_start = 0;
        c->_duration = int(_options.duration);
    }
    // The count begins during construction, so onStart already runs here. The controller is bound
    // above so that it is usable by then.
    restart();
}

CircularCountDownTimer::~CircularCountDownTimer() {
    if (_frames)
        scheduler().cancel(_frames);
}

void CircularCountDownTimer::restart() {
    _startMs = clock().nowMs();
    _running = true;
    // A restart during a run keeps the frame timer and only moves the start time; after the end,
    // frame() has cleared the handle and a new timer is needed.
    if (!_frames)
        _frames = scheduler().periodic(kAnimationFrameMs, this, [this] { frame(); });
    update();
    if (_options.onStart)
        _options.onStart();
}

// The share still left: 2.5 s into a 10 s run gives 0.75. A zero duration returns early to avoid
// dividing by zero, and the clamp holds a late frame at 0.
double CircularCountDownTimer::value() const {
    if (!_running)
        return 0;
    if (_durationMs <= 0)
        return 0;
    const double elapsed = double(clock().nowMs() - _startMs) / double(_durationMs);
    return std::clamp(1.0 - elapsed, 0.0, 1.0);
}

void CircularCountDownTimer::frame() {
    update();
    if (clock().nowMs() - _startMs >= _durationMs) {
        scheduler().cancel(_frames);
        // With the handle cleared before onComplete, a restart() from that callback creates a
        // fresh frame timer.
        _frames = 0;
        _running = false;
        update();
        if (_options.onComplete)
            _options.onComplete();
    }
}

QString CircularCountDownTimer::centreText() const {
    // The text counts up while the ring empties: a 10 s run shows "2" after 2500 ms and stays at
    // "10" once finished. A custom formatter gets elapsed milliseconds, not seconds.
    const qint64 elapsed = _running ? std::min<qint64>(_durationMs, clock().nowMs() - _startMs) : _durationMs;
    const auto defaultFormat = [](qint64 ms) { return QString::number(ms / 1000); };
    if (_options.timeFormatterFunction)
        return _options.timeFormatterFunction(defaultFormat, elapsed);
    return defaultFormat(elapsed);
}

QSize CircularCountDownTimer::sizeHint() const {
    return QSize(int(_options.width), int(_options.height));
}

void CircularCountDownTimer::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double side = std::min(width(), height());
    const QRectF box((width() - side) / 2, (height() - side) / 2, side, side);
    // The outer glow.
    for (int i = 5; i >= 1; --i) {
        QColor glow = controls::giftPink;
        // The circles go from largest to smallest with alpha rising from 0.06 to 0.30, and they
        // overlap, so the glow is strongest next to the ring.
        glow.setAlphaF(0.06 * (6 - i));
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        p.drawEllipse(box.center(), side / 2 + i, side / 2 + i);
    }
    // Keeps the stroke inside the square: with side 100 and stroke 10 the ring's radius is 45, and
    // its outer edge lies at 50.
    const double inset = _options.strokeWidth / 2;
    p.save();
    p.translate(box.topLeft() + QPointF(inset, inset));
    CustomTimerPainter painter{value(),
                               _options.fillColor,
                               _options.ringColor,
                               _options.backgroundColor,
                               _options.strokeWidth,
                               _options.strokeCap};
    painter.paint(p, QSizeF(side - 2 * inset, side - 2 * inset));
    p.restore();
    QFont f = font();
    f.setPixelSize(_options.textSize);
    f.setBold(true);
    p.setFont(f);
    p.setPen(_options.textColor);
    p.drawText(box, Qt::AlignCenter, centreText());
}

} // namespace kavri

#include "moc_countdowns.cpp"
