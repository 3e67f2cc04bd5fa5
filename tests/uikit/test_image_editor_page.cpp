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
#include <gtest/gtest.h>

using namespace kavri;
using namespace kavri::testing;

namespace {

QByteArray cornerMarkedPng(QSize size, QColor colour) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    QPainter(&image).fillRect(0, 0, size.width() / 3, size.height() / 3, Qt::white);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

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
    EXPECT_EQ(page.stripItemCount(), 9);
    EXPECT_EQ(page.findChildren<QAbstractButton*>("stripAdd").size(), 1);
    await(page.logic()->addImageBytes(cornerMarkedPng({100, 100}, Qt::cyan)));
    EXPECT_EQ(page.titleText(), "9/9");
    EXPECT_FALSE(page.hasAddTile());
    EXPECT_TRUE(page.findChildren<QAbstractButton*>("stripAdd").isEmpty());

    MyImageEditorArgs fixed;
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
    EXPECT_EQ(page.canvas()->scene().canvas, QSizeF(420, 315));
    QApplication::processEvents();
    page.grab().save(KAVRI_TEST_OUTPUT_DIR "/image_editor_edit.png");

    // Dragging the watermark moves its record.
    auto layer = page.logic()->state().images[0].layer[1];
    const QRectF canvas = page.canvas()->canvasRect();
    const QPointF at = canvas.topLeft() + QPointF(64 + 10, 64 + 10);
    auto send = [&](QEvent::Type type, QPointF pos, Qt::MouseButtons buttons) {
        QMouseEvent e(type, pos, page.canvas()->mapToGlobal(pos), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(page.canvas(), &e);
    };
    send(QEvent::MouseButtonPress, at, Qt::LeftButton);
    send(QEvent::MouseMove, at + QPointF(30, 20), Qt::LeftButton);
    send(QEvent::MouseButtonRelease, at + QPointF(30, 20), Qt::NoButton);
    EXPECT_EQ(layer->offset, QPointF(94, 84));
    EXPECT_TRUE(page.logic()->state().isCapture);

    page.openCropper();
    ASSERT_TRUE(page.cropper());
    EXPECT_EQ(page.cropper()->geometry(), page.rect());
    EXPECT_FALSE(page.cropper()->resetOffered()); // not cropped before
    page.cropper()->choose("1:1");
    page.cropper()->done();
    ASSERT_TRUE(waitUntil([&] { return page.logic()->state().images[0].cropDraw.has_value(); }));
    EXPECT_EQ(page.logic()->state().size, QSizeF(600, 600));
    EXPECT_EQ(page.logic()->state().images[0].layer[1]->offset, QPointF(94, 84));
    ASSERT_TRUE(waitUntil([&] { return !page.cropper(); }));

    page.openWatermarks(); // nothing arrived
    ASSERT_FALSE(fb->toasts.isEmpty());
    EXPECT_EQ(fb->toasts.last().text, "水印加载中，请稍后重试");
}
