// Video players on Qt Multimedia, in the same loaded-on-first-use library as the voice-clip
// players. Frames reach the views as images through a video sink, so no view of ours needs
// Qt Multimedia's widgets.
#include "kavri_app/platform/video_player.h"
#include "plugins/audio_qt/media_backend.h"
#include "plugins/audio_qt/sound_output.h"
#include "plugins/media_check/media_elements.h"

#include <QAudioOutput>
#include <QCoro/QCoroSignal>
#include <QDebug>
#include <QMediaPlayer>
#include <QPointer>
#include <QVideoFrame>
#include <QVideoSink>
#include <chrono>
#include <optional>

namespace kavri {

namespace {

// Opening a local file takes milliseconds; a network address may take a while, but a player
// that has said nothing for this long is not going to.
constexpr std::chrono::seconds kOpenTimeout{30};

class QtVideoPlayer final : public VideoPlayer {
public:
    QtVideoPlayer(QUrl source, QObject* parent)
        : VideoPlayer(parent), _source(std::move(source)), _player(this), _output(this), _sink(this) {
        // Without a sound output the picture plays alone (the pipeline would fail on its sound).
        if (media::hasSoundOutput())
            _player.setAudioOutput(&_output);
        _player.setVideoSink(&_sink);
        connect(&_player, &QMediaPlayer::positionChanged, this, [this](qint64 ms) {
            _value.positionMs = ms;
            Q_EMIT valueChanged();
        });
        connect(&_player, &QMediaPlayer::durationChanged, this, [this](qint64 ms) {
            _value.durationMs = ms;
            Q_EMIT valueChanged();
        });
        connect(&_player, &QMediaPlayer::playbackStateChanged, this,
                [this](QMediaPlayer::PlaybackState state) {
                    _value.playing = state == QMediaPlayer::PlayingState;
                    Q_EMIT valueChanged();
                });
        connect(&_player, &QMediaPlayer::errorOccurred, this,
                [this](QMediaPlayer::Error, const QString& text) {
                    _value.error = text;
                    Q_EMIT valueChanged();
                });
        connect(&_sink, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame& frame) {
            _frame = frame.toImage();
            Q_EMIT frameChanged();
        });
    }

    // The player hands its sink one last frame while it stops, and it stops in its own
    // destructor, after the frame member is gone: stop it and cut the sink off first.
    ~QtVideoPlayer() override {
        disconnect(&_sink, nullptr, this, nullptr);
        disconnect(&_player, nullptr, this, nullptr);
        _player.stop();
        _player.setVideoSink(nullptr);
    }

    QCoro::Task<bool> initialize() override { return open(); }

    const VideoPlayerValue& value() const override { return _value; }
    QUrl source() const override { return _source; }
    void play() override { _player.play(); }
    void pause() override { _player.pause(); }
    void seekTo(qint64 ms) override {
        _player.setPosition(ms);
        _value.positionMs = ms;
        Q_EMIT valueChanged();
    }
    void setVolume(double volume) override {
        _value.volume = volume;
        _output.setVolume(float(volume));
        Q_EMIT valueChanged();
    }
    void setLooping(bool looping) override {
        _value.looping = looping;
        _player.setLoops(looping ? QMediaPlayer::Infinite : 1);
        Q_EMIT valueChanged();
    }
    QImage currentFrame() const override { return _frame; }

private:
    static bool settled(QMediaPlayer::MediaStatus status) {
        return status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::BufferedMedia ||
               status == QMediaPlayer::BufferingMedia || status == QMediaPlayer::InvalidMedia;
    }

    QCoro::Task<bool> open() {
        QPointer<QtVideoPlayer> self(this);
        _player.setSource(_source);
        while (!settled(_player.mediaStatus()) && _player.error() == QMediaPlayer::NoError) {
            auto changed = co_await qCoro(&_player, &QMediaPlayer::mediaStatusChanged, kOpenTimeout);
            if (!self)
                co_return false;
            if (!changed) {
                _value.error = QStringLiteral("打开视频超时");
                co_return false;
            }
        }
        if (_player.mediaStatus() == QMediaPlayer::InvalidMedia || _player.error() != QMediaPlayer::NoError) {
            if (_value.error.isEmpty())
                _value.error = _player.errorString();
            co_return false;
        }
        _value.initialized = true;
        _value.durationMs = _player.duration();
        Q_EMIT valueChanged();
        co_return true;
    }

    QUrl _source;
    QMediaPlayer _player;
    QAudioOutput _output;
    QVideoSink _sink;
    VideoPlayerValue _value;
    QImage _frame;
};

class QtVideoPlayers final : public VideoPlayers {
public:
    explicit QtVideoPlayers(media::ElementLookup has) : _has(std::move(has)) {}

    // Off the UI thread: the sound outputs are asked for here too (the media framework reaches the
    // sound server), so the first player, made on the UI thread, finds the answer kept.
    void prepare() override {
        if (playable()) {
            media::preparePlayers();
            media::hasSoundOutput();
        }
    }

    std::unique_ptr<VideoPlayer> create(const QUrl& source, QObject* parent) override {
        if (!playable())
            return unavailableVideoPlayer(source, _missing, parent);
        return std::make_unique<QtVideoPlayer>(source, parent);
    }

private:
    // Decided once: what is installed does not change while we run.
    bool playable() {
        if (!_playable) {
            const QStringList missing = media::missingPlayerElements(_has);
            _playable = missing.isEmpty();
            if (!*_playable) {
                _missing = QStringLiteral("视频播放缺少 GStreamer 组件 (%1)")
                               .arg(missing.join(QStringLiteral(", ")));
                qWarning().noquote() << _missing;
            }
        }
        return *_playable;
    }

    media::ElementLookup _has;
    std::optional<bool> _playable;
    QString _missing;
};

} // namespace

} // namespace kavri

extern "C" Q_DECL_EXPORT kavri::VideoPlayers* kavriCreateVideoPlayers() {
    return new kavri::QtVideoPlayers(&kavri::media::gstreamerHasElement);
}
