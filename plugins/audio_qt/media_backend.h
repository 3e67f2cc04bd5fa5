#pragma once
// Qt Multimedia's backend (its GStreamer plugin, loaded from disk, and the device monitor with its
// providers) is made by the first media object of the process: about 15 ms of the thread that
// makes it. The players' background preparation makes it first, so the first player made on the
// UI thread finds it made. Qt guards the making with a lock, so any thread may be the first.
#include "plugins/media_check/media_elements.h"

#include <QMediaFormat>

namespace kavri::media {

inline void prepareQtMediaBackend() {
    // Asking what can be decoded makes the backend; the answer itself is not needed.
    static_cast<void>(QMediaFormat().supportedFileFormats(QMediaFormat::Decode));
}

// Off the UI thread, for the voice-clip and the video players alike: the first player then makes
// its elements without reading their plugins from disk, in the backend made already.
inline void preparePlayers() {
    if (usesGstreamer())
        loadElementPlugins(playerElements());
    prepareQtMediaBackend();
}

} // namespace kavri::media
