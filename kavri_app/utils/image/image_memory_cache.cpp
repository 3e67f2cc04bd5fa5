#include "kavri_app/utils/image/image_memory_cache.h"

namespace kavri {

ImageMemoryCache& imageMemoryCache() {
    static ImageMemoryCache cache;
    return cache;
}

void ImageMemoryCache::setLimits(int maxCount, qint64 maxBytes) {
    _maxCount = std::max(0, maxCount);
    _maxBytes = std::max<qint64>(0, maxBytes);
    evict();
}

std::optional<DecodedImage> ImageMemoryCache::find(const QString& key) {
    const auto it = _index.constFind(key);
    if (it == _index.cend())
        return std::nullopt;
    _order.splice(_order.begin(), _order, *it);
    return (*it)->second;
}

void ImageMemoryCache::insert(const QString& key, const DecodedImage& image) {
    remove(key);
    // A picture larger than the whole budget is shown but not kept.
    if (image.cost() > _maxBytes || _maxCount == 0)
        return;
    _order.emplace_front(key, image);
    _index.insert(key, _order.begin());
    _bytes += image.cost();
    evict();
}

void ImageMemoryCache::remove(const QString& key) {
    const auto it = _index.find(key);
    if (it == _index.end())
        return;
    _bytes -= (*it)->second.cost();
    _order.erase(*it);
    _index.erase(it);
}

void ImageMemoryCache::clear() {
    _order.clear();
    _index.clear();
    _bytes = 0;
}

void ImageMemoryCache::evict() {
    while (!_order.empty() && (int(_order.size()) > _maxCount || _bytes > _maxBytes)) {
        _bytes -= _order.back().second.cost();
        _index.remove(_order.back().first);
        _order.pop_back();
    }
}

} // namespace kavri
