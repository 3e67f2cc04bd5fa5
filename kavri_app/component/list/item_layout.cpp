/*
 * Turns item extents into rectangles for three arrangements: one item after another, a grid of
 * equal cells and a waterfall. The first two can resume at index from and leave earlier rectangles
 * alone, while the waterfall recomputes them all. Grid geometry comes from a Rule, a function of
 * the width that place() evaluates again at each call.
 */
#include "kavri_app/component/list/item_layout.h"

#include <cmath>

namespace kavri {

void LinearLayout::place(const QVector<double>& extents, double crossExtent, QVector<QRectF>& rects,
                         int from) const {
    rects.resize(extents.size());
    double y = 0;
    // Resuming relies on rects[from - 1] still holding the result of an earlier call, since the
    // next item starts below its bottom edge.
    if (from > 0 && from <= rects.size())
        y = rects[from - 1].bottom() + _spacing;
    for (int i = qMax(0, from); i < extents.size(); ++i) {
        rects[i] = QRectF(0, y, crossExtent, extents[i]);
        y += extents[i] + _spacing;
    }
}

void GridLayout::place(const QVector<double>& extents, double crossExtent, QVector<QRectF>& rects,
                       int from) const {
    // A cell's place follows from its index and the width; extents supplies just the item count.
    const GridGeometry g = _rule(crossExtent);
    rects.resize(extents.size());
    for (int i = qMax(0, from); i < extents.size(); ++i) {
        const int row = i / g.columns;
        const int col = i % g.columns;
        rects[i] = QRectF(col * (g.cellWidth + g.columnSpacing), row * (g.cellHeight + g.rowSpacing),
                          g.cellWidth, g.cellHeight);
    }
}

GridLayout::Rule GridLayout::fixedColumns(int columns, double rowSpacing, double columnSpacing, double aspect,
                                          double cellHeight) {
    return [=](double w) {
        GridGeometry g;
        g.columns = qMax(1, columns);
        g.rowSpacing = rowSpacing;
        g.columnSpacing = columnSpacing;
        g.cellWidth = qMax(0.0, (w - columnSpacing * (g.columns - 1)) / g.columns);
        // A positive cellHeight wins over aspect; with neither above 0 the cell is square.
        g.cellHeight = cellHeight > 0 ? cellHeight : (aspect > 0 ? g.cellWidth / aspect : g.cellWidth);
        return g;
    };
}

GridLayout::Rule GridLayout::maxWidth(double aspect) {
    return [aspect](double w) {
        constexpr double kMaxCell = 220, kGap = 6;
        GridGeometry g;
        g.columns = qMax(1, int(std::ceil(w / (kMaxCell + kGap))));
        g.rowSpacing = g.columnSpacing = kGap;
        g.cellWidth = qMax(0.0, (w - kGap * (g.columns - 1)) / g.columns);
        g.cellHeight = g.cellWidth / aspect;
        return g;
    };
}

// A width of 900 gives 907 / 227, rounded up to 4 columns, each (900 - 21) / 4 = 219.75 wide.
// Beyond 1355 the cap of 6 lets cells grow past 220.
GridLayout::Rule GridLayout::goods() {
    return [](double w) {
        constexpr double kGap = 7;
        GridGeometry g;
        // The smallest count whose cells are at most 220 wide, held between 2 and 6.
        g.columns = std::clamp(int(std::ceil((w + kGap) / 227.0)), 2, 6);
        g.columnSpacing = kGap;
        g.rowSpacing = 10;
        g.cellWidth = qMax(0.0, (w - kGap * (g.columns - 1)) / g.columns);
        g.cellHeight = g.cellWidth * 3 / 4 + 112;
        return g;
    };
}

double WaterfallLayout::itemCrossExtent(double crossExtent) const {
    return qMax(0.0, (crossExtent - _crossSpacing * (_columns - 1)) / _columns);
}

void WaterfallLayout::place(const QVector<double>& extents, double crossExtent, QVector<QRectF>& rects,
                            int from) const {
    Q_UNUSED(from); // a column's height depends on every item before, so place from the start
    const double w = itemCrossExtent(crossExtent);
    QVector<double> bottoms(_columns, 0);
    QVector<bool> used(_columns, false);
    rects.resize(extents.size());
    for (int i = 0; i < extents.size(); ++i) {
        int col = 0;
        for (int c = 1; c < _columns; ++c)
            if (bottoms[c] < bottoms[col])
                col = c;
        // An unused column starts at 0 without spacing. With two columns and spacing 10, extents
        // 100, 60 and 50 put the third item in column 1 at y = 70.
        const double y = used[col] ? bottoms[col] + _mainSpacing : 0;
        rects[i] = QRectF(col * (w + _crossSpacing), y, w, extents[i]);
        bottoms[col] = y + extents[i];
        used[col] = true;
    }
}

} // namespace kavri
