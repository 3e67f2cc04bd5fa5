/*
 * Checks how DesktopWindow sizes, places and restores the main window, and how DesktopFrameKeeper
 * saves its frame. Most tests replace the window, the screen and the clock with fakes from the
 * container, set the fake's state directly, call one operation and compare the resulting frame or
 * the recorded calls. A window moves from the compact sign-in size to shell mode and back, and can
 * grow for the reader; each step depends on the current width, on the maximized state and on the
 * screen's work area. Saved values travel through LocalStorage, which the fixture opens on a
 * temporary file.
 */
#include "fake_window.h"
#include "kavri_app/desktop/shell/desktop_window.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/json/json.h"
#include "kavri_app/manager/desktop/desktop_prefs.h"
#include "kavri_app/platform/scheduler.h"
#include "kavri_app/utils/storage/local_storage.h"
#include "support/await.h"
#include "support/local_service_fixture.h"
#include "support/log_capture.h"

#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kavri;
using namespace kavri::testing;

namespace {

class Geometry : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        await(LocalStorage::init(dir.filePath("preferences.json")));
        di().putRef<WindowOps>(&window, {}, true);
        di().putRef<ScreenQuery>(&screen, {}, true);
        di().putRef<Scheduler>(&timers, {}, true);
        // Setup takes effect once, so the memory of an earlier test's setup has to be cleared for
        // it to run again.
        DesktopWindow::resetForTests();
    }
    // Empties the container while the fakes it points to are still alive, since the fixture's
    // members are destroyed after this.
    void TearDown() override {
        di().reset();
        LocalStorage::close();
    }
    // Reloads the storage before reading, so a check is made against what was really saved. An
    // absent key reads as an empty string.
    QString stored(const QString& key) {
        LocalStorage::reload();
        return LocalStorage::getString(key).value_or(QString());
    }
    QTemporaryDir dir;
    FakeWindow window;
    FakeScreen screen;
    ManualScheduler timers;
};

// The list column width the shell lays out for a window width, with a wanted width of 300.
double listWidthFor(double w) {
    // Follows the 300 wanted while the window has room: 1000 gives an upper limit of 420 and a
    // column of 300. At 640 the limit is 640 - 361 = 279, so the column is 279; from 661 on it is
    // 300 again. The reader cases below depend on this step.
    const double upper = std::clamp(w - 56 - 5 - 300, 180.0, 420.0);
    return std::clamp(300.0, 180.0, upper);
}

TEST_F(Geometry, SetupMakesTheCompactWindowOnceAndTheFirstFrameShowsIt) {
    window.maximized = true;
    DesktopWindow::setup(nullptr);
    EXPECT_FALSE(window.maximized);
    EXPECT_EQ(window.frame.size(), QSizeF(420, 880));
    EXPECT_EQ(window.minimum, QSizeF(380, 640));
    EXPECT_EQ(window.title, "墨舟");
    EXPECT_FALSE(window.shown);
    // Cleared so that the check sees just what the second setup does, which is nothing.
    window.calls.clear();
    DesktopWindow::setup(nullptr);
    EXPECT_TRUE(window.calls.isEmpty());
    window.minimized = true;
    DesktopWindow::showOnFirstFrame(nullptr);
    EXPECT_TRUE(window.shown);
    EXPECT_FALSE(window.minimized); // in its normal state
}

// A second main window in the same process (after the registry was emptied) is registered and
// sized again instead of finding no window operations.
TEST(DesktopWindowSetup, ANewMainWindowAfterTheRegistryWasEmptiedIsSizedAgain) {
    DesktopWindow::resetForTests();
    // The second round fails if setup relies on having run before, because the container no longer
    // holds the window operations it registered in the first round.
    for (int round = 0; round < 2; ++round) {
        QWidget main;
        main.resize(100, 100);
        DesktopWindow::setup(&main);
        // The compact size, within the screen's work area (the offscreen screen is lower than 880).
        const QSize compact = QSize(420, 880).boundedTo(main.screen()->availableGeometry().size());
        EXPECT_EQ(main.size(), compact) << "round " << round;
        EXPECT_EQ(main.windowTitle(), "墨舟") << "round " << round;
        // Emptied while the widget still exists, so the container does not keep operations for a
        // window that is gone.
        di().reset();
    }
}

TEST_F(Geometry, SavedFramesAreClampedIntoTheWorkArea) {
    struct Case {
        QRectF saved;
        QRectF expected;
    };
    // The work area is 1920 by 1040 at the origin. The size is limited first and the position
    // afterwards: a width of 2000 becomes 1920, which then leaves 0 as the one possible x. In the
    // fourth case x becomes 1920 - 1000 = 920 and y becomes 1040 - 800 = 240.
    const Case cases[] = {
        {QRectF(100, 50, 2000, 800), QRectF(0, 50, 1920, 800)},      // wider than the area
        {QRectF(-500, 50, 1000, 800), QRectF(0, 50, 1000, 800)},     // left of it
        {QRectF(100, 50, 1000, 450), QRectF(100, 50, 1000, 560)},    // lower than the shell minimum
        {QRectF(1500, 600, 1000, 800), QRectF(920, 240, 1000, 800)}, // past the right and bottom
        {QRectF(100, -40, 1000, 800), QRectF(100, 0, 1000, 800)},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(DesktopWindow::restoreFrame(c.saved));
        EXPECT_EQ(window.frame, c.expected) << c.saved.x() << "," << c.saved.width();
    }
    EXPECT_FALSE(window.maximized);

    // The maximized state is read from the preferences, apart from the frame that is passed in.
    await(LocalStorage::setString(DesktopPrefs::kWindowMaximized, "1"));
    ASSERT_TRUE(DesktopWindow::restoreFrame(QRectF(10, 10, 1000, 800)));
    EXPECT_TRUE(window.maximized);
    EXPECT_EQ(window.calls.last(), "maximize"); // after the frame was set

    // An area 400 wide cannot hold the shell's minimum width of 420, so the restore is refused and
    // logged, and the caller must use another size.
    screen.display = DisplayInfo{QSizeF(400, 1080), QSizeF(400, 1040), QPointF(0, 0)};
    LogCapture log;
    EXPECT_FALSE(DesktopWindow::restoreFrame(QRectF(10, 10, 1000, 800)));
    EXPECT_TRUE(log.contains("恢复窗口外形失败: "));
}

TEST_F(Geometry, EnteringShellModeUsesTheSavedFrameOrTheDefault) {
    // The text holds x, y, width and height. A height of 450 is accepted and raised to the minimum
    // of 560, whereas 300 further down is rejected as a whole.
    await(LocalStorage::setString(DesktopPrefs::kWindowFrame, "100,50,1000,450"));
    DesktopWindow::enterShellMode();
    EXPECT_EQ(window.frame, QRectF(100, 50, 1000, 560));
    EXPECT_EQ(window.minimum, QSizeF(420, 560));
    EXPECT_TRUE(window.frameless);

    window.calls.clear();
    DesktopWindow::enterShellMode(); // already wider than 421: nothing
    EXPECT_TRUE(window.calls.isEmpty());

    // Entering shell mode does nothing for a window that is already wide, so the compact width is
    // put back before each new attempt.
    window.frame = QRectF(10, 10, 420, 880);
    await(LocalStorage::setString(DesktopPrefs::kWindowFrame, "100,50,1000,300")); // does not parse
    DesktopWindow::enterShellMode();
    EXPECT_EQ(window.frame.size(), QSizeF(1077, 820));
    EXPECT_EQ(window.calls.last(), "center");

    window.frame = QRectF(10, 10, 420, 880);
    screen.display = DisplayInfo{QSizeF(400, 1080), QSizeF(400, 1040), QPointF(0, 0)};
    await(LocalStorage::setString(DesktopPrefs::kWindowFrame, "100,50,1000,800"));
    DesktopWindow::enterShellMode(); // a work area narrower than 420: the default
    EXPECT_EQ(window.frame.size(), QSizeF(1077, 820));

    // The minimum is cleared first, so a write to it would show: a full-screen window is left as
    // it is.
    window.frame = QRectF(0, 0, 420, 880);
    window.fullScreen = true;
    window.minimum = QSizeF();
    DesktopWindow::enterShellMode();
    EXPECT_EQ(window.minimum, QSizeF());
}

// Leaving shell mode brings back the compact size and its smaller minimum. Expanding changes the
// width alone here, from 420 to 1077, and the height stays at 880 because it fits the work area.
TEST_F(Geometry, ExitAndExpandKeepTheirLimits) {
    window.frame = QRectF(0, 0, 1200, 800);
    window.maximized = true;
    DesktopWindow::exitShellMode();
    EXPECT_EQ(window.frame.size(), QSizeF(1200, 800)); // a maximised window keeps its size
    window.maximized = false;
    DesktopWindow::exitShellMode();
    EXPECT_EQ(window.frame.size(), QSizeF(420, 880));
    EXPECT_EQ(window.minimum, QSizeF(380, 640));

    DesktopWindow::expandFromCompact();
    EXPECT_EQ(window.frame.size(), QSizeF(1077, 880));
    window.calls.clear();
    DesktopWindow::expandFromCompact(); // 620 or wider: nothing
    EXPECT_TRUE(window.calls.isEmpty());
}

// At 125 % on a 1080-pixel screen with a panel the work area is 832 logical pixels high: the
// sign-in window, the shell's default and the expanded window are no taller, so nothing that
// rises from their bottom edge lies below the screen.
TEST_F(Geometry, EveryModeFitsAWorkAreaSmallerThanItsSize) {
    screen.display = DisplayInfo{QSizeF(1536, 864), QSizeF(1536, 832), QPointF(0, 0)};
    DesktopWindow::setup(nullptr);
    // The compact height of 880 is cut to the 832 available. The shell's default of 820 still
    // fits, so it stays whole until the area shrinks to 690.
    EXPECT_EQ(window.frame.size(), QSizeF(420, 832));
    DesktopWindow::enterShellMode();
    EXPECT_EQ(window.frame.size(), QSizeF(1077, 820));
    screen.display = DisplayInfo{QSizeF(1280, 720), QSizeF(1280, 690), QPointF(0, 0)}; // 150 %
    DesktopWindow::exitShellMode();
    EXPECT_EQ(window.frame.size(), QSizeF(420, 690));
    DesktopWindow::expandFromCompact();
    EXPECT_EQ(window.frame.size(), QSizeF(1077, 690));
    // Back to a compact width, as the expanded window would make the next call do nothing.
    window.frame = QRectF(10, 10, 420, 690);
    DesktopWindow::enterShellMode(); // no saved frame in this test's preferences
    EXPECT_EQ(window.frame.size(), QSizeF(1077, 690));
}

TEST_F(Geometry, GrowingAndShrinkingForTheReader) {
    struct Case {
        QRectF start;
        double extra;
        double growth;
        double width;
    };
    // The work area is 1920 wide. From 640 the list column widens from 279 to 300, and those 21
    // are needed on top: 900 + 405 + 21 + 21 = 1347, a growth of 707. From 1000 the column is 300
    // before and after, so the growth is exactly 405. In the last case 1000 + 1405 would pass the
    // right edge, so the window also moves left.
    const Case cases[] = {
        {QRectF(0, 0, 1000, 800), 405, 405, 1405},
        {QRectF(0, 0, 640, 800), 405, 707, 1347}, // base 900, plus 405, plus 21 in each pass
        {QRectF(0, 0, 1920, 800), 405, 0, 1920},  // already as wide as the work area
        {QRectF(0, 0, 1000, 800), 0, 0, 1000},
        {QRectF(1000, 0, 1000, 800), 405, 405, 1405},
    };
    for (const Case& c : cases) {
        window.frame = c.start;
        EXPECT_DOUBLE_EQ(DesktopWindow::growForReader(c.extra, listWidthFor), c.growth) << c.start.width();
        EXPECT_DOUBLE_EQ(window.frame.width(), c.width) << c.start.width();
        EXPECT_LE(window.frame.right(), 1920);
        EXPECT_EQ(window.frame.top(), c.start.top());
    }
    window.frame = QRectF(0, 0, 1000, 800);
    // A maximized window cannot grow, and 0 tells the caller that there is nothing to take back
    // later.
    window.maximized = true;
    EXPECT_EQ(DesktopWindow::growForReader(405, listWidthFor), 0);
    window.maximized = false;

    // A failed resize also returns 0, so growth that did not happen is not subtracted afterwards.
    window.failSetBounds = true;
    LogCapture log;
    EXPECT_EQ(DesktopWindow::growForReader(405, listWidthFor), 0);
    EXPECT_TRUE(log.contains("阅读栏外扩失败: "));
    window.failSetBounds = false;

    // Shrinking keeps the left edge and takes the width from the right: 1405 - 405 = 1000. Taking
    // off 900 more would leave 100, so the width stops at the shell's minimum of 420.
    window.frame = QRectF(515, 0, 1405, 800);
    DesktopWindow::shrinkForReader(405);
    EXPECT_EQ(window.frame, QRectF(515, 0, 1000, 800));
    DesktopWindow::shrinkForReader(900);
    EXPECT_EQ(window.frame.width(), 420);
}

TEST_F(Geometry, WorkAreaFallsBackToTheWholeDisplay) {
    // The reported area of 50 by 50 is too small to use, so the display's full size replaces it
    // while the offset is kept. With no offset the origin is 0, and a display just 90 wide gives
    // no area at all.
    screen.display = DisplayInfo{QSizeF(1600, 900), QSizeF(50, 50), QPointF(10, 10)};
    EXPECT_EQ(DesktopWindow::workArea(), QRectF(10, 10, 1600, 900));
    screen.display = DisplayInfo{QSizeF(1600, 900), std::nullopt, std::nullopt};
    EXPECT_EQ(DesktopWindow::workArea(), QRectF(0, 0, 1600, 900));
    screen.display = DisplayInfo{QSizeF(90, 900), std::nullopt, std::nullopt};
    EXPECT_FALSE(DesktopWindow::workArea());
}

TEST_F(Geometry, TheFrameIsSavedOnceAfterABurstAndNotWhileGrown) {
    // Creating the keeper is enough to make it listen to the window. Each move restarts a single
    // 300 ms timer.
    DesktopFrameKeeper keeper;
    for (int i = 0; i < 20; ++i) {
        window.move(QPointF(100 + i, 60));
        timers.advance(50);
    }
    EXPECT_EQ(timers.pending(), 1); // 50 ms after the last move
    // 50 + 249 = 299 ms after the last move the save is still waiting, and the next millisecond
    // starts it. The burst lasts 1000 ms, so a timer that was not restarted would have fired
    // during it.
    timers.advance(249);
    EXPECT_EQ(timers.pending(), 1);
    timers.advance(1);
    EXPECT_EQ(timers.pending(), 0);
    // Waits because the write may finish after the timer has fired. The x of 119 is that of the
    // last of the twenty moves.
    ASSERT_TRUE(waitUntil([&] { return stored(DesktopPrefs::kWindowFrame) == "119,60,420,880"; }));
    EXPECT_EQ(stored(DesktopPrefs::kWindowMaximized), "0");

    // Each of the two conditions is tried alone, and either must hold back the save. Otherwise the
    // width borrowed for the reader would be restored as the user's own at the next start.
    keeper.readerGrowth = 405;
    window.move(QPointF(300, 60));
    timers.advance(300);
    keeper.readerGrowth = 0;
    keeper.growingForReader = true;
    window.move(QPointF(310, 60));
    timers.advance(300);
    // Gives a save that should not have happened the chance to land before the comparison.
    QCoreApplication::processEvents();
    EXPECT_EQ(stored(DesktopPrefs::kWindowFrame), "119,60,420,880");

    keeper.growingForReader = false;
    window.maximized = true;
    // Saves without the timer. The window now stands at x 310, so the unchanged frame shows that
    // just the maximized flag was written.
    DesktopFrameKeeper::saveFrameNow();
    ASSERT_TRUE(waitUntil([&] { return stored(DesktopPrefs::kWindowMaximized) == "1"; }));
    EXPECT_EQ(stored(DesktopPrefs::kWindowFrame),
              "119,60,420,880"); // a maximised window keeps the normal frame

    keeper.stop();
    EXPECT_TRUE(window.listeners.isEmpty());
}

} // namespace
