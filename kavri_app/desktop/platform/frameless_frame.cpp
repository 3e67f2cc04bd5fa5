/*
 * Lets a frameless window be resized and moved with the mouse by filtering the events of its
 * native window. A hover sets the cursor for the edge below it, and a left press there starts a
 * resize, while startMove() is called from outside. If the system refuses either, a Drag records
 * the starting frame and onMouse() moves or resizes the window until release. The cursor is an
 * application-wide override, so _cursorShown keeps track of whether one is set by this object.
 */
#include "kavri_app/desktop/platform/frameless_frame.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QWindow>
#include <algorithm>

namespace kavri {

FramelessFrame::FramelessFrame(QWidget* window) : QObject(window), _window(window) {
    if (window)
        window->installEventFilter(this);
    attach();
}

FramelessFrame::~FramelessFrame() {
    showEdgeCursor({});
}

void FramelessFrame::setEnabled(bool on) {
    _enabled = on;
    if (!on) {
        // onMouse() serves a running drag before it looks at _enabled, so the drag has to be
        // dropped here.
        _drag.reset();
        showEdgeCursor({});
    }
    attach();
}

// The native window exists once the widget was shown (or asked for its id); it is looked for again
// whenever the widget's id changes.
void FramelessFrame::attach() {
    QWindow* handle = _window ? _window->windowHandle() : nullptr;
    if (handle == _handle)
        return;
    if (_handle)
        _handle->removeEventFilter(this);
    _handle = handle;
    if (handle)
        handle->installEventFilter(this);
}

Qt::Edges FramelessFrame::edgesAt(QPoint pos, QSize size, int border) {
    Qt::Edges edges;
    if (pos.x() < 0 || pos.y() < 0 || pos.x() >= size.width() || pos.y() >= size.height())
        return edges;
    // Corners are a little larger than the border, so they are easy to hit.
    const int corner = border * 3;
    // With a 100 by 100 window and border 5, corners reach 15 pixels: (3, 10) gives left and top,
    // (3, 50) only left, and (10, 10) none, as it touches no border.
    const bool left = pos.x() < border, right = pos.x() >= size.width() - border;
    const bool top = pos.y() < border, bottom = pos.y() >= size.height() - border;
    const bool nearLeft = pos.x() < corner, nearRight = pos.x() >= size.width() - corner;
    const bool nearTop = pos.y() < corner, nearBottom = pos.y() >= size.height() - corner;
    if (left || (nearLeft && (top || bottom)))
        edges |= Qt::LeftEdge;
    if (right || (nearRight && (top || bottom)))
        edges |= Qt::RightEdge;
    if (top || (nearTop && (left || right)))
        edges |= Qt::TopEdge;
    if (bottom || (nearBottom && (left || right)))
        edges |= Qt::BottomEdge;
    return edges;
}

Qt::CursorShape FramelessFrame::cursorFor(Qt::Edges edges) {
    const bool horizontal = edges & (Qt::LeftEdge | Qt::RightEdge);
    const bool vertical = edges & (Qt::TopEdge | Qt::BottomEdge);
    if (horizontal && vertical) {
        // Falling means the diagonal from top left to bottom right: left goes with top, right with
        // bottom.
        const bool falling =
            (edges & Qt::LeftEdge) ? bool(edges & Qt::TopEdge) : bool(edges & Qt::BottomEdge);
        return falling ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor;
    }
    if (horizontal)
        return Qt::SizeHorCursor;
    if (vertical)
        return Qt::SizeVerCursor;
    return Qt::ArrowCursor;
}

QRect FramelessFrame::resizedFrame(const QRect& start, Qt::Edges edges, QPoint delta, QSize minimum) {
    int left = start.left(), top = start.top();
    // Computed by hand because QRect::right() is left + width - 1; here right and bottom lie one
    // past the last pixel.
    int right = start.left() + start.width(), bottom = start.top() + start.height();
    // The dragged edge stops where the minimum is reached. From left 100, width 300 and minimum
    // 200, a delta of 250 asks for left 350 but gets 400 - 200 = 200.
    if (edges & Qt::LeftEdge)
        left = std::min(left + delta.x(), right - minimum.width());
    if (edges & Qt::RightEdge)
        right = std::max(right + delta.x(), left + minimum.width());
    if (edges & Qt::TopEdge)
        top = std::min(top + delta.y(), bottom - minimum.height());
    if (edges & Qt::BottomEdge)
        bottom = std::max(bottom + delta.y(), top + minimum.height());
    return QRect(left, top, right - left, bottom - top);
}

void FramelessFrame::showEdgeCursor(Qt::Edges edges) {
    // Override cursors form a stack, so one is pushed at first and then changed in place; a second
    // push would outlast the single restore.
    if (edges && !_cursorShown) {
        QGuiApplication::setOverrideCursor(QCursor(cursorFor(edges)));
        _cursorShown = true;
    } else if (edges && _cursorShown) {
        QGuiApplication::changeOverrideCursor(QCursor(cursorFor(edges)));
    } else if (!edges && _cursorShown) {
        QGuiApplication::restoreOverrideCursor();
        _cursorShown = false;
    }
}

void FramelessFrame::startMove() {
    if (!_enabled || !_window || _window->isMaximized() || _window->isFullScreen())
        return;
    attach();
    if (_handle && _handle->startSystemMove())
        return;
    // No edges marks a move. It starts from the last mouse position seen by onMouse(), since no
    // event is passed in.
    _drag = Drag{{}, _lastGlobal, _window->geometry()};
}

bool FramelessFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _window) {
        if (event->type() == QEvent::WinIdChange || event->type() == QEvent::Show)
            attach();
        return false;
    }
    if (watched != _handle)
        return false;
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
        return onMouse(event);
    case QEvent::Leave:
        // During an own drag the pointer may outrun the window, so its cursor stays until release.
        if (!followsPointer())
            showEdgeCursor({});
        return false;
    default:
        return false;
    }
}

bool FramelessFrame::onMouse(QEvent* event) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint global = mouse->globalPosition().toPoint();
    _lastGlobal = global;
    // A running drag comes first and swallows the mouse events until release, so the widgets below
    // see none of them.
    if (_drag) {
        if (event->type() == QEvent::MouseButtonRelease) {
            _drag.reset();
            showEdgeCursor({});
            return true;
        }
        if (event->type() != QEvent::MouseMove || !_window)
            return true;
        // Measured from the press and applied to the starting frame, so steps do not add up
        // errors, and after hitting the minimum the edge meets the pointer again on the way back.
        const QPoint delta = global - _drag->pressGlobal;
        if (!_drag->edges)
            _window->move(_drag->startFrame.topLeft() + delta);
        else
            _window->setGeometry(resizedFrame(_drag->startFrame, _drag->edges, delta,
                                              _window->minimumSize().expandedTo(QSize(1, 1))));
        return true;
    }
    if (!_enabled || !_window || _window->isMaximized() || _window->isFullScreen()) {
        showEdgeCursor({});
        return false;
    }
    const Qt::Edges edges = edgesAt(mouse->position().toPoint(), _window->size());
    // Hovering only changes the cursor; the event still goes on to the widgets.
    if (event->type() == QEvent::MouseMove && mouse->buttons() == Qt::NoButton) {
        showEdgeCursor(edges);
        return false;
    }
    if (event->type() != QEvent::MouseButtonPress || mouse->button() != Qt::LeftButton || !edges)
        return false;
    // The press belongs to the frame, not to the control under the border.
    if (!_handle->startSystemResize(edges))
        _drag = Drag{edges, global, _window->geometry()};
    return true;
}

} // namespace kavri
