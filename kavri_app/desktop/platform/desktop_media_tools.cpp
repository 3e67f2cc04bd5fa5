/*
 * Forwards each media job to a tools object made by a library that is loaded on the first call.
 * The jobs all go through real(), which tries the load once and returns the object or null; on
 * null the job returns a failed result carrying the stored reason. Constructing this object only
 * settles the path, so a missing library first shows when a job is asked for.
 */
#include "kavri_app/desktop/platform/desktop_media_tools.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QLibrary>

namespace kavri {

DesktopMediaTools::DesktopMediaTools(QString libraryPath) : _libraryPath(std::move(libraryPath)) {
    if (_libraryPath.isEmpty())
        _libraryPath =
            QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("kavri_media_tools"));
}

DesktopMediaTools::~DesktopMediaTools() = default;

MediaTools* DesktopMediaTools::real() {
    // Callers on other threads block here until the first has finished, so _real and _failure are
    // written before anyone reads them and do not change afterwards. A failed load returns
    // normally, which counts as done: it is not tried again.
    std::call_once(_once, [this] {
        // Stays loaded for the rest of the process: encoders made from it may outlive us.
        QLibrary library(_libraryPath);
        using Factory = MediaTools* (*)();
        auto factory = reinterpret_cast<Factory>(library.resolve("kavriCreateMediaTools"));
        if (!factory) {
            _failure = QStringLiteral("媒体处理组件加载失败: ") + library.errorString();
            qWarning().noquote() << _failure;
            return;
        }
        _real.reset(factory());
    });
    return _real.get();
}

MediaResult<MediaInfo> DesktopMediaTools::probe(const QString& path) {
    if (auto* tools = real())
        return tools->probe(path);
    return MediaResult<MediaInfo>::failed(_failure);
}

MediaResult<QByteArray> DesktopMediaTools::thumbnailJpeg(const QString& path, qint64 atMs, int maxHeight,
                                                         int quality) {
    if (auto* tools = real())
        return tools->thumbnailJpeg(path, atMs, maxHeight, quality);
    return MediaResult<QByteArray>::failed(_failure);
}

MediaResult<CutInfo> DesktopMediaTools::cut(const QString& input, const QString& output, qint64 startMs,
                                            qint64 endMs) {
    if (auto* tools = real())
        return tools->cut(input, output, startMs, endMs);
    return MediaResult<CutInfo>::failed(_failure);
}

MediaResult<std::shared_ptr<AudioFileEncoder>>
DesktopMediaTools::aacFileEncoder(const QString& path, const AudioEncoding& encoding) {
    if (auto* tools = real())
        return tools->aacFileEncoder(path, encoding);
    return MediaResult<std::shared_ptr<AudioFileEncoder>>::failed(_failure);
}

} // namespace kavri
