#include "kavri_app/component/widgets/cover_blur.h"

#include "kavri_app/utils/image/background_worker.h"

#include <QCoro/QCoroTask>
#include <QPainter>

// Exported by Qt Widgets: the blur its blur effect paints with, on a plain image.
void qt_blurImage(QPainter* p, QImage& blurImage, qreal radius, bool quality, bool alphaOnly, int transposed);

namespace kavri::cards {

namespace {

// The blur effect scales its radius and pads its source by that much plus one, so the edges
// fade into transparency the same way here.
constexpr qreal effectRadiusScale = 2.5;

} // namespace

QImage blurred(const QImage& image, int radius) {
    if (image.isNull())
        return image;
    const qreal scaled = effectRadiusScale * radius * 2;
    const int pad = int(std::ceil(scaled + 1));
    QImage padded(image.width() + 2 * pad, image.height() + 2 * pad, QImage::Format_ARGB32_Premultiplied);
    padded.fill(Qt::transparent);
    {
        QPainter p(&padded);
        p.drawImage(pad, pad, image);
    }
    QImage out(image.size(), QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter p(&out);
    p.save();
    p.translate(-pad, -pad);
    qt_blurImage(&p, padded, scaled, true, false, 0);
    p.restore();
    p.fillRect(out.rect(), QColor(255, 255, 255, 13)); // the 5 % white tint
    return out;
}

QImage blurCover(const QImage& picture, int width, int radius) {
    return blurred(picture.scaledToWidth(width, Qt::SmoothTransformation), radius);
}

BlurredCovers& BlurredCovers::shared() {
    static BlurredCovers covers;
    return covers;
}

QImage BlurredCovers::find(const QString& url, const QImage& picture, int width, int radius, QWidget* owner) {
    if (picture.isNull() || width <= 0)
        return {};
    const Key key{url, picture.size(), width, radius};
    if (auto it = _index.constFind(key); it != _index.constEnd()) {
        _order.splice(_order.begin(), _order, it.value());
        return it.value()->image;
    }
    auto waiting = _waiting.find(key);
    if (waiting != _waiting.end()) {
        if (owner && !waiting->contains(owner))
            waiting->append(owner);
        return {};
    }
    _waiting.insert(key, {QPointer<QWidget>(owner)});
    ++_made;
    make(key, picture);
    return {};
}

QCoro::Task<void> BlurredCovers::make(Key key, QImage picture) {
    const int width = key.width;
    const int radius = key.radius;
    // Named, not a temporary inside co_await, as the other worker hops do.
    auto work = inWorker([picture, width, radius] { return blurCover(picture, width, radius); });
    const QImage out = co_await work;
    shared().store(key, out);
}

void BlurredCovers::store(const Key& key, const QImage& image) {
    const QList<QPointer<QWidget>> owners = _waiting.take(key);
    if (image.isNull())
        return;
    _order.push_front(Entry{key, image});
    _index.insert(key, _order.begin());
    _bytes += image.sizeInBytes();
    trim();
    for (const QPointer<QWidget>& w : owners)
        if (w)
            w->update();
}

void BlurredCovers::trim() {
    // The newest stays even when it alone passes the budget: it is on screen.
    while (_bytes > _budget && _order.size() > 1) {
        const Entry& last = _order.back();
        _bytes -= last.image.sizeInBytes();
        _index.remove(last.key);
        _order.pop_back();
    }
}

void BlurredCovers::setBudget(qint64 bytes) {
    _budget = bytes;
    trim();
}

void BlurredCovers::clear() {
    _order.clear();
    _index.clear();
    _bytes = 0;
}

} // namespace kavri::cards
