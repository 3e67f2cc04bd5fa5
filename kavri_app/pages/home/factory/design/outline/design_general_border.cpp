/*
 * Draws the cut line around a picture's visible pixels and lays the picture over it. The base
 * image is built first: the picture alone, or with a round tab or a slot added. Its alpha then
 * passes through plain byte masks: a band around everything visible, the band's edge, and that
 * edge thickened, painted and smoothed. Building the base also sets _origin and _tabCentre, which
 * the inner ring and the final merge read, so it has to run before them. Pixel access throughout
 * assumes four bytes a pixel with alpha last.
 */
#include "kavri_app/pages/home/factory/design/outline/design_general_border.h"

#include "kavri_app/utils/image/background_worker.h"

#include <QBuffer>
#include <QImageReader>
#include <algorithm>
#include <cmath>
#include <limits>

namespace kavri {

namespace {

// [v]: the nearest integer, halves away from zero.
int borderRound(double v) {
    return int(std::lround(v));
}

// Three taps exp(-x² / (2 σ²)) for σ = 2/3, normalised, as 16-bit fixed point summing to 65536
// so a flat area keeps its value exactly.
constexpr int kBorderBlurSide = 12901;
// Taking the centre as the remainder, 39734, is what makes the three weights sum exactly. A flat
// 200 gives (200 × 65536 + 32768) >> 16 = 200, and the largest sum stays well within an int.
constexpr int kBorderBlurCentre = 65536 - 2 * kBorderBlurSide;

// The other helpers address bytes as red, green, blue, alpha, so pictures have to pass through
// here first. One already in that format is returned sharing its pixels, and a null picture stays
// null.
QImage borderCanvasOf(const QImage& picture) {
    return picture.format() == QImage::Format_RGBA8888 ? picture
                                                       : picture.convertToFormat(QImage::Format_RGBA8888);
}

// Any alpha above zero counts as visible, even 1. The mask has one byte a pixel and no row
// padding, unlike the image's scan lines, so its rows are w apart.
std::vector<uint8_t> borderVisibleMask(const QImage& image) {
    const int w = image.width(), h = image.height();
    std::vector<uint8_t> mask(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y) {
        const uchar* row = image.constScanLine(y);
        uint8_t* out = mask.data() + size_t(y) * size_t(w);
        for (int x = 0; x < w; ++x)
            out[x] = row[4 * x + 3] > 0 ? 1 : 0;
    }
    return mask;
}

// Visible shape pixels that lie on the canvas border or have a transparent direct neighbour.
std::vector<uint8_t> borderEdgeMask(const std::vector<uint8_t>& shape, int w, int h) {
    std::vector<uint8_t> edge(shape.size(), 0);
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = shape.data() + size_t(y) * size_t(w);
        const uint8_t* up = y > 0 ? row - w : nullptr;
        const uint8_t* down = y + 1 < h ? row + w : nullptr;
        uint8_t* out = edge.data() + size_t(y) * size_t(w);
        for (int x = 0; x < w; ++x) {
            if (!row[x])
                continue;
            // The order of the tests matters: the border checks come first and stop the evaluation
            // before a missing row or a column outside the image is read.
            out[x] =
                (!up || !down || x == 0 || x + 1 == w || !up[x] || !down[x] || !row[x - 1] || !row[x + 1])
                    ? 1
                    : 0;
        }
    }
    return edge;
}

// Any set pixel within two columns, then within two rows: the 5 × 5 square around each. Rows
// with nothing set are skipped: a cut line is sparse.
std::vector<uint8_t> borderDilate5(const std::vector<uint8_t>& mask, int w, int h) {
    // Spreading sideways into one buffer and then up and down into another gives the full square
    // at less cost than stamping it. A pixel at (10, 10) sets columns 8 to 12 of row 10, and then
    // that row is merged into rows 8 to 12. Writing into the input would let new pixels spread
    // again.
    std::vector<uint8_t> across(mask.size(), 0);
    std::vector<uint8_t> rowSet(size_t(h), 0);
    const uint8_t* in = mask.data();
    uint8_t* mid = across.data();
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = in + size_t(y) * size_t(w);
        uint8_t* out = mid + size_t(y) * size_t(w);
        for (int x = 0; x < w; ++x) {
            if (!row[x])
                continue;
            rowSet[size_t(y)] = 1;
            const int from = x > 2 ? x - 2 : 0, to = x + 2 < w ? x + 2 : w - 1;
            for (int d = from; d <= to; ++d)
                out[d] = 1;
        }
    }
    std::vector<uint8_t> result(mask.size(), 0);
    uint8_t* dstAll = result.data();
    for (int yy = 0; yy < h; ++yy) {
        if (!rowSet[size_t(yy)])
            continue;
        const uint8_t* src = mid + size_t(yy) * size_t(w);
        for (int y = std::max(0, yy - 2); y <= std::min(h - 1, yy + 2); ++y) {
            uint8_t* dst = dstAll + size_t(y) * size_t(w);
            for (int x = 0; x < w; ++x)
                dst[x] |= src[x];
        }
    }
    return result;
}

// The band: every pixel whose squared distance to a visible pixel is below the border width's
// square (visible pixels themselves at distance 0).
std::vector<uint8_t> borderBandMask(const std::vector<uint8_t>& visible, int w, int h, int width) {
    // Squares are compared, so no root is needed. With a width of 3 the limit is 9: a pixel two
    // across and two down (8) belongs to the band, while one three straight across (9) does not.
    const std::vector<qint64> d2 = squaredDistanceTransform(visible, w, h);
    std::vector<uint8_t> band(d2.size());
    const qint64 limit = qint64(width) * width;
    const qint64* d = d2.data();
    uint8_t* out = band.data();
    for (size_t i = 0; i < d2.size(); ++i)
        out[i] = d[i] < limit ? 1 : 0;
    return band;
}

QImage borderPaintMask(const std::vector<uint8_t>& mask, int w, int h, QRgb color) {
    QImage out = OutlineImageContour::createTransparentImage(w, h);
    // QRgb packs its channels in one integer, while the image stores them as separate bytes, so
    // they are laid out once in the image's order and copied.
    const uchar px[4] = {uchar(qRed(color)), uchar(qGreen(color)), uchar(qBlue(color)), uchar(qAlpha(color))};
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = mask.data() + size_t(y) * size_t(w);
        uchar* dst = out.scanLine(y);
        for (int x = 0; x < w; ++x)
            if (row[x])
                std::copy(px, px + 4, dst + 4 * x);
    }
    return out;
}

// Does no bounds check: callers clip their loops to the image first.
void borderSetPixel(QImage& image, int x, int y, QRgb color) {
    uchar* p = image.scanLine(y) + 4 * x;
    p[0] = uchar(qRed(color));
    p[1] = uchar(qGreen(color));
    p[2] = uchar(qBlue(color));
    p[3] = uchar(qAlpha(color));
}

// Pixels whose squared distance from the centre is below radius², clipped to the canvas.
void borderDisc(QImage& image, int cx, int cy, int radius, QRgb color) {
    if (radius <= 0)
        return;
    // The comparison is strict, so radius 1 paints only the centre and radius 2 paints the 3 × 3
    // square around it.
    const int r2 = radius * radius;
    for (int y = std::max(0, cy - radius); y <= std::min(image.height() - 1, cy + radius); ++y)
        for (int x = std::max(0, cx - radius); x <= std::min(image.width() - 1, cx + radius); ++x)
            if ((x - cx) * (x - cx) + (y - cy) * (y - cy) < r2)
                borderSetPixel(image, x, y, color);
}

// One three-tap pass along rows (horizontal) or columns into `out`; index -1 reads 1 and index n
// reads n - 1. `rowsIn` tells which rows hold anything; `rowsOut` receives which rows may.
void borderBlurPass(const uchar* in, uchar* out, int w, int h, qsizetype stride, bool horizontal,
                    const std::vector<uint8_t>& rowsIn, std::vector<uint8_t>& rowsOut) {
    // The minimum covers images one pixel wide or high, where index 1 does not exist and both
    // neighbours read index 0.
    const auto mirror = [](int i, int n) {
        if (i < 0)
            return std::min(1, n - 1);
        return i < n ? i : n - 1;
    };
    for (int y = 0; y < h; ++y) {
        uchar* dst = out + y * stride;
        bool any;
        if (horizontal)
            any = rowsIn[size_t(y)] != 0;
        else
            any = rowsIn[size_t(mirror(y - 1, h))] || rowsIn[size_t(y)] || rowsIn[size_t(mirror(y + 1, h))];
        // In the vertical pass a row can receive colour from the row above or below, so an empty
        // row next to a filled one must be computed too. The flag says a row may hold something,
        // not that it does.
        rowsOut[size_t(y)] = any ? 1 : 0;
        if (!any) {
            // Skipped rows still need clearing, since the output is either fresh uninitialised
            // memory or, in the second pass, the line before blurring.
            std::fill(dst, dst + 4 * qsizetype(w), uchar(0));
            continue;
        }
        if (horizontal) {
            const uchar* src = in + y * stride;
            for (int x = 0; x < w; ++x) {
                const uchar* a = src + 4 * mirror(x - 1, w);
                const uchar* b = src + 4 * x;
                const uchar* c = src + 4 * mirror(x + 1, w);
                uchar* d = dst + 4 * x;
                // Adding 32768 before the shift rounds to nearest. A lone 255 between zeros
                // becomes 155, and a 255 with one equal neighbour becomes 205.
                for (int ch = 0; ch < 4; ++ch)
                    d[ch] =
                        uchar((kBorderBlurSide * (a[ch] + c[ch]) + kBorderBlurCentre * b[ch] + 32768) >> 16);
            }
        } else {
            // Both neighbouring rows are read from the input, so input and output must be
            // different buffers; in place, the row above would already be blurred. The channels
            // share the same weights, so the row is processed as a plain run of bytes.
            const uchar* a = in + mirror(y - 1, h) * stride;
            const uchar* b = in + y * stride;
            const uchar* c = in + mirror(y + 1, h) * stride;
            for (qsizetype i = 0; i < 4 * qsizetype(w); ++i)
                dst[i] = uchar((kBorderBlurSide * (a[i] + c[i]) + kBorderBlurCentre * b[i] + 32768) >> 16);
        }
    }
}

} // namespace

// Reads the parameters by key. A missing key leaves the field at its default, while a key with a
// value of the wrong type throws instead of being converted: the text "12" is refused, and so is
// 12.0 where a whole number is wanted.
EffectParams EffectParams::fromMap(const QVariantMap& map) {
    EffectParams p;
    const auto whole = [&map](const char* key, int& field) {
        const auto found = map.constFind(QLatin1String(key));
        if (found == map.cend())
            return;
        const QVariant& v = *found;
        const int type = v.typeId();
        if (type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::UInt ||
            type == QMetaType::ULongLong) {
            field = v.toInt();
            return;
        }
        throw std::invalid_argument(std::string(key) + " must be an integer");
    };
    // Accepts whole numbers too, so 5 is taken as 5.0.
    const auto real = [&map](const char* key, double& field) {
        const auto found = map.constFind(QLatin1String(key));
        if (found == map.cend())
            return;
        const QVariant& v = *found;
        const int type = v.typeId();
        if (type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::UInt ||
            type == QMetaType::ULongLong || type == QMetaType::Double || type == QMetaType::Float) {
            field = v.toDouble();
            return;
        }
        throw std::invalid_argument(std::string(key) + " must be a number");
    };
    whole("circleDiameter", p.circleDiameter);
    real("circleX", p.circleX);
    real("circleY", p.circleY);
    whole("slotWidth", p.slotWidth);
    whole("slotLength", p.slotLength);
    real("slotOffsetX", p.slotOffsetX);
    real("slotOffsetY", p.slotOffsetY);
    return p;
}

// Returns a null image when the bytes do not decode, which callers have to test. The reader
// applies the orientation stored in the file, so width, height and outline match the picture as it
// is meant to be seen. The buffer gets its data before it is opened, as QBuffer does not take new
// data while open.
QImage decodeDesignBytes(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAllocationLimit(0);
    reader.setAutoTransform(true);
    return reader.read();
}

// The parameters are parsed before the body runs, so a bad parameter is reported before any time
// goes into decoding.
OutlineImageContour::OutlineImageContour(OutlineEffect effect, const QVariantMap& params,
                                         const QByteArray& picture, QRgb lineColor)
    : _effect(effect), _params(EffectParams::fromMap(params)), _lineColor(lineColor) {
    const QImage decoded = decodeDesignBytes(picture);
    if (decoded.isNull())
        throw OutlineError("图片无法解码");
    _original = borderCanvasOf(decoded);
}

OutlineImageContour::OutlineImageContour(OutlineEffect effect, EffectParams params, const QImage& picture,
                                         QRgb lineColor)
    : _effect(effect), _params(params), _lineColor(lineColor), _original(borderCanvasOf(picture)) {
    if (_original.isNull())
        throw OutlineError("图片无法解码");
}

// New image memory is uninitialised, so it has to be cleared. Negative sizes count as zero and
// give a null image.
QImage OutlineImageContour::createTransparentImage(int width, int height) {
    QImage image(std::max(width, 0), std::max(height, 0), QImage::Format_RGBA8888);
    image.fill(0);
    return image;
}

// Copies each visible source pixel whole, without blending: a half-transparent pixel replaces what
// lies below and keeps its own alpha. Parts outside the target are dropped, so with an offset of
// -2 the source's third column lands in the target's first.
void OutlineImageContour::mergeImg(QImage& target, const QImage& source, QPoint at) {
    for (int y = 0; y < source.height(); ++y) {
        const int ty = y + at.y();
        if (ty < 0 || ty >= target.height())
            continue;
        const uchar* src = source.constScanLine(y);
        uchar* dst = target.scanLine(ty);
        for (int x = 0; x < source.width(); ++x) {
            const int tx = x + at.x();
            if (src[4 * x + 3] > 0 && tx >= 0 && tx < target.width())
                std::copy(src + 4 * x, src + 4 * x + 4, dst + 4 * tx);
        }
    }
}

bool OutlineImageContour::isEdge(const QImage& image, int x, int y) {
    const auto transparent = [&image](int px, int py) {
        if (px < 0 || py < 0 || px >= image.width() || py >= image.height())
            return true;
        return image.constScanLine(py)[4 * px + 3] == 0;
    };
    if (transparent(x, y))
        return false;
    if (x == 0 || y == 0 || x == image.width() - 1 || y == image.height() - 1)
        return true;
    return transparent(x - 1, y) || transparent(x + 1, y) || transparent(x, y - 1) || transparent(x, y + 1);
}

// Stamps a disc on every edge pixel of the picture. Outside the shape this reaches the same pixels
// as borderBandMask() with the same width, since the visible pixel nearest to an outside point
// lies on the edge; the shape's deeper interior stays transparent here.
QImage OutlineImageContour::addBorder(const QImage& image, int radius, QRgb color) {
    QImage out = createTransparentImage(image.width(), image.height());
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (isEdge(image, x, y))
                borderDisc(out, x, y, radius, color);
    return out;
}

std::vector<qint64> squaredDistanceTransform(const std::vector<uint8_t>& inside, int w, int h) {
    // Stands for "nothing inside in this column". It has to exceed every real distance even after
    // squaring: in a 4 × 3 image it is 8, and 64 is more than the greatest squared distance, 9 + 4
    // = 13.
    const qint64 none = qint64(w + h + 1);
    // Along each column: the distance to the nearest inside pixel above or below.
    std::vector<qint64> column(size_t(w) * size_t(h));
    // The downward pass carries the distance from above, and the upward pass then takes the
    // smaller of both sides. In a column of five with only the third pixel inside, the first
    // leaves none, none, 0, 1, 2 and the second makes it 2, 1, 0, 1, 2.
    for (int y = 0; y < h; ++y) {
        const uint8_t* in = inside.data() + size_t(y) * size_t(w);
        qint64* out = column.data() + size_t(y) * size_t(w);
        const qint64* prev = y > 0 ? out - w : nullptr;
        for (int x = 0; x < w; ++x)
            out[x] = in[x] ? 0 : (prev ? std::min(none, prev[x] + 1) : none);
    }
    for (int y = h - 2; y >= 0; --y) {
        qint64* out = column.data() + size_t(y) * size_t(w);
        const qint64* next = out + w;
        for (int x = 0; x < w; ++x)
            out[x] = std::min(out[x], next[x] + 1);
    }
    // Along each row: the lower envelope of the parabolas (x - q)² + column(q)².
    std::vector<qint64> f(static_cast<size_t>(w));
    // v lists the columns whose parabolas form the envelope, from left to right, and the one at k
    // is lowest between z[k] and z[k + 1], hence one more entry in z. The squares are copied into
    // f because the row is overwritten with results while they are still being read.
    std::vector<int> v(static_cast<size_t>(w));
    std::vector<double> z(static_cast<size_t>(w) + 1);
    for (int y = 0; y < h; ++y) {
        qint64* row = column.data() + size_t(y) * size_t(w);
        for (int x = 0; x < w; ++x)
            f[size_t(x)] = row[x] * row[x];
        int k = 0;
        v[0] = 0;
        z[0] = -std::numeric_limits<double>::infinity();
        z[1] = std::numeric_limits<double>::infinity();
        // The x where the parabolas of columns p and q cross; q is always the greater, so the
        // divisor is positive. With f(0) = 0 and f(3) = 9 they meet at (9 + 9) / 6 = 3, where both
        // have the value 9.
        const auto meet = [&f](int q, int p) {
            return double((f[size_t(q)] + qint64(q) * q) - (f[size_t(p)] + qint64(p) * p)) /
                   double(2 * (q - p));
        };
        for (int q = 1; q < w; ++q) {
            // z[0] is minus infinity, so k never falls below 0.
            double s = meet(q, v[size_t(k)]);
            // If the new parabola crosses the last one at or before the point where that one
            // begins, the last one is nowhere lowest and is removed, and the crossing is worked
            // out again with its predecessor.
            while (s <= z[size_t(k)]) {
                --k;
                s = meet(q, v[size_t(k)]);
            }
            ++k;
            v[size_t(k)] = q;
            z[size_t(k)] = s;
            z[size_t(k) + 1] = std::numeric_limits<double>::infinity();
        }
        k = 0;
        for (int x = 0; x < w; ++x) {
            // x only grows, so k never moves back and the whole row takes linear time. The
            // infinity closing the envelope ends the search.
            while (z[size_t(k) + 1] < x)
                ++k;
            const qint64 p = v[size_t(k)];
            row[x] = (x - p) * (x - p) + f[size_t(p)];
        }
    }
    return column;
}

// Gives the band as a picture, black with the original's own pixels put back on top.
// outlineImage() uses the same band as a mask and does not need this image.
QImage OutlineImageContour::bandOf(const QImage& base) {
    const QImage canvas = borderCanvasOf(base);
    const int w = canvas.width(), h = canvas.height();
    const std::vector<uint8_t> band = borderBandMask(borderVisibleMask(canvas), w, h, borderWidth);
    QImage out = borderPaintMask(band, w, h, qRgba(0, 0, 0, 255));
    mergeImg(out, canvas);
    return out;
}

// The thickening reaches two pixels to each side of the edge, so a straight edge becomes a line
// five pixels thick, partly inside and partly outside the shape.
QImage OutlineImageContour::lineOf(const QImage& shape, QRgb lineColor) {
    const QImage canvas = borderCanvasOf(shape);
    const int w = canvas.width(), h = canvas.height();
    return borderPaintMask(borderDilate5(borderEdgeMask(borderVisibleMask(canvas), w, h), w, h), w, h,
                           lineColor);
}

void OutlineImageContour::gaussianBlur(QImage& line) {
    borderBlur(line);
}

// Blurs in place by way of a second image: rows into temp, then columns back into the line. Both
// passes use the line's stride for both images, so the line must have temp's format and row
// length. Returns one flag a row telling where anything may be left, or nothing for an empty
// image.
std::vector<uint8_t> OutlineImageContour::borderBlur(QImage& line) {
    const int w = line.width(), h = line.height();
    if (w == 0 || h == 0)
        return {};
    QImage temp(w, h, QImage::Format_RGBA8888);
    std::vector<uint8_t> rows(size_t(h), 0), across(size_t(h), 0), down(size_t(h), 0);
    for (int y = 0; y < h; ++y) {
        const uchar* row = line.constScanLine(y);
        rows[size_t(y)] = std::any_of(row, row + 4 * qsizetype(w), [](uchar v) { return v != 0; }) ? 1 : 0;
    }
    borderBlurPass(line.constBits(), temp.bits(), w, h, line.bytesPerLine(), true, rows, across);
    borderBlurPass(temp.constBits(), line.bits(), w, h, line.bytesPerLine(), false, across, down);
    return down;
}

// Blurring rounds off the line's steps but leaves a faint fringe; pixels below alphaThreshold are
// cleared completely, colour included, while those at the threshold or above keep their blurred
// value.
void OutlineImageContour::smoothEdges(QImage& line) {
    // Rows the blur left empty hold nothing to clear.
    const std::vector<uint8_t> rows = borderBlur(line);
    const int w = line.width(), h = line.height();
    for (int y = 0; y < h; ++y) {
        if (!rows[size_t(y)])
            continue;
        uchar* row = line.scanLine(y);
        for (int x = 0; x < w; ++x)
            if (row[4 * x + 3] < alphaThreshold)
                std::fill(row + 4 * x, row + 4 * x + 4, uchar(0));
    }
}

QImage OutlineImageContour::createKeychainBase() {
    const int w = _original.width(), h = _original.height();
    const int r = borderRound(_params.circleDiameter / 2.0);
    // The tab's position is given relative to the picture's centre. For a 100 × 80 picture with
    // circleX 0 and circleY -40 the centre is (50, 0); if the reach came to 30, the top would move
    // to -30, the canvas would be 100 × 110, the picture would start at (0, 30) and the tab would
    // be centred on (50, 30).
    const int cx = borderRound(w / 2.0) + borderRound(_params.circleX);
    const int cy = borderRound(h / 2.0) + borderRound(_params.circleY);
    // The canvas grows where the tab, its band and its line would leave the picture.
    // A tab without a size adds nothing, not even its centre.
    int left = 0, top = 0, right = w, bottom = h;
    if (r > 0) {
        const int reach = r + tabPadding;
        left = std::min(0, cx - reach), top = std::min(0, cy - reach);
        right = std::max(w, cx + reach), bottom = std::max(h, cy + reach);
    }
    QImage canvas = createTransparentImage(right - left, bottom - top);
    // Both points are kept in the grown canvas's coordinates: the final merge needs the first to
    // put the picture back in place, and addInnerCircle() needs the second.
    _origin = QPoint(-left, -top);
    _tabCentre = QPoint(cx - left, cy - top);
    mergeImg(canvas, _original, _origin);
    borderDisc(canvas, _tabCentre.x(), _tabCentre.y(), r, getDominantColor());
    return canvas;
}

QImage OutlineImageContour::createStandeeBase() {
    const int w = _original.width(), h = _original.height();
    QImage canvas = createTransparentImage(w, h);
    mergeImg(canvas, _original);
    // The slot stands at the middle of the bottom edge and is moved by the offsets. For a 100 × 80
    // picture, width 20, length 8 and no offsets, it fills columns 40 to 60 and rows 72 to 79. The
    // canvas does not grow here, so whatever falls outside the picture is cut off.
    const int half = borderRound(_params.slotWidth / 2.0);
    const int sx = borderRound(w / 2.0) + borderRound(_params.slotOffsetX);
    const int lower = h + borderRound(_params.slotOffsetY);
    for (int y = std::max(0, lower - _params.slotLength); y <= std::min(h - 1, lower - 1); ++y)
        for (int x = std::max(0, sx - half); x <= std::min(w - 1, sx + half); ++x)
            borderSetPixel(canvas, x, y, getDominantColor());
    return canvas;
}

QImage OutlineImageContour::createBaseImage() {
    // Only the keychain base moves the picture, so the offset is reset first; otherwise one left
    // from an earlier run could shift the merge.
    _origin = QPoint();
    switch (_effect) {
    case OutlineEffect::keychain:
        return createKeychainBase();
    case OutlineEffect::standee:
        return createStandeeBase();
    case OutlineEffect::none:
        break;
    }
    return _original.copy();
}

void OutlineImageContour::addInnerCircle(QImage& line) const {
    const int r = borderRound(_params.circleDiameter / 2.0);
    if (r <= 0)
        return;
    const int cx = _tabCentre.x(), cy = _tabCentre.y();
    // The ring lies just within the tab's rim: with r = 10 and inner = 7 it takes squared
    // distances from 50 to 100. A negative inner radius needs its own test because squaring loses
    // the sign: with r = 1 and inner = -2 the square is 4, and no pixel of the tab would pass.
    const int inner = r - lineWidth;
    for (int y = std::max(0, cy - r); y <= std::min(line.height() - 1, cy + r); ++y)
        for (int x = std::max(0, cx - r); x <= std::min(line.width() - 1, cx + r); ++x) {
            const int d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
            // r - 3 < d <= r, compared squared (every d is above a negative inner radius).
            if (d2 <= r * r && (inner < 0 || d2 > inner * inner))
                borderSetPixel(line, x, y, _lineColor);
        }
}

QImage OutlineImageContour::outlineImage(const QImage& base) {
    // In masks from the base's alpha to the line: no picture in between.
    const QImage canvas = borderCanvasOf(base);
    const int w = canvas.width(), h = canvas.height();
    // Parts of the picture whose gap the band fills from both sides merge here and get one common
    // line. Where the band is cut off by the canvas, border pixels count as edge, so the line
    // stays closed.
    const std::vector<uint8_t> band = borderBandMask(borderVisibleMask(canvas), w, h, borderWidth);
    QImage line = borderPaintMask(borderDilate5(borderEdgeMask(band, w, h), w, h), w, h, _lineColor);
    // The ring is added before smoothing so that it gets the same softened edge as the outer line.
    // It relies on the centre set while the base was built.
    if (_effect == OutlineEffect::keychain)
        addInnerCircle(line);
    smoothEdges(line);
    return line;
}

QImage OutlineImageContour::generate() {
    const ProcessorShare share;
    _base = createBaseImage();
    _line = outlineImage(_base);
    // The result starts as a copy, which leaves _line without the picture. The original is laid
    // over it at its place in the canvas and hides the line where they meet; the base's tab or
    // slot fill only shapes the outline and does not appear in the result.
    _result = _line.copy();
    mergeImg(_result, _original, _origin);
    return _result;
}

// Returns the PNG in memory and writes no file. Each call runs the whole of generate() again, and
// a failed encoding throws instead of returning empty bytes.
QByteArray OutlineImageContour::outToFile() {
    const QImage out = generate();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!out.save(&buffer, "PNG"))
        throw OutlineError("PNG 编码失败");
    return bytes;
}

QByteArray outlineImageContour(OutlineEffect effect, const QVariantMap& params, const QByteArray& picture,
                               QRgb lineColor) {
    // Taken before the constructor, so decoding the picture and encoding the PNG fall under it as
    // well as the drawing; it is held until the function returns.
    const ProcessorShare share;
    OutlineImageContour contour(effect, params, picture, lineColor);
    return contour.outToFile();
}

} // namespace kavri
