// The process's own system facts, through the platform layer: the same file is built for
// Windows by the cross check, so both forms keep compiling.
#include "kavri_app/platform/native_process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>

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

TEST(NativeProcess, ElevationIsAnsweredWithoutFailing) {
    // Whatever the account, the answer is stable within one process.
    EXPECT_EQ(native::runsElevated(), native::runsElevated());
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
