#pragma once
// The platform's file dialog for one video, one sound file or one file of given extensions.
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
    // One file whose extension is one of `extensions` ("zip", "psd"), shown under `caption`;
    // empty when the user cancels. A platform without such a dialog picks nothing.
    virtual QString openFile(const QString& caption, const QStringList& extensions) {
        Q_UNUSED(caption)
        Q_UNUSED(extensions)
        return {};
    }
};

// The registered dialog, or null (nothing can be picked without one).
MediaFileDialog* mediaFileDialog();

} // namespace kavri
