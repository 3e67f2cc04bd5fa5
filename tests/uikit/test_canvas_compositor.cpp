/*
 * Checks the image editor from geometry to exported picture, along with the records behind it. A
 * source size and a viewport give the canvas size and the export size; a list of layers becomes a
 * scene for that canvas; the scene is then rendered to an image, encoded as PNG or shown in the
 * view. Layers are placed in canvas units and scaled to output pixels only when drawn, so most
 * tests work out a point on the canvas and compare its colour. The remaining tests cover JSON,
 * cloning, cropping and the zoom and drag rules.
 */
#include "kavri_app/component/widgets/my_image_editor/canvas_compositor.h"
#include "kavri_app/component/widgets/my_image_editor/editor_canvas_view.h"
#include "kavri_app/component/widgets/my_image_editor/editor_records.h"
#include "kavri_app/json/json.h"
#include "support/await.h"
#include "widget_fakes.h"

#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

using namespace kavri;
using kavri::testing::png;

namespace {

// Encodes a plain picture as PNG and loads it the way picked bytes are loaded, so the item carries
// both bytes and size.
std::shared_ptr<MyBackgroundLayerData> background(QSize size, QColor colour) {
    MyImageItem item;
    item.load(png(size, colour));
    return std::make_shared<MyBackgroundLayerData>(std::move(item));
}

// The type selects the placement: none is a free picture, 边框 a frame along the shorter side, 全屏 a
// tiling of the whole canvas. The offset stays at the layer's default, so a test that depends on
// the position must set it.
std::shared_ptr<MyImageLayerData> watermark(std::optional<QString> type, QSize picture, QColor colour,
                                            QSizeF canvas) {
    auto layer = std::make_shared<MyImageLayerData>();
    layer->image.load(png(picture, colour));
    layer->type = std::move(type);
    layer->isWidth = canvas.width() > canvas.height();
    layer->size = std::min(canvas.width(), canvas.height());
    layer->width = canvas.width();
    layer->height = canvas.height();
    return layer;
}

} // namespace

TEST(CanvasGeometry, RatiosAndExportSizes) {
    struct Case {
        QSizeF source;
        double pixelRatio;
        QSizeF canvas;
        QSize exported;
    };
    const QSizeF viewport(1080, 960);
    // The expected ratio is the larger of width / 1080 and height / 960. For 4000 x 3000 that is
    // 3.70 against 3.125, so the canvas is 4000 / 3.70 = 1080 wide and 810 high. A ratio below 1
    // does not enlarge the canvas, and the export size stays that of the source.
    const Case cases[] = {
        {{540, 960}, 1, {540, 960}, {540, 960}},
        // Smaller than the viewport: shown at its own size and exported at its own pixels.
        {{400, 300}, 400.0 / 1080, {400, 300}, {400, 300}},
        {{4000, 3000}, 4000.0 / 1080, {1080, 810}, {4000, 3000}},
        {{1080, 1920}, 2, {540, 960}, {1080, 1920}},
    };
    for (const Case& c : cases) {
        const CanvasGeometry g = canvasGeometry(c.source, viewport);
        EXPECT_NEAR(g.pixelRatio, c.pixelRatio, 1e-9) << c.source.width();
        EXPECT_NEAR(g.canvas.width(), c.canvas.width(), 1e-6) << c.source.width();
        EXPECT_NEAR(g.canvas.height(), c.canvas.height(), 1e-6) << c.source.width();
        EXPECT_EQ(g.exportPixels, c.exported);
    }
    // Here the height decides the pixel ratio of 1, while the width takes up 540 of the viewport's
    // 1080.
    EXPECT_NEAR(canvasGeometry({540, 960}, viewport).widthRatio, 0.5, 1e-9);
}

TEST(CanvasCompositor, LayerPlacements) {
    // A free picture is 120 wide at scale 1 and keeps its aspect: at scale 2, a 100 x 50 picture
    // becomes 240 x 120.
    EXPECT_EQ(freeLayerRect({10, 20}, 2, {100, 50}), QRectF(10, 20, 240, 120));
    // A frame spans the shorter side of the canvas.
    EXPECT_EQ(frameLayerRect({0, 0}, true, 300, {100, 50}), QRectF(0, 0, 600, 300));
    // The flag tells which side the 300 applies to. On a landscape canvas it is the height, giving
    // a width of 600; otherwise it is the width, giving a height of 150.
    EXPECT_EQ(frameLayerRect({0, 0}, false, 300, {100, 50}), QRectF(0, 0, 300, 150));
    // Cells divide the width evenly and stay within 120: a width of 300 takes three cells of 100
    // rather than two of 150.
    EXPECT_EQ(tileGrid(300).columns, 3);
    EXPECT_DOUBLE_EQ(tileGrid(300).cell, 100);
    EXPECT_EQ(tileGrid(100).columns, 1);
    EXPECT_DOUBLE_EQ(tileGrid(100).cell, 100);
}

TEST(CanvasCompositor, ExportDrawsEveryLayerAtSourcePixels) {
    const QSizeF canvas(400, 300);
    // Layers are drawn in list order, so the background has to come first.
    QList<std::shared_ptr<MyLayer>> layers{background({400, 300}, Qt::red)};
    auto free = watermark(std::nullopt, {60, 30}, Qt::blue, canvas);
    free->offset = QPointF(200, 150); // 120 x 60 at (200, 150)
    layers.append(free);
    auto frame = watermark(QStringLiteral("边框"), {20, 10}, Qt::green, canvas);
    frame->offset = QPointF(0, 0); // 600 x 300 would cover everything: shift it off to the left
    // The frame now spans x from -590 to 10, leaving a strip of 10 pixels at the left edge. The
    // check at x = 5 reads that strip.
    frame->offset = QPointF(-590, 0);
    layers.append(frame);

    // The source fits the viewport, so canvas units and exported pixels coincide and the points
    // below need no scaling.
    const CanvasGeometry g = canvasGeometry(canvas, {1080, 960});
    const auto bytes = kavri::testing::await(exportCanvas(sceneFromLayers(layers, g.canvas), g.exportPixels));
    ASSERT_TRUE(bytes);
    const QImage out = QImage::fromData(*bytes, "PNG");
    ASSERT_EQ(out.size(), QSize(400, 300));
    EXPECT_EQ(out.pixelColor(100, 100), QColor(Qt::red));
    EXPECT_EQ(out.pixelColor(250, 180), QColor(Qt::blue));
    EXPECT_EQ(out.pixelColor(5, 150), QColor(Qt::green));
    EXPECT_EQ(out.pixelColor(50, 250), QColor(Qt::red));
}

TEST(CanvasCompositor, TilesFillTheCanvasAndLargeExportsScaleUp) {
    // 4000 x 3000 in a 1080 x 960 viewport: a 1080 x 810 canvas exported at 4000 x 3000.
    const CanvasGeometry g = canvasGeometry({4000, 3000}, {1080, 960});
    QList<std::shared_ptr<MyLayer>> layers{background({4000, 3000}, Qt::white)};
    layers.append(watermark(QStringLiteral("全屏"), {20, 20}, Qt::black, g.canvas));
    const QImage out = renderCanvas(sceneFromLayers(layers, g.canvas), g.exportPixels);
    ASSERT_EQ(out.size(), QSize(4000, 3000));
    // 1080 wide: 9 columns of 120; each small copy sits centred in its cell.
    const double px = 4000.0 / 1080;
    // The centre of the first cell is covered by its copy, while the point at (5, 5) falls in the
    // margin around it.
    EXPECT_EQ(out.pixelColor(int(60 * px), int(60 * px)), QColor(Qt::black));
    EXPECT_EQ(out.pixelColor(int(5 * px), int(5 * px)), QColor(Qt::white));
    // Ninth column, seventh row: (1020, 780) on the canvas. That row runs from 720 to 840 and is
    // cut by the canvas edge at 810, so this also shows that a partial last row is drawn.
    EXPECT_EQ(out.pixelColor(int((120 * 8 + 60) * px), int((120 * 6 + 60) * px)), QColor(Qt::black));
}

TEST(LayerRecords, JsonCarriesTypeTwiceAndBytesAsBase64) {
    auto frame = watermark(QStringLiteral("边框"), {4, 2}, Qt::green, {300, 200});
    const QVariantMap j = frame->toJson();
    EXPECT_EQ(j[QStringLiteral("type")].toString(), QStringLiteral("边框"));
    EXPECT_EQ(j[QStringLiteral("layerType")].toString(), QStringLiteral("边框"));
    // The helper sets no offset, so this is the layer's default.
    EXPECT_EQ(j[QStringLiteral("offset")].toMap()[QStringLiteral("dx")].toDouble(), 64);
    EXPECT_EQ(j[QStringLiteral("image")].toMap()[QStringLiteral("width")].toInt(), 4);
    // The text must decode to exactly the bytes that were loaded, not to a re-encoded picture.
    EXPECT_EQ(QByteArray::fromBase64(
                  j[QStringLiteral("image")].toMap()[QStringLiteral("image")].toString().toLatin1()),
              frame->image.bytes);
    EXPECT_TRUE(j[QStringLiteral("isWidth")].toBool());

    auto free = watermark(std::nullopt, {4, 2}, Qt::green, {300, 200});
    EXPECT_TRUE(json::isNull(free->toJson()[QStringLiteral("type")]));
    EXPECT_TRUE(json::isNull(free->toJson()[QStringLiteral("layerType")]));

    const QVariantMap bg = background({3, 3}, Qt::red)->toJson();
    EXPECT_EQ(bg[QStringLiteral("type")].toString(), QStringLiteral("background"));
    EXPECT_EQ(bg[QStringLiteral("file")].toMap()[QStringLiteral("height")].toInt(), 3);
    EXPECT_EQ(bg[QStringLiteral("scale")].toDouble(), 1);

    // A clone keeps the placement and owns its bytes.
    free->offset = QPointF(7, 8);
    free->scale = 2;
    const auto copy = std::dynamic_pointer_cast<MyImageLayerData>(free->clone());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->offset, QPointF(7, 8));
    EXPECT_EQ(copy->scale, 2);
    EXPECT_EQ(copy->image.width, 4);
    // Compares addresses, not contents. QByteArray shares its data on a plain copy, so the clone
    // has to make a deep one to pass.
    EXPECT_NE(copy->image.bytes.constData(), free->image.bytes.constData());
}

TEST(LayerRecords, UndecodableBytesKeepTheDefaultSize) {
    MyImageItem item;
    // Loading reports true even for bytes that are no picture. Whether they were decoded is told
    // by the decoded flag, and the width stays at its default.
    EXPECT_TRUE(item.load(QByteArray("not a picture")));
    EXPECT_EQ(item.width, 300);
    EXPECT_FALSE(item.decoded);
}

TEST(EditorRecords, WatermarkSpansTheShorterSide) {
    // 4000 x 3000 at ratio 4000/1080: a 1080 x 810 canvas, landscape.
    const auto frame =
        watermarkLayerFor(png({10, 10}, Qt::black), QStringLiteral("边框"), {4000, 3000}, 4000.0 / 1080);
    EXPECT_TRUE(frame->isWidth);
    EXPECT_NEAR(frame->width, 1080, 1e-9);
    // The shorter side in canvas units: 3000 / (4000 / 1080) = 810.
    EXPECT_NEAR(frame->size, 810, 1e-9);
    EXPECT_EQ(frame->offset, QPointF(0, 0));
    EXPECT_EQ(frame->image.width, 10);
    const auto free = watermarkLayerFor(png({10, 10}, Qt::black), std::nullopt, {300, 400}, 1);
    EXPECT_FALSE(free->isWidth);
    EXPECT_DOUBLE_EQ(free->size, 300);
    // A free picture starts 64 in from the corner, whereas a frame starts flush at the origin.
    EXPECT_EQ(free->offset, QPointF(64, 64));
}

TEST(EditorRecords, CropKeepsTheWatermarkOffsets) {
    ImageDetail image;
    image.originalDraw = png({400, 300}, Qt::red);
    image.layer.append(background({400, 300}, Qt::red));
    auto mark = watermark(std::nullopt, {10, 10}, Qt::blue, {400, 300});
    mark->offset = QPointF(30, 40);
    image.layer.append(mark);

    // Replaces the background layer with the cropped picture and leaves the layers above it alone.
    adoptCrop(image, png({200, 100}, Qt::green));
    ASSERT_EQ(image.layer.size(), 2);
    const auto* bg = dynamic_cast<const MyBackgroundLayerData*>(image.layer[0].get());
    ASSERT_TRUE(bg);
    EXPECT_EQ(bg->file.width, 200);
    EXPECT_EQ(bg->file.height, 100);
    // The same object, not an equal copy, so other holders of the layer stay connected to it.
    EXPECT_EQ(image.layer[1].get(), mark.get());
    EXPECT_EQ(mark->offset, QPointF(30, 40));
    EXPECT_EQ(image.cropDraw, bg->file.bytes);
    EXPECT_EQ(image.originalDraw, png({400, 300}, Qt::red)); // the picked bytes stay

    // A second crop starts from the first one's result, and a picture without layers gets one.
    ImageDetail fresh;
    adoptCrop(fresh, png({5, 5}, Qt::green));
    ASSERT_EQ(fresh.layer.size(), 1);
}

TEST(EditorCanvasView, ShowsWhatTheExportRenders) {
    // 800 x 600 in a 400 x 400 view has ratio 2 and gives a 400 x 300 canvas. Centred, it leaves
    // (400 - 300) / 2 = 50 above, which is the top of the canvas rectangle below.
    const CanvasGeometry g = canvasGeometry({800, 600}, {400, 400});
    QList<std::shared_ptr<MyLayer>> layers{background({800, 600}, QColor(0xFF3366AA))};
    layers.append(watermark(QStringLiteral("全屏"), {16, 16}, QColor(255, 255, 255, 120), g.canvas));
    layers.append(watermark(QStringLiteral("边框"), {20, 80}, QColor(0xFFFFCC00), g.canvas));
    auto free = watermark(std::nullopt, {60, 20}, Qt::white, g.canvas);
    free->offset = QPointF(200, 200);
    layers.append(free);
    const CanvasScene scene = sceneFromLayers(layers, g.canvas);

    EditorCanvasView view;
    view.resize(400, 400);
    view.setScene(scene);
    EXPECT_EQ(view.canvasRect(), QRectF(0, 50, 400, 300));
    const QImage shown = view.grab().toImage().copy(0, 50, 400, 300).convertToFormat(QImage::Format_ARGB32);
    // Rendered at canvas size instead of export size, so that the pixels line up one to one with
    // the grabbed view.
    const QImage exported = renderCanvas(scene, {400, 300}).convertToFormat(QImage::Format_ARGB32);
    // Inside the free picture, which covers 120 x 40 from (200, 200).
    EXPECT_EQ(shown.pixelColor(250, 210), exported.pixelColor(250, 210));
    EXPECT_EQ(shown.pixelColor(5, 150), exported.pixelColor(5, 150));
    QDir().mkpath(QStringLiteral(KAVRI_TEST_OUTPUT_DIR));
    EXPECT_TRUE(
        renderCanvas(scene, g.exportPixels)
            .save(QDir(QStringLiteral(KAVRI_TEST_OUTPUT_DIR)).filePath(QStringLiteral("editor_export.png"))));
}

TEST(EditorRecords, ZoomSnapsBackAndContinuesFromTheLastPinch) {
    CanvasTransform t;
    // The first value is 1 for a pan and 2 for a pinch. The result tells whether the gesture was
    // taken up.
    EXPECT_FALSE(t.update(1, {10, 10}, 1, 1)); // no pan at the plain size
    EXPECT_EQ(t.translate, QPointF());
    EXPECT_TRUE(t.update(2, {}, 0.5, 0.6));
    EXPECT_DOUBLE_EQ(t.scale, 0.5); // the smaller canvas shows during the gesture
    t.end();
    // A scale below 1 lasts only as long as the gesture; ending it restores both the scale and the
    // base for the next pinch.
    EXPECT_DOUBLE_EQ(t.scale, 1);
    EXPECT_DOUBLE_EQ(t.baseScale, 1);

    // Ending at 2 makes 2 the new base, which also allows panning from here on.
    t.update(2, {}, 2, 2);
    t.end();
    EXPECT_TRUE(t.update(1, {5, -3}, 1, 1));
    EXPECT_EQ(t.translate, QPointF(5, -3));
    t.update(2, {}, 1.5, 1.5);
    EXPECT_DOUBLE_EQ(t.scale, 3); // continues from 2
    // Puts the base back to 1, so the same pinch now gives 1.5 and not 3.
    t.reset();                    // switching images
    t.update(2, {}, 1.5, 1.5);
    EXPECT_DOUBLE_EQ(t.scale, 1.5);
}

TEST(EditorRecords, FramesSlideAlongTheLongerSideOnly) {
    // On a landscape canvas the frame already fills the height, so only the horizontal part of the
    // drag is kept; on a portrait one, only the vertical part.
    EXPECT_EQ(frameDrag({0, 0}, true, {12, 30}), QPointF(12, 0));
    EXPECT_EQ(frameDrag({0, 0}, false, {12, 30}), QPointF(0, 30));
}
