#include "kavri_app/component/video_screen_view.h"
#include "kavri_app/component/video_surface.h"
#include "kavri_app/component/viewer_action_sheet.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "support/fake_video_player.h"
#include "support/local_service_fixture.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QPainter>
#include <gtest/gtest.h>

using namespace kavri;
using namespace kavri::testing;

namespace {

void click(QWidget* w, Qt::MouseButton button = Qt::LeftButton) {
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), button, button, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), button, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

class VideoScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto owned = std::make_unique<FakeVideoPlayers>();
        players = owned.get();
        di().remove<VideoPlayers>();
        di().put<VideoPlayers>(std::move(owned), {}, true);
    }
    void TearDown() override { di().remove<VideoPlayers>(); }
    FakeVideoPlayers* players = nullptr;
};

} // namespace

TEST_F(VideoScreenTest, PlaysInALoopAndAClickTogglesPlayback) {
    VideoScreenView view(QStringLiteral("http://127.0.0.1:1/v.mp4"), false);
    view.resize(360, 640);
    ASSERT_TRUE(players->last);
    FakeVideoPlayer* player = players->last;
    EXPECT_EQ(player->source(), QUrl(QStringLiteral("http://127.0.0.1:1/v.mp4")));
    ASSERT_TRUE(waitUntil([&] { return player->value().playing; }));
    EXPECT_TRUE(player->value().looping); // the end starts it again

    click(&view);
    EXPECT_FALSE(player->value().playing);
    click(&view);
    EXPECT_TRUE(player->value().playing);
    // Downloading not allowed: no menu, by long press or right button.
    EXPECT_EQ(view.openMenu(), nullptr);
    click(&view, Qt::RightButton);
    EXPECT_TRUE(view.findChildren<ViewerActionSheet*>().isEmpty());
}

TEST_F(VideoScreenTest, DownloadRowSavesTheAddressAndAClosedPageReleasesItsPlayer) {
    QStringList saved;
    QPointer<FakeVideoPlayer> player;
    {
        VideoScreenView view(QStringLiteral("http://127.0.0.1:1/v.mp4"), true);
        view.resize(360, 640);
        view.setSaver([&](const QString& url) { saved << url; });
        player = players->last;
        ViewerActionSheet* sheet = view.openMenu();
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->labels(), QStringList({"下载视频", "取消"}));
        EXPECT_TRUE(sheet->trigger(QStringLiteral("下载视频")));
        EXPECT_EQ(saved, QStringList{"http://127.0.0.1:1/v.mp4"});
    }
    EXPECT_FALSE(player); // released with the page
}

TEST_F(VideoScreenTest, AnUnplayableVideoStaysBlackWhileClicksAndTheMenuWork) {
    players->opens = false;
    VideoScreenView view(QStringLiteral("http://127.0.0.1:1/broken.mp4"), true);
    view.resize(200, 300);
    FakeVideoPlayer* player = players->last;
    ASSERT_TRUE(waitUntil([&] { return !player->value().error.isEmpty(); }));
    click(&view);
    EXPECT_FALSE(player->value().playing);
    EXPECT_NE(view.openMenu(), nullptr);
    const QImage shot = view.grab().toImage();
    EXPECT_EQ(shot.pixelColor(100, 150), QColor(Qt::black));
}

TEST_F(VideoScreenTest, FramesArePaintedFittedOnBlack) {
    VideoScreenView view(QStringLiteral("/tmp/clip.mp4"), false);
    view.resize(300, 600);
    view.show();
    FakeVideoPlayer* player = players->last;
    EXPECT_EQ(player->source(), QUrl::fromLocalFile(QStringLiteral("/tmp/clip.mp4")));
    QImage frame(160, 90, QImage::Format_RGB32);
    frame.fill(QColor(200, 40, 40));
    QPainter(&frame).fillRect(0, 0, 80, 90, QColor(40, 40, 200));
    player->frame = frame;
    Q_EMIT player->frameChanged();
    EXPECT_EQ(view.surface()->pictureRect(), QRectF(0, 300 - 84.375, 300, 168.75));
    const QImage shot = view.grab().toImage();
    QDir().mkpath(QStringLiteral(KAVRI_TEST_OUTPUT_DIR));
    shot.save(QStringLiteral(KAVRI_TEST_OUTPUT_DIR "/video_screen.png"));
    EXPECT_EQ(shot.pixelColor(150, 50), QColor(Qt::black));
    EXPECT_EQ(shot.pixelColor(50, 300), QColor(40, 40, 200));
    EXPECT_EQ(shot.pixelColor(250, 300), QColor(200, 40, 40));
}
