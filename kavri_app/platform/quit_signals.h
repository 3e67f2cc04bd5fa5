#pragma once
// Turns the signals that ask a program to end (SIGTERM, SIGINT, SIGHUP) into an ordinary quit
// of the application object, so everything that runs on quit (pending preference writes
// among it) runs before the process ends.
namespace kavri {

// Once per process, after the application object exists. Does nothing where there are no such signals.
void installQuitOnSignals();

} // namespace kavri
