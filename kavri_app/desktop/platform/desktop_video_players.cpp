#include "kavri_app/desktop/platform/desktop_video_players.h"

#include "kavri_app/desktop/platform/player_library.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/utils/image/background_worker.h"
#include "kavri_app/utils/media/library_load_threads.h"

#include <QCoreApplication>
#include <QCoro/QCoroSignal>
#include <QDebug>
#include <QDir>
#include <QTimer>
#include <utility>

namespace kavri {

// Held by shared pointer so that a load still running keeps it alive after the factory is gone; a
// null owner then tells the job that nobody is waiting.
struct DesktopVideoPlayers::Library : PlayerLibrary<VideoPlayers> {
    DesktopVideoPlayers* owner = nullptr; // read and cleared on the UI thread only

    bool loadOnce() {
        return PlayerLibrary::loadOnce("kavriCreateVideoPlayers", QStringLiteral("视频播放组件加载失败: "));
    }
};

DesktopVideoPlayers::DesktopVideoPlayers(QString libraryPath)
    : _library(std::make_shared<Library>()),
      _waiting([this](QObject* next) { equip(*static_cast<DeferredVideoPlayer*>(next)); }) {
    if (libraryPath.isEmpty())
        libraryPath = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("kavri_audio_qt"));
    _library->path = std::move(libraryPath);
    _library->owner = this;
}

DesktopVideoPlayers::~DesktopVideoPlayers() {
    _library->owner = nullptr;
}

bool DesktopVideoPlayers::load() {
    return _library->loadOnce();
}

bool DesktopVideoPlayers::ready() const {
    return _library->done;
}

std::unique_ptr<VideoPlayer> DesktopVideoPlayers::create(const QUrl& source, QObject* parent) {
    if (ready() && !_library->real)
        return unavailableVideoPlayer(source, _library->failure, parent);
    auto player = std::make_unique<DeferredVideoPlayer>(source, parent);
    _waiting.add(player.get(), ready(), [this] { spawn(prepareInBackground(_library)); });
    return player;
}

QCoro::Task<void> DesktopVideoPlayers::prepareInBackground(std::shared_ptr<Library> library) {
    // Named, not a temporary inside the co_await: g++ 12 destroys such temporaries twice.
    auto loadJob = [library] { return library->loadOnce(); };
    makeThreadsBeforeLibraryLoad();
    co_await inWorker(loadJob);
    // The factory may have been destroyed during the wait, so only the shared Library is used
    // here, never a captured this.
    if (library->owner)
        library->owner->_waiting.libraryReady();
}

void DesktopVideoPlayers::equip(DeferredVideoPlayer& next) {
    next.adopt(_library->real ? _library->real->create(next.source(), &next)
                              : unavailableVideoPlayer(next.source(), _library->failure, &next));
}

// ---- the stand-in

DeferredVideoPlayer::DeferredVideoPlayer(QUrl source, QObject* parent)
    : VideoPlayer(parent), _source(std::move(source)) {}

DeferredVideoPlayer::~DeferredVideoPlayer() = default;

void DeferredVideoPlayer::adopt(std::unique_ptr<VideoPlayer> real) {
    // The first real player stays; a later one is destroyed on return.
    if (!real || _real)
        return;
    _real = std::move(real);
    // Connected before the volume and looping are set, so changes the real player signals for them
    // reach the listeners too.
    connect(_real.get(), &VideoPlayer::valueChanged, this, &VideoPlayer::valueChanged);
    connect(_real.get(), &VideoPlayer::frameChanged, this, &VideoPlayer::frameChanged);
    _real->setVolume(_value.volume);
    _real->setLooping(_value.looping);
    // A player being opened gets its seek and play once its source is set, in openWhenReal.
    if (_opening == 0)
        handOverTaken();
    // Wakes the initialize() calls suspended in openWhenReal.
    Q_EMIT adopted();
}

void DeferredVideoPlayer::handOverTaken() {
    // Each value is cleared before its call, so it is handed over once. Only the last wish counts:
    // seekTo(5000), play(), pause() becomes seekTo(5000) and then pause().
    if (_seek)
        _real->seekTo(*std::exchange(_seek, std::nullopt));
    if (const std::optional<bool> play = std::exchange(_play, std::nullopt))
        *play ? _real->play() : _real->pause();
}

QCoro::Task<bool> DeferredVideoPlayer::initialize() {
    if (_real)
        return _real->initialize();
    return openWhenReal(QPointer<DeferredVideoPlayer>(this));
}

QCoro::Task<bool> DeferredVideoPlayer::openWhenReal(QPointer<DeferredVideoPlayer> self) {
    ++self->_opening;
    while (self && !self->_real)
        co_await qCoro(self.data(), &DeferredVideoPlayer::adopted);
    if (!self)
        co_return false;
    // Lowered before the hand-over, so that later calls go straight to the real player once no
    // opening is waiting. With two waiting, a play() made between their turns is kept and handed
    // over by the second.
    --self->_opening;
    // The real player sets its source as its initialize() starts; what was asked of the stand-in
    // follows that, as it would have followed on the real player.
    QCoro::Task<bool> opening = self->_real->initialize();
    self->handOverTaken();
    const bool opened = co_await std::move(opening);
    co_return opened && !self.isNull();
}

const VideoPlayerValue& DeferredVideoPlayer::value() const {
    return _real ? _real->value() : _value;
}

void DeferredVideoPlayer::play() {
    if (_real && _opening == 0)
        return _real->play();
    _play = true;
}

void DeferredVideoPlayer::pause() {
    if (_real && _opening == 0)
        return _real->pause();
    _play = false;
}

void DeferredVideoPlayer::seekTo(qint64 ms) {
    // A real player whose source is not set yet must not get the seek, so it is kept until
    // openWhenReal has started the opening.
    if (_real && _opening == 0)
        return _real->seekTo(ms);
    _seek = ms;
    _value.positionMs = ms;
    Q_EMIT valueChanged();
}

void DeferredVideoPlayer::setVolume(double volume) {
    // No check of _opening is needed here: adopt() has already passed the volume on, so the real
    // player can take changes directly.
    if (_real)
        return _real->setVolume(volume);
    _value.volume = volume;
    Q_EMIT valueChanged();
}

void DeferredVideoPlayer::setLooping(bool looping) {
    if (_real)
        return _real->setLooping(looping);
    _value.looping = looping;
    Q_EMIT valueChanged();
}

QImage DeferredVideoPlayer::currentFrame() const {
    return _real ? _real->currentFrame() : QImage();
}

} // namespace kavri
