#pragma once
// The main window and the screens as the desktop layer sees them. The Qt implementations wrap a
// top-level widget and QScreen; tests register fakes. Sizes and positions are logical pixels.
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <optional>

namespace kavri {

// Window events, delivered after the window changed.
class WindowListener {
public:
    virtual ~WindowListener() = default;
    virtual void onWindowMove() {}
    virtual void onWindowMoved() {}
    virtual void onWindowResize() {}
    virtual void onWindowResized() {}
    virtual void onWindowMaximize() {}
    virtual void onWindowUnmaximize() {}
    virtual void onWindowFocus() {}
};

class WindowOps {
public:
    virtual ~WindowOps() = default;
    virtual QRectF bounds() const = 0;
    virtual void setBounds(const QRectF& bounds) = 0;
    virtual QSizeF size() const = 0;
    virtual void setSize(const QSizeF& size) = 0;
    virtual void setMinimumSize(const QSizeF& size) = 0;
    // Centres the window on the work area of the screen under the pointer, else the primary one.
    virtual void center() = 0;
    virtual bool isMaximized() const = 0;
    virtual bool isMinimized() const = 0;
    virtual bool isFullScreen() const = 0;
    virtual void maximize() = 0;
    virtual void unmaximize() = 0;
    virtual void minimize() = 0;
    virtual void restore() = 0;
    virtual void setFullScreen(bool on) = 0;
    // Without the system's title bar and buttons, so the shell draws its own.
    virtual void setFrameless(bool on) = 0;
    virtual void setTitle(const QString& title) = 0;
    virtual void show() = 0;
    virtual void focus() = 0;
    // Asks the window to close, as the system's close button does.
    virtual void close() = 0;
    // Starts a move driven by the pointer (the press that began it is still down).
    virtual void startDragging() = 0;
    virtual void addListener(WindowListener* listener) = 0;
    virtual void removeListener(WindowListener* listener) = 0;
};

struct DisplayInfo {
    QSizeF size;                            // the whole display
    std::optional<QSizeF> visibleSize;      // without task bars and docks
    std::optional<QPointF> visiblePosition; // where that area starts
};

class ScreenQuery {
public:
    virtual ~ScreenQuery() = default;
    virtual std::optional<DisplayInfo> primaryDisplay() const = 0;
};

// The registered window of this process (the main window), or null.
WindowOps* windowOps();
// The registered screen query, or null.
ScreenQuery* screenQuery();

} // namespace kavri
