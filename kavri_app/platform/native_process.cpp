#include "kavri_app/platform/native_process.h"

#include <algorithm>
#include <cstdio>

#if defined(_WIN32)
#include <windows.h>
// After windows.h, which it needs.
#include <io.h>
#include <psapi.h>
#else
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <execinfo.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <ctime>
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace kavri::native {

#if defined(_WIN32)

int captureStack(void** frames, int capacity) {
    if (capacity <= 0)
        return 0;
    return int(CaptureStackBackTrace(1, DWORD(capacity), frames, nullptr));
}

std::string frameName(void* frame) {
    // Without the debug help library, which a release program does not carry: the module and
    // the offset into it, which a symbol file of the build resolves.
    HMODULE module = nullptr;
    char path[MAX_PATH] = {};
    char line[MAX_PATH + 40];
    if (GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                               GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                           static_cast<LPCSTR>(frame), &module) &&
        GetModuleFileNameA(module, path, MAX_PATH) > 0) {
        const char* base = path;
        for (const char* p = path; *p; ++p)
            if (*p == '\\' || *p == '/')
                base = p + 1;
        std::snprintf(line, sizeof line, "%s+0x%llx [%p]", base,
                      static_cast<unsigned long long>(static_cast<const char*>(frame) -
                                                      reinterpret_cast<const char*>(module)),
                      frame);
    } else {
        std::snprintf(line, sizeof line, "[%p]", frame);
    }
    return line;
}

bool runsElevated() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
        return false;
    TOKEN_ELEVATION elevation{};
    DWORD size = 0;
    const bool known = GetTokenInformation(token, TokenElevation, &elevation, sizeof elevation, &size);
    CloseHandle(token);
    return known && elevation.TokenIsElevated != 0;
}

void allowToComeForward(long long processId) {
    // The system gives the foreground to a window of another process only where the process in
    // front allows it; the main window is in front at the click that hands the spare its content.
    if (processId > 0)
        AllowSetForegroundWindow(static_cast<DWORD>(processId));
}

bool lowerThreadPriority(int) {
    return SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_BELOW_NORMAL) != 0;
}

void returnLargeBlocksToTheSystem() {
    // The system heap already hands blocks of a picture's size to the system on their own.
}

double threadProcessorMs() {
    FILETIME created, exited, kernel, user;
    if (!GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user))
        return 0;
    const auto ticks = [](const FILETIME& t) {
        return (static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
    };
    return double(ticks(kernel) + ticks(user)) / 1e4; // units of 100 ns
}

bool syncToDisk(int descriptor) {
    // The runtime's invalid-parameter handler ends the process on a bad descriptor.
    return descriptor >= 0 && _commit(descriptor) == 0;
}

ProcessUsage processUsage() {
    ProcessUsage usage;
    FILETIME created, exited, kernel, user;
    if (GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user)) {
        // In units of 100 ns.
        const auto ticks = [](const FILETIME& t) {
            return (static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
        };
        usage.processorMs = double(ticks(kernel) + ticks(user)) / 1e4;
    }
    PROCESS_MEMORY_COUNTERS memory{};
    if (K32GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof memory))
        usage.peakResidentKiB = double(memory.PeakWorkingSetSize) / 1024.0;
    return usage;
}

#else

int captureStack(void** frames, int capacity) {
    if (capacity <= 0)
        return 0;
    void* all[128];
    const int n = backtrace(all, std::min(capacity + 1, 128));
    const int kept = std::max(0, n - 1);
    std::copy(all + 1, all + 1 + kept, frames);
    return kept;
}

std::string frameName(void* frame) {
    char** symbol = backtrace_symbols(&frame, 1);
    std::string name;
    if (symbol) {
        name = symbol[0];
        std::free(symbol);
    } else {
        char line[32];
        std::snprintf(line, sizeof line, "[%p]", frame);
        name = line;
    }
    return name;
}

bool runsElevated() {
    return geteuid() == 0;
}

void allowToComeForward(long long) {
    // The window manager decides which window comes forward; a process asks nothing of it.
}

bool lowerThreadPriority(int niceness) {
#if defined(__linux__)
    // A new thread starts with the niceness of the thread that made it, so a program started
    // under `nice` keeps the same distance; a raised niceness is always allowed.
    const auto self = static_cast<id_t>(gettid());
    errno = 0;
    const int start = getpriority(PRIO_PROCESS, self);
    if (errno != 0)
        return true; // nothing to lower from; Qt's priority would not do better
    setpriority(PRIO_PROCESS, self, std::min(start + niceness, 19));
    return true;
#else
    (void)niceness;
    return false;
#endif
}

bool syncToDisk(int descriptor) {
    if (descriptor < 0)
        return false;
    int result = 0;
    do
        result = fsync(descriptor);
    while (result != 0 && errno == EINTR);
    return result == 0;
}

#if defined(__linux__)
namespace {
// VmHWM of /proc/self/status, in KiB; 0 when it cannot be read.
double ownPeakResidentKiB() {
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status)
        return 0;
    char line[256];
    double kib = 0;
    while (std::fgets(line, sizeof line, status)) {
        if (std::strncmp(line, "VmHWM:", 6) == 0) {
            kib = std::strtod(line + 6, nullptr);
            break;
        }
    }
    std::fclose(status);
    return kib;
}
} // namespace
#endif

ProcessUsage processUsage() {
    ProcessUsage usage;
    rusage self{};
    if (getrusage(RUSAGE_SELF, &self) != 0)
        return usage;
    const auto ms = [](const timeval& t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
    usage.processorMs = ms(self.ru_utime) + ms(self.ru_stime);
#if defined(__APPLE__)
    usage.peakResidentKiB = double(self.ru_maxrss) / 1024.0; // bytes there
#else
    usage.peakResidentKiB = double(self.ru_maxrss); // KiB
#endif
#if defined(__linux__)
    // The largest the process's own memory has been. The usage's peak outlives a start through
    // exec: a program started by a larger one reads its parent's size at the fork.
    if (const double own = ownPeakResidentKiB(); own > 0)
        usage.peakResidentKiB = own;
#endif
    return usage;
}

double threadProcessorMs() {
#if defined(CLOCK_THREAD_CPUTIME_ID)
    timespec now{};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now) != 0)
        return 0;
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
#else
    return 0;
#endif
}

void returnLargeBlocksToTheSystem() {
#if defined(__GLIBC__)
    // The allocator's own first bound, fixed: a block of a picture's size (a few rows of pixels
    // and up) is mapped apart and unmapped when freed.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

#endif

} // namespace kavri::native
