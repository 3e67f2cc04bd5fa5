#pragma once
// Cache sizes and download concurrency chosen from a device performance score (1 to 5).
namespace kavri {

class DeviceAwareImageConfig {
public:
    static int performanceScore();
    static int getRecommendedCacheCount();      // decoded pictures in memory
    static int getRecommendedCacheSizeMB();     // MB of decoded pictures in memory
    static int getRecommendedDiskCacheCount();  // files on disk
    static int getRecommendedDiskCacheSizeMB(); // MB on disk
    static int getRecommendedConcurrency();     // downloads at once
};

} // namespace kavri
