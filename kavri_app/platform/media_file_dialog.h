#pragma once
// The platform's file dialog for one video or one sound file.
#include <QString>
#include <QStringList>

namespace kavri {

class MediaFileDialog {
public:
    virtual ~MediaFileDialog() = default;
    // One video file of any type the platform knows; empty when the user cancels.
    virtual QString openVideo() = 0;
    // One sound file with one of the extensions ("mp3"), or of any sound type the platform
    // knows when the list is empty; empty when the user cancels.
    virtual QString openAudio(const QStringList& extensions) = 0;
};

// The registered dialog, or null (nothing can be picked without one).
MediaFileDialog* mediaFileDialog();

} // namespace kavri
