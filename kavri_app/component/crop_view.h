#pragma once
// The crop editor both croppers share: the picture (upright by its orientation tag) fitted
// inside the view with a 20 px inset, a frame over it that a drag near its corners or edges
// (within 20 px) resizes, a drag inside it pans the picture, the wheel zooms up to 5x. The
// frame keeps the ratio it is given, or is free. The answer is the frame in the picture's
// own pixels.
#include <QAbstractButton>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QWidget>
#include <optional>

namespace kavri {

class CropView final : public QWidget {
    Q_OBJECT
public:
    static constexpr double kInset = 20;
    static constexpr double kGrabDistance = 20;
    static constexpr double kMaxZoom = 5;
    static constexpr double kMinFrame = 24;

    explicit CropView(QWidget* parent = nullptr);

    // The raw bytes are kept as given, for the crop itself.
    void setImageBytes(QByteArray bytes);
    const QByteArray& rawBytes() const { return _bytes; }
    bool hasImage() const { return !_image.isNull(); }
    QSize imageSize() const { return _image.size(); }

    // Width divided by height, or none for a free frame. The frame becomes the largest of that
    // ratio inside the picture's shown part, centred.
    void setRatio(std::optional<double> ratio);
    std::optional<double> ratio() const { return _ratio; }
    void setFrameColour(QColor colour);

    QRectF frameRect() const { return _frame; }
    QRectF imageRect() const { return _imageRect; }
    double zoom() const { return _zoom; }
    // The frame in the picture's pixels, inside the picture.
    QRectF cropRect() const;
    // False while the frame covers the whole picture.
    bool needsCrop() const;

    // What the gestures do, callable by tests.
    void dragFrom(QPointF from, QPointF to);
    void zoomAt(double zoom, QPointF anchor);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    enum Edge { None = 0, Left = 1, Right = 2, Top = 4, Bottom = 8, Inside = 16 };
    int edgeAt(QPointF pos) const;
    void layoutImage();
    void resetFrame();
    void moveEdges(int edges, QPointF delta);
    void panBy(QPointF delta);
    QRectF bounds() const; // where the frame may lie: the shown picture inside the inset

    QByteArray _bytes;
    QImage _image;
    std::optional<double> _ratio;
    QColor _frameColour;
    double _zoom = 1;
    QRectF _imageRect;
    QRectF _frame;
    int _dragEdges = None;
    QPointF _lastPos;
};

// The croppers' white line icons, drawn: a check, a cross.
class CropperGlyphButton final : public QAbstractButton {
    Q_OBJECT
public:
    enum class Glyph { check, close };
    CropperGlyphButton(Glyph glyph, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {40, 40}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Glyph _glyph;
};

} // namespace kavri
