#include "kavri_app/utils/image/image_format.h"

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

} // namespace kavri::image_format
