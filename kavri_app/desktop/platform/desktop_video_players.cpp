#include "kavri_app/desktop/platform/desktop_video_players.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QLibrary>

namespace kavri {

DesktopVideoPlayers::DesktopVideoPlayers(QString libraryPath) : _libraryPath(std::move(libraryPath)) {
    if (_libraryPath.isEmpty())
        _libraryPath =
            QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("kavri_audio_qt"));
}

DesktopVideoPlayers::~DesktopVideoPlayers() = default;

bool DesktopVideoPlayers::load() {
    if (_tried)
        return bool(_real);
    _tried = true;
    // The library stays loaded for the rest of the process: players made from it may outlive
    // this object.
    QLibrary library(_libraryPath);
    using Factory = VideoPlayers* (*)();
    auto factory = reinterpret_cast<Factory>(library.resolve("kavriCreateVideoPlayers"));
    if (!factory) {
        _failure = QStringLiteral("视频播放组件加载失败: ") + library.errorString();
        qWarning().noquote() << _failure;
        return false;
    }
    _real.reset(factory());
    return bool(_real);
}

std::unique_ptr<VideoPlayer> DesktopVideoPlayers::create(const QUrl& source, QObject* parent) {
    if (load())
        return _real->create(source, parent);
    return unavailableVideoPlayer(source, _failure, parent);
}

} // namespace kavri
