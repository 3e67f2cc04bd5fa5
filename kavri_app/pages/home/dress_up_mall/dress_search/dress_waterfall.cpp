// The search's six-slot waterfall, worked out once per width and list.
#include "kavri_app/pages/home/dress_up_mall/card/dress_kinds.h"
#include "kavri_app/pages/home/dress_up_mall/dress_search/dress_search_logic.h"
#include "kavri_app/pages/home/dress_up_mall/dress_search/dress_search_view.h"

#include <array>

namespace kavri {

QVector<QRectF> standardWaterfall(const QStringList& kinds, double width) {
    const double slot = (width - 30) / 6;
    std::array<double, 6> bottoms{};
    QVector<QRectF> out;
    out.reserve(kinds.size());
    for (const QString& kind : kinds) {
        const int span = kind == QStringLiteral("收藏集") ? 3 : 2;
        int best = 0;
        double bestTop = -1;
        for (int j = 0; j + span <= 6; ++j) {
            double top = 0;
            for (int k = j; k < j + span; ++k)
                top = std::max(top, bottoms[size_t(k)]);
            // A later start wins only when strictly lower.
            if (bestTop < 0 || top < bestTop) {
                bestTop = top;
                best = j;
            }
        }
        const double w = span == 3 ? 3 * slot + 12 : 2 * slot + 6;
        const double h = w / dress_kinds::aspectOf(kind);
        out.append(QRectF(best * (slot + 6), bestTop, w, h));
        for (int k = best; k < best + span; ++k)
            bottoms[size_t(k)] = bestTop + h + 6;
    }
    return out;
}

void DressWaterfallLayout::place(const QVector<double>& extents, double crossExtent, QVector<QRectF>& rects,
                                 int from) const {
    QStringList kinds = _kinds ? _kinds() : QStringList();
    // The list may hold more rows than the kinds known so far (a page still arriving): those
    // take the plain card's slot, so every row has its place.
    while (kinds.size() < extents.size())
        kinds.append(QString());
    kinds = kinds.mid(0, extents.size());
    rects.resize(extents.size());
    // The positions are worked out once per width and list; a later call only copies them.
    if (crossExtent != _cachedWidth || kinds != _cachedKinds) {
        _cache = standardWaterfall(kinds, crossExtent);
        _cachedKinds = kinds;
        _cachedWidth = crossExtent;
        ++_layouts;
    }
    for (int i = from; i < rects.size() && i < _cache.size(); ++i)
        rects[i] = _cache[i];
}

} // namespace kavri
