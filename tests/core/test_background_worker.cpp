// The background pool: its own few threads below normal priority, results and failures back on
// the UI thread, and every job handed to it run before it ends.
#include "kavri_app/utils/image/background_worker.h"
#include "support/await.h"
#include "support/local_service_fixture.h"

#include "support/held_pool.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMutex>
#include <QSemaphore>
#include <QSet>
#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <gtest/gtest.h>
#include <memory>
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

} // namespace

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

// Every thread of the pool starts with the pool, before its first job, so a job handed to it
// later (from the UI thread, beside another job that loads a library) never starts one: starting a
// thread waits for the dynamic loader while any load is under way.
TEST(BackgroundWork, EveryThreadStartsWithThePoolAndALaterJobStartsNone) {
    const auto threads = [] {
        const QStringList ids =
            QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        return QSet<QString>(ids.begin(), ids.end());
    };
    if (threads().isEmpty())
        GTEST_SKIP() << "the threads are counted in /proc";
    finishBackgroundWork();
    std::atomic<bool> ran{false};
    startInBackground([&ran] { ran = true; });
    ASSERT_TRUE(waitUntil([&] { return ran.load() && backgroundJobsInFlight() == 0; }));
    const QSet<QString> before = threads();
    const int count = backgroundThreadCount();
    QSemaphore entered, gate;
    for (int i = 0; i < count; ++i)
        startInBackground([&] {
            entered.release();
            gate.acquire();
        });
    entered.acquire(count); // every thread holds one of them now
    const QSet<QString> started = threads() - before;
    gate.release(count);
    ASSERT_TRUE(waitUntil([] { return backgroundJobsInFlight() == 0; }));
    EXPECT_TRUE(started.isEmpty()) << started.size() << " threads started after the pool";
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

// Long jobs share the processors: no more hold a share at once than there are shares, a thread
// taking one again inside its own goes on, and the UI thread is never held back by them.
TEST(BackgroundWork, LongJobsTakeTurnsForOneProcessorFewerThanTheMachineHas) {
    const int shares = processorShareCount();
    EXPECT_EQ(shares, std::max(1, QThread::idealThreadCount() - 1));
    QSemaphore arrived, entered, gate;
    std::atomic<int> inside{0}, mostInside{0};
    std::vector<std::unique_ptr<QThread>> threads;
    for (int i = 0; i < shares + 1; ++i) {
        threads.emplace_back(QThread::create([&] {
            arrived.release();
            const ProcessorShare share;
            const ProcessorShare again; // taken again on the same thread: no second share
            const int now = ++inside;
            int seen = mostInside.load();
            while (now > seen && !mostInside.compare_exchange_weak(seen, now)) {
            }
            entered.release();
            gate.acquire();
            --inside;
        }));
        threads.back()->start();
    }
    arrived.acquire(shares + 1);
    entered.acquire(shares);
    {
        // Every share is held: the UI thread takes none and goes on.
        const ProcessorShare onTheUiThread;
        EXPECT_EQ(inside.load(), shares);
    }
    gate.release(shares + 1);
    entered.acquire(1); // the last one came in once another left
    for (const auto& t : threads)
        t->wait();
    EXPECT_EQ(mostInside.load(), shares);
    EXPECT_EQ(inside.load(), 0);
}
