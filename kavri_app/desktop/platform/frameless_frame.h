#pragma once
// What the system's frame gives a window and a frameless one lacks: resizing from its edges and
// corners with the usual cursors, and moving it by a drag. Both are handed to the window manager
// (QWindow::startSystemResize / startSystemMove); where it offers neither (a bare X server), the
// window follows the pointer itself until the button is released.
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <optional>

class QMouseEvent;
class QWindow;

namespace kavri {

class FramelessFrame final : public QObject {
    Q_OBJECT
public:
    // Pixels inside the window's border that resize it.
    static constexpr int kBorder = 5;

    explicit FramelessFrame(QWidget* window);
    ~FramelessFrame() override;

    // Active only while the window is frameless; a maximised or full-screen window has no edges.
    void setEnabled(bool on);
    bool isEnabled() const { return _enabled; }

    // Starts a move driven by the pointer, whose button is down.
    void startMove();

    // The edges a point of a window of that size lies on (none away from the border).
    static Qt::Edges edgesAt(QPoint pos, QSize size, int border = kBorder);
    static Qt::CursorShape cursorFor(Qt::Edges edges);
    // The frame after dragging `edges` of `start` by `delta`, never below `minimum`: the
    // opposite edges stay where they were.
    static QRect resizedFrame(const QRect& start, Qt::Edges edges, QPoint delta, QSize minimum);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void attach();
    bool onMouse(QEvent* event);
    void showEdgeCursor(Qt::Edges edges);
    bool followsPointer() const { return _drag.has_value(); }

    struct Drag {
        Qt::Edges edges; // none: a move
        QPoint pressGlobal;
        QRect startFrame;
    };

    QPointer<QWidget> _window;
    QPointer<QWindow> _handle;
    bool _enabled = false;
    bool _cursorShown = false;
    std::optional<Drag> _drag;
    QPoint _lastGlobal; // the pointer's last place over the window, where a move starts from
};

} // namespace kavri
