#pragma once
#include "kavri_app/platform/media_file_dialog.h"

namespace kavri {

// The system's open-file dialog, showing video or sound files only.
class DesktopMediaFileDialog final : public MediaFileDialog {
public:
    QString openVideo() override;
    QString openAudio(const QStringList& extensions) override;

    // "*.mp4 *.mov ..." for every file pattern of the platform's types under `family` ("video").
    static QString patternsOf(const QString& family);
};

} // namespace kavri
