#pragma once
// "Now", behind an interface so that tests can set it.
#include <QDateTime>

namespace kavri {

class Clock {
public:
    virtual ~Clock() = default;
    virtual qint64 nowMs() const = 0;
    QDateTime now() const { return QDateTime::fromMSecsSinceEpoch(nowMs()); }
};

class SystemClock final : public Clock {
public:
    qint64 nowMs() const override { return QDateTime::currentMSecsSinceEpoch(); }
};

// A clock that moves only when told to.
class ManualClock final : public Clock {
public:
    explicit ManualClock(qint64 ms = 0) : _ms(ms) {}
    qint64 nowMs() const override { return _ms; }
    void set(qint64 ms) { _ms = ms; }
    void advance(qint64 ms) { _ms += ms; }

private:
    qint64 _ms;
};

// The registered clock, or the system clock.
const Clock& clock();

} // namespace kavri
