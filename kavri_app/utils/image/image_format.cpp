#include "kavri_app/utils/image/image_format.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <algorithm>

namespace kavri::image_format {

namespace {

bool at(QByteArrayView bytes, qsizetype offset, QByteArrayView what) {
    return bytes.size() >= offset + what.size() && bytes.sliced(offset, what.size()) == what;
}

} // namespace

bool isGif(QByteArrayView bytes) {
    return at(bytes, 0, "GIF");
}

bool isAvif(QByteArrayView bytes) {
    return bytes.size() >= 12 && at(bytes, 8, "avif");
}

bool isPng(QByteArrayView bytes) {
    return at(bytes, 0, QByteArrayView("\x89PNG\r\n\x1a\n", 8));
}

bool isJpeg(QByteArrayView bytes) {
    return at(bytes, 0, QByteArrayView("\xff\xd8", 2));
}

bool isWebp(QByteArrayView bytes) {
    return bytes.size() >= 12 && at(bytes, 0, "RIFF") && at(bytes, 8, "WEBP");
}

bool looksLikePng(QByteArrayView bytes) {
    return bytes.size() > 8 && at(bytes, 0, QByteArrayView("\x89PN", 3));
}

bool isAnimatedImage(QByteArrayView bytes) {
    if (bytes.size() <= 5)
        return false;
    if (at(bytes, 0, "GIF8"))
        return true;
    if (isWebp(bytes))
        return isAnimatedWebP(bytes);
    return false;
}

bool isAnimatedWebP(QByteArrayView bytes) {
    const qsizetype n = bytes.size();
    // The extended header, when there is one, carries the animation flag (bit 1 of its flags byte).
    for (qsizetype i = 12; i < std::min<qsizetype>(n, 50); ++i) {
        if (i + 10 < n && at(bytes, i, "VP8X"))
            return (quint8(bytes[i + 8]) & 0x02) != 0;
    }
    for (qsizetype i = 12; i < std::min<qsizetype>(n, 200) - 4; ++i) {
        if (at(bytes, i, "ANIM"))
            return true;
    }
    return false;
}

QString sniffedExtension(QByteArrayView bytes) {
    if (isPng(bytes))
        return QStringLiteral("png");
    if (isJpeg(bytes))
        return QStringLiteral("jpg");
    if (isGif(bytes))
        return QStringLiteral("gif");
    if (isWebp(bytes))
        return QStringLiteral("webp");
    if (isAvif(bytes))
        return QStringLiteral("avif");
    if (at(bytes, 0, "BM"))
        return QStringLiteral("bmp");
    return {};
}

QByteArray readerFormat(QByteArrayView bytes) {
    return sniffedExtension(bytes).toLatin1();
}

void nameFormat(QImageReader& reader, QByteArrayView bytes) {
    const QByteArray format = readerFormat(bytes);
    if (format.isEmpty())
        return;
    reader.setFormat(format);
    reader.setAutoDetectImageFormat(false);
}

QImage decoded(const QByteArray& bytes) {
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    nameFormat(reader, bytes);
    return reader.read();
}

QString sniffedMediaExtension(QByteArrayView bytes) {
    if (QString picture = sniffedExtension(bytes); !picture.isEmpty())
        return picture;
    // ISO media: a "ftyp" box first, its major brand naming the flavour.
    if (at(bytes, 4, "ftyp") && bytes.size() >= 12) {
        const QByteArrayView brand = bytes.sliced(8, 4);
        if (brand == QByteArrayView("qt  "))
            return QStringLiteral("mov");
        if (brand == QByteArrayView("M4A "))
            return QStringLiteral("m4a");
        return QStringLiteral("mp4");
    }
    if (at(bytes, 0, "\x1A\x45\xDF\xA3")) // EBML: the document type tells WebM from Matroska
        return bytes.first(std::min<qsizetype>(bytes.size(), 64)).indexOf(QByteArrayView("webm")) >= 0
                   ? QStringLiteral("webm")
                   : QStringLiteral("mkv");
    if (at(bytes, 0, "RIFF") && at(bytes, 8, "AVI "))
        return QStringLiteral("avi");
    if (at(bytes, 0, "FLV"))
        return QStringLiteral("flv");
    return {};
}

namespace {

quint32 bigEndian32(QByteArrayView b, qsizetype pos) {
    return (quint32(quint8(b[pos])) << 24) | (quint32(quint8(b[pos + 1])) << 16) |
           (quint32(quint8(b[pos + 2])) << 8) | quint32(quint8(b[pos + 3]));
}

// Chunk by chunk (length, type, data, check value) to the end chunk.
bool wholePng(QByteArrayView b) {
    qsizetype pos = 8;
    while (pos + 12 <= b.size()) {
        const qint64 length = bigEndian32(b, pos);
        if (length > 0x7fffffff)
            return false;
        if (pos + 12 + length > b.size())
            return false;
        if (pos + 4 <= b.size() && b.sliced(pos + 4, 4) == QByteArrayView("IEND"))
            return true;
        pos += 12 + length;
    }
    return false;
}

// Segment by segment; after a scan's header, through its coded data to the next marker (a 0xFF
// in coded data is followed by 0x00, a restart marker by D0-D7), until the end-of-image marker.
bool wholeJpeg(QByteArrayView b) {
    qsizetype pos = 2;
    while (pos + 2 <= b.size()) {
        if (quint8(b[pos]) != 0xff)
            return false;
        const quint8 marker = quint8(b[pos + 1]);
        if (marker == 0xff) { // fill byte
            ++pos;
            continue;
        }
        if (marker == 0xd9)
            return true;
        if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) {
            pos += 2;
            continue;
        }
        if (pos + 4 > b.size())
            return false;
        const qsizetype length = (qsizetype(quint8(b[pos + 2])) << 8) | quint8(b[pos + 3]);
        if (length < 2)
            return false;
        pos += 2 + length;
        if (marker != 0xda)
            continue;
        while (pos + 1 < b.size()) {
            if (quint8(b[pos]) == 0xff) {
                const quint8 next = quint8(b[pos + 1]);
                if (next != 0x00 && !(next >= 0xd0 && next <= 0xd7) && next != 0xff)
                    break;
            }
            ++pos;
        }
        if (pos + 1 >= b.size())
            return false;
    }
    return false;
}

// Sub-blocks of a GIF: sizes and data to the empty block that ends them; the position after.
qsizetype afterSubBlocks(QByteArrayView b, qsizetype pos) {
    while (pos < b.size()) {
        const quint8 size = quint8(b[pos]);
        if (size == 0)
            return pos + 1;
        pos += 1 + size;
    }
    return -1;
}

// Header, screen descriptor and colour table, then extensions and images to the trailer.
bool wholeGif(QByteArrayView b) {
    if (b.size() < 13 || !(at(b, 0, "GIF87a") || at(b, 0, "GIF89a")))
        return false;
    qsizetype pos = 13;
    if (quint8(b[10]) & 0x80)
        pos += 3 * (qsizetype(1) << ((quint8(b[10]) & 0x07) + 1));
    while (pos < b.size()) {
        const quint8 kind = quint8(b[pos]);
        if (kind == 0x3b)
            return true;
        if (kind == 0x21) {
            if (pos + 2 > b.size())
                return false;
            pos = afterSubBlocks(b, pos + 2);
        } else if (kind == 0x2c) {
            if (pos + 10 > b.size())
                return false;
            const quint8 flags = quint8(b[pos + 9]);
            pos += 10;
            if (flags & 0x80)
                pos += 3 * (qsizetype(1) << ((flags & 0x07) + 1));
            pos = pos + 1 <= b.size() ? afterSubBlocks(b, pos + 1) : -1; // past the code size
        } else {
            return false;
        }
        if (pos < 0)
            return false;
    }
    return false;
}

// The container's length, after "RIFF", covers the rest of the file, and the picture decodes:
// a matching length says nothing of the bytes inside, and WebP has no end marker to walk to.
// Without a WebP reader in this Qt the length alone has to do.
bool wholeWebp(QByteArrayView b) {
    const qint64 length = qint64(quint8(b[4])) | (qint64(quint8(b[5])) << 8) | (qint64(quint8(b[6])) << 16) |
                          (qint64(quint8(b[7])) << 24);
    if (length < 4 || 8 + length > b.size())
        return false;
    static const bool canDecode = QImageReader::supportedImageFormats().contains("webp");
    if (!canDecode)
        return true;
    QByteArray bytes = b.toByteArray();
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer, "webp");
    reader.setDecideFormatFromContent(false);
    QImage first;
    return reader.read(&first) && !first.isNull();
}

} // namespace

bool isWhole(QByteArrayView bytes) {
    if (isPng(bytes))
        return wholePng(bytes);
    if (isJpeg(bytes))
        return wholeJpeg(bytes);
    if (isGif(bytes))
        return wholeGif(bytes);
    if (isWebp(bytes))
        return wholeWebp(bytes);
    return true;
}

} // namespace kavri::image_format
