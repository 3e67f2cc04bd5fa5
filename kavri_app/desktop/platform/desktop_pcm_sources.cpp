/*
 * Makes sound sources through a library that load() opens on first need, whether called directly
 * or from create(). The outcome is kept in _real and _failure, so later calls reuse it. When there
 * is no real factory, create() returns what unavailablePcmSource builds from the stored reason.
 */
#include "kavri_app/desktop/platform/desktop_pcm_sources.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QLibrary>

namespace kavri {

DesktopPcmSources::DesktopPcmSources(QString libraryPath) : _libraryPath(std::move(libraryPath)) {
    if (_libraryPath.isEmpty())
        _libraryPath =
            QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("kavri_audio_qt"));
}

DesktopPcmSources::~DesktopPcmSources() = default;

bool DesktopPcmSources::load() {
    if (_tried)
        return bool(_real);
    // Set before the attempt, so a failed load is remembered and not repeated.
    _tried = true;
    // The library stays loaded for the rest of the process: sources made from it may outlive
    // this object.
    QLibrary library(_libraryPath);
    using Factory = PcmSources* (*)();
    auto factory = reinterpret_cast<Factory>(library.resolve("kavriCreatePcmSources"));
    if (!factory) {
        _failure = QStringLiteral("录音组件加载失败: ") + library.errorString();
        qWarning().noquote() << _failure;
        return false;
    }
    _real.reset(factory());
    return bool(_real);
}

std::unique_ptr<PcmSource> DesktopPcmSources::create(QObject* parent) {
    if (load())
        return _real->create(parent);
    return unavailablePcmSource(_failure, parent);
}

} // namespace kavri
