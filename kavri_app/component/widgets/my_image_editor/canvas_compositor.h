#pragma once
// The one drawing of an editor canvas: the background picture and its watermark layers, in
// the canvas' logical pixels. The on-screen canvas paints through it and an export renders
// through it onto an image of the target pixel size, so an export never grabs a widget.
#include "kavri_app/models/my_layer.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <memory>
#include <optional>

class QPainter;

namespace kavri {

// How a picture of `source` pixels sits in the area the editor gives its canvas.
struct CanvasGeometry {
    QSizeF source;
    double widthRatio = 1;
    double heightRatio = 1;
    double pixelRatio = 1;  // the larger ratio
    QSizeF canvas;          // logical size: the source reduced to the viewport, never enlarged
    QSize exportPixels;     // an export keeps at least the source's own pixels
    double exportScale = 1; // export pixels per logical pixel
};

CanvasGeometry canvasGeometry(QSizeF source, QSizeF viewport);

enum class CanvasLayerKind { background, free, frame, tile, none };

// Which view a record gets: the first background draws, a later one draws nothing; watermarks
// by their group name ("全屏" tiles, "边框" frames, anything else is free).
CanvasLayerKind layerKindOf(const MyLayer& layer, bool firstBackground);

// One layer as plain data, safe to hand to a worker.
struct CanvasLayer {
    CanvasLayerKind kind = CanvasLayerKind::none;
    QImage picture; // decoded picture; when null the worker decodes `bytes`
    QByteArray bytes;
    QSize pictureSize{300, 300};
    QPointF offset;
    double scale = 1;
    double opacity = 1;
    bool isWidth = false;
    double size = 0;
    double width = 0;
    double height = 0;
    double scroll = 0; // a tile grid's rows scrolled up out of its box, in logical pixels
};

struct CanvasScene {
    QSizeF canvas;
    QList<CanvasLayer> layers;
};

CanvasScene sceneFromLayers(const QList<std::shared_ptr<MyLayer>>& layers, QSizeF canvas);

// Where each watermark view lies on the canvas, in logical pixels.
inline constexpr double kFreeLayerWidth = 120;
inline constexpr int kTileCount = 100;
QRectF freeLayerRect(QPointF offset, double scale, QSize picture);
QRectF frameLayerRect(QPointF offset, bool isWidth, double size, QSize picture);
struct TileGrid {
    int columns = 1;
    double cell = 0;
};
TileGrid tileGrid(double width);
// How far a tile grid of `width` can scroll inside a box of `height`: 0 while its 100 cells fit.
double tileScrollRange(double width, double height);

// Paints the scene in logical pixels; the caller scales the painter to its device.
void paintCanvas(QPainter& painter, const CanvasScene& scene);
// Blocking; the picture of the scene at exactly `pixels`.
QImage renderCanvas(const CanvasScene& scene, QSize pixels);
// Renders and encodes PNG in a worker; nothing when the scene has no size.
QCoro::Task<std::optional<QByteArray>> exportCanvas(CanvasScene scene, QSize pixels);

} // namespace kavri
