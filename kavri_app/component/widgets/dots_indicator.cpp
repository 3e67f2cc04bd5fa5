/*
 * Paints a fixed-size row of dots and repaints when the count or the current index changes; the
 * widget's size follows from the count alone.
 */
#include "kavri_app/component/widgets/dots_indicator.h"

#include "kavri_app/theme/start_style.h"

#include <QPainter>

namespace kavri {

namespace {
constexpr int kDot = 8;
constexpr int kGap = 8;
} // namespace

DotsIndicator::DotsIndicator(int count, QWidget* parent) : QWidget(parent), _count(count) {
    setFixedSize(sizeHint());
}

void DotsIndicator::setCount(int count) {
    _count = count;
    setFixedSize(sizeHint());
    update();
}

void DotsIndicator::setCurrent(int index) {
    _current = index;
    update();
}

QSize DotsIndicator::sizeHint() const {
    // Gaps lie only between dots: three dots take 3 * 8 + 2 * 8 = 40. A count of zero would give
    // -8, which is raised to 0.
    return QSize(qMax(0, _count * kDot + (_count - 1) * kGap), kDot);
}

void DotsIndicator::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const StartStyle s = StartStyle::current();
    for (int i = 0; i < _count; ++i) {
        // An index outside the row simply leaves each dot unlit.
        p.setBrush(i == _current ? s.dotOn : s.dotOff);
        p.drawEllipse(QRectF(i * (kDot + kGap), 0, kDot, kDot));
    }
}

} // namespace kavri

#include "moc_dots_indicator.cpp"
