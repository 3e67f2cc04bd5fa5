// Sizing rules, format sniffing, re-encoding for upload and cropping.
#include "kavri_app/utils/image/image_compress.h"
#include "kavri_app/utils/image/image_format.h"
#include "kavri_app/utils/image/image_loader.h"
#include "kavri_app/utils/image/image_util.h"
#include "support/await.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <gtest/gtest.h>

using namespace kavri;
using kavri::testing::await;

namespace {

// Returns an empty array when Qt cannot write the format, because the result of save() is dropped;
// a caller that depends on an optional plugin has to check for emptiness itself.
QByteArray encoded(const QImage& img, const char* format) {
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, format);
    return bytes;
}

// The fill is fully opaque even when the format has an alpha channel, so an ARGB32 picture from
// here has alpha storage but no transparent pixel. The compression test relies on that difference.
QImage solid(int w, int h, QImage::Format format = QImage::Format_RGB32) {
    QImage img(w, h, format);
    img.fill(QColor(40, 120, 200));
    return img;
}

// Asks the reader for the size recorded in the encoded data instead of decoding into a QImage.
// Bytes that no reader recognises give an invalid QSize, which equals none of the expected sizes.
QSize sizeOf(const QByteArray& bytes) {
    QBuffer buf;
    buf.setData(bytes);
    buf.open(QIODevice::ReadOnly);
    return QImageReader(&buf).size();
}

// w and h are the source size, ew and eh the expected result.
struct SizeCase {
    int w, h;
    int ew, eh;
};

TEST(ImageSizing, OptimalResizeBoundsWidthAndPixelBudget) {
    // Two limits are at work. 4000x3000 is cut by width: 1080 / 4000 = 0.27, and 3000 * 0.27 =
    // 810. 1080x4000 already fits the width but still shrinks, since its 4.32 million pixels
    // exceed the budget; both tall results stay just under 3.94 million. The height matches one
    // derived from the already truncated width: 1030 * 4000 / 1080 = 3814.8, giving 3814.
    const SizeCase cases[] = {
        {4000, 3000, 1080, 810}, {2000, 1000, 1080, 540},  {1000, 10000, 627, 6270},
        {800, 600, 800, 600},    {1080, 4000, 1030, 3814}, {600, 800, 600, 800},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(optimalResize(c.w, c.h), (OptimalSize{c.ew, c.eh})) << c.w << "x" << c.h;
        EXPECT_EQ(resolveOptimalTarget(c.w, c.h, 1080), (CompressTarget{c.ew, c.eh})) << c.w << "x" << c.h;
    }
}

TEST(ImageSizing, CoverTargetShrinksOnlyUntilTheBoxIsCovered) {
    // The larger of the two side ratios sets the scale, so the other side may overhang the box.
    // For 4000x3000 in 512 that is 512 / 3000, and the width 682.67 is truncated to 682. 1200x300
    // is already lower than the box, so covering it would mean enlarging, and the size stays as it
    // is.
    const struct {
        int w, h, box;
        int ew, eh;
    } cases[] = {
        {4000, 3000, 512, 682, 512},    {3000, 4000, 512, 512, 682},
        {1200, 300, 512, 1200, 300}, // never enlarged, never below the box
        {4000, 3000, 1080, 1440, 1080}, {100, 100, 512, 100, 100},
    };
    for (const auto& c : cases)
        EXPECT_EQ(resolveCoverTarget(c.w, c.h, c.box, c.box), (CompressTarget{c.ew, c.eh}))
            << c.w << "x" << c.h;
}

TEST(ImageSizing, DecodeSizeKeepsAspectAndNeverEnlarges) {
    // An avatar target on a wide picture covers the 512 box without distorting it.
    EXPECT_EQ(ImageLoader::decodeSize({2000, 1000}, 512, 512, false), QSize(1024, 512));
    EXPECT_EQ(ImageLoader::decodeSize({200, 200}, 512, 512, false), QSize(200, 200));
    // With no target given, the width limit of 1080 applies unless the last argument is true,
    // which keeps the full size.
    EXPECT_EQ(ImageLoader::decodeSize({4000, 3000}, std::nullopt, std::nullopt, false), QSize(1080, 810));
    EXPECT_EQ(ImageLoader::decodeSize({4000, 3000}, std::nullopt, std::nullopt, true), QSize(4000, 3000));
    // The side that sets the scale lands on the target exactly, though the product of the
    // scale and the side comes out a hair above it; the other side still covers its box.
    EXPECT_EQ(ImageLoader::decodeSize({1000, 750}, 388, 291, false), QSize(388, 291));
    // The width needs 0.388 and the height only 0.218; the larger scale wins, so the height
    // overhangs its box at 388.
    EXPECT_EQ(ImageLoader::decodeSize({1000, 1000}, 388, 218, false), QSize(388, 388));
    // 362 / 600 puts the width at 603.33, which rounds up to 604. resolveCoverTarget truncates in
    // the same place, so the two functions can differ by a pixel.
    EXPECT_EQ(ImageLoader::decodeSize({1000, 600}, 271, 362, false), QSize(604, 362));
}

TEST(ImageFormat, SniffingTable) {
    const QByteArray png = encoded(solid(2, 2), "PNG");
    const QByteArray jpg = encoded(solid(2, 2), "JPG");
    // The brand "avif" fills bytes 8 to 11, after the box length and "ftyp", so twelve bytes are
    // the least that can identify the format. The 11-byte cut below loses the last letter of the
    // brand.
    const QByteArray avif = QByteArray::fromHex("0000001c66747970") + "avif" + QByteArray(20, 0);
    EXPECT_TRUE(image_format::isPng(png));
    EXPECT_TRUE(image_format::looksLikePng(png));
    // The PNG signature is eight bytes long, so seven must not match.
    EXPECT_FALSE(image_format::isPng(png.left(7)));
    EXPECT_FALSE(image_format::looksLikePng(png.left(8))); // more than 8 bytes needed
    EXPECT_TRUE(image_format::isJpeg(jpg));
    EXPECT_FALSE(image_format::isJpeg(QByteArray("\xff", 1)));
    EXPECT_TRUE(image_format::isAvif(avif));
    EXPECT_FALSE(image_format::isAvif(avif.left(11)));
    EXPECT_TRUE(image_format::isGif("GIF89"));
    EXPECT_FALSE(image_format::isGif("GI"));
    EXPECT_EQ(image_format::sniffedExtension(png), "png");
    EXPECT_EQ(image_format::sniffedExtension(jpg), "jpg");
    EXPECT_EQ(image_format::sniffedExtension("not a picture"), "");
}

// Each format the program shows decodes through the reader that names the bytes' format as it
// does left to find it; bytes of no format known decode as they would, and nothing is none.
TEST(ImageFormat, DecodedNamesTheFormatAndDecodesAsFromData) {
    QImage picture(6, 4, QImage::Format_ARGB32);
    picture.fill(QColor(200, 40, 90, 255));
    // One pixel of another colour, off centre, makes a flipped or shifted decode visible in the
    // comparison.
    picture.setPixelColor(1, 2, QColor(10, 220, 30));
    // Qt writes no GIF: a one-pixel one by hand.
    const QByteArray gif("GIF89a\x01\x00\x01\x00\x80\x00\x00\x00\x00\x00\xff\xff\xff\x21\xf9\x04\x01"
                         "\x00\x00\x00\x00\x2c\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00\x3b",
                         43);
    const struct {
        const char* format;
        QByteArray bytes;
    } cases[] = {{"PNG", encoded(picture, "PNG")},
                 {"JPG", encoded(picture, "JPG")},
                 {"GIF", gif},
                 {"BMP", encoded(picture, "BMP")},
                 {"WEBP", encoded(picture, "WEBP")}};
    for (const auto& [format, bytes] : cases) {
        SCOPED_TRACE(format);
        // Catches a Qt build without a writer for this format, WEBP for instance, before the empty
        // bytes reach the decoder.
        ASSERT_FALSE(bytes.isEmpty());
        EXPECT_FALSE(image_format::readerFormat(bytes).isEmpty());
        const QImage shown = image_format::decoded(bytes);
        // Two null images compare equal, so without this check the comparison below would pass
        // when both decoders fail. That comparison is against fromData and not the picture,
        // because JPEG does not give back the exact pixels.
        ASSERT_FALSE(shown.isNull());
        EXPECT_EQ(shown, QImage::fromData(bytes));
    }
    // PPM stands for a format Qt can read but readerFormat does not name, so decoding has to work
    // without a format hint.
    const QByteArray unnamed = encoded(picture, "PPM");
    EXPECT_TRUE(image_format::readerFormat(unnamed).isEmpty());
    EXPECT_EQ(image_format::decoded(unnamed), QImage::fromData(unnamed));
    EXPECT_TRUE(image_format::decoded("not a picture").isNull());
    // The signature and the IHDR chunk take 8 + 25 = 33 bytes, so 40 bytes still sniff as PNG but
    // hold no complete pixel data. Whatever fromData makes of such a file, decoded() must match
    // it.
    const QByteArray cut = encoded(picture, "PNG").left(40);
    EXPECT_EQ(image_format::decoded(cut), QImage::fromData(cut));
}

// The explicit length 12 is needed because the size field contains zero bytes, which would end a
// plain C string early. The trailing 200 bytes keep short headers from failing merely for lack of
// data.
QByteArray webpWith(const QByteArray& afterHeader) {
    return QByteArray("RIFF\x40\x00\x00\x00WEBP", 12) + afterHeader + QByteArray(200, 'x');
}

TEST(ImageFormat, AnimationDetection) {
    EXPECT_TRUE(image_format::isAnimatedImage("GIF87a"));
    EXPECT_FALSE(image_format::isAnimatedImage("GIF87")); // five bytes are not enough
    EXPECT_FALSE(image_format::isAnimatedImage("GIF89")); // ... though they are a GIF
    EXPECT_TRUE(image_format::isGif("GIF89"));

    // The flags byte follows the 8-byte chunk header, at offset 12 + 8 = 20 of the file. 0x02 is
    // the animation bit and 0x10 the alpha bit; nine zero bytes complete the 10-byte payload.
    QByteArray vp8xAnimated = QByteArray("VP8X\x0a\x00\x00\x00", 8) + char(0x02) + QByteArray(9, 0);
    QByteArray vp8xStill = QByteArray("VP8X\x0a\x00\x00\x00", 8) + char(0x10) + QByteArray(9, 0);
    EXPECT_TRUE(image_format::isAnimatedImage(webpWith(vp8xAnimated)));
    // The flags byte decides, whatever follows (an ANIM chunk included).
    EXPECT_FALSE(image_format::isAnimatedImage(webpWith(vp8xStill + "ANIM")));
    // Without an extended header, "ANIM" within the first 200 bytes counts.
    EXPECT_TRUE(image_format::isAnimatedWebP(webpWith(QByteArray(100, 'y') + "ANIM")));
    // Here "ANIM" starts at offset 12 + 190 = 202, past the searched range; in the case above it
    // starts at 112.
    EXPECT_FALSE(image_format::isAnimatedWebP(QByteArray("RIFF\x40\x00\x00\x00WEBP", 12) +
                                              QByteArray(190, 'y') + "ANIM"));
    EXPECT_FALSE(image_format::isAnimatedImage(encoded(solid(4, 4), "PNG")));
    // Qt's own still WebP is not animated.
    EXPECT_FALSE(image_format::isAnimatedImage(encoded(solid(16, 16), "WEBP")));
}

TEST(ImageCompression, PassThroughAndReencodingTable) {
    const QByteArray gif = QByteArray("GIF89a") + QByteArray(40, '\x01');
    const QByteArray avif = QByteArray::fromHex("0000001c66747970") + "avif" + QByteArray(20, 0);
    auto same = await(ImageUtil::compressPicturesMax(gif, "gif"));
    EXPECT_EQ(same.byteData, gif);
    EXPECT_EQ(same.suffix, "gif");
    same = await(ImageUtil::compressPicturesMax(avif, "avif"));
    EXPECT_EQ(same.byteData, avif);
    EXPECT_EQ(same.suffix, "avif");

    // Undecodable input is not an error: the bytes and the caller's suffix come back unchanged.
    same = await(ImageUtil::compressPicturesMax("no picture at all", "png"));
    EXPECT_EQ(same.byteData, QByteArray("no picture at all"));
    EXPECT_EQ(same.suffix, "png");

    // An opaque screenshot with an alpha channel becomes JPEG.
    const auto opaque =
        await(ImageUtil::compressPicturesMax(encoded(solid(300, 200, QImage::Format_ARGB32), "PNG"), "png"));
    EXPECT_EQ(opaque.suffix, "jpg");
    EXPECT_TRUE(image_format::isJpeg(opaque.byteData));

    // One half-transparent pixel keeps PNG.
    QImage alpha = solid(300, 200, QImage::Format_ARGB32);
    // The very last pixel is chosen, so a transparency scan that stops early would miss it and
    // pick JPEG.
    alpha.setPixelColor(299, 199, QColor(40, 120, 200, 128));
    const auto kept = await(ImageUtil::compressPicturesMax(encoded(alpha, "PNG"), "png"));
    EXPECT_EQ(kept.suffix, "png");
    EXPECT_TRUE(image_format::isPng(kept.byteData));

    const auto big = await(ImageUtil::compressPicturesMax(encoded(solid(4000, 3000), "JPG"), "jpg"));
    EXPECT_EQ(sizeOf(big.byteData), QSize(1080, 810));
    // The suffix is normalised on the way out: "jpeg" goes in and "jpg" comes back.
    const auto small = await(ImageUtil::compressPicturesMax(encoded(solid(600, 800), "JPG"), "jpeg"));
    EXPECT_EQ(sizeOf(small.byteData), QSize(600, 800));
    EXPECT_EQ(small.suffix, "jpg");

    // With an explicit box the cover rule applies instead of the width limit, hence 682x512 and
    // not 1080x810.
    const auto cover = await(ImageUtil::compressPictures(encoded(solid(4000, 3000), "JPG"), "jpg", 512, 512));
    EXPECT_EQ(sizeOf(cover.byteData), QSize(682, 512));
    const auto wide = await(ImageUtil::compressPictures(encoded(solid(1200, 300), "PNG"), "png", 512, 512));
    EXPECT_EQ(sizeOf(wide.byteData), QSize(1200, 300));
}

TEST(ImageCrop, RectangleIsClampedToThePicture) {
    const QByteArray source = encoded(solid(100, 80), "PNG");
    // A failed crop becomes an invalid QSize, so it shows up as a size mismatch instead of
    // dereferencing an empty optional.
    const auto crop = [&](double l, double t, double w, double h, int rotation = 0) {
        CropRequest r{source, l, t, w, h, rotation, true};
        const auto bytes = await(ImageUtil::crop(r));
        return bytes ? sizeOf(*bytes) : QSize();
    };
    EXPECT_EQ(crop(10, 10, 50, 40), QSize(50, 40));
    EXPECT_EQ(crop(80, 0, 50, 40), QSize(20, 40)); // past the right edge: cut at the edge
    EXPECT_EQ(crop(10, 10, 0, 40), QSize(1, 40));  // width 0: one pixel wide
    // The 20x10 cut is made first and then turned by 90 degrees, which swaps its sides. Turning
    // the picture first would leave the result at 20x10.
    EXPECT_EQ(crop(10.5, 0, 20, 10, 90), QSize(10, 20));
    EXPECT_EQ(crop(-5, -5, 500, 500), QSize(100, 80));

    CropRequest whole{source, {}, {}, {}, {}, 0, false};
    // The source is a PNG, yet the result is JPEG: the request's last member, false here, selects
    // the output format.
    const auto jpeg = await(ImageUtil::crop(whole));
    ASSERT_TRUE(jpeg);
    EXPECT_TRUE(image_format::isJpeg(*jpeg));
    CropRequest garbage{"garbage", 1, 1, 1, 1, 0, true};
    // A source that cannot be decoded yields an empty optional, unlike compression, which hands
    // the input back.
    EXPECT_FALSE(await(ImageUtil::crop(garbage)));
}

TEST(ImageWatermark, SizeFollowsTheWidth) {
    // The values fit 4% of the width for the font, held between 24 and 120, and 2% for the margin,
    // held between 8 and 32. Width 300 would give 12 and 6, so both lower bounds apply; 4000 would
    // give 160 and 80, so both upper bounds do; 1000 lies between them with 40 and 20.
    EXPECT_EQ(ImageUtil::watermarkFontSize(300), 24);
    EXPECT_EQ(ImageUtil::watermarkMargin(300), 8);
    EXPECT_EQ(ImageUtil::watermarkFontSize(4000), 120);
    EXPECT_EQ(ImageUtil::watermarkMargin(4000), 32);
    EXPECT_EQ(ImageUtil::watermarkFontSize(1000), 40);
    EXPECT_EQ(ImageUtil::watermarkMargin(1000), 20);
    // The text sits in the bottom-right corner: the top-left stays untouched, the corner changes.
    const QImage base = solid(600, 400);
    const QImage marked = ImageUtil::drawWatermark(base, QStringLiteral("小舟"));
    EXPECT_EQ(marked.size(), base.size());
    EXPECT_EQ(marked.pixelColor(5, 5).rgb(), base.pixelColor(5, 5).rgb());
    bool changed = false;
    // The base has a single colour, so one differing pixel in the bottom-right 200x100 area proves
    // that text was drawn there. The search ends at the first hit and does not depend on the
    // font's exact glyph shapes.
    for (int y = 300; y < 400 && !changed; ++y)
        for (int x = 400; x < 600 && !changed; ++x)
            changed = marked.pixelColor(x, y).rgb() != base.pixelColor(x, y).rgb();
    EXPECT_TRUE(changed);
    // Leaves the picture on disk for viewing; the result of save() is not checked, so a failed
    // write does not fail the test.
    marked.save(QStringLiteral(KAVRI_TEST_OUTPUT_DIR "/watermark.png"));
}

} // namespace
