#pragma once
// What every "run this elsewhere, then continue on the UI thread" awaitable shares: the job's
// result or failure kept until the coroutine resumes, and the resumption queued on the
// application object's event loop so a coroutine never continues on a worker thread.
#include <QCoreApplication>
#include <QMetaObject>
#include <coroutine>
#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

namespace kavri {

template <typename Result> class HopResult {
public:
    // Runs the job on the calling (worker) thread and keeps what it gave or threw.
    template <typename F, typename... Args> void capture(F& fn, Args&&... args) {
        try {
            if constexpr (std::is_void_v<Result>) {
                fn(std::forward<Args>(args)...);
                _value.emplace(0);
            } else {
                _value.emplace(fn(std::forward<Args>(args)...));
            }
        } catch (...) {
            _failure = std::current_exception();
        }
    }
    void fail(std::exception_ptr failure) { _failure = std::move(failure); }

    // On the UI thread, after resumption: the job's value, or its exception again.
    Result take() {
        if (_failure)
            std::rethrow_exception(_failure);
        if constexpr (!std::is_void_v<Result>)
            return std::move(*_value);
    }

private:
    std::optional<std::conditional_t<std::is_void_v<Result>, int, Result>> _value;
    std::exception_ptr _failure;
};

inline void resumeOnUiThread(std::coroutine_handle<> handle) {
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [handle] { handle.resume(); }, Qt::QueuedConnection);
}

} // namespace kavri
