/*
 * Drives the image editor page offscreen with generated PNGs, checking both the widgets shown and
 * the state its logic holds. Each test builds a page from MyImageEditorArgs, switches it to
 * editing with setEdit, then changes it through logic calls or through mouse and wheel events sent
 * to the canvas. Layer records are read back from the logic's state, while tile scrolling is read
 * from the canvas scene. The fixture registers a recording Feedback, so toasts raised by the page
 * can be inspected.
 */
#include "core/api_fakes.h"
#include "kavri_app/component/widgets/my_image_editor/editor_canvas_view.h"
#include "kavri_app/component/widgets/my_image_editor/image_cropper.h"
#include "kavri_app/component/widgets/my_image_editor/my_image_editor.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "support/await.h"
#include "support/local_service_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <gtest/gtest.h>

using namespace kavri;
using namespace kavri::testing;

namespace {

QByteArray cornerMarkedPng(QSize size, QColor colour) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    // The white top left third makes a turned or mirrored picture recognisable. The painter is a
    // temporary that ends with this statement, so the image is free to be saved below.
    QPainter(&image).fillRect(0, 0, size.width() / 3, size.height() / 3, Qt::white);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Even indexes are landscape, 800 × 600, and odd ones portrait. The sizes expected for image 0
// below rest on this.
QList<ImageDetail> images(int n) {
    QList<ImageDetail> out;
    const QColor colours[] = {Qt::red, Qt::darkGreen, Qt::blue, Qt::darkYellow};
    for (int i = 0; i < n; ++i) {
        ImageDetail d;
        d.originalDraw = cornerMarkedPng(i % 2 ? QSize(600, 800) : QSize(800, 600), colours[i % 4]);
        out << d;
    }
    return out;
}

class EditorPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto owned = std::make_unique<RecordingFeedback>();
        // Taken before the move empties owned. The container holds the object from then on, so fb
        // must not be used after TearDown.
        fb = owned.get();
        di().put<Feedback>(std::move(owned));
    }
    void TearDown() override { di().remove<Feedback>(); }
    RecordingFeedback* fb = nullptr;
};

} // namespace

TEST_F(EditorPageTest, TitleStripAndTheAddTileUpToNineImages) {
    MyImageEditorArgs args;
    args.index = 1;
    args.images = images(8);
    MyImageEditor page(std::move(args));
    page.resize(420, 760);
    page.show();
    EXPECT_EQ(page.titleText(), "2/8");
    page.logic()->setEdit();
    EXPECT_TRUE(page.hasAddTile());
    // Eight thumbnails and the add tile.
    EXPECT_EQ(page.stripItemCount(), 9);
    EXPECT_EQ(page.findChildren<QAbstractButton*>("stripAdd").size(), 1);
    // The ninth image becomes the current one and fills the strip, so the add tile goes.
    await(page.logic()->addImageBytes(cornerMarkedPng({100, 100}, Qt::cyan)));
    EXPECT_EQ(page.titleText(), "9/9");
    EXPECT_FALSE(page.hasAddTile());
    EXPECT_TRUE(page.findChildren<QAbstractButton*>("stripAdd").isEmpty());

    MyImageEditorArgs fixed;
    // One image is far below the limit of nine, so only this flag can keep the tile away.
    fixed.canAdd = false;
    fixed.images = images(1);
    MyImageEditor oc(std::move(fixed));
    oc.logic()->setEdit();
    EXPECT_EQ(oc.titleText(), "1/1");
    EXPECT_TRUE(oc.findChildren<QAbstractButton*>("stripAdd").isEmpty());
}

TEST_F(EditorPageTest, EditingShowsTheCanvasAndTheCropperCoversThePage) {
    MyImageEditorArgs args;
    args.images = images(3);
    MyImageEditor page(std::move(args));
    page.resize(420, 760);
    page.show();
    QApplication::processEvents();
    page.grab().save(KAVRI_TEST_OUTPUT_DIR "/image_editor_browse.png");
    page.logic()->setEdit();
    page.logic()->commitWatermark(cornerMarkedPng({60, 60}, Qt::magenta), QStringLiteral("logo"));
    // The viewport leaves out the bar and the bottom panel: 420 × 484.
    EXPECT_EQ(page.logic()->viewport(), QSizeF(420, 484));
    EXPECT_EQ(page.findChildren<QAbstractButton*>("stripThumb").size(), 3);
    // The 800 × 600 image fits by width: 420 × 600 / 800 = 315, within the 484 available.
    EXPECT_EQ(page.canvas()->scene().canvas, QSizeF(420, 315));
    QApplication::processEvents();
    page.grab().save(KAVRI_TEST_OUTPUT_DIR "/image_editor_edit.png");

    // Dragging the watermark moves its record.
    auto layer = page.logic()->state().images[0].layer[1];
    const QRectF canvas = page.canvas()->canvasRect();
    // The watermark starts at offset (64, 64); ten pixels further in is a point inside it.
    const QPointF at = canvas.topLeft() + QPointF(64 + 10, 64 + 10);
    auto send = [&](QEvent::Type type, QPointF pos, Qt::MouseButtons buttons) {
        QMouseEvent e(type, pos, page.canvas()->mapToGlobal(pos), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(page.canvas(), &e);
    };
    send(QEvent::MouseButtonPress, at, Qt::LeftButton);
    send(QEvent::MouseMove, at + QPointF(30, 20), Qt::LeftButton);
    send(QEvent::MouseButtonRelease, at + QPointF(30, 20), Qt::NoButton);
    // 64 + 30 and 64 + 20: the offset moves by exactly the pointer's travel.
    EXPECT_EQ(layer->offset, QPointF(94, 84));
    EXPECT_TRUE(page.logic()->state().isCapture);

    page.openCropper();
    ASSERT_TRUE(page.cropper());
    EXPECT_EQ(page.cropper()->geometry(), page.rect());
    EXPECT_FALSE(page.cropper()->resetOffered()); // not cropped before
    page.cropper()->choose("1:1");
    page.cropper()->done();
    // The crop's result arrives later, so the checks that depend on it wait for it.
    ASSERT_TRUE(waitUntil([&] { return page.logic()->state().images[0].cropDraw.has_value(); }));
    // The largest 1:1 square in 800 × 600.
    EXPECT_EQ(page.logic()->state().size, QSizeF(600, 600));
    EXPECT_EQ(page.logic()->state().images[0].layer[1]->offset, QPointF(94, 84));
    ASSERT_TRUE(waitUntil([&] { return !page.cropper(); }));

    page.openWatermarks(); // nothing arrived
    // Asserted, because last() needs a list that is not empty.
    ASSERT_FALSE(fb->toasts.isEmpty());
    EXPECT_EQ(fb->toasts.last().text, "水印加载中，请稍后重试");
}

TEST_F(EditorPageTest, AFreeWatermarkResizesByItsCornerOrCtrlAndTheWheelAndATileGridScrolls) {
    MyImageEditorArgs args;
    args.images = images(1);
    MyImageEditor page(std::move(args));
    page.resize(420, 760);
    page.show();
    QApplication::processEvents();
    page.logic()->setEdit();
    page.logic()->commitWatermark(cornerMarkedPng({60, 60}, Qt::magenta), QStringLiteral("logo"));
    QApplication::processEvents();
    auto* wm = dynamic_cast<MyImageLayerData*>(page.logic()->state().images[0].layer[1].get());
    ASSERT_NE(wm, nullptr);
    // A copy from before the resize, to show that the top left corner stays put.
    const QPointF offset = wm->offset;
    const QRectF canvas = page.canvas()->canvasRect();
    auto mouse = [&](QEvent::Type type, QPointF pos, Qt::MouseButtons buttons) {
        QMouseEvent e(type, pos, page.canvas()->mapToGlobal(pos), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(page.canvas(), &e);
    };
    auto wheel = [&](QPointF pos, int angle, Qt::KeyboardModifiers modifiers) {
        // The pixel delta is left empty, so only the angle counts; 120 is one notch of an ordinary
        // wheel.
        QWheelEvent e(pos, page.canvas()->mapToGlobal(pos), QPoint(), QPoint(0, angle), Qt::NoButton,
                      modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(page.canvas(), &e);
    };

    // The lower right corner pulled 60 pixels to the right: 180 of the plain 120 pixels wide.
    const QPointF corner = canvas.topLeft() + offset + QPointF(120, 120);
    mouse(QEvent::MouseMove, corner, Qt::NoButton);
    EXPECT_EQ(page.canvas()->cursor().shape(), Qt::SizeFDiagCursor);
    mouse(QEvent::MouseButtonPress, corner, Qt::LeftButton);
    mouse(QEvent::MouseMove, corner + QPointF(60, 10), Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, corner + QPointF(60, 10), Qt::NoButton);
    // (120 + 60) / 120 = 1.5; the 10 pixels downwards do not alter it.
    EXPECT_DOUBLE_EQ(wm->scale, 1.5);
    EXPECT_EQ(wm->offset, offset);
    EXPECT_TRUE(page.logic()->state().isCapture);

    // Ctrl and the wheel over it size the watermark, not the canvas.
    const QPointF middle = canvas.topLeft() + offset + QPointF(40, 40);
    wheel(middle, 120, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(wm->scale, 1.5 * 1.15);
    EXPECT_EQ(page.canvas()->canvasRect(), canvas);
    EXPECT_DOUBLE_EQ(page.logic()->state().transform.scale, 1);
    // From 1.725, eleven more notches of 1.15 already pass 8, so 40 go well beyond the limit.
    for (int i = 0; i < 40; ++i)
        wheel(middle, 120, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(wm->scale, 8); // never past eight times

    // A full-screen watermark's 100 copies, 4 to a row of 105 pixels, are taller than the
    // 315-pixel canvas: the wheel scrolls them inside it.
    page.logic()->commitWatermark(cornerMarkedPng({60, 60}, Qt::cyan), QStringLiteral("全屏"));
    QApplication::processEvents();
    // Reads the scene anew at each call; the watermark committed last is the top layer.
    const auto tileScroll = [&] { return page.canvas()->scene().layers.last().scroll; };
    EXPECT_EQ(tileScroll(), 0);
    wheel(canvas.center(), -120, Qt::NoModifier);
    EXPECT_EQ(tileScroll(), 40);
    for (int i = 0; i < 100; ++i)
        wheel(canvas.center(), -120, Qt::NoModifier);
    // At 40 pixels a notch, 100 notches would give 4000, so the scroll has to stop at its range.
    EXPECT_EQ(tileScroll(), tileScrollRange(420, 315));
    // 100 copies at 4 to a row make 25 rows: 2625 − 315 = 2310 pixels.
    EXPECT_EQ(tileScrollRange(420, 315), 25 * 105 - 315);
    EXPECT_DOUBLE_EQ(page.logic()->state().transform.scale, 1);
    QApplication::processEvents();
    page.grab().save(KAVRI_TEST_OUTPUT_DIR "/image_editor_tiles_scrolled.png");
}
