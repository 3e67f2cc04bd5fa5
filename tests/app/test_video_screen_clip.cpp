// The video post's player on a real clip through the desktop's players: it opens the clip,
// plays it and paints its pictures on a plain widget (no GL needed).
#include "kavri_app/component/video_screen_view.h"
#include "kavri_app/component/video_surface.h"
#include "kavri_app/desktop/platform/desktop_video_players.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "support/local_service_fixture.h"
#include "support/test_clip.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kavri;

TEST(VideoScreenClip, PlaysARealClipAndPaintsItsPictures) {
    QTemporaryDir dir;
    const QString clip = dir.filePath("clip.mp4");
    kavri::testing::TestClip spec;
    spec.durationMs = 2000;
    ASSERT_EQ(kavri::testing::writeTestClip(clip, spec), QString());

    di().remove<VideoPlayers>();
    di().put<VideoPlayers>(std::make_unique<DesktopVideoPlayers>(), {}, true);
    {
        VideoScreenView view(clip, false);
        view.resize(320, 480);
        view.show();
        ASSERT_TRUE(kavri::testing::waitUntil([&] { return view.player()->value().playing; }, 10000))
            << view.player()->value().error.toStdString();
        EXPECT_TRUE(view.player()->value().looping);
        ASSERT_TRUE(
            kavri::testing::waitUntil([&] { return !view.surface()->pictureRect().isEmpty(); }, 10000));
        // 160 × 96 fitted into 320 wide: 192 high, centred.
        EXPECT_EQ(view.surface()->pictureRect(), QRectF(0, 144, 320, 192));
        const QImage shot = view.grab().toImage();
        QDir().mkpath(KAVRI_TEST_OUTPUT_DIR);
        shot.save(KAVRI_TEST_OUTPUT_DIR "/video_screen_clip.png");
        EXPECT_EQ(shot.pixelColor(160, 20), QColor(Qt::black));
        view.togglePlayback();
        EXPECT_TRUE(kavri::testing::waitUntil([&] { return !view.player()->value().playing; }, 5000));
    }
    di().remove<VideoPlayers>();
}

// A post carries its video as a stored path on the image host: the viewer plays it from there
// (the local service answers every seeded video address with a real clip), with or without a
// sound output on the machine.
TEST(VideoScreenClip, APostsStoredVideoPathPlaysFromTheImageHost) {
    kavri::testing::LocalService service;
    service.exportAddresses();
    di().remove<VideoPlayers>();
    di().put<VideoPlayers>(std::make_unique<DesktopVideoPlayers>(), {}, true);
    {
        VideoScreenView view(QStringLiteral("video/20515.mp4"), false);
        view.resize(320, 480);
        view.show();
        EXPECT_EQ(view.player()->source().toString(), service.imageHost() + "video/20515.mp4");
        ASSERT_TRUE(kavri::testing::waitUntil([&] { return view.player()->value().playing; }, 10000))
            << view.player()->value().error.toStdString();
        ASSERT_TRUE(
            kavri::testing::waitUntil([&] { return !view.surface()->pictureRect().isEmpty(); }, 10000));
        EXPECT_FALSE(view.player()->currentFrame().isNull());
    }
    di().remove<VideoPlayers>();
}
