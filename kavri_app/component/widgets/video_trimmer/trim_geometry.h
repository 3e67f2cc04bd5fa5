#pragma once
// The plain rules of the trim strips: which part of the frame a touch takes, how a drag moves
// the handles, and how the scrollable strip maps its window onto the video.
#include <QString>
#include <QtGlobal>

namespace kavri {

enum class EditorDragType { left, center, right };

struct TrimEditorProperties {
    double circleSize = 5.0;
    double circleSizeOnDrag = 8.0;
    double borderWidth = 3.0;
    double scrubberWidth = 1.0;
    double borderRadius = 4.0;
    int sideTapSize = 24; // how far outside a handle a touch still takes it
};

struct TrimAreaProperties {
    int thumbnailQuality = 75;
    double borderRadius = 4.0;
};

// The selection frame of one strip: handle places and the drag in progress.
struct TrimFrame {
    double startX = 0;
    double endX = 0;
    double limit = 0;             // the strip (or trim area) width the frame may not pass
    double maxSelectionWidth = 0; // widest selection
    int reach = 24;
    EditorDragType kind = EditorDragType::left;
    bool allowed = true;

    // Decides what the drag moves; false for a touch off the frame.
    bool dragStart(double x);
    // Applies a movement; false when nothing moved (not allowed, or a limit would break: the
    // movement is dropped whole).
    bool dragUpdate(double dx);
};

// How the scrollable strip lays a video of durationMs over a trim area of areaWidth.
struct ScrollableTrimLayout {
    qint64 trimAreaDuration = 0; // A
    qint64 remainingDuration = 0;
    double autoStartScrollPos = 0;
    double autoEndScrollPos = 0;
    int numberOfThumbnails = 0;    // N
    double preciseTotalLength = 0; // L
    double totalVideoLengthInPixels = 0;
    qint64 preciseAreaDuration = 0; // P
    double trimmerFraction = 0;
    double maxSelectionWidth = 0;
    double selectionEnd = 0;
};

qint64 trimAreaDuration(qint64 maxLengthMs, double paddingFraction);
// Whether a video of durationMs gets the scrollable strip.
bool scrollableStripAllowed(qint64 durationMs, qint64 maxLengthMs, double paddingFraction);
ScrollableTrimLayout scrollableTrimLayout(qint64 durationMs, qint64 maxLengthMs, double paddingFraction,
                                          double areaWidth, double tileSize);

// The time at handle x in the scrollable strip with the row scrolled to offset of maxOffset.
double scrollableTimeAt(const ScrollableTrimLayout& layout, double ratio, double offset, double maxOffset);

} // namespace kavri
