#pragma once
// Answers that arrive before a window's first painted frame wait for it. A server close by answers
// the start's first requests while the first screen is still being built; handling them then (the
// records, the pages they fill, the pictures they ask for) would hold that frame back for what it
// does not show. The start closes the gate before it builds its first screen and opens it at the
// first painted frame; a gate left closed opens by itself after kLongestHoldMs, so a start that
// paints nothing (hidden in the tray) still gets its answers. Open unless a start closed it: tests
// and tools never wait.
#include <QtGlobal>
#include <coroutine>

namespace kavri {

class FirstFrameGate {
public:
    static constexpr int kLongestHoldMs = 2000;

    static void close();
    // Each waiting coroutine goes on in a turn of its own, in the order it came.
    static void open();
    static bool isOpen();
    // The coroutines waiting now.
    static int waitingCount();

    struct Passage {
        bool await_ready() const noexcept { return isOpen(); }
        void await_suspend(std::coroutine_handle<> handle);
        void await_resume() const noexcept {}
    };
    // co_await FirstFrameGate::passage(): goes on at once while the gate is open.
    static Passage passage() { return {}; }
};

} // namespace kavri
