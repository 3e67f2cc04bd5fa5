#pragma once
// The desktop's video players: the Qt Multimedia players of the media library, loaded when the
// first player is made. Without the library every player fails to open.
#include "kavri_app/platform/video_player.h"

#include <QString>

namespace kavri {

class DesktopVideoPlayers final : public VideoPlayers {
public:
    // libraryPath: the media library without prefix and suffix; by default the one beside the
    // program.
    explicit DesktopVideoPlayers(QString libraryPath = {});
    ~DesktopVideoPlayers() override;

    std::unique_ptr<VideoPlayer> create(const QUrl& source, QObject* parent = nullptr) override;

    // Loads the library now if it is not loaded yet; false when it cannot be used.
    bool load();

private:
    QString _libraryPath;
    QString _failure;
    bool _tried = false;
    std::unique_ptr<VideoPlayers> _real;
};

} // namespace kavri
