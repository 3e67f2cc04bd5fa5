#pragma once
// Voice-clip playback behind an interface: each voice tile owns a player made by the
// registered AudioPlayers service. The real one (on Qt Multimedia) is registered by the
// runner; tests register fakes. Without one, players stay silent and finish at once.
#include <QCoro/QCoroTask>
#include <QObject>
#include <QUrl>
#include <memory>
#include <optional>

namespace kavri {

enum class AudioState { stopped, playing, paused, completed };

class AudioPlayer : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual QCoro::Task<void> play(QUrl url) = 0;
    virtual QCoro::Task<void> pause() = 0;
    virtual QCoro::Task<void> resume() = 0;
    virtual QCoro::Task<void> stop() = 0;
    // Gives the player a clip without playing it; answers its length in ms when known.
    virtual QCoro::Task<std::optional<qint64>> load(QUrl url);
    virtual QCoro::Task<void> seek(qint64 ms);
    virtual AudioState state() const { return AudioState::stopped; }

Q_SIGNALS:
    // The clip played to its end.
    void completed();
    void durationChanged(qint64 ms);
    void positionChanged(qint64 ms);
};

class AudioPlayers {
public:
    virtual ~AudioPlayers() = default;
    virtual std::unique_ptr<AudioPlayer> create(QObject* parent = nullptr) = 0;
    // Does the slow part of making the first player ahead of it (finding the parts a player is
    // made of); blocking, on any thread, before any player is made.
    virtual void prepare() {}
};

// The registered service, or one whose players play nothing.
AudioPlayers& audioPlayers();

// A player that plays nothing and reports each clip finished on the next turn.
std::unique_ptr<AudioPlayer> silentAudioPlayer(QObject* parent = nullptr);

} // namespace kavri
