#pragma once
// The desktop's sound capture: QAudioSource in the media library, loaded when the
// first recording starts. Without the library every recording fails to start.
#include "kavri_app/platform/pcm_source.h"

#include <QString>

namespace kavri {

class DesktopPcmSources final : public PcmSources {
public:
    // libraryPath: the media library without prefix and suffix; by default the one beside the
    // program.
    explicit DesktopPcmSources(QString libraryPath = {});
    ~DesktopPcmSources() override;

    std::unique_ptr<PcmSource> create(QObject* parent = nullptr) override;

    // Loads the library now if it is not loaded yet; false when it cannot be used.
    bool load();

private:
    QString _libraryPath;
    QString _failure;
    bool _tried = false;
    std::unique_ptr<PcmSources> _real;
};

} // namespace kavri
