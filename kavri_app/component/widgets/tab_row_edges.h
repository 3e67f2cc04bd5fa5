#pragma once
// The ends of a tab row that scrolls sideways: the tabs beyond an edge fade out under an arrow,
// which scrolls them in. Each row draws its own tabs; every row draws its ends with this.
#include <QColor>
#include <QRectF>

class QPainter;
class QWidget;

namespace kavri::tab_row_edges {

inline constexpr double arrowWidth = 28;

// The arrow's box at the start (`after` false) or the end of a row `width` by `height`.
QRectF arrowBox(double width, double height, bool after);
// The fade from the row's background under the arrow to clear towards the tabs, and the chevron.
void paint(QPainter& p, const QRectF& box, bool after, const QColor& background, const QColor& ink);
// What a row without a background of its own lies on: the colour of the nearest widget under it
// that fills its own.
QColor backgroundBehind(const QWidget* row);

} // namespace kavri::tab_row_edges
