#include "kavri_app/utils/image/background_worker.h"

#include <atomic>

#include "kavri_app/platform/native_process.h"

#include <QCoreApplication>
#include <QMutex>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <latch>
#include <memory>

namespace kavri {

namespace {

QMutex poolLock;
QThreadPool* pool = nullptr; // guarded by poolLock
bool endsWithTheApp = false; // guarded by poolLock

// Run as the application object goes, before it stops handing out events: the jobs still
// queued run and their resumptions are posted to an object that still exists.
void endBackgroundPool() {
    QThreadPool* ending = nullptr;
    {
        QMutexLocker lock(&poolLock);
        std::swap(ending, pool);
    }
    if (!ending)
        return;
    ending->waitForDone();
    delete ending;
}

void endWithTheApp() {
    {
        QMutexLocker lock(&poolLock);
        endsWithTheApp = false;
    }
    endBackgroundPool();
}

// Qt's thread priorities other than "idle" do nothing for ordinary threads on Linux, so each
// thread lowers its own niceness, once; niceness is per thread there, and a raised one is
// always allowed. At niceness 10 a woken job is picked over the UI thread far less often (and
// still gets about a tenth of a contended core). Not SCHED_IDLE, though it keeps the UI thread's
// core freer still: an idle-class thread only runs when nothing else wants the processor, so on
// a busy machine (or beside a playing video's decoder) pictures came seconds late in trials,
// against a fraction of a second at niceness 10. Not a shorter time slice either: the scheduler
// then picks the woken job first, and the UI thread waited longer in all.
void lowerThisThread() {
    thread_local bool lowered = false;
    if (lowered)
        return;
    lowered = true;
    if (!native::lowerThreadPriority(kBackgroundNiceness))
        QThread::currentThread()->setPriority(QThread::LowPriority);
}

// The pool's threads are all started with it, before its first job, and stay until it ends.
// Starting a thread waits for the dynamic loader while any other thread loads a library (glibc
// takes the loader's lock to set up the new thread's thread-local storage), and the media
// libraries are loaded on this pool: a pool that started its second thread on demand, from the
// UI thread, beside a job loading FFmpeg or Qt Multimedia held the UI thread for the whole load
// (about 45 ms in a fresh home). Each starting job waits for all the others, so none is handed a
// thread another already has, and an idle thread is never retired to be started again later.
void startEveryPoolThread(QThreadPool& threads) {
    threads.setExpiryTimeout(-1);
    const int count = threads.maxThreadCount();
    auto allStarted = std::make_shared<std::latch>(count);
    for (int i = 0; i < count; ++i)
        threads.start([allStarted] {
            lowerThisThread();
            allStarted->arrive_and_wait();
        });
}

} // namespace

int processorShareCount() {
    static const int count = std::max(1, QThread::idealThreadCount() - 1);
    return count;
}

namespace {
QSemaphore& processorShares() {
    static QSemaphore shares(processorShareCount());
    return shares;
}
thread_local int sharesHeld = 0;
} // namespace

ProcessorShare::ProcessorShare() {
    const QCoreApplication* app = QCoreApplication::instance();
    if (app && QThread::currentThread() == app->thread())
        return;
    _held = true;
    if (sharesHeld++ == 0)
        processorShares().acquire();
}

ProcessorShare::~ProcessorShare() {
    if (_held && --sharesHeld == 0)
        processorShares().release();
}

int backgroundThreadCount() {
    // One core stays for the UI thread; a few threads are enough to keep the pictures of a
    // screen coming, and more would only take turns.
    return std::clamp(QThread::idealThreadCount() - 1, 2, 4);
}

void finishBackgroundWork() {
    endBackgroundPool();
}

namespace {
// A job's answer is posted to the UI thread before the job counts as done, so once none is in
// flight every answer is in the event queue.
std::atomic<int> jobsInFlight{0};
} // namespace

int backgroundJobsInFlight() {
    return jobsInFlight.load();
}

namespace {
// Under poolLock.
void makeBackgroundPool() {
    if (!pool) {
        pool = new QThreadPool;
        pool->setObjectName(QStringLiteral("kavri background"));
        pool->setMaxThreadCount(backgroundThreadCount());
        startEveryPoolThread(*pool);
    }
    if (!endsWithTheApp && QCoreApplication::instance()) {
        qAddPostRoutine(endWithTheApp);
        endsWithTheApp = true;
    }
}
} // namespace

void startBackgroundPool() {
    QMutexLocker lock(&poolLock);
    makeBackgroundPool();
}

void startInBackground(std::function<void()> job) {
    QMutexLocker lock(&poolLock);
    makeBackgroundPool();
    ++jobsInFlight;
    pool->start([job = std::move(job)] {
        lowerThisThread();
        job();
        --jobsInFlight;
    });
}

} // namespace kavri
