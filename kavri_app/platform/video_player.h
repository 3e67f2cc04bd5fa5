#pragma once
// Video playback behind an interface. The real players (Qt Multimedia) live in a library of
// their own that the desktop loads with the first video, so start-up never pays for them;
// tests register fakes. Without a registered service every player fails to open.
#include <QCoro/QCoroTask>
#include <QImage>
#include <QObject>
#include <QUrl>
#include <memory>

namespace kavri {

// What a player reports; valueChanged() follows every change of it.
struct VideoPlayerValue {
    bool initialized = false; // opened and ready to play
    bool playing = false;
    qint64 positionMs = 0;
    qint64 durationMs = 0;
    double volume = 1.0;
    bool looping = false;
    QString error; // why opening failed, when it did
};

class VideoPlayer : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Opens the source. True once it can play; false (with value().error) when it cannot.
    virtual QCoro::Task<bool> initialize() = 0;
    virtual const VideoPlayerValue& value() const = 0;
    virtual QUrl source() const = 0;

    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void seekTo(qint64 ms) = 0;
    // 0.0 to 1.0.
    virtual void setVolume(double volume) = 0;
    virtual void setLooping(bool looping) = 0;
    // The picture shown at the current position; null before the first one.
    virtual QImage currentFrame() const = 0;

Q_SIGNALS:
    // Any change of value(): the playing flag, a position step while playing, readiness.
    void valueChanged();
    void frameChanged();
};

class VideoPlayers {
public:
    virtual ~VideoPlayers() = default;
    // A player for a local file (QUrl::fromLocalFile) or a network address.
    virtual std::unique_ptr<VideoPlayer> create(const QUrl& source, QObject* parent = nullptr) = 0;
    // Does the slow part of making the first player ahead of it (finding the parts a player is
    // made of); blocking, on any thread, before any player is made.
    virtual void prepare() {}
};

// The registered service, or one whose players fail to open.
VideoPlayers& videoPlayers();

// A player that cannot open anything: initialize() answers false with the reason given.
std::unique_ptr<VideoPlayer> unavailableVideoPlayer(const QUrl& source, const QString& reason,
                                                    QObject* parent = nullptr);

} // namespace kavri
