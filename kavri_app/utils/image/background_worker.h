#pragma once
// Runs one blocking function on a pool thread and hands its result back to the UI thread.
//
// The function gets its own copy of whatever it captured and must not touch objects of the
// UI thread; only its return value (plain data) comes back. The awaiting coroutine resumes
// on the UI thread's event loop.
#include "kavri_app/utils/async/ui_thread_hop.h"
#include <QThreadPool>
#include <coroutine>
#include <memory>
#include <type_traits>

namespace kavri {

template <typename F> class WorkerAwaitable {
public:
    using Result = std::invoke_result_t<F&>;

    explicit WorkerAwaitable(F fn) : _state(std::make_shared<HopResult<Result>>()), _fn(std::move(fn)) {}

    bool await_ready() const noexcept { return false; }

    void await_suspend(std::coroutine_handle<> handle) {
        auto state = _state;
        QThreadPool::globalInstance()->start([state, fn = std::move(_fn), handle]() mutable {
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
