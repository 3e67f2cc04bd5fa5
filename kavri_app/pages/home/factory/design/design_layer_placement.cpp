/*
 * Converts a layer's stored place into the form the scene paints.
 */
#include "kavri_app/pages/home/factory/design/design_layer_placement.h"

#include <numbers>

namespace kavri {

PlacedPicture LayerPlacement::placed(double aspectRatio) const {
    PlacedPicture p;
    if (file)
        p.picture = *file;
    p.offset = offset;
    p.scale = scale;
    // Stored turns become radians: 0.25 gives pi / 2.
    p.rotation = rotation * 2 * std::numbers::pi;
    p.fitHeight = designFitsHeight(aspectRatio, size);
    return p;
}

} // namespace kavri
