#pragma once
// Where the items of a VirtualListView go. A layout works along the scrolling ("main") axis
// and across it ("cross"): for a vertical list main is y and cross is x. It is given each
// item's main extent (measured, known or estimated) and answers rectangles in content
// coordinates, laid out in index order so that the main-axis starts never decrease.
#include <QRectF>
#include <QVector>
#include <functional>

namespace kavri {

struct Insets {
    double left = 0, top = 0, right = 0, bottom = 0;
};

class ItemLayout {
public:
    virtual ~ItemLayout() = default;

    // The cross extent the items are measured at, for a view `crossExtent` wide.
    virtual double itemCrossExtent(double crossExtent) const = 0;
    // A main extent every item has at this cross extent, so nothing needs measuring; < 0: none.
    virtual double fixedMainExtent(double crossExtent) const {
        Q_UNUSED(crossExtent);
        return -1;
    }
    // Whether an item's place depends on the measured extents of all items before it (a
    // waterfall); the view then measures ahead instead of estimating.
    virtual bool placesByEarlierExtents() const { return false; }
    // Fills rects[from..] (in main/cross form: x = cross, y = main) from extents[].
    virtual void place(const QVector<double>& extents, double crossExtent, QVector<QRectF>& rects,
                       int from) const = 0;
};

// One item after another with `spacing` between neighbours, each as wide as the view.
class LinearLayout final : public ItemLayout {
public:
    explicit LinearLayout(double spacing = 0) : _spacing(spacing) {}
    double itemCrossExtent(double crossExtent) const override { return crossExtent; }
    void place(const QVector<double>& extents, double crossExtent, QVector<QRectF>& rects,
               int from) const override;

private:
    double _spacing;
};

// The geometry of a fixed-column grid at one width.
struct GridGeometry {
    int columns = 1;
    double cellWidth = 0;
    double cellHeight = 0;
    double rowSpacing = 0;
    double columnSpacing = 0;
};

// Cells of one size in rows; the geometry is recomputed from the width the grid gets.
class GridLayout final : public ItemLayout {
public:
    using Rule = std::function<GridGeometry(double width)>;
    explicit GridLayout(Rule rule) : _rule(std::move(rule)) {}

    GridGeometry geometry(double width) const { return _rule(width); }
    double itemCrossExtent(double crossExtent) const override { return _rule(crossExtent).cellWidth; }
    double fixedMainExtent(double crossExtent) const override { return _rule(crossExtent).cellHeight; }
    void place(const QVector<double>& extents, double crossExtent, QVector<QRectF>& rects,
               int from) const override;

    // A fixed column count with spacings; the cell height is the width divided by `aspect`
    // (width to height), or `cellHeight` when that is above 0.
    static Rule fixedColumns(int columns, double rowSpacing, double columnSpacing, double aspect,
                             double cellHeight = 0);
    // Cells at most 220 wide with 6 between rows and columns, width to height `aspect`.
    static Rule maxWidth(double aspect);
    // The goods grid: 2 to 6 columns of cells at most 220 wide, 7 apart, 10 between rows; a cell
    // is three quarters of its width plus 112 high.
    static Rule goods();

private:
    Rule _rule;
};

// Items of their own heights in `columns` columns; each goes to the shortest column (the
// leftmost on a tie), so a page of tiles fills both columns evenly.
class WaterfallLayout final : public ItemLayout {
public:
    WaterfallLayout(int columns, double mainSpacing, double crossSpacing)
        : _columns(qMax(1, columns)), _mainSpacing(mainSpacing), _crossSpacing(crossSpacing) {}
    double itemCrossExtent(double crossExtent) const override;
    bool placesByEarlierExtents() const override { return true; }
    void place(const QVector<double>& extents, double crossExtent, QVector<QRectF>& rects,
               int from) const override;

private:
    int _columns;
    double _mainSpacing;
    double _crossSpacing;
};

} // namespace kavri
