#include "kavri_app/platform/image_file_dialog.h"

#include "kavri_app/framework/core/dependency_container.h"

namespace kavri {

ImageFileDialog* imageFileDialog() {
    return di().find<ImageFileDialog>();
}

} // namespace kavri
