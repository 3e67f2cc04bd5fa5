/*
 * Paints the shell's icons from vector paths, keeping finished ones as pixmaps. A paint call maps
 * its box to device pixels, looks up the colour, form, size and sub-pixel position, renders the
 * icon on a miss and then blits the pixmap. A painter that scales or rotates, an empty box or a
 * missing device skips the cache and draws the paths directly. The cache is one unlocked static
 * holding QPixmaps, so cached painting belongs on the GUI thread.
 */
#include "kavri_app/desktop/shell/desktop_icons.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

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

} // namespace

namespace {

void drawDesktopIconPaths(QPainter& p, DesktopIcon icon, const QRectF& box, const QColor& color,
                          bool filled) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The shorter side sets a centred square, so a box of 38 × 20 gives a side of 20 and starts
    // the icon 9 from the left. The translation comes before the scale so that this offset stays
    // in the caller's units.
    const double side = std::min(box.width(), box.height());
    const double unit = side / 24.0;
    p.translate(box.center().x() - side / 2, box.center().y() - side / 2);
    p.scale(unit, unit);
    // Pen widths are grid units too and shrink with the icon: 1.8 becomes 1.5 at a side of 20.
    const QPen line(color, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    QPainterPath path;
    switch (icon) {
    case DesktopIcon::home:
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
    case DesktopIcon::market:
        path.moveTo(4, 4);
        path.lineTo(20, 4);
        path.lineTo(21.5, 9);
        path.cubicTo(21.5, 11, 19, 12, 17.5, 10.5);
        path.cubicTo(16, 12, 13.5, 12, 12, 10.5);
        path.cubicTo(10.5, 12, 8, 12, 6.5, 10.5);
        path.cubicTo(5, 12, 2.5, 11, 2.5, 9);
        path.closeSubpath();
        // A path fills by the odd-even rule, so overlapping parts would cancel out. The curves
        // above stay within y = 12 and the rectangle starts at 12.5.
        path.addRect(4.5, 12.5, 15, 7.5);
        strokeOrFill(p, path, filled, color, 1);
        break;
    case DesktopIcon::chat:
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
    case DesktopIcon::contacts:
        path.addRoundedRect(4, 3, 16, 18, 2, 2);
        strokeOrFill(p, path, filled, color, 1);
        // On the filled form the details would vanish in their own colour, so they are drawn in
        // white.
        p.setPen(QPen(filled ? QColor(Qt::white) : color, 1.6, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(12, 10), 2.6, 2.6);
        // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock:
        // this is the upper half of the ellipse.
        p.drawArc(QRectF(7.5, 13.5, 9, 7), 0, 180 * 16);
        break;
    case DesktopIcon::person:
        path.addEllipse(QPointF(12, 8), 4, 4);
        path.moveTo(4, 20.5);
        path.cubicTo(4, 15, 8, 13.5, 12, 13.5);
        path.cubicTo(16, 13.5, 20, 15, 20, 20.5);
        path.closeSubpath();
        strokeOrFill(p, path, filled, color, 1);
        break;
    case DesktopIcon::article: {
        path.addRoundedRect(4.5, 3.5, 15, 17, 2, 2);
        strokeOrFill(p, path, filled, color, 1);
        p.setPen(QPen(filled ? QColor(Qt::white) : color, 1.6, Qt::SolidLine, Qt::RoundCap));
        // The last line, at 15.5, stops at x = 13 and the others run to 16, like the end of a
        // paragraph.
        for (double y : {8.5, 12.0, 15.5})
            p.drawLine(QPointF(8, y), QPointF(y > 15 ? 13 : 16, y));
        break;
    }
    case DesktopIcon::plus:
        p.setPen(QPen(color, 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(12, 5), QPointF(12, 19));
        p.drawLine(QPointF(5, 12), QPointF(19, 12));
        break;
    case DesktopIcon::minimize:
        p.setPen(QPen(color, 1.4));
        p.drawLine(QPointF(5, 12), QPointF(19, 12));
        break;
    case DesktopIcon::maximize:
        p.setPen(QPen(color, 1.4));
        // The caller's brush is still set at this point and would fill the square.
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(5.5, 5.5, 13, 13));
        break;
    case DesktopIcon::restore:
        p.setPen(QPen(color, 1.4));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(5, 8, 11, 11));
        // Only the part of the rear square that the front one leaves uncovered is traced, from (8,
        // 8) round to (16, 16).
        p.drawPolyline(
            QPolygonF({QPointF(8, 8), QPointF(8, 5), QPointF(19, 5), QPointF(19, 16), QPointF(16, 16)}));
        break;
    case DesktopIcon::close:
        p.setPen(QPen(color, 1.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(6, 6), QPointF(18, 18));
        p.drawLine(QPointF(18, 6), QPointF(6, 18));
        break;
    case DesktopIcon::back:
        p.setPen(line);
        p.drawPolyline(QPolygonF({QPointF(15, 5), QPointF(8, 12), QPointF(15, 19)}));
        break;
    case DesktopIcon::refresh:
        p.setPen(line);
        p.setBrush(Qt::NoBrush);
        // Starting at 30° and sweeping 300° leaves a gap of 60° on the right, where the arrow head
        // sits.
        p.drawArc(QRectF(5, 5, 14, 14), 30 * 16, 300 * 16);
        p.drawPolyline(QPolygonF({QPointF(19, 4.5), QPointF(19, 9), QPointF(14.5, 9)}));
        break;
    case DesktopIcon::openInWindow:
        p.setPen(line);
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(
            QPolygonF({QPointF(11, 5), QPointF(5, 5), QPointF(5, 19), QPointF(19, 19), QPointF(19, 13)}));
        p.drawLine(QPointF(12, 12), QPointF(19, 5));
        p.drawPolyline(QPolygonF({QPointF(14, 5), QPointF(19, 5), QPointF(19, 10)}));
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
    // A side of 20 at ratio 2 and one of 40 at ratio 1 both cover 40 device pixels, but their
    // pixmaps carry different ratios and would show at the wrong size if shared.
    qreal ratio;
    bool operator==(const IconKey&) const = default;
};

// Must use no field that equality ignores, or equal keys could hash apart and miss each other.
size_t qHash(const IconKey& k, size_t seed = 0) {
    return qHashMulti(seed, k.icon, k.filled, k.rgba, k.sidePx, k.phaseX, k.phaseY, k.ratio);
}

QHash<IconKey, QPixmap>& desktopIconCache() {
    static QHash<IconKey, QPixmap> cache;
    return cache;
}

// Counts pixmaps, not bytes.
constexpr int kDesktopIconCacheLimit = 256;

} // namespace

void paintDesktopIcon(QPainter& p, DesktopIcon icon, const QRectF& box, const QColor& color, bool filled) {
    const QTransform world = p.combinedTransform();
    const double side = std::min(box.width(), box.height());
    // The key records no scale or rotation, so such a painter would be given a pixmap of the wrong
    // size or angle.
    if (world.type() > QTransform::TxTranslate || side <= 0 || !p.device()) {
        drawDesktopIconPaths(p, icon, box, color, filled);
        return;
    }
    const qreal ratio = p.device()->devicePixelRatioF();
    // At ratio 1.5 a corner at 10.5 maps to 15.75: whole pixel 15 and phase 0.75, which the key
    // stores as 3.
    const QPointF corner = world.map(box.center() - QPointF(side / 2, side / 2)) * ratio;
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
    auto& cache = desktopIconCache();
    auto found = cache.constFind(key);
    if (found == cache.constEnd()) {
        // A phase above 0.875 rounds up to four quarters, so the drawing can start one full pixel
        // in; the extra pixel keeps its far edge from being cut off.
        const int extent = int(std::ceil(sideDevice + 1));
        QImage image(extent, extent, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            // The inner scope ends this painter before the image is moved from.
            QPainter ip(&image);
            // The image is painted in plain device pixels, at the rounded phase, so the result
            // suits every position that shares the key.
            drawDesktopIconPaths(ip, icon, QRectF(key.phaseX / 4.0, key.phaseY / 4.0, sideDevice, sideDevice),
                                 color, filled);
        }
        // Emptied before the insert, since clearing afterwards would invalidate the iterator it
        // returns. Icons still in use are rendered again at their next paint.
        if (cache.size() >= kDesktopIconCacheLimit)
            cache.clear();
        QPixmap pixmap = QPixmap::fromImage(std::move(image));
        pixmap.setDevicePixelRatio(ratio);
        found = cache.insert(key, pixmap);
    }
    p.save();
    // The corner is already mapped, so the painter's own translation would be applied twice.
    // Dividing the whole pixel by the ratio, 15 / 1.5 = 10, lands the pixmap exactly on the device
    // grid without resampling.
    p.resetTransform();
    p.drawPixmap(whole / ratio, *found);
    p.restore();
}

} // namespace kavri
