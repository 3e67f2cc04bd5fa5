#pragma once
// Decoded pictures kept in memory, least recently used first out, bounded by count and bytes.
#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QString>
#include <list>
#include <optional>

namespace kavri {

struct DecodedImage {
    QImage image;              // the still picture, or the first frame of an animation
    QByteArray animationBytes; // the encoded data of an animation, for the player
    double scale = 1;
    bool refused = false; // declares more pixels than any real picture: not decoded, not damaged
    bool animated() const { return !animationBytes.isEmpty(); }
    qint64 cost() const { return image.sizeInBytes() + animationBytes.size(); }
};

class ImageMemoryCache {
public:
    ImageMemoryCache(int maxCount = 150, qint64 maxBytes = 24LL * 1048576)
        : _maxCount(maxCount), _maxBytes(maxBytes) {}

    void setLimits(int maxCount, qint64 maxBytes);
    int maxCount() const { return _maxCount; }
    qint64 maxBytes() const { return _maxBytes; }

    std::optional<DecodedImage> find(const QString& key);
    void insert(const QString& key, const DecodedImage& image);
    void remove(const QString& key);
    void clear();

    int count() const { return int(_index.size()); }

    // Pictures at least this large that fall out are let go of on a worker.
    static constexpr qint64 kLetGoApart = 1LL << 20;
    qint64 bytes() const { return _bytes; }

private:
    using Item = std::pair<QString, DecodedImage>;
    void evict();

    std::list<Item> _order; // most recently used first
    QHash<QString, std::list<Item>::iterator> _index;
    int _maxCount;
    qint64 _maxBytes;
    qint64 _bytes = 0;
};

// The memory cache of decoded pictures of this process.
ImageMemoryCache& imageMemoryCache();

} // namespace kavri
