#pragma once
// One run of a piece of work at a time. A call while a run is under way joins it and ends as it
// ends, with its error when it threw; no second run starts and none is queued. However a run
// ends, the next call starts afresh.
#include <QCoro/QCoroTask>
#include <QObject>
#include <exception>
#include <functional>
#include <memory>

namespace kavri {

class SingleFlight final : public QObject {
    Q_OBJECT
public:
    bool running() const { return _run && !_run->done; }
    // Runs `work`, or joins the run under way (then `work` is not called).
    QCoro::Task<void> run(std::function<QCoro::Task<void>()> work);
    // Lets everyone waiting on the running run go, as if it had ended well (its owner closes);
    // the next call starts a new run.
    void release();

Q_SIGNALS:
    void ended();

private:
    struct Run {
        bool done = false;
        std::exception_ptr error;
    };
    QCoro::Task<void> lead(std::shared_ptr<Run> run, QCoro::Task<void> work);
    QCoro::Task<void> join(std::shared_ptr<Run> run);

    std::shared_ptr<Run> _run;
};

} // namespace kavri
