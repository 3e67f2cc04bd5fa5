#include "kavri_app/desktop/platform/desktop_platform.h"

#include "kavri_app/desktop/platform/desktop_image_file_dialog.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/platform/clock.h"
#include "kavri_app/platform/platform_folders.h"

namespace kavri {

void registerDesktopPlatformServices() {
    di().put<Clock>(std::make_unique<SystemClock>(), {}, true);
    di().put<PlatformFolders>(std::make_unique<StandardFolders>(), {}, true);
    di().put<ImageFileDialog>(std::make_unique<DesktopImageFileDialog>(), {}, true);
}

} // namespace kavri
