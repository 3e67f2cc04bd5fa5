/*
 * Supplies the fallback for voice playback: audioPlayers() prefers the registered service and
 * otherwise returns one whose players only step through the states. Such a player reports
 * completion through the event loop, so callers see the same signal as after a real clip.
 */
#include "kavri_app/platform/audio_player.h"

#include "kavri_app/framework/core/dependency_container.h"

#include <QTimer>

namespace kavri {

// Default for players that cannot tell a clip's length: no value means unknown, not zero.
QCoro::Task<std::optional<qint64>> AudioPlayer::load(QUrl) {
    co_return std::nullopt;
}

QCoro::Task<void> AudioPlayer::seek(qint64) {
    co_return;
}

namespace {

class SilentPlayer final : public AudioPlayer {
public:
    using AudioPlayer::AudioPlayer;
    QCoro::Task<void> play(QUrl) override {
        // Finishing on the next turn keeps a tile's "playing" state from sticking.
        _state = AudioState::playing;
        // With the player as context, the pending call is dropped if the player is destroyed
        // first.
        QTimer::singleShot(0, this, [this] {
            _state = AudioState::completed;
            Q_EMIT completed();
        });
        co_return;
    }
    QCoro::Task<void> pause() override {
        if (_state == AudioState::playing)
            _state = AudioState::paused;
        co_return;
    }
    QCoro::Task<void> resume() override {
        // Not awaited: a QCoro task starts at once, so the state is already playing and the
        // completion queued when this returns.
        play(QUrl());
        co_return;
    }
    QCoro::Task<void> stop() override {
        _state = AudioState::stopped;
        co_return;
    }
    AudioState state() const override { return _state; }

private:
    AudioState _state = AudioState::stopped;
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
