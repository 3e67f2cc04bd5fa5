#include "kavri_app/desktop/platform/desktop_audio_players.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QLibrary>

namespace kavri {

DesktopAudioPlayers::DesktopAudioPlayers(QString libraryPath) : _libraryPath(std::move(libraryPath)) {
    if (_libraryPath.isEmpty())
        _libraryPath =
            QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("kavri_audio_qt"));
}

DesktopAudioPlayers::~DesktopAudioPlayers() = default;

bool DesktopAudioPlayers::load() {
    if (_tried)
        return bool(_real);
    _tried = true;
    // The library stays loaded for the rest of the process: players made from it may
    // outlive this object.
    QLibrary library(_libraryPath);
    using Factory = AudioPlayers* (*)();
    auto factory = reinterpret_cast<Factory>(library.resolve("kavriCreateAudioPlayers"));
    if (!factory) {
        qWarning().noquote() << QStringLiteral("语音播放组件加载失败: ") + library.errorString();
        return false;
    }
    _real.reset(factory());
    return bool(_real);
}

std::unique_ptr<AudioPlayer> DesktopAudioPlayers::create(QObject* parent) {
    if (load())
        return _real->create(parent);
    // Without the library a clip cannot be heard, but the tiles still behave.
    return silentAudioPlayer(parent);
}

} // namespace kavri
