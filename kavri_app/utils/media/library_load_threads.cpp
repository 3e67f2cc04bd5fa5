#include "kavri_app/utils/media/library_load_threads.h"

#include "kavri_app/utils/image/app_image_cache_manager.h"
#include "kavri_app/utils/image/background_worker.h"
#include "kavri_app/utils/image/image_loader.h"

namespace kavri {

void makeThreadsBeforeLibraryLoad() {
    startBackgroundPool();
    // The cache's store takes the image host's manager, which starts its thread when it is made.
    AppImageCacheManager::instance();
    ImageLoader::network();
}

} // namespace kavri
