// The media libraries beside the program: loaded on first use, working on a real clip.
#include "kavri_app/desktop/platform/desktop_media_tools.h"
#include "kavri_app/desktop/platform/desktop_video_players.h"
#include "kavri_app/framework/core/errors.h"
#include "support/await.h"
#include "support/held_background_pool.h"
#include "support/local_service_fixture.h"
#include "support/log_capture.h"
#include "support/test_clip.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kavri;

TEST(MediaPlugins, MediaToolsLoadOnFirstUse) {
    QTemporaryDir dir;
    const QString clip = dir.filePath("clip.mp4");
    kavri::testing::TestClip spec;
    spec.durationMs = 3000;
    ASSERT_EQ(kavri::testing::writeTestClip(clip, spec), QString());

    DesktopMediaTools tools;
    const auto info = tools.probe(clip);
    ASSERT_TRUE(info) << info.error.toStdString();
    EXPECT_NEAR(info.value->durationMs, 3000, 60);

    DesktopMediaTools missing("/nonexistent/kavri_media_tools");
    const auto failed = missing.probe(clip);
    EXPECT_FALSE(failed);
    EXPECT_TRUE(failed.error.startsWith("媒体处理组件加载失败"));
}

// Whether sound is heard depends on the machine; the player must open the clip, report its
// length, play on and hand out pictures.
TEST(MediaPlugins, VideoPlayerOpensPlaysAndShowsFrames) {
    QTemporaryDir dir;
    const QString clip = dir.filePath("clip.mp4");
    kavri::testing::TestClip spec;
    spec.durationMs = 3000;
    ASSERT_EQ(kavri::testing::writeTestClip(clip, spec), QString());

    kavri::testing::LogCapture log;
    DesktopVideoPlayers players;
    auto player = players.create(QUrl::fromLocalFile(clip));
    ASSERT_TRUE(players.load());
    ASSERT_TRUE(kavri::testing::await(player->initialize())) << player->value().error.toStdString();
    EXPECT_TRUE(player->value().initialized);
    EXPECT_TRUE(kavri::testing::waitUntil([&] { return player->value().durationMs > 0; }, 5000));
    EXPECT_NEAR(player->value().durationMs, 3000, 100);
    player->setVolume(0);
    player->play();
    EXPECT_TRUE(kavri::testing::waitUntil([&] { return player->value().playing; }, 5000));
    EXPECT_TRUE(kavri::testing::waitUntil([&] { return !player->currentFrame().isNull(); }, 5000));
    player->pause();
    EXPECT_TRUE(kavri::testing::waitUntil([&] { return !player->value().playing; }, 5000));
    EXPECT_FALSE(log.contains("视频播放缺少 GStreamer 组件"));

    auto broken = players.create(QUrl::fromLocalFile(dir.filePath("nothing.mp4")));
    EXPECT_FALSE(kavri::testing::await(broken->initialize()));
    EXPECT_FALSE(broken->value().initialized);
}

// Where the program never ran, the media framework's first look at its parts scans every plugin
// and writes its registry first: a goods detail asking for its video player gets a stand-in at
// once, which takes the volume, looping, play and opening asked of it and hands them to the real
// player it gets once the library is ready off the UI thread. The background pool is held while
// the player is asked for, so a library loaded on the asking thread is seen whatever the load.
#ifdef __linux__
// Whether a library whose file name holds `name` is mapped into this process.
bool mapped(const char* name) {
    QFile maps("/proc/self/maps");
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(name);
}

// The preparation that runs in the background also makes Qt Multimedia's backend: the first
// player, made on the UI thread, loaded Qt's GStreamer media plugin from disk and started the
// device monitor there, a turn of 15-20 ms of a reader window's first second.
TEST(MediaPlugins, ThePreparationMakesQtsMediaBackendBeforeAnyPlayer) {
    if (!qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
        GTEST_SKIP() << "another media backend is chosen";
    kavri::testing::LogCapture log;
    DesktopVideoPlayers players;
    ASSERT_TRUE(players.load());
    if (log.contains("视频播放缺少 GStreamer 组件"))
        GTEST_SKIP() << "GStreamer's player elements are not installed";
    EXPECT_TRUE(mapped("libgstreamermediaplugin")) << "no player was made, yet the backend must be";
}
#endif

TEST(MediaPlugins, AVideoPlayerIsHandedOutWhileTheLibraryLoadsInTheBackground) {
    QTemporaryDir dir;
    const QString clip = dir.filePath("clip.mp4");
    kavri::testing::TestClip spec;
    spec.durationMs = 3000;
    ASSERT_EQ(kavri::testing::writeTestClip(clip, spec), QString());

    DesktopVideoPlayers players;
    kavri::testing::HeldBackgroundPool held;
    std::unique_ptr<VideoPlayer> player = players.create(QUrl::fromLocalFile(clip));
    std::unique_ptr<VideoPlayer> gone = players.create(QUrl::fromLocalFile(clip));
    auto* standIn = qobject_cast<DeferredVideoPlayer*>(player.get());
    ASSERT_TRUE(standIn);
    EXPECT_FALSE(players.ready()) << "create() loaded the library itself";
    player->setVolume(0);
    player->setLooping(true);
    bool opened = false, answered = false;
    auto open = [&]() -> QCoro::Task<void> {
        opened = co_await player->initialize();
        answered = true;
    };
    spawn(open());
    player->play();
    for (int pass = 0; pass < 5; ++pass)
        QCoreApplication::processEvents();
    EXPECT_FALSE(players.ready());
    EXPECT_EQ(standIn->real(), nullptr);
    EXPECT_FALSE(answered);
    EXPECT_EQ(player->value().volume, 0);
    EXPECT_TRUE(player->value().looping);
    EXPECT_EQ(player->source(), QUrl::fromLocalFile(clip));
    gone.reset(); // a stand-in that goes while it waits is passed over

    held.release();
    ASSERT_TRUE(kavri::testing::waitUntil([&] { return answered; }, 60000));
    ASSERT_TRUE(opened) << player->value().error.toStdString();
    ASSERT_NE(standIn->real(), nullptr);
    EXPECT_TRUE(player->value().initialized);
    EXPECT_EQ(player->value().volume, 0);
    EXPECT_TRUE(player->value().looping);
    EXPECT_TRUE(kavri::testing::waitUntil([&] { return player->value().playing; }, 5000));
    EXPECT_TRUE(kavri::testing::waitUntil([&] { return !player->currentFrame().isNull(); }, 5000));

    // Once the library is ready, a missing library's players fail to open with its reason.
    DesktopVideoPlayers missing(QStringLiteral("/nonexistent/kavri_audio_qt"));
    EXPECT_FALSE(missing.load());
    auto none = missing.create(QUrl::fromLocalFile(clip));
    EXPECT_FALSE(kavri::testing::await(none->initialize()));
    EXPECT_TRUE(none->value().error.startsWith(QStringLiteral("视频播放组件加载失败")));
}
