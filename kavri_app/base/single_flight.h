#pragma once
// One run of a piece of work at a time. A call while a run is under way joins it and ends as it
// ends, with its error when it threw; no second run starts at once. However a run ends, the next
// call starts afresh.
//
// By default nothing is queued: a joiner gets the result of the run it found. A flight made with
// `LateCall::FollowUp` is for loads whose late callers want state newer than the running load
// read: a call while a run is under way marks one more run of the work, which starts when the
// running one ends, however many calls came meanwhile; a call during that follow-up marks the
// next. The joiners end with the last run of the chain, and with its error only (an earlier
// failure is superseded by the fresher run they asked for). `release()` drops a marked follow-up.
#include <QCoro/QCoroTask>
#include <QObject>
#include <exception>
#include <functional>
#include <memory>

namespace kavri {

class SingleFlight final : public QObject {
    Q_OBJECT
public:
    enum class LateCall { Join, FollowUp };
    explicit SingleFlight(LateCall late = LateCall::Join) : _late(late) {}

    bool running() const { return _run && !_run->done; }
    // Whether a call during the running run marked a follow-up that has not started yet.
    bool followUpWanted() const { return running() && static_cast<bool>(_followUp); }
    // Runs `work`, or joins the run under way (then `work` is not called now; with a follow-up
    // flight the newest such `work` is the one the follow-up runs).
    QCoro::Task<void> run(std::function<QCoro::Task<void>()> work);
    // Lets everyone waiting on the running run go, as if it had ended well (its owner closes),
    // and drops a marked follow-up; the next call starts a new run.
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

    LateCall _late;
    std::shared_ptr<Run> _run;
    std::function<QCoro::Task<void>()> _followUp;
};

} // namespace kavri
