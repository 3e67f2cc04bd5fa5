#include "kavri_app/platform/image_size_source.h"

#include "kavri_app/framework/core/dependency_container.h"

namespace kavri {

ImageSizeSource* imageSizeSource() { return di().find<ImageSizeSource>(); }

} // namespace kavri
