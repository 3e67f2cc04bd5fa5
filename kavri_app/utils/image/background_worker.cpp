#include "kavri_app/utils/image/background_worker.h"

#include "kavri_app/platform/ui_thread_painting.h"

#include <QCoreApplication>
#include <QMutex>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <cerrno>

#ifdef Q_OS_LINUX
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace kavri {

namespace {

#ifdef Q_OS_LINUX
// The argument of sched_setattr(2), which the C library neither declares nor wraps (its first
// version, 48 bytes: the kernel takes any size it knows).
struct SchedAttr {
    quint32 size = sizeof(SchedAttr);
    quint32 policy = SCHED_OTHER;
    quint64 flags = 0;
    qint32 nice = 0;
    quint32 priority = 0;
    quint64 runtime = 0; // for ordinary threads since 6.12: the time slice asked for, in ns
    quint64 deadline = 0;
    quint64 period = 0;
};
static_assert(sizeof(SchedAttr) == 48);
#endif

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
// always allowed. Niceness alone is not enough: once picked, a lowered thread still runs a whole
// time slice (about 3 ms on 8 cores) while the UI thread waits behind it on a shared core, so it
// also asks for the shortest slice (0.1 ms; kernels before 6.12 ignore the field) and gives the
// core back quickly. Not SCHED_IDLE: an idle-class thread only runs when nothing else wants the
// processor, so on a busy machine (or beside a playing video's decoder) pictures came seconds
// late in trials, against a fraction of a second at niceness 10.
void lowerThisThread() {
    thread_local bool lowered = false;
    if (lowered)
        return;
    lowered = true;
    // Pieces of a conversion or a scale split across Qt's pool would run at normal priority.
    paintAloneOnThisThread();
#ifdef Q_OS_LINUX
    // A new thread starts with the niceness of the thread that made it, the UI thread's, so a
    // program started under `nice` keeps the same distance.
    const auto self = static_cast<pid_t>(gettid());
    errno = 0;
    const int start = getpriority(PRIO_PROCESS, static_cast<id_t>(self));
    if (errno != 0)
        return;
    SchedAttr attr;
    attr.nice = std::min(start + kBackgroundNiceness, 19);
    attr.runtime = 100'000;
    if (syscall(SYS_sched_setattr, self, &attr, 0) != 0)
        setpriority(PRIO_PROCESS, static_cast<id_t>(self), attr.nice);
#else
    QThread::currentThread()->setPriority(QThread::LowPriority);
#endif
}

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
        job();
    });
}

} // namespace kavri
