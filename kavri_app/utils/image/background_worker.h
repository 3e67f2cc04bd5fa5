#pragma once
// Runs one blocking function on a pool thread and hands its result back to the UI thread.
//
// The function gets its own copy of whatever it captured and must not touch objects of the
// UI thread; only its return value (plain data) comes back. The awaiting coroutine resumes
// on the UI thread's event loop.
#include <QCoreApplication>
#include <QMetaObject>
#include <QThreadPool>
#include <coroutine>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>

namespace kavri {

template <typename F> class WorkerAwaitable {
public:
    using Result = std::invoke_result_t<F&>;

    explicit WorkerAwaitable(F fn) : _state(std::make_shared<State>()), _fn(std::move(fn)) {}

    bool await_ready() const noexcept { return false; }

    void await_suspend(std::coroutine_handle<> handle) {
        auto state = _state;
        QThreadPool::globalInstance()->start([state, fn = std::move(_fn), handle]() mutable {
            try {
                if constexpr (std::is_void_v<Result>) {
                    fn();
                    state->value.emplace(0);
                } else {
                    state->value.emplace(fn());
                }
            } catch (...) {
                state->failure = std::current_exception();
            }
            // Resume on the UI thread, never on the pool thread.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [handle] { handle.resume(); }, Qt::QueuedConnection);
        });
    }

    Result await_resume() {
        if (_state->failure)
            std::rethrow_exception(_state->failure);
        if constexpr (!std::is_void_v<Result>)
            return std::move(*_state->value);
    }

private:
    struct State {
        std::optional<std::conditional_t<std::is_void_v<Result>, int, Result>> value;
        std::exception_ptr failure;
    };
    std::shared_ptr<State> _state;
    F _fn;
};

// co_await inWorker([copy] { return work(copy); });
template <typename F> WorkerAwaitable<std::decay_t<F>> inWorker(F&& fn) {
    return WorkerAwaitable<std::decay_t<F>>(std::forward<F>(fn));
}

} // namespace kavri
