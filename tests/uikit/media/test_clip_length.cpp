// A voice clip's length read from the clip itself, with real files written by FFmpeg and players
// that never open a clip, as on a machine without a sound output.
#include "kavri_app/component/widgets/comment_audio.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/platform/media_tools.h"
#include "kavri_app/utils/image/background_worker.h"
#include "kavri_app/utils/media/clip_length.h"
#include "plugins/media_tools/ffmpeg_media_tools.h"
#include "support/await.h"
#include "support/local_service_fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <cmath>
#include <gtest/gtest.h>

using namespace kavri;
using namespace kavri::testing;

namespace {

constexpr int kToneRate = 44100;

// `ms` of a soft 440 Hz tone as AAC-LC in an .m4a file, the way a voice clip is kept.
QString writeTone(const QString& path, qint64 ms) {
    std::unique_ptr<MediaTools> tools(kavriCreateMediaTools());
    auto made = tools->aacFileEncoder(path, AudioEncoding{kToneRate, 1, 64000});
    if (!made)
        return made.error;
    std::shared_ptr<AudioFileEncoder> encoder = *made.value;
    const qint64 frames = ms * kToneRate / 1000;
    QByteArray pcm(int(frames * 2), Qt::Uninitialized);
    auto* s = reinterpret_cast<qint16*>(pcm.data());
    for (qint64 i = 0; i < frames; ++i)
        s[i] = qint16(4000 * std::sin(2 * M_PI * 440 * double(i) / kToneRate));
    if (!encoder->write(pcm) || !encoder->finish())
        return encoder->error();
    return {};
}

class ClipLength : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(service.isRunning());
        service.exportAddresses();
        service.reset();
        forgetClipLengths();
        di().put<MediaTools>(std::unique_ptr<MediaTools>(kavriCreateMediaTools()));
        ASSERT_TRUE(dir.isValid());
        four = dir.filePath(QStringLiteral("voice_4s.m4a"));
        ASSERT_EQ(writeTone(four, 4'000), QString());
    }
    // A clip's length is read in the background with this fixture's media tools: the job ends
    // before they go.
    void TearDown() override {
        waitUntil([] { return backgroundJobsInFlight() == 0; });
        di().remove<MediaTools>();
        forgetClipLengths();
    }
    int clipFetches() {
        int n = 0;
        for (const QVariant& r : service.requests())
            n += r.toMap().value(QStringLiteral("path")).toString().startsWith(QLatin1String("/img/voice/"));
        return n;
    }
    std::optional<qint64> lengthOf(const QString& address) { return await(clipLengthMs(address)); }

    LocalService service;
    QTemporaryDir dir;
    QString four;
};

} // namespace

// Wherever the clip lies, its length is the file's own: a local file by its path or its "file:"
// address, a clip on the image host (the seeded voice clip, eight seconds) by its stored path or
// its whole address. What cannot be read has no length: no file, no audio, an address elsewhere.
TEST_F(ClipLength, IsReadFromTheClipWhereverItLies) {
    QFile text(dir.filePath(QStringLiteral("notes.m4a")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a clip at all");
    text.close();
    struct Case {
        const char* name;
        QString address;
        std::optional<int> seconds;
    };
    const Case cases[] = {
        {"a local path", four, 4},
        {"a file: address", QUrl::fromLocalFile(four).toString(), 4},
        {"a stored path on the image host", QStringLiteral("voice/21014.m4a"), 8},
        {"a whole address on the image host", service.imageHost() + QStringLiteral("voice/60005.m4a"), 8},
        {"a missing file", dir.filePath(QStringLiteral("gone.m4a")), std::nullopt},
        {"a file that is no clip", text.fileName(), std::nullopt},
        {"a missing clip on the image host", QStringLiteral("upload/none.m4a"), std::nullopt},
        {"an address on another host", QStringLiteral("https://cdn.example/a.m4a"), std::nullopt},
        {"nothing", QString(), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<qint64> ms = lengthOf(c.address);
        if (!c.seconds) {
            EXPECT_FALSE(ms.has_value());
            continue;
        }
        ASSERT_TRUE(ms.has_value());
        EXPECT_NEAR(double(*ms), *c.seconds * 1000.0, 150.0);
    }
}

// A clip on the image host is fetched once for its length, however many tiles show it; without
// media tools it is not fetched at all.
TEST_F(ClipLength, AClipIsFetchedOnceAndNotAtAllWithoutTools) {
    const QString clip = QStringLiteral("voice/21014.m4a");
    ASSERT_TRUE(lengthOf(clip).has_value());
    ASSERT_TRUE(lengthOf(clip).has_value());
    EXPECT_EQ(clipFetches(), 1);
    forgetClipLengths();
    ASSERT_TRUE(waitUntil([] { return backgroundJobsInFlight() == 0; }));
    di().remove<MediaTools>();
    service.reset();
    EXPECT_FALSE(lengthOf(clip).has_value());
    EXPECT_EQ(clipFetches(), 0);
}

// A voice tile whose player never opens its clip reads the clip's own length, not 0″: a post's
// clip on the image host and a local file alike.
TEST_F(ClipLength, AVoiceTileWithAPlayerThatNeverOpensItsClipReadsTheClipsLength) {
    struct Case {
        const char* name;
        QString address;
        const char* seconds;
    };
    const Case cases[] = {
        {"a local file", QUrl::fromLocalFile(four).toString(), "4"},
        {"a post's clip", service.imageHost() + QStringLiteral("voice/21014.m4a"), "8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CommentAudio tile(c.address);
        ASSERT_TRUE(waitUntil([&] { return tile.durationText() != QLatin1String("0"); }));
        EXPECT_EQ(tile.durationText(), QLatin1String(c.seconds));
    }
}
