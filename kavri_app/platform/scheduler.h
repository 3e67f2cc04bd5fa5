#pragma once
// Timers behind an interface, so that code with long delays (back-off, heartbeats) can be
// tested by moving a clock instead of waiting.
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <map>

namespace kavri {

class Scheduler {
public:
    using Id = int;
    virtual ~Scheduler() = default;
    // Runs fn once after ms, unless cancelled or context is gone first.
    virtual Id singleShot(qint64 ms, QObject* context, std::function<void()> fn) = 0;
    // Runs fn every ms until cancelled or context is gone.
    virtual Id periodic(qint64 ms, QObject* context, std::function<void()> fn) = 0;
    virtual void cancel(Id id) = 0;
    virtual bool isActive(Id id) const = 0;
};

// QTimer underneath.
class QtScheduler final : public Scheduler {
public:
    Id singleShot(qint64 ms, QObject* context, std::function<void()> fn) override;
    Id periodic(qint64 ms, QObject* context, std::function<void()> fn) override;
    void cancel(Id id) override;
    bool isActive(Id id) const override;

private:
    Id start(qint64 ms, bool repeat, QObject* context, std::function<void()> fn);
    QHash<Id, QPointer<QTimer>> _timers;
    Id _next = 1;
};

// Time moves only when advance() is called; due timers then run in time order.
class ManualScheduler final : public Scheduler {
public:
    Id singleShot(qint64 ms, QObject* context, std::function<void()> fn) override;
    Id periodic(qint64 ms, QObject* context, std::function<void()> fn) override;
    void cancel(Id id) override;
    bool isActive(Id id) const override;

    void advance(qint64 ms);
    qint64 now() const { return _now; }
    // Delay of the earliest pending timer from now, or -1.
    qint64 nextDelay() const;
    int pending() const { return int(_timers.size()); }

private:
    struct Timer {
        qint64 due;
        qint64 period; // 0: one-shot
        QPointer<QObject> context;
        bool hasContext;
        std::function<void()> fn;
    };
    std::map<Id, Timer> _timers;
    qint64 _now = 0;
    Id _next = 1;
};

// The registered scheduler, or one on QTimer.
Scheduler& scheduler();

// The period of an animation stepped frame by frame through the scheduler (about 60 a second).
inline constexpr int kAnimationFrameMs = 16;
// How long a press lasts before it counts as a long press.
inline constexpr int kLongPressMs = 500;

} // namespace kavri
