/*
 * Holds the arithmetic of the trim strips, free of widgets. TrimFrame works in pixels: dragStart
 * picks what moves and dragUpdate moves it within the limits. The other functions choose the strip
 * and convert between its pixels and video time.
 */
#include "kavri_app/component/widgets/video_trimmer/trim_geometry.h"

#include <cmath>

namespace kavri {

bool TrimFrame::dragStart(double x) {
    // With handles at 100 and 200 and a reach of 24, 76 to 124 takes the left one, up to 176 the
    // whole frame, up to 224 the right one. On a narrow frame the left handle wins, being tested
    // first.
    if (startX - x <= reach && endX - x >= -reach) {
        allowed = true;
        if (x <= startX + reach)
            kind = EditorDragType::left;
        else if (x <= endX - reach)
            kind = EditorDragType::center;
        else
            kind = EditorDragType::right;
        return true;
    }
    allowed = false; // the kind of the drag before stays
    return false;
}

bool TrimFrame::dragUpdate(double dx) {
    if (!allowed)
        return false;
    switch (kind) {
    case EditorDragType::left: {
        const double x = startX + dx;
        if (x >= 0 && x <= endX && endX - x <= maxSelectionWidth) {
            startX = x;
            return true;
        }
        return false;
    }
    case EditorDragType::center:
        // The width stays the same here, so the widest selection needs no check.
        if (startX + dx >= 0 && endX + dx <= limit) {
            startX += dx;
            endX += dx;
            return true;
        }
        return false;
    case EditorDragType::right: {
        const double x = endX + dx;
        if (x <= limit && x >= startX && x - startX <= maxSelectionWidth) {
            endX = x;
            return true;
        }
        return false;
    }
    }
    return false;
}

qint64 trimAreaDuration(qint64 maxLengthMs, double paddingFraction) {
    return maxLengthMs + qint64(2 * paddingFraction * double(maxLengthMs));
}

bool scrollableStripAllowed(qint64 durationMs, qint64 maxLengthMs, double paddingFraction) {
    // Without a maximum length the area is 0 and would fit any video, hence the second test.
    return trimAreaDuration(maxLengthMs, paddingFraction) <= durationMs && maxLengthMs != 0;
}

ScrollableTrimLayout scrollableTrimLayout(qint64 d, qint64 m, double p, double w, double tile) {
    ScrollableTrimLayout l;
    l.trimAreaDuration = trimAreaDuration(m, p);
    l.remainingDuration = d - l.trimAreaDuration;
    const double zone = w * 0.02;
    l.autoStartScrollPos = zone;
    l.autoEndScrollPos = w - zone;
    const double tilesInArea = w / tile;
    // For d 300000, m 60000, p 0.25, w 350 and tile 50 the area is 90000 ms and 23.3 tiles round
    // up to 24. The row is then 1200 pixels, 850 of them beyond the area, which therefore shows
    // 87500 ms; 60000 ms take 240 pixels.
    l.numberOfThumbnails = int(std::ceil(tilesInArea * double(d) / double(l.trimAreaDuration)));
    l.preciseTotalLength = l.numberOfThumbnails * tile;
    l.totalVideoLengthInPixels = l.preciseTotalLength - w;
    l.preciseAreaDuration = qint64(double(d) * w / l.preciseTotalLength);
    l.trimmerFraction = double(m) / double(l.preciseAreaDuration);
    l.maxSelectionWidth = l.trimmerFraction * w;
    l.selectionEnd = double(l.preciseAreaDuration) * l.trimmerFraction;
    return l;
}

double scrollableTimeAt(const ScrollableTrimLayout& l, double ratio, double offset, double maxOffset) {
    // A row that cannot scroll has nothing beyond the area (its remaining duration is 0).
    const double share = maxOffset > 0 ? offset / maxOffset : 0;
    return double(l.preciseAreaDuration) * ratio + share * double(l.remainingDuration);
}

} // namespace kavri
