// The image part of a signed-in start: the configuration holder runs this hook once.
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/utils/image/app_image_cache_manager.h"
#include "kavri_app/utils/image/device_aware_image_config.h"
#include "kavri_app/utils/image/image_loader.h"

#include <QDebug>

namespace kavri {

QCoro::Task<void> setupDeviceAwareConcurrency() {
    QString failure;
    try {
        imageLoadLimiter().setLimit(DeviceAwareImageConfig::getRecommendedConcurrency());
        co_await AppImageCacheManager::initialize();
        AppImageCacheManager::setupDeviceAwareLimits();
        qDebug().noquote()
            << QStringLiteral("ImageHelper: 并发=%1, 缓存已配置").arg(imageLoadLimiter().limit());
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
    }
    if (!failure.isEmpty()) {
        qDebug().noquote() << QStringLiteral("设置设备感知配置失败: ") + failure;
        imageLoadLimiter().setLimit(3);
        AppImageCacheManager::setupMemoryCacheLimits(100, 24);
    }
}

namespace {

QCoro::Task<void> setupImageCacheOnStart() {
    co_await setupDeviceAwareConcurrency();
    // The trim walks the cache folder in a worker; pictures keep loading meanwhile.
    spawn(AppImageCacheManager::cleanupOnStartup());
}

// Installed when the core library loads, so every start-up path finds it.
const bool kInstalled = [] {
    ZorvConfig::hooks().setupImageCache = &setupImageCacheOnStart;
    return true;
}();

} // namespace

} // namespace kavri
