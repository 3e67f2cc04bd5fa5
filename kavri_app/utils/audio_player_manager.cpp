#include "kavri_app/utils/audio_player_manager.h"

#include <QMetaObject>

namespace kavri {

AudioPlayerManager& AudioPlayerManager::instance() {
    static AudioPlayerManager* manager = new AudioPlayerManager; // lives as long as the process
    return *manager;
}

QCoro::Task<void> AudioPlayerManager::registerPlayer(AudioPlayer* player, QString id) {
    if (player && player == _player && _id == id)
        co_return;
    // A different clip stops the current player, even when it is the same player object
    // moving on to a new clip; so does another player taking over the same clip, or two
    // tiles of one clip would both play and the one scrolled away could go on unseen.
    QPointer<AudioPlayer> incoming = player;
    QPointer<AudioPlayer> previous = _player;
    if (previous && (_id != id || previous != incoming))
        co_await previous->stop();
    // A tile released while the old player stopped leaves nothing current.
    _player = incoming;
    _id = incoming ? std::optional<QString>(id) : std::nullopt;
    announce(_id);
}

QCoro::Task<void> AudioPlayerManager::stopIfCurrent(AudioPlayer* player, QString id) {
    if (!player || player != _player || _id != id)
        co_return;
    co_await player->stop();
    _player = nullptr;
    _id.reset();
    announce(std::nullopt);
}

void AudioPlayerManager::announce(std::optional<QString> id) {
    QMetaObject::invokeMethod(
        this, [this, id] { Q_EMIT onPlayerIdChanged(id); }, Qt::QueuedConnection);
}

} // namespace kavri
