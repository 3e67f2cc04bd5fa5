#include "kavri_app/component/util/image/image_box.h"
#include "kavri_app/utils/image/image_format.h"
#include "kavri_app/utils/image/prepared_pictures.h"

#include <QBuffer>
#include <QFile>
#include <QHash>
#include <QMovie>
#include <QPainter>
#include <QPainterPath>

namespace kavri {

namespace {

bool isAnimatedAsset(const QString& path) {
    return path.endsWith(QLatin1String(".gif")) || path.endsWith(QLatin1String(".webp"));
}

QImage decodedAsset(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return image_format::decoded(f.readAll());
}

// Still assets decoded ahead or at their first use, kept for the process: a handful of small
// pictures.
PreparedPictures& keptAssets() {
    static PreparedPictures kept;
    return kept;
}

// In the form the raster engine scales and draws from, so the first paint does not convert it
// first.
QImage drawableAsset(const QString& path) {
    QImage image = decodedAsset(path);
    if (!image.isNull())
        image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    return image;
}

// The player of one animated asset, shared by every box that shows it: a page of loading
// placeholders decodes each frame once, not once a box, and a box made later joins a player
// whose frame is decoded. It plays while a box shows it and pauses when the last one leaves. The
// players stay for the process (a handful of small assets) and are never deleted, so no box
// outlives the one it shows. A box's own movies are the ones that come with their data.
class SharedAnimation final : public QMovie {
public:
    explicit SharedAnimation(QByteArray encoded) {
        _data.setData(encoded);
        _data.open(QIODevice::ReadOnly);
        setDevice(&_data);
        setFormat(image_format::readerFormat(_data.data()));
        jumpToFrame(0);
    }
    // Paused between users, not stopped: a stopped movie starts again from a rewound reader,
    // and a paused one goes on at its next frame.
    void join() {
        if (_users++ > 0)
            return;
        if (state() == QMovie::Paused)
            setPaused(false);
        else if (state() == QMovie::NotRunning)
            start();
    }
    void leave() {
        if (_users > 0 && --_users == 0)
            setPaused(true);
    }

private:
    QBuffer _data;
    int _users = 0;
};

// The asset's player, made on first use on the UI thread; none when the asset cannot be read.
SharedAnimation* sharedAnimation(const QString& path) {
    static auto* players = new QHash<QString, SharedAnimation*>; // kept, as they are
    SharedAnimation*& player = (*players)[path];
    if (!player) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return nullptr;
        player = new SharedAnimation(f.readAll());
    }
    return player;
}

} // namespace

void ImageBox::prepareAsset(const QString& path) {
    if (isAnimatedAsset(path)) {
        sharedAnimation(path);
        return;
    }
    keptAssets().prepare(path, [path] { return drawableAsset(path); });
}

FitResult applyFit(ImageFit fit, QSizeF img, const QRectF& box) {
    if (img.isEmpty() || box.isEmpty())
        return {};
    const QRectF whole(QPointF(0, 0), img);
    const auto centred = [&](QSizeF size) {
        return QRectF(box.center().x() - size.width() / 2, box.center().y() - size.height() / 2, size.width(),
                      size.height());
    };
    switch (fit) {
    case ImageFit::fill:
        return {whole, box};
    case ImageFit::cover: {
        const qreal s = std::max(box.width() / img.width(), box.height() / img.height());
        const QSizeF shown(box.width() / s, box.height() / s);
        return {
            QRectF(QPointF((img.width() - shown.width()) / 2, (img.height() - shown.height()) / 2), shown),
            box};
    }
    case ImageFit::contain: {
        const qreal s = std::min(box.width() / img.width(), box.height() / img.height());
        return {whole, centred(img * s)};
    }
    case ImageFit::scaleDown: {
        const qreal s = std::min<qreal>(1, std::min(box.width() / img.width(), box.height() / img.height()));
        return {whole, centred(img * s)};
    }
    case ImageFit::fitWidth: {
        const qreal s = box.width() / img.width();
        return {whole, centred(img * s)};
    }
    case ImageFit::fitHeight: {
        const qreal s = box.height() / img.height();
        return {whole, centred(img * s)};
    }
    case ImageFit::none:
        return {whole, centred(img)};
    }
    return {whole, box};
}

ImageBox::ImageBox(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

ImageBox::~ImageBox() {
    stopMovie();
}

void ImageBox::setFit(ImageFit fit) {
    _fit = fit;
    _scaled = {};
    update();
}

void ImageBox::setRadii(CornerRadii radii) {
    _radii = radii;
    update();
}

void ImageBox::setFilterQuality(FilterQuality q) {
    _quality = q;
    _scaled = {};
    update();
}

void ImageBox::setFill(const QColor& color) {
    _fill = color;
    update();
}

void ImageBox::setImage(const QImage& image) {
    stopMovie();
    _image = image;
    _scaled = {};
    update();
}

void ImageBox::clearPicture() {
    setImage({});
}

void ImageBox::setAsset(const QString& path) {
    // Decoded once for every box that shows it: a row of cards each with the default head
    // decoded it once a card, on the UI thread.
    if (!isAnimatedAsset(path)) {
        setImage(keptAssets().findOrMake(path, [&path] { return drawableAsset(path); }));
        return;
    }
    SharedAnimation* player = sharedAnimation(path);
    if (!player) {
        clearPicture();
        return;
    }
    if (_movie == player)
        return;
    stopMovie();
    _movie = player;
    connect(_movie, &QMovie::frameChanged, this, [this] {
        _image = _movie->currentImage();
        _scaled = {};
        update();
    });
    player->join();
    _image = player->currentImage();
    _scaled = {};
    update();
}

void ImageBox::setAnimation(const QByteArray& encoded) {
    auto buffer = std::make_unique<QBuffer>();
    buffer->setData(encoded);
    buffer->open(QIODevice::ReadOnly);
    startMovie(std::move(buffer));
}

void ImageBox::startMovie(std::unique_ptr<QBuffer> buffer) {
    stopMovie();
    _movieData = std::move(buffer);
    _movie = new QMovie(_movieData.get(), image_format::readerFormat(_movieData->data()), this);
    connect(_movie, &QMovie::frameChanged, this, [this] {
        _image = _movie->currentImage();
        _scaled = {};
        update();
    });
    _movie->start();
}

void ImageBox::stopMovie() {
    if (_movie && !_movieData) {
        // A shared player: this box only leaves it.
        disconnect(_movie, nullptr, this, nullptr);
        static_cast<SharedAnimation*>(_movie)->leave();
    } else if (_movie) {
        _movie->stop();
        delete _movie;
    }
    _movie = nullptr;
    _movieData.reset();
}

QPainterPath ImageBox::clipPath() const {
    const QRectF r = rect();
    QPainterPath path;
    if (_radii.isZero()) {
        path.addRect(r);
        return path;
    }
    const qreal limit = std::min(r.width(), r.height()) / 2;
    const qreal tl = std::min(_radii.topLeft, limit), tr = std::min(_radii.topRight, limit);
    const qreal br = std::min(_radii.bottomRight, limit), bl = std::min(_radii.bottomLeft, limit);
    path.moveTo(r.left() + tl, r.top());
    path.lineTo(r.right() - tr, r.top());
    if (tr > 0)
        path.arcTo(QRectF(r.right() - 2 * tr, r.top(), 2 * tr, 2 * tr), 90, -90);
    path.lineTo(r.right(), r.bottom() - br);
    if (br > 0)
        path.arcTo(QRectF(r.right() - 2 * br, r.bottom() - 2 * br, 2 * br, 2 * br), 0, -90);
    path.lineTo(r.left() + bl, r.bottom());
    if (bl > 0)
        path.arcTo(QRectF(r.left(), r.bottom() - 2 * bl, 2 * bl, 2 * bl), 270, -90);
    path.lineTo(r.left(), r.top() + tl);
    if (tl > 0)
        path.arcTo(QRectF(r.left(), r.top(), 2 * tl, 2 * tl), 180, -90);
    path.closeSubpath();
    return path;
}

void ImageBox::resizeEvent(QResizeEvent* event) {
    _scaled = {};
    QWidget::resizeEvent(event);
}

void ImageBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool smooth = _quality != FilterQuality::none;
    p.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    if (!_radii.isZero())
        p.setClipPath(clipPath());
    if (_fill.isValid())
        p.fillRect(rect(), _fill);
    if (!_image.isNull()) {
        const FitResult f = applyFit(_fit, _image.size(), rect());
        if (_movie) {
            p.drawImage(f.target, _image, f.source);
        } else {
            // Scale once per size: repainting a list of covers then costs a blit each.
            const qreal dpr = devicePixelRatioF();
            if (_scaled.isNull() || _scaledTarget != f.target) {
                const QRect source = f.source.toAlignedRect();
                const QImage part = source == _image.rect() ? _image : _image.copy(source);
                const QSize device = (f.target.size() * dpr).toSize();
                _scaled = QPixmap::fromImage(device.isEmpty() ? part
                                                              : part.scaled(device, Qt::IgnoreAspectRatio,
                                                                            smooth ? Qt::SmoothTransformation
                                                                                   : Qt::FastTransformation));
                _scaled.setDevicePixelRatio(dpr);
                _scaledTarget = f.target;
            }
            p.drawPixmap(f.target.topLeft(), _scaled);
        }
    }
    paintOverlay(p, rect());
}

} // namespace kavri

#include "moc_image_box.cpp"
