#pragma once
// The cut proof of an acrylic keychain or standee: the customer's transparent artwork with a
// red cut line 20 pixels around it, plus a key-hole tab or a stand slot.
//
// Everything here is a pure function of decoded pixels and numbers, so the outline tool runs it
// on a worker thread. Canvases are straight (not premultiplied) RGBA with 8-bit channels; a
// pixel is visible when its alpha is above 0.
#include <QByteArray>
#include <QImage>
#include <QRgb>
#include <QVariantMap>
#include <stdexcept>
#include <vector>

namespace kavri {

enum class OutlineEffect { none, keychain, standee };

// The tab geometry in picture pixels; offsets are from the picture's centre (the slot's
// vertical one from its bottom edge).
struct EffectParams {
    int circleDiameter = 50;
    double circleX = 0;
    double circleY = -50;
    int slotWidth = 30;
    int slotLength = 100;
    double slotOffsetX = 0;
    double slotOffsetY = 0;

    // Missing keys keep their defaults; an integer key holding anything but a whole number, or
    // a real key holding no number, throws std::invalid_argument.
    static EffectParams fromMap(const QVariantMap& map);
};

// The failure of a generation, with the text the outline tool shows after "生成预览失败: ".
class OutlineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class OutlineImageContour {
public:
    static constexpr int lineWidth = 3;
    static constexpr int borderWidth = 20;
    static constexpr int smoothRadius = 1;
    static constexpr int alphaThreshold = 100;
    // Room kept around a keychain tab so its band and line fit on the canvas.
    static constexpr int tabPadding = borderWidth + lineWidth + 1;

    // Decodes the picture (no size limit); undecodable bytes throw OutlineError.
    OutlineImageContour(OutlineEffect effect, const QVariantMap& params, const QByteArray& picture,
                        QRgb lineColor);
    OutlineImageContour(OutlineEffect effect, EffectParams params, const QImage& picture, QRgb lineColor);

    // Runs the whole generation and answers the cut proof (straight RGBA8888).
    QImage generate();
    // The same, encoded as PNG.
    QByteArray outToFile();

    const QImage& original() const { return _original; }
    const QImage& baseImage() const { return _base; }
    const QImage& lineImage() const { return _line; }
    const QImage& result() const { return _result; }
    // Where the keychain canvas puts the picture's top left corner (0, 0 for the others).
    QPoint origin() const { return _origin; }
    // The tab centre on the canvas (keychain).
    QPoint tabCentre() const { return _tabCentre; }

    // The steps, public for the tests.
    QImage createBaseImage();
    QImage createKeychainBase();
    QImage createStandeeBase();
    // The plain outline of a base canvas: the line (smoothed) on a transparent canvas.
    QImage outlineImage(const QImage& base);
    void addInnerCircle(QImage& line) const;

    // The base dilated by the border width, from an exact squared Euclidean distance transform
    // of its alpha: visible where the squared distance to a visible base pixel is below 400.
    static QImage bandOf(const QImage& base);
    // Discs of radius 3 around the edge pixels of a shape: with "squared distance below 9" the
    // disc is the 5 × 5 square, so this is the 5 × 5 dilation of the edge pixels.
    static QImage lineOf(const QImage& shape, QRgb lineColor);
    // The generation's reference painting: a disc of `radius` around every visible edge pixel.
    static QImage addBorder(const QImage& image, int radius, QRgb color);
    // Copies every visible pixel of source onto target at (x + at.x, y + at.y).
    static void mergeImg(QImage& target, const QImage& source, QPoint at = {});
    static bool isEdge(const QImage& image, int x, int y);
    // The three-tap Gaussian (sigma 2/3) horizontally, then vertically, each pass rounding to the
    // nearest 8-bit value (halves up); then every pixel whose alpha is below 100 is cleared.
    static void smoothEdges(QImage& line);
    // The blur of smoothEdges alone.
    static void gaussianBlur(QImage& line);
    static QImage createTransparentImage(int width, int height);
    // The fill of the tab and slot: opaque black.
    static QRgb getDominantColor() { return qRgba(0, 0, 0, 255); }

private:
    // The blur; answers which rows may hold anything afterwards.
    static std::vector<uint8_t> borderBlur(QImage& line);

    OutlineEffect _effect;
    EffectParams _params;
    QRgb _lineColor;
    QImage _original;
    QImage _base;
    QImage _line;
    QImage _result;
    QPoint _origin;
    QPoint _tabCentre;
};

// The squared Euclidean distance of every pixel to the nearest pixel with `inside` set (row
// major, width × height); pixels with no such pixel anywhere get a value above any distance.
std::vector<qint64> squaredDistanceTransform(const std::vector<uint8_t>& inside, int width, int height);

// Decodes a design picture without Qt's allocation limit (a large artwork is the customer's
// own file); a null image when the bytes are no picture.
QImage decodeDesignBytes(const QByteArray& bytes);

// One generation: blocking, for a worker. Throws OutlineError or std::invalid_argument.
QByteArray outlineImageContour(OutlineEffect effect, const QVariantMap& params, const QByteArray& picture,
                               QRgb lineColor);

} // namespace kavri
