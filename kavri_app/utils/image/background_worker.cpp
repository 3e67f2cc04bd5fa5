#include "kavri_app/utils/image/background_worker.h"

#include <QCoreApplication>
#include <QMutex>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <cerrno>

#ifdef Q_OS_LINUX
#include <atomic>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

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
#ifdef Q_OS_LINUX
    // A new thread starts with the niceness of the thread that made it, the UI thread's, so a
    // program started under `nice` keeps the same distance.
    const auto self = static_cast<pid_t>(gettid());
    errno = 0;
    const int start = getpriority(PRIO_PROCESS, static_cast<id_t>(self));
    if (errno != 0)
        return;
    setpriority(PRIO_PROCESS, static_cast<id_t>(self), std::min(start + kBackgroundNiceness, 19));
#else
    QThread::currentThread()->setPriority(QThread::LowPriority);
#endif
}

#ifdef Q_OS_LINUX
// The processor the UI thread last asked for work from, which the pool's threads keep off.
// When a job wakes a thread that had slept long, the scheduler may run it on the UI thread's
// core the moment that thread is briefly preempted (by a kernel worker, say), and it then keeps
// the core until the next tick, milliseconds of a frame, even with other cores idle. Kept off
// that core, a woken job goes to another one. Each thread moves itself, before its next job;
// the UI thread seldom changes processors, so that is rare.
std::atomic<int> uiCpu{-1};
std::atomic<unsigned> uiCpuChanges{0};

void noteUiCpu() {
    const int cpu = sched_getcpu();
    if (cpu >= 0 && uiCpu.exchange(cpu, std::memory_order_relaxed) != cpu)
        uiCpuChanges.fetch_add(1, std::memory_order_release);
}

void keepOffUiCpu() {
    thread_local unsigned applied = 0;
    thread_local cpu_set_t allowed;
    thread_local bool known = false;
    const unsigned changes = uiCpuChanges.load(std::memory_order_acquire);
    if (changes == applied)
        return;
    applied = changes;
    if (!known) {
        // What the thread was started with: the process's own limits (taskset, a cgroup).
        CPU_ZERO(&allowed);
        if (sched_getaffinity(0, sizeof allowed, &allowed) != 0)
            return;
        known = true;
    }
    cpu_set_t mask = allowed;
    const int cpu = uiCpu.load(std::memory_order_relaxed);
    // With a single processor to run on there is nothing to keep off.
    if (cpu >= 0 && cpu < CPU_SETSIZE && CPU_ISSET(cpu, &mask) && CPU_COUNT(&mask) > 1)
        CPU_CLR(cpu, &mask);
    sched_setaffinity(0, sizeof mask, &mask);
}
#endif

} // namespace

int backgroundThreadCount() {
    // One core stays for the UI thread; a few threads are enough to keep the pictures of a
    // screen coming, and more would only take turns.
    return std::clamp(QThread::idealThreadCount() - 1, 2, 4);
}

void finishBackgroundWork() {
    endBackgroundPool();
}

void startInBackground(std::function<void()> job) {
#ifdef Q_OS_LINUX
    if (QCoreApplication* app = QCoreApplication::instance();
        app && QThread::currentThread() == app->thread())
        noteUiCpu();
#endif
    QMutexLocker lock(&poolLock);
    if (!pool) {
        pool = new QThreadPool;
        pool->setObjectName(QStringLiteral("kavri background"));
        pool->setMaxThreadCount(backgroundThreadCount());
    }
    if (!endsWithTheApp && QCoreApplication::instance()) {
        qAddPostRoutine(endWithTheApp);
        endsWithTheApp = true;
    }
    pool->start([job = std::move(job)] {
        lowerThisThread();
#ifdef Q_OS_LINUX
        keepOffUiCpu();
#endif
        job();
    });
}

} // namespace kavri
