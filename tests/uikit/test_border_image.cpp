// The nine-slice frame and the three-slice medal painted on images at fractional pixel ratios.
#include "kavri_app/component/widgets/custom_border_image.h"

#include <QLabel>
#include <QPainter>
#include <gtest/gtest.h>

using namespace kavri;
using namespace Qt::StringLiterals;

namespace {

// A 90 by 90 frame image with inset 30: red corners, green edges, blue centre.
QImage frameImage() {
    QImage image(90, 90, QImage::Format_ARGB32);
    image.fill(Qt::green);
    QPainter p(&image);
    for (const QPoint at : {QPoint(0, 0), QPoint(60, 0), QPoint(0, 60), QPoint(60, 60)})
        p.fillRect(QRect(at, QSize(30, 30)), Qt::red);
    p.fillRect(QRect(30, 30, 30, 30), Qt::blue);
    return image;
}

QImage paintFrame(QSizeF logical, double r, bool mirrored = false, const QImage& source = frameImage()) {
    QImage out(int(std::ceil(logical.width() * r)), int(std::ceil(logical.height() * r)),
               QImage::Format_ARGB32);
    out.fill(Qt::transparent);
    out.setDevicePixelRatio(r);
    QPainter p(&out);
    paintBorderImage(p, logical, source, 30, 24, r, mirrored);
    return out;
}

bool reddish(QRgb c) {
    return qAlpha(c) > 128 && qRed(c) > 128 && qGreen(c) < 60 && qBlue(c) < 60;
}

// Device pixels of red along the top row from the left.
int cornerRun(const QImage& image, int y = 2) {
    int x = 0;
    while (x < image.width() && reddish(image.pixel(x, y)))
        ++x;
    return x;
}

} // namespace

TEST(BorderImage, CornersAtWholeDevicePixels) {
    // Clear edges and centre, so the edges' half-pixel overlap leaves the corners as drawn.
    QImage corners(90, 90, QImage::Format_ARGB32);
    corners.fill(Qt::transparent);
    {
        QPainter p(&corners);
        for (const QPoint at : {QPoint(0, 0), QPoint(60, 0), QPoint(0, 60), QPoint(60, 60)})
            p.fillRect(QRect(at, QSize(30, 30)), Qt::red);
    }
    struct Row {
        double ratio;
        int corner;
    } rows[] = {{1, 24}, {1.1, 27}, {1.5, 36}};
    for (const Row& r : rows) {
        const QImage out = paintFrame(QSizeF(100, 80), r.ratio, false, corners);
        EXPECT_EQ(cornerRun(out), r.corner) << r.ratio;
        // The bottom-right corner ends at the snapped outer edge.
        EXPECT_TRUE(reddish(out.pixel(out.width() - 1, out.height() - 1))) << r.ratio;
    }
}

TEST(BorderImage, SmallestFrameDrawsAllNineSlices) {
    const QImage out = paintFrame(QSizeF(60, 60), 1);
    int blue = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x)
            if (qBlue(out.pixel(x, y)) > 200 && qRed(out.pixel(x, y)) < 60)
                ++blue;
    EXPECT_EQ(blue, 12 * 12);
    EXPECT_TRUE(qGreen(out.pixel(30, 2)) > 200); // the top edge
    EXPECT_TRUE(reddish(out.pixel(2, 57)));
}

TEST(BorderImage, MirroredAndWithoutImage) {
    QImage source = frameImage();
    {
        QPainter p(&source);
        p.fillRect(QRect(0, 0, 30, 30), Qt::yellow); // only the top-left corner
    }
    const QImage plain = paintFrame(QSizeF(100, 80), 1, false, source);
    const QImage mirrored = paintFrame(QSizeF(100, 80), 1, true, source);
    EXPECT_EQ(QColor(plain.pixel(2, 2)), QColor(Qt::yellow));
    EXPECT_EQ(QColor(mirrored.pixel(97, 2)), QColor(Qt::yellow));
    EXPECT_TRUE(reddish(mirrored.pixel(2, 2)));
    const QImage none = paintFrame(QSizeF(100, 80), 1, false, QImage());
    EXPECT_EQ(qAlpha(none.pixel(50, 40)), 0);

    // The widget: the child with 20 around it, at least 60 by 60.
    CustomBorderImage empty({}, 30, nullptr);
    EXPECT_EQ(empty.sizeHint(), QSize(60, 60));
    EXPECT_FALSE(empty.hasImage());
}

TEST(MemberMedal, ALongLabelStretchesOnlyTheMiddle) {
    // Red left cap (54 px), green middle, blue right cap (33 px).
    QImage strip(200, 60, QImage::Format_ARGB32);
    strip.fill(Qt::green);
    {
        QPainter p(&strip);
        p.fillRect(QRect(0, 0, 54, 60), Qt::red);
        p.fillRect(QRect(200 - 33, 0, 33, 60), Qt::blue);
    }
    for (double width : {80.0, 260.0}) {
        QImage out(int(width), 20, QImage::Format_ARGB32);
        out.fill(Qt::transparent);
        QPainter p(&out);
        paintMemberMedal(p, QSizeF(width, 20), strip, 1);
        p.end();
        int red = 0, blue = 0;
        for (int x = 0; x < out.width(); ++x) {
            const QRgb c = out.pixel(x, 10);
            red += reddish(c);
            blue += qBlue(c) > 200 && qGreen(c) < 60;
        }
        EXPECT_EQ(red, 18) << width;
        EXPECT_EQ(blue, 11) << width;
        EXPECT_GT(qGreen(out.pixel(int(width) / 2, 10)), 200) << width;
    }
}
