#pragma once
// A page built anew from an answer shows its new widgets on the next turn of the event loop, and
// showing them lays them out: every text shaped and the metrics of each of its glyphs loaded. When
// the window already had a paint waiting (a loading view going away, a bar made visible), that
// paint came in the same turn, after the shows, and rasterised each glyph: the two together were a
// reader window's longest turn. holdPaintOverLayout(w) paints nothing of w until the turn after
// those shows and that layout, and then all of w at once, so what the user sees does not change in
// between: the old frame stays a turn longer, and each turn holds one of the two halves.
#include <QMetaObject>
#include <QPointer>
#include <QWidget>

namespace kavri {

// Call before building what w shows from the answer: what the building marks for painting waits.
inline void holdPaintOverLayout(QWidget* w) {
    // Held already (its owner's own hold, or the answer before's): that release is the one.
    if (!w->updatesEnabled())
        return;
    w->setUpdatesEnabled(false);
    // Posted in the building's turn, this runs in the turn of the shows and the layout (a queued
    // call waits for the next time round the loop), and the release it posts in the one after.
    QMetaObject::invokeMethod(
        w,
        [w] {
            QMetaObject::invokeMethod(
                w, [w] { w->setUpdatesEnabled(true); }, Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}

} // namespace kavri
