// The media libraries beside the program: loaded on first use, working on a real clip.
#include "kavri_app/desktop/platform/desktop_media_tools.h"
#include "kavri_app/desktop/platform/desktop_video_players.h"
#include "support/await.h"
#include "support/local_service_fixture.h"
#include "support/log_capture.h"
#include "support/test_clip.h"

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
