/*
 * Parks coroutines in a list while the gate is closed and hands them to the UI thread when it
 * opens, by a call to open() or by the fallback timer.
 */
#include "kavri_app/platform/first_frame_gate.h"

#include "kavri_app/utils/async/ui_thread_hop.h"

#include <QCoreApplication>
#include <QTimer>
#include <vector>

namespace kavri {

namespace {
bool gClosed = false;
int gClosing = 0; // which close() the fallback timer belongs to
std::vector<std::coroutine_handle<>>& waiting() {
    static std::vector<std::coroutine_handle<>> handles;
    return handles;
}
} // namespace

void FirstFrameGate::close() {
    gClosed = true;
    const int closing = ++gClosing;
    if (QCoreApplication::instance())
        QTimer::singleShot(kLongestHoldMs, QCoreApplication::instance(), [closing] {
            // Stale timers do nothing: after close (1), open (2), close (3), the first timer still
            // holds 1 and leaves the second hold alone.
            if (closing == gClosing)
                open();
        });
}

void FirstFrameGate::open() {
    gClosed = false;
    ++gClosing;
    std::vector<std::coroutine_handle<>> handles;
    // Emptying the list first means a coroutine that waits again joins a fresh list, not the one
    // being walked.
    handles.swap(waiting());
    for (const std::coroutine_handle<> h : handles)
        resumeOnUiThread(h);
}

int FirstFrameGate::waitingCount() {
    return int(waiting().size());
}

bool FirstFrameGate::isOpen() {
    return !gClosed;
}

void FirstFrameGate::Passage::await_suspend(std::coroutine_handle<> handle) {
    waiting().push_back(handle);
}

} // namespace kavri
