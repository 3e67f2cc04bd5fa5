#pragma once
// The media plugin library behind the voice-clip or the video players, loaded and prepared once,
// shared with the background job that loads it, which may outlive the players' owner.
#include "kavri_app/utils/image/background_worker.h"

#include <QDebug>
#include <QLibrary>
#include <QMutex>
#include <QString>
#include <atomic>
#include <memory>

namespace kavri {

template <class Players> struct PlayerLibrary {
    QString path;
    QMutex lock;
    // Loaded and prepared, or failed; read without the lock, so the UI thread never waits for a
    // load under way.
    std::atomic<bool> done = false;
    std::unique_ptr<Players> real;
    QString failure; // written before done, read after it

    // Blocking; on whichever thread comes first, the other waits for it. `factory` names the
    // library's entry point; `failed` leads the message logged and kept when it cannot be used.
    bool loadOnce(const char* factory, const QString& failed) {
        QMutexLocker locked(&lock);
        if (done)
            return bool(real);
        // Loading the libraries relocates them, and in a home without the media framework's
        // registry that framework first scans its plugins in a process of its own: a processor's
        // work for a while, which takes its turn with the pictures' decodes and leaves the UI
        // thread a core.
        const ProcessorShare share;
        // The library stays loaded for the rest of the process: players made from it may
        // outlive this object.
        QLibrary library(path);
        using Factory = Players* (*)();
        auto make = reinterpret_cast<Factory>(library.resolve(factory));
        if (!make) {
            failure = failed + library.errorString();
            qWarning().noquote() << failure;
        } else {
            real.reset(make());
            if (real)
                real->prepare();
        }
        done = true;
        return bool(real);
    }
};

} // namespace kavri
