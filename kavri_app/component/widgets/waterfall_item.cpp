/*
 * Turns an artwork record into the paint steps, marks, covers and tap action of one list tile, and
 * ties its decoded picture to the time the tile is visible. The height comes from heightFor both
 * when a list sizes its rows and when layOut draws, so the two agree. Rebinding, hiding and
 * destruction all go through releasePicture, while showEvent lays the tile out again after a hide.
 */
#include "kavri_app/component/widgets/waterfall_item.h"

#include "kavri_app/utils/image/image_loader.h"
#include "kavri_app/utils/value_util.h"

using namespace Qt::StringLiterals;

namespace kavri {

namespace {

// Used both for the picture request in layOut and for the cache key in releasePicture. If the two
// widths differed, the removal would look for another key.
constexpr int kWaterfallDecodeWidth = 512;
const QColor kReviewCover = QColor::fromRgba(0x4C000000);
const QColor kHalfBlack = QColor::fromRgba(0x7F000000);

} // namespace

WaterfallItem::WaterfallItem(WaterfallItemOptions options, QWidget* parent)
    : cards::PaintedRow<PortfolioFlowModel>(parent), _options(std::move(options)) {}

WaterfallItem::~WaterfallItem() {
    using namespace cards;
    releasePicture();
}

// A ratio of 0.75 in a column of 180 gives 240. A missing, zero or negative ratio counts as 1,
// which also avoids dividing by zero.
int WaterfallItem::heightFor(const PortfolioFlowModel& m, double width) {
    using namespace cards;
    const double ratio = m.aspectRatio.value_or(1.0);
    return int(std::round(width / (ratio > 0 ? ratio : 1.0)));
}

RowSpec<PortfolioFlowModel> WaterfallItem::rows(WaterfallItemOptions options) {
    using namespace cards;
    RowSpec<PortfolioFlowModel> spec;
    // The options are captured by value, so tiles can be created long after the caller's copy is
    // gone.
    spec.create = [options](int) -> BoundRow<PortfolioFlowModel>* { return new WaterfallItem(options); };
    spec.knownExtent = [](const PortfolioFlowModel& m, int, double width) {
        return double(heightFor(m, width));
    };
    return spec;
}

void WaterfallItem::rebound() {
    using namespace cards;
    // A recycled tile lets the previous artwork's decoded picture go.
    releasePicture();
    // Set after the release above, which still needs the previous address to find its cache entry.
    _shownPicture = record().imageUrl();
    _released = false;
}

// Keeps _shownPicture, so a tile that is shown and hidden again can drop the picture once more.
// Before the first binding the address is empty and nothing is removed.
void WaterfallItem::releasePicture() {
    using namespace cards;
    if (_shownPicture.isEmpty())
        return;
    imageMemoryCache().remove(
        ImageSource(cards::pictureAddress(_shownPicture), 1, kWaterfallDecodeWidth).cacheKey());
}

void WaterfallItem::hideEvent(QHideEvent* event) {
    using namespace cards;
    cards::PaintedRow<PortfolioFlowModel>::hideEvent(event);
    // Long waterfalls keep only the pictures on screen decoded.
    releasePicture();
    pictures()->reset();
    _released = true;
}

void WaterfallItem::showEvent(QShowEvent* event) {
    using namespace cards;
    cards::PaintedRow<PortfolioFlowModel>::showEvent(event);
    // The first show has no preceding hide and skips this. After a hide the pictures were reset,
    // and the new layout asks for them again.
    if (_released) {
        _released = false;
        relayout();
    }
}

void WaterfallItem::layOut(cards::CardLayout& l, int width) const {
    using namespace cards;
    const PortfolioFlowModel& m = record();
    StepWriter w{l.steps, pictures()};
    l.radius = smallRadius;
    const double height = heightFor(m, width);
    const QRectF tile(0, 0, width, height);
    w.picture(tile, m.imageUrl(), smallRadius, kWaterfallDecodeWidth);

    if (_options.choice) {
        const bool selected = _options.selectOf && _options.selectOf(m);
        l.marks.push_back(
            {selected ? CardMark::selected : CardMark::unselected, QRectF(width - 16 - 20, 16, 20, 20)});
    }
    if (_options.isChoice) {
        // Without a place in the choice the badge is an empty dark circle; with one it turns red
        // and shows the number. The radius of 14 is half of 28, hence the circle.
        const std::optional<int> index = _options.choiceIndexOf ? _options.choiceIndexOf(m) : std::nullopt;
        const QRectF badge(width - 12 - 28, 12, 28, 28);
        w.pill(badge, index ? QString::number(*index) : QString(), pixelFont(15), Qt::white,
               index ? accentRed : kHalfBlack, QColor(), 14);
        l.marks.push_back({CardMark::whiteRing, badge});
    }
    // The page count, 10 from the right and the bottom.
    {
        const QFont f = pixelFont(10);
        const QString count = ValueUtil::shownOr(m.picNum, u"0"_s) + u"P"_s;
        const QFontMetricsF fm(f);
        const QSizeF size(fm.horizontalAdvance(count) + 8, fm.height() + 2);
        w.pill(QRectF(QPointF(width - 10 - size.width(), height - 10 - size.height()), size), count, f,
               Qt::white, kHalfBlack, QColor(), 4);
    }
    if (ValueUtil::shownText(m.GroupId) == u"games"_s) {
        const double tw = QFontMetricsF(pixelFont(12)).horizontalAdvance(u"活动"_s) + 14;
        l.marks.push_back({CardMark::activityCorner, QRectF(0, 0, tw, 20)});
    }
    // Covers for the owner: review state, then hidden above it; both texts on the same spot.
    auto cover = [&](const QString& label, int px) {
        Step veil{Step::fill, tile};
        veil.bg = kReviewCover;
        veil.radius = smallRadius;
        l.over.push_back(veil);
        Step words{Step::text, tile, label};
        // A narrow column keeps the whole sentence by setting it smaller, never below 10.
        QFont font = pixelFont(px, true);
        // If each of the 11 characters of the review text is as wide as the font size, a column of
        // 140 leaves 132 and the loop goes from 15 to 12, as 11 * 12 = 132 fits. At 10 it stops
        // even if the label is still too wide.
        while (font.pixelSize() > 10 && QFontMetricsF(font).horizontalAdvance(label) > width - 8)
            font.setPixelSize(font.pixelSize() - 1);
        words.font = font;
        words.fg = Qt::white;
        words.align = Qt::AlignCenter;
        l.over.push_back(words);
    };
    const QString state = ValueUtil::shownText(m.State);
    // "2" gets no cover and "1" the review text; any other text counts as refused.
    if (state != u"2"_s)
        cover(state == u"1"_s ? u"作品审核中，请耐心等待"_s : u"审核不通过"_s, 15);
    if (ValueUtil::shownText(m.ViewType) == u"5"_s)
        cover(u"已隐藏"_s, 14);
    l.height = int(height);
    // The callback and the record are copied into the action, so it does not depend on what the
    // tile is bound to later.
    if (_options.onTap)
        l.tap = [onTap = _options.onTap, m] { onTap(m); };
}

} // namespace kavri

#include "moc_waterfall_item.cpp"
