// The background pool: its own few threads below normal priority, results and failures back on
// the UI thread, and every job handed to it run before it ends.
#include "kavri_app/utils/image/background_worker.h"
#include "support/await.h"
#include "support/local_service_fixture.h"

#include "support/held_pool.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMutex>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <gtest/gtest.h>
#include <sched.h>
#include <stdexcept>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

using namespace kavri;
using kavri::testing::await;
using kavri::testing::waitUntil;

namespace {

int nicenessOfThisThread() {
    errno = 0;
    const int nice = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
    return errno == 0 ? nice : -100;
}

// What one job saw of the thread it ran on.
struct Seen {
    QThread* thread = nullptr;
    int niceness = -100;
};

Seen seeHere() {
    return {QThread::currentThread(), nicenessOfThisThread()};
}

QCoro::Task<QThread*> resumedOn(int* value) {
    *value = co_await inWorker([] { return 42; });
    co_return QThread::currentThread();
}

QCoro::Task<void> failingJob() {
    co_await inWorker([] {
        throw std::runtime_error("no room");
        return 0;
    });
}

// The processors a job's thread may run on.
cpu_set_t affinityOfThisThread() {
    cpu_set_t set;
    CPU_ZERO(&set);
    sched_getaffinity(0, sizeof set, &set);
    return set;
}

// Limits the UI thread to one processor for the test's length.
class UiThreadOn {
public:
    explicit UiThreadOn(int cpu) {
        sched_getaffinity(0, sizeof _before, &_before);
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(cpu, &one);
        sched_setaffinity(0, sizeof one, &one);
    }
    ~UiThreadOn() { sched_setaffinity(0, sizeof _before, &_before); }
    UiThreadOn(const UiThreadOn&) = delete;
    UiThreadOn& operator=(const UiThreadOn&) = delete;

private:
    cpu_set_t _before;
};

cpu_set_t affinityOfAJob() {
    std::atomic<bool> done{false};
    cpu_set_t seen;
    CPU_ZERO(&seen);
    startInBackground([&] {
        seen = affinityOfThisThread();
        done = true;
    });
    EXPECT_TRUE(waitUntil([&] { return done.load(); }));
    return seen;
}

} // namespace

// A job's thread keeps off the processor the UI thread asked from, and follows the UI thread when
// it moves; with a single processor to run on, jobs still run there.
TEST(BackgroundWork, JobsKeepOffTheUiThreadsProcessor) {
    const cpu_set_t all = affinityOfThisThread();
    std::vector<int> cpus;
    for (int c = 0; c < CPU_SETSIZE; ++c)
        if (CPU_ISSET(c, &all))
            cpus.push_back(c);
    if (cpus.size() < 2)
        GTEST_SKIP() << "one processor only";
    finishBackgroundWork();
    affinityOfAJob(); // the pool's thread starts with every processor of the process

    for (const int ui : {cpus.front(), cpus.back()}) {
        const UiThreadOn pinned(ui);
        const cpu_set_t seen = affinityOfAJob();
        for (const int c : cpus)
            EXPECT_EQ(CPU_ISSET(c, &seen) != 0, c != ui) << "processor " << c << ", UI thread on " << ui;
    }

    // A pool made while the program may use one processor only runs its jobs there.
    finishBackgroundWork();
    {
        const UiThreadOn pinned(cpus.back());
        const cpu_set_t seen = affinityOfAJob();
        EXPECT_EQ(CPU_COUNT(&seen), 1);
        EXPECT_TRUE(CPU_ISSET(cpus.back(), &seen));
    }
    finishBackgroundWork();
}

TEST(BackgroundWork, RunsAFewJobsAtOnceOnItsOwnLoweredThreads) {
    const int uiNiceness = nicenessOfThisThread();
    const int count = backgroundThreadCount();
    const int jobs = count + 2;
    QSemaphore gate;
    std::atomic<int> running{0}, started{0}, finished{0}, most{0};
    QMutex lock;
    std::vector<Seen> seen;
    for (int i = 0; i < jobs; ++i)
        startInBackground([&] {
            ++started;
            const int now = ++running;
            for (int m = most.load(); now > m && !most.compare_exchange_weak(m, now);) {
            }
            {
                QMutexLocker locked(&lock);
                seen.push_back(seeHere());
            }
            gate.acquire();
            --running;
            ++finished;
        });
    ASSERT_TRUE(waitUntil([&] { return running.load() == count; }));
    // Every thread of the pool holds a job now, so the rest wait their turn.
    EXPECT_EQ(started.load(), count);
    gate.release(jobs);
    ASSERT_TRUE(waitUntil([&] { return finished.load() == jobs; }));

    EXPECT_EQ(most.load(), count);
    EXPECT_GE(count, 2);
    ASSERT_EQ(int(seen.size()), jobs);
    for (const Seen& s : seen) {
        EXPECT_NE(s.thread, QCoreApplication::instance()->thread());
        EXPECT_EQ(s.niceness, std::min(uiNiceness + kBackgroundNiceness, 19));
    }
    EXPECT_EQ(nicenessOfThisThread(), uiNiceness) << "the UI thread was lowered too";
}

// With every thread of Qt's pool taken, a job still runs: it is never queued there.
TEST(BackgroundWork, JobsNeverQueueOnQtsPool) {
    const kavri::testing::QtPoolHeld held;
    QElapsedTimer t;
    t.start();
    int value = 0;
    EXPECT_NE(await(resumedOn(&value)), nullptr);
    EXPECT_EQ(value, 42);
    EXPECT_LT(t.elapsed(), 5'000);
}

TEST(BackgroundWork, AResultOrAFailureComesBackOnTheUiThread) {
    int value = 0;
    EXPECT_EQ(await(resumedOn(&value)), QCoreApplication::instance()->thread());
    EXPECT_EQ(value, 42);
    EXPECT_THROW(await(failingJob()), std::runtime_error);
}

TEST(BackgroundWork, FinishingRunsEveryQueuedJobFirstAndTheNextJobStartsAFreshPool) {
    const int uiNiceness = nicenessOfThisThread();
    // More jobs than threads, each with real work, so some are still queued when the end comes.
    const int jobs = backgroundThreadCount() * 3;
    QMutex lock;
    std::vector<unsigned> done;
    for (int i = 0; i < jobs; ++i)
        startInBackground([&lock, &done] {
            unsigned sum = 0;
            for (unsigned k = 0; k < 2'000'000; ++k)
                sum = sum * 31 + k;
            QMutexLocker locked(&lock);
            done.push_back(sum);
        });
    finishBackgroundWork();
    {
        QMutexLocker locked(&lock);
        EXPECT_EQ(int(done.size()), jobs);
    }

    std::atomic<int> niceness{-100};
    startInBackground([&niceness] { niceness = nicenessOfThisThread(); });
    ASSERT_TRUE(waitUntil([&] { return niceness.load() != -100; }));
    EXPECT_EQ(niceness.load(), std::min(uiNiceness + kBackgroundNiceness, 19));
}
