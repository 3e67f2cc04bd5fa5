#pragma once
// One thread that runs posted jobs one after another, in the order they were posted.
//
// A store gives its file work (SQLite statements, atomic replaces) to its own worker so the
// UI thread never waits for a disk, and the order of its writes is the order they were asked
// for. `run` hands a job's result back to the UI thread's event loop for a coroutine;
// `drain` waits until everything posted so far has run (exit, tests, benchmarks).
#include "kavri_app/utils/async/ui_thread_hop.h"
#include <QCoreApplication>
#include <QMetaObject>
#include <condition_variable>
#include <coroutine>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <type_traits>

namespace kavri {

// Logs from any thread. A line from another thread than the application object's is written
// from that thread's event loop, so log handlers never run on two threads at once.
void logLine(QtMsgType type, const QString& text);

class SerialWorker {
public:
    SerialWorker();
    // Runs what is still queued, then ends the thread.
    ~SerialWorker();
    SerialWorker(const SerialWorker&) = delete;
    SerialWorker& operator=(const SerialWorker&) = delete;

    void post(std::function<void()> job);
    // Blocks until every job posted before the call has run. From the worker itself it returns at once.
    void drain();
    bool isWorkerThread() const { return std::this_thread::get_id() == _thread.get_id(); }

    template <typename F> class Awaitable {
    public:
        using Result = std::invoke_result_t<F&>;
        Awaitable(SerialWorker* worker, F fn)
            : _worker(worker), _state(std::make_shared<HopResult<Result>>()), _fn(std::move(fn)) {}
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> handle) {
            auto state = _state;
            _worker->post([state, fn = std::move(_fn), handle]() mutable {
                state->capture(fn);
                resumeOnUiThread(handle);
            });
        }
        Result await_resume() { return _state->take(); }

    private:
        SerialWorker* _worker;
        std::shared_ptr<HopResult<Result>> _state;
        F _fn;
    };

    // co_await worker.run([copy] { return work(copy); }); resumes on the UI thread.
    template <typename F> Awaitable<std::decay_t<F>> run(F&& fn) {
        return Awaitable<std::decay_t<F>>(this, std::forward<F>(fn));
    }

private:
    void loop();

    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    std::deque<std::function<void()>> _jobs;
    quint64 _posted = 0;
    quint64 _done = 0;
    bool _stopping = false;
    std::thread _thread;
};

} // namespace kavri
