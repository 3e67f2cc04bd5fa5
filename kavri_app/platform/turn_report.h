#pragma once
// What the reader-window benchmark reads of a process's first seconds: how long its UI thread
// stayed away from the event loop, turn by turn. No user sets it.
//
// When KAVRI_TURN_REPORT names a file, the process watches every turn of its event loop from
// the start of its window on, and once its first painted frame is KAVRI_TURN_REPORT_MS (3000) ms
// old it writes there one line a turn of 8 ms or more and ends. A line reads, space-separated:
// "turn", when the turn began (ms after the first frame; negative before it), its wall time and
// the UI thread's own processor time in it (ms), how many events it handled, and the event that
// began it and the one after which the longest stretch of the turn passed, each as the
// receiver's class and the event's type ("QTimer:1"). A last line "frame" gives the first frame
// on the monotonic clock (ns), to meet a profile's samples.

namespace kavri::turn_report {

// Starts watching when the environment asks for it (once; later calls do nothing).
void startIfAsked();
// Whether this process reports its turns.
bool active();
// The process's first painted frame: the report is written KAVRI_TURN_REPORT_MS from now.
void firstFrame();

} // namespace kavri::turn_report
