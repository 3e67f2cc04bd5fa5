#pragma once
// Probing, frame extraction, cutting and audio encoding of media files, behind an interface.
//
// The real tools (FFmpeg's libraries) live in a library of their own that is loaded on first
// use; tests that need no real media register a fake. Every call blocks and may run on any
// thread: callers run them in a worker (see utils/media/media_jobs.h) and get plain data back.
#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>

namespace kavri {

struct MediaInfo {
    qint64 durationMs = 0;
    QString format; // the container's short names, e.g. "mov,mp4,m4a,3gp,3g2,mj2"
    bool hasVideo = false;
    int width = 0;
    int height = 0;
    double frameRate = 0;
    QString videoCodec;
    bool hasAudio = false;
    QString audioCodec;
    QString audioProfile; // e.g. "LC" for AAC-LC
    int sampleRate = 0;
    int channels = 0;
    qint64 audioBitRate = 0;
};

// A value, or the reason there is none.
template <typename T> struct MediaResult {
    std::optional<T> value;
    QString error;

    static MediaResult ok(T v) { return {std::move(v), {}}; }
    static MediaResult failed(QString why) { return {std::nullopt, std::move(why)}; }
    explicit operator bool() const { return value.has_value(); }
};

// What a cut kept: the stretch actually written, which begins at the keyframe at or before
// the asked start.
struct CutInfo {
    qint64 keptStartMs = 0;
    qint64 durationMs = 0;
};

// Encodes interleaved signed 16-bit PCM into a file, chunk by chunk. One thread at a time.
class AudioFileEncoder {
public:
    virtual ~AudioFileEncoder() = default;
    // False once anything failed (error() says what); later writes are ignored.
    virtual bool write(const QByteArray& pcm) = 0;
    // Flushes the encoder and closes the file; the file is complete only after it.
    virtual bool finish() = 0;
    virtual QString error() const = 0;
};

struct AudioEncoding {
    int sampleRate = 44100;
    int channels = 2;
    int bitRate = 128000;
};

class MediaTools {
public:
    virtual ~MediaTools() = default;
    virtual MediaResult<MediaInfo> probe(const QString& path) = 0;
    // The frame shown at atMs (the last one for a time past the end), scaled to at most
    // maxHeight pixels high keeping its shape, as JPEG of the quality (0 to 100).
    virtual MediaResult<QByteArray> thumbnailJpeg(const QString& path, qint64 atMs, int maxHeight,
                                                  int quality) = 0;
    // Copies the streams without re-encoding from the keyframe at or before startMs to endMs
    // into output, in the input's container, audio kept, timestamps starting from zero.
    virtual MediaResult<CutInfo> cut(const QString& input, const QString& output, qint64 startMs,
                                     qint64 endMs) = 0;
    // An AAC-LC encoder writing an .m4a file; the error when it cannot be made.
    virtual MediaResult<std::shared_ptr<AudioFileEncoder>> aacFileEncoder(const QString& path,
                                                                          const AudioEncoding& encoding) = 0;
};

// The registered tools, or ones that fail every call with the same reason.
MediaTools& mediaTools();

} // namespace kavri
