#include "kavri_app/platform/audio_player.h"

#include "kavri_app/framework/core/dependency_container.h"

#include <QTimer>

namespace kavri {

namespace {

class SilentPlayer final : public AudioPlayer {
public:
    using AudioPlayer::AudioPlayer;
    QCoro::Task<void> play(QUrl) override {
        // Finishing on the next turn keeps a tile's "playing" state from sticking.
        QTimer::singleShot(0, this, [this] { Q_EMIT completed(); });
        co_return;
    }
    QCoro::Task<void> pause() override { co_return; }
    QCoro::Task<void> resume() override { co_return; }
    QCoro::Task<void> stop() override { co_return; }
};

class SilentPlayers final : public AudioPlayers {
public:
    std::unique_ptr<AudioPlayer> create(QObject* parent) override { return silentAudioPlayer(parent); }
};

} // namespace

std::unique_ptr<AudioPlayer> silentAudioPlayer(QObject* parent) {
    return std::make_unique<SilentPlayer>(parent);
}

AudioPlayers& audioPlayers() {
    if (auto* p = di().find<AudioPlayers>())
        return *p;
    static SilentPlayers silent;
    return silent;
}

} // namespace kavri
