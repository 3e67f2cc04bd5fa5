/*
 * Provides the players used when no video service is registered, so callers get a working object
 * instead of a null one. videoPlayers() prefers the registered service and otherwise returns one
 * shared fallback, whose create() goes through unavailableVideoPlayer(). The resulting player
 * keeps its source and reason, and fails when it is initialized rather than when it is created.
 */
#include "kavri_app/platform/video_player.h"

#include "kavri_app/framework/core/dependency_container.h"

namespace kavri {

namespace {

class UnavailablePlayer final : public VideoPlayer {
public:
    UnavailablePlayer(QUrl source, QString reason, QObject* parent)
        : VideoPlayer(parent), _source(std::move(source)), _reason(std::move(reason)) {}

    QCoro::Task<bool> initialize() override {
        // Filled in only here, so value().error stays empty until initialize() has been called.
        _value.error = _reason;
        co_return false;
    }
    const VideoPlayerValue& value() const override { return _value; }
    QUrl source() const override { return _source; }
    void play() override {}
    void pause() override {}
    void seekTo(qint64) override {}
    // Volume and looping are stored although nothing plays, so value() reads back what the caller
    // set.
    void setVolume(double volume) override { _value.volume = volume; }
    void setLooping(bool looping) override { _value.looping = looping; }
    QImage currentFrame() const override { return {}; }

private:
    QUrl _source;
    QString _reason;
    VideoPlayerValue _value;
};

class UnavailablePlayers final : public VideoPlayers {
public:
    std::unique_ptr<VideoPlayer> create(const QUrl& source, QObject* parent) override {
        return unavailableVideoPlayer(source, QStringLiteral("视频播放组件不可用"), parent);
    }
};

} // namespace

std::unique_ptr<VideoPlayer> unavailableVideoPlayer(const QUrl& source, const QString& reason,
                                                    QObject* parent) {
    return std::make_unique<UnavailablePlayer>(source, reason, parent);
}

VideoPlayers& videoPlayers() {
    if (auto* p = di().find<VideoPlayers>())
        return *p;
    // Built on the first call that finds no registered service, then shared; a service registered
    // later still wins, because the lookup above runs each time.
    static UnavailablePlayers unavailable;
    return unavailable;
}

} // namespace kavri
