/*
 * Draws a box look with QPainter, and also writes it as style-sheet text for a widget that paints
 * its own background. Only paint() shows the shadow; css() writes no declaration for it.
 */
#include "kavri_app/theme/box_decoration.h"

#include "kavri_app/theme/text_style.h"

#include <QPainter>
#include <QPainterPath>

namespace kavri {

void BoxDecoration::paint(QPainter& painter, const QRectF& rect) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (shadow) {
        // A soft edge drawn as a few widening, fading rings: enough for the small blur radii used.
        const QRectF base = rect.translated(shadow->offset)
                                .adjusted(-shadow->spreadRadius, -shadow->spreadRadius, shadow->spreadRadius,
                                          shadow->spreadRadius);
        // A blur radius of 4 gives five filled boxes, i from 4 down to 0, each with a fifth of the
        // shadow's alpha. They overlap, so the shadow is densest inside and fades outward.
        const int steps = qMax(1, qCeil(shadow->blurRadius));
        for (int i = steps; i >= 0; --i) {
            QColor c = shadow->color;
            c.setAlphaF(c.alphaF() / qreal(steps + 1));
            painter.setPen(Qt::NoPen);
            painter.setBrush(c);
            painter.drawRoundedRect(base.adjusted(-i, -i, i, i), radius + i, radius + i);
        }
    }
    QPainterPath path;
    // A 1-pixel pen is centred on its path, so the half-pixel inset keeps the stroke within rect.
    const QRectF inner = border ? rect.adjusted(0.5, 0.5, -0.5, -0.5) : rect;
    path.addRoundedRect(inner, radius, radius);
    if (fill)
        painter.fillPath(path, *fill);
    if (border) {
        painter.setPen(QPen(*border, 1));
        // The shadow loop leaves its brush set; without this reset drawPath() would fill over the
        // box.
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
    }
    painter.restore();
}

QString BoxDecoration::css() const {
    QString s = QStringLiteral("border-radius: %1px;").arg(radius);
    s += fill ? QStringLiteral(" background-color: %1;").arg(cssColor(*fill))
              : QStringLiteral(" background: transparent;");
    if (border)
        s += QStringLiteral(" border: 1px solid %1;").arg(cssColor(*border));
    else
        s += QStringLiteral(" border: none;");
    return s;
}

} // namespace kavri
