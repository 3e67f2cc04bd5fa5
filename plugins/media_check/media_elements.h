#pragma once
// Whether the GStreamer elements a media player needs are installed.
//
// Qt Multimedia plays through GStreamer on Linux, and creating a QMediaPlayer without its
// elements (the "base" and "good" plugin sets) crashes inside Qt instead of failing. The media
// plugins therefore look the elements up in GStreamer's registry first and make silent
// players when one is missing. GStreamer is opened at run time, so no development files are
// needed to build.
#include <QStringList>
#include <functional>

namespace kavri::media {

// True when the named element factory is installed.
using ElementLookup = std::function<bool(const char* element)>;

// GStreamer's own registry; every lookup answers false when GStreamer cannot be loaded.
bool gstreamerHasElement(const char* element);

// Loads the plugins that hold the named elements, so making the elements later reads no plugin
// from disk; blocking, on any thread. Elements not installed are passed over.
void loadElementPlugins(const QStringList& elements);

// Whether Qt Multimedia plays through GStreamer here (the default on Linux, unless the
// QT_MEDIA_BACKEND setting names another backend).
bool usesGstreamer();

// The elements of the list that the lookup does not find, in list order.
QStringList missingElements(const QStringList& elements, const ElementLookup& has);

// What a QMediaPlayer with an audio output creates (Qt 6.4's GStreamer backend builds its
// video branch for every player, audio-only or not).
const QStringList& playerElements();

// The player elements the lookup does not find; none where Qt does not play through GStreamer.
QStringList missingPlayerElements(const ElementLookup& has);

} // namespace kavri::media
