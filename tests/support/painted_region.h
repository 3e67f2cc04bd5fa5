#pragma once
// The part of a window its widgets repaint while this is alive, in the window's coordinates: a
// test of a step that changes nothing the user sees states that it paints nothing, or nothing of
// a given part.
#include <QApplication>
#include <QEvent>
#include <QPaintEvent>
#include <QPointer>
#include <QRegion>
#include <QWidget>

namespace kavri::testing {

class PaintedRegion final : public QObject {
public:
    explicit PaintedRegion(QWidget* window) : _window(window) { qApp->installEventFilter(this); }
    ~PaintedRegion() override { qApp->removeEventFilter(this); }
    PaintedRegion(const PaintedRegion&) = delete;
    PaintedRegion& operator=(const PaintedRegion&) = delete;

    const QRegion& region() const { return _painted; }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint || !watched->isWidgetType() || !_window)
            return false;
        auto* w = static_cast<QWidget*>(watched);
        if (w->window() == _window)
            _painted += static_cast<QPaintEvent*>(event)->region().translated(w->mapTo(_window, QPoint()));
        return false;
    }

private:
    QPointer<QWidget> _window;
    QRegion _painted;
};

} // namespace kavri::testing
