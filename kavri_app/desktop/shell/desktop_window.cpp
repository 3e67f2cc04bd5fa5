/*
 * Sizes, places and shows the main window through the registered WindowOps, and remembers its
 * frame between runs of the shell. setup() comes first, because most other steps go through ops(),
 * which throws when nothing is registered. enterShellMode reads the saved frame and hands it to
 * restoreFrame, falling back to the default size when that fails. The frame keeper closes the
 * circle: window events start a delayed save, and the next enterShellMode reads what it stored.
 * Errors from placing or saving a frame are caught here and do not reach the caller.
 */
#include "kavri_app/desktop/shell/desktop_window.h"

#include "kavri_app/desktop/platform/qt_window_ops.h"
#include "kavri_app/desktop/tray/desktop_tray.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/manager/desktop/desktop_prefs.h"
#include "kavri_app/platform/scheduler.h"

#include <QDebug>
#include <QLayout>
#include <algorithm>

namespace kavri {

namespace {

// The window ops that setup() last sized. Sizing is once per registered window, not once per
// process: when the registry is emptied (a new main window in the same process), the next
// setup() registers and sizes again.
const WindowOps* gSetUp = nullptr;

// Throws instead of returning null, so callers outside a try block need setup() to have run.
WindowOps& ops() {
    WindowOps* w = windowOps();
    if (!w)
        throw Error(QStringLiteral("没有注册窗口操作"));
    return *w;
}

} // namespace

// Registers what is missing, then sizes once for each registered ops object. Calling it again with
// the same ops returns at the gSetUp test and leaves the user's size alone.
void DesktopWindow::setup(QWidget* window) {
    if (auto* qt = dynamic_cast<QtWindowOps*>(windowOps()); qt && !qt->hasWindow() && window)
        qt->setWindow(window);
    if (!windowOps() && window) {
        di().put<WindowOps>(std::make_unique<QtWindowOps>(window), {}, true);
        gSetUp = nullptr; // new ops may sit where freed ones were
    }
    if (!screenQuery())
        di().put<ScreenQuery>(std::make_unique<QtScreenQuery>(), {}, true);
    WindowOps& w = ops();
    if (gSetUp == &w)
        return;
    gSetUp = &w;
    // Full screen, maximised and minimised are left in turn before sizing, so that the compact
    // size applies to a normal window.
    if (w.isFullScreen())
        w.setFullScreen(false);
    if (w.isMaximized())
        w.unmaximize();
    if (w.isMinimized())
        w.restore();
    w.setSize(kCompactSize);
    w.center();
    w.setMinimumSize(kCompactMinimum);
    w.setTitle(QStringLiteral("墨舟"));
}

void DesktopWindow::showOnFirstFrame(QWidget* window) {
    // Laid out before it shows, so its first frame is the page in place. It is not painted
    // ahead into a picture: that paint is thrown away and the start pays for a second one.
    if (window && !window->isVisible()) {
        window->ensurePolished();
        if (QLayout* layout = window->layout())
            layout->activate();
    }
    WindowOps& w = ops();
    if (w.isMinimized() || w.isMaximized())
        w.restore();
    w.show();
    w.focus();
}

void DesktopWindow::resetForTests() {
    gSetUp = nullptr;
}

// The tray starts before the early returns, so it is there even when the window keeps its size.
void DesktopWindow::enterShellMode() {
    DesktopTray::instance().init();
    WindowOps& w = ops();
    if (w.isFullScreen())
        return;
    // Only a window still at compact width is turned into the shell window: 420 passes, while one
    // at 900 keeps its frame and its minimum.
    if (w.size().width() > kCompactMaxWidth)
        return;
    // The shell draws its own title bar and window buttons; the sign-in screens keep the system's.
    w.setFrameless(true);
    // The minimum height drops from the compact 640 to 560 before the frame is restored, because
    // restoreFrame accepts heights from 560 up.
    w.setMinimumSize(kShellMinimum);
    if (const auto frame = DesktopPrefs::windowFrame(); frame && restoreFrame(*frame))
        return;
    w.setSize(kShellDefault);
    w.center();
}

// The counterpart of enterShellMode. The tray goes in every case, while a full-screen or maximised
// window is otherwise left as it is.
void DesktopWindow::exitShellMode() {
    DesktopTray::instance().dispose();
    WindowOps& w = ops();
    if (w.isFullScreen() || w.isMaximized())
        return;
    w.setFrameless(false);
    w.setMinimumSize(kCompactMinimum);
    w.setSize(kCompactSize);
    w.center();
}

bool DesktopWindow::restoreFrame(const QRectF& saved) {
    try {
        QRectF frame = saved;
        if (const auto area = workArea()) {
            // std::clamp needs its lower bound not to exceed the upper one. A work area smaller
            // than the shell minimum would break that, so it is turned into a failure and the
            // caller uses the default size.
            if (area->width() < kShellMinimum.width() || area->height() < kShellMinimum.height())
                throw Error(QStringLiteral("工作区小于窗口最小尺寸"));
            // Size is settled before position, since the edges depend on it. With a work area of
            // 1920 × 1040 at 0,0, a saved 1077 × 820 frame at 1500,300 keeps its size and moves to
            // 843,220.
            const double width = std::clamp(saved.width(), kShellMinimum.width(), area->width());
            const double height = std::clamp(saved.height(), kShellMinimum.height(), area->height());
            double left = saved.left();
            double top = saved.top();
            if (left + width > area->right())
                left = area->right() - width;
            if (top + height > area->bottom())
                top = area->bottom() - height;
            // Applied last, so the left and top edges win and the frame cannot start outside the
            // area.
            left = std::max(left, area->left());
            top = std::max(top, area->top());
            frame = QRectF(left, top, width, height);
        }
        WindowOps& w = ops();
        w.setBounds(frame);
        // The normal bounds are set before maximising, so the window has them to go back to when
        // it is unmaximised.
        if (DesktopPrefs::windowMaximized())
            w.maximize();
        return true;
    } catch (const std::exception& e) {
        qWarning().noquote() << QStringLiteral("恢复窗口外形失败: ") + errorText(e);
        return false;
    }
}

// Widens a narrow window to at least the shell default in both directions. A 500 × 900 window
// becomes 1077 × 900, and one already 620 wide is left alone.
void DesktopWindow::expandFromCompact() {
    WindowOps& w = ops();
    if (w.isFullScreen())
        return;
    const QSizeF size = w.size();
    if (size.width() >= kExpandBelow)
        return;
    w.setSize(QSizeF(std::max(size.width(), kShellDefault.width()),
                     std::max(size.height(), kShellDefault.height())));
    w.center();
}

std::optional<QRectF> DesktopWindow::workArea() {
    try {
        ScreenQuery* screens = screenQuery();
        if (!screens)
            return std::nullopt;
        const auto display = screens->primaryDisplay();
        if (!display)
            return std::nullopt;
        QSizeF size = display->visibleSize.value_or(QSizeF(0, 0));
        // A visible size under 100 in either direction is taken as unusable and the full display
        // size is tried; if that is too small as well, there is no work area.
        if (size.width() < kMinWorkArea || size.height() < kMinWorkArea)
            size = display->size;
        if (size.width() < kMinWorkArea || size.height() < kMinWorkArea)
            return std::nullopt;
        return QRectF(display->visiblePosition.value_or(QPointF(0, 0)), size);
    } catch (const std::exception& e) {
        qWarning().noquote() << QStringLiteral("取屏幕工作区失败: ") + errorText(e);
        return std::nullopt;
    }
}

// Returns the growth really applied, which can differ from `extra`, so a caller that wants to undo
// it should keep the returned value.
double DesktopWindow::growForReader(double extra, const std::function<double(double)>& listWidthFor) {
    WindowOps& w = ops();
    if (extra <= 0 || w.isFullScreen() || w.isMaximized())
        return 0;
    const auto area = workArea();
    if (!area)
        return 0;
    const QRectF bounds = w.bounds();
    const double width = bounds.width();
    // A window under 900 is first counted as 900. With a list column of constant width, an 800
    // wide window and an extra of 300 give a target of 1200 and a growth of 400.
    const double base = std::max(width, kReaderBaseWidth);
    const double list0 = listWidthFor(width);
    double target = base + extra;
    // The list column widens with the window; each pass adds its widening against its width now.
    for (int pass = 0; pass < 2; ++pass)
        target = target + listWidthFor(target) - list0;
    target = std::min(target, area->width());
    const double growth = target - width;
    // A growth of one pixel or less, or a negative one when the area is narrower than the window,
    // changes nothing.
    if (growth <= 1)
        return 0;
    // The window grows to the right and moves left only when it would pass the area's edge. At
    // left 700 with target 1477 in an area ending at 1920, left becomes 443.
    double left = bounds.left();
    if (left + target > area->right())
        left = std::max(area->right() - target, area->left());
    try {
        w.setBounds(QRectF(left, bounds.top(), target, bounds.height()));
        return growth;
    } catch (const std::exception& e) {
        qWarning().noquote() << QStringLiteral("阅读栏外扩失败: ") + errorText(e);
        return 0;
    }
}

void DesktopWindow::shrinkForReader(double amount) {
    WindowOps& w = ops();
    if (amount <= 0 || w.isFullScreen() || w.isMaximized())
        return;
    const auto area = workArea();
    const QRectF bounds = w.bounds();
    // The width stops at the shell minimum: taking 400 from a 700 wide window leaves 420, not 300.
    const double width = std::max(bounds.width() - amount, kShellMinimum.width());
    double left = bounds.left();
    if (area && left + width > area->right())
        left = std::max(area->right() - width, area->left());
    try {
        w.setBounds(QRectF(left, bounds.top(), width, bounds.height()));
    } catch (const std::exception& e) {
        qWarning().noquote() << QStringLiteral("阅读栏收回失败: ") + errorText(e);
    }
}

DesktopFrameKeeper::DesktopFrameKeeper(QObject* parent) : QObject(parent) {
    if (WindowOps* w = windowOps()) {
        w->addListener(this);
        _listening = true;
    }
}

DesktopFrameKeeper::~DesktopFrameKeeper() {
    stop();
}

// Can be called more than once, as the destructor does after an owner's own call: the flag and the
// zeroed timer make the second call do nothing.
void DesktopFrameKeeper::stop() {
    if (_listening) {
        if (WindowOps* w = windowOps())
            w->removeListener(this);
        _listening = false;
    }
    if (_timer) {
        scheduler().cancel(_timer);
        _timer = 0;
    }
}

// Each event restarts the delay, so a drag ends in one save. Events at 0, 100 and 200 ms save
// once, at 500 ms.
void DesktopFrameKeeper::scheduleFrameSave() {
    if (_timer)
        scheduler().cancel(_timer);
    _timer = scheduler().singleShot(kSaveDelayMs, this, [this] {
        // Cleared first, so a later stop() or event does not cancel a timer that has already
        // fired.
        _timer = 0;
        persistWindowFrame();
    });
}

// The reader state is tested when the timer fires, not when the event came, so a save scheduled
// just before the growth is dropped too.
void DesktopFrameKeeper::persistWindowFrame() {
    if (growingForReader || readerGrowth > 0)
        return;
    saveFrameNow();
}

void DesktopFrameKeeper::saveFrameNow(const std::optional<QRectF>& bounds) {
    try {
        WindowOps& w = ops();
        const QRectF frame = bounds.value_or(w.bounds());
        const bool maximized = w.isMaximized();
        DesktopPrefs::saveWindowMaximized(maximized);
        // A maximised or full-screen window fills the screen, so its bounds must not replace the
        // normal frame that restoreFrame will need.
        if (!maximized && !w.isFullScreen())
            DesktopPrefs::saveWindowFrame(frame);
    } catch (const std::exception&) {
        // Saving the frame is a convenience; the next change saves again.
    }
}

void DesktopFrameKeeper::onWindowFocus() {
    if (onFocus)
        onFocus();
}

} // namespace kavri
