/*
 * Keeps pictures by key behind one mutex, which also guards the set of keys being made. The lock
 * is held for look-ups and changes, never while a picture is made, so a slow make does not block
 * other askers.
 */
#include "kavri_app/utils/image/prepared_pictures.h"

#include "kavri_app/utils/image/background_worker.h"

#include <QMutexLocker>

namespace kavri {

void PreparedPictures::prepare(const QString& key, std::function<QImage()> make) {
    {
        const QMutexLocker locker(&_lock);
        if (_images.contains(key) || _pending.contains(key))
            return;
        _pending.insert(key);
    }
    startInBackground([this, key, make = std::move(make)] {
        QImage image = make();
        const QMutexLocker locker(&_lock);
        // Both changes happen under one lock; otherwise a prepare call in between would find the
        // key in neither container and make the picture again.
        _pending.remove(key);
        if (!image.isNull())
            _images.insert(key, std::move(image));
    });
}

QImage PreparedPictures::find(const QString& key) const {
    const QMutexLocker locker(&_lock);
    return _images.value(key);
}

QImage PreparedPictures::findOrMake(const QString& key, const std::function<QImage()>& make) {
    if (QImage kept = find(key); !kept.isNull())
        return kept;
    QImage image = make();
    const QMutexLocker locker(&_lock);
    if (!image.isNull())
        _images.insert(key, image);
    return image;
}

QImage PreparedPictures::take(const QString& key) {
    const QMutexLocker locker(&_lock);
    return _images.take(key);
}

} // namespace kavri
