#include "kavri_app/utils/image/image_memory_cache.h"

#include "kavri_app/utils/image/background_worker.h"

#include <vector>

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
    std::vector<DecodedImage> large;
    while (!_order.empty() && (int(_order.size()) > _maxCount || _bytes > _maxBytes)) {
        DecodedImage& last = _order.back().second;
        _bytes -= last.cost();
        if (last.cost() >= kLetGoApart)
            large.push_back(std::move(last));
        _index.remove(_order.back().first);
        _order.pop_back();
    }
    // Letting go of a large picture hands its pages back to the system, a good part of a
    // millisecond of the UI thread; a worker lets go of these instead (one still shown
    // elsewhere stays with its holder).
    if (!large.empty())
        startInBackground([large = std::move(large)]() mutable { large.clear(); });
}

} // namespace kavri
