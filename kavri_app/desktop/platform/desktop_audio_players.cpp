#include "kavri_app/desktop/platform/desktop_audio_players.h"

#include "kavri_app/desktop/platform/player_library.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/utils/image/background_worker.h"
#include "kavri_app/utils/media/library_load_threads.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QTimer>

namespace kavri {

struct DesktopAudioPlayers::Library : PlayerLibrary<AudioPlayers> {
    DesktopAudioPlayers* owner = nullptr; // read and cleared on the UI thread only

    bool loadOnce() {
        return PlayerLibrary::loadOnce("kavriCreateAudioPlayers", QStringLiteral("语音播放组件加载失败: "));
    }
};

DesktopAudioPlayers::DesktopAudioPlayers(QString libraryPath)
    : _library(std::make_shared<Library>()),
      _waiting([this](QObject* next) { equip(*static_cast<DeferredAudioPlayer*>(next)); }) {
    if (libraryPath.isEmpty())
        libraryPath = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("kavri_audio_qt"));
    _library->path = std::move(libraryPath);
    _library->owner = this;
}

DesktopAudioPlayers::~DesktopAudioPlayers() {
    _library->owner = nullptr;
}

bool DesktopAudioPlayers::load() {
    return _library->loadOnce();
}

bool DesktopAudioPlayers::ready() const {
    return _library->done;
}

std::unique_ptr<AudioPlayer> DesktopAudioPlayers::create(QObject* parent) {
    // Without the library a clip cannot be heard, but the tiles still behave.
    if (ready() && !_library->real)
        return silentAudioPlayer(parent);
    auto player = std::make_unique<DeferredAudioPlayer>(parent);
    _waiting.add(player.get(), ready(), [this] { spawn(prepareInBackground(_library)); });
    return player;
}

QCoro::Task<void> DesktopAudioPlayers::prepareInBackground(std::shared_ptr<Library> library) {
    // Named, not a temporary inside the co_await: g++ 12 destroys such temporaries twice.
    auto loadJob = [library] { return library->loadOnce(); };
    makeThreadsBeforeLibraryLoad();
    co_await inWorker(loadJob);
    if (library->owner)
        library->owner->_waiting.libraryReady();
}

void DesktopAudioPlayers::equip(DeferredAudioPlayer& next) {
    next.adopt(_library->real ? _library->real->create(&next) : silentAudioPlayer(&next));
}

// ---- the stand-in

DeferredAudioPlayer::~DeferredAudioPlayer() = default;

void DeferredAudioPlayer::adopt(std::unique_ptr<AudioPlayer> real) {
    if (!real || _real)
        return;
    _real = std::move(real);
    connect(_real.get(), &AudioPlayer::completed, this, &AudioPlayer::completed);
    connect(_real.get(), &AudioPlayer::durationChanged, this, &AudioPlayer::durationChanged);
    connect(_real.get(), &AudioPlayer::positionChanged, this, &AudioPlayer::positionChanged);
    if (!_calls.isEmpty())
        spawn(handOver(QPointer<DeferredAudioPlayer>(this)));
}

void DeferredAudioPlayer::take(Call call) {
    switch (call.kind) {
    case Call::play:
    case Call::resume:
        _shown = AudioState::playing;
        break;
    case Call::pause:
        if (_shown == AudioState::playing)
            _shown = AudioState::paused;
        break;
    case Call::stop:
        _shown = AudioState::stopped;
        break;
    case Call::load:
    case Call::seek:
        break;
    }
    _calls.append(std::move(call));
}

namespace {
QCoro::Task<void> nothingToAwait() {
    co_return;
}
QCoro::Task<std::optional<qint64>> noLengthYet() {
    co_return std::nullopt;
}
} // namespace

// Plain functions rather than coroutines: each hands the real player's own call back, or a task
// already finished once the call is taken.
QCoro::Task<void> DeferredAudioPlayer::forward(AudioPlayer& real, const Call& call) {
    switch (call.kind) {
    case Call::play:
        return real.play(call.url);
    case Call::pause:
        return real.pause();
    case Call::resume:
        return real.resume();
    case Call::stop:
        return real.stop();
    case Call::seek:
        return real.seek(call.ms);
    case Call::load:
        break;
    }
    return nothingToAwait();
}

QCoro::Task<void> DeferredAudioPlayer::handOver(QPointer<DeferredAudioPlayer> self) {
    self->_handingOver = true;
    while (self && !self->_calls.isEmpty()) {
        const Call call = self->_calls.takeFirst();
        AudioPlayer* real = self->_real.get();
        if (call.kind != Call::load) {
            co_await forward(*real, call);
            continue;
        }
        // The caller had no length from the stand-in; it hears it as the real player learns it.
        const std::optional<qint64> ms = co_await real->load(call.url);
        if (self && ms)
            Q_EMIT self->durationChanged(*ms);
    }
    if (self)
        self->_handingOver = false;
}

QCoro::Task<void> DeferredAudioPlayer::takeOrForward(Call call) {
    if (direct())
        return forward(*_real, call);
    take(std::move(call));
    return nothingToAwait();
}

QCoro::Task<void> DeferredAudioPlayer::play(QUrl url) {
    return takeOrForward(Call{Call::play, std::move(url), 0});
}

QCoro::Task<void> DeferredAudioPlayer::pause() {
    return takeOrForward(Call{Call::pause, QUrl(), 0});
}

QCoro::Task<void> DeferredAudioPlayer::resume() {
    return takeOrForward(Call{Call::resume, QUrl(), 0});
}

QCoro::Task<void> DeferredAudioPlayer::stop() {
    return takeOrForward(Call{Call::stop, QUrl(), 0});
}

QCoro::Task<void> DeferredAudioPlayer::seek(qint64 ms) {
    return takeOrForward(Call{Call::seek, QUrl(), ms});
}

QCoro::Task<std::optional<qint64>> DeferredAudioPlayer::load(QUrl url) {
    if (direct())
        return _real->load(std::move(url));
    take(Call{Call::load, std::move(url), 0});
    return noLengthYet();
}

AudioState DeferredAudioPlayer::state() const {
    return direct() ? _real->state() : _shown;
}

} // namespace kavri
