/*
 * Lays a sheet or dialog over part of the shell, animates it in and out, and dims what lies behind
 * it. One progress value, _t, runs from 0 to 1 on opening and back on closing; each animation step
 * stores it, places the surface again and repaints the barrier. The owner gives the overlay its
 * content and its column range, then opens it. Closing starts from the current progress and ends
 * with the overlay deleting itself, so the owner must not keep using it afterwards.
 */
#include "kavri_app/desktop/shell/panel_overlay.h"

#include "kavri_app/framework/core/call_copy.h"
#include "kavri_app/framework/ui/panel_scope.h"
#include "kavri_app/theme/desktop_theme.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace kavri {

namespace {

using M = DesktopMetrics;

// The sheet's surface: top corners rounded, content clipped to it.
class SheetSurface final : public QWidget {
public:
    SheetSurface(bool rounded, QWidget* parent) : QWidget(parent), _rounded(rounded) {
        setObjectName(QStringLiteral("panelSurface"));
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
    }

protected:
    // The mask follows the size, so it is rebuilt on each resize. The path runs up the left side,
    // round both top corners and down the right side, which leaves the bottom corners square. A
    // dialog's surface gets no mask.
    void resizeEvent(QResizeEvent*) override {
        if (!_rounded)
            return;
        QPainterPath path;
        const QRectF r(rect());
        const double radius = M::sheetRadius;
        path.moveTo(0, r.height());
        path.lineTo(0, radius);
        path.arcTo(QRectF(0, 0, 2 * radius, 2 * radius), 180, -90);
        path.lineTo(r.width() - radius, 0);
        path.arcTo(QRectF(r.width() - 2 * radius, 0, 2 * radius, 2 * radius), 90, -90);
        path.lineTo(r.width(), r.height());
        path.closeSubpath();
        setMask(QRegion(path.toFillPolygon().toPolygon()));
    }

private:
    bool _rounded;
};

} // namespace

PanelOverlay::PanelOverlay(QWidget* shell, Kind kind, PanelSlot slot, bool barrier,
                           std::function<void()> onBarrierTap)
    : QWidget(shell), _kind(kind), _slot(slot), _barrier(barrier), _onBarrierTap(std::move(onBarrierTap)),
      _surface(new SheetSurface(kind == Kind::sheet, this)), _animation(new QVariantAnimation(this)) {
    setObjectName(kind == Kind::sheet ? QStringLiteral("panelSheet") : QStringLiteral("panelDialog"));
    connect(_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        _t = v.toDouble();
        layoutContent();
        update();
    });
}

void PanelOverlay::setContent(QWidget* content) {
    if (!content)
        return;
    auto* scope = new PanelScopeHost(targetOf(_slot), content, _surface);
    _surface->layout()->addWidget(scope);
    _content = content;
    layoutContent();
}

// The overlay reaches from `top` to the shell's bottom edge. It has to be placed again when the
// shell or column changes size, since nothing here watches the shell.
void PanelOverlay::place(double left, double width, int top) {
    QWidget* shell = parentWidget();
    setGeometry(int(left), top, int(width), shell->height() - top);
    raise();
    layoutContent();
}

QRect PanelOverlay::contentRect() const {
    return _surface->geometry();
}

void PanelOverlay::layoutContent() {
    const QWidget* shell = parentWidget();
    const int windowHeight = shell ? shell->height() : height();
    const QSize hint = _content ? _content->sizeHint().expandedTo(_content->minimumSizeHint()) : QSize(0, 0);
    // Wrapped text (a dialog's message, a topic's description) is as tall as the width it gets in
    // this column: a height measured at another width would cut it.
    const auto heightAt = [this, &hint](int w) {
        const int forWidth = _content && _content->hasHeightForWidth() ? _content->heightForWidth(w) : -1;
        return std::max(forWidth > 0 ? forWidth : hint.height(), _content ? _content->minimumHeight() : 0);
    };
    if (_kind == Kind::sheet) {
        // The sheet is as tall as its content wants, but never taller than the overlay.
        const int h = std::min(std::max(heightAt(width()), 0), std::min(windowHeight, height()));
        // With a shell 800 high, an overlay 750 high and a sheet of 400, the surface's top is at
        // 1150 when _t is 0, below the edge, and at 350 when _t is 1.
        const int offset = int((1.0 - _t) * windowHeight);
        _surface->setGeometry(0, height() - h + offset, width(), h);
    } else {
        // The dialog grows from its start scale to full size around the overlay's centre. It is
        // the surface's box that changes, so the content is laid out anew at each step.
        const double scale = M::dialogStartScale + (1.0 - M::dialogStartScale) * _t;
        const int w = std::min(hint.width(), width());
        const int h = std::min(heightAt(w), height());
        const QSizeF scaled(w * scale, h * scale);
        const QPointF c = QRectF(rect()).center();
        _surface->setGeometry(QRectF(c - QPointF(scaled.width() / 2, scaled.height() / 2), scaled).toRect());
    }
    // Without a barrier only the content takes input; presses beside it reach what lies below.
    if (!_barrier)
        setMask(QRegion(_surface->geometry()));
}

void PanelOverlay::resizeEvent(QResizeEvent*) {
    layoutContent();
}

// A LayoutRequest arrives when a child's size hint changes; without this the surface would keep
// its old height.
bool PanelOverlay::event(QEvent* event) {
    if (event->type() == QEvent::LayoutRequest)
        layoutContent();
    return QWidget::event(event);
}

void PanelOverlay::open(int ms) {
    show();
    raise();
    _animation->setStartValue(0.0);
    _animation->setEndValue(1.0);
    _animation->setDuration(ms);
    _animation->start();
}

// Only the first call counts: a second one returns at once and its `done` is not run.
void PanelOverlay::close(int ms, std::function<void()> done) {
    if (_closing)
        return;
    _closing = true;
    setAttribute(Qt::WA_TransparentForMouseEvents);
    if (_content)
        _content->setEnabled(false);
    _animation->stop();
    _animation->setStartValue(_t);
    _animation->setEndValue(0.0);
    // The time shrinks with the way left to go: closing a 200 ms overlay at _t 0.5 takes 100 ms.
    // The floor of 1 keeps the duration above zero when _t is still 0.
    _animation->setDuration(std::max(1, int(ms * _t)));
    // Connected only on closing, so the end of the opening animation does not delete the overlay.
    connect(_animation, &QVariantAnimation::finished, this, [this, done = std::move(done)] {
        hide();
        deleteLater();
        if (done)
            done();
    });
    _animation->start();
}

// Stopping an animation early does not emit finished, so the `done` of a close under way is not
// run.
void PanelOverlay::removeNow() {
    _closing = true;
    _animation->stop();
    hide();
    deleteLater();
}

void PanelOverlay::paintEvent(QPaintEvent*) {
    if (!_barrier)
        return;
    QPainter p(this);
    QColor c = DesktopColors::barrier();
    // The barrier fades with the progress, in step with the content's movement.
    c.setAlphaF(c.alphaF() * _t);
    p.fillRect(rect(), c);
}

void PanelOverlay::mousePressEvent(QMouseEvent* event) {
    // Accepted in every case, so a press on the overlay does not travel on to the shell beneath.
    event->accept();
    if (_closing || _surface->geometry().contains(event->position().toPoint()))
        return;
    if (_content && _content->property(kSheetStaysOnBarrier).toBool())
        return;
    if (_barrier && _onBarrierTap)
        callCopy(_onBarrierTap);
}

} // namespace kavri
