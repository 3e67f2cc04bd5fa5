/*
 * Paints a line icon through one of three routines, picked by where its value stands in the enum.
 * Page icons scale their points by hand and hold a smallest stroke; shell icons scale the painter
 * and go through a pixmap cache; card icons work in the box's own pixels. paintIcon() is the way
 * in, and the painter's state is put back before it returns. An icon that its routine has no case
 * for draws nothing. The cache is shared by the whole process without a lock, and as it holds
 * pixmaps it belongs to the GUI thread.
 */
#include "kavri_app/component/icons/line_icons.h"

#include "kavri_app/theme/brand_palette.h"
#include "kavri_app/theme/post_style.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <algorithm>
#include <cmath>

namespace kavri {

namespace {

// Paths are drawn on a 24-unit grid and scaled to the box.
void strokeOrFill(QPainter& p, const QPainterPath& path, bool filled, const QColor& color, double unit) {
    if (filled) {
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawPath(path);
    } else {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(color, 1.8 / unit * unit, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(path);
    }
}

// Drawn to the card's own box: the small counters and badges of the feed cards.
void drawCardIcon(QPainter& p, const QRectF& b, LineIcon g, const QColor& c) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(c, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    switch (g) {
    case LineIcon::cardEye:
    case LineIcon::cardEyeClosed: {
        QPainterPath eye;
        eye.moveTo(b.left(), b.center().y());
        // A quadratic curve rises half way to its control point: in a box 12 high the control lies
        // 8 above the centre and the lid peaks 4 above it.
        eye.quadTo(b.center().x(), b.top() - 2, b.right(), b.center().y());
        eye.quadTo(b.center().x(), b.bottom() + 2, b.left(), b.center().y());
        p.drawPath(eye);
        p.drawEllipse(b.center(), b.width() / 6, b.width() / 6);
        if (g == LineIcon::cardEyeClosed)
            p.drawLine(b.topLeft(), b.bottomRight());
        break;
    }
    case LineIcon::cardComment:
        p.drawRoundedRect(b.adjusted(1, 1, -1, -4), 4, 4);
        p.drawLine(QPointF(b.left() + 4, b.bottom() - 4), QPointF(b.left() + 3, b.bottom()));
        break;
    case LineIcon::cardMore:
        p.setBrush(c);
        for (int i = -1; i <= 1; ++i)
            p.drawEllipse(QPointF(b.center().x() + i * 6, b.center().y()), 1.5, 1.5);
        break;
    case LineIcon::play: {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 90));
        // A box wider than 30 gets a dim disc with a smaller triangle on it: width 40 gives s =
        // 12, so the triangle runs from 7.2 left of the centre to 12 right of it. Width 20 gives
        // no disc and s = 9.
        if (b.width() > 30)
            p.drawEllipse(b);
        p.setBrush(c);
        QPainterPath tri;
        const double s = b.width() * (b.width() > 30 ? 0.3 : 0.45);
        tri.moveTo(b.center().x() - s * 0.6, b.center().y() - s);
        tri.lineTo(b.center().x() + s, b.center().y());
        tri.lineTo(b.center().x() - s * 0.6, b.center().y() + s);
        tri.closeSubpath();
        p.drawPath(tri);
        break;
    }
    case LineIcon::arrow:
        p.drawLine(QPointF(b.left() + 3, b.top() + 2), QPointF(b.right() - 3, b.center().y()));
        p.drawLine(QPointF(b.right() - 3, b.center().y()), QPointF(b.left() + 3, b.bottom() - 2));
        break;
    case LineIcon::pin:
        p.setBrush(c);
        p.drawEllipse(b.adjusted(3, 1, -3, -b.height() / 3));
        // The stem starts at the box's centre, inside the filled head, so no gap shows between
        // them.
        p.drawLine(QPointF(b.center().x(), b.center().y()), QPointF(b.center().x(), b.bottom()));
        break;
    case LineIcon::onlyMe:
        p.drawRoundedRect(b.adjusted(1, b.height() / 2 - 1, -1, 0), 2, 2);
        // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock, so
        // 0 to 180 * 16 is the upper half.
        p.drawArc(b.adjusted(3, 0, -3, -b.height() / 3), 0, 180 * 16);
        break;
    case LineIcon::lockImage:
    case LineIcon::lockText: {
        const QRectF page = b.adjusted(18, 0, -18, 0);
        p.drawRoundedRect(page, 6, 6);
        if (g == LineIcon::lockImage) {
            p.drawEllipse(QPointF(page.left() + 16, page.top() + 16), 5, 5);
            p.drawPolyline(QList<QPointF>{{page.left() + 6, page.bottom() - 10},
                                          {page.center().x() - 4, page.center().y()},
                                          {page.right() - 6, page.bottom() - 10}});
        } else {
            for (int i = 0; i < 4; ++i)
                p.drawLine(QPointF(page.left() + 10, page.top() + 14 + i * 12),
                           QPointF(page.right() - 10 - (i == 3 ? 16 : 0), page.top() + 14 + i * 12));
        }
        break;
    }
    case LineIcon::wave: {
        static const double heights[] = {0.3, 0.6, 0.9, 0.5, 0.8, 0.4, 0.7, 0.3, 0.5};
        // The 9 here and in the loop is the length of heights and has to change with it. In a box
        // 45 by 20 the step is 5, the first bar stands 2.5 from the left and the third is 18 high.
        const double step = b.width() / 9;
        for (int i = 0; i < 9; ++i) {
            const double h = b.height() * heights[i];
            const double x = b.left() + step * i + step / 2;
            p.drawLine(QPointF(x, b.center().y() - h / 2), QPointF(x, b.center().y() + h / 2));
        }
        break;
    }
    default:
        break;
    }
    p.restore();
}

// On a 24-unit grid, scaled to the box's square, with a stroke no thinner than 1.2 px.
void drawPageIcon(QPainter& p, LineIcon glyph, const QRectF& r, const QColor& color) {
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = std::min(r.width(), r.height());
    const QPointF c = r.center();
    const qreal u = s / 24.0; // drawn on a 24-unit grid
    // Maps grid units to the box around its centre, so the icon stays centred when the box is not
    // square. A box 48 by 24 at the origin gives u = 1; at(12, 12) is (24, 12) and at(0, 0) is
    // (12, 0).
    const auto at = [&](qreal x, qreal y) { return QPointF(c.x() + (x - 12) * u, c.y() + (y - 12) * u); };
    // Below a side of 16 the scaled stroke would drop under 1.2 (1.8 * 16 / 24 = 1.2), so the
    // floor takes over.
    QPen pen(color, std::max<qreal>(1.2, 1.8 * u), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    QPainterPath path;
    switch (glyph) {
    case LineIcon::chevron:
        path.moveTo(at(9, 6));
        path.lineTo(at(15, 12));
        path.lineTo(at(9, 18));
        break;
    case LineIcon::up:
        path.moveTo(at(6, 15));
        path.lineTo(at(12, 9));
        path.lineTo(at(18, 15));
        break;
    case LineIcon::down:
        path.moveTo(at(6, 9));
        path.lineTo(at(12, 15));
        path.lineTo(at(18, 9));
        break;
    case LineIcon::close:
        path.moveTo(at(6, 6));
        path.lineTo(at(18, 18));
        path.moveTo(at(18, 6));
        path.lineTo(at(6, 18));
        break;
    case LineIcon::more:
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        for (int i = 0; i < 3; ++i)
            p.drawEllipse(at(5 + 7 * i, 12), 1.8 * u, 1.8 * u);
        return;
    case LineIcon::menu:
        for (int i = 0; i < 3; ++i) {
            path.moveTo(at(5, 7 + 5 * i));
            path.lineTo(at(19, 7 + 5 * i));
        }
        break;
    case LineIcon::comment:
        path.addRoundedRect(QRectF(at(4, 5), at(20, 17)), 3 * u, 3 * u);
        path.moveTo(at(9, 17));
        path.lineTo(at(8, 21));
        path.lineTo(at(13, 17));
        break;
    case LineIcon::heart:
    case LineIcon::heartFilled: {
        path.moveTo(at(12, 20));
        path.cubicTo(at(3, 14), at(3, 6), at(8, 5.5));
        path.cubicTo(at(10.5, 5.2), at(12, 7.5), at(12, 8));
        path.cubicTo(at(12, 7.5), at(13.5, 5.2), at(16, 5.5));
        path.cubicTo(at(21, 6), at(21, 14), at(12, 20));
        // The filled heart takes the brand's red and ignores color; starFilled does the same with
        // its gold.
        if (glyph == LineIcon::heartFilled) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(brand::red));
        }
        break;
    }
    case LineIcon::star:
    case LineIcon::starFilled: {
        for (int i = 0; i < 10; ++i) {
            // Ten points, 36 degrees apart, alternate between the outer radius 8.5 and the inner
            // 3.8. The first is at -90 degrees, which is straight up because y grows downwards;
            // with the half-unit shift below, the top tip is at y = 12 + 0.5 - 8.5 = 4 on the
            // grid.
            const qreal a = -M_PI / 2 + i * M_PI / 5;
            const qreal rad = (i % 2 ? 3.8 : 8.5) * u;
            const QPointF pt(c.x() + rad * std::cos(a), c.y() + 0.5 * u + rad * std::sin(a));
            i ? path.lineTo(pt) : path.moveTo(pt);
        }
        path.closeSubpath();
        if (glyph == LineIcon::starFilled) {
            p.setPen(Qt::NoPen);
            p.setBrush(post_style::favouriteGold);
        }
        break;
    }
    case LineIcon::eye:
    case LineIcon::eyeClosed:
        path.moveTo(at(3, 12));
        path.quadTo(at(12, 3), at(21, 12));
        path.quadTo(at(12, 21), at(3, 12));
        if (glyph == LineIcon::eye) {
            path.addEllipse(c, 2.6 * u, 2.6 * u);
        } else {
            path.moveTo(at(5, 19));
            path.lineTo(at(19, 5));
        }
        break;
    case LineIcon::gift:
        path.addRoundedRect(QRectF(at(4, 10), at(20, 20)), 1.5 * u, 1.5 * u);
        path.addRect(QRectF(at(3, 7), at(21, 10)));
        path.moveTo(at(12, 7));
        path.lineTo(at(12, 20));
        path.moveTo(at(12, 7));
        path.cubicTo(at(9, 2), at(5, 5), at(9, 7));
        path.moveTo(at(12, 7));
        path.cubicTo(at(15, 2), at(19, 5), at(15, 7));
        break;
    case LineIcon::ask:
        path.addRoundedRect(QRectF(at(3, 4), at(21, 17)), 4 * u, 4 * u);
        path.moveTo(at(8, 17));
        path.lineTo(at(7, 21));
        path.lineTo(at(12, 17));
        path.moveTo(at(9.5, 9));
        path.cubicTo(at(9.5, 6), at(14.5, 6), at(14.5, 9));
        path.cubicTo(at(14.5, 10.5), at(12, 10.5), at(12, 12.5));
        // The outline is drawn before the brush is set for the dot: drawn later, the bubble would
        // come out filled and without its stroke. The return keeps the shared drawPath from doing
        // just that.
        p.drawPath(path);
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawEllipse(at(12, 14.6), 1.1 * u, 1.1 * u);
        return;
    case LineIcon::pencil:
        path.moveTo(at(5, 19));
        path.lineTo(at(6, 15));
        path.lineTo(at(16, 5));
        path.lineTo(at(19, 8));
        path.lineTo(at(9, 18));
        path.closeSubpath();
        path.moveTo(at(14, 7));
        path.lineTo(at(17, 10));
        break;
    case LineIcon::tag:
        path.moveTo(at(4, 4));
        path.lineTo(at(12, 4));
        path.lineTo(at(20, 12));
        path.lineTo(at(12, 20));
        path.lineTo(at(4, 12));
        path.closeSubpath();
        path.addEllipse(at(8.5, 8.5), 1.5 * u, 1.5 * u);
        break;
    case LineIcon::folder:
        path.moveTo(at(3, 6));
        path.lineTo(at(9, 6));
        path.lineTo(at(11, 8));
        path.lineTo(at(21, 8));
        path.lineTo(at(21, 19));
        path.lineTo(at(3, 19));
        path.closeSubpath();
        path.moveTo(at(3, 11));
        path.lineTo(at(21, 11));
        break;
    default:
        break;
    }
    p.drawPath(path);
}

// On a 24-unit grid, filled (the selected form) or outlined.
void drawGridIcon(QPainter& p, LineIcon icon, const QRectF& box, const QColor& color, bool filled) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const double side = std::min(box.width(), box.height());
    const double unit = side / 24.0;
    // The painter itself is moved and scaled, so the cases use grid units as they are and the pens
    // shrink with the icon: 1.8 becomes 1.5 pixels at a side of 20. Unlike the page icons there is
    // no thinnest stroke.
    p.translate(box.center().x() - side / 2, box.center().y() - side / 2);
    p.scale(unit, unit);
    const QPen line(color, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    QPainterPath path;
    switch (icon) {
    case LineIcon::home:
        path.moveTo(3, 11);
        path.lineTo(12, 3.5);
        path.lineTo(21, 11);
        path.lineTo(19, 11);
        path.lineTo(19, 20);
        path.lineTo(14.5, 20);
        path.lineTo(14.5, 14);
        path.lineTo(9.5, 14);
        path.lineTo(9.5, 20);
        path.lineTo(5, 20);
        path.lineTo(5, 11);
        path.closeSubpath();
        strokeOrFill(p, path, filled, color, 1);
        break;
    case LineIcon::market:
        path.moveTo(4, 4);
        path.lineTo(20, 4);
        path.lineTo(21.5, 9);
        path.cubicTo(21.5, 11, 19, 12, 17.5, 10.5);
        path.cubicTo(16, 12, 13.5, 12, 12, 10.5);
        path.cubicTo(10.5, 12, 8, 12, 6.5, 10.5);
        path.cubicTo(5, 12, 2.5, 11, 2.5, 9);
        path.closeSubpath();
        path.addRect(4.5, 12.5, 15, 7.5);
        strokeOrFill(p, path, filled, color, 1);
        break;
    case LineIcon::chat:
        path.moveTo(4, 5);
        path.lineTo(20, 5);
        path.lineTo(20, 16);
        path.lineTo(9, 16);
        path.lineTo(5, 19.5);
        path.lineTo(5, 16);
        path.lineTo(4, 16);
        path.closeSubpath();
        strokeOrFill(p, path, filled, color, 1);
        break;
    case LineIcon::contacts:
        path.addRoundedRect(4, 3, 16, 18, 2, 2);
        strokeOrFill(p, path, filled, color, 1);
        // On the filled card the figure has to be white, or it would vanish in the fill.
        p.setPen(QPen(filled ? QColor(Qt::white) : color, 1.6, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(12, 10), 2.6, 2.6);
        p.drawArc(QRectF(7.5, 13.5, 9, 7), 0, 180 * 16);
        break;
    case LineIcon::person:
        path.addEllipse(QPointF(12, 8), 4, 4);
        path.moveTo(4, 20.5);
        path.cubicTo(4, 15, 8, 13.5, 12, 13.5);
        path.cubicTo(16, 13.5, 20, 15, 20, 20.5);
        path.closeSubpath();
        strokeOrFill(p, path, filled, color, 1);
        break;
    case LineIcon::article: {
        path.addRoundedRect(4.5, 3.5, 15, 17, 2, 2);
        strokeOrFill(p, path, filled, color, 1);
        p.setPen(QPen(filled ? QColor(Qt::white) : color, 1.6, Qt::SolidLine, Qt::RoundCap));
        for (double y : {8.5, 12.0, 15.5})
            p.drawLine(QPointF(8, y), QPointF(y > 15 ? 13 : 16, y));
        break;
    }
    case LineIcon::plus:
        p.setPen(QPen(color, 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(12, 5), QPointF(12, 19));
        p.drawLine(QPointF(5, 12), QPointF(19, 12));
        break;
    case LineIcon::minimize:
        p.setPen(QPen(color, 1.4));
        p.drawLine(QPointF(5, 12), QPointF(19, 12));
        break;
    case LineIcon::maximize:
        p.setPen(QPen(color, 1.4));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(5.5, 5.5, 13, 13));
        break;
    case LineIcon::restore:
        p.setPen(QPen(color, 1.4));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(5, 8, 11, 11));
        p.drawPolyline(
            QPolygonF({QPointF(8, 8), QPointF(8, 5), QPointF(19, 5), QPointF(19, 16), QPointF(16, 16)}));
        break;
    case LineIcon::windowClose:
        p.setPen(QPen(color, 1.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(6, 6), QPointF(18, 18));
        p.drawLine(QPointF(18, 6), QPointF(6, 18));
        break;
    case LineIcon::back:
        p.setPen(line);
        p.drawPolyline(QPolygonF({QPointF(15, 5), QPointF(8, 12), QPointF(15, 19)}));
        break;
    case LineIcon::refresh:
        p.setPen(line);
        p.setBrush(Qt::NoBrush);
        // Begins 30 degrees above three o'clock and runs 300 degrees counter-clockwise, leaving a
        // 60-degree gap at the right; the arrowhead's corner sits by the gap's upper end.
        p.drawArc(QRectF(5, 5, 14, 14), 30 * 16, 300 * 16);
        p.drawPolyline(QPolygonF({QPointF(19, 4.5), QPointF(19, 9), QPointF(14.5, 9)}));
        break;
    case LineIcon::openInWindow:
        p.setPen(line);
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(
            QPolygonF({QPointF(11, 5), QPointF(5, 5), QPointF(5, 19), QPointF(19, 19), QPointF(19, 13)}));
        p.drawLine(QPointF(12, 12), QPointF(19, 5));
        p.drawPolyline(QPolygonF({QPointF(14, 5), QPointF(19, 5), QPointF(19, 10)}));
        break;
    default:
        break;
    }
    p.restore();
}

// Antialiased strokes are the dearest part of painting the chrome, and every hover, badge and
// section change repaints the same few icons: each is drawn once per colour, size and sub-pixel
// position, like the glyph cache does for text, and blitted afterwards.
struct IconKey {
    int icon;
    bool filled;
    QRgb rgba;
    int sidePx; // the side in device pixels, in quarters
    int phaseX; // the sub-pixel offset of the square's corner, in quarters
    int phaseY;
    // The pixmap carries its ratio: a side of 24 at ratio 2 and one of 48 at ratio 1 are both 48
    // device pixels but must not share an entry.
    qreal ratio;
    bool operator==(const IconKey&) const = default;
};

size_t qHash(const IconKey& k, size_t seed = 0) {
    // Equality covers new fields by itself, but this list is kept by hand. A field left out here
    // costs only extra collisions; something that changes the drawing and is not in IconKey at all
    // would bring back the wrong picture.
    return qHashMulti(seed, k.icon, k.filled, k.rgba, k.sidePx, k.phaseX, k.phaseY, k.ratio);
}

QHash<IconKey, QPixmap>& gridIconCache() {
    static QHash<IconKey, QPixmap> cache;
    return cache;
}

// At this many entries the whole cache is emptied, so colours and sizes no longer in use cannot
// pile up.
constexpr int kGridIconCacheLimit = 256;

void paintCachedGridIcon(QPainter& p, LineIcon icon, const QRectF& box, const QColor& color, bool filled) {
    const QTransform world = p.combinedTransform();
    const double side = std::min(box.width(), box.height());
    // A cached picture fits only a painter that is at most translated; under a scale or rotation,
    // or without a size or device, the icon is drawn directly.
    if (world.type() > QTransform::TxTranslate || side <= 0 || !p.device()) {
        drawGridIcon(p, icon, box, color, filled);
        return;
    }
    const qreal ratio = p.device()->devicePixelRatioF();
    const QPointF corner = world.map(box.center() - QPointF(side / 2, side / 2)) * ratio;
    // Splits the corner into the pixel to blit at and the offset to draw at: 10.3 gives 10 and
    // 0.3, which the key rounds to 1 quarter. A phase of 0.9 rounds up to 4 quarters, a full
    // pixel. Flooring keeps the phase positive left of the origin too: -0.25 gives -1 and 0.75.
    const QPointF whole(std::floor(corner.x()), std::floor(corner.y()));
    const QPointF phase = corner - whole;
    const double sideDevice = side * ratio;
    const IconKey key{int(icon),
                      filled,
                      color.rgba(),
                      int(std::lround(sideDevice * 4)),
                      int(std::lround(phase.x() * 4)),
                      int(std::lround(phase.y() * 4)),
                      ratio};
    auto& cache = gridIconCache();
    auto found = cache.constFind(key);
    if (found == cache.constEnd()) {
        // The spare pixel holds the largest phase: a side of 20 drawn from 1.0 ends at 21, the
        // extent.
        const int extent = int(std::ceil(sideDevice + 1));
        QImage image(extent, extent, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            // This painter ends with its block, before the image is moved into the pixmap; an
            // image must not be moved away while it is painted on.
            QPainter ip(&image);
            // Drawn at the key's rounded phase, not the exact one, so the offset is the same
            // whichever request drew the picture first.
            drawGridIcon(ip, icon, QRectF(key.phaseX / 4.0, key.phaseY / 4.0, sideDevice, sideDevice), color,
                         filled);
        }
        if (cache.size() >= kGridIconCacheLimit)
            cache.clear();
        QPixmap pixmap = QPixmap::fromImage(std::move(image));
        // The picture is in device pixels; with the ratio set it covers its logical size, not
        // ratio times that.
        pixmap.setDevicePixelRatio(ratio);
        found = cache.insert(key, pixmap);
    }
    p.save();
    // The corner has already been through the painter's transform, so leaving it on would shift
    // the icon twice.
    p.resetTransform();
    p.drawPixmap(whole / ratio, *found);
    p.restore();
}

} // namespace

void paintIcon(QPainter& p, LineIcon icon, const QRectF& box, const QColor& color, bool filled) {
    // The order of the enum decides the group: from cardEye on are the card icons, from back up to
    // there the shell icons, and the rest are page icons. So refresh takes the cached way and
    // folder the page way, and an icon listed in the wrong group draws nothing.
    if (icon >= LineIcon::cardEye) {
        drawCardIcon(p, box, icon, color);
    } else if (icon >= LineIcon::back) {
        paintCachedGridIcon(p, icon, box, color, filled);
    } else {
        // drawPageIcon() leaves its pen and brush set, also where it returns early, so the state
        // is kept here.
        p.save();
        drawPageIcon(p, icon, box, color);
        p.restore();
    }
}

} // namespace kavri
