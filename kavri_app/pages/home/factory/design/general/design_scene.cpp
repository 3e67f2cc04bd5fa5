#include "kavri_app/pages/home/factory/design/general/design_scene.h"

#include "kavri_app/component/dialogs/design_dialogs.h"
#include "kavri_app/pages/home/factory/design/outline/design_general_border.h"
#include "kavri_app/theme/design_style.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QLinearGradient>
#include <QMutex>
#include <QPainterPath>
#include <QRadialGradient>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <deque>

namespace kavri {

namespace {

constexpr int kSceneStandInSide = 1024;

QImage sceneBlank(QSize size) {
    // A new QImage holds undefined pixels, so it has to be filled before anything is composed on
    // it.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

QSize sceneStandInSize(double aspectRatio) {
    // The negated test also catches NaN, which compares false with everything; an infinite ratio
    // is caught by the second test. Each of them gives a square.
    if (!(aspectRatio > 0) || !std::isfinite(aspectRatio))
        aspectRatio = 1;
    // The longer side is 1024: a ratio of 2 gives 1024 x 512, a ratio of 0.5 gives 512 x 1024. The
    // lower bound of 1 keeps an extreme ratio from rounding a side to 0, which would make a null
    // image.
    if (aspectRatio >= 1)
        return {kSceneStandInSide, std::max(1, int(std::lround(kSceneStandInSide / aspectRatio)))};
    return {std::max(1, int(std::lround(kSceneStandInSide * aspectRatio))), kSceneStandInSide};
}

// The product's outline on a stand-in: the same shape the shared mask stand-in fills.
QImage sceneShapeMask(const QString& path, const QString& shape, QSize size) {
    return designPicture(path, shape, size);
}

QImage sceneTinted(QImage mask, const QColor& color) {
    mask = mask.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter p(&mask);
    // SourceIn replaces the mask's colour and keeps its alpha, multiplied by the colour's own. The
    // mask came by value, so the caller's image is unchanged.
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(mask.rect(), color);
    return mask;
}

// The rim of the shape: the mask minus the mask shrunk by `inset` of the width.
QImage sceneRim(const QImage& mask, double inset, const QColor& color, double spread = 0) {
    QImage out = sceneBlank(mask.size());
    QPainter p(&out);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // A spread enlarges the tinted shape before the cut. With an inset of 0 and a spread of 0.012,
    // a 1024 pixel wide mask grows by about 12 pixels on each side and loses its own area, which
    // leaves a ring just outside the shape.
    const double grow = spread * mask.width();
    p.drawImage(QRectF(mask.rect()).adjusted(-grow, -grow, grow, grow), sceneTinted(mask, color));
    p.setCompositionMode(QPainter::CompositionMode_DestinationOut);
    const double d = inset * mask.width();
    // The vertical inset is scaled by height over width, so the cut-out keeps the mask's
    // proportions: 1024 x 512 with an inset of 0.03 loses 30.72 pixels at the left and right and
    // 15.36 at the top and bottom.
    p.drawImage(QRectF(mask.rect())
                    .adjusted(d, d * mask.height() / mask.width(), -d, -d * mask.height() / mask.width()),
                mask);
    return out;
}

QImage sceneBleedLine(const QImage& mask) {
    // A dashed line just inside the print area's edge, where the cut may fall.
    QImage rim = sceneRim(mask, 0.008, design_style::bleedLine);
    QImage dashes = sceneBlank(mask.size());
    QPainter p(&dashes);
    // Two diagonal squares are filled in each cell of 2 x 2 steps, a checkerboard that breaks the
    // rim into dashes whether it runs across or down. A width of 1024 gives a step of 21; small
    // masks stop at 8.
    const int step = std::max(8, mask.width() / 48);
    for (int x = 0; x < mask.width(); x += 2 * step)
        for (int y = 0; y < mask.height(); y += 2 * step) {
            p.fillRect(QRect(x, y, step, step), Qt::black);
            p.fillRect(QRect(x + step, y + step, step, step), Qt::black);
        }
    p.end();
    QPainter r(&rim);
    // DestinationIn keeps the rim only where a square was filled.
    r.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    r.drawImage(0, 0, dashes);
    return rim;
}

QImage sceneStandIn(const QString& role, const QString& path, const QString& shape, double aspectRatio) {
    const QSize size = sceneStandInSize(aspectRatio);
    // Every mask-like stand-in starts from the shared outline of the shape.
    const QString maskPath = QStringLiteral("mask");
    if (role == u"lineMask")
        return sceneShapeMask(maskPath, shape, size);
    if (role == u"previewMask")
        return sceneTinted(sceneShapeMask(maskPath, shape, size), design_style::previewPlate);
    if (role == u"bleedingLine")
        return sceneBleedLine(sceneShapeMask(maskPath, shape, size));
    if (role == u"base")
        return sceneTinted(sceneShapeMask(maskPath, shape, size), design_style::previewPlate);
    if (role == u"edgeMask")
        return sceneRim(sceneShapeMask(maskPath, shape, size), 0.03, Qt::black);
    // No inset, only a spread: the shadow lies outside the outline, while the edge mask above lies
    // inside it.
    if (role == u"edgeShadow")
        return sceneRim(sceneShapeMask(maskPath, shape, size), 0.0, design_style::edgeShadow, 0.012);
    if (role == u"background") {
        QImage out(size, QImage::Format_ARGB32_Premultiplied);
        out.fill(design_style::previewGround);
        return out;
    }
    if (role == u"topLight") {
        // A sheen from the upper left, on the product's own outline.
        QImage out = sceneBlank(size);
        QPainter p(&out);
        QLinearGradient g(QPointF(0, 0), QPointF(size.width(), size.height()));
        g.setColorAt(0, design_style::topLight);
        // The light is gone at 45 percent of the diagonal; the last stop keeps the rest
        // transparent.
        g.setColorAt(0.45, Qt::transparent);
        g.setColorAt(1, Qt::transparent);
        p.fillRect(out.rect(), g);
        // The gradient fills the whole rectangle, so it is trimmed to the outline afterwards.
        p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        p.drawImage(0, 0, sceneShapeMask(maskPath, shape, size));
        return out;
    }
    if (role == u"transparentGrid") {
        // One tile of the checker pattern, with a fixed size that depends on neither the ratio nor
        // the shape.
        QImage out(QSize(32, 32), QImage::Format_ARGB32_Premultiplied);
        out.fill(design_style::checkerLight);
        QPainter p(&out);
        p.fillRect(QRect(0, 0, 16, 16), design_style::checkerDark);
        p.fillRect(QRect(16, 16, 16, 16), design_style::checkerDark);
        return out;
    }
    if (role == u"craftFilm") {
        // A film over the artwork lets it show through.
        QImage film = designPicture(path, shape, size).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QImage out = sceneBlank(size);
        QPainter p(&out);
        // The opacity is baked into the image, so the preview paints the film without one of its
        // own.
        p.setOpacity(0.22);
        p.drawImage(0, 0, film);
        return out;
    }
    // Roles without a branch above, such as "craft" and "edgeCovering", get a picture made from
    // their own path.
    return designPicture(path, shape, size);
}

QImage sceneAsset(const QString& role, const QString& path, const QString& shape, double aspectRatio) {
    static QMutex lock;
    static QHash<QString, QImage> kept;
    const QString key = role + u'|' + path + u'|' + shape + u'|' + QString::number(aspectRatio, 'f', 4);
    {
        // The lock covers the lookup and the insert but not the loading between them, so a slow
        // image does not hold up other lookups. Two threads that miss the same key both build it,
        // and the later insert replaces the earlier one.
        QMutexLocker locked(&lock);
        const auto found = kept.constFind(key);
        if (found != kept.cend())
            return *found;
    }
    QImage image;
    const QString resource = QStringLiteral(":/") + path;
    if (!path.isEmpty() && role != u"transparentGrid" && QFile::exists(resource))
        image.load(resource);
    else if (role == u"transparentGrid" && QFile::exists(resource))
        image.load(resource);
    // An empty path, a missing resource and a resource that does not decode all end here.
    if (image.isNull())
        image = sceneStandIn(role, path, shape, aspectRatio);
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QMutexLocker locked(&lock);
    kept.insert(key, image);
    return image;
}

} // namespace

DesignPicture decodeDesignPicture(const QString& file, const QByteArray& bytes) {
    DesignPicture out;
    out.file = file;
    const QImage decoded = decodeDesignBytes(bytes);
    // Bytes that do not decode give a result with the file name and no images.
    if (decoded.isNull())
        return out;
    out.image = decoded.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    out.size = out.image.size();
    // Only the display copy is reduced; the size stays that of the full picture, so the layout is
    // the same whichever of the two is drawn. A picture within the limit shares its pixels with
    // the display copy.
    if (std::max(out.size.width(), out.size.height()) > kDesignDisplaySide)
        out.display = out.image.scaled(kDesignDisplaySide, kDesignDisplaySide, Qt::KeepAspectRatio,
                                       Qt::SmoothTransformation);
    else
        out.display = out.image;
    return out;
}

bool designFitsHeight(double aspectRatio, QSize pixels) {
    // The picture is fitted whole inside the canvas. On a square canvas 4000 x 3000 gives 1 >=
    // 1.33, false, so it fits by width; 3000 x 4000 gives 1 >= 0.75, so it fits by height.
    const double picture = double(pixels.width()) / double(pixels.height());
    // NaN (0 / 0) compares false: fit to width.
    return aspectRatio >= picture;
}

QRectF designLaidOut(QSizeF canvas, const PlacedPicture& placed) {
    // The rectangle is centred on the origin, so that designPlacement scales and turns the picture
    // about its own centre. A 1000 x 500 picture fitted by width on a 300 x 300 canvas gives
    // (-150, -75, 300, 150). A picture without pixels takes the canvas's side instead of dividing
    // by zero.
    const QSize px = placed.picture.size;
    if (placed.fitHeight) {
        const double h = canvas.height();
        const double w = px.height() > 0 ? h * px.width() / px.height() : canvas.width();
        return {-w / 2, -h / 2, w, h};
    }
    const double w = canvas.width();
    const double h = px.width() > 0 ? w * px.height() / px.width() : canvas.height();
    return {-w / 2, -h / 2, w, h};
}

QTransform designPlacement(QSizeF canvas, const PlacedPicture& placed) {
    QTransform t;
    // QTransform applies the last call first: a point is turned, then scaled, then moved. The
    // offset is therefore in canvas units from the centre and does not grow with the scale.
    t.translate(canvas.width() / 2 + placed.offset.x(), canvas.height() / 2 + placed.offset.y());
    t.scale(placed.scale, placed.scale);
    t.rotateRadians(placed.rotation);
    return t;
}

QRectF designContainRect(QSizeF image, QRectF box) {
    if (image.isEmpty())
        return box;
    // An image of 200 x 100 in a box of 100 x 100 becomes 100 x 50, with 25 free above and below.
    const QSizeF fitted = image.scaled(box.size(), Qt::KeepAspectRatio);
    return {box.center().x() - fitted.width() / 2, box.center().y() - fitted.height() / 2, fitted.width(),
            fitted.height()};
}

QRectF designCoverRect(QSizeF image, QRectF box) {
    if (image.isEmpty())
        return box;
    // The counterpart of the contained fit: 200 x 100 over a box of 100 x 100 stays 200 x 100 and
    // runs 50 past the left and the right side. The caller has to clip or mask what runs over.
    const QSizeF fitted = image.scaled(box.size(), Qt::KeepAspectRatioByExpanding);
    return {box.center().x() - fitted.width() / 2, box.center().y() - fitted.height() / 2, fitted.width(),
            fitted.height()};
}

DesignAssets loadDesignAssets(const DesignAssetPaths& paths, double aspectRatio) {
    DesignAssets a;
    a.lineMask = sceneAsset(QStringLiteral("lineMask"), paths.lineMask, paths.shape, aspectRatio);
    a.bleedingLine = sceneAsset(QStringLiteral("bleedingLine"), paths.bleedingLine, paths.shape, aspectRatio);
    a.previewMask = sceneAsset(QStringLiteral("previewMask"), paths.previewMask, paths.shape, aspectRatio);
    a.base = sceneAsset(QStringLiteral("base"), paths.base, paths.shape, aspectRatio);
    a.background = sceneAsset(QStringLiteral("background"), paths.background, paths.shape, aspectRatio);
    a.topLight = sceneAsset(QStringLiteral("topLight"), paths.topLight, paths.shape, aspectRatio);
    a.edgeCovering = sceneAsset(QStringLiteral("edgeCovering"), paths.edgeCovering, paths.shape, aspectRatio);
    a.edgeMask = sceneAsset(QStringLiteral("edgeMask"), paths.edgeMask, paths.shape, aspectRatio);
    a.edgeShadow = sceneAsset(QStringLiteral("edgeShadow"), paths.edgeShadow, paths.shape, aspectRatio);
    a.craft = sceneAsset(QStringLiteral("craft"), paths.craft, paths.shape, aspectRatio);
    // Made from the craft's path as well; the role alone selects the film.
    a.craftFilm = sceneAsset(QStringLiteral("craftFilm"), paths.craft, paths.shape, aspectRatio);
    // The ratio is fixed at 1, so products of different proportions share one cached tile.
    a.transparentGrid =
        sceneAsset(QStringLiteral("transparentGrid"),
                   QStringLiteral("assets/images/factory_design_transparent.png"), paths.shape, 1);
    return a;
}

namespace {

// The raster engine samples a picture afresh at every paint. Drawn at a fifth of its size, each
// pixel of a frame reads pixels spread over a picture many times the frame's, and a drag's frame
// spent most of its time there. On screen (the UI thread) a picture is drawn from the nearest
// halving of it that is still at least the size it covers: a gesture's scale changes at every
// frame, and each halving is made once and kept while it is drawn. Captures (on the workers)
// draw from the pictures themselves.
struct Halving {
    qint64 of; // the cache key of the picture halved
    QImage image;
};
// A 1024 x 1024 image at four bytes a pixel takes 4 MiB, so six of that size fit.
constexpr qint64 kKeptHalvingBytes = 24LL * 1024 * 1024;

QImage nearestHalving(const QImage& image, QSizeF device) {
    const QCoreApplication* app = QCoreApplication::instance();
    // The cache below has no lock, so this test is also what confines it to the UI thread.
    if (!app || QThread::currentThread() != app->thread() || image.isNull() || device.isEmpty())
        return image;
    static std::deque<Halving> kept; // the last drawn first
    QImage level = image;
    // Halving goes on while both sides are at least twice the target: 4000 x 3000 drawn at 600 x
    // 450 becomes 2000 x 1500, then 1000 x 750, and stops because 1000 is below 1200. The result
    // is never smaller than the target.
    while (level.width() >= 2 * device.width() && level.height() >= 2 * device.height() &&
           level.width() >= 2 && level.height() >= 2) {
        // Copies of a QImage share its cache key, so each kept level is found again through the
        // level it was made from.
        const qint64 key = level.cacheKey();
        auto it = std::find_if(kept.begin(), kept.end(), [key](const Halving& h) { return h.of == key; });
        if (it == kept.end()) {
            kept.push_front({key, level.scaled(level.width() / 2, level.height() / 2, Qt::IgnoreAspectRatio,
                                               Qt::SmoothTransformation)});
        } else if (it != kept.begin()) {
            // Moved out first, because the erase destroys the entry and invalidates the iterator.
            Halving found = std::move(*it);
            kept.erase(it);
            kept.push_front(std::move(found));
        }
        // Whichever branch ran, the wanted entry is now at the front.
        level = kept.front().image;
        qint64 bytes = 0;
        for (auto h = kept.begin(); h != kept.end(); ++h) {
            bytes += h->image.sizeInBytes();
            // Everything from the entry that passes the limit onwards is dropped, the least
            // recently drawn. The front entry stays even if it is larger than the limit by itself.
            // The erase invalidates the iterator, hence the break.
            if (bytes > kKeptHalvingBytes && h != kept.begin()) {
                kept.erase(h, kept.end());
                break;
            }
        }
    }
    return level;
}

// drawImage(target, image), from the nearest halving of the image on screen.
void drawNear(QPainter& p, const QRectF& target, const QImage& image) {
    const QTransform t = p.deviceTransform();
    // The lengths of the transformed axes give the size in device pixels whatever the rotation: at
    // half scale and a quarter turn m11 is 0 and m12 is 0.5, which still gives 0.5.
    const QSizeF device(target.width() * std::hypot(t.m11(), t.m12()),
                        target.height() * std::hypot(t.m21(), t.m22()));
    p.drawImage(target, nearestHalving(image, device));
}

} // namespace

void paintKeptBy(QPainter& p, QSizeF canvas, const QImage& mask, QPainter::CompositionMode mode,
                 const std::function<void(QPainter&)>& content, double opacity) {
    // The content is painted on a layer of its own because the mask's operator acts on everything
    // already painted; used directly on the caller's painter it would also cut what lies beneath.
    const double ratio = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    // The layer covers what the painter may paint of the canvas: a canvas painted in bands makes
    // a band's layer at a time.
    QRectF area(QPointF(0, 0), canvas);
    if (p.hasClipping())
        area = area.intersected(QRectF(p.clipBoundingRect().toAlignedRect()));
    if (area.isEmpty())
        return;
    // Rounded up, so a fractional canvas size is still fully covered.
    const QSize pixels(std::max(1, int(std::ceil(area.width() * ratio))),
                       std::max(1, int(std::ceil(area.height() * ratio))));
    QImage layer(pixels, QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(ratio);
    layer.fill(Qt::transparent);
    {
        QPainter lp(&layer);
        lp.setRenderHints(p.renderHints());
        // The content and the mask keep using canvas coordinates, whichever part of the canvas the
        // layer covers.
        lp.translate(-area.topLeft());
        content(lp);
        // SourceOver stands for no mask at all; paintGeneralImageMask relies on this and passes a
        // null image.
        if (mode != QPainter::CompositionMode_SourceOver) {
            // Fitted to the whole canvas, not to the layer's area, so that the mask lines up from
            // one band to the next.
            const QRectF kept = designContainRect(mask.size(), QRectF(QPointF(0, 0), canvas));
            lp.setCompositionMode(mode);
            drawNear(lp, kept, mask);
            // The operator reaches only where the mask is drawn: beyond it (the layer's last
            // partial pixel, the margins of a mask of other proportions) nothing is kept either.
            QPainterPath outside;
            outside.addRect(QRectF(area.topLeft(), QSizeF(pixels) / ratio));
            QPainterPath inside;
            inside.addRect(kept);
            lp.setCompositionMode(QPainter::CompositionMode_Clear);
            // With antialiasing the clear would also thin the pixels along the mask's edge.
            lp.setRenderHint(QPainter::Antialiasing, false);
            lp.fillPath(outside.subtracted(inside), Qt::transparent);
        }
    }
    const double before = p.opacity();
    // The opacity applies once to the finished layer, so overlapping parts of the content do not
    // show through each other. It multiplies the caller's own opacity.
    p.setOpacity(before * opacity);
    // The target is the layer's size after rounding up, so its pixels are not rescaled to the
    // slightly smaller area.
    p.drawImage(QRectF(area.topLeft(), QSizeF(pixels) / ratio), layer);
    p.setOpacity(before);
}

void paintGeneralImage(QPainter& p, QSizeF canvas, const PlacedPicture& placed) {
    if (!placed.present())
        return;
    p.save();
    // Combined with the painter's current transform, which may already hold a layer's shift or the
    // preview's inset.
    p.setTransform(designPlacement(canvas, placed), true);
    drawNear(p, designLaidOut(canvas, placed), placed.source());
    p.restore();
}

void paintGeneralImageMask(QPainter& p, QSizeF canvas, const PlacedPicture& placed,
                           const DesignPicture& mask) {
    if (!placed.present())
        return;
    PlacedPicture masked = placed;
    masked.picture = mask;
    masked.picture.size = placed.picture.size; // laid out with the same fit
    // Artwork and mask are composed on one layer: the mask, drawn second with the same placement,
    // keeps the artwork only where the mask has alpha.
    paintKeptBy(
        p, canvas, QImage(), QPainter::CompositionMode_SourceOver,
        [&](QPainter& lp) {
            paintGeneralImage(lp, canvas, placed);
            lp.setCompositionMode(QPainter::CompositionMode_DestinationIn);
            paintGeneralImage(lp, canvas, masked);
        },
        1);
}

void paintGeneralImageFrame(QPainter& p, QSizeF canvas, const PlacedPicture& placed, const QColor& color) {
    if (!placed.present())
        return;
    p.save();
    const QTransform t = designPlacement(canvas, placed);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(color, 1));
    // One logical pixel whatever the scale: the outline is mapped, not the pen.
    p.drawPolygon(t.map(QPolygonF(designLaidOut(canvas, placed))));
    p.restore();
}

void paintPrintArea(QPainter& p, QSizeF canvas, const PlacedPicture& placed, const DesignAssets& assets,
                    const QImage& underlay) {
    paintKeptBy(p, canvas, assets.lineMask, QPainter::CompositionMode_DestinationIn, [&](QPainter& lp) {
        // From the bottom up: underlay, artwork, bleeding line. The line mask then cuts all three
        // together.
        if (!underlay.isNull())
            lp.drawImage(QRectF(QPointF(0, 0), canvas), underlay);
        paintGeneralImage(lp, canvas, placed);
        drawNear(lp, designContainRect(assets.bleedingLine.size(), QRectF(QPointF(0, 0), canvas)),
                 assets.bleedingLine);
    });
}

void paintPreviewComposite(QPainter& p, QSizeF box, const DesignPreviewScene& scene) {
    const DesignAssets& a = scene.assets;
    const DesignPreviewFlags& f = scene.flags;
    const QRectF whole(QPointF(0, 0), box);
    p.drawImage(designCoverRect(a.background.size(), whole), a.background);

    // The product at 0.8 of the box about its centre.
    const QSizeF product = box * 0.8;
    const QRectF inside(QPointF(0, 0), product);
    p.save();
    p.translate((box.width() - product.width()) / 2, (box.height() - product.height()) / 2);
    const auto cover = [&](QPainter& lp, const QImage& image) {
        lp.drawImage(designCoverRect(image.size(), inside), image);
    };
    // DestinationAtop keeps the content inside the preview mask and lets the mask's own colour
    // fill the places the content leaves transparent. DestinationIn only cuts, so what lies
    // beneath stays visible through the gaps.
    const auto atop = QPainter::CompositionMode_DestinationAtop;
    const auto in = QPainter::CompositionMode_DestinationIn;
    if (f.isBase)
        paintKeptBy(p, product, a.previewMask, atop,
                    [&](QPainter& lp) { lp.drawImage(designContainRect(a.base.size(), inside), a.base); });
    if (scene.background.present())
        paintKeptBy(p, product, a.previewMask, atop,
                    [&](QPainter& lp) { paintGeneralImage(lp, product, scene.background); });
    if (f.isFlashBottom)
        paintKeptBy(p, product, a.previewMask, atop, [&](QPainter& lp) { cover(lp, a.craft); });
    // A faint pass of the whole artwork under the full one. With white ink, the parts the ink does
    // not cover show at this opacity only, for example 0.3; at 0 they do not show.
    if (f.opacity != 0)
        paintKeptBy(
            p, product, a.previewMask, in,
            [&](QPainter& lp) { paintGeneralImage(lp, product, scene.artwork); }, f.opacity);
    paintKeptBy(p, product, a.previewMask, in, [&](QPainter& lp) {
        if (!scene.whiteInk) {
            paintGeneralImage(lp, product, scene.artwork);
            return;
        }
        // The ink takes the artwork's placement and pixel size, so it lies exactly over it
        // whatever its own size, and its alpha decides where the artwork is at full strength.
        PlacedPicture ink = scene.artwork;
        ink.picture = *scene.whiteInk;
        ink.picture.size = scene.artwork.picture.size;
        paintGeneralImage(lp, product, scene.artwork);
        lp.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        paintGeneralImage(lp, product, ink);
    });
    if (f.isFilmCovering)
        paintKeptBy(p, product, a.previewMask, in, [&](QPainter& lp) { cover(lp, a.craftFilm); });
    if (!f.isMatt)
        p.drawImage(designCoverRect(a.topLight.size(), inside), a.topLight);
    // Painted last, so that the edge covers the artwork, the film and the light.
    if (f.isEdge) {
        paintKeptBy(p, product, a.edgeMask, in, [&](QPainter& lp) { cover(lp, a.edgeCovering); });
        p.drawImage(designCoverRect(a.edgeShadow.size(), inside), a.edgeShadow);
    }
    p.restore();
}

namespace {
// Device pixel rows of one band (below the raster engine's threshold for sharing a fill among
// threads).
constexpr double kRasterBandRows = 90;
} // namespace

void paintInBands(QPainter& p, QSizeF canvas, const std::function<void(QPainter&)>& paint) {
    const double ratio = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    // At a device pixel ratio of 2 a band is 45 logical rows, which is 90 device rows.
    const double band = std::max(1.0, std::floor(kRasterBandRows / ratio));
    for (double y = 0; y < canvas.height(); y += band) {
        // The clip is intersected, so without the restore each band would be cut by the one before
        // it and the second would already be empty. The callback runs once per band in full canvas
        // coordinates and must draw the same thing each time.
        p.save();
        p.setClipRect(QRectF(0, y, canvas.width(), band), Qt::IntersectClip);
        paint(p);
        p.restore();
    }
}

QImage renderDesignImage(QSizeF logical, const std::function<void(QPainter&)>& paint, double ratio) {
    // An empty size gives a null image, which encodeDesignPng turns into empty bytes.
    if (logical.isEmpty())
        return {};
    QImage image(std::max(1, int(std::lround(logical.width() * ratio))),
                 std::max(1, int(std::lround(logical.height() * ratio))),
                 QImage::Format_ARGB32_Premultiplied);
    // With the ratio set, the callback draws in logical units: 300 x 200 at a ratio of 2 fills 600
    // x 400 pixels.
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    paint(p);
    return image;
}

QByteArray encodeDesignPng(const QImage& image) {
    QByteArray bytes;
    if (image.isNull())
        return bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace kavri
