#include "kavri_app/component/util/asset_icon.h"

#include "kavri_app/component/util/element_palette.h"
#include "kavri_app/utils/image/image_format.h"
#include "kavri_app/utils/image/prepared_pictures.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>
#include <QThread>

namespace kavri {

namespace {

// Stand-in colours in the drawn assets.
constexpr QLatin1StringView kInk("#010203");
constexpr QLatin1StringView kMuted("#010204");
constexpr QLatin1StringView kAccent("#010205");

QByteArray themedSvg(QByteArray svg, const ElementPalette& p) {
    svg.replace(kInk.data(), p.baseTitleColor.name().toLatin1());
    svg.replace(kMuted.data(), p.baseTextColor.name().toLatin1());
    svg.replace(kAccent.data(), p.primary.name().toLatin1());
    return svg;
}

QString cacheKey(const QString& path, QSize size, qreal dpr, const std::optional<QColor>& tint,
                 const ElementPalette& p) {
    return QStringLiteral("asset-icon|%1|%2x%3|%4|%5|%6%7%8")
        .arg(path)
        .arg(size.width())
        .arg(size.height())
        .arg(dpr)
        .arg(tint ? tint->name(QColor::HexArgb) : QStringLiteral("-"))
        .arg(p.baseTitleColor.name(), p.baseTextColor.name(), p.primary.name());
}

// Scales (w, h) to cover the box, centred; what falls outside is cut off.
QRectF coverRect(QSizeF source, QSizeF box) {
    if (source.isEmpty())
        return QRectF(QPointF(), box);
    const qreal k = std::max(box.width() / source.width(), box.height() / source.height());
    const QSizeF scaled = source * k;
    return QRectF(QPointF((box.width() - scaled.width()) / 2, (box.height() - scaled.height()) / 2), scaled);
}

QImage renderWith(const QString& assetPath, QSize size, qreal dpr, const std::optional<QColor>& tint,
                  const ElementPalette& palette) {
    QFile file(QStringLiteral(":/") + assetPath);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning().noquote() << QStringLiteral("missing image asset: ") + assetPath;
        return {};
    }
    const QByteArray bytes = file.readAll();
    QImage out(size * dpr, QImage::Format_ARGB32_Premultiplied);
    out.setDevicePixelRatio(dpr);
    out.fill(Qt::transparent);
    QPainter painter(&out);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.setClipRect(QRect(QPoint(), size));
    if (bytes.trimmed().startsWith('<')) {
        QSvgRenderer svg(themedSvg(bytes, palette));
        svg.render(&painter, coverRect(svg.defaultSize(), size));
    } else {
        const QImage image = image_format::decoded(bytes);
        painter.drawImage(coverRect(image.size(), size), image);
    }
    if (tint) {
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(QRect(QPoint(), size), *tint);
    }
    return out;
}

// Icons drawn ahead on a background thread, by cache key, until their first paint takes them.
PreparedPictures& prepared() {
    static PreparedPictures p;
    return p;
}

} // namespace

AssetIcon::AssetIcon(QString assetPath, QSize size, std::optional<QColor> tint, QWidget* parent)
    : QWidget(parent), _path(std::move(assetPath)), _tint(std::move(tint)) {
    setFixedSize(size);
    setAttribute(Qt::WA_TranslucentBackground);
}

AssetIcon::AssetIcon(QString assetPath, QSize size, ThemeTint themeTint, QWidget* parent)
    : AssetIcon(std::move(assetPath), size, std::nullopt, parent) {
    _themeTint = themeTint;
}

void AssetIcon::setTint(std::optional<QColor> tint) {
    _themeTint = nullptr;
    _tint = std::move(tint);
    update();
}

QImage AssetIcon::render(const QString& assetPath, QSize size, qreal dpr, const std::optional<QColor>& tint) {
    // Pages draw with this in their paint events, each paint anew: the dress mall's header read,
    // decoded and scaled its picture for every frame of the carousel above it, and the raster
    // engine spread the scaling over Qt's pool while the UI thread waited. On the UI thread the
    // drawing is kept in the pixmap cache, shared with the image handed out.
    const QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread())
        return renderWith(assetPath, size, dpr, tint, ElementPalette::current());
    return pixmap(assetPath, size, dpr, tint).toImage();
}

void AssetIcon::prepare(const QString& assetPath, QSize size, qreal dpr, const std::optional<QColor>& tint) {
    const ElementPalette palette = ElementPalette::current();
    const QString key = cacheKey(assetPath, size, dpr, tint, palette);
    QPixmap cached;
    if (QPixmapCache::find(key, &cached))
        return;
    prepared().prepare(key, [assetPath, size, dpr, tint, palette] {
        return renderWith(assetPath, size, dpr, tint, palette);
    });
}

QPixmap AssetIcon::pixmap(const QString& assetPath, QSize size, qreal dpr,
                          const std::optional<QColor>& tint) {
    const ElementPalette palette = ElementPalette::current();
    const QString key = cacheKey(assetPath, size, dpr, tint, palette);
    QPixmap pixmap;
    if (!QPixmapCache::find(key, &pixmap)) {
        QImage image = prepared().take(key);
        if (image.isNull())
            image = renderWith(assetPath, size, dpr, tint, palette);
        pixmap = QPixmap::fromImage(std::move(image));
        QPixmapCache::insert(key, pixmap);
    }
    return pixmap;
}

void AssetIcon::paintEvent(QPaintEvent*) {
    QPainter(this).drawPixmap(0, 0, pixmap(_path, size(), devicePixelRatioF(), tint()));
}

} // namespace kavri

#include "moc_asset_icon.cpp"
