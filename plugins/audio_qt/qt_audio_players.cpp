// Voice-clip players on Qt Multimedia, in a library of their own that the desktop loads on
// the first clip, so that the program starts without Qt Multimedia.
#include "kavri_app/platform/audio_player.h"

#include <QAudioOutput>
#include <QMediaPlayer>

namespace kavri {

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
    std::unique_ptr<AudioPlayer> create(QObject* parent) override {
        return std::make_unique<QtAudioPlayer>(parent);
    }
};

} // namespace

} // namespace kavri

extern "C" Q_DECL_EXPORT kavri::AudioPlayers* kavriCreateAudioPlayers() {
    return new kavri::QtAudioPlayers;
}
