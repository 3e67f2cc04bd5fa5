/*
 * Reads, cuts and records media files through the FFmpeg libraries. Probing, thumbnails and
 * cutting each open the input afresh; the latter two work in microseconds from the file's own
 * start and convert to a stream's time base where FFmpeg needs it. Cutting copies compressed
 * packets without decoding them, while the recorder turns 16-bit PCM into AAC frame by frame. Both
 * writers keep their file in an Output, which deletes it unless the work ran to its end. Failures
 * come back as a text for the caller.
 */
#include "plugins/media_tools/ffmpeg_media_tools.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <memory>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/audio_fifo.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace kavri {

namespace {

QString avError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return QString::fromUtf8(text);
}

QByteArray nativePath(const QString& path) {
    return QFile::encodeName(path);
}

// FFmpeg's close and free functions take the address of the pointer to clear it. The deleters pass
// their own copy, since unique_ptr drops its pointer anyway.
struct InputCloser {
    void operator()(AVFormatContext* c) const { avformat_close_input(&c); }
};
using Input = std::unique_ptr<AVFormatContext, InputCloser>;

struct CodecCloser {
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
using Codec = std::unique_ptr<AVCodecContext, CodecCloser>;

struct FrameFree {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
using Frame = std::unique_ptr<AVFrame, FrameFree>;

struct PacketFree {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};
using Packet = std::unique_ptr<AVPacket, PacketFree>;

struct SwsFree {
    void operator()(SwsContext* s) const { sws_freeContext(s); }
};

// An output file: closes its file and frees the muxer; removes a file left unfinished.
struct Output {
    AVFormatContext* ctx = nullptr;
    // Set only once the file has been opened for writing, so a failure before that does not delete
    // a file already at this path.
    QString path;
    bool finished = false;
    ~Output() {
        if (ctx) {
            // Close before the context goes, as pb is reached only through it, and before the file
            // is removed below.
            if (ctx->pb)
                avio_closep(&ctx->pb);
            avformat_free_context(ctx);
        }
        if (!finished && !path.isEmpty())
            QFile::remove(path);
    }
};

MediaResult<Input> openInput(const QString& path) {
    AVFormatContext* raw = nullptr;
    int rc = avformat_open_input(&raw, nativePath(path).constData(), nullptr, nullptr);
    if (rc < 0)
        return MediaResult<Input>::failed(QStringLiteral("无法打开媒体文件: ") + avError(rc));
    // Ownership starts here: a failed avformat_open_input has already freed its context.
    Input input(raw);
    rc = avformat_find_stream_info(input.get(), nullptr);
    if (rc < 0)
        return MediaResult<Input>::failed(QStringLiteral("无法读取媒体信息: ") + avError(rc));
    return MediaResult<Input>::ok(std::move(input));
}

// A stream timestamp as microseconds of the file's own timeline (its start at 0).
qint64 toUs(const AVFormatContext* fmt, const AVStream* st, int64_t ts) {
    // With a time base of 1/90000 and a file that starts at 1400000 us, a timestamp of 216000 is
    // 2400000 us, so the result is 1000000. A file without a known start counts as starting at 0.
    const int64_t us = av_rescale_q(ts, st->time_base, AV_TIME_BASE_Q);
    const int64_t start = fmt->start_time == AV_NOPTS_VALUE ? 0 : fmt->start_time;
    return us - start;
}

// The inverse of toUs, for seeking and shifting: with the start and time base of the example
// there, 1000000 us gives back 216000.
int64_t fromUs(const AVFormatContext* fmt, const AVStream* st, qint64 us) {
    const int64_t start = fmt->start_time == AV_NOPTS_VALUE ? 0 : fmt->start_time;
    return av_rescale_q(us + start, AV_TIME_BASE_Q, st->time_base);
}

class FfmpegMediaTools final : public MediaTools {
public:
    MediaResult<MediaInfo> probe(const QString& path) override;
    MediaResult<QByteArray> thumbnailJpeg(const QString& path, qint64 atMs, int maxHeight,
                                          int quality) override;
    MediaResult<CutInfo> cut(const QString& input, const QString& output, qint64 startMs,
                             qint64 endMs) override;
    MediaResult<std::shared_ptr<AudioFileEncoder>> aacFileEncoder(const QString& path,
                                                                  const AudioEncoding& encoding) override;
};

MediaResult<MediaInfo> FfmpegMediaTools::probe(const QString& path) {
    auto opened = openInput(path);
    if (!opened)
        return MediaResult<MediaInfo>::failed(opened.error);
    AVFormatContext* fmt = opened.value->get();
    MediaInfo info;
    info.format = QString::fromUtf8(fmt->iformat->name);
    // FFmpeg counts the duration in microseconds; when it is unknown, the field keeps its default.
    if (fmt->duration != AV_NOPTS_VALUE)
        info.durationMs = fmt->duration / 1000;
    const int v = av_find_best_stream(fmt, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (v >= 0) {
        const AVStream* st = fmt->streams[v];
        info.hasVideo = true;
        info.width = st->codecpar->width;
        info.height = st->codecpar->height;
        info.frameRate = av_q2d(st->avg_frame_rate);
        info.videoCodec = QString::fromUtf8(avcodec_get_name(st->codecpar->codec_id));
    }
    const int a = av_find_best_stream(fmt, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (a >= 0) {
        const AVCodecParameters* par = fmt->streams[a]->codecpar;
        info.hasAudio = true;
        info.audioCodec = QString::fromUtf8(avcodec_get_name(par->codec_id));
        if (const char* profile = avcodec_profile_name(par->codec_id, par->profile))
            info.audioProfile = QString::fromUtf8(profile);
        info.sampleRate = par->sample_rate;
        info.channels = par->ch_layout.nb_channels;
        info.audioBitRate = par->bit_rate;
    }
    return MediaResult<MediaInfo>::ok(info);
}

MediaResult<QByteArray> FfmpegMediaTools::thumbnailJpeg(const QString& path, qint64 atMs, int maxHeight,
                                                        int quality) {
    using R = MediaResult<QByteArray>;
    auto opened = openInput(path);
    if (!opened)
        return R::failed(opened.error);
    AVFormatContext* fmt = opened.value->get();
    const AVCodec* decoder = nullptr;
    const int v = av_find_best_stream(fmt, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (v < 0 || !decoder)
        return R::failed(QStringLiteral("文件中没有可解码的视频"));
    AVStream* st = fmt->streams[v];
    Codec codec(avcodec_alloc_context3(decoder));
    if (!codec || avcodec_parameters_to_context(codec.get(), st->codecpar) < 0)
        return R::failed(QStringLiteral("无法准备视频解码"));
    codec->thread_count = 1; // one small frame: threads would cost more than they save
    int rc = avcodec_open2(codec.get(), decoder, nullptr);
    if (rc < 0)
        return R::failed(QStringLiteral("无法打开视频解码器: ") + avError(rc));

    const qint64 targetUs = std::max<qint64>(0, atMs) * 1000;
    // Decoding has to begin at a keyframe, so go back to one at or before the target and decode
    // forward from there. The result is not checked: if the seek fails, reading goes on from where
    // it stands and the timestamps still pick the frame.
    av_seek_frame(fmt, v, fromUs(fmt, st, targetUs), AVSEEK_FLAG_BACKWARD);

    // The frame shown at the target is the last one that starts at or before it.
    Frame shown(av_frame_alloc());
    Frame frame(av_frame_alloc());
    Packet packet(av_packet_alloc());
    bool haveShown = false;
    bool done = false;
    // Empties the decoder, keeping the latest candidate in shown. For a target of 1000 ms and
    // frames at 960, 1000 and 1040, the second replaces the first and the third ends the search.
    // If the very first frame is already past the target, it is taken, as nothing earlier can
    // follow. A frame without a timestamp counts as not past the target.
    auto takeFrames = [&] {
        while (!done && avcodec_receive_frame(codec.get(), frame.get()) >= 0) {
            const int64_t ts = frame->best_effort_timestamp;
            const bool after = ts != AV_NOPTS_VALUE && toUs(fmt, st, ts) > targetUs;
            if (after && haveShown) {
                done = true;
            } else {
                // av_frame_move_ref overwrites its destination without releasing it, so the
                // previous candidate is let go first.
                av_frame_unref(shown.get());
                av_frame_move_ref(shown.get(), frame.get());
                haveShown = true;
                done = after;
            }
            av_frame_unref(frame.get());
        }
    };
    while (!done && av_read_frame(fmt, packet.get()) >= 0) {
        // A packet the decoder refuses is skipped, so one damaged packet does not cost the
        // thumbnail. takeFrames empties the decoder after each accepted packet, which leaves room
        // for the next one.
        if (packet->stream_index == v && avcodec_send_packet(codec.get(), packet.get()) >= 0)
            takeFrames();
        av_packet_unref(packet.get());
    }
    if (!done) { // the end of the file: what the decoder still holds
        avcodec_send_packet(codec.get(), nullptr);
        takeFrames();
    }
    if (!haveShown)
        return R::failed(QStringLiteral("无法解码视频画面"));

    const int srcW = shown->width;
    const int srcH = shown->height;
    // The picture is only ever made smaller, and a limit of 0 or less means the source height. A
    // 1920x1080 frame with a limit of 320 becomes 569x320; the lower bound of 1 keeps a very flat
    // or narrow picture from vanishing.
    const int outH = std::max(1, std::min(maxHeight > 0 ? maxHeight : srcH, srcH));
    const int outW = std::max(1, int(qRound64(double(srcW) * outH / srcH)));
    std::unique_ptr<SwsContext, SwsFree> sws(sws_getContext(srcW, srcH, AVPixelFormat(shown->format), outW,
                                                            outH, AV_PIX_FMT_RGB32, SWS_BICUBIC, nullptr,
                                                            nullptr, nullptr));
    if (!sws)
        return R::failed(QStringLiteral("无法缩放视频画面"));
    QImage image(outW, outH, QImage::Format_RGB32);
    // RGB32 is packed, so only the first plane is used. The stride comes from the image, since
    // QImage decides the length of its rows.
    uint8_t* dst[4] = {image.bits(), nullptr, nullptr, nullptr};
    int dstStride[4] = {int(image.bytesPerLine()), 0, 0, 0};
    sws_scale(sws.get(), shown->data, shown->linesize, 0, srcH, dst, dstStride);

    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "JPEG", quality))
        return R::failed(QStringLiteral("无法编码缩略图"));
    return R::ok(bytes);
}

// Copies the packets of the stretch into a new file without encoding them again, so it is quick
// and loses no quality. The price is that video can only begin at a keyframe: the result reports
// the start really used, which may lie before the one asked for. Packets go through three stages:
// the streams are mapped, the start is fixed, then each kept packet is shifted and written.
MediaResult<CutInfo> FfmpegMediaTools::cut(const QString& inputPath, const QString& outputPath,
                                           qint64 startMs, qint64 endMs) {
    using R = MediaResult<CutInfo>;
    if (endMs <= startMs)
        return R::failed(QStringLiteral("剪辑区间为空"));
    auto opened = openInput(inputPath);
    if (!opened)
        return R::failed(opened.error);
    AVFormatContext* in = opened.value->get();

    Output out;
    const QByteArray outName = nativePath(outputPath);
    int rc = avformat_alloc_output_context2(&out.ctx, nullptr, nullptr, outName.constData());
    if (rc < 0 || !out.ctx) {
        // No extension to go by: the input's own container (its first short name).
        const QByteArray first = QByteArray(in->iformat->name).split(',').value(0);
        // An input named "matroska,webm", for example, is written as matroska.
        rc = avformat_alloc_output_context2(&out.ctx, nullptr, first.constData(), outName.constData());
    }
    if (rc < 0 || !out.ctx)
        return R::failed(QStringLiteral("无法创建输出文件: ") + avError(rc));

    // Input stream index to output stream index, -1 for streams left out. Video, subtitles and
    // audio in that order give 0, -1, 1.
    std::vector<int> map(in->nb_streams, -1);
    for (unsigned i = 0; i < in->nb_streams; ++i) {
        const AVCodecParameters* par = in->streams[i]->codecpar;
        if (par->codec_type != AVMEDIA_TYPE_VIDEO && par->codec_type != AVMEDIA_TYPE_AUDIO)
            continue;
        // Cover art is listed as a video stream but holds a single picture.
        if (in->streams[i]->disposition & AV_DISPOSITION_ATTACHED_PIC)
            continue;
        AVStream* os = avformat_new_stream(out.ctx, nullptr);
        if (!os || avcodec_parameters_copy(os->codecpar, par) < 0)
            return R::failed(QStringLiteral("无法复制媒体流"));
        // A codec tag belongs to its container, and another one may refuse it; 0 lets the muxer
        // pick its own.
        os->codecpar->codec_tag = 0;
        // Only a wish: writing the header may change the output's time base, so writePacket reads
        // it again from the stream.
        os->time_base = in->streams[i]->time_base;
        map[i] = os->index;
    }
    if (out.ctx->nb_streams == 0)
        return R::failed(QStringLiteral("文件中没有音视频流"));

    if (!(out.ctx->oformat->flags & AVFMT_NOFILE)) {
        rc = avio_open(&out.ctx->pb, outName.constData(), AVIO_FLAG_WRITE);
        if (rc < 0)
            return R::failed(QStringLiteral("无法写入输出文件: ") + avError(rc));
        out.path = outputPath;
    }
    rc = avformat_write_header(out.ctx, nullptr);
    if (rc < 0)
        return R::failed(QStringLiteral("无法写入文件头: ") + avError(rc));

    const int v = av_find_best_stream(in, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    const qint64 startUs = startMs * 1000;
    const qint64 endUs = endMs * 1000;
    // A seek on a stream takes that stream's time base. A seek with stream -1 takes microseconds,
    // and the file's start has to be added by hand, because FFmpeg's timestamps include it.
    if (v >= 0)
        av_seek_frame(in, v, fromUs(in, in->streams[v], startUs), AVSEEK_FLAG_BACKWARD);
    else
        av_seek_frame(in, -1, startUs + (in->start_time == AV_NOPTS_VALUE ? 0 : in->start_time),
                      AVSEEK_FLAG_BACKWARD);

    // The kept stretch begins at the first video keyframe read after the seek (without video,
    // at the asked start). Audio read before that keyframe is held until the start is known.
    std::optional<qint64> zeroUs;
    if (v < 0)
        zeroUs = startUs;
    // These are references of their own, since the reading packet is reused for the next read.
    std::vector<Packet> held;
    std::vector<bool> ended(in->nb_streams, false);
    qint64 lastEndUs = 0;
    // Kept streams that have not yet reached the end of the stretch. At 0 the reading stops,
    // without going through the rest of a long file.
    int open = int(out.ctx->nb_streams);

    // Moves a packet to the new timeline and hands it to the muxer. Needs zeroUs to be set and a
    // stream with an entry in map.
    auto writePacket = [&](AVPacket* pkt) -> int {
        AVStream* is = in->streams[pkt->stream_index];
        AVStream* os = out.ctx->streams[map[pkt->stream_index]];
        // The distance from the file's start to the cut's start, in ticks of this stream: 2 s at a
        // time base of 1/90000 is 180000. Both timestamps move by the same amount, which keeps the
        // gap between decoding and showing a frame.
        const int64_t shift = fromUs(in, is, *zeroUs) - fromUs(in, is, 0);
        if (pkt->pts != AV_NOPTS_VALUE)
            pkt->pts -= shift;
        if (pkt->dts != AV_NOPTS_VALUE)
            pkt->dts -= shift;
        const int64_t ts = pkt->pts != AV_NOPTS_VALUE ? pkt->pts : pkt->dts;
        // Taken before the rescaling below, while timestamp and duration are still in the input's
        // time base. The maximum is needed because video packets come in decoding order, so the
        // last one read need not be the last one shown.
        if (ts != AV_NOPTS_VALUE)
            lastEndUs =
                std::max<qint64>(lastEndUs, av_rescale_q(ts + pkt->duration, is->time_base, AV_TIME_BASE_Q));
        av_packet_rescale_ts(pkt, is->time_base, os->time_base);
        pkt->stream_index = os->index;
        // The byte position belonged to the input file and means nothing in the output.
        pkt->pos = -1;
        // The muxer takes over the packet's data and leaves the packet blank, so the caller's
        // unref afterwards does no harm.
        return av_interleaved_write_frame(out.ctx, pkt);
    };

    Packet packet(av_packet_alloc());
    while (open > 0 && (rc = av_read_frame(in, packet.get())) >= 0) {
        const int si = packet->stream_index;
        if (map[si] < 0 || ended[si]) {
            av_packet_unref(packet.get());
            continue;
        }
        const AVStream* is = in->streams[si];
        const int64_t ts = packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts;
        const qint64 us = ts == AV_NOPTS_VALUE ? 0 : toUs(in, is, ts);
        // The end is exclusive: for 5000 ms, a packet at 4999000 us is kept and one at 5000000 us
        // closes its stream. Streams are closed one by one, as audio and video packets near the
        // end are not read in strict order of time.
        if (us >= endUs) {
            ended[si] = true;
            --open;
            av_packet_unref(packet.get());
            continue;
        }
        if (!zeroUs) {
            if (si == v && (packet->flags & AV_PKT_FLAG_KEY)) {
                // Asked for 3000 ms with keyframes at 2000 and 4000, the seek lands on the first,
                // so the cut starts at 2000. The keyframe itself is not written here: after the
                // held audio it falls through to the common write below.
                zeroUs = us;
                for (Packet& p : held) {
                    // Audio that starts before the keyframe is dropped, or its shifted time would
                    // lie before the cut's start. The pts can be used as it is, since packets
                    // without one are not held.
                    if (toUs(in, in->streams[p->stream_index], p->pts) >= *zeroUs && writePacket(p.get()) < 0)
                        return R::failed(QStringLiteral("写入失败"));
                }
                held.clear();
            } else {
                // Video ahead of the first keyframe cannot be decoded without what came before it,
                // so only the other streams are held.
                if (si != v && packet->pts != AV_NOPTS_VALUE)
                    held.emplace_back(av_packet_clone(packet.get()));
                av_packet_unref(packet.get());
                continue;
            }
        } else if (us < *zeroUs) {
            // Packets can still arrive late with an earlier time, such as audio stored behind the
            // keyframe or frames shown before it that lean on the previous group.
            av_packet_unref(packet.get());
            continue;
        }
        rc = writePacket(packet.get());
        av_packet_unref(packet.get());
        if (rc < 0)
            return R::failed(QStringLiteral("写入失败: ") + avError(rc));
    }
    // With video, this means that no keyframe turned up before the reading ended.
    if (!zeroUs)
        return R::failed(QStringLiteral("剪辑区间内没有画面"));
    rc = av_write_trailer(out.ctx);
    if (rc < 0)
        return R::failed(QStringLiteral("无法完成输出文件: ") + avError(rc));
    avio_closep(&out.ctx->pb);
    // Set last, so that an early return on the way here makes Output remove the partial file.
    out.finished = true;
    return R::ok(CutInfo{*zeroUs / 1000, (lastEndUs) / 1000});
}

// Encodes PCM to an AAC file piece by piece. Interleaved 16-bit samples are converted to planar
// float and gathered in a FIFO, because the encoder wants frames of a fixed size whatever the size
// of the pieces. Call open first and go on only if it succeeds, then write as often as needed,
// then finish once. An encoder destroyed without a successful finish removes its file.
class FfmpegAacEncoder final : public AudioFileEncoder {
public:
    // Both calls accept null, so an encoder whose open stopped half way can be destroyed too.
    ~FfmpegAacEncoder() override {
        av_audio_fifo_free(_fifo);
        swr_free(&_swr);
    }

    // Returns the reason for a failure, or an empty text on success. The order matters: the codec
    // is opened before its parameters are copied to the stream, and the header is written after
    // both.
    QString open(const QString& path, const AudioEncoding& enc) {
        const QByteArray name = nativePath(path);
        // The muxer is named outright, so the file is of the MP4 family whatever the path's
        // extension.
        int rc = avformat_alloc_output_context2(&_out.ctx, nullptr, "ipod", name.constData());
        if (rc < 0 || !_out.ctx)
            return QStringLiteral("无法创建录音文件: ") + avError(rc);
        const AVCodec* aac = avcodec_find_encoder(AV_CODEC_ID_AAC);
        if (!aac)
            return QStringLiteral("缺少 AAC 编码器");
        _codec.reset(avcodec_alloc_context3(aac));
        _codec->sample_fmt = AV_SAMPLE_FMT_FLTP;
        _codec->sample_rate = enc.sampleRate;
        av_channel_layout_default(&_codec->ch_layout, enc.channels);
        _codec->bit_rate = enc.bitRate;
        _codec->profile = FF_PROFILE_AAC_LOW;
        // One tick is one sample, which lets _nextPts simply count samples.
        _codec->time_base = AVRational{1, enc.sampleRate};
        // MP4 keeps the decoder's settings in its header instead of in the packets. The flag has
        // to be set before the codec is opened, as that is when the settings are produced.
        if (_out.ctx->oformat->flags & AVFMT_GLOBALHEADER)
            _codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        rc = avcodec_open2(_codec.get(), aac, nullptr);
        if (rc < 0)
            return QStringLiteral("无法打开 AAC 编码器: ") + avError(rc);
        _stream = avformat_new_stream(_out.ctx, nullptr);
        if (!_stream || avcodec_parameters_from_context(_stream->codecpar, _codec.get()) < 0)
            return QStringLiteral("无法创建音频流");
        _stream->time_base = _codec->time_base;
        rc = avio_open(&_out.ctx->pb, name.constData(), AVIO_FLAG_WRITE);
        if (rc < 0)
            return QStringLiteral("无法写入录音文件: ") + avError(rc);
        _out.path = path;
        rc = avformat_write_header(_out.ctx, nullptr);
        if (rc < 0)
            return QStringLiteral("无法写入文件头: ") + avError(rc);

        // Rate and channels are the same on both sides, so only the sample format changes and each
        // sample going in gives one coming out.
        AVChannelLayout inLayout;
        av_channel_layout_default(&inLayout, enc.channels);
        rc = swr_alloc_set_opts2(&_swr, &_codec->ch_layout, AV_SAMPLE_FMT_FLTP, enc.sampleRate, &inLayout,
                                 AV_SAMPLE_FMT_S16, enc.sampleRate, 0, nullptr);
        if (rc < 0 || swr_init(_swr) < 0)
            return QStringLiteral("无法准备音频转换");
        // Room for four frames to begin with, 4096 samples for the usual 1024; the FIFO grows by
        // itself when a write needs more. frame_size is known only after the codec was opened.
        _fifo = av_audio_fifo_alloc(AV_SAMPLE_FMT_FLTP, enc.channels, _codec->frame_size * 4);
        _channels = enc.channels;
        _frame.reset(av_frame_alloc());
        _packet.reset(av_packet_alloc());
        return {};
    }

    bool write(const QByteArray& pcm) override {
        if (!_error.isEmpty())
            return false;
        // Samples per channel, at two bytes each: 4096 bytes of stereo are 1024. The division
        // ignores bytes beyond the last whole group, so pieces should end on one.
        const int samples = int(pcm.size() / (2 * _channels));
        if (samples <= 0)
            return true;
        uint8_t** planes = nullptr;
        if (av_samples_alloc_array_and_samples(&planes, nullptr, _channels, samples, AV_SAMPLE_FMT_FLTP, 0) <
            0)
            return fail(QStringLiteral("内存不足"));
        const auto* src = reinterpret_cast<const uint8_t*>(pcm.constData());
        const int converted = swr_convert(_swr, planes, samples, &src, samples);
        if (converted > 0)
            av_audio_fifo_write(_fifo, reinterpret_cast<void**>(planes), converted);
        // The samples of all channels share one block that starts at the first plane; it goes
        // before the array that points to it.
        av_freep(&planes[0]);
        av_freep(&planes);
        if (converted < 0)
            return fail(QStringLiteral("音频转换失败"));
        // Only full frames are encoded here. Of 2500 samples, two frames of 1024 go out and 452
        // wait for the next piece or for finish.
        while (av_audio_fifo_size(_fifo) >= _codec->frame_size) {
            if (!encodeFrame(_codec->frame_size))
                return false;
        }
        return true;
    }

    bool finish() override {
        if (!_error.isEmpty())
            return false;
        // The encoder allows a short frame only as the last one, so nothing may be written after
        // this.
        if (const int rest = av_audio_fifo_size(_fifo); rest > 0 && !encodeFrame(rest))
            return false;
        // A null frame tells the encoder that no more input comes, and drain then collects the
        // packets it held back.
        if (avcodec_send_frame(_codec.get(), nullptr) < 0 || !drain())
            return fail(QStringLiteral("编码失败"));
        // The trailer holds the index of the file; without it a player could not find the samples.
        if (av_write_trailer(_out.ctx) < 0)
            return fail(QStringLiteral("无法完成录音文件"));
        avio_closep(&_out.ctx->pb);
        _out.finished = true;
        return true;
    }

    QString error() const override { return _error; }

private:
    // Keeps the reason and returns false, so callers can report and leave in one statement. Once
    // it is set, write and finish refuse to go on.
    bool fail(QString why) {
        _error = std::move(why);
        return false;
    }

    bool encodeFrame(int samples) {
        // The encoder may still hold the last buffer, so the frame drops its reference and gets a
        // new one. Its size, format and layout must be filled in first, as av_frame_get_buffer
        // works from them.
        av_frame_unref(_frame.get());
        _frame->nb_samples = samples;
        _frame->format = AV_SAMPLE_FMT_FLTP;
        _frame->sample_rate = _codec->sample_rate;
        av_channel_layout_copy(&_frame->ch_layout, &_codec->ch_layout);
        if (av_frame_get_buffer(_frame.get(), 0) < 0)
            return fail(QStringLiteral("内存不足"));
        av_audio_fifo_read(_fifo, reinterpret_cast<void**>(_frame->data), samples);
        // With frames of 1024 samples the times run 0, 1024, 2048; at 48000 Hz the third begins at
        // about 43 ms.
        _frame->pts = _nextPts;
        _nextPts += samples;
        if (avcodec_send_frame(_codec.get(), _frame.get()) < 0)
            return fail(QStringLiteral("编码失败"));
        return drain();
    }

    // Writes out the packets the encoder has ready, which may be none at first, as it keeps some
    // samples back. Called after each frame and once more after the flush.
    bool drain() {
        int rc;
        while ((rc = avcodec_receive_packet(_codec.get(), _packet.get())) >= 0) {
            av_packet_rescale_ts(_packet.get(), _codec->time_base, _stream->time_base);
            _packet->stream_index = _stream->index;
            rc = av_interleaved_write_frame(_out.ctx, _packet.get());
            if (rc < 0)
                return fail(QStringLiteral("写入录音失败: ") + avError(rc));
        }
        // EAGAIN means the encoder wants more input and EOF that it has been flushed; both are the
        // normal way out of the loop.
        return rc == AVERROR(EAGAIN) || rc == AVERROR_EOF || fail(QStringLiteral("编码失败"));
    }

    Output _out;
    Codec _codec;
    // Owned by the muxer context in _out, so it is not freed here.
    AVStream* _stream = nullptr;
    SwrContext* _swr = nullptr;
    AVAudioFifo* _fifo = nullptr;
    Frame _frame;
    Packet _packet;
    int _channels = 2;
    int64_t _nextPts = 0;
    QString _error;
};

MediaResult<std::shared_ptr<AudioFileEncoder>>
FfmpegMediaTools::aacFileEncoder(const QString& path, const AudioEncoding& encoding) {
    using R = MediaResult<std::shared_ptr<AudioFileEncoder>>;
    auto encoder = std::make_shared<FfmpegAacEncoder>();
    // On failure the encoder is destroyed on return, and its Output removes the file if it had
    // been opened.
    if (QString why = encoder->open(path, encoding); !why.isEmpty())
        return R::failed(why);
    return R::ok(std::move(encoder));
}

} // namespace

} // namespace kavri

extern "C" Q_DECL_EXPORT kavri::MediaTools* kavriCreateMediaTools() {
    // FFmpeg's notes on guessed formats and encoder statistics are not ours to log.
    av_log_set_level(AV_LOG_ERROR);
    // C linkage keeps the exported name plain, so it can be looked up in the library by name. Each
    // call makes a new object.
    return new kavri::FfmpegMediaTools();
}
