#pragma once
// A limit on how many tasks run at once, with one first-in-first-out queue of waiting tasks.
// Touched only on the UI thread, so it needs no lock.
#include <QCoro/QCoroTask>
#include <coroutine>
#include <deque>
#include <functional>

namespace kavri {

class ConcurrencyLimiter {
public:
    explicit ConcurrencyLimiter(int limit) : _limit(limit < 1 ? 1 : limit) {}
    ConcurrencyLimiter(const ConcurrencyLimiter&) = delete;
    ConcurrencyLimiter& operator=(const ConcurrencyLimiter&) = delete;

    int limit() const { return _limit; }
    int running() const { return _running; }
    int waiting() const { return int(_queue.size()); }

    // Raising the limit starts waiting tasks at once; lowering it lets running ones finish.
    void setLimit(int limit);

    // Runs task() once a slot is free; the slot is given back however the task ends.
    template <typename T> QCoro::Task<T> run(std::function<QCoro::Task<T>()> task) {
        co_await Slot{this};
        Release release{this};
        T value = co_await task();
        co_return value;
    }

private:
    struct Slot {
        ConcurrencyLimiter* limiter;
        bool await_ready() {
            if (limiter->_running < limiter->_limit && limiter->_queue.empty()) {
                ++limiter->_running;
                return true;
            }
            return false;
        }
        void await_suspend(std::coroutine_handle<> h) { limiter->_queue.push_back(h); }
        void await_resume() {}
    };
    struct Release {
        ConcurrencyLimiter* limiter;
        ~Release() { limiter->release(); }
    };

    void release();
    void startWaiting();

    int _limit;
    int _running = 0;
    std::deque<std::coroutine_handle<>> _queue;
};

} // namespace kavri
