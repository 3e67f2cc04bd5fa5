#include "kavri_app/pages/home/chowk/goods_tile.h"

#include "kavri_app/component/widgets/commerce/goods_card.h"

#include <QVBoxLayout>

namespace kavri {

GoodsTile::GoodsTile() : _card(new GoodsCard({}, this)) {
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(_card);
    setCursor(Qt::PointingHandCursor);
}

void GoodsTile::bind(const MarketGoods& goods, int) {
    _card->bind(goods);
}

int GoodsTile::heightForWidth(int width) const {
    return _card->heightForWidth(width);
}

QSize GoodsTile::sizeHint() const {
    return _card->sizeHint();
}

} // namespace kavri
