#pragma once
// The desktop's voice-clip players. The Qt Multimedia players live in a library of their own
// that is loaded when the first player is asked for; without it, players stay silent.
//
// Loading that library and the media framework's first look at its parts happen on a background
// thread: where the program never ran, the framework scans every plugin it has and writes its
// registry to disk first, up to a second. Every player handed out is a stand-in that takes its
// calls at once; it gets its real player on a later turn of the event loop, one player a turn
// once the library is ready, and then hands the calls it took over in order. So a card that binds
// a clip in a scrolled frame never makes a media player in that frame, nor waits for the library.
#include "kavri_app/desktop/platform/equip_queue.h"
#include "kavri_app/platform/audio_player.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

namespace kavri {

class DeferredAudioPlayer;

class DesktopAudioPlayers final : public AudioPlayers {
public:
    // libraryPath: the players' library without prefix and suffix; by default the one beside
    // the program.
    explicit DesktopAudioPlayers(QString libraryPath = {});
    ~DesktopAudioPlayers() override;

    std::unique_ptr<AudioPlayer> create(QObject* parent = nullptr) override;

    // Loads and prepares the library now, on the calling thread, if that has not happened yet
    // (a background load under way is waited for); false when it cannot be used.
    bool load();
    // Whether the library has been loaded and prepared, successfully or not.
    bool ready() const;

    struct Library; // shared with the background job, which may outlive this object

private:
    static QCoro::Task<void> prepareInBackground(std::shared_ptr<Library> library);
    void equip(DeferredAudioPlayer& next);

    std::shared_ptr<Library> _library;
    EquipQueue _waiting;
};

// A player that takes every call until its real player is given to it, then hands them over in
// the order they came and forwards everything after.
class DeferredAudioPlayer final : public AudioPlayer {
    Q_OBJECT
public:
    using AudioPlayer::AudioPlayer;
    ~DeferredAudioPlayer() override;

    void adopt(std::unique_ptr<AudioPlayer> real);
    AudioPlayer* real() const { return _real.get(); }

    QCoro::Task<void> play(QUrl url) override;
    QCoro::Task<void> pause() override;
    QCoro::Task<void> resume() override;
    QCoro::Task<void> stop() override;
    QCoro::Task<std::optional<qint64>> load(QUrl url) override;
    QCoro::Task<void> seek(qint64 ms) override;
    AudioState state() const override;

private:
    struct Call {
        enum Kind { play, pause, resume, stop, load, seek } kind;
        QUrl url;
        qint64 ms = 0;
    };
    // Whether calls go straight to the real player: it is there and nothing taken is still owed.
    bool direct() const { return _real && _calls.isEmpty() && !_handingOver; }
    void take(Call call);
    QCoro::Task<void> takeOrForward(Call call);
    static QCoro::Task<void> forward(AudioPlayer& real, const Call& call);
    static QCoro::Task<void> handOver(QPointer<DeferredAudioPlayer> self);

    std::unique_ptr<AudioPlayer> _real;
    QList<Call> _calls;
    bool _handingOver = false;
    // What the calls taken so far make of the player, until the real one answers.
    AudioState _shown = AudioState::stopped;
};

} // namespace kavri
