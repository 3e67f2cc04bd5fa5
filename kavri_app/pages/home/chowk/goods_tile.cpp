#include "kavri_app/pages/home/chowk/goods_tile.h"

#include "kavri_app/component/widgets/commerce/goods_card.h"

#include <QResizeEvent>

namespace kavri {

// The card fills the tile, placed by hand: a layout would keep the height it measured for the
// card before its first goods item was bound.
GoodsTile::GoodsTile() : _card(new GoodsCard({}, this)) {
    setCursor(Qt::PointingHandCursor);
}

void GoodsTile::bind(const MarketGoods& goods, int) {
    _card->bind(goods);
    _card->setGeometry(rect());
}

void GoodsTile::resizeEvent(QResizeEvent* event) {
    BoundRow::resizeEvent(event);
    _card->setGeometry(rect());
}

int GoodsTile::heightForWidth(int width) const {
    return _card->heightForWidth(width);
}

QSize GoodsTile::sizeHint() const {
    return _card->sizeHint();
}

} // namespace kavri
