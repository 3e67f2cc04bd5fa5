/*
 * Places and paints the fading arrow ends of a tab row and finds the colour they fade from; one
 * `after` flag mirrors box, fade and chevron.
 */
#include "kavri_app/component/widgets/tab_row_edges.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPolygonF>
#include <QWidget>

namespace kavri::tab_row_edges {

QRectF arrowBox(double width, double height, bool after) {
    return after ? QRectF(width - arrowWidth, 0, arrowWidth, height) : QRectF(0, 0, arrowWidth, height);
}

void paint(QPainter& p, const QRectF& box, bool after, const QColor& background, const QColor& ink) {
    // The same colour at zero alpha, so the fade changes only opacity and not hue.
    QColor clear = background;
    clear.setAlpha(0);
    // Runs from the row's outer edge inwards; the first 55 percent, 15.4 of 28 pixels, stays
    // opaque under the chevron.
    QLinearGradient fade(after ? box.right() : box.left(), 0, after ? box.left() : box.right(), 0);
    fade.setColorAt(0, background);
    fade.setColorAt(0.55, background);
    fade.setColorAt(1, clear);
    p.fillRect(box, fade);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(ink, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const QPointF c(after ? box.right() - 10 : box.left() + 10, box.center().y() - 2);
    const double d = after ? 1 : -1;
    p.drawPolyline(QPolygonF{{c.x() - 3 * d, c.y() - 5}, {c.x() + 2 * d, c.y()}, {c.x() - 3 * d, c.y() + 5}});
    p.restore();
}

QColor backgroundBehind(const QWidget* row) {
    // The row itself is tried first, then its ancestors.
    for (const QWidget* w = row; w; w = w->parentWidget())
        if (w->autoFillBackground())
            return w->palette().color(w->backgroundRole());
    return row->palette().color(QPalette::Window);
}

} // namespace kavri::tab_row_edges
