#pragma once
// What the start-up benchmark reads of a process at its first painted frame. No user sets it.

namespace kavri {

// When KAVRI_FIRST_FRAME_REPORT names a file, writes there, space-separated, the monotonic clock
// now (ns), the process's processor time so far (ms) and its peak resident size so far (KiB).
void writeFirstFrameReport();

} // namespace kavri
