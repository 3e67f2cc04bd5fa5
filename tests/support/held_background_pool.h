#pragma once
#include "kavri_app/utils/image/background_worker.h"

#include <condition_variable>
#include <memory>
#include <mutex>

namespace kavri::testing {

// Holds every thread of the background pool until it goes, so that no job handed to the pool
// after it can start before then.
class HeldBackgroundPool {
public:
    HeldBackgroundPool() {
        for (int i = 0; i < kavri::backgroundThreadCount(); ++i)
            kavri::startInBackground([gate = _gate] {
                std::unique_lock lock(gate->mutex);
                gate->opened.wait(lock, [&] { return gate->open; });
            });
    }
    ~HeldBackgroundPool() { release(); }
    void release() {
        {
            const std::lock_guard lock(_gate->mutex);
            _gate->open = true;
        }
        _gate->opened.notify_all();
    }

private:
    struct Gate {
        std::mutex mutex;
        std::condition_variable opened;
        bool open = false;
    };
    std::shared_ptr<Gate> _gate = std::make_shared<Gate>();
};

} // namespace kavri::testing
