#pragma once
// Where a layer of the general design tool stands, and the two sets the tool keeps of every layer:
// the committed one (the upload canvas, the captures and the hand-over show it) and the temporary
// one an editing panel changes until "编辑完成" commits it or the confirmed exit discards it.
#include "kavri_app/pages/home/factory/design/general/design_scene.h"

#include <QPointF>
#include <QSize>
#include <optional>
#include <type_traits>

namespace kavri {

// A picture and its place on the canvas. A drag moves it from where it stood when the gesture
// began: `start` is the gesture's first focal point, `end` the offset the previous one left.
struct LayerPlacement {
    std::optional<DesignPicture> file;
    // The picture's pixels; they decide whether it fits the canvas by its height or its width.
    QSize size;
    double scale = 1;
    double rotation = 0; // turns
    QPointF offset;
    QPointF start;
    QPointF end;

    // A picture just chosen: its own size, centred, unscaled and upright.
    static LayerPlacement of(const DesignPicture& picture) {
        LayerPlacement p;
        p.file = picture;
        p.size = picture.size;
        return p;
    }

    void beginDrag(QPointF focal) { start = focal; }
    void dragTo(QPointF focal) { offset = focal - start + end; }
    void endDrag() { end = offset; }

    // As the scene paints it on a canvas of the product's proportions.
    PlacedPicture placed(double aspectRatio) const;

    bool operator==(const LayerPlacement&) const = default;
};

// The committed and the temporary set of one layer. T is a LayerPlacement for a layer with a
// place of its own (the artwork, the background), or the bare picture of a layer drawn in the
// artwork's place (white ink, knife line), whose temporary set is a pick not yet committed.
template <class T> struct EditedLayer {
    T committed{};
    T temporary{};

    // Editing starts from what is committed.
    void begin() { temporary = committed; }
    void commit() { committed = temporary; }
    void discard() { temporary = T{}; }
    void clear() { committed = temporary = T{}; }

    // A layer drawn in the artwork's place shows its pick over what is committed.
    const T& shown() const requires std::is_same_v<T, std::optional<DesignPicture>> {
        return temporary ? temporary : committed;
    }

    bool operator==(const EditedLayer&) const = default;
};

using PlacedLayer = EditedLayer<LayerPlacement>;
using OverlayLayer = EditedLayer<std::optional<DesignPicture>>;

} // namespace kavri
