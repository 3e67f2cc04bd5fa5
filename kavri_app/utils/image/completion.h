#pragma once
// A one-shot event that coroutines on the UI thread can wait for: the first asker of a
// resource does the work, later askers co_await its completion instead of repeating it.
#include <QCoreApplication>
#include <QMetaObject>
#include <coroutine>
#include <utility>
#include <vector>

namespace kavri {

class Completion {
public:
    bool isDone() const { return _done; }

    // Wakes every waiter from the event loop, never from inside the caller's frame.
    void complete() {
        _done = true;
        for (std::coroutine_handle<> h : std::exchange(_waiters, {}))
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [h] { h.resume(); }, Qt::QueuedConnection);
    }

    struct Awaiter {
        Completion* completion;
        bool await_ready() const { return completion->_done; }
        void await_suspend(std::coroutine_handle<> h) { completion->_waiters.push_back(h); }
        void await_resume() const {}
    };
    // Keep the Completion alive (a shared_ptr held by the waiter) until the wait is over.
    Awaiter wait() { return Awaiter{this}; }

private:
    bool _done = false;
    std::vector<std::coroutine_handle<>> _waiters;
};

} // namespace kavri
