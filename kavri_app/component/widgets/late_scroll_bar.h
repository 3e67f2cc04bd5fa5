#pragma once
// A scroll bar that may draw itself first a turn after the view that holds it. The style draws
// the bar as fills of its whole length, which the raster engine hands to other threads and waits
// for: in a page's first frame that cost as much as a tenth of it (我的's first click, a chat's
// opening), for a bar that tells where the page is, not what it shows. Its place shows what lies
// beneath until then; it draws on the turn after its first paint was asked for, and as the
// standard bar from then on. Held, it draws nothing until its owner releases it: a page whose
// first frame waits for an answer paints once before that answer, and a bar late only to that
// paint is drawn, whole, in the frame the answer brings.
#include <QScrollBar>
#include <QTimer>
#include <utility>

namespace kavri {

class LateScrollBar : public QScrollBar {
public:
    explicit LateScrollBar(Qt::Orientation orientation = Qt::Vertical, QWidget* parent = nullptr)
        : QScrollBar(orientation, parent) {}

    // Off, the bar draws in the frame that first shows it, as the standard one does.
    void setDrawsLate(bool late) { _late = late; }
    bool drawsLate() const { return _late; }
    // Whether the bar has drawn itself (or would, when asked to paint now).
    bool drawn() const { return !_held && (!_late || _drawn); }
    // Held, the bar paints nothing however often it is asked, until released; then it draws
    // in the next frame (a late bar included: what it waited for has painted).
    void hold() { _held = true; }
    void release() {
        if (!std::exchange(_held, false))
            return;
        _drawn = true;
        update();
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        if (_held)
            return;
        if (drawn()) {
            QScrollBar::paintEvent(event);
            return;
        }
        if (_asked)
            return;
        _asked = true;
        QTimer::singleShot(0, this, [this] {
            _drawn = true;
            update();
        });
    }

private:
    bool _late = true;
    bool _held = false;
    bool _asked = false;
    bool _drawn = false;
};

} // namespace kavri
