#include "png_bytes.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// Every kind of picture the service writes: opaque and with alpha, rows whose length is no
// multiple of a word, a lone pixel, and a tall narrow strip.
QImage picture(QSize size, QImage::Format format) {
    QImage img(size, format);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, size.width(), size.height());
    g.setColorAt(0, QColor(250, 10, 120));
    g.setColorAt(1, QColor(5, 200, 90, 40));
    p.fillRect(QRectF(0, 0, size.width() / 2.0 + 1, size.height()), g);
    p.setPen(QPen(QColor(30, 60, 240, 170), 3));
    p.drawEllipse(QRectF(1, 1, size.width() - 2, size.height() - 2));
    return img;
}

TEST(LocalServicePng, ReadsBackPixelForPixelWithItsAlpha) {
    const struct {
        QSize size;
        QImage::Format format;
    } cases[] = {{{1, 1}, QImage::Format_RGB32},      {{7, 5}, QImage::Format_RGB32},
                 {{301, 203}, QImage::Format_RGB32},  {{13, 900}, QImage::Format_RGB32},
                 {{1, 1}, QImage::Format_ARGB32},     {{9, 11}, QImage::Format_ARGB32},
                 {{240, 240}, QImage::Format_ARGB32}, {{77, 31}, QImage::Format_ARGB32_Premultiplied}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.size.width() << "x" << c.size.height() << " format " << c.format);
        const QImage source = picture(c.size, c.format);
        const QByteArray bytes = local::pngBytes(source);
        QImage read;
        ASSERT_TRUE(read.loadFromData(bytes, "png"));
        EXPECT_EQ(read.size(), c.size);
        EXPECT_EQ(read.hasAlphaChannel(), source.hasAlphaChannel());
        // What Qt's own writer would have stored: the same pixels, alpha unpremultiplied.
        const QImage::Format as = source.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32;
        EXPECT_TRUE(read.convertToFormat(as) == source.convertToFormat(as));
    }
}

} // namespace
