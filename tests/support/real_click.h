#pragma once
// Clicks and drags as the window system delivers them: through the top-level window, so the
// press goes to the widget under the pointer, a widget that does not take it hands it to its
// parents, and the release goes where the press went.
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace kavri::testing {

// The window handle of `w`'s top-level, shown and exposed.
inline QWindow* exposedWindowOf(QWidget* w) {
    QWidget* top = w->window();
    if (!top->isVisible())
        top->show();
    QWindow* handle = top->windowHandle();
    if (handle && !handle->isExposed())
        (void)QTest::qWaitForWindowExposed(handle);
    return handle;
}

inline QPoint inWindow(QWidget* w, QPoint local) {
    return w->mapTo(w->window(), local);
}

// A click of the left button at `local` in `w` (its centre when none).
inline void realClick(QWidget* w, std::optional<QPoint> local = std::nullopt) {
    const QPoint at = inWindow(w, local.value_or(w->rect().center()));
    QWindow* window = exposedWindowOf(w);
    QTest::mousePress(window, Qt::LeftButton, {}, at);
    QTest::mouseRelease(window, Qt::LeftButton, {}, at);
}

// Press at `from`, move in steps to `to`, release there (local to `w`).
inline void realDrag(QWidget* w, QPoint from, QPoint to) {
    QWindow* window = exposedWindowOf(w);
    const QPoint a = inWindow(w, from);
    const QPoint b = inWindow(w, to);
    QTest::mousePress(window, Qt::LeftButton, {}, a);
    constexpr int steps = 6;
    for (int i = 1; i <= steps; ++i)
        QTest::mouseMove(window, a + (b - a) * i / steps);
    QTest::mouseRelease(window, Qt::LeftButton, {}, b);
}

} // namespace kavri::testing
