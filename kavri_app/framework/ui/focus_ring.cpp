#include "kavri_app/framework/ui/focus_ring.h"

#include "kavri_app/theme/desktop_theme.h"

#include <QPainter>
#include <QRegularExpression>
#include <algorithm>

namespace kavri {

namespace {

constexpr int kOutset = 3; // the ring lies just outside the control
constexpr int kWidth = 2;
constexpr int kRadius = 6;

// The ring follows the control's own corners where its style sheet rounds them (a pill button is
// ringed as a pill), else a small radius.
double ringRadius(const QWidget& target, double ringHeight) {
    static const QRegularExpression corner(QStringLiteral("border-radius\\s*:\\s*(\\d+(?:\\.\\d+)?)px"));
    const QRegularExpressionMatch m = corner.match(target.styleSheet());
    if (!m.hasMatch())
        return kRadius;
    return std::min(m.captured(1).toDouble() + kOutset - kWidth / 2.0, ringHeight / 2);
}

} // namespace

FocusRing* FocusRing::shownIn(const QWidget* window) {
    if (!window)
        return nullptr;
    auto* ring = window->findChild<FocusRing*>(QString(), Qt::FindDirectChildrenOnly);
    return ring && !ring->isHidden() && ring->_target ? ring : nullptr;
}

void FocusRing::ring(QWidget* window, QWidget* target) {
    if (!window)
        return;
    auto* ring = window->findChild<FocusRing*>(QString(), Qt::FindDirectChildrenOnly);
    if (!ring && !target)
        return;
    if (!ring)
        ring = new FocusRing(window);
    ring->follow(target);
}

FocusRing::FocusRing(QWidget* window) : QWidget(window) {
    setObjectName(QStringLiteral("focusRing"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void FocusRing::follow(QWidget* target) {
    if (_target == target)
        return place();
    if (_target)
        _target->removeEventFilter(this);
    _target = target;
    if (target)
        target->installEventFilter(this);
    place();
}

// Laid over the window, just outside the control and never beyond the window's edges.
void FocusRing::place() {
    QWidget* window = parentWidget();
    if (!_target || !window || !_target->isVisible() || _target == window) {
        hide();
        return;
    }
    const QRect box(_target->mapTo(window, QPoint(0, 0)), _target->size());
    setGeometry(box.adjusted(-kOutset, -kOutset, kOutset, kOutset).intersected(window->rect()));
    show();
    raise();
    update();
}

bool FocusRing::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _target) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
            place();
            break;
        case QEvent::Hide:
        case QEvent::FocusOut:
            hide();
            break;
        default:
            break;
        }
    }
    return false;
}

void FocusRing::paintEvent(QPaintEvent*) {
    if (!_target)
        return;
    // A sheet or dialog laid over the control since hides its ring too: the ring lies above the
    // whole window, so it would otherwise be drawn on the sheet.
    QWidget* window = parentWidget();
    const QPoint centre = _target->mapTo(window, _target->rect().center());
    if (QWidget* top = window->childAt(centre); top && top != _target && !_target->isAncestorOf(top))
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(DesktopColors::focusRing(), kWidth);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    const QRect box(_target->mapTo(parentWidget(), QPoint(0, 0)) - pos(), _target->size());
    const QRectF ring = QRectF(box).adjusted(-kOutset + kWidth / 2.0, -kOutset + kWidth / 2.0,
                                             kOutset - kWidth / 2.0, kOutset - kWidth / 2.0);
    const double radius = ringRadius(*_target, ring.height());
    p.drawRoundedRect(ring, radius, radius);
}

} // namespace kavri

#include "moc_focus_ring.cpp"
