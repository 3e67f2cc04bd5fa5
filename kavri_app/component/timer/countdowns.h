#pragma once
// Countdowns of order, refund, shipping and mute bars, and the gift panel's ring.
//
// Every tick reads the clock and shows the time left from it, so a machine that slept or a
// busy event loop never shows a wrong time. Reaching zero only tells the owner (which reloads
// the record); a countdown never acts for the user. Removing the widget cancels its timer.
#include "kavri_app/platform/scheduler.h"
#include "kavri_app/theme/theme_carry.h"

#include <QColor>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

namespace kavri {

struct TimerCountOptions {
    std::optional<QColor> color{};         // the theme's primary colour when none
    std::optional<double> height{};        // line height, as a factor of the font size
    bool isUpdate = false;                 // setEndTime() restarts the count from the clock
    std::optional<double> size{};          // 12 when none
    QString type = QStringLiteral("Hour"); // "day", "day_m", or hours:minutes:seconds
};

// Counts down to an end time ("yyyy-MM-dd HH:mm:ss", local time).
class TimerCount final : public QWidget {
    Q_OBJECT
public:
    TimerCount(std::function<void()> onEnd, const QString& endTime, qint64 windowHours,
               TimerCountOptions options = {}, QWidget* parent = nullptr);
    ~TimerCount() override;

    // A parent's rebuild with a new end time: restarts only when the options say isUpdate.
    void setEndTime(const QString& endTime);
    QString text() const { return _text; }
    bool isRunning() const;

    // The text for `remaining` whole seconds (above 0).
    static QString format(qint64 remaining, qint64 windowHours, const QString& type);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void start(const QString& endTime);
    void tick();

    std::function<void()> _onEnd;
    qint64 _windowHours;
    TimerCountOptions _options;
    qint64 _endMs = 0;
    bool _validEnd = false;
    Scheduler::Id _timer = 0;
    QString _text = QStringLiteral("00:00:00");
};

// Counts a number of milliseconds down: hours:minutes:seconds, hours not wrapped at 24.
class TimerCountDown final : public QWidget, public ThemeCarried {
    Q_OBJECT
public:
    void carryTheme(const ThemeCarry& carry) override { _color = carry.text(_color); }
    TimerCountDown(qint64 remainingMs, std::function<void()> onEnd = {},
                   std::optional<QColor> color = std::nullopt, bool flag = false,
                   std::optional<double> size = std::nullopt, QWidget* parent = nullptr);
    ~TimerCountDown() override;

    QString text() const { return _text; }
    bool isRunning() const;
    static QString formatDuration(qint64 ms);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void tick();

    std::function<void()> _onEnd;
    QColor _color;
    double _size;
    qint64 _deadlineMs;
    Scheduler::Id _timer = 0;
    QString _text;
};

// Draws the ring: the full circle, the arc of what is left, and the inner disc.
struct CustomTimerPainter {
    double value = 1; // 1 at the start, 0 at the end
    QColor fillColor;
    QColor ringColor;
    QColor backgroundColor;
    double strokeWidth = 5;
    Qt::PenCapStyle strokeCap = Qt::RoundCap;

    void paint(class QPainter& p, QSizeF size) const;
    bool shouldRepaint(const CustomTimerPainter& old) const {
        return old.value != value || old.ringColor != ringColor || old.fillColor != fillColor;
    }
};

class CircularCountDownTimer;

// Lets the owner run its ring again. Does nothing before a ring attached or after it is gone.
class CountDownController {
public:
    void restart();
    bool isAttached() const { return bool(_timer); }

private:
    friend class CircularCountDownTimer;
    QPointer<CircularCountDownTimer> _timer;
    std::optional<bool> _mode;
    int _start = 0;
    int _duration = 0;
};

struct CircularCountDownOptions {
    QColor fillColor{QRgb(0xFFFF2D55)};
    QColor ringColor{QRgb(0xFF161824)};
    QColor backgroundColor{QRgb(0xFFFF2D55)};
    std::function<void()> onComplete{};
    std::function<void()> onStart{};
    std::function<void(const QString&)> onChange{}; // carried; the ring does not call it
    qint64 duration = 3;                            // seconds
    double width = 50;
    double height = 50;
    double strokeWidth = 5;
    Qt::PenCapStyle strokeCap = Qt::RoundCap;
    int textSize = 10;
    QColor textColor{Qt::white};
    CountDownController* controller = nullptr;
    // The centre text from (default formatter, elapsed ms); whole seconds when none.
    std::function<QString(const std::function<QString(qint64)>&, qint64)> timeFormatterFunction{};
};

// A ring that empties over `duration` seconds with a text in its middle.
class CircularCountDownTimer final : public QWidget {
    Q_OBJECT
public:
    explicit CircularCountDownTimer(CircularCountDownOptions options, QWidget* parent = nullptr);
    ~CircularCountDownTimer() override;

    // The displayed value: 1 at the start of a run, 0 at its end.
    double value() const;
    bool isRunning() const { return _running; }
    QString centreText() const;
    void restart();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void frame();
    CircularCountDownOptions _options;
    qint64 _startMs = 0;
    qint64 _durationMs;
    bool _running = false;
    Scheduler::Id _frames = 0;
};

} // namespace kavri
