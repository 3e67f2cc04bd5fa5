// The process's own system facts, through the platform layer: the same file is built for
// Windows by the cross check, so both forms keep compiling.
#include "kavri_app/platform/native_process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#if !defined(_WIN32)
#include <unistd.h>
#endif

using namespace kavri;

namespace {

#if defined(__GNUC__)
__attribute__((noinline))
#endif
int stackOfTwoCalls(void** frames, int capacity) {
    return native::captureStack(frames, capacity);
}

} // namespace

TEST(NativeProcess, AStackHasFramesAndEachHasAName) {
    void* frames[32] = {};
    const int n = stackOfTwoCalls(frames, 32);
    ASSERT_GT(n, 2);
    ASSERT_LE(n, 32);
    for (int i = 0; i < n; ++i) {
        EXPECT_NE(frames[i], nullptr) << i;
        EXPECT_FALSE(native::frameName(frames[i]).empty()) << i;
    }
    // A smaller buffer takes the innermost frames, the same ones.
    void* two[2] = {};
    EXPECT_EQ(stackOfTwoCalls(two, 2), 2);
    EXPECT_EQ(stackOfTwoCalls(two, 0), 0);
}

TEST(NativeProcess, AWorkerThreadLowersItsOwnPriorityOnly) {
    bool lowered = false;
    std::thread worker([&lowered] { lowered = native::lowerThreadPriority(10); });
    worker.join();
#if defined(__linux__) || defined(_WIN32)
    EXPECT_TRUE(lowered);
#else
    EXPECT_FALSE(lowered);
#endif
    // The asking thread keeps its own; lowering again from a new thread still works.
    std::thread again([&lowered] { lowered = native::lowerThreadPriority(10); });
    again.join();
#if defined(__linux__) || defined(_WIN32)
    EXPECT_TRUE(lowered);
#endif
}

#if defined(__linux__)
// The kernel's own account of the process's users, read apart from the call the answer uses:
// the effective user is the second of the "Uid:" line's four numbers.
std::optional<long> effectiveUserFromProc() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("Uid:", 0) == 0) {
            std::istringstream fields(line.substr(4));
            long real = -1;
            long effective = -1;
            if (fields >> real >> effective)
                return effective;
        }
    return std::nullopt;
}

TEST(NativeProcess, ElevationIsTheEffectiveUserBeingRoot) {
    // The suite runs as root in some containers and as a plain user elsewhere, so the answer is
    // checked against what the kernel says of this very process.
    const std::optional<long> effective = effectiveUserFromProc();
    ASSERT_TRUE(effective.has_value());
    EXPECT_EQ(native::runsElevated(), *effective == 0) << "effective user " << *effective;
}
#endif

TEST(NativeProcess, AWrittenFileGoesToDiskAndWhatCannotBeSyncedIsRefused) {
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    ASSERT_GE(std::fputs("kept", file), 0);
    ASSERT_EQ(std::fflush(file), 0);
#if defined(_WIN32)
    EXPECT_TRUE(native::syncToDisk(_fileno(file)));
#else
    EXPECT_TRUE(native::syncToDisk(fileno(file)));
    // A pipe has no disk behind it, and the system says so.
    int ends[2] = {-1, -1};
    ASSERT_EQ(pipe(ends), 0);
    EXPECT_FALSE(native::syncToDisk(ends[1]));
    close(ends[0]);
    close(ends[1]);
#endif
    std::fclose(file);
    EXPECT_FALSE(native::syncToDisk(-1));
}

TEST(NativeProcess, UsageCountsTheProcessorTimeAndThePeakItHasHad) {
    const native::ProcessUsage before = native::processUsage();
    EXPECT_GT(before.peakResidentKiB, 0);
    // Some milliseconds of arithmetic and 64 MiB touched page by page.
    volatile double sink = 0;
    for (int i = 0; i < 20000000; ++i)
        sink = sink + i * 0.5;
    std::string block(64 << 20, '\0');
    for (size_t i = 0; i < block.size(); i += 4096)
        block[i] = char(i);
    const native::ProcessUsage after = native::processUsage();
    EXPECT_GT(after.processorMs, before.processorMs);
    // Earlier tests of this program may have had a larger peak already.
    EXPECT_GE(after.peakResidentKiB, std::max(before.peakResidentKiB, 64.0 * 1024));
    EXPECT_EQ(block[4096], char(4096));
}
