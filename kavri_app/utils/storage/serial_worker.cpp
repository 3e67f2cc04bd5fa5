/*
 * Jobs travel from a mutex-guarded queue to one thread, which takes each out under the lock and
 * runs it unlocked, so jobs may post further jobs. Two counters under the same mutex let a drain
 * wait for a number instead of an empty queue.
 */
#include "kavri_app/utils/storage/serial_worker.h"

#include <QDebug>
#include <QString>

#include <QThread>

namespace kavri {

void logLine(QtMsgType type, const QString& text) {
    QCoreApplication* app = QCoreApplication::instance();
    if (app && QThread::currentThread() != app->thread()) {
        // The queued call enters this function again on the application's thread and then reaches
        // the switch; without an application object the line is written directly.
        QMetaObject::invokeMethod(
            app, [type, text] { logLine(type, text); }, Qt::QueuedConnection);
        return;
    }
    switch (type) {
    case QtDebugMsg:
        qDebug().noquote() << text;
        break;
    case QtInfoMsg:
        qInfo().noquote() << text;
        break;
    default:
        qWarning().noquote() << text;
        break;
    }
}

// The thread is the last member declared, so the mutex, queue and counters exist before loop()
// touches them.
SerialWorker::SerialWorker() : _thread([this] { loop(); }) {}

SerialWorker::~SerialWorker() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    _thread.join();
}

void SerialWorker::post(std::function<void()> job) {
    {
        std::lock_guard lock(_mutex);
        _jobs.push_back(std::move(job));
        ++_posted;
    }
    _wake.notify_one();
}

void SerialWorker::drain() {
    // The running job is counted only after it returns, so waiting here from inside it would never
    // end.
    if (isWorkerThread())
        return;
    std::unique_lock lock(_mutex);
    // With 5 posted and 3 done it waits for 5; a sixth job posted meanwhile does not prolong the
    // wait.
    const quint64 target = _posted;
    _idle.wait(lock, [&] { return _done >= target; });
}

void SerialWorker::loop() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, [&] { return _stopping || !_jobs.empty(); });
            if (_jobs.empty())
                return; // stopping, and nothing is left to run
            job = std::move(_jobs.front());
            _jobs.pop_front();
        }
        try {
            job();
        } catch (const std::exception& e) {
            logLine(QtWarningMsg, QStringLiteral("后台存储任务失败: ") + QString::fromUtf8(e.what()));
        } catch (...) {
            logLine(QtWarningMsg, QStringLiteral("后台存储任务失败"));
        }
        {
            std::lock_guard lock(_mutex);
            // Failed jobs count too, or drain() would hang.
            ++_done;
        }
        _idle.notify_all();
    }
}

} // namespace kavri
