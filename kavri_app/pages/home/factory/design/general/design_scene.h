#pragma once
// The one painter of the general design tool: every canvas on screen and every capture handed to
// the checkout draw from the same plain description of the scene (decoded pictures and numbers),
// so a capture is the scene painted onto an image, never a grab of a widget, and it can be painted
// on a worker thread.
#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <functional>
#include <optional>

namespace kavri {

// A chosen picture: the file it stays in (never copied), the picture decoded once at full size,
// a smaller copy for painting on screen, and its pixel size.
struct DesignPicture {
    QString file;
    QImage image;
    QImage display;
    QSize size;

    bool operator==(const DesignPicture& o) const { return file == o.file && size == o.size; }
};

// The longest side of the copy a canvas paints while the customer drags.
inline constexpr int kDesignDisplaySide = 2048;

// Decodes bytes of a design picture without Qt's allocation limit (the customer's artwork may be
// large) and makes its display copy; `size` is 0 × 0 and both images null when they do not decode.
DesignPicture decodeDesignPicture(const QString& file, const QByteArray& bytes);

// The fit rule: fit to height when the product is at least as wide, relative to its height, as
// the picture; a 0 × 0 picture (the comparison is unordered) fits to width.
bool designFitsHeight(double aspectRatio, QSize pixels);

// A layer image and where it stands: translation in logical pixels, scale and rotation in radians.
struct PlacedPicture {
    DesignPicture picture;
    QPointF offset;
    double scale = 1;
    double rotation = 0;
    // The fit, from the pixel size of the layer set (the artwork's for white ink and knife line).
    bool fitHeight = false;
    // Paint the full-size picture (captures) instead of the display copy (screens).
    bool full = false;

    bool present() const { return !picture.image.isNull(); }
    const QImage& source() const {
        return full || picture.display.isNull() ? picture.image : picture.display;
    }
};

// The transform and the laid-out rectangle (centred on the origin) of a placed picture.
QTransform designPlacement(QSizeF canvas, const PlacedPicture& placed);
QRectF designLaidOut(QSizeF canvas, const PlacedPicture& placed);

// The product assets a scene needs, decoded.
struct DesignAssets {
    QImage lineMask;
    QImage bleedingLine;
    QImage previewMask;
    QImage base;
    QImage background;
    QImage topLight;
    QImage edgeCovering;
    QImage edgeMask;
    QImage edgeShadow;
    QImage craft;
    // The craft as a film over the artwork.
    QImage craftFilm;
    QImage transparentGrid;
};

// The asset paths of a product, as the design state derives them.
struct DesignAssetPaths {
    QString shape;
    QString lineMask;
    QString bleedingLine;
    QString previewMask;
    QString base;
    QString background;
    QString topLight;
    QString edgeCovering;
    QString edgeMask;
    QString edgeShadow;
    QString craft;
};

// Loads the product's assets (kept for the process, any thread); a missing asset gets a stand-in
// of its role drawn for the product's proportions.
DesignAssets loadDesignAssets(const DesignAssetPaths& paths, double aspectRatio);

// What the preview composite shows besides the layers.
struct DesignPreviewFlags {
    bool isBase = false;
    bool isFlashBottom = false;
    bool isFilmCovering = false;
    bool isMatt = false;
    bool isEdge = false;
    double opacity = 0;
};

// Paints `content`, then keeps it by `mask` (fit contain over the canvas) with the operator, in a
// layer of its own, and draws the result at `opacity`.
void paintKeptBy(QPainter& p, QSizeF canvas, const QImage& mask, QPainter::CompositionMode mode,
                 const std::function<void(QPainter&)>& content, double opacity = 1);

// The transformed image, the masked pair (the picture where `mask` is opaque) and the frame.
void paintGeneralImage(QPainter& p, QSizeF canvas, const PlacedPicture& placed);
void paintGeneralImageMask(QPainter& p, QSizeF canvas, const PlacedPicture& placed,
                           const DesignPicture& mask);
void paintGeneralImageFrame(QPainter& p, QSizeF canvas, const PlacedPicture& placed, const QColor& color);

// A layer in the print area: the picture (over `underlay`, stretched, when given) with the bleed
// line over it, both kept by the line mask. Transparent outside the line mask.
void paintPrintArea(QPainter& p, QSizeF canvas, const PlacedPicture& placed, const DesignAssets& assets,
                    const QImage& underlay = {});

// The nine-entry product preview in a box: the preview background (cover), and at 0.8 of the box
// about its centre the product's stack.
struct DesignPreviewScene {
    double aspectRatio = 1;
    DesignAssets assets;
    DesignPreviewFlags flags;
    PlacedPicture artwork;
    std::optional<DesignPicture> whiteInk;
    PlacedPicture background;
};
void paintPreviewComposite(QPainter& p, QSizeF box, const DesignPreviewScene& scene);

// Paints `paint` over a canvas of `canvas` logical size in bands of rows, each a clip of its own
// within the painter's clip. The raster engine hands a fill of about a hundred device rows or more
// to Qt's own thread pool and waits for it: on the UI thread a drag's frame then waited for that
// pool behind the workers, and on a worker a long job spread over every processor the pool has,
// past its ProcessorShare, and took the UI thread's processor. A band's fills stay on the thread
// that paints it.
void paintInBands(QPainter& p, QSizeF canvas, const std::function<void(QPainter&)>& paint);

// Paints onto a transparent premultiplied image at pixel ratio 2 and encodes it as PNG with its
// alpha channel; empty bytes for an empty size.
QImage renderDesignImage(QSizeF logical, const std::function<void(QPainter&)>& paint, double ratio = 2);
QByteArray encodeDesignPng(const QImage& image);

QRectF designContainRect(QSizeF image, QRectF box);
QRectF designCoverRect(QSizeF image, QRectF box);

} // namespace kavri
