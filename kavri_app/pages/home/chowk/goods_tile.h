#pragma once
// The goods tile every marketplace grid shows (home feeds, goods lists, search, history): the
// shared goods card, whose tap opens the goods detail or the factory product.
#include "kavri_app/component/list/paged_list.h"
#include "kavri_app/models/market_goods.h"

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

} // namespace kavri
