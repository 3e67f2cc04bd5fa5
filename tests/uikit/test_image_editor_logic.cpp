/*
 * Drives MyImageEditorLogic without any editor window: small generated PNGs go in through
 * initData, and the tests then read the state, the scene and the outcome handed to a callback.
 * Uploads go to an in-memory fake that records each call and can fail chosen ones. Calls that
 * return a task are awaited before anything is checked, since the state they leave is what the
 * next step builds on.
 */
#include "kavri_app/component/widgets/my_image_editor/my_image_editor_logic.h"
#include "support/await.h"
#include "support/local_service_fixture.h"
#include "widget_fakes.h"

#include <QBuffer>
#include <QImage>
#include <gtest/gtest.h>

using namespace kavri;
using kavri::testing::await;
using kavri::testing::png;

namespace {

ImageDetail imageDetail(QSize size, QColor colour) {
    ImageDetail d;
    d.originalDraw = png(size, colour);
    return d;
}

struct Upload {
    QString name;
    QByteArray bytes;
};

// Uploads that fail for the listed calls (counted from 1) and answer "u<call>" otherwise.
struct FakeUploads {
    QList<Upload> calls;
    QSet<int> failing;

    MyImageEditorLogic::Uploader uploader() {
        // The callable keeps a bare pointer to this fake, so the fake must stay alive and unmoved
        // for as long as the logic may upload.
        return [this](QByteArray bytes, QString name) {
            return answer(this, std::move(bytes), std::move(name));
        };
    }
    // A static coroutine with by-value parameters: the bytes and name live in the coroutine's own
    // frame, so they outlast the lambda call that started it.
    static QCoro::Task<std::optional<QString>> answer(FakeUploads* self, QByteArray bytes, QString name) {
        // Recorded before the outcome is chosen, so a failing call counts too, and the first call
        // gets number 1.
        self->calls.append({name, bytes});
        const int call = int(self->calls.size());
        if (self->failing.contains(call))
            co_return std::nullopt;
        co_return QStringLiteral("u%1").arg(call);
    }
};

} // namespace

TEST(ImageEditorLogic, ASecondImageFailingKeepsTheEditorOpenUntilARetrySucceeds) {
    MyImageEditorLogic logic;
    FakeUploads uploads;
    uploads.failing = {3}; // the second image's edited upload
    logic.setUploader(uploads.uploader());
    await(logic.initData(0, {imageDetail({40, 30}, Qt::red), imageDetail({30, 40}, Qt::green),
                             imageDetail({20, 20}, Qt::blue)}));
    int closes = 0;
    QObject::connect(&logic, &MyImageEditorLogic::closeRequested, [&] { ++closes; });
    std::optional<ImageEditorOutcome> handed;
    // Fills handed only when the logic calls back, so an empty optional after next() proves that
    // no outcome was delivered.
    const auto finish = [&](const ImageEditorOutcome& o) { handed = o; };

    EXPECT_FALSE(await(logic.next(finish)));
    EXPECT_FALSE(handed);
    EXPECT_EQ(closes, 0);
    EXPECT_EQ(logic.state().failedIndex, 1);
    EXPECT_TRUE(logic.isUploaded(0));
    EXPECT_FALSE(logic.isUploaded(1));
    ASSERT_EQ(uploads.calls.size(), 3); // stopped at the failure: image 3 not tried
    // No change: the compressed original and the original, under one stamp.
    const QString stamp = uploads.calls[0].name.section('-', 0, 0);
    EXPECT_FALSE(stamp.isEmpty());
    EXPECT_EQ(uploads.calls[1].name, stamp + "-.png");
    EXPECT_EQ(uploads.calls[1].bytes, logic.state().images[0].originalDraw);

    // The retry resumes at image 2. Calls 1 and 2 served image 1 and call 3 failed, so calls 4 and
    // 5 serve image 2 and calls 6 and 7 image 3; hence the edited addresses u1, u4, u6 and the
    // originals u2, u5, u7.
    EXPECT_TRUE(await(logic.next(finish)));
    ASSERT_TRUE(handed);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(logic.state().failedIndex);
    EXPECT_EQ(uploads.calls.size(), 7); // the first image is not sent again
    EXPECT_EQ(handed->images.size(), 3);
    EXPECT_EQ(handed->editedUris, QStringList({"u1", "u4", "u6"}));
    EXPECT_EQ(handed->originalUris, QStringList({"u2", "u5", "u7"}));
    EXPECT_EQ(handed->displayUrls, handed->displayUrlsAgain);
    EXPECT_EQ(handed->displayUrls, handed->displayUrlsThird);
    // Only the ending is compared, as the display address may carry a prefix before the uploaded
    // name.
    EXPECT_TRUE(handed->displayUrls[0].endsWith("u1"));
    qint64 total = 0;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(handed->originalSizes[i], logic.state().images[i].originalDraw.size());
        total += handed->originalSizes[i];
    }
    EXPECT_EQ(handed->totalSize, total);
}

TEST(ImageEditorLogic, EditsRenderWithoutThePreviewAndAResizeKeepsTheImage) {
    MyImageEditorLogic logic;
    logic.setViewport(QSizeF(1080, 960));
    await(logic.initData(1, {imageDetail({400, 300}, Qt::red), imageDetail({540, 960}, Qt::white)}));
    // Image pixels per viewport unit, by the tighter side: 540/1080 is 0.5 and 960/960 is 1, so 1.
    EXPECT_DOUBLE_EQ(logic.state().pixelRatio, 1);
    EXPECT_EQ(logic.geometry().exportPixels, QSize(540, 960));

    logic.commitWatermark(png({50, 50}, Qt::black), QStringLiteral("边框"));
    logic.previewWatermark(png({50, 50}, Qt::blue), QStringLiteral("logo"));
    EXPECT_TRUE(logic.state().isCapture);
    EXPECT_EQ(logic.shownScene().layers.size(), 3); // background, frame, preview
    // The preview belongs to the shown scene, not to the image's own layers: background and frame
    // only.
    EXPECT_EQ(logic.state().images[1].layer.size(), 2);

    // Leaving image 1 is what renders it into showDraw, so the index must change before the result
    // can be read.
    await(logic.setIndex(0));
    EXPECT_FALSE(logic.state().isCapture);
    ASSERT_TRUE(logic.state().images[1].showDraw);
    const QImage shown = QImage::fromData(*logic.state().images[1].showDraw);
    EXPECT_EQ(shown.size(), QSize(540, 960)); // never below the source's pixels
    // The frame spans the shorter side (all 540 px across the top); the blue preview is absent.
    EXPECT_EQ(shown.pixelColor(10, 10), QColor(Qt::black));
    // The square frame scaled to 540 px wide ends at y 540, so a point near the bottom still shows
    // the white image.
    EXPECT_EQ(shown.pixelColor(270, 950), QColor(Qt::white));
    for (int y = 0; y < shown.height(); y += 20)
        for (int x = 0; x < shown.width(); x += 20)
            ASSERT_NE(shown.pixelColor(x, y), QColor(Qt::blue)) << x << "," << y;
    // The preview stays on screen on the next image.
    EXPECT_EQ(logic.shownScene().layers.size(), 2);
    // A new window size: only the ratios follow; the image and its layers stay.
    logic.setViewport(QSizeF(270, 480));
    EXPECT_EQ(logic.state().index, 0);
    // Image 0 is 400x300 and its width is now the tighter side: 400/270 is about 1.48, against
    // 300/480.
    EXPECT_DOUBLE_EQ(logic.state().pixelRatio, 400.0 / 270);
    EXPECT_EQ(logic.state().images[1].layer.size(), 2);
    // An empty list and another start index must not reset an editor that already holds images.
    await(logic.initData(1, {})); // the page built again
    EXPECT_EQ(logic.state().index, 0);
    EXPECT_EQ(logic.state().images.size(), 2);
}

TEST(ImageEditorLogic, DeletingAndCroppingFollowTheImages) {
    MyImageEditorLogic logic;
    await(logic.initData(0, {imageDetail({40, 30}, Qt::red), imageDetail({30, 40}, Qt::green),
                             imageDetail({20, 20}, Qt::blue)}));
    logic.commitWatermark(png({10, 10}, Qt::black), std::nullopt);
    // Layer 0 is the background, so the watermark is at 1. The copied pointer shares the layer, so
    // the offset set through it reaches the state.
    auto watermark = logic.state().images[0].layer[1];
    watermark->offset = QPointF(5, 7);
    logic.crop(png({10, 10}, Qt::yellow));
    ASSERT_EQ(logic.state().images[0].layer.size(), 2);
    EXPECT_EQ(logic.state().images[0].layer[1]->offset, QPointF(5, 7));
    EXPECT_EQ(logic.state().size, QSizeF(10, 10));
    EXPECT_TRUE(logic.state().images[0].cropDraw);

    // The layer is found by address, which works after the crop because the crop replaced the
    // background and kept the watermark object.
    logic.onLayerDeleted(watermark.get());
    EXPECT_EQ(logic.state().images[0].layer.size(), 1);

    int closes = 0;
    QObject::connect(&logic, &MyImageEditorLogic::closeRequested, [&] { ++closes; });
    // Removing the last of three moves the index from 0 to 1, the new last image. The index may
    // settle after remove returns, so each removal is waited for before the next.
    EXPECT_TRUE(logic.remove(2));
    ASSERT_TRUE(kavri::testing::waitUntil([&] { return logic.state().index == 1; }));
    EXPECT_TRUE(logic.remove(0));
    ASSERT_TRUE(kavri::testing::waitUntil([&] { return logic.state().index == 0; }));
    // Green, 30x40, is the image left.
    EXPECT_EQ(logic.state().size, QSizeF(30, 40));
    // The sole remaining image is not removed; the editor asks to close instead, and the count of
    // 1 shows the earlier removals did not.
    EXPECT_FALSE(logic.remove(0));
    EXPECT_EQ(closes, 1);
}

TEST(ImageEditorLogic, ImportedWatermarksGoFirstInTheOwnGroupWithoutAnId) {
    MyImageEditorLogic logic;
    await(logic.initData(0, {imageDetail({40, 30}, Qt::red)}));
    logic.state().watermarks = {WatermarkGroup{"全屏", {}},
                                WatermarkGroup{"导入", {WatermarkItem{"", "x", "7"}}}};
    logic.importWatermark(png({10, 10}, Qt::black));
    ASSERT_EQ(logic.state().watermarks.last().items.size(), 2);
    EXPECT_FALSE(logic.state().watermarks.last().items[0].id);
    // Importing also starts a preview at once, with no type set.
    ASSERT_TRUE(logic.state().previewLayer);
    EXPECT_FALSE(logic.state().previewLayer->type);
    EXPECT_EQ(logic.state().previewLayer->offset, QPointF(64, 64));
}
