/*
 * Encodes a numbered test clip with FFmpeg's libraries and reads a frame's number back from a
 * picture of it. writeTestClip paints a frame with drawFrame, converts it to YUV and sends it to
 * the video encoder; Writer::drain then moves the finished packets into the container. Sound is
 * encoded in the same loop, up to the end of the current frame, so both streams advance together.
 * The encoders must be opened before their streams are described, and the header written before
 * the first packet. frameNumberIn samples the blocks drawFrame painted, so the two must agree on
 * kBits and on where the blocks lie.
 */
#include "support/test_clip.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <cmath>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

namespace kavri::testing {

namespace {

// Twelve bits hold the numbers 0 to 4095. A higher frame number loses its upper bits in the
// blocks, so frame 4096 would read back as 0.
constexpr int kBits = 12;

QImage drawFrame(int number, int width, int height, bool noise) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(40, 90, 160));
    if (noise) {
        // Seeded by the frame number: the grain changes from frame to frame, which costs the
        // encoder bits, yet a given frame has the same grain in every run.
        QRandomGenerator random(quint32(number + 1));
        for (int y = 0; y < height; ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < width; ++x)
                line[x] = qRgb(int(random.bounded(256)), 90, 160);
        }
    }
    // Painted after the grain, so the blocks cover it and the lower half stays pure black and
    // white for frameNumberIn.
    QPainter p(&image);
    p.setPen(Qt::white);
    QFont font = p.font();
    font.setPixelSize(height / 3);
    p.setFont(font);
    p.drawText(QRect(0, 0, width, height / 2), Qt::AlignCenter, QString::number(number));
    for (int b = 0; b < kBits; ++b) {
        // Highest bit first: number 5 is 000000000101, so blocks 9 and 11 are white and the others
        // black.
        const bool on = (number >> (kBits - 1 - b)) & 1;
        // The right edge is computed as the next block's left edge, so rounding leaves no gap. At
        // width 160 the first blocks span 0 to 13, 13 to 26 and 26 to 40.
        const int left = b * width / kBits;
        p.fillRect(QRect(left, height / 2, (b + 1) * width / kBits - left, height / 2),
                   on ? Qt::white : Qt::black);
    }
    return image;
}

// Owns the FFmpeg objects of one clip, so that writeTestClip can return at any step. The two
// streams belong to fmt and go with it; they are not freed on their own.
struct Writer {
    AVFormatContext* fmt = nullptr;
    AVCodecContext* video = nullptr;
    AVCodecContext* audio = nullptr;
    AVStream* vs = nullptr;
    AVStream* as = nullptr;
    AVPacket* pkt = av_packet_alloc();
    ~Writer() {
        avcodec_free_context(&video);
        avcodec_free_context(&audio);
        if (fmt) {
            // Freeing the format context does not close its file, so the file is closed first.
            if (fmt->pb)
                avio_closep(&fmt->pb);
            avformat_free_context(fmt);
        }
        av_packet_free(&pkt);
    }
    // Moves the packets the encoder has ready into the container. Returns 0 once the encoder wants
    // more input or is fully flushed, else the negative FFmpeg error.
    int drain(AVCodecContext* c, AVStream* s) {
        int rc;
        while ((rc = avcodec_receive_packet(c, pkt)) >= 0) {
            // Without a duration the container's edit list ends before the last frame.
            if (pkt->duration == 0 && c->codec_type == AVMEDIA_TYPE_VIDEO)
                pkt->duration = 1;
            // Comes after the duration is set, because that 1 counts encoder ticks. With 25 fps
            // and a stream time base of 1/12800 it becomes 512.
            av_packet_rescale_ts(pkt, c->time_base, s->time_base);
            pkt->stream_index = s->index;
            // Takes over the packet's data and leaves pkt blank, so the loop can reuse it without
            // an unref.
            if ((rc = av_interleaved_write_frame(fmt, pkt)) < 0)
                return rc;
        }
        return rc == AVERROR(EAGAIN) || rc == AVERROR_EOF ? 0 : rc;
    }
};

} // namespace

QString writeTestClip(const QString& path, const TestClip& clip) {
    av_log_set_level(AV_LOG_ERROR); // the encoders' statistics
    Writer w;
    const QByteArray name = QFile::encodeName(path);
    // The muxer is guessed from the file name.
    if (avformat_alloc_output_context2(&w.fmt, nullptr, nullptr, name.constData()) < 0)
        return "no container for " + path;
    // H.264 when FFmpeg has it (the usual case), else its own MPEG-4 Part 2 encoder.
    const AVCodec* mpeg4 = avcodec_find_encoder_by_name("libx264");
    // The variable keeps this name for either encoder; the settings below apply to both.
    if (!mpeg4)
        mpeg4 = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    w.video = avcodec_alloc_context3(mpeg4);
    w.video->width = clip.width;
    w.video->height = clip.height;
    w.video->pix_fmt = AV_PIX_FMT_YUV420P;
    // One tick per frame, so a frame's pts is simply its index.
    w.video->time_base = AVRational{1, clip.fps};
    w.video->framerate = AVRational{clip.fps, 1};
    w.video->gop_size = clip.keyframeEvery;
    // Without B-frames packets leave the encoder in display order.
    w.video->max_b_frames = 0;
    w.video->bit_rate = clip.videoBitRate;
    // Some containers, MP4 among them, keep the codec's set-up data in their header. The flag has
    // to be set before the encoder is opened.
    if (w.fmt->oformat->flags & AVFMT_GLOBALHEADER)
        w.video->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    AVDictionary* options = nullptr;
    // These are libx264 options. An encoder that does not know them leaves them in the dictionary
    // without failing, so the fallback opens with the same call.
    av_dict_set(&options, "preset", "ultrafast", 0);
    av_dict_set(&options, "tune", "zerolatency", 0);
    const int opened = avcodec_open2(w.video, mpeg4, &options);
    av_dict_free(&options);
    if (opened < 0)
        return "mpeg4 encoder";
    w.vs = avformat_new_stream(w.fmt, nullptr);
    avcodec_parameters_from_context(w.vs->codecpar, w.video);
    // Only a wish: avformat_write_header may pick another time base, which is why drain reads the
    // stream's own value for each packet.
    w.vs->time_base = w.video->time_base;

    if (clip.audio) {
        const AVCodec* aac = avcodec_find_encoder(AV_CODEC_ID_AAC);
        w.audio = avcodec_alloc_context3(aac);
        w.audio->sample_fmt = AV_SAMPLE_FMT_FLTP;
        w.audio->sample_rate = 44100;
        av_channel_layout_default(&w.audio->ch_layout, 2);
        w.audio->bit_rate = 128000;
        // Counted in samples, so the pts of a sound frame is the number of samples before it.
        w.audio->time_base = AVRational{1, 44100};
        if (w.fmt->oformat->flags & AVFMT_GLOBALHEADER)
            w.audio->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        if (avcodec_open2(w.audio, aac, nullptr) < 0)
            return "aac encoder";
        w.as = avformat_new_stream(w.fmt, nullptr);
        avcodec_parameters_from_context(w.as->codecpar, w.audio);
        w.as->time_base = w.audio->time_base;
    }
    if (avio_open(&w.fmt->pb, name.constData(), AVIO_FLAG_WRITE) < 0)
        return "cannot write " + path;
    if (avformat_write_header(w.fmt, nullptr) < 0)
        return "header";

    SwsContext* sws = sws_getContext(clip.width, clip.height, AV_PIX_FMT_RGB32, clip.width, clip.height,
                                     AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr);
    AVFrame* frame = av_frame_alloc();
    frame->format = AV_PIX_FMT_YUV420P;
    frame->width = clip.width;
    frame->height = clip.height;
    av_frame_get_buffer(frame, 0);
    AVFrame* sound = av_frame_alloc();
    // Whole frames only: 10000 ms at 25 fps gives 250, and 990 ms gives 24. The 64-bit product
    // keeps long clips from overflowing.
    const int frames = int(qint64(clip.durationMs) * clip.fps / 1000);
    const qint64 totalSamples = qint64(clip.durationMs) * 44100 / 1000;
    qint64 samplesDone = 0;
    QString failure;
    for (int i = 0; i < frames && failure.isEmpty(); ++i) {
        const QImage image = drawFrame(i, clip.width, clip.height, clip.noise);
        const uint8_t* src[1] = {image.constBits()};
        const int srcStride[1] = {int(image.bytesPerLine())};
        // The encoder may still hold the last picture's buffer; this gives the frame a new one in
        // that case instead of painting over it.
        av_frame_make_writable(frame);
        sws_scale(sws, src, srcStride, 0, clip.height, frame->data, frame->linesize);
        frame->pts = i;
        if (avcodec_send_frame(w.video, frame) < 0 || w.drain(w.video, w.vs) < 0)
            failure = "video frame";
        // Audio up to the end of this frame.
        const qint64 audioUntil = std::min(totalSamples, qint64(i + 1) * 44100 / clip.fps);
        // Sends whole encoder frames only. With 1024 samples each at 25 fps, video frame 0 allows
        // 1764 samples and gets one, frame 1 allows 3528 and brings the total to three. A
        // remainder shorter than one frame at the end is left out.
        while (w.audio && failure.isEmpty() && samplesDone + w.audio->frame_size <= audioUntil) {
            // Unref also resets the format, rate and layout, so they are set again before the new
            // buffer is asked for.
            av_frame_unref(sound);
            sound->nb_samples = w.audio->frame_size;
            sound->format = AV_SAMPLE_FMT_FLTP;
            sound->sample_rate = 44100;
            av_channel_layout_copy(&sound->ch_layout, &w.audio->ch_layout);
            av_frame_get_buffer(sound, 0);
            // Planar float has one plane per channel. The phase runs on from samplesDone, so the
            // tone has no jump between frames.
            for (int c = 0; c < 2; ++c) {
                auto* data = reinterpret_cast<float*>(sound->data[c]);
                for (int s = 0; s < sound->nb_samples; ++s)
                    data[s] = 0.3f * std::sin(2 * M_PI * 440 * double(samplesDone + s) / 44100);
            }
            sound->pts = samplesDone;
            samplesDone += sound->nb_samples;
            if (avcodec_send_frame(w.audio, sound) < 0 || w.drain(w.audio, w.as) < 0)
                failure = "audio frame";
        }
    }
    // Freed before the failure is looked at, because Writer does not own these three.
    av_frame_free(&frame);
    av_frame_free(&sound);
    sws_freeContext(sws);
    if (!failure.isEmpty())
        return failure;
    // A null frame tells the encoder that no more input comes; drain then collects what it still
    // held. Both encoders are flushed before the trailer closes the container.
    avcodec_send_frame(w.video, nullptr);
    w.drain(w.video, w.vs);
    if (w.audio) {
        avcodec_send_frame(w.audio, nullptr);
        w.drain(w.audio, w.as);
    }
    if (av_write_trailer(w.fmt) < 0)
        return "trailer";
    return {};
}

// Gives -1 only for data that does not decode as an image. A picture of something else still
// yields a number from 0 to 4095.
int frameNumberIn(const QByteArray& encodedImage) {
    QImage image = QImage::fromData(encodedImage);
    if (image.isNull())
        return -1;
    // The blocks fill the lower half, so three quarters down is their middle.
    const int y = image.height() * 3 / 4;
    int number = 0;
    for (int b = 0; b < kBits; ++b) {
        // Samples the centre of block b in proportion to the width, so a scaled picture reads the
        // same: at width 160, x is 6 for block 0 and 20 for block 1. The middle threshold allows
        // for the grey shifts of lossy compression.
        const int gray = qGray(image.pixel((2 * b + 1) * image.width() / (2 * kBits), y));
        number = (number << 1) | (gray > 128 ? 1 : 0);
    }
    return number;
}

} // namespace kavri::testing
