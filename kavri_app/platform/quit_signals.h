#pragma once
// Turns the signals that ask a program to end (SIGTERM, SIGINT, SIGHUP) into an ordinary quit
// of the application object, so everything that runs on quit (pending preference writes
// among it) runs before the process ends.
#include <functional>

namespace kavri {

// Once per process, after the application object exists. Does nothing where there are no such signals.
void installQuitOnSignals();
// What such a signal does in place of a plain quit: a window that hides to the tray on close must
// let go first, or the quit's close of every window would only hide it. Empty: a plain quit.
void setQuitOnSignalAction(std::function<void()> action);

} // namespace kavri
