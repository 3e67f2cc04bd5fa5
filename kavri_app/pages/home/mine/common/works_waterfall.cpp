/*
 * Lays out a folder's works as picture tiles in two columns. The constructor makes one tile per
 * work, and boxes() works out every rectangle from a width alone. Both the height questions from
 * the parent layout and the actual placing in resizeEvent go through boxes(), so the height
 * promised for a width is the height the tiles then take.
 */
#include "kavri_app/pages/home/mine/common/works_waterfall.h"

#include "kavri_app/component/widgets/waterfall_item.h"

#include <QResizeEvent>

namespace kavri {

namespace {
constexpr int kWorksGap = 6;
constexpr int kWorksInset = 8;
} // namespace

WorksWaterfall::WorksWaterfall(const QList<PortfolioFlowModel>& works,
                               std::function<void(const PortfolioFlowModel&)> onTap, QWidget* parent,
                               std::function<std::optional<int>(const PortfolioFlowModel&)> choiceIndexOf)
    : QWidget(parent), _works(works) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    int index = 0;
    for (const PortfolioFlowModel& w : _works) {
        WaterfallItemOptions o;
        o.onTap = onTap;
        o.isChoice = bool(choiceIndexOf);
        o.choiceIndexOf = choiceIndexOf;
        auto* tile = new WaterfallItem(o, this);
        tile->bind(w, index++);
        _tiles.append(tile);
    }
}

QList<QRect> WorksWaterfall::boxes(int width, int* height) const {
    // At width 360 a column is (360 - 16 - 6) / 2 = 169; the lower bound of 1 keeps very narrow
    // widths from giving a zero or negative column.
    const int column = std::max(1, (width - 2 * kWorksInset - kWorksGap) / 2);
    int tops[2] = {kWorksInset, kWorksInset};
    QList<QRect> out;
    for (const PortfolioFlowModel& w : _works) {
        // On a tie the left column wins, so the first work is at the left.
        const int c = tops[1] < tops[0] ? 1 : 0;
        const int h = WaterfallItem::heightFor(w, column);
        out.append(QRect(kWorksInset + c * (column + kWorksGap), tops[c], column, h));
        tops[c] += h + kWorksGap;
    }
    // The last tile added a gap below itself that is taken back here: one tile of 100 gives 8 +
    // 100 + 6 + 8 - 6 = 116. With no works no gap was added, and the height is 16.
    if (height)
        *height = std::max(tops[0], tops[1]) + kWorksInset - (out.isEmpty() ? 0 : kWorksGap);
    return out;
}

int WorksWaterfall::heightForWidth(int width) const {
    int h = 0;
    boxes(width, &h);
    return h;
}

QSize WorksWaterfall::sizeHint() const {
    return {360, heightForWidth(360)};
}

void WorksWaterfall::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const QList<QRect> placed = boxes(width(), nullptr);
    for (qsizetype i = 0; i < _tiles.size() && i < placed.size(); ++i)
        _tiles.at(i)->setGeometry(placed.at(i));
}

} // namespace kavri

#include "moc_works_waterfall.cpp"
