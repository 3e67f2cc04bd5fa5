// The cut proof of the outline tool on synthetic pictures: the band and line against the disc
// painting they stand for, the keychain's grown canvas and ring, the standee's slot, the blur's
// values beside lone, diagonal and thick line pixels, and the parameter map.
#include "kavri_app/pages/home/factory/design/outline/design_general_border.h"

#include <QBuffer>
#include <QRandomGenerator>
#include <cmath>
#include <gtest/gtest.h>

using namespace kavri;

namespace {

QImage contourCanvas(int w, int h) {
    return OutlineImageContour::createTransparentImage(w, h);
}

// The inclusive loop bounds match QRect, whose right() is left plus width minus one: QRect(16, 0,
// 4, 24) paints columns 16 to 19. Clamping to the image lets callers pass rectangles that hang
// over an edge, as the random blobs do.
void contourFill(QImage& image, QRect r, QRgb c) {
    for (int y = std::max(0, r.top()); y <= std::min(image.height() - 1, r.bottom()); ++y)
        for (int x = std::max(0, r.left()); x <= std::min(image.width() - 1, r.right()); ++x) {
            uchar* p = image.scanLine(y) + 4 * x;
            // Bytes are written in R, G, B, A order straight into the row, so the image must have
            // the RGBA8888 layout that contourAlphaAt and the later QImage comparisons expect.
            // Another format would get its channels swapped without any error.
            p[0] = uchar(qRed(c)), p[1] = uchar(qGreen(c)), p[2] = uchar(qBlue(c)), p[3] = uchar(qAlpha(c));
        }
}

// Reads the fourth byte of the pixel, so it holds for four-byte formats that keep alpha there.
// Coordinates are not checked; callers stay within the image.
int contourAlphaAt(const QImage& image, int x, int y) {
    return image.constScanLine(y)[4 * x + 3];
}

QByteArray contourPng(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

constexpr QRgb kContourRed = 0xFFFF0000;

} // namespace

TEST(OutlineContour, FullyTransparentPictureStaysTransparentAtItsSize) {
    const QByteArray png =
        outlineImageContour(OutlineEffect::none, {}, contourPng(contourCanvas(37, 23)), kContourRed);
    // The PNG reader picks a pixel format of its own, so the picture is converted before
    // contourAlphaAt reads raw bytes from it.
    const QImage out = QImage::fromData(png).convertToFormat(QImage::Format_RGBA8888);
    ASSERT_EQ(out.size(), QSize(37, 23));
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x)
            ASSERT_EQ(contourAlphaAt(out, x, y), 0) << x << "," << y;
}

TEST(OutlineContour, OpaquePictureIsOutlinedAlongItsOwnBorder) {
    // JPEG-like: no alpha at all.
    QImage opaque(60, 40, QImage::Format_RGB32);
    opaque.fill(QColor(30, 140, 60));
    OutlineImageContour contour(OutlineEffect::none, EffectParams{}, opaque, kContourRed);
    contour.generate();
    const QImage& line = contour.lineImage();
    ASSERT_EQ(line.size(), opaque.size());
    // Each row is checked at both outer columns, corners included. With no transparent pixel to
    // mark a shape, the canvas edge itself has to act as the outline, while the middle pixel
    // checked below must stay clear.
    for (int y = 0; y < 40; ++y) {
        EXPECT_GT(contourAlphaAt(line, 0, y), 0) << y;
        EXPECT_GT(contourAlphaAt(line, 59, y), 0) << y;
    }
    EXPECT_EQ(contourAlphaAt(line, 30, 20), 0);
    EXPECT_EQ(contourAlphaAt(line, 4, 20), 0) << "half the 5-pixel line lies beyond the canvas";
}

// Random masks from fixed seeds: a failure names its round and comes back on every run.
TEST(OutlineContour, BandAndLineEqualTheDiscPaintingOnRandomMasks) {
    for (int round = 0; round < 6; ++round) {
        QRandomGenerator seeded(quint32(7001 + round));
        QRandomGenerator* random = &seeded;
        // Sides run from 40 to 89. Differing widths and heights expose a mix-up of rows and
        // columns that a square picture would hide.
        const int w = 40 + int(random->bounded(50)), h = 40 + int(random->bounded(50));
        QImage base = contourCanvas(w, h);
        // Blobs, single pixels and thin strokes, some touching the border.
        for (int i = 0; i < 8; ++i) {
            const int x = int(random->bounded(w)), y = int(random->bounded(h));
            // Each blob is 1 to 12 pixels a side and its alpha runs from 1 to 255, never 0. Even
            // the faintest blob therefore counts as painted, which tests that the band depends on
            // alpha being above zero and not on its strength.
            contourFill(base, QRect(x, y, 1 + int(random->bounded(12)), 1 + int(random->bounded(12))),
                        qRgba(10, 20, 30, 1 + int(random->bounded(255))));
        }
        // The reference is the slow way to the same shape: a disc border painted around the base,
        // with the base merged in. Its colour does not matter, because the loop below compares
        // just where alpha is above zero.
        QImage reference = OutlineImageContour::addBorder(base, OutlineImageContour::borderWidth, 0xFF000000);
        OutlineImageContour::mergeImg(reference, base);
        const QImage band = OutlineImageContour::bandOf(base);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                ASSERT_EQ(contourAlphaAt(band, x, y) > 0, contourAlphaAt(reference, x, y) > 0)
                    << "round " << round << " band at " << x << "," << y;
        // The line is built from the band already checked, so a failure here points to the line
        // step. Unlike the band, it is compared as a whole image: size, colour and alpha must all
        // match the disc painting.
        const QImage line = OutlineImageContour::lineOf(band, kContourRed);
        const QImage discs =
            OutlineImageContour::addBorder(band, OutlineImageContour::lineWidth, kContourRed);
        ASSERT_EQ(line, discs) << "round " << round;
    }
}

TEST(OutlineContour, DistanceTransformIsExact) {
    const int w = 23, h = 17;
    for (const quint32 seed : {11u, 12u, 13u, 14u}) {
        QRandomGenerator random(seed);
        std::vector<uint8_t> inside(size_t(w * h), 0);
        // Two draws may land on the same cell, so a mask holds between one and nine sites. At
        // least one is certain, so the brute-force minimum below is always replaced by a real
        // distance.
        for (int i = 0; i < 9; ++i)
            inside[size_t(random.bounded(w * h))] = 1;
        const std::vector<qint64> d2 = squaredDistanceTransform(inside, w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                qint64 best = std::numeric_limits<qint64>::max();
                // Cell q stands for column q % w and row q / w. With w = 23, q = 50 is (4, 2), and
                // seen from (1, 0) it gives 3 * 3 + 2 * 2 = 13. Scanning every cell for every
                // pixel is affordable on a grid of 391 cells, and integer squares allow exact
                // equality.
                for (int q = 0; q < w * h; ++q)
                    if (inside[size_t(q)])
                        best = std::min<qint64>(best, qint64(q % w - x) * (q % w - x) +
                                                          qint64(q / w - y) * (q / w - y));
                ASSERT_EQ(d2[size_t(y * w + x)], best) << "seed " << seed << " at " << x << "," << y;
            }
    }
}

TEST(OutlineContour, KeychainWithoutDiameterHasNoRing) {
    QImage art = contourCanvas(80, 80);
    contourFill(art, QRect(30, 30, 20, 20), 0xFF3366CC);
    // Just the diameter is given, so the tab keeps its default position. A diameter of zero must
    // switch the whole tab off: the same pixels as the plain effect and no growth of the canvas.
    QVariantMap params{{"circleDiameter", 0}};
    OutlineImageContour keychain(OutlineEffect::keychain, EffectParams::fromMap(params), art, kContourRed);
    OutlineImageContour plain(OutlineEffect::none, EffectParams{}, art, kContourRed);
    EXPECT_EQ(keychain.generate(), plain.generate());
    EXPECT_EQ(keychain.baseImage().size(), art.size());
}

TEST(OutlineContour, TabAboveThePictureGrowsTheCanvasAndKeepsItsRingClear) {
    QImage art = contourCanvas(100, 100);
    contourFill(art, QRect(30, 30, 40, 40), 0xFF3366CC);
    // The tab's centre 50 pixels above the picture's top edge.
    OutlineImageContour contour(OutlineEffect::keychain,
                                EffectParams::fromMap({{"circleDiameter", 40}, {"circleY", -100}}), art,
                                kContourRed);
    // circleY counts from the picture's centre: 50 - 100 = -50, which puts the tab above the top
    // edge. generate() has to run before origin(), tabCentre() and lineImage() are read, since
    // they describe the canvas it lays out.
    const QImage out = contour.generate();
    const int r = 20;
    // The growth is the distance from the top edge up to the tab's centre, then the hole's radius,
    // then the padding for the material around it. The origin is therefore the artwork's new
    // top-left corner.
    const int grown = 50 + r + OutlineImageContour::tabPadding; // above the picture's top edge
    EXPECT_EQ(out.size(), QSize(100, 100 + grown));
    EXPECT_EQ(contour.origin(), QPoint(0, grown));
    const QPoint c = contour.tabCentre();
    EXPECT_EQ(c, QPoint(50, grown - 50));
    // The artwork moved down by the growth.
    EXPECT_EQ(QColor::fromRgba(out.pixel(50, grown + 50)), QColor(0x33, 0x66, 0xCC));
    const QImage& line = contour.lineImage();
    int ring = 0;
    for (int y = 0; y < line.height(); ++y)
        for (int x = 0; x < line.width(); ++x) {
            // The distance from the tab's centre sorts the line's pixels. Up to 20 they belong to
            // the ring and must lie beyond 16; the others are the outer line and must lie beyond
            // 35. Nothing may be drawn between 20 and 35, where the material is.
            const double d = std::hypot(x - c.x(), y - c.y());
            if (contourAlphaAt(line, x, y) == 0)
                continue;
            if (d <= r) {
                ++ring;
                EXPECT_GT(d, r - 4) << "ring pixel inside the hole at " << x << "," << y;
            } else {
                EXPECT_GT(d, r + 15) << "the outer line crosses the material around the ring at " << x << ","
                                     << y;
            }
        }
    // Without this count a missing ring would pass the loop above. The zone between radii 16 and
    // 20 covers about 452 pixels, so 100 leaves room for a thinner ring.
    EXPECT_GT(ring, 100);
    // The outer line above the tab is on the canvas, not clipped away.
    bool above = false;
    // Walks down the column through the tab's centre and stops 30 pixels above that centre, well
    // clear of the ring, so a hit can come just from the outer line.
    for (int y = 0; y < c.y() - r - 10; ++y)
        above = above || contourAlphaAt(line, c.x(), y) > 0;
    EXPECT_TRUE(above);
}

TEST(OutlineContour, StandeeSlotCoversItsRowsAndColumns) {
    const QImage art = contourCanvas(200, 100);
    OutlineImageContour contour(
        OutlineEffect::standee,
        EffectParams::fromMap({{"slotWidth", 120}, {"slotLength", 40}, {"slotOffsetY", 0.0}}), art,
        kContourRed);
    contour.generate();
    const QImage& base = contour.baseImage();
    // The minima start above any coordinate of the 200 by 100 canvas and the maxima below zero, so
    // the first filled pixel sets all four.
    int filled = 0, left = 1000, right = -1, topRow = 1000, bottomRow = -1;
    for (int y = 0; y < base.height(); ++y)
        for (int x = 0; x < base.width(); ++x)
            if (contourAlphaAt(base, x, y) > 0) {
                ++filled;
                left = std::min(left, x), right = std::max(right, x);
                topRow = std::min(topRow, y), bottomRow = std::max(bottomRow, y);
            }
    // A width of 120 covers 121 columns because both end columns are painted, while a length of 40
    // gives exactly 40 rows, 60 to 99. The count equals the bounding box, 4840 pixels, so the slot
    // has no holes.
    EXPECT_EQ(filled, 40 * 121);
    EXPECT_EQ(right - left + 1, 121);
    EXPECT_EQ(topRow, 60);
    EXPECT_EQ(bottomRow, 99);
    // Pushed below the canvas: rows beyond it are skipped.
    OutlineImageContour lower(
        OutlineEffect::standee,
        EffectParams::fromMap({{"slotWidth", 120}, {"slotLength", 40}, {"slotOffsetY", 30}}), art,
        kContourRed);
    lower.generate();
    // An offset of 30 moves rows 60 to 99 down to 90 to 129. Rows 90 to 99 are still on the
    // canvas, which leaves 10 filled pixels in the middle column.
    int rows = 0;
    for (int y = 0; y < 100; ++y)
        rows += contourAlphaAt(lower.baseImage(), 100, y) > 0;
    EXPECT_EQ(rows, 10);
}

TEST(OutlineContour, SmoothingRemovesLoneAndFaintPixelsAndKeepsDiagonals) {
    QImage line = contourCanvas(24, 24);
    contourFill(line, QRect(3, 3, 1, 1), kContourRed);  // alone
    contourFill(line, QRect(10, 4, 1, 1), kContourRed); // diagonal pair
    contourFill(line, QRect(11, 5, 1, 1), kContourRed);
    contourFill(line, QRect(16, 0, 4, 24), kContourRed); // a thick straight line
    // Both smoothing calls work in place, so each gets a copy and the sharp line stays available
    // for the second one.
    QImage blurred = line.copy();
    OutlineImageContour::smoothEdges(blurred);
    EXPECT_EQ(contourAlphaAt(blurred, 3, 3), 0) << "a lone pixel keeps about 37 %";
    EXPECT_NEAR(contourAlphaAt(blurred, 10, 4), 103, 1);
    EXPECT_NEAR(contourAlphaAt(blurred, 11, 5), 103, 1);
    EXPECT_EQ(contourAlphaAt(blurred, 15, 12), 0) << "beside the thick line";
    EXPECT_EQ(contourAlphaAt(blurred, 17, 12), 255);
    // Before the threshold: the values the rounding gives.
    QImage soft = line.copy();
    OutlineImageContour::gaussianBlur(soft);
    // These values show where the cut-off has to lie. A lone pixel falls to 94 and is dropped,
    // while a diagonal neighbour lifts it to 104 and it survives. A pixel beside the thick line
    // gets 50 and is dropped too, so straight lines do not widen.
    EXPECT_EQ(contourAlphaAt(soft, 3, 3), 94);
    EXPECT_EQ(contourAlphaAt(soft, 10, 4), 104);
    EXPECT_EQ(contourAlphaAt(soft, 15, 12), 50);
    EXPECT_EQ(qRed(soft.pixel(10, 4)) > 0, true);
}

TEST(OutlineContour, ParametersDefaultAndRefuseWrongTypes) {
    const EffectParams d = EffectParams::fromMap({});
    EXPECT_EQ(d.circleDiameter, 50);
    EXPECT_EQ(d.circleY, -50);
    EXPECT_EQ(d.slotWidth, 30);
    EXPECT_EQ(d.slotLength, 100);
    // A whole number is accepted for a fractional parameter, but not the reverse: 40.5 as a
    // diameter is refused and not rounded. Text is refused for either kind.
    EXPECT_EQ(EffectParams::fromMap({{"circleX", 3}}).circleX, 3.0);
    EXPECT_THROW(EffectParams::fromMap({{"circleDiameter", 40.5}}), std::invalid_argument);
    EXPECT_THROW(EffectParams::fromMap({{"circleX", "left"}}), std::invalid_argument);
    // The bytes open with a PNG signature but hold no picture, so the failure comes from decoding.
    // It has to surface as OutlineError and not as an empty result.
    EXPECT_THROW(
        outlineImageContour(OutlineEffect::none, {}, QByteArray("\x89PNG\r\n\x1a\n broken", 16), kContourRed),
        OutlineError);
}
