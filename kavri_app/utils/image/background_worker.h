#pragma once
// Runs one blocking function on a background thread and hands its result back to the UI thread.
//
// The function gets its own copy of whatever it captured and must not touch objects of the
// UI thread; only its return value (plain data) comes back. The awaiting coroutine resumes
// on the UI thread's event loop.
#include "kavri_app/utils/async/ui_thread_hop.h"
#include <coroutine>
#include <functional>
#include <memory>
#include <type_traits>

namespace kavri {

// Every background job of ours (picture decodes, cover blurs, file and media jobs) runs on a
// pool of our own, not Qt's global one: a few threads that run below normal priority, so a job
// that wakes up seldom takes the processor from the UI thread in the middle of a frame, and
// the raster engine's work never queues behind a decode. The pool is made on the first job; it
// finishes its jobs and goes when the application object goes.
void startInBackground(std::function<void()> job);

// Makes the pool now, every thread of it started, when there is none.
void startBackgroundPool();

// The jobs the pool runs at once on this machine.
int backgroundThreadCount();

// Jobs handed to the pool that have not finished (a test waits for a page's background work, a
// picked file read or a picture cut, as a user waits for what it opens).
int backgroundJobsInFlight();

// How much nicer than the UI thread the pool's threads run (niceness, at most 19 in all).
inline constexpr int kBackgroundNiceness = 10;

// Held for the length of a background job that keeps a processor busy (a design's capture, a
// contour, a picture's decode, the media libraries' load): at most one such job fewer than the
// machine has processors runs at once, and the others wait for their turn off the processors.
// Niceness does not keep the UI thread's processor free: the scheduler lets a running job finish
// its time slice before a woken UI thread takes over, so while two such jobs held a two-core
// machine's both processors a frame of a drag waited about a slice (3 to 4 ms) for one of them.
// Taken again on the same thread it counts as one; on the UI thread it holds nothing.
class ProcessorShare {
public:
    ProcessorShare();
    ~ProcessorShare();
    ProcessorShare(const ProcessorShare&) = delete;
    ProcessorShare& operator=(const ProcessorShare&) = delete;

private:
    bool _held = false;
};

// How many ProcessorShare holders run at once on this machine.
int processorShareCount();

// Waits for every job handed to the pool, then ends its threads; the next job makes a new pool.
// The application object's end does this by itself.
void finishBackgroundWork();

template <typename F> class WorkerAwaitable {
public:
    using Result = std::invoke_result_t<F&>;

    explicit WorkerAwaitable(F fn) : _state(std::make_shared<HopResult<Result>>()), _fn(std::move(fn)) {}

    bool await_ready() const noexcept { return false; }

    void await_suspend(std::coroutine_handle<> handle) {
        auto state = _state;
        startInBackground([state, fn = std::move(_fn), handle]() mutable {
            state->capture(fn);
            resumeOnUiThread(handle);
        });
    }

    Result await_resume() { return _state->take(); }

private:
    std::shared_ptr<HopResult<Result>> _state;
    F _fn;
};

// co_await inWorker([copy] { return work(copy); });
template <typename F> WorkerAwaitable<std::decay_t<F>> inWorker(F&& fn) {
    return WorkerAwaitable<std::decay_t<F>>(std::forward<F>(fn));
}

} // namespace kavri
