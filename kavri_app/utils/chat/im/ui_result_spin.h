#pragma once
// The chat store's results come back to the UI thread through its event loop. On a quiet
// machine that loop has usually gone to sleep by the time a short job's result is posted, and
// waking a sleeping core costs more than the job itself (tens of microseconds on a virtual
// machine). So while a job is in flight whose result is due soon, the UI thread, when it has
// nothing else to do and is about to sleep, looks for the result a little while first,
// yielding the core as it looks.
//
// It looks only while a job handed in has no result posted yet and no posted result waits to
// be picked up, and only until a deadline set when the job was handed in: the budget after it,
// and not at all for a job known to run longer than the budget. A long job therefore costs at
// most one budget of looking, the first time, and none once its run time is known. Qt's own
// event dispatcher announces the sleep only when nothing else is pending; the GLib one before
// every turn of the loop, so there other events may wait up to one budget once per job.
#include <QPointer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>

class QAbstractEventDispatcher;

namespace kavri {

// The run times of one kind of job, written on its worker and read on the UI thread. The
// shorter of the last two is what the next run is expected to take, so that one run held up
// (a checkpoint, a busy disk) does not make a short kind of job look long. Nothing is expected
// of a kind that has not run yet.
class JobRunTimes {
public:
    using Duration = std::chrono::steady_clock::duration;
    void record(Duration d) {
        _previous.store(_last.load(std::memory_order_relaxed), std::memory_order_relaxed);
        _last.store(d.count(), std::memory_order_relaxed);
    }
    Duration expected() const {
        const Duration::rep last = _last.load(std::memory_order_relaxed);
        const Duration::rep previous = _previous.load(std::memory_order_relaxed);
        if (last < 0)
            return Duration::zero();
        return Duration(previous < 0 ? last : std::min(last, previous));
    }

private:
    std::atomic<Duration::rep> _last{-1}; // -1: not run yet
    std::atomic<Duration::rep> _previous{-1};
};

class UiResultSpin {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::microseconds kDefaultBudget{100};

    static UiResultSpin& instance();

    // UI thread: a job goes to a worker; `expected` is how long it ran last time (zero when
    // not known).
    void handedIn(Clock::duration expected);
    // Worker thread: a job starts.
    static void jobStarting();
    // Worker thread: the running job has only its last short steps left. When it has already
    // run past the UI thread's own window of looking (so that thread is likely asleep), the UI
    // thread is woken now, its wake-up overlapping those steps, and the next time its loop is
    // about to sleep it looks for the result for up to one budget.
    void dueSoon();
    // Worker thread: the job's result has been posted to the UI thread.
    void posted() { _posted.fetch_add(1, std::memory_order_release); }
    // UI thread: a posted result was picked up.
    void pickedUp() { ++_pickedUp; }

    struct Stats {
        std::int64_t spins = 0;     // times the UI thread looked before sleeping
        std::int64_t caught = 0;    // of those, times a result came while it looked
        Clock::duration spun{};     // time spent looking
        std::int64_t longJobs = 0;  // jobs handed in known to run longer than the budget
        std::int64_t announced = 0; // long jobs that woke the UI thread ahead of their result
    };
    Stats stats() const {
        Stats s = _stats;
        s.announced = _announced.load(std::memory_order_relaxed);
        return s;
    }
    // Zero turns the looking off.
    void setBudget(Clock::duration budget) {
        _budget.store(budget.count(), std::memory_order_relaxed);
        _spinUntil = {};
        _announcedSeen = _announced.load(std::memory_order_relaxed);
    }
    Clock::duration budget() const { return Clock::duration(_budget.load(std::memory_order_relaxed)); }

private:
    UiResultSpin() = default;
    void beforeSleep();

    std::atomic<Clock::rep> _budget{std::chrono::duration_cast<Clock::duration>(kDefaultBudget).count()};
    Clock::time_point _spinUntil{};
    std::atomic<std::int64_t> _announced{0}; // by workers
    std::int64_t _announcedSeen = 0;
    std::atomic<QAbstractEventDispatcher*> _wakeTarget{nullptr};
    std::uint64_t _handedIn = 0;
    std::uint64_t _pickedUp = 0;
    std::atomic<std::uint64_t> _posted{0};
    Stats _stats;
    QPointer<QAbstractEventDispatcher> _dispatcher;
};

} // namespace kavri
