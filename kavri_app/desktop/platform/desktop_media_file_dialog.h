#pragma once
#include "kavri_app/platform/media_file_dialog.h"

namespace kavri {

// The system's open-file dialog, showing video, sound or files of the asked extensions only.
class DesktopMediaFileDialog final : public MediaFileDialog {
public:
    QString openVideo() override;
    QString openAudio(const QStringList& extensions) override;
    QString openFile(const QString& caption, const QStringList& extensions) override;

    // "*.mp4 *.mov ..." for every file pattern of the platform's types under `family` ("video").
    static QString patternsOf(const QString& family);
};

} // namespace kavri
