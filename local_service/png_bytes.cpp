#include "png_bytes.h"

#include <QtEndian>
#include <array>
#include <cstring>

namespace local {

namespace {

quint32 crc32(const char* data, qsizetype size) {
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> t{};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k)
                c = c & 1 ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    quint32 c = 0xffffffffu;
    for (qsizetype i = 0; i < size; ++i)
        c = table[(c ^ quint8(data[i])) & 0xff] ^ (c >> 8);
    return c ^ 0xffffffffu;
}

void appendBigEndian(QByteArray& out, quint32 value) {
    char b[4];
    qToBigEndian(value, b);
    out.append(b, 4);
}

void appendChunk(QByteArray& out, const char (&type)[5], const QByteArray& data) {
    appendBigEndian(out, quint32(data.size()));
    const qsizetype start = out.size();
    out.append(type, 4);
    out.append(data);
    appendBigEndian(out, crc32(out.constData() + start, out.size() - start));
}

} // namespace

QByteArray pngBytes(const QImage& image) {
    const bool alpha = image.hasAlphaChannel();
    const QImage pixels = image.convertToFormat(alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    const int width = pixels.width();
    const int height = pixels.height();
    const qsizetype row = qsizetype(width) * (alpha ? 4 : 3);
    // Each row is led by its filter byte, 0 for none.
    QByteArray raw(qsizetype(height) * (row + 1), '\0');
    for (int y = 0; y < height; ++y)
        std::memcpy(raw.data() + y * (row + 1) + 1, pixels.constScanLine(y), size_t(row));
    // Past the fastest levels zlib takes twice as long for a few per cent less.
    constexpr int kLevel = 3;
    const QByteArray zlib = qCompress(raw, kLevel).mid(4); // qCompress leads with the size

    QByteArray header;
    appendBigEndian(header, quint32(width));
    appendBigEndian(header, quint32(height));
    header.append(char(8));             // bits per channel
    header.append(char(alpha ? 6 : 2)); // RGBA or RGB
    header.append(3, '\0');             // deflate, adaptive filtering, not interlaced

    QByteArray out("\x89PNG\r\n\x1a\n", 8);
    out.reserve(zlib.size() + 64);
    appendChunk(out, "IHDR", header);
    appendChunk(out, "IDAT", zlib);
    appendChunk(out, "IEND", {});
    return out;
}

} // namespace local
