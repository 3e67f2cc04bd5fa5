#include "kavri_app/utils/image/device_aware_image_config.h"

#include <QDebug>

namespace kavri {

namespace {

struct TierRow {
    int cacheCount, cacheMB, diskCount, diskMB, concurrency;
};

// The memory cache keeps decoded pictures that have left the view, for a scroll back: the
// pictures on screen are held by what shows them whatever the cache keeps. A few screens of a
// wide window's feed are enough for that; a larger budget only grew the program with every
// picture scrolled past until it held it all.
constexpr TierRow kRows[5] = {
    {50, 12, 1000, 200, 2},  {100, 16, 2000, 350, 3},  {150, 24, 3000, 500, 3},
    {200, 32, 4000, 700, 4}, {300, 48, 6000, 1024, 5},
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
