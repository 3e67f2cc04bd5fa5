#pragma once
// An application that times each event the UI thread handles (the outermost only) while `timing`
// is set: an event that arrives during one waits at most that long, so the longest is the UI
// thread's longest turn. It counts the UI thread's own work and its own waits (a lock, a worker),
// not the time it slept in the event loop or waited to be given a processor before the event
// began. Qt's network and pool threads deliver their own events through here as well; the turns
// timed are the UI thread's, and these fields are its alone.
#include "thread_cpu.h"

#include <QApplication>
#include <QByteArray>
#include <QElapsedTimer>
#include <QEvent>
#include <QThread>

namespace kavri::bench {

class TimedApplication final : public QApplication {
public:
    using QApplication::QApplication;
    bool timing = true;
    double longestMs = 0;
    double longestCpuMs = 0; // the UI thread's own processor time in the longest turn
    QByteArray longestWhat;  // the receiver's class and the event's type of the longest turn

    // A turn timed by hand (a call that runs outside any event) counts as well.
    void note(double ms, const char* what, int type = -1, double cpuMs = 0) {
        if (ms <= longestMs)
            return;
        longestMs = ms;
        longestCpuMs = cpuMs;
        longestWhat = type < 0 ? QByteArray(what) : QByteArray(what) + " event " + QByteArray::number(type);
    }

    bool notify(QObject* receiver, QEvent* event) override {
        if (!timing || _depth > 0 || QThread::currentThread() != thread())
            return QApplication::notify(receiver, event);
        ++_depth;
        QElapsedTimer t;
        t.start();
        const qint64 cpu0 = threadCpuNs();
        const int type = event->type();                         // the event may be gone after its delivery
        const char* name = receiver->metaObject()->className(); // static text, outlives the receiver
        const bool done = QApplication::notify(receiver, event);
        note(t.nsecsElapsed() / 1e6, name, type, (threadCpuNs() - cpu0) / 1e6);
        --_depth;
        return done;
    }

private:
    int _depth = 0;
};

} // namespace kavri::bench
