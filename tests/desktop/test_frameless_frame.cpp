// The frameless shell window as a mouse user meets it: its edges and corners resize it with the
// usual cursors, its title bar moves it and a double click maximises it. The offscreen platform
// has no window manager, so the window follows the pointer itself, as on a bare X server.
#include "fake_window.h"
#include "kavri_app/desktop/platform/frameless_frame.h"
#include "kavri_app/desktop/platform/qt_window_ops.h"
#include "kavri_app/desktop/shell/desktop_chrome.h"
#include "kavri_app/framework/core/dependency_container.h"

#include <QApplication>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

using namespace kavri;
using namespace kavri::testing;

namespace {

TEST(FramelessFrame, EdgesCursorsAndResizedFrames) {
    const QSize size(1000, 800);
    struct Hit {
        QPoint pos;
        Qt::Edges edges;
        Qt::CursorShape cursor;
    };
    const Hit hits[] = {
        {{500, 400}, {}, Qt::ArrowCursor},
        {{2, 400}, Qt::LeftEdge, Qt::SizeHorCursor},
        {{997, 400}, Qt::RightEdge, Qt::SizeHorCursor},
        {{500, 0}, Qt::TopEdge, Qt::SizeVerCursor},
        {{500, 799}, Qt::BottomEdge, Qt::SizeVerCursor},
        {{1, 1}, Qt::LeftEdge | Qt::TopEdge, Qt::SizeFDiagCursor},
        {{12, 798}, Qt::LeftEdge | Qt::BottomEdge, Qt::SizeBDiagCursor}, // the corner reaches along
        {{998, 10}, Qt::RightEdge | Qt::TopEdge, Qt::SizeBDiagCursor},
        {{990, 797}, Qt::RightEdge | Qt::BottomEdge, Qt::SizeFDiagCursor},
        {{5, 400}, {}, Qt::ArrowCursor},
        {{-1, 400}, {}, Qt::ArrowCursor},
    };
    for (const Hit& h : hits) {
        EXPECT_EQ(FramelessFrame::edgesAt(h.pos, size), h.edges) << h.pos.x() << "," << h.pos.y();
        EXPECT_EQ(FramelessFrame::cursorFor(h.edges), h.cursor) << h.pos.x() << "," << h.pos.y();
    }
    const QRect start(100, 50, 1000, 800);
    const QSize minimum(420, 560);
    EXPECT_EQ(FramelessFrame::resizedFrame(start, Qt::RightEdge, {40, 9}, minimum),
              QRect(100, 50, 1040, 800));
    EXPECT_EQ(FramelessFrame::resizedFrame(start, Qt::LeftEdge | Qt::TopEdge, {-30, 20}, minimum),
              QRect(70, 70, 1030, 780));
    // Never below the minimum, and the opposite edges stay.
    EXPECT_EQ(FramelessFrame::resizedFrame(start, Qt::LeftEdge, {900, 0}, minimum), QRect(680, 50, 420, 800));
    EXPECT_EQ(FramelessFrame::resizedFrame(start, Qt::BottomEdge, {0, -900}, minimum),
              QRect(100, 50, 1000, 560));
}

class FramelessWindow : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<QWidget>();
        window->setWindowFlag(Qt::FramelessWindowHint);
        window->setMinimumSize(420, 560);
        window->setGeometry(20, 20, 700, 600); // inside the offscreen screen's 800 × 800
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        ops = std::make_unique<QtWindowOps>(window.get());
        handle = window->windowHandle();
    }
    void TearDown() override {
        ops.reset();
        window.reset();
        di().reset();
    }
    // A press, a move and a release of the left button on the native window, in window points.
    // QTest places a point by where the window is when it is sent, so the release is given where
    // the move's point lies after the window followed it.
    void drag(QPoint from, QPoint to) {
        QTest::mousePress(handle, Qt::LeftButton, {}, from);
        const QPoint global = handle->mapToGlobal(to);
        QTest::mouseMove(handle, to);
        QTest::mouseRelease(handle, Qt::LeftButton, {}, handle->mapFromGlobal(global));
    }

    std::unique_ptr<QWidget> window;
    std::unique_ptr<QtWindowOps> ops;
    QWindow* handle = nullptr;
};

TEST_F(FramelessWindow, ItsEdgesAndCornersResizeIt) {
    // Hovering the right border shows the resize cursor; leaving it takes the cursor back.
    QTest::mouseMove(handle, QPoint(698, 400));
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::SizeHorCursor);
    QTest::mouseMove(handle, QPoint(500, 400));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    const QRect before = window->geometry();
    drag({698, 400}, {758, 400});
    EXPECT_EQ(window->geometry(), before.adjusted(0, 0, 60, 0));
    // The top-left corner moves those two edges only, and never below the minimum size.
    const QRect wide = window->geometry();
    drag({1, 1}, {801, 401});
    EXPECT_EQ(window->geometry(), QRect(wide.right() + 1 - 420, wide.bottom() + 1 - 560, 420, 560));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(FramelessWindow, AMaximisedOrFramedWindowHasNoEdges) {
    ops->setFrameless(false);
    QTest::mouseMove(window->windowHandle(), QPoint(698, 400));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    ops->setFrameless(true);
    handle = window->windowHandle();
    QTest::mouseMove(handle, QPoint(500, 400)); // Qt drops a move to where the pointer is
    QTest::mouseMove(handle, QPoint(698, 400));
    EXPECT_NE(QGuiApplication::overrideCursor(), nullptr);
    QTest::mouseMove(handle, QPoint(500, 400));
    const QRect normal = window->geometry();
    window->showMaximized();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->geometry() != normal; }));
    const QRect maximised = window->geometry();
    QTest::mouseMove(handle, QPoint(maximised.width() - 2, 400));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    drag({maximised.width() - 2, 400}, {maximised.width() - 100, 400});
    EXPECT_EQ(window->geometry(), maximised);
}

TEST_F(FramelessWindow, TheTitleBarMovesItAndADoubleClickMaximises) {
    di().putRef<WindowOps>(ops.get(), {}, true);
    auto* bar = new DesktopTitleBar(QStringLiteral("墨舟"), window.get());
    bar->setGeometry(0, 0, window->width(), 36);
    bar->show();
    const QPoint start = window->pos();
    // A press alone does not move the window: a double click must still reach the bar.
    QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(200, 18));
    EXPECT_EQ(window->pos(), start);
    QTest::mouseMove(handle, QPoint(230, 18));
    QTest::mouseMove(handle, QPoint(260, 48));
    EXPECT_EQ(window->pos(), start + QPoint(30, 30));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(230, 18));
    EXPECT_EQ(window->pos(), start + QPoint(30, 30));

    FakeWindow fake;
    di().putRef<WindowOps>(&fake, {}, true);
    QTest::mouseDClick(bar, Qt::LeftButton, {}, QPoint(200, 18));
    EXPECT_TRUE(fake.maximized);
    EXPECT_FALSE(fake.calls.contains("startDragging"));
    delete bar;
}

} // namespace
