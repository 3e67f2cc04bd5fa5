/*
 * Carries out window operations on one top-level widget and turns that widget's Qt events into
 * listener calls. The operations reach the widget through widget(), which throws once the window
 * is gone, while eventFilter() passes moves, resizes, maximizing and activation to the listeners
 * through notify(). A FramelessFrame is made with each window and switched on or off with its
 * frameless flag. The listener list is separate from the window, so it stays in place when
 * setWindow() changes the widget.
 */
#include "kavri_app/desktop/platform/qt_window_ops.h"

#include "kavri_app/desktop/platform/frameless_frame.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/errors.h"

#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <QWindowStateChangeEvent>

namespace kavri {

WindowOps* windowOps() {
    return di().find<WindowOps>();
}

ScreenQuery* screenQuery() {
    return di().find<ScreenQuery>();
}

QtWindowOps::QtWindowOps(QWidget* window) {
    setWindow(window);
}

// The filter comes off the old window first, or its events would go on arriving here. Null only
// detaches: the frame is deleted and nothing replaces it.
void QtWindowOps::setWindow(QWidget* window) {
    if (_window)
        _window->removeEventFilter(this);
    delete _frame;
    _window = window;
    if (window) {
        window->installEventFilter(this);
        _frame = new FramelessFrame(window);
        // A window that is already frameless gets its edges at once, without a call to
        // setFrameless().
        _frame->setEnabled(window->windowFlags() & Qt::FramelessWindowHint);
    }
}

QtWindowOps::~QtWindowOps() {
    if (_window)
        _window->removeEventFilter(this);
    delete _frame;
}

// Callers must expect the throw; hasWindow() asks the same question without one.
QWidget* QtWindowOps::widget() const {
    if (!_window)
        throw Error(QStringLiteral("主窗口已不存在"));
    return _window.data();
}

// Walks a copy but checks the live list before each call: a listener removed during the round is
// skipped, and one added during it waits for the next event.
template <typename F> void QtWindowOps::notify(F f) {
    const auto listeners = _listeners; // a listener may remove itself
    for (WindowListener* l : listeners)
        if (_listeners.contains(l))
            f(l);
}

bool QtWindowOps::eventFilter(QObject* watched, QEvent* event) {
    if (watched != _window)
        return false;
    switch (event->type()) {
    case QEvent::Move:
        // Both calls follow each move event, so a long drag repeats the pair rather than ending
        // with a single onWindowMoved().
        notify([](WindowListener* l) {
            l->onWindowMove();
            l->onWindowMoved();
        });
        break;
    case QEvent::Resize:
        notify([](WindowListener* l) {
            l->onWindowResize();
            l->onWindowResized();
        });
        break;
    case QEvent::WindowStateChange: {
        const auto* change = static_cast<QWindowStateChangeEvent*>(event);
        // Only a flip of the maximized bit is reported: going from maximized to maximized plus
        // minimized leaves was and now both true, and no listener is called.
        const bool was = change->oldState() & Qt::WindowMaximized;
        const bool now = _window->windowState() & Qt::WindowMaximized;
        if (now && !was)
            notify([](WindowListener* l) { l->onWindowMaximize(); });
        else if (was && !now)
            notify([](WindowListener* l) { l->onWindowUnmaximize(); });
        break;
    }
    case QEvent::WindowActivate:
        notify([](WindowListener* l) { l->onWindowFocus(); });
        break;
    default:
        break;
    }
    // False lets the window handle the event itself as usual.
    return false;
}

QRectF QtWindowOps::bounds() const {
    return QRectF(widget()->geometry());
}

void QtWindowOps::setBounds(const QRectF& bounds) {
    widget()->setGeometry(bounds.toRect());
}

QSizeF QtWindowOps::size() const {
    return QSizeF(widget()->size());
}

void QtWindowOps::setSize(const QSizeF& size) {
    widget()->resize(size.toSize());
}

void QtWindowOps::setMinimumSize(const QSizeF& size) {
    widget()->setMinimumSize(size.toSize());
}

void QtWindowOps::center() {
    QWidget* w = widget();
    QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    QRect frame = w->geometry();
    // For a work area 1040 high starting at 0, a window 1200 high gets top -80 here, which the
    // move below raises to 0.
    frame.moveCenter(area.center());
    // A window taller or wider than the screen keeps its title bar on it.
    w->move(std::max(frame.left(), area.left()), std::max(frame.top(), area.top()));
}

bool QtWindowOps::isMaximized() const {
    return widget()->isMaximized();
}

bool QtWindowOps::isMinimized() const {
    return widget()->isMinimized();
}

bool QtWindowOps::isFullScreen() const {
    return widget()->isFullScreen();
}

void QtWindowOps::maximize() {
    widget()->showMaximized();
}

void QtWindowOps::unmaximize() {
    widget()->showNormal();
}

void QtWindowOps::minimize() {
    widget()->showMinimized();
}

void QtWindowOps::restore() {
    widget()->showNormal();
}

void QtWindowOps::setFullScreen(bool on) {
    QWidget* w = widget();
    // Turning it off leaves a window that is not full screen alone, so a maximized one keeps its
    // size.
    if (on)
        w->showFullScreen();
    else if (w->isFullScreen())
        w->showNormal();
}

void QtWindowOps::setFrameless(bool on) {
    QWidget* w = widget();
    if (bool(w->windowFlags() & Qt::FramelessWindowHint) == on)
        return;
    // Read before the flag changes, since the change hides the window; one that was hidden stays
    // hidden.
    const bool visible = w->isVisible();
    const QRect frame = w->geometry();
    w->setWindowFlag(Qt::FramelessWindowHint, on);
    w->setGeometry(frame);
    if (visible)
        w->show(); // changing the flags hides a shown window
    if (_frame)
        _frame->setEnabled(on);
}

void QtWindowOps::setTitle(const QString& title) {
    widget()->setWindowTitle(title);
}

void QtWindowOps::show() {
    widget()->show();
}

void QtWindowOps::focus() {
    QWidget* w = widget();
    w->raise();
    w->activateWindow();
}

void QtWindowOps::close() {
    widget()->close();
}

void QtWindowOps::startDragging() {
    // Called only for its throw when the window is gone.
    widget();
    if (_frame)
        _frame->startMove();
}

// Listeners are not owned and must be removed before they are destroyed. Adding one twice still
// gives one call per event.
void QtWindowOps::addListener(WindowListener* listener) {
    if (!_listeners.contains(listener))
        _listeners.append(listener);
}

void QtWindowOps::removeListener(WindowListener* listener) {
    _listeners.removeAll(listener);
}

std::optional<DisplayInfo> QtScreenQuery::primaryDisplay() const {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return std::nullopt;
    // A 1920x1080 screen with a 40-pixel bar on top gives a visible size of 1920x1040 at (0, 40).
    const QRect available = screen->availableGeometry();
    return DisplayInfo{QSizeF(screen->size()), QSizeF(available.size()), QPointF(available.topLeft())};
}

} // namespace kavri
