/*
 * Builds the cover's image address, or an empty text without a ThumbPath.
 */
#include "kavri_app/models/crowd_order_cover.h"

#include "kavri_app/models/record_values.h"

namespace kavri {

QString CrowdOrderCover::thumbUrl() const {
    return ThumbPath ? records::imageUrl(*ThumbPath) : QString();
}

} // namespace kavri
