/*
 * Lays works out as a row of square tiles and returns the paint steps and tap regions for them,
 * without being a widget itself. Tiles are placed from 0, 0, and strip.box carries the strip's
 * position. Each tile adds its cover, count and optional tag, then a region whose action depends
 * on the lock: workRoute for an open work, the unlock route on the label of a locked one.
 */
#include "kavri_app/component/widgets/works_strip.h"

#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/utils/route_builder.h"
#include "kavri_app/utils/value_util.h"

using namespace Qt::StringLiterals;

namespace kavri::cards {

QString workRoute(const StripTile& t, const QString& timeTag) {
    if (t.groupId == u"games"_s)
        return routeText(
            u"/activities/portfolio"_s,
            {{u"pid"_s, t.proId}, {u"state"_s, t.gameState}, {u"aid"_s, t.aid}, {u"timeTag"_s, timeTag}});
    if (t.groupId == u"photo"_s)
        return routeText(u"/portfolio/detail"_s, {{u"id"_s, t.proId}, {u"timeTag"_s, timeTag}});
    return routeText(u"/dynamic/detail"_s, {{u"id"_s, t.proId}, {u"timeTag"_s, timeTag}});
}

TileStrip layWorksStrip(const QList<StripTile>& tiles, const QRectF& box, const QColor& activityFill,
                        const QString& memberId, CardPictures* pictures) {
    TileStrip strip;
    strip.box = box;
    const double side = box.height();
    StepWriter w{strip.steps, pictures};
    double x = 0;
    for (int i = 0; i < tiles.size(); ++i) {
        const StripTile& t = tiles[i];
        const QRectF tile(x, 0, side, side);
        Step& cover = w.picture(tile, t.cover, smallRadius, 512);
        // cover refers to the step just added to strip.steps, so it is set before further steps
        // are pushed, which could move it.
        cover.blur = t.lock.has_value();
        strip.steps.push_back(Step{Step::count, tile, ValueUtil::shownOr(t.picNum, u"0"_s) + u"P"_s});
        if (t.groupId == u"games"_s) {
            const QFont f = pixelFont(11);
            const double tw = QFontMetricsF(f).horizontalAdvance(u"活动"_s) + 10;
            w.pill(QRectF(tile.left(), tile.top(), tw, 18), u"活动"_s, f, Qt::white, activityFill, QColor(),
                   4);
        }
        strip.regions.push_back({u"work_%1"_s.arg(i), tile, nullptr});
        if (t.lock) {
            const QString label = cards::tippingText(ValueUtil::shownText(t.lock->Cate), t.lock->Price);
            // A narrow tile takes the label a size or two smaller rather than cutting its price.
            QFont f = pixelFont(11);
            // Tries 11, then 10, then 9. With a side of 100 the label must be at most 84 wide: 90
            // at size 11 fails, 82 at size 10 passes, and the button is then min(92, 98) = 92
            // wide. A label still too wide at 9 keeps that size.
            for (int size = 10; size >= 9 && QFontMetricsF(f).horizontalAdvance(label) + 8 > side - 8; --size)
                f = pixelFont(size);
            const double lw = std::min(side - 8, QFontMetricsF(f).horizontalAdvance(label) + 16);
            const QRectF button(tile.center().x() - lw / 2, tile.center().y() - 12, lw, 24);
            w.pill(button, label, f, Qt::white, unlockGreen, QColor(), 12);
            const QString tipId = ValueUtil::shownOr(t.lock->TipId, u"0"_s);
            strip.regions.push_back({u"unlock_%1"_s.arg(i), button, [tipId, memberId] {
                                         navigation().toNamed(
                                             cards::unlockRoute(tipId, memberId, currentTimeTag()));
                                     }});
        } else {
            // In this branch the tile's own region is still the last one pushed. The tile is
            // copied into the action, as the list may be gone by the time of the tap.
            strip.regions.back().act = [t] { navigation().toNamed(workRoute(t, currentTimeTag())); };
        }
        x += side + stripGap;
    }
    // Takes off the gap after the last tile: three tiles of 100 leave x at 324 and give 316. An
    // empty strip gives 0 rather than -8.
    strip.contentWidth = tiles.isEmpty() ? 0 : x - stripGap;
    return strip;
}

} // namespace kavri::cards
