#include "kavri_app/utils/image/device_aware_image_config.h"

#include <QDebug>

namespace kavri {

namespace {

struct TierRow {
    int cacheCount, cacheMB, diskCount, diskMB, concurrency;
};

constexpr TierRow kRows[5] = {
    {50, 50, 1000, 200, 2},   {100, 80, 2000, 350, 3},   {150, 120, 3000, 500, 3},
    {200, 150, 4000, 700, 4}, {300, 200, 6000, 1024, 5},
};

const TierRow& row() {
    return kRows[DeviceAwareImageConfig::performanceScore() - 1];
}

} // namespace

int DeviceAwareImageConfig::performanceScore() {
    // Every desktop counts as a middle device; decided once so the log line appears once.
    static const int score = [] {
        const int s = 3;
        qDebug().noquote() << QStringLiteral("设备感知配置初始化完成: 性能评分 %1/5").arg(s);
        return s;
    }();
    return score;
}

int DeviceAwareImageConfig::getRecommendedCacheCount() {
    return row().cacheCount;
}
int DeviceAwareImageConfig::getRecommendedCacheSizeMB() {
    return row().cacheMB;
}
int DeviceAwareImageConfig::getRecommendedDiskCacheCount() {
    return row().diskCount;
}
int DeviceAwareImageConfig::getRecommendedDiskCacheSizeMB() {
    return row().diskMB;
}
int DeviceAwareImageConfig::getRecommendedConcurrency() {
    return row().concurrency;
}

} // namespace kavri
