#pragma once
// The desktop's media tools: the FFmpeg library beside the program, loaded with the first
// media job (from whichever thread runs it). Without it every call fails with the reason.
#include "kavri_app/platform/media_tools.h"

#include <mutex>

namespace kavri {

class DesktopMediaTools final : public MediaTools {
public:
    // libraryPath: the library without prefix and suffix; by default the one beside the program.
    explicit DesktopMediaTools(QString libraryPath = {});
    ~DesktopMediaTools() override;

    MediaResult<MediaInfo> probe(const QString& path) override;
    MediaResult<QByteArray> thumbnailJpeg(const QString& path, qint64 atMs, int maxHeight,
                                          int quality) override;
    MediaResult<CutInfo> cut(const QString& input, const QString& output, qint64 startMs,
                             qint64 endMs) override;
    MediaResult<std::shared_ptr<AudioFileEncoder>> aacFileEncoder(const QString& path,
                                                                  const AudioEncoding& encoding) override;

private:
    MediaTools* real();

    QString _libraryPath;
    std::once_flag _once;
    std::unique_ptr<MediaTools> _real;
    QString _failure;
};

} // namespace kavri
