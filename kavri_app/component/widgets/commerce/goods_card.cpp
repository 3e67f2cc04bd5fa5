/*
 * Paints the goods tile of a grid and the selectable row of a picker, and tells a tap on the tile
 * from a long press. bind stores the goods and asks for a relayout; the tile's lay then picks its
 * parts by GroupId, with badges, seller and sold count for "chowk" and a description for
 * "machine". The press handler, its timer and the release handler share _pressTimer and
 * _longPressed, so that a hold of 500 ms runs the callback and the release after it does not open
 * the goods as well. The picker row only draws its selected flag and adds no click region.
 */
#include "kavri_app/component/widgets/commerce/goods_card.h"

#include "kavri_app/platform/scheduler.h"
#include "kavri_app/utils/route_builder.h"
#include "kavri_app/utils/value_util.h"

#include <QMouseEvent>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace kavri {

using namespace commerce;

GoodsCard::GoodsCard(std::function<void(QString)> onLongPress, QWidget* parent)
    : PaintedCard(parent), _onLongPress(std::move(onLongPress)) {}

void GoodsCard::bind(const MarketGoods& goods) {
    _goods = goods;
    relayout();
}

// Only "machine" goes to the factory page, by id alone. Any other group, even an unknown one,
// opens the marketplace page, which also gets a time tag.
QString GoodsCard::target() const {
    const QString id = ValueUtil::shownText(_goods.id);
    if (ValueUtil::orNullWord(_goods.GroupId) == u"machine"_s)
        return routeText(u"/factory/products/details"_s, {{u"id"_s, id}});
    return routeText(u"/chowk/goods/detail"_s, {{u"id"_s, id}, {u"timeTag"_s, timeTag()}});
}

void GoodsCard::longPress() {
    if (_onLongPress)
        _onLongPress(ValueUtil::shownText(_goods.id));
}

void GoodsCard::lay(Canvas& c, double width) {
    const bool machine = ValueUtil::orNullWord(_goods.GroupId) == u"machine"_s;
    const bool chowk = ValueUtil::orNullWord(_goods.GroupId) == u"chowk"_s;
    const QRectF pic(0, 0, width, width * 3 / 4);
    // Drawn first with no height; the end of the method sets its box and radius through
    // steps.front(), so nothing may be drawn before it.
    c.fill(QRectF(0, 0, width, 0), cards::cardBackground());
    c.picture(pic, ValueUtil::shownText(_goods.PicPath), cards::pictureRadius);
    // Factory products carry no sold-out mark, whatever soldOut would say of them.
    if (!machine && soldOut(_goods))
        laySoldOut(c, pic, true, 16);
    const double pad = 8, cw = width - 2 * pad;
    double y = pic.bottom() + 6;
    c.elided(QRectF(pad, y, cw, 20), ValueUtil::shownText(_goods.Title), px(14, true), cards::nameText());
    y += 24;
    if (chowk) {
        y += layBadges(c, pad, y, _goods) + 6;
    }
    if (machine) {
        bool cut = false;
        for (const QString& l :
             cards::wrapLines(ValueUtil::shownText(_goods.Description), px(12), cw, 2, &cut)) {
            c.text(QRectF(pad, y, cw, 17), l, px(12), cards::timeText());
            y += 17;
        }
        y += 4;
    }
    if (chowk) {
        // A price that is no amount shows none, and no "￥" before it.
        if (const PriceParts parts = tilePriceParts(_goods))
            c.runs(pad, y + 22,
                   {{u"￥"_s, px(12, true), cards::priceRed},
                    {QString(parts->yuanPart + u"."_s + parts->fenPart), px(16, true), cards::priceRed}});
        y += 26;
        c.picture(QRectF(pad, y, 18, 18), ValueUtil::shownText(_goods.mbr_Face), 9, true);
        // Both texts must match for the VIP colour: the skin colour alone, without the state "1",
        // leaves the name in the ordinary colour.
        const bool vip = ValueUtil::orNullWord(_goods.mbr_VIPSkinColor) == u"FF5555"_s &&
                         ValueUtil::orNullWord(_goods.mbr_VIPState) == u"1"_s;
        const QString sold = _goods.sellNum();
        // The sold text is measured first and the seller's name gets the rest: 22 go to the
        // picture and its gap, and 4 stay free between name and count.
        const double soldW = QFontMetricsF(px(10)).horizontalAdvance(sold) + 2;
        c.elided(QRectF(pad + 22, y, cw - 26 - soldW, 18), ValueUtil::shownText(_goods.mbr_FirstName), px(10),
                 vip ? cards::vipRed : cards::timeText());
        c.text(QRectF(width - pad - soldW, y, soldW, 18), sold, px(10), cards::timeText(),
               Qt::AlignRight | Qt::AlignVCenter);
        y += 26;
    } else {
        // Keeps the price at one height however short the description is. The title ends at 30
        // below the picture, and two lines of 17 and the gap of 4 bring that to 68, still under
        // 70.
        y = std::max(y, pic.bottom() + 70);
        if (const PriceParts parts = money::shownParts(_goods.PriceLeft, _goods.PriceRight, u"0"_s, u"00"_s))
            c.runs(pad, y + 22,
                   {{u"￥"_s, px(12, true), cards::priceRed},
                    {QString(parts->yuanPart + u"."_s + parts->fenPart), px(16, true), cards::priceRed}});
        c.text(QRectF(pad, y, cw, 24), ValueUtil::shownText(_goods.State) + u"种尺寸"_s, px(10),
               cards::timeText(), Qt::AlignRight | Qt::AlignBottom);
        y += 30;
    }
    c.steps.front().box = QRectF(0, 0, width, y); // the tile's card background
    c.steps.front().radius = cards::pictureRadius;
    // The flag is still set while the release that ends a long press is handled, so that release
    // opens nothing.
    c.region(u"tile"_s, QRectF(0, 0, width, y), [this] {
        if (!_longPressed)
            openRoute(target());
    });
    c.height = y;
}

void GoodsCard::mousePressEvent(QMouseEvent* event) {
    // The card's own press first: it keeps where the press began, which tells a tap from a drag
    // at the release, and leaves the press to the list beneath as well.
    PaintedCard::mousePressEvent(event);
    // Cleared at each press, so a flag left from an earlier one cannot swallow this tap.
    _longPressed = false;
    // With no long-press callback no timer starts, and a long hold still counts as a tap.
    if (event->button() != Qt::LeftButton || !_onLongPress)
        return;
    // At most one timer is pending; 0 stands for none.
    if (_pressTimer)
        scheduler().cancel(_pressTimer);
    _pressTimer = scheduler().singleShot(500, this, [this] {
        // The timer has fired, so its id is dropped first and the release has nothing left to
        // cancel.
        _pressTimer = 0;
        _longPressed = true;
        longPress();
    });
}

void GoodsCard::mouseReleaseEvent(QMouseEvent* event) {
    // A release before the 500 ms are over cancels the long press, leaving an ordinary tap.
    if (_pressTimer) {
        scheduler().cancel(_pressTimer);
        _pressTimer = 0;
    }
    PaintedCard::mouseReleaseEvent(event);
    // Reset only after the base handler, which may run the tile's tap handler and needs the flag
    // as it was.
    _longPressed = false;
}

// ---- selection row

void layThemeRadio(PaintedCard::Canvas& c, const QRectF& box, bool selected, double inner) {
    const QColor ring = selected ? controls::radioSelected() : radioOff;
    c.outline(box, QString(), ring, ring, QColor(), box.width() / 2, px(10));
    if (selected) {
        // The dot stays at least 2 pixels inside the box on each side: an inner of 16 fits a box
        // of 20 unchanged, but shrinks to 12 in a box of 16.
        const double d = std::min(inner, box.width() - 4);
        c.fill(QRectF(box.center().x() - d / 2, box.center().y() - d / 2, d, d), radioOn, d / 2);
    }
}

void ProductSelectionColumn::bind(const MarketGoods& goods, bool selected) {
    _goods = goods;
    _selected = selected;
    relayout();
}

void ProductSelectionColumn::lay(Canvas& c, double width) {
    const double top = 4;
    c.fill(QRectF(0, top, width, 136), controls::containerBackground());
    const double x0 = 16, y = top + 8;
    // The right 44 pixels are kept for the selection mark: 16 of margin, 20 for the mark and 8
    // between it and the text.
    const QRectF pic(x0, y, cards::sideCoverWidth(width - 16 - 28 - x0), 120);
    c.picture(pic, ValueUtil::shownText(_goods.PicPath));
    if (soldOut(_goods))
        laySoldOut(c, pic, false, 16);
    // On a very narrow row the text box keeps 40 pixels, where the subtraction could give zero or
    // less.
    const double tx = pic.right() + 10, tw = std::max(40.0, width - 16 - 28 - tx);
    c.elided(QRectF(tx, y, tw, 22), ValueUtil::shownText(_goods.Title), px(16), cards::nameText());
    layBadges(c, tx, y + 33, _goods);
    // "-1" is plenty, not a count: the row says so as the goods row does.
    layRowPrice(c, tx, y + 86, rowPriceParts(_goods), cards::priceRed, stockText(_goods), cards::timeText());
    c.picture(QRectF(tx, y + 98, 20, 20), ValueUtil::shownText(_goods.mbr_Face), 10, true);
    c.elided(QRectF(tx + 26, y + 98, tw - 26, 20), ValueUtil::shownText(_goods.mbr_FirstName), px(12),
             cards::timeText());
    // An offset of 50 centres the 20-pixel mark on the 120-pixel cover.
    layThemeRadio(c, QRectF(width - 16 - 20, y + 50, 20, 20), _selected, 16);
    // The 136 are the cover with 8 above and below; the 4 on top stay unpainted and part the row
    // from the one before.
    c.height = top + 136;
}

} // namespace kavri

#include "moc_goods_card.cpp"
