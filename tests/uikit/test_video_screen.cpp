#include "kavri_app/component/video_screen_view.h"
#include "kavri_app/component/video_surface.h"
#include "kavri_app/component/viewer_action_sheet.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/ui/navigator.h"
#include "kavri_app/platform/scheduler.h"
#include "kavri_app/theme/viewer_theme.h"
#include "support/fake_video_player.h"
#include "support/local_service_fixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>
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
    // A clip of this machine plays from its file (a path that is no file here is a stored path of
    // the image host).
    QTemporaryDir dir;
    const QString clip = dir.filePath("clip.mp4");
    QFile(clip).open(QIODevice::WriteOnly);
    VideoScreenView view(clip, false);
    view.resize(300, 600);
    view.show();
    FakeVideoPlayer* player = players->last;
    EXPECT_EQ(player->source(), QUrl::fromLocalFile(clip));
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

namespace {

// The viewer as the program opens it: a page of the navigator, in a shown window.
struct ViewerInNavigator {
    ViewerInNavigator() {
        RouteTable table;
        table.add(
            {"/home", [](const RouteInfo&) -> QWidget* { return new QWidget; }, {}, {}, EmbedKind::None, {}});
        nav = std::make_unique<Navigator>(table);
        window.resize(360, 640);
        auto* box = new QVBoxLayout(&window);
        box->setContentsMargins(0, 0, 0, 0);
        box->addWidget(nav->view());
        nav->toNamed("/home");
        nav->toPage("VideoScreenView", [this] {
            view = new VideoScreenView(QStringLiteral("http://127.0.0.1:1/v.mp4"), true);
            return view;
        });
        window.show();
        QApplication::setActiveWindow(&window);
    }
    ViewerActionSheet* sheet() const {
        const auto sheets = view ? view->findChildren<ViewerActionSheet*>() : QList<ViewerActionSheet*>();
        for (ViewerActionSheet* s : sheets)
            if (s->isVisible())
                return s;
        return nullptr;
    }
    // Where the sheet's row with this label lies, in the window.
    QPoint rowAt(ViewerActionSheet* s, int fromBottom) const {
        const int y = s->height() - viewer::sheetRowHeight / 2 -
                      (fromBottom > 0 ? viewer::sheetBandHeight + fromBottom * viewer::sheetRowHeight : 0);
        return s->mapTo(&window, QPoint(s->width() / 2, y));
    }
    QWidget window;
    std::unique_ptr<Navigator> nav;
    QPointer<VideoScreenView> view;
};

} // namespace

TEST_F(VideoScreenTest, TheSheetOwnsItsPressesReleasesAndTheBackKey) {
    ViewerInNavigator v;
    ASSERT_TRUE(v.view);
    QWindow* w = v.window.windowHandle();
    ASSERT_NE(w, nullptr);
    const QPoint middle = v.view->mapTo(&v.window, v.view->rect().center());
    // A long press on the page opens the sheet; the release that ends it is no tap on the sheet.
    QTest::mousePress(w, Qt::LeftButton, {}, middle);
    ASSERT_TRUE(waitUntil([&] { return v.sheet() != nullptr; }, 3000));
    QTest::mouseRelease(w, Qt::LeftButton, {}, middle);
    ASSERT_NE(v.sheet(), nullptr) << "the long press's own release keeps the sheet";

    // "取消" and a tap beside the panel each close it, and the page beneath starts no long press
    // of its own: the sheet does not come back.
    const struct {
        const char* what;
        bool onCancel;
    } taps[] = {{"取消", true}, {"beside the panel", false}};
    for (const auto& tap : taps) {
        if (!v.sheet())
            v.view->openMenu();
        ViewerActionSheet* s = v.sheet();
        ASSERT_NE(s, nullptr) << tap.what;
        const QPoint at = tap.onCancel ? v.rowAt(s, 0) : s->mapTo(&v.window, QPoint(s->width() / 2, 40));
        QTest::mousePress(w, Qt::LeftButton, {}, at);
        QTest::mouseRelease(w, Qt::LeftButton, {}, at);
        ASSERT_TRUE(waitUntil([&] { return v.sheet() == nullptr; })) << tap.what;
        EXPECT_FALSE(waitUntil([&] { return v.sheet() != nullptr; }, kLongPressMs + 300))
            << tap.what << ": the press reached the page and its long press opened the sheet again";
    }

    // Escape closes the sheet alone; the next one leaves the viewer.
    v.view->openMenu();
    ASSERT_NE(v.sheet(), nullptr);
    QTest::keyClick(&v.window, Qt::Key_Escape);
    EXPECT_EQ(v.sheet(), nullptr);
    EXPECT_EQ(v.nav->stack().size(), 2) << "the viewer stays under the closed sheet";
    ViewerActionSheet* again = v.view->openMenu();
    ASSERT_NE(again, nullptr);
    // Also with the focus elsewhere: the navigator sees the sheet as the topmost layer.
    v.window.setFocus();
    EXPECT_TRUE(v.nav->goBack(nullptr));
    EXPECT_EQ(v.sheet(), nullptr);
    EXPECT_EQ(v.nav->stack().size(), 2);
    QTest::keyClick(&v.window, Qt::Key_Escape);
    EXPECT_EQ(v.nav->stack().size(), 1);
}

// A right click opens the sheet, and a right click on the open sheet is the sheet's own: it
// opens no second sheet over it.
TEST_F(VideoScreenTest, ARightClickOnTheSheetOpensNoSecondSheet) {
    ViewerInNavigator v;
    ASSERT_TRUE(v.view);
    QWindow* w = v.window.windowHandle();
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w, Qt::RightButton, {}, v.view->mapTo(&v.window, v.view->rect().center()));
    ViewerActionSheet* s = v.sheet();
    ASSERT_NE(s, nullptr);
    QTest::mouseClick(w, Qt::RightButton, {}, s->mapTo(&v.window, QPoint(s->width() / 2, 40)));
    QTest::mouseClick(w, Qt::RightButton, {}, v.rowAt(s, 1));
    QCoreApplication::processEvents();
    int shown = 0;
    for (ViewerActionSheet* each : v.view->findChildren<ViewerActionSheet*>())
        shown += each->isVisible() ? 1 : 0;
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(v.sheet(), s) << "a right click closes nothing either";
}
