/*
 * Returns the dialog registered in the container, looked up on each call.
 */
#include "kavri_app/platform/media_file_dialog.h"

#include "kavri_app/framework/core/dependency_container.h"

namespace kavri {

MediaFileDialog* mediaFileDialog() {
    return di().find<MediaFileDialog>();
}

} // namespace kavri
