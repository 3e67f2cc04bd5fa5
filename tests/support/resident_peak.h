#pragma once
// How far the process's resident memory rose over a stretch of a test, and how long its event
// loop was held meanwhile.
#include "thread_cpu.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <algorithm>
#include <ctime>

#ifdef __linux__
#include <fcntl.h>
#include <unistd.h>
#endif

namespace kavri::testing {

// Linux keeps the highest resident size a process reached and lets the process reset it to its
// present size, so a peak of an earlier test does not hide this one. Elsewhere start() is false
// and the test skips its memory figure.
class ResidentPeak {
public:
    bool start() {
#ifdef __linux__
        const int fd = ::open("/proc/self/clear_refs", O_WRONLY);
        if (fd < 0)
            return false;
        const bool reset = ::write(fd, "5", 1) == 1;
        ::close(fd);
        _start = statusKiB("VmRSS:");
        return reset && _start > 0;
#else
        return false;
#endif
    }
    // Bytes above the resident size at start() at the highest point since.
    qint64 growth() const {
        return (statusKiB("VmHWM:") - _start) * 1024;
    }

private:
    static qint64 statusKiB(const char* key) {
        QFile status("/proc/self/status");
        if (!status.open(QIODevice::ReadOnly))
            return 0;
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith(key))
                return line.mid(qsizetype(qstrlen(key))).trimmed().split(' ').value(0).toLongLong();
        return 0;
    }
    qint64 _start = 0;
};

// The longest the event loop went between two runs of a 10 ms timer: how long the UI thread
// was held while the watch lived. On a loaded machine the time between two runs also holds the
// time other processes had the processor; the UI thread's own processor time between them is what
// the program made the user wait.
class LoopStallWatch {
public:
    LoopStallWatch() {
        _timer.setTimerType(Qt::PreciseTimer);
        _timer.setInterval(10);
        QObject::connect(&_timer, &QTimer::timeout, [this] {
            _longest = std::max(_longest, _since.restart());
            const double now = threadProcessorMs();
            _longestBusy = std::max(_longestBusy, now - _busySince);
            _busySince = now;
        });
        _since.start();
        _busySince = threadProcessorMs();
        _timer.start();
    }
    qint64 longestMs() const { return std::max(_longest, _since.elapsed()); }
    // The most processor time the UI thread spent between two runs of the timer.
    double longestBusyMs() const { return std::max(_longestBusy, threadProcessorMs() - _busySince); }

private:
    static double threadProcessorMs() { return double(threadCpuNs()) / 1e6; }
    QTimer _timer;
    QElapsedTimer _since;
    qint64 _longest = 0;
    double _busySince = 0;
    double _longestBusy = 0;
};

} // namespace kavri::testing
