/*
 * Draws the rows and cards for marketplace orders and factory products by recording drawing steps
 * on a canvas. A bind stores a copy of its model and calls relayout(); lay then turns that copy
 * into pictures, text and tap regions for a given width and reports the height it used in
 * c.height. Small free functions decide what is shown, such as the state label or the choice
 * between the cover and specification layouts. The factory product card also paints a cached
 * shadow beneath what its lay recorded, so the margins in lay and in the shadow have to agree.
 */
#include "kavri_app/component/widgets/commerce/orders_column.h"

#include "kavri_app/framework/core/call_copy.h"
#include "kavri_app/models/count.h"
#include "kavri_app/utils/money.h"
#include "kavri_app/utils/route_builder.h"
#include "kavri_app/utils/value_util.h"

#include <QPainter>
#include <QPixmapCache>

using namespace Qt::StringLiterals;

namespace kavri {

using namespace commerce;

// A refund title wins over the order's own state title. Dereferencing it relies on isEmptyString
// treating an absent title as empty.
QString orderStateLabel(const OrderListModel& order) {
    if (!ValueUtil::isEmptyString(order.RefundStateTitle))
        return *order.RefundStateTitle;
    return ValueUtil::shownText(order.OrderStateTitle);
}

std::optional<Money> factoryPay(const MarketGoods& goods) {
    return goods.payAmount();
}

bool hasSpecLayout(const MarketGoods& goods) {
    return !ValueUtil::isEmptyString(goods.SpecText);
}

namespace {

// An order without goods yields a default MarketGoods, so the layouts can read its fields without
// a check of their own.
MarketGoods goodsOf(const OrderListModel& order) {
    return order.goods.value_or(MarketGoods{});
}

} // namespace

// ---- buyer's and seller's order row

ChowkOrdersColumn::ChowkOrdersColumn(bool isBuyer, std::function<void()> onMore, QWidget* parent)
    : PaintedCard(parent), _isBuyer(isBuyer), _onMore(std::move(onMore)) {}

// The row keeps its own copy, which both lay and the tap handlers read later, so the caller's
// order need not outlive this call.
void ChowkOrdersColumn::bind(const OrderListModel& order) {
    _order = order;
    relayout();
}

// The other party comes from a different record on each side: a buyer talks to the member named in
// the goods, a seller to the buyer named in the order itself. lay picks the face and name in the
// header by the same rule, so change them together.
QString ChowkOrdersColumn::chatRoute() const {
    const MarketGoods g = goodsOf(_order);
    const QString uid = _isBuyer ? ValueUtil::orNullWord(g.mbr_Uid) : ValueUtil::orNullWord(_order.buyerUid);
    const QString name =
        _isBuyer ? ValueUtil::orNullWord(g.mbr_FirstName) : ValueUtil::orNullWord(_order.buyerFirstName);
    return routeText(u"/message/chat"_s, {{u"uid"_s, uid}, {u"pName"_s, name}});
}

void ChowkOrdersColumn::lay(Canvas& c, double width) {
    const MarketGoods g = goodsOf(_order);
    const double x0 = 16, cw = width - 32;
    // Recorded with no height because the row's height is known only at the end. It has to stay
    // the first step: the last lines of lay reach it through steps.front() to give it its final
    // box, and a step recorded before it would be stretched instead.
    c.fill(QRectF(0, 0, width, 0), controls::containerBackground());
    double y = 12;
    // Header: the other party and the state label.
    const QString face =
        _isBuyer ? ValueUtil::orNullWord(g.mbr_Face) : ValueUtil::orNullWord(_order.buyerFace);
    const QString name =
        _isBuyer ? ValueUtil::orNullWord(g.mbr_FirstName) : ValueUtil::orNullWord(_order.buyerFirstName);
    const QString state = orderStateLabel(_order);
    // Measured in the font the label is drawn in, so the state keeps its full width and the name
    // is what gets shortened.
    const double stateW = QFontMetricsF(px(14)).horizontalAdvance(state) + 2;
    c.picture(QRectF(x0, y, 23, 23), face, 11.5, true);
    // The name stops 6 short of the state label. With width 375 and a state 44 wide, it runs from
    // 46 to 309 and the state starts at 315.
    c.elided(QRectF(x0 + 30, y, cw - 36 - stateW, 23), name, px(14, true), cards::nameText());
    c.text(QRectF(x0 + cw - stateW, y, stateW, 23), state, px(14), stateOrange,
           Qt::AlignRight | Qt::AlignVCenter);
    y += 33;
    const bool spec = hasSpecLayout(g);
    const QString payLabel = _isBuyer ? u"实付款"_s : u"应收款"_s;
    if (!spec) {
        const double coverWidth = cards::sideCoverWidth(cw);
        const QRectF pic(x0, y, coverWidth, 120);
        c.picture(pic, ValueUtil::shownText(g.PicPath));
        // The text column keeps at least 40 even when the cover leaves less, so its width cannot
        // reach zero or go negative in a very narrow card.
        const double tx = x0 + coverWidth + 10, tw = std::max(40.0, cw - coverWidth - 10);
        c.elided(QRectF(tx, y, tw, 22), ValueUtil::shownText(g.Title), px(16), cards::nameText());
        layBadges(c, tx, y + 26, g);
        layRowPrice(c, tx, y + 72, rowPriceParts(g), cards::nameText(), QString(), QColor());
        c.text(QRectF(tx, y + 74, tw, 18), kavri::counts::shownWith(u"购买数量 ", g.BuyNum), px(12),
               cards::timeText());
        // A paid amount that is no amount shows none, its "￥" with it.
        if (kavri::money::shown(_order.TotalPrice))
            c.runs(tx, y + 120,
                   {{payLabel, px(14), cards::nameText()},
                    {u"￥"_s, px(12), cards::nameText()},
                    {kavri::money::shownAsSent(_order.TotalPrice), px(18, true), cards::nameText()}});
        else
            c.runs(tx, y + 120, {{payLabel, px(14), cards::nameText()}});
        // The goods block takes exactly the cover's height, and the payment line is placed against
        // that same bottom edge.
        y += 120;
    } else {
        const QRectF pic(x0, y, 100, 75);
        c.picture(pic, ValueUtil::shownText(g.PicPath), 6);
        const double tx = x0 + 110, tw = std::max(40.0, cw - 110);
        c.elided(QRectF(tx, y, tw, 26), ValueUtil::shownText(g.Title), px(20), cards::nameText());
        // SpecText can be dereferenced here because hasSpecLayout chose this branch, and it does
        // so only for a specification that is not empty.
        c.elided(QRectF(tx, y + 28, tw, 18),
                 ValueUtil::truncateString(*g.SpecText, 12) +
                     kavri::counts::shownWith(u" 购买数量 ", g.BuyNum),
                 px(12), cards::timeText());
        // The paid amount in its split form, read as one amount: a bad part shows none.
        if (const std::optional<Money> paid = kavri::money::shownSplit(_order.PriceLeft, _order.PriceRight))
            c.runs(tx, y + 75,
                   {{payLabel, px(12), cards::nameText()},
                    {u"￥"_s, px(12), cards::priceRed},
                    {paid->yuanPart(), px(18, true), cards::priceRed},
                    {QString(u"."_s + paid->fenPart()), px(15, true), cards::priceRed}});
        else
            c.runs(tx, y + 75, {{payLabel, px(12), cards::nameText()}});
        y += 75;
    }
    y += 12;
    const QRectF more(x0, y, 50, 29);
    c.text(more, u"更多"_s, px(14), cards::timeText());
    // The handler reads _onMore when the tap comes, not when the row is laid out.
    c.region(u"更多"_s, more, [this] { callCopy(_onMore); });
    const QRectF chat(x0 + cw - 86, y, 86, 29);
    const QString chatText = _isBuyer ? u"联系卖家"_s : u"联系买家"_s;
    c.outline(chat, chatText, cards::nameText(), cards::timeText(), QColor(), 14.5, px(13));
    // The route is built at the tap from the order held then, so it follows the latest bind.
    c.region(chatText, chat, [this] { openRoute(chatRoute()); });
    y += 29 + 12;
    // Stretches the background recorded first over the finished row. The cover layout comes to 12
    // + 33 + 120 + 12 + 41 = 218, the specification layout to 173.
    c.steps.front().box = QRectF(0, 0, width, y);
    c.height = y;
}

// ---- the goods inside an order

void OrdersColumn::bind(const MarketGoods& goods) {
    _goods = goods;
    relayout();
}

// Unlike the order row, the height here follows from the layout alone, so the white background
// gets its final size at once: 120 for the cover layout, 75 + 2 * 16 = 107 for the specification
// layout.
void OrdersColumn::lay(Canvas& c, double width) {
    const bool spec = hasSpecLayout(_goods);
    const double x0 = 16, cw = width - 32;
    // The cover fills the summary from top to bottom, while the smaller specification picture gets
    // a margin of 16 above and below.
    const double y = spec ? 16 : 0;
    const double h = spec ? 75 : 120;
    c.fill(QRectF(0, 0, width, h + 2 * y), Qt::white);
    if (!spec) {
        const QRectF pic(x0, y, 160, 120);
        c.picture(pic, ValueUtil::shownText(_goods.PicPath));
        const double tx = x0 + 170, tw = std::max(40.0, cw - 170);
        c.elided(QRectF(tx, y, tw, 22), ValueUtil::shownText(_goods.Title), px(16), deepText);
        layBadges(c, tx, y + 28, _goods);
        // "-1" stands for plenty, which this summary writes as such; a stock left out is none.
        layRowPrice(c, tx, y + 82, rowPriceParts(_goods), cards::priceRed,
                    _goods.overNum.isWithoutLimit()
                        ? u" 库存充足"_s
                        : kavri::counts::shownWith(u" 剩余数量", _goods.overNum.absentAs(0), u"份"),
                    factoryGrey);
        c.picture(QRectF(tx, y + 96, 20, 20), ValueUtil::shownText(_goods.mbr_Face), 10, true);
        c.text(QRectF(tx + 26, y + 96, tw - 26, 20),
               ValueUtil::truncateString(ValueUtil::shownText(_goods.mbr_FirstName), 10), px(12),
               factoryGrey);
    } else {
        const QRectF pic(x0, y, 100, 75);
        c.picture(pic, ValueUtil::shownText(_goods.PicPath), 6);
        const double tx = x0 + 110, tw = std::max(40.0, cw - 110);
        c.elided(QRectF(tx, y, tw, 26), ValueUtil::shownText(_goods.Title), px(20), deepText);
        c.text(QRectF(tx, y + 28, tw, 18),
               ValueUtil::truncateString(ValueUtil::shownText(_goods.SpecText), 16), px(12), specText);
        // The whole line hangs on the parts being there, so a price that cannot be shown leaves
        // out its "￥" too.
        if (const PriceParts parts = money::shownParts(_goods.PriceLeft, _goods.PriceRight, u"0"_s, u"00"_s))
            c.runs(tx, y + 75,
                   {{u"￥"_s, px(12), cards::priceRed},
                    {parts->yuanPart, px(18, true), cards::priceRed},
                    {u"."_s + parts->fenPart, px(15, true), cards::priceRed}});
    }
    c.height = h + 2 * y;
}

// ---- factory products

FactoryGoodsCard::FactoryGoodsCard(FactoryCardKind kind, std::function<void()> onTap, QWidget* parent)
    : PaintedCard(parent), _kind(kind), _onTap(std::move(onTap)) {}

void FactoryGoodsCard::bind(const WorkShopListModel& product) {
    _product = product;
    relayout();
}

namespace {

double layFactoryPrice(PaintedCard::Canvas& c, double x, double bottom, const WorkShopListModel& p,
                       int tailSize) {
    const PriceParts parts = money::shownParts(p.PriceLeft, p.PriceRight, u"0"_s, u"00"_s);
    if (!parts)
        return x;
    return c.runs(x, bottom,
                  {{u"¥"_s, px(10, true), cards::priceRed},
                   {parts->yuanPart, px(16, true), cards::priceRed},
                   {u"."_s, px(16, true), cards::priceRed},
                   {parts->fenPart, px(12, true), cards::priceRed},
                   {u" 起"_s, px(tailSize), factoryGrey}});
}

// The soft shadow under a white card of `size`: five faint rounded rectangles, each a little
// wider and lower than the card. Rasterising them cost more than the rest of the card's paint,
// and every card of a grid has the same size, so they are drawn once into a picture per size
// (in Qt's bounded picture cache) and the cards copy it.
QPixmap cardShadow(QSize size, double bottomGap, qreal dpr) {
    // Whatever changes the pixels belongs in the key: size, bottom gap and pixel ratio. A card of
    // 180 by 240 in the grid on a display of ratio 2 gives "180x240/6@2" after the prefix. Were
    // one left out, a card could get a shadow drawn for another shape or screen.
    const QString key =
        u"kavri.factoryCardShadow/%1x%2/%3@%4"_s.arg(size.width()).arg(size.height()).arg(bottomGap).arg(dpr);
    QPixmap shadow;
    if (QPixmapCache::find(key, &shadow))
        return shadow;
    // The picture is sized in device pixels, 360 by 480 for that card, and the ratio set next lets
    // the drawing below keep using the card's logical coordinates.
    shadow = QPixmap((QSizeF(size) * dpr).toSize());
    shadow.setDevicePixelRatio(dpr);
    // A new pixmap starts with undefined contents, so it has to be cleared before the faint layers
    // are drawn over it.
    shadow.fill(Qt::transparent);
    QPainter p(&shadow);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // One layer is barely visible at alpha 6 of 255; where the five overlap they add up to about
    // 11 percent black.
    p.setBrush(QColor(0, 0, 0, 6));
    // The same rectangle lay gives the white card: 2 in from either side and `bottomGap` short of
    // the bottom.
    const QRectF card = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(2, 0, -2, -bottomGap);
    // The widest layer comes first. At i = 5 it grows by 2 on either side, just filling the side
    // margins, and its bottom sinks by 4, which still fits the smaller gap of 6.
    for (int i = 5; i >= 1; --i)
        p.drawRoundedRect(card.adjusted(-i * 0.4, i * 0.6, i * 0.4, i * 0.8), 8 + i, 8 + i);
    // Painting ends before the picture is shared with the cache, since copying a pixmap that is
    // still being painted on makes a deep copy.
    p.end();
    // The cache may refuse the picture or drop it later. The card still gets this one, and a later
    // paint draws it again.
    QPixmapCache::insert(key, shadow);
    return shadow;
}

} // namespace

// The shadow goes down first so that the card recorded by lay covers its middle. Its painter lives
// in the inner block and is finished before the base class paints, because a widget takes one
// active painter at a time. The gaps 16 and 6 are the space lay adds under the list and grid
// cards. An empty widget is skipped, as it has no picture to draw.
void FactoryGoodsCard::paintEvent(QPaintEvent* event) {
    if (_kind != FactoryCardKind::favourite && !size().isEmpty()) {
        QPainter p(this);
        p.drawPixmap(0, 0, cardShadow(size(), _kind == FactoryCardKind::list ? 16 : 6, devicePixelRatioF()));
    }
    PaintedCard::paintEvent(event);
}

void FactoryGoodsCard::lay(Canvas& c, double width) {
    const QString sizes = counts::shownWith(u"", _product.Total, u"种尺寸");
    // One region over the whole card, recorded after its contents in all three layouts.
    auto tapAll = [this](Canvas& cv, const QRectF& box) {
        cv.region(u"card"_s, box, [this] { callCopy(_onTap); });
    };
    if (_kind == FactoryCardKind::grid) {
        const double w = width - 4;
        // The cover keeps the proportion 168 to 126, so the card's height follows its width.
        const double coverH = w * 126.0 / 168.0;
        // Room for two description lines (34) is counted even when the text is shorter, so cards
        // of equal width have equal height. With w = 168 the cover is 126, h is 228 and the widget
        // 234 high.
        const double h = coverH + 8 + 20 + 4 + 34 + 6 + 22 + 8;
        const QRectF card(2, 0, w, h);
        c.fill(card, Qt::white, 8);
        c.picture(QRectF(2, 0, w, coverH), ValueUtil::shownText(_product.PicPath), 8);
        double y = coverH + 8;
        c.elided(QRectF(10, y, w - 16, 20), ValueUtil::shownText(_product.Title), px(14), deepText);
        y += 24;
        bool cut = false;
        for (const QString& l :
             cards::wrapLines(ValueUtil::shownText(_product.Description), px(12), w - 16, 2, &cut)) {
            c.text(QRectF(10, y, w - 16, 17), l, px(12), factoryGrey);
            y += 17;
        }
        // Price and size count are placed from the bottom edge, not from y, so they stay level
        // across a row whatever the description's length.
        const double bottom = h - 8;
        layFactoryPrice(c, 10, bottom, _product, 12);
        c.text(QRectF(10, bottom - 20, w - 16, 20), sizes, px(10), factoryGrey,
               Qt::AlignRight | Qt::AlignBottom);
        tapAll(c, card);
        c.height = h + 6;
    } else if (_kind == FactoryCardKind::list) {
        // This card has a fixed height. Two description lines end at 41 + 2 * 19 = 79, clear of
        // the size count that starts at 88 and the price that ends at 108.
        const QRectF card(2, 0, width - 4, 124);
        c.fill(card, Qt::white, 8);
        c.picture(QRectF(10, 7, 110, 110), ValueUtil::shownText(_product.PicPath), 8);
        const double tx = 128, tw = width - tx - 10;
        c.elided(QRectF(tx, 15, tw, 22), ValueUtil::shownText(_product.Title), px(16, true), deepText);
        bool cut = false;
        double y = 41;
        for (const QString& l :
             cards::wrapLines(ValueUtil::shownText(_product.Description), px(14), tw, 2, &cut)) {
            c.text(QRectF(tx, y, tw, 19), l, px(14), factoryGrey);
            y += 19;
        }
        layFactoryPrice(c, tx, 124 - 16, _product, 12);
        c.text(QRectF(tx, 124 - 36, tw, 20), sizes, px(10), factoryOrange, Qt::AlignRight | Qt::AlignBottom);
        tapAll(c, card);
        // These 16 below the card hold the shadow and have to match the gap paintEvent passes for
        // the list kind.
        c.height = 124 + 16;
    } else {
        // The favourite card spans the full width, since it has no shadow to leave margins for,
        // and it leaves out the count of sizes.
        const QRectF card(0, 0, width, 136);
        c.fill(card, controls::containerBackground(), 8);
        c.picture(QRectF(8, 8, 160, 120), ValueUtil::shownText(_product.PicPath));
        const double tx = 176, tw = width - tx - 8;
        c.elided(QRectF(tx, 16, tw, 22), ValueUtil::shownText(_product.Title), px(16), cards::nameText());
        bool cut = false;
        double y = 42;
        for (const QString& l :
             cards::wrapLines(ValueUtil::shownText(_product.Description), px(10), tw, 2, &cut)) {
            c.text(QRectF(tx, y, tw, 14), l, px(10), cards::timeText());
            y += 14;
        }
        layFactoryPrice(c, tx, 136 - 16, _product, 10);
        tapAll(c, card);
        c.height = 136 + 4;
    }
}

// ---- factory orders

FactoryOrdersColumn::FactoryOrdersColumn(std::function<void()> onMore, QWidget* parent)
    : PaintedCard(parent), _onMore(std::move(onMore)) {}

void FactoryOrdersColumn::bind(const OrderListModel& order) {
    _order = order;
    relayout();
}

// Differs from orderStateLabel for one type: a "machine" order with a refund title shows "处理中" in
// place of that title. Other types show the refund title itself, and without one the order's state
// title is used.
QString FactoryOrdersColumn::stateLabel(const OrderListModel& order) {
    if (ValueUtil::isEmptyString(order.RefundStateTitle))
        return ValueUtil::shownText(order.OrderStateTitle);
    return ValueUtil::orNullWord(order.Type) == u"machine"_s ? u"处理中"_s : *order.RefundStateTitle;
}

namespace {

// Draws the cover with its text rows beside it and returns the block's fixed height for the caller
// to add to its own y.
double layFactoryGoods(PaintedCard::Canvas& c, double x0, double y, double cw, const MarketGoods& g,
                       bool withPay) {
    const double coverWidth = cards::sideCoverWidth(cw);
    c.picture(QRectF(x0, y, coverWidth, 120), ValueUtil::shownText(g.PicPath), 12);
    const double tx = x0 + coverWidth + 10, tw = std::max(40.0, cw - coverWidth - 10);
    // The rows share the cover's 120 evenly: 30 apiece when the payment line is there, 40 without
    // it.
    const int rows = withPay ? 4 : 3;
    const double step = 120.0 / rows;
    c.elided(QRectF(tx, y, tw, step), ValueUtil::shownText(g.Title), px(16, true), cards::nameText());
    // A factory order without a count of its own is for one piece; one whose count could not be
    // read shows none.
    const QString count = kavri::counts::shownWith(u"", g.BuyNum.absentAs(1), u"件");
    const QString spec = ValueUtil::orNullWord(g.SpecName);
    // A long specification is capped so that the count after it keeps 36. With tw = 200 it gets at
    // most 160, and the count starts 164 in. At the minimum tw of 40 the specification's width
    // falls to 0.
    const double specW = std::min(tw - 40, QFontMetricsF(px(14)).horizontalAdvance(spec) + 2);
    c.elided(QRectF(tx, y + step, specW, step), spec, px(14), cards::timeText());
    c.text(QRectF(tx + specW + 4, y + step, tw - specW - 4, step), count, px(14), cards::timeText());
    c.text(QRectF(tx, y + 2 * step, tw, step), u"+包装运输"_s, px(14), cards::timeText());
    // Written as the shortest decimal that still shows it is an amount: "69.9", "60.0", "3.35";
    // a price that is no amount shows none, its "￥" with it.
    if (withPay && factoryPay(g))
        c.runs(tx, y + 4 * step - 6,
               {{u"实付款 "_s, px(14), cards::priceRed},
                {money::figureWithSign(u"￥", factoryPay(g)), px(18, true), cards::priceRed}});
    else if (withPay)
        c.runs(tx, y + 4 * step - 6, {{u"实付款 "_s, px(14), cards::priceRed}});
    return 120;
}

} // namespace

void FactoryOrdersColumn::lay(Canvas& c, double width) {
    const MarketGoods g = goodsOf(_order);
    const double x0 = 16, cw = width - 32;
    c.fill(QRectF(0, 0, width, 0), controls::containerBackground());
    double y = 12;
    c.picture(QRectF(x0, y, 23, 23), u"assets/images/factory_head.png"_s, 11.5, true);
    c.text(QRectF(x0 + 30, y, cw - 30, 23), u"墨舟工坊"_s, px(13, true), cards::nameText());
    y += 33;
    // The goods block reports its own height, so this row needs no figure of its own for it; the
    // 12 is the gap below.
    y += layFactoryGoods(c, x0, y, cw, g, true) + 12;
    const QRectF more(x0, y, 50, 24);
    c.text(more, u"更多"_s, px(14), cards::timeText());
    // The word is drawn whatever the order's state, but a tap acts only on a cancelled order. The
    // state is read at the tap, so it belongs to the order bound last.
    c.region(u"更多"_s, more, [this] {
        if (_order.lockStateKind() == OrderLockState::Cancelled)
            callCopy(_onMore);
    });
    c.text(QRectF(x0 + 60, y, cw - 60, 24), stateLabel(_order), px(14), stateOrange,
           Qt::AlignRight | Qt::AlignVCenter);
    y += 24 + 12;
    c.steps.front().box = QRectF(0, 0, width, y);
    c.height = y;
}

void FactoryOrdersDetailsColumn::bind(const MarketGoods& goods) {
    _goods = goods;
    relayout();
}

void FactoryOrdersDetailsColumn::lay(Canvas& c, double width) {
    c.fill(QRectF(0, 0, width, 144), Qt::white);
    // Without the payment line, since this is the product inside an order's detail. The block's
    // 120 and a margin of 12 above and below make up the 144.
    layFactoryGoods(c, 16, 12, width - 32, _goods, false);
    c.height = 144;
}

} // namespace kavri

#include "moc_orders_column.cpp"
