#pragma once
// One voice clip plays at a time across the whole process. Each voice tile owns its player;
// the manager remembers which player and clip are current, stops the previous player when
// another clip starts, and announces the current clip id so that the other tiles show
// themselves stopped.
#include "kavri_app/platform/audio_player.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <optional>

namespace kavri {

class AudioPlayerManager : public QObject {
    Q_OBJECT
public:
    // The one instance callers use.
    static AudioPlayerManager& instance();
    // Its own instances serve tests only.
    AudioPlayerManager() = default;

    // Makes player current for id (callers use the clip's URL), stopping the previous
    // player first when it played another clip or is another player. Await it before starting
    // playback.
    QCoro::Task<void> registerPlayer(AudioPlayer* player, QString id);
    // Stops and clears the current player, but only when it is this player with this id.
    QCoro::Task<void> stopIfCurrent(AudioPlayer* player, QString id);

    AudioPlayer* currentPlayer() const { return _player; }
    std::optional<QString> currentId() const { return _id; }

Q_SIGNALS:
    // The current clip id, or none once nothing plays. Delivered on a later turn of the
    // event loop, after the call that announced it has finished, in announcement order.
    void onPlayerIdChanged(std::optional<QString> id);

private:
    void announce(std::optional<QString> id);

    QPointer<AudioPlayer> _player;
    std::optional<QString> _id;
};

} // namespace kavri
