#include "kavri_app/platform/ui_thread_painting.h"

#include <QCoreApplication>
#include <QThread>
#include <QThreadPool>

#include <atomic>
#include <dlfcn.h>

namespace {

std::atomic<bool> uiThreadPaintsAlone{true};
thread_local bool threadPaintsAlone = false;

using PoolContainsFn = bool (*)(const QThreadPool*, const QThread*);

// Qt's own definition: the next one after ours in the symbol lookup order.
PoolContainsFn qtPoolContains() {
    static const PoolContainsFn fn =
        reinterpret_cast<PoolContainsFn>(dlsym(RTLD_NEXT, "_ZNK11QThreadPool8containsEPK7QThread"));
    return fn;
}

// The UI thread, or a thread that asked to paint alone, asking whether it is one of the global
// pool's own threads.
bool paintsAloneAskingAboutItself(const QThreadPool* pool, const QThread* thread) {
    if (!uiThreadPaintsAlone.load(std::memory_order_relaxed) || !thread ||
        thread != QThread::currentThread() || pool != QThreadPool::globalInstance())
        return false;
    if (threadPaintsAlone)
        return true;
    const QCoreApplication* app = QCoreApplication::instance();
    return app && thread == app->thread();
}

} // namespace

// Replaces Qt's definition for every caller outside QtCore (QtGui's raster engine, image scaling
// and conversion ask exactly this before splitting their work).
bool QThreadPool::contains(const QThread* thread) const {
    if (paintsAloneAskingAboutItself(this, thread))
        return true;
    const PoolContainsFn qt = qtPoolContains();
    return qt && qt(this, thread);
}

namespace kavri {

bool paintsOnUiThreadOnly() {
    // Asked through the symbol lookup Qt's raster engine uses, so it also tells whether ours won.
    const QCoreApplication* app = QCoreApplication::instance();
    QThreadPool* pool = QThreadPool::globalInstance();
    return app && pool && QThread::currentThread() == app->thread() &&
           pool->contains(QThread::currentThread());
}

void setPaintOnUiThreadOnly(bool on) {
    uiThreadPaintsAlone.store(on, std::memory_order_relaxed);
}

void paintAloneOnThisThread() {
    threadPaintsAlone = true;
}

} // namespace kavri
