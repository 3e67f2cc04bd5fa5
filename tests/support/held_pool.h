#pragma once
// Holds every thread of Qt's global pool busy until it goes (or, if a test fails, for at most
// 10 s): work that Qt would split across that pool then waits for the release, so a test can
// tell work done in one piece from work handed to the pool: such work waits out a held thread,
// which `outwaited` tells.
#include <QSemaphore>
#include <QThreadPool>
#include <atomic>

namespace kavri::testing {

class QtPoolHeld {
public:
    QtPoolHeld() : _count(QThreadPool::globalInstance()->maxThreadCount()) {
        for (int i = 0; i < _count; ++i)
            QThreadPool::globalInstance()->start([this] {
                _started.release();
                if (!_release.tryAcquire(1, 10'000))
                    _outwaited = true;
            });
        _started.acquire(_count);
    }
    ~QtPoolHeld() {
        _release.release(_count);
        QThreadPool::globalInstance()->waitForDone();
    }
    // Whether a held thread gave up waiting for its release: something waited on the pool.
    bool outwaited() const { return _outwaited; }
    QtPoolHeld(const QtPoolHeld&) = delete;
    QtPoolHeld& operator=(const QtPoolHeld&) = delete;

private:
    int _count;
    QSemaphore _started;
    QSemaphore _release;
    std::atomic<bool> _outwaited{false};
};

} // namespace kavri::testing
