#pragma once
// Qt Multimedia's backend (its GStreamer plugin, loaded from disk, and the device monitor with its
// providers) is made by the first media object of the process: about 15 ms of the thread that
// makes it. The players' background preparation makes it first, so the first player made on the
// UI thread finds it made. Qt guards the making with a lock, so any thread may be the first.
#include <QMediaFormat>

namespace kavri::media {

inline void prepareQtMediaBackend() {
    // Asking what can be decoded makes the backend; the answer itself is not needed.
    static_cast<void>(QMediaFormat().supportedFileFormats(QMediaFormat::Decode));
}

} // namespace kavri::media
