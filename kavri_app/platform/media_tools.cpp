#include "kavri_app/platform/media_tools.h"

#include "kavri_app/framework/core/dependency_container.h"

namespace kavri {

namespace {

class UnavailableMediaTools final : public MediaTools {
public:
    static QString reason() { return QStringLiteral("媒体处理组件不可用"); }
    // failed() leaves the value empty, so the result converts to false and error holds the reason;
    // the file is not touched.
    MediaResult<MediaInfo> probe(const QString&) override { return MediaResult<MediaInfo>::failed(reason()); }
    MediaResult<QByteArray> thumbnailJpeg(const QString&, qint64, int, int) override {
        return MediaResult<QByteArray>::failed(reason());
    }
    MediaResult<CutInfo> cut(const QString&, const QString&, qint64, qint64) override {
        return MediaResult<CutInfo>::failed(reason());
    }
    MediaResult<std::shared_ptr<AudioFileEncoder>> aacFileEncoder(const QString&,
                                                                  const AudioEncoding&) override {
        return MediaResult<std::shared_ptr<AudioFileEncoder>>::failed(reason());
    }
};

} // namespace

MediaTools& mediaTools() {
    // Looked up on each call, so tools registered later replace the fallback from the next call
    // on.
    if (auto* tools = di().find<MediaTools>())
        return *tools;
    static UnavailableMediaTools unavailable;
    return unavailable;
}

} // namespace kavri
