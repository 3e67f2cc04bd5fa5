#pragma once
// The few things the program asks of the operating system about its own process and threads,
// each with its POSIX and its Windows form. Plain C++ without Qt, so the Windows form is built
// by the cross check as well; everything else calls these instead of the system.
#include <string>

namespace kavri::native {

// Fills frames with the return addresses of the calling thread's stack, innermost first, and
// gives how many there are (at most capacity). This function's own frame is left out.
int captureStack(void** frames, int capacity);

// One frame for a log line: module and symbol where the system can tell them, else the address.
std::string frameName(void* frame);

// The process runs with administrator rights: effective user root on POSIX systems, an elevated
// token on Windows.
bool runsElevated();

// Lets a process this one started bring its window to the front, as a window the user has just
// asked for (Windows asks the process in front to allow it); nothing to do elsewhere.
void allowToComeForward(long long processId);

// Lowers the calling thread's scheduling priority for background work: by `niceness` steps (to
// at most 19) where niceness is per thread (Linux), to "below normal" on Windows. False where
// the system has no per-thread form of its own; the caller then uses Qt's thread priority.
bool lowerThreadPriority(int niceness);

// Hands what the system still holds of an open file's writes to the disk, so that a file
// reported as saved survives a power cut: fsync on POSIX systems, _commit (FlushFileBuffers)
// on Windows. `descriptor` is a C runtime file descriptor, as QFileDevice::handle() gives on
// both; false for none (negative) or when the system refuses.
bool syncToDisk(int descriptor);

// What the process has used so far: processor time in user and kernel mode together, and the
// largest resident (working) set it has had. Zero where the system does not tell.
struct ProcessUsage {
    double processorMs = 0;
    double peakResidentKiB = 0;
};
ProcessUsage processUsage();

// The calling thread's own processor time so far (ms), user and kernel mode together: a stretch
// it spent waiting for a processor or for the disk is none of it. Zero where the system does not
// tell.
double threadProcessorMs();

// Makes the allocator give a large block back to the system when it is freed, as the Windows
// heap does with every block of its size: a decoded picture that falls out of the memory cache
// then leaves the process. The GNU allocator otherwise raises its bound for such blocks to the
// largest one freed so far, so later pictures come from its heaps and what they leave stays
// resident, a scroll through the feed after another. Called once, early in the start.
void returnLargeBlocksToTheSystem();

} // namespace kavri::native
