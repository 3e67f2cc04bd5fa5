/*
 * Commands write straight into one shared value object, and playback changes emit valueChanged
 * before the call returns. The factory gives a new player the duration and open outcome set on it
 * at that moment, and keeps a pointer to the newest, through which a test moves time on or reads
 * the recorded seeks.
 */
#pragma once
// A video player whose time moves only when a test says so.
#include "kavri_app/platform/video_player.h"

#include <QList>
#include <QPointer>

namespace kavri::testing {

class FakeVideoPlayer final : public VideoPlayer {
public:
    FakeVideoPlayer(QUrl source, qint64 durationMs, bool opens, QObject* parent)
        : VideoPlayer(parent), _source(std::move(source)), _duration(durationMs), _opens(opens) {}

    // Nothing is awaited, so the outcome is already set when the call returns. The value carries
    // the duration only after a successful open.
    QCoro::Task<bool> initialize() override {
        if (!_opens) {
            _value.error = QStringLiteral("cannot open");
            co_return false;
        }
        _value.initialized = true;
        _value.durationMs = _duration;
        Q_EMIT valueChanged();
        co_return true;
    }
    const VideoPlayerValue& value() const override { return _value; }
    QUrl source() const override { return _source; }
    void play() override { setPlaying(true); }
    void pause() override { setPlaying(false); }
    void seekTo(qint64 ms) override {
        // Recorded and applied as asked, without the clamp that advance has.
        seeks.append(ms);
        _value.positionMs = ms;
        Q_EMIT valueChanged();
    }
    void setVolume(double volume) override {
        _value.volume = volume;
        Q_EMIT valueChanged();
    }
    void setLooping(bool looping) override { _value.looping = looping; }
    QImage currentFrame() const override { return frame; }

    // Plays on by ms (while playing), as a real player's position steps would.
    void advance(qint64 ms) {
        if (!_value.playing)
            return;
        // With a duration of 10'000, advancing 3'000 from 9'000 stops at 10'000, and playing stays
        // true.
        _value.positionMs = std::min(_value.positionMs + ms, _duration);
        Q_EMIT valueChanged();
    }

    QList<qint64> seeks;
    QImage frame;

private:
    void setPlaying(bool playing) {
        _value.playing = playing;
        Q_EMIT valueChanged();
    }

    QUrl _source;
    qint64 _duration;
    bool _opens;
    VideoPlayerValue _value;
};

class FakeVideoPlayers final : public VideoPlayers {
public:
    std::unique_ptr<VideoPlayer> create(const QUrl& source, QObject* parent) override {
        auto player = std::make_unique<FakeVideoPlayer>(source, durationMs, opens, parent);
        // Taken before ownership moves to the caller; the QPointer turns null once that player is
        // destroyed.
        last = player.get();
        ++created;
        return player;
    }
    qint64 durationMs = 10'000;
    bool opens = true;
    int created = 0;
    QPointer<FakeVideoPlayer> last;
};

} // namespace kavri::testing
