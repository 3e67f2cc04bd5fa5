#include "kavri_app/platform/turn_report.h"

#include "kavri_app/platform/native_process.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QObject>
#include <QTimer>
#include <vector>

namespace kavri::turn_report {

namespace {

constexpr double kReportedFromMs = 8;
constexpr int kDefaultPeriodMs = 3000;
// A window that never paints still ends, with what it has.
constexpr int kLongestWaitForFrameMs = 30000;

struct Turn {
    qint64 fromNs = 0;
    double wallMs = 0, processorMs = 0;
    int events = 0;
    QByteArray first, slowest;
};

// A zero-interval timer runs once each time round the loop, so the gap between two of its runs
// is one turn. It runs only while the loop is busy: the first event after the loop went idle
// starts it, and it stops once a turn handled nothing but it, so the loop still sleeps between
// turns.
class Watch final : public QObject {
public:
    explicit Watch(QString path) : QObject(QCoreApplication::instance()), _path(std::move(path)) {
        bool ok = false;
        const int asked = qEnvironmentVariableIntValue("KAVRI_TURN_REPORT_MS", &ok);
        _periodMs = ok && asked > 0 ? asked : kDefaultPeriodMs;
        _clock.start();
        _beat.setInterval(0);
        _beat.setSingleShot(true);
        connect(&_beat, &QTimer::timeout, this, &Watch::beat);
        QCoreApplication::instance()->installEventFilter(this);
        begin();
        _beat.start();
        QTimer::singleShot(kLongestWaitForFrameMs, this, [this] {
            if (_frameNs < 0)
                finish();
        });
    }

    void firstFrame() {
        if (_frameNs >= 0)
            return;
        _frameNs = _clock.nsecsElapsed();
        _frameMonotonicNs = QDeadlineTimer::current(Qt::PreciseTimer).deadlineNSecs();
        QTimer::singleShot(_periodMs, this, &Watch::finish);
    }

    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (receiver == &_beat && event->type() == QEvent::Timer)
            return false;
        const qint64 now = _clock.nsecsElapsed();
        if (_idle) {
            _idle = false;
            begin();
            _beat.start();
        }
        stepTo(now);
        // The class's name is static text; the receiver itself may be gone by the next event.
        _stepClass = receiver->metaObject()->className();
        _stepType = event->type();
        if (_turn.events++ == 0)
            _turn.first = describe(_stepClass, _stepType);
        _handled = true;
        return false;
    }

private:
    static QByteArray describe(const char* className, int type) {
        return QByteArray(className ? className : "none") + ':' + QByteArray::number(type);
    }

    void begin() {
        _turn = {};
        _turn.fromNs = _clock.nsecsElapsed();
        _processorAtStart = native::threadProcessorMs();
        _stepFromNs = _turn.fromNs;
        _longestStepNs = -1;
        _stepClass = nullptr;
        _stepType = 0;
        // Only an event handled in this turn keeps the beat going: set so at the start, a turn
        // never counted as empty, and the beat ran once round the loop for the whole report, the
        // UI thread never slept and took a whole core from its own pictures and media.
        _handled = false;
    }

    // The stretch since the last event belongs to that event's handling (nested events cut it).
    void stepTo(qint64 now) {
        if (_stepClass && now - _stepFromNs > _longestStepNs) {
            _longestStepNs = now - _stepFromNs;
            _turn.slowest = describe(_stepClass, _stepType);
        }
        _stepFromNs = now;
    }

    void beat() {
        const qint64 now = _clock.nsecsElapsed();
        stepTo(now);
        _turn.wallMs = double(now - _turn.fromNs) / 1e6;
        _turn.processorMs = native::threadProcessorMs() - _processorAtStart;
        if (_turn.wallMs >= kReportedFromMs && _turns.size() < 10000)
            _turns.push_back(_turn);
        const bool handled = _handled;
        begin();
        if (handled)
            _beat.start();
        else
            _idle = true;
    }

    void finish() {
        QCoreApplication::instance()->removeEventFilter(this);
        _beat.stop();
        QFile report(_path);
        if (report.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            const qint64 frame = _frameNs >= 0 ? _frameNs : _clock.nsecsElapsed();
            for (const Turn& t : _turns)
                report.write("turn " + QByteArray::number(double(t.fromNs - frame) / 1e6, 'f', 2) + ' ' +
                             QByteArray::number(t.wallMs, 'f', 2) + ' ' +
                             QByteArray::number(t.processorMs, 'f', 2) + ' ' + QByteArray::number(t.events) +
                             ' ' + t.first + ' ' + (t.slowest.isEmpty() ? QByteArray("none") : t.slowest) +
                             '\n');
            report.write("frame " + QByteArray::number(_frameMonotonicNs) + '\n');
        }
        QCoreApplication::exit(0);
    }

    QString _path;
    int _periodMs = kDefaultPeriodMs;
    QElapsedTimer _clock;
    QTimer _beat;
    Turn _turn;
    double _processorAtStart = 0;
    qint64 _stepFromNs = 0, _longestStepNs = -1;
    const char* _stepClass = nullptr; // of the receiver of the turn's latest event
    int _stepType = 0;
    bool _idle = false, _handled = true;
    qint64 _frameNs = -1, _frameMonotonicNs = 0;
    std::vector<Turn> _turns;
};

Watch* gWatch = nullptr;

} // namespace

void startIfAsked() {
    if (gWatch || !QCoreApplication::instance())
        return;
    const QString path = qEnvironmentVariable("KAVRI_TURN_REPORT");
    if (!path.isEmpty())
        gWatch = new Watch(path);
}

bool active() {
    return gWatch != nullptr;
}

void firstFrame() {
    if (gWatch)
        gWatch->firstFrame();
}

} // namespace kavri::turn_report
