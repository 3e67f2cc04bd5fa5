/*
 * Turns the editor's layer records into a scene of plain values and paints it, either through a
 * given painter or into a PNG. canvasGeometry fits the source to the viewport, sceneFromLayers
 * copies the records, and paintCanvas draws them in list order, later ones on top. Positions are
 * in canvas units throughout; renderCanvas merely scales the painter, so an export has the same
 * arrangement at another pixel size. exportCanvas does that work in a worker on its own copy of
 * the scene.
 */
#include "kavri_app/component/widgets/my_image_editor/canvas_compositor.h"

#include "kavri_app/utils/image/background_worker.h"
#include "kavri_app/utils/image/image_compress.h"

#include <QBuffer>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace kavri {

namespace {

// Compared with a record's stored type in layerKindOf; an image layer with any other type is
// placed freely.
const QString kTileType = QStringLiteral("全屏");
const QString kFrameType = QStringLiteral("边框");

// An empty picture gives an invalid size, and drawPicture then skips the empty target.
QSizeF fitInside(QSizeF picture, QSizeF box) {
    if (picture.isEmpty())
        return {};
    return picture.scaled(box, Qt::KeepAspectRatio);
}

void drawPicture(QPainter& p, const QImage& picture, const QRectF& target) {
    if (!picture.isNull() && !target.isEmpty())
        p.drawImage(target, picture);
}

// Tiles start at the canvas origin and use the layer's width, height and scroll; its offset and
// scale play no part.
void paintTiles(QPainter& p, const CanvasLayer& layer) {
    const QRectF box(0, 0, layer.width, layer.height);
    const TileGrid grid = tileGrid(layer.width);
    if (grid.cell <= 0 || layer.picture.isNull())
        return;
    p.save();
    p.setClipRect(box, Qt::IntersectClip);
    const QSizeF picture = layer.picture.size();
    // A copy larger than its cell is reduced to fit; a smaller one keeps its size, centred.
    const QSizeF shown = picture.width() > grid.cell || picture.height() > grid.cell
                             ? fitInside(picture, QSizeF(grid.cell, grid.cell))
                             : picture;
    // tileScrollRange is at least 0, so the bounds are in order as clamp requires. A scroll kept
    // from a taller grid stops at the last row.
    const double scroll = std::clamp(layer.scroll, 0.0, tileScrollRange(layer.width, layer.height));
    for (int i = 0; i < kTileCount; ++i) {
        const double x = (i % grid.columns) * grid.cell;
        const double y = (i / grid.columns) * grid.cell - scroll;
        // Rows above the box are passed over; the first one below it ends the loop, since later
        // tiles lie no higher.
        if (y + grid.cell <= 0)
            continue;
        if (y >= box.height())
            break;
        const QRectF cell(x, y, grid.cell, grid.cell);
        QRectF target(QPointF(), shown);
        target.moveCenter(cell.center());
        drawPicture(p, layer.picture, target);
    }
    p.restore();
}

} // namespace

// The larger ratio wins, so the whole source fits. A 4000 x 3000 source in a 400 x 600 viewport
// has ratios 10 and 5, which gives a 400 x 300 canvas and an exportScale of 10. A source smaller
// than the viewport keeps its size.
CanvasGeometry canvasGeometry(QSizeF source, QSizeF viewport) {
    CanvasGeometry g;
    g.source = source;
    if (viewport.width() > 0)
        g.widthRatio = source.width() / viewport.width();
    if (viewport.height() > 0)
        g.heightRatio = source.height() / viewport.height();
    g.pixelRatio = std::max(g.widthRatio, g.heightRatio);
    // Written as a negation so that NaN is caught as well as 0; the ratio divides the source
    // below.
    if (!(g.pixelRatio > 0))
        g.pixelRatio = 1;
    g.canvas = g.pixelRatio >= 1 ? source / g.pixelRatio : source;
    g.exportPixels =
        QSize(std::max(1, int(std::lround(source.width()))), std::max(1, int(std::lround(source.height()))));
    g.exportScale = g.canvas.width() > 0 ? g.exportPixels.width() / g.canvas.width() : 1;
    return g;
}

// Only the first background is drawn; later ones get the kind none, as do records that are neither
// background nor image.
CanvasLayerKind layerKindOf(const MyLayer& layer, bool firstBackground) {
    if (dynamic_cast<const MyBackgroundLayerData*>(&layer))
        return firstBackground ? CanvasLayerKind::background : CanvasLayerKind::none;
    const auto* watermark = dynamic_cast<const MyImageLayerData*>(&layer);
    if (!watermark)
        return CanvasLayerKind::none;
    if (watermark->type == kTileType)
        return CanvasLayerKind::tile;
    if (watermark->type == kFrameType)
        return CanvasLayerKind::frame;
    return CanvasLayerKind::free;
}

CanvasScene sceneFromLayers(const QList<std::shared_ptr<MyLayer>>& layers, QSizeF canvas) {
    CanvasScene scene;
    scene.canvas = canvas;
    bool backgroundSeen = false;
    for (const auto& record : layers) {
        if (!record)
            continue;
        CanvasLayer layer;
        // The kind has to be worked out before backgroundSeen is set below, or the first
        // background would count as a later one.
        layer.kind = layerKindOf(*record, !backgroundSeen);
        layer.offset = record->offset;
        layer.scale = record->scale;
        layer.opacity = record->opacity;
        const MyImageItem* item = nullptr;
        if (const auto* bg = dynamic_cast<const MyBackgroundLayerData*>(record.get())) {
            backgroundSeen = true;
            item = &bg->file;
        } else if (const auto* wm = dynamic_cast<const MyImageLayerData*>(record.get())) {
            item = &wm->image;
            layer.isWidth = wm->isWidth;
            layer.size = wm->size;
            layer.width = wm->width;
            layer.height = wm->height;
        }
        if (item) {
            layer.pictureSize = QSize(item->width, item->height);
            // A decoded picture is preferred. The encoded bytes are taken only without one, and
            // paintCanvas then decodes them at each paint.
            if (item->decoded)
                layer.picture = *item->decoded;
            else
                layer.bytes = item->bytes;
        }
        scene.layers.append(std::move(layer));
    }
    return scene;
}

// The offset is the top left corner. A 200 x 100 picture comes out half as high as wide; one
// without a width is taken as square.
QRectF freeLayerRect(QPointF offset, double scale, QSize picture) {
    const double w = kFreeLayerWidth * scale;
    const double h = picture.width() > 0 ? w * picture.height() / picture.width() : w;
    return {offset, QSizeF(w, h)};
}

// With isWidth set, `size` is the height and the width follows from the picture; otherwise it is
// the width. A 300 x 100 picture at size 60 becomes 180 x 60 or 60 x 20.
QRectF frameLayerRect(QPointF offset, bool isWidth, double size, QSize picture) {
    if (picture.width() <= 0 || picture.height() <= 0)
        return {offset, QSizeF(size, size)};
    const double aspect = double(picture.width()) / picture.height();
    return isWidth ? QRectF(offset, QSizeF(size * aspect, size))
                   : QRectF(offset, QSizeF(size, size / aspect));
}

TileGrid tileGrid(double width) {
    TileGrid grid;
    // Rounding up keeps a cell no wider than kFreeLayerWidth while the columns fill the width
    // exactly: 2.5 times that width gives 3 columns. A width of 0 gives cell 0, at which
    // paintTiles stops.
    grid.columns = std::max(1, int(std::ceil(width / kFreeLayerWidth)));
    grid.cell = width > 0 ? width / grid.columns : 0;
    return grid;
}

double tileScrollRange(double width, double height) {
    const TileGrid grid = tileGrid(width);
    // Rounds up so that a partly filled last row counts: 10 tiles in 3 columns would take (10 + 2)
    // / 3 = 4 rows.
    const int rows = (kTileCount + grid.columns - 1) / grid.columns;
    return std::max(0.0, rows * grid.cell - height);
}

void paintCanvas(QPainter& p, const CanvasScene& scene) {
    // The clip, the hint and the opacity set below are undone at the end, so the caller's painter
    // comes back as it was.
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setClipRect(QRectF(QPointF(), scene.canvas), Qt::IntersectClip);
    for (const CanvasLayer& layer : scene.layers) {
        QImage picture = layer.picture;
        if (picture.isNull() && !layer.bytes.isEmpty())
            picture = decodeUpright(layer.bytes);
        // The decoded picture's own size goes before the recorded one, so the proportions are
        // those of what is drawn.
        const QSize pictureSize = picture.isNull() ? layer.pictureSize : picture.size();
        p.setOpacity(std::clamp(layer.opacity, 0.0, 1.0));
        switch (layer.kind) {
        case CanvasLayerKind::background: {
            QRectF target(QPointF(), fitInside(pictureSize, scene.canvas));
            drawPicture(p, picture, target);
            break;
        }
        case CanvasLayerKind::free:
            drawPicture(p, picture, freeLayerRect(layer.offset, layer.scale, pictureSize));
            break;
        case CanvasLayerKind::frame:
            drawPicture(p, picture, frameLayerRect(layer.offset, layer.isWidth, layer.size, pictureSize));
            break;
        case CanvasLayerKind::tile: {
            // paintTiles reads the picture from the layer, and the scene is const, so one decoded
            // here travels in a copy.
            CanvasLayer decoded = layer;
            decoded.picture = picture;
            paintTiles(p, decoded);
            break;
        }
        case CanvasLayerKind::none:
            break;
        }
    }
    p.restore();
}

QImage renderCanvas(const CanvasScene& scene, QSize pixels) {
    // An empty canvas would also mean a division by zero in the scale below.
    if (pixels.isEmpty() || scene.canvas.isEmpty())
        return {};
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    // A new QImage's pixels are uninitialised; parts no layer covers have to be cleared to come
    // out transparent.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.scale(pixels.width() / scene.canvas.width(), pixels.height() / scene.canvas.height());
    paintCanvas(p, scene);
    p.end();
    return image;
}

// The scene is taken by value and copied into the work, so the caller may change or drop its own
// while the export runs. The result is nullopt when nothing could be rendered or the PNG could not
// be written.
QCoro::Task<std::optional<QByteArray>> exportCanvas(CanvasScene scene, QSize pixels) {
    // The awaitable is a named local: g++ 12 mishandles temporaries inside co_await.
    auto work = inWorker([scene, pixels]() -> std::optional<QByteArray> {
        const QImage image = renderCanvas(scene, pixels);
        if (image.isNull())
            return std::nullopt;
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!image.save(&buffer, "PNG"))
            return std::nullopt;
        return png;
    });
    std::optional<QByteArray> out = co_await work;
    co_return out;
}

} // namespace kavri
