// The FFmpeg media tools on a real clip made by the test itself.
#include "kavri_app/platform/media_tools.h"
#include "plugins/media_tools/ffmpeg_media_tools.h"
#include "support/test_clip.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

using namespace kavri;
using namespace kavri::testing;

namespace {

// One clip and one tools object serve all tests of the suite, so a test must not alter the clip;
// the files a test writes go into the same directory under names of their own.
class MediaToolsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir = new QTemporaryDir();
        clip = dir->filePath("clip.mp4");
        // writeTestClip answers with an empty string on success; comparing the text puts its
        // message into the failure output.
        ASSERT_EQ(writeTestClip(clip), QString());
        tools.reset(kavriCreateMediaTools());
    }
    static void TearDownTestSuite() {
        // Deleting the QTemporaryDir removes the files in it, so the tools that read them go
        // first.
        tools.reset();
        delete dir;
    }
    static inline QTemporaryDir* dir = nullptr;
    static inline QString clip;
    static inline std::unique_ptr<MediaTools> tools;
};

TEST_F(MediaToolsTest, ProbesTheClip) {
    const auto info = tools->probe(clip);
    ASSERT_TRUE(info) << info.error.toStdString();
    EXPECT_NEAR(info.value->durationMs, 10'000, 60);
    EXPECT_TRUE(info.value->hasVideo);
    EXPECT_EQ(info.value->width, 160);
    EXPECT_EQ(info.value->height, 96);
    EXPECT_NEAR(info.value->frameRate, 25, 0.2);
    EXPECT_TRUE(info.value->hasAudio);
    EXPECT_EQ(info.value->audioCodec, "aac");
    EXPECT_EQ(info.value->sampleRate, 44100);
    EXPECT_EQ(info.value->channels, 2);
    EXPECT_TRUE(info.value->format.contains("mp4"));

    const auto missing = tools->probe(dir->filePath("nothing.mp4"));
    EXPECT_FALSE(missing);
    EXPECT_FALSE(missing.error.isEmpty());
}

// The strip's times for eight thumbnails of a 10 s clip: the frame shown at each time, and
// the last frame at the very end.
TEST_F(MediaToolsTest, ThumbnailsShowTheFrameAtTheirTime) {
    for (int i = 1; i <= 8; ++i) {
        const qint64 t = 10'000 / 8 * i;
        const auto jpeg = tools->thumbnailJpeg(clip, t, 50, 75);
        ASSERT_TRUE(jpeg) << jpeg.error.toStdString();
        const QImage image = QImage::fromData(*jpeg.value, "JPEG");
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.height(), 50);
        EXPECT_EQ(image.width(), 83); // 160 × 50 / 96, shape kept
        // At 1250 ms the product is 31.25, cut down to frame 31. At 10000 ms it is 250, one past
        // the last of the 250 frames counted from 0, hence the cap at 249.
        const int expected = std::min<int>(int(t * 25 / 1000), 249);
        EXPECT_EQ(frameNumberIn(*jpeg.value), expected) << "at " << t << " ms";
    }
    // Never scaled up.
    const auto full = tools->thumbnailJpeg(clip, 0, 500, 75);
    ASSERT_TRUE(full);
    EXPECT_EQ(QImage::fromData(*full.value).height(), 96);
    EXPECT_EQ(frameNumberIn(*full.value), 0);
}

TEST_F(MediaToolsTest, CutsByStreamCopyFromTheKeyframeAtOrBeforeTheStart) {
    struct Case {
        qint64 start, end, keptStart;
    };
    // A stream copy has to begin at a keyframe to be decodable. The clip has one per second, so a
    // start of 2500 falls back to 2000 and the cut lasts 4000 ms instead of 3500.
    for (const Case c : {Case{2000, 6000, 2000}, Case{2500, 6000, 2000}}) {
        const QString out = dir->filePath(QString("cut_%1.mp4").arg(c.start));
        const auto cut = tools->cut(clip, out, c.start, c.end);
        ASSERT_TRUE(cut) << cut.error.toStdString();
        EXPECT_EQ(cut.value->keptStartMs, c.keptStart);
        const auto info = tools->probe(out);
        ASSERT_TRUE(info) << info.error.toStdString();
        // From the keyframe to the end, within one keyframe interval (1 s) of the asked stretch.
        EXPECT_NEAR(info.value->durationMs, c.end - c.keptStart, 100) << c.start;
        EXPECT_LE(std::abs(info.value->durationMs - (c.end - c.start)), 1000);
        EXPECT_TRUE(info.value->hasVideo);
        EXPECT_EQ(info.value->videoCodec, tools->probe(clip).value->videoCodec); // copied, not re-encoded
        EXPECT_TRUE(info.value->hasAudio);
        EXPECT_EQ(info.value->channels, 2);
        // Timestamps start from zero: the first frame is the keyframe's.
        const auto first = tools->thumbnailJpeg(out, 0, 96, 90);
        ASSERT_TRUE(first);
        // Frame 50 in both cases. The number is read from the picture, so it tells which frame was
        // copied whatever the timestamps say.
        EXPECT_EQ(frameNumberIn(*first.value), int(c.keptStart * 25 / 1000));
    }
}

TEST_F(MediaToolsTest, AFailedCutLeavesNoFile) {
    const QString junk = dir->filePath("junk.mp4");
    QFile f(junk);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(4096, 'x'));
    // Closing flushes the bytes, so the cut below reads a full 4096-byte file that holds no media.
    f.close();
    const QString out = dir->filePath("junk_cut.mp4");
    EXPECT_FALSE(tools->cut(junk, out, 0, 1000));
    // A good clip with an empty stretch, start equal to end, has to fail too.
    EXPECT_FALSE(tools->cut(clip, out, 3000, 3000));
    EXPECT_FALSE(QFile::exists(out));
}

TEST_F(MediaToolsTest, EncodesPcmToAacLcInM4a) {
    const QString path = dir->filePath("voice.m4a");
    AudioEncoding enc; // 44.1 kHz stereo, 128 kbit/s
    auto made = tools->aacFileEncoder(path, enc);
    ASSERT_TRUE(made) << made.error.toStdString();
    auto encoder = *made.value;
    // 2.5 s of a tone in chunks of 100 ms, as a capture device hands them over.
    qint64 sample = 0;
    for (int chunk = 0; chunk < 25; ++chunk) {
        // 100 ms at 44100 Hz: 4410 samples × 2 channels × 2 bytes = 17640 bytes. The loop below
        // fills left and right of each sample, so no byte stays uninitialized, and the sample
        // counter runs on across chunks to keep the tone continuous.
        QByteArray pcm(4410 * 2 * 2, Qt::Uninitialized);
        auto* s = reinterpret_cast<qint16*>(pcm.data());
        for (int i = 0; i < 4410; ++i, ++sample)
            s[2 * i] = s[2 * i + 1] = qint16(8000 * std::sin(2 * M_PI * 440 * double(sample) / 44100));
        ASSERT_TRUE(encoder->write(pcm));
    }
    // This has to come before the probe: an MP4-type file cannot be read without its index, which
    // is completed when writing ends.
    ASSERT_TRUE(encoder->finish()) << encoder->error().toStdString();
    const auto info = tools->probe(path);
    ASSERT_TRUE(info) << info.error.toStdString();
    EXPECT_FALSE(info.value->hasVideo);
    EXPECT_EQ(info.value->audioCodec, "aac");
    EXPECT_EQ(info.value->audioProfile, "LC");
    EXPECT_EQ(info.value->sampleRate, 44100);
    EXPECT_EQ(info.value->channels, 2);
    // 110250 samples fill 107.7 AAC frames of 1024, so the last one is padded and 108 frames last
    // about 2508 ms; the tolerance leaves room for that.
    EXPECT_NEAR(info.value->durationMs, 2500, 50);
}

} // namespace
