#pragma once
// The desktop's voice-clip players. The Qt Multimedia players live in a library of their own
// that is loaded when the first player is made; without it, players stay silent.
#include "kavri_app/platform/audio_player.h"

#include <QString>

namespace kavri {

class DesktopAudioPlayers final : public AudioPlayers {
public:
    // libraryPath: the players' library without prefix and suffix; by default the one beside
    // the program.
    explicit DesktopAudioPlayers(QString libraryPath = {});
    ~DesktopAudioPlayers() override;

    std::unique_ptr<AudioPlayer> create(QObject* parent = nullptr) override;

    // Loads the library now if it is not loaded yet; false when it cannot be used.
    bool load();

private:
    QString _libraryPath;
    bool _tried = false;
    std::unique_ptr<AudioPlayers> _real;
};

} // namespace kavri
