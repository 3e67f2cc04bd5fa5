#pragma once
// One sheet or dialog the shell lays over a column: an optional dimmed barrier over the column's
// range and the content, sliding up from the window's bottom edge (a sheet) or scaling in at the
// centre (a dialog). While it closes it takes no input, so a second tap cannot act twice.
#include "kavri_app/manager/desktop/panel_target.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class QVariantAnimation;

namespace kavri {

class PanelOverlay final : public QWidget {
    Q_OBJECT
public:
    enum class Kind { sheet, dialog };
    PanelOverlay(QWidget* shell, Kind kind, PanelSlot slot, bool barrier, std::function<void()> onBarrierTap);

    Kind kind() const { return _kind; }
    PanelSlot slot() const { return _slot; }
    bool hasBarrier() const { return _barrier; }
    bool isClosing() const { return _closing; }
    // Its opening has played to the end and it has not begun to close.
    bool isOpen() const { return !_closing && _t >= 1.0; }
    QWidget* content() const { return _content; }
    // The content's box (in the overlay's coordinates).
    QRect contentRect() const;

    // The content, wrapped in a scope of the slot's column.
    void setContent(QWidget* content);
    // The column's range: left edge, width and top edge; the bottom is the window's.
    void place(double left, double width, int top);
    void open(int ms);
    // Plays the closing animation, then removes itself; `done` runs once after it is gone.
    void close(int ms, std::function<void()> done = {});
    // Gone at once, without animation.
    void removeNow();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Content whose size hint changed (a sheet that grows a panel) is laid out again.
    bool event(QEvent* event) override;

private:
    void layoutContent();

    Kind _kind;
    PanelSlot _slot;
    bool _barrier;
    std::function<void()> _onBarrierTap;
    QWidget* _surface;
    QPointer<QWidget> _content;
    QVariantAnimation* _animation;
    double _t = 0;
    bool _closing = false;
};

} // namespace kavri
