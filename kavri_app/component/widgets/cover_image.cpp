#include "kavri_app/component/widgets/cover_image.h"

#include "kavri_app/component/util/asset_icon.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/utils/image/image_loader.h"
#include "kavri_app/utils/image/image_url.h"

#include <QPainter>
#include <QPointer>

namespace kavri {

CoverImage::CoverImage(QString fallbackAsset, QWidget* parent, bool alignTop)
    : QWidget(parent), _fallback(std::move(fallbackAsset)), _alignTop(alignTop) {}

void CoverImage::setUrl(const QString& url) {
    if (url == _url)
        return;
    _url = url;
    _picture = {};
    update();
    if (url.isEmpty() || url == QLatin1String("null"))
        return;
    spawn(load(QPointer<CoverImage>(this), url));
}

QCoro::Task<void> CoverImage::load(QPointer<CoverImage> self, QString url) {
    try {
        DecodedImage decoded = co_await ImageLoader::load(ImageSource{imageUrl(url)});
        // The widget may be gone or set to another address by the time the load ends; such a late
        // result is dropped.
        if (self && self->_url == url) {
            self->_picture = decoded.image;
            self->update();
        }
    } catch (const std::exception&) {
        // The stand-in stays.
    }
}

void CoverImage::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (_picture.isNull()) {
        if (!_fallback.isEmpty())
            p.drawImage(rect(), AssetIcon::render(_fallback, size(), devicePixelRatioF(), std::nullopt));
        return;
    }
    // A 400 by 200 picture in a 100 by 100 box scales to 200 by 100, so sx and sy are 2 and the
    // source is the 200 by 200 square starting at x = 100.
    const QSizeF scaled = QSizeF(_picture.size()).scaled(size(), Qt::KeepAspectRatioByExpanding);
    const double sx = _picture.width() / scaled.width();
    const double sy = _picture.height() / scaled.height();
    const double top = _alignTop ? 0 : (scaled.height() - height()) / 2 * sy;
    const QRectF source((scaled.width() - width()) / 2 * sx, top, width() * sx, height() * sy);
    p.drawImage(QRectF(rect()), _picture, source);
}

} // namespace kavri

#include "moc_cover_image.cpp"
