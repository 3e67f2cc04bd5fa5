// Voice-clip players on Qt Multimedia, in a library of their own that the desktop loads on
// the first clip, so that the program starts without Qt Multimedia. Without the GStreamer
// elements a player needs, the players are silent (creating one would crash inside Qt).
#include "kavri_app/platform/audio_player.h"
#include "plugins/audio_qt/media_backend.h"
#include "plugins/audio_qt/sound_output.h"
#include "plugins/media_check/media_elements.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QDebug>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <optional>

namespace kavri {

namespace media {

namespace {
bool gSoundMissingNoted = false;

void noteSoundMissing() {
    if (gSoundMissingNoted)
        return;
    gSoundMissingNoted = true;
    qWarning().noquote() << QStringLiteral("没有可用的声音输出：语音不会发声，视频无声播放");
}
} // namespace

bool hasSoundOutput() {
    static const bool present = !QMediaDevices::audioOutputs().isEmpty();
    if (!present)
        noteSoundMissing();
    return present;
}

void noteSoundOutputFailed() {
    noteSoundMissing();
}

} // namespace media

namespace {

class QtAudioPlayer final : public AudioPlayer {
public:
    explicit QtAudioPlayer(QObject* parent) : AudioPlayer(parent), _player(this), _output(this) {
        _player.setAudioOutput(&_output);
        QObject::connect(&_player, &QMediaPlayer::mediaStatusChanged, this,
                         [this](QMediaPlayer::MediaStatus status) {
                             if (status == QMediaPlayer::EndOfMedia)
                                 Q_EMIT completed();
                         });
        QObject::connect(&_player, &QMediaPlayer::durationChanged, this,
                         [this](qint64 ms) { Q_EMIT durationChanged(ms); });
        QObject::connect(&_player, &QMediaPlayer::positionChanged, this,
                         [this](qint64 ms) { Q_EMIT positionChanged(ms); });
        // A clip that cannot play (no sound server after all, an unreadable file) ends at once,
        // so its tile goes back to idle instead of showing a clip that never plays.
        QObject::connect(&_player, &QMediaPlayer::errorOccurred, this,
                         [this](QMediaPlayer::Error error, const QString& text) {
                             if (error == QMediaPlayer::ResourceError)
                                 media::noteSoundOutputFailed();
                             else
                                 qWarning().noquote() << QStringLiteral("语音无法播放: ") + text;
                             _player.stop();
                             Q_EMIT completed();
                         });
    }

    QCoro::Task<std::optional<qint64>> load(QUrl url) override {
        if (_player.source() != url)
            _player.setSource(url);
        const qint64 ms = _player.duration();
        co_return ms > 0 ? std::optional<qint64>(ms) : std::nullopt;
    }
    QCoro::Task<void> seek(qint64 ms) override {
        _player.setPosition(ms);
        co_return;
    }
    AudioState state() const override {
        if (_player.mediaStatus() == QMediaPlayer::EndOfMedia)
            return AudioState::completed;
        switch (_player.playbackState()) {
        case QMediaPlayer::PlayingState:
            return AudioState::playing;
        case QMediaPlayer::PausedState:
            return AudioState::paused;
        case QMediaPlayer::StoppedState:
            break;
        }
        return AudioState::stopped;
    }

    QCoro::Task<void> play(QUrl url) override {
        _player.setSource(url);
        _player.play();
        co_return;
    }
    QCoro::Task<void> pause() override {
        _player.pause();
        co_return;
    }
    QCoro::Task<void> resume() override {
        _player.play();
        co_return;
    }
    QCoro::Task<void> stop() override {
        _player.stop();
        co_return;
    }

private:
    QMediaPlayer _player;
    QAudioOutput _output;
};

class QtAudioPlayers final : public AudioPlayers {
public:
    using SoundOutputLookup = bool (*)();

    explicit QtAudioPlayers(media::ElementLookup has, SoundOutputLookup sound = &media::hasSoundOutput)
        : _has(std::move(has)), _hasSound(sound) {}

    // Off the UI thread. Asking for the sound outputs makes the media framework reach the sound
    // server: a thread of its own started, the server's answers awaited, and the thread joined
    // when there is none. The first clip's player, made on the UI thread, waited for all that, and
    // for the loader's lock while another library loaded beside it: the longest turn of a post's
    // reader window. Asked here, the players find the answer kept.
    void prepare() override {
        if (playable()) {
            media::preparePlayers();
            soundOutput();
        }
    }

    std::unique_ptr<AudioPlayer> create(QObject* parent) override {
        if (!playable() || !soundOutput())
            return silentAudioPlayer(parent); // the tiles still behave; the clip is not heard
        return std::make_unique<QtAudioPlayer>(parent);
    }

private:
    // Decided once, at the first player: what is installed does not change while we run.
    bool playable() {
        if (!_playable) {
            const QStringList missing = media::missingPlayerElements(_has);
            _playable = missing.isEmpty();
            if (!*_playable)
                qWarning().noquote() << QStringLiteral("语音播放缺少 GStreamer 组件 (%1)，语音消息将无声播放")
                                            .arg(missing.join(QStringLiteral(", ")));
        }
        return *_playable;
    }

    // Asked once, where prepare() runs when it has; a player made without it asks then.
    bool soundOutput() {
        if (!_soundOutput)
            _soundOutput = _hasSound();
        return *_soundOutput;
    }

    media::ElementLookup _has;
    SoundOutputLookup _hasSound;
    std::optional<bool> _playable, _soundOutput;
};

} // namespace

} // namespace kavri

extern "C" Q_DECL_EXPORT kavri::AudioPlayers* kavriCreateAudioPlayers() {
    return new kavri::QtAudioPlayers(&kavri::media::gstreamerHasElement);
}

// The same players with another element lookup, so that a missing element can be shown.
extern "C" Q_DECL_EXPORT kavri::AudioPlayers* kavriCreateAudioPlayersWithLookup(bool (*has)(const char*)) {
    return new kavri::QtAudioPlayers(has);
}

// The same players asking another lookup whether there is a sound output, so that where the
// question is asked can be seen.
extern "C" Q_DECL_EXPORT kavri::AudioPlayers* kavriCreateAudioPlayersWithSoundLookup(bool (*has)(const char*),
                                                                                     bool (*sound)()) {
    return new kavri::QtAudioPlayers(has, sound);
}
