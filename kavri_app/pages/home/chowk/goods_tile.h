#pragma once
// The goods tile every marketplace grid shows (home feeds, goods lists, search, history): the
// shared goods card, whose tap opens the goods detail or the factory product.
#include "kavri_app/component/list/paged_list.h"
#include "kavri_app/component/list/paged_list_view.h"
#include "kavri_app/component/list/virtual_list_view.h"
#include "kavri_app/models/market_goods.h"
#include "kavri_app/theme/buying_style.h"

namespace kavri {

class GoodsCard;

class GoodsTile final : public BoundRow<MarketGoods> {
public:
    GoodsTile();
    void bind(const MarketGoods& goods, int index) override;
    int heightForWidth(int width) const override;
    bool hasHeightForWidth() const override { return true; }
    QSize sizeHint() const override;
    GoodsCard* card() const { return _card; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    GoodsCard* _card;
};

// A marketplace grid of goods tiles, found by the paging controller C under `o.tag`. It lies on the
// page's plain fill, so its list is opaque: a scroll moves what it drew and paints only what came
// into view, instead of every card on screen in every frame.
template <class C> QWidget* buildGoodsTileGrid(GoodsGridOptions o) {
    QWidget* grid = buildRefreshGridGoods<MarketGoods, C>(rowsOf<GoodsTile>(), std::move(o));
    auto* view = qobject_cast<PagedListView*>(grid);
    if (!view)
        view = grid->findChild<PagedListView*>();
    if (view)
        view->list()->setBackground([] { return buying_style::card(); });
    return grid;
}

} // namespace kavri
