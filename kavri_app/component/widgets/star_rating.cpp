/*
 * Draws a row of five stars and, when editable, turns the pointer's position into a score. The
 * setters and the mouse both end in _score, which paintEvent() reads through shown(). Only a pick
 * by the mouse emits scoreChanged; setScore() just repaints, so a listener can write the score
 * back without starting a loop.
 */
#include "kavri_app/component/widgets/star_rating.h"

#include "kavri_app/theme/control_colors.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace kavri {

namespace {

// Ten corners, 36 degrees apart and starting at the top, alternate between the outer and the inner
// radius; a box 12 wide gives radii 6 and 2.52.
QPainterPath starPath(const QRectF& box) {
    QPainterPath path;
    const QPointF c = box.center();
    const double outer = box.width() / 2, inner = outer * 0.42;
    for (int i = 0; i < 10; ++i) {
        const double r = i % 2 ? inner : outer;
        const double a = -M_PI / 2 + i * M_PI / 5;
        const QPointF p(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
        if (i == 0)
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    path.closeSubpath();
    return path;
}

} // namespace

StarRating::StarRating(double starSize, double spacing, QWidget* parent)
    : QWidget(parent), _size(starSize), _spacing(spacing) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void StarRating::setScoreText(const std::optional<QString>& text) {
    bool ok = false;
    const double v = text ? text->trimmed().toDouble(&ok) : 0;
    setScore(ok && std::isfinite(v) ? v : 0);
}

void StarRating::setScore(double score) {
    const double clamped = std::clamp(std::isfinite(score) ? score : 0.0, 0.0, 5.0);
    if (clamped == _score)
        return;
    _score = clamped;
    update();
}

double StarRating::shown() const {
    return std::round(_score * 10) / 10;
}

void StarRating::setEditable(bool on) {
    _editable = on;
    setCursor(on ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

QSize StarRating::sizeHint() const {
    return {int(std::ceil(5 * _size + 4 * _spacing)), int(std::ceil(_size))};
}

void StarRating::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double filled = shown();
    for (int i = 0; i < 5; ++i) {
        const QRectF box(i * (_size + _spacing), (height() - _size) / 2, _size, _size);
        const QPainterPath star = starPath(box);
        p.fillPath(star, controls::chipFill());
        // With 3.5 shown, the star at i = 3 gets a share of 0.5 and the one at i = 4 gets 0, so it
        // stays grey.
        const double share = std::clamp(filled - i, 0.0, 1.0);
        if (share > 0) {
            p.save();
            p.setClipRect(QRectF(box.left(), box.top(), box.width() * share, box.height()));
            p.fillPath(star, controls::starAmber);
            p.restore();
        }
    }
}

void StarRating::pick(double x) {
    // Half a star for each half of a star's width the pointer has passed; at least half a star.
    const double step = _size + _spacing;
    // With the default sizes a step is 14, so x = 20 gives 2.86 halves, rounded up to 3: one and a
    // half stars.
    const double halves = std::ceil(std::clamp(x, 0.0, 5 * step) / step * 2);
    const double value = std::clamp(halves / 2, 0.5, 5.0);
    if (value == _score)
        return;
    _score = value;
    update();
    Q_EMIT scoreChanged(_score);
}

void StarRating::mousePressEvent(QMouseEvent* event) {
    if (_editable && event->button() == Qt::LeftButton)
        pick(event->position().x());
    else
        QWidget::mousePressEvent(event);
}

void StarRating::mouseMoveEvent(QMouseEvent* event) {
    // A move event reports no button() of its own, so the held buttons are tested.
    if (_editable && (event->buttons() & Qt::LeftButton))
        pick(event->position().x());
    else
        QWidget::mouseMoveEvent(event);
}

} // namespace kavri

#include "moc_star_rating.cpp"
