#pragma once
// A box look of the theme: corner radius, fill, 1-pixel border and an optional shadow.
#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <optional>

class QPainter;

namespace kavri {

struct BoxShadow {
    QColor color;
    QPointF offset;
    qreal blurRadius = 0;
    qreal spreadRadius = 0;
    bool operator==(const BoxShadow&) const = default;
};

struct BoxDecoration {
    qreal radius = 0;
    std::optional<QColor> fill;
    std::optional<QColor> border; // 1 pixel, solid, all four sides
    std::optional<BoxShadow> shadow;

    // Paints the box into `rect` (shadow first, then fill and border).
    void paint(QPainter& painter, const QRectF& rect) const;
    // The look as style-sheet declarations for a widget that paints its own background.
    QString css() const;
    bool operator==(const BoxDecoration&) const = default;
};

} // namespace kavri
