#pragma once
// The desktop's video players: the Qt Multimedia players of the media library, loaded when the
// first player is asked for. Without the library every player fails to open.
//
// As with the voice-clip players, loading that library and the media framework's first look at
// its parts happen on a background thread: where the program never ran, the framework scans
// every plugin it has and writes its registry to disk first, up to a second, and a reader window
// that opens a goods detail with a video would stop answering for that long. A player asked for
// before the library is ready is a stand-in that takes its calls at once and gets its real player
// on a later turn, which then opens the source and plays as the calls asked.
#include "kavri_app/desktop/platform/equip_queue.h"
#include "kavri_app/platform/video_player.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>
#include <optional>

namespace kavri {

class DeferredVideoPlayer;

class DesktopVideoPlayers final : public VideoPlayers {
public:
    // libraryPath: the media library without prefix and suffix; by default the one beside the
    // program.
    explicit DesktopVideoPlayers(QString libraryPath = {});
    ~DesktopVideoPlayers() override;

    std::unique_ptr<VideoPlayer> create(const QUrl& source, QObject* parent = nullptr) override;

    // Loads and prepares the library now, on the calling thread, if that has not happened yet (a
    // background load under way is waited for); false when it cannot be used.
    bool load();
    // Whether the library has been loaded and prepared, successfully or not.
    bool ready() const;

    struct Library; // shared with the background job, which may outlive this object

private:
    static QCoro::Task<void> prepareInBackground(std::shared_ptr<Library> library);
    void equip(DeferredVideoPlayer& next);

    std::shared_ptr<Library> _library;
    EquipQueue _waiting;
};

// A player that answers for its real one until that is given to it: it keeps the volume, the
// looping, the last seek and whether it should play, and an initialize() asked meanwhile opens
// the real player once it is there.
class DeferredVideoPlayer final : public VideoPlayer {
    Q_OBJECT
public:
    DeferredVideoPlayer(QUrl source, QObject* parent);
    ~DeferredVideoPlayer() override;

    void adopt(std::unique_ptr<VideoPlayer> real);
    VideoPlayer* real() const { return _real.get(); }

    QCoro::Task<bool> initialize() override;
    const VideoPlayerValue& value() const override;
    QUrl source() const override { return _source; }
    void play() override;
    void pause() override;
    void seekTo(qint64 ms) override;
    void setVolume(double volume) override;
    void setLooping(bool looping) override;
    QImage currentFrame() const override;

Q_SIGNALS:
    void adopted();

private:
    static QCoro::Task<bool> openWhenReal(QPointer<DeferredVideoPlayer> self);
    // Hands the taken seek and play or pause to the real player, once.
    void handOverTaken();

    QUrl _source;
    std::unique_ptr<VideoPlayer> _real;
    VideoPlayerValue _value; // what the calls taken so far make of the player
    std::optional<qint64> _seek;
    std::optional<bool> _play;
    int _opening = 0; // initialize() calls waiting for the real player
};

} // namespace kavri
