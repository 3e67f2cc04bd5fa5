#pragma once
// A box that paints one picture (still or animated) with a box fit, optionally clipped to
// rounded corners. The network image view and the placeholders are built on it.
#include "kavri_app/theme/theme_carry.h"
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <memory>

class QBuffer;
class QMovie;

namespace kavri {

enum class ImageFit { cover, contain, fill, fitWidth, fitHeight, none, scaleDown };
enum class FilterQuality { none, low, medium, high };

struct CornerRadii {
    qreal topLeft = 0, topRight = 0, bottomRight = 0, bottomLeft = 0;
    static CornerRadii all(qreal r) { return {r, r, r, r}; }
    static CornerRadii top(qreal r) { return {r, r, 0, 0}; }
    bool isZero() const { return topLeft <= 0 && topRight <= 0 && bottomRight <= 0 && bottomLeft <= 0; }
};

// Where a picture of imageSize lands in box under fit, and which part of it is shown.
struct FitResult {
    QRectF source;
    QRectF target;
};
FitResult applyFit(ImageFit fit, QSizeF imageSize, const QRectF& box);

class ImageBox : public QWidget, public ThemeCarried {
    Q_OBJECT
public:
    void carryTheme(const ThemeCarry& carry) override { _fill = carry.background(_fill); }
    explicit ImageBox(QWidget* parent = nullptr);
    ~ImageBox() override;

    void setFit(ImageFit fit);
    void setRadii(CornerRadii radii);
    void setFilterQuality(FilterQuality q);
    void setFill(const QColor& color); // painted below the picture, inside the clip
    void setImage(const QImage& image);
    void setAsset(const QString& path); // ":/assets/..." still or animated
    // Decodes a still asset off the UI thread and keeps it for the process: a box that shows it
    // later (the default avatar of a tab's first frame) takes the kept picture instead of reading
    // and decoding the file in its own turn.
    static void prepareAsset(const QString& path);
    void setAnimation(const QByteArray& encoded); // GIF or WebP data, played in a loop
    void clearPicture();

    ImageFit fit() const { return _fit; }
    CornerRadii radii() const { return _radii; }
    const QImage& currentImage() const { return _image; }
    bool isAnimating() const { return _movie != nullptr; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Drawn above the picture and inside the clip (the broken-picture glyph of the error box).
    virtual void paintOverlay(QPainter& p, const QRectF& box) {}
    QPainterPath clipPath() const;

private:
    void startMovie(std::unique_ptr<QBuffer> buffer);
    void stopMovie();

    ImageFit _fit = ImageFit::cover;
    CornerRadii _radii;
    FilterQuality _quality = FilterQuality::low;
    QColor _fill;
    QImage _image;
    QPixmap _scaled; // the picture at the box's device size, made once per size
    QRectF _scaledTarget;
    QMovie* _movie = nullptr;
    std::unique_ptr<QBuffer> _movieData;
};

} // namespace kavri
