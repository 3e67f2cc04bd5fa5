/*
 * Draws small pictures in memory, encodes them and feeds the bytes to the crop view, to the two
 * cropper widgets and to the crop function itself. The geometry checks compare the frame on the
 * widget with the rectangle it stands for in picture pixels. The croppers hand their result on
 * through a signal some time after they are asked, so those tests connect first, then start the
 * cut and wait. Two-coloured pictures show which part was cut and which way up it is.
 */
#include "core/api_fakes.h"
#include "kavri_app/component/crop_view.h"
#include "kavri_app/component/ex_image_crop.h"
#include "kavri_app/component/widgets/my_image_editor/image_cropper.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/utils/image/image_util.h"
#include "support/await.h"
#include "support/local_service_fixture.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QPainter>
#include <gtest/gtest.h>

using namespace kavri;
using namespace kavri::testing;

namespace {

// The quality of 95 keeps flat colours close to what was painted when the format is lossy, so the
// colour checks can be tight.
QByteArray encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, 95);
    return bytes;
}

QImage halves(QSize size, QColor left, QColor right) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(right);
    // The painter is a temporary and ends with this statement, so nothing is still painting on the
    // image when it is returned.
    QPainter(&image).fillRect(0, 0, size.width() / 2, size.height(), left);
    return image;
}

// A JPEG whose orientation tag says "turn 90° clockwise to show" (as a phone held upright writes).
QByteArray sidewaysJpeg(const QImage& stored) {
    QByteArray jpeg = encoded(stored, "JPEG");
    // The length is passed because the literal holds zero bytes; without it the array would end at
    // the first one.
    QByteArray tiff("MM\0*\0\0\0\x08", 8);
    tiff += QByteArray("\0\x01", 2);                              // one entry
    tiff += QByteArray("\x01\x12\0\x03\0\0\0\x01\0\x06\0\0", 12); // Orientation, SHORT, 1, value 6
    tiff += QByteArray(4, '\0');                                  // no next directory
    QByteArray app1 = QByteArray("Exif\0\0", 6) + tiff;
    // The segment's length field counts its own two bytes but not the marker. Here 6 + 26 bytes of
    // content give 34, written high byte first as the format demands.
    const int length = int(app1.size()) + 2;
    QByteArray segment("\xFF\xE1", 2);
    segment += char(length >> 8);
    segment += char(length & 0xFF);
    segment += app1;
    // The segment goes in right behind the two-byte marker that opens every JPEG file.
    jpeg.insert(2, segment);
    return jpeg;
}

} // namespace

TEST(CropView, FrameRatioPanZoomAndTheRectangleInPicturePixels) {
    CropView view;
    view.resize(440, 340);
    view.setImageBytes(encoded(halves({400, 300}, Qt::red, Qt::blue), "PNG"));
    // The picture fits at its own size with 20 pixels left free on each side, so widget and
    // picture coordinates differ just by that offset until the view is zoomed.
    EXPECT_EQ(view.imageRect(), QRectF(20, 20, 400, 300));
    EXPECT_EQ(view.frameRect(), view.imageRect()); // the whole picture first
    EXPECT_FALSE(view.needsCrop());

    view.setRatio(1.0);
    // The largest square in 400 × 300 is 300 wide. Centred, it starts at 20 + (400 - 300) / 2 = 70
    // on the widget, which is 50 in the picture.
    EXPECT_EQ(view.frameRect(), QRectF(70, 20, 300, 300));
    EXPECT_EQ(view.cropRect(), QRectF(50, 0, 300, 300));
    EXPECT_TRUE(view.needsCrop());

    // Without a ratio the frame goes back to the whole picture, so its right edge is at 420 again
    // for the drag below.
    view.setRatio(std::nullopt);
    view.dragFrom(QPointF(420, 170), QPointF(320, 170)); // the right edge, 100 in
    EXPECT_EQ(view.cropRect(), QRectF(0, 0, 300, 300));
    view.dragFrom(QPointF(320 - 15, 170), QPointF(900, 170)); // grabbed within 20 px, dragged far out
    EXPECT_EQ(view.cropRect(), QRectF(0, 0, 400, 300));       // never past the picture

    // The zoom stops at 5 however much is asked for. The picture is then 2000 wide under a frame
    // of 400, which covers 400 / 5 = 80 picture pixels.
    view.zoomAt(9, QPointF(220, 170));
    EXPECT_DOUBLE_EQ(view.zoom(), 5);
    EXPECT_TRUE(view.imageRect().contains(view.frameRect()));
    const QRectF r = view.cropRect();
    EXPECT_NEAR(r.width(), 80, 0.01); // the frame over a five-times picture
    view.zoomAt(0.2, QPointF(220, 170));
    EXPECT_DOUBLE_EQ(view.zoom(), 1);
    EXPECT_EQ(view.imageRect(), QRectF(20, 20, 400, 300));
}

TEST(CropView, ASidewaysPhotoIsShownAndCutUpright) {
    // Stored 40 × 20, red on the left; shown upright it is 20 × 40 with red on top.
    const QByteArray bytes = sidewaysJpeg(halves({40, 20}, Qt::red, Qt::blue));
    CropView view;
    view.setImageBytes(bytes);
    EXPECT_EQ(view.imageSize(), QSize(20, 40));
    // The rectangle is in upright coordinates, those the view reports, and takes the top 20 × 20
    // square.
    CropRequest top{bytes, 0.0, 0.0, 20.0, 20.0, 0, false};
    const auto cut = await(ImageUtil::crop(top));
    ASSERT_TRUE(cut);
    const QImage image = QImage::fromData(*cut);
    EXPECT_EQ(image.size(), QSize(20, 20));
    // The middle of the square, away from the border between the colours. Turned the wrong way,
    // the photo would have blue here; the limits allow for JPEG loss.
    const QColor c = image.pixelColor(10, 10);
    EXPECT_GT(c.red(), 200);
    EXPECT_LT(c.blue(), 60);
}

TEST(ExImageCropper, TheCallersRatioAndPngKeptWithItsTransparency) {
    QImage picture(200, 200, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    QPainter(&picture).fillRect(0, 0, 100, 200, Qt::green);
    for (const double ratio : {0.75, 1.0, 4.0}) {
        ExImageCropper cropper(encoded(picture, "PNG"), ratio);
        cropper.resize(400, 700);
        cropper.show();
        const QRectF frame = cropper.cropView()->frameRect();
        EXPECT_NEAR(frame.width() / frame.height(), ratio, 0.01) << ratio;
    }
    ExImageCropper cropper(encoded(picture, "PNG"), 1.0);
    cropper.resize(400, 700);
    cropper.show();
    // An optional tells a signal that has not come yet from one that brought empty bytes.
    std::optional<QByteArray> result;
    QObject::connect(&cropper, &ExImageCropper::cropped, [&](const QByteArray& b) { result = b; });
    cropper.checkButton()->click();
    ASSERT_TRUE(waitUntil([&] { return result.has_value(); }));
    EXPECT_TRUE(ImageUtil::isPng(*result));
    const QImage out = QImage::fromData(*result);
    EXPECT_EQ(out.size(), QSize(200, 200));
    // The right half was never painted. Its alpha of 0 survives only because a PNG is written as a
    // PNG again.
    EXPECT_EQ(out.pixelColor(150, 100).alpha(), 0);
    EXPECT_EQ(out.pixelColor(50, 100), QColor(Qt::green));
    cropper.grab().save(KAVRI_TEST_OUTPUT_DIR "/ex_image_cropper.png");

    // The input is WebP despite the variable's name: a picture that is not a PNG comes out as a
    // JPEG. This cropper is never shown, and the cut works all the same.
    ExImageCropper jpeg(encoded(halves({60, 40}, Qt::red, Qt::blue), "WEBP"), 1.0);
    std::optional<QByteArray> jpegOut;
    QObject::connect(&jpeg, &ExImageCropper::cropped, [&](const QByteArray& b) { jpegOut = b; });
    jpeg.applyCrop();
    ASSERT_TRUE(waitUntil([&] { return jpegOut.has_value(); }));
    EXPECT_TRUE(ImageUtil::isJpeg(*jpegOut));
}

TEST(ExImageCropper, APictureThatCannotBeReadSaysSoAndStays) {
    auto owned = std::make_unique<RecordingFeedback>();
    // The plain pointer is taken before ownership moves to the container and serves until the fake
    // is removed at the end.
    RecordingFeedback* fb = owned.get();
    di().put<Feedback>(std::move(owned));
    ExImageCropper cropper(QByteArray("not a picture"), 1.0);
    bool cropped = false;
    QObject::connect(&cropper, &ExImageCropper::cropped, [&] { cropped = true; });
    cropper.applyCrop();
    ASSERT_TRUE(waitUntil([&] { return !fb->toasts.isEmpty(); }));
    EXPECT_EQ(fb->toasts[0].text, "这张图片格式不对，换一张试试");
    EXPECT_FALSE(cropped);
    di().remove<Feedback>();
}

TEST(ImageCropper, RatiosResetAndDone) {
    const QByteArray square = encoded(halves({300, 300}, Qt::red, Qt::blue), "PNG");
    ImageCropper first(square, std::nullopt, 1.0);
    EXPECT_FALSE(first.resetOffered());
    EXPECT_EQ(first.selectedLabels(), QStringList{"自由"});
    // The picture is 300 × 300, so its own ratio equals 1:1 and both labels light up. Labels are
    // matched by ratio, not by the one clicked.
    first.choose("原始");
    EXPECT_EQ(first.selectedLabels(), QStringList({"原始", "1:1"}));
    first.choose("9:16");
    EXPECT_EQ(first.selectedLabels(), QStringList{"9:16"});

    const QByteArray picked = encoded(halves({400, 200}, Qt::red, Qt::blue), "PNG");
    // With a second picture given, reset is offered and switches to it: the size afterwards is 400
    // × 200, not 300 × 300.
    ImageCropper again(square, picked, 1.0);
    again.resize(400, 700);
    again.show();
    EXPECT_TRUE(again.resetOffered());
    again.reset();
    EXPECT_FALSE(again.resetOffered());
    EXPECT_EQ(again.cropView()->imageSize(), QSize(400, 200));
    EXPECT_EQ(again.ratio(), 1.0);
    // The ratio is still 1.0 right after the reset and is let go a little later, so the test has
    // to keep events running.
    ASSERT_TRUE(waitUntil([&] { return !again.ratio().has_value(); }));
    EXPECT_EQ(again.selectedLabels(), QStringList{"自由"});
    again.grab().save(KAVRI_TEST_OUTPUT_DIR "/image_cropper.png");

    again.choose("1:1");
    std::optional<QByteArray> out;
    QObject::connect(&again, &ImageCropper::cropped, [&](const QByteArray& b) { out = b; });
    again.done();
    ASSERT_TRUE(waitUntil([&] { return out.has_value(); }));
    // This cropper writes a JPEG even from a PNG, unlike ExImageCropper. The largest square in 400
    // × 200 is 200 × 200.
    EXPECT_TRUE(ImageUtil::isJpeg(*out));
    EXPECT_EQ(QImage::fromData(*out).size(), QSize(200, 200));
}
