#pragma once
// The pieces the design tools' screens are made of: the white working canvas that paints a scene
// and takes drags, pinches and Ctrl+wheel zooms, the upload area, icons by asset path and the
// pill buttons of the bottom bars.
#include <QAbstractButton>
#include <QPushButton>
#include <QWidget>
#include <functional>

namespace kavri {

// A screen of one step; refresh() takes the controller's state again without rebuilding.
class DesignScreen : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    virtual void refresh() {}
};

// A white box of the product's proportions, centred in the widget with side margins; the scene is
// painted in its coordinates (logical pixels, the box's top left at the origin).
class DesignCanvas final : public QWidget {
    Q_OBJECT
public:
    using Paint = std::function<void(QPainter& p, QSizeF box)>;
    explicit DesignCanvas(double aspectRatio, Paint paint, QWidget* parent = nullptr);

    // Gestures: a drag or pinch starts with its focal point, updates with the focal point and the
    // pinch's factor since its start (1 for a drag), and ends.
    std::function<void(QPointF focal)> onStart;
    std::function<void(QPointF focal, double factor)> onUpdate;
    std::function<void()> onEnd;
    // Ctrl+wheel: the factor one notch gives (1.1 up, 1 / 1.1 down), to multiply the scale by.
    std::function<void(double factor)> onZoomStep;
    std::function<void()> onTap;
    // The box's logical size whenever it changes.
    std::function<void(QSizeF box)> onBoxSize;

    QRectF box() const;
    void setAspectRatio(double aspectRatio);
    // At most this high (the sheet's preview keeps to the canvas the customer saw).
    void setMaximumBoxHeight(double height);
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {80, 80}; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    double _aspect;
    double _maxBoxHeight = 0;
    Paint _paint;
    bool _pressed = false;
    bool _moved = false;
    bool _pinching = false;
    QPointF _pressAt;
    double _nativeFactor = 1;
    QSizeF _reported;
};

// The square white area of an empty layer: an add mark, a title and hint lines; a tap picks.
class DesignUploadArea final : public QAbstractButton {
    Q_OBJECT
public:
    DesignUploadArea(QString title, QStringList hints, QString redHint = {}, QWidget* parent = nullptr);
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return width; }
    QSize sizeHint() const override { return {300, 300}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QStringList _hints;
    QString _redHint;
};

// An asset icon, or a drawn stand-in of its role where the asset is not there.
QPixmap designIcon(const QString& assetPath, int side, qreal ratio = 2);

// The bottom bars' buttons: filled (the main action) or outlined.
QPushButton* designPillButton(const QString& text, bool filled, QWidget* parent = nullptr);
// A flat text button ("保存", "重置", the clear links) in the given colour.
QPushButton* designTextButton(const QString& text, const QColor& color, int points = 14,
                              QWidget* parent = nullptr);
void setDesignTextButtonColor(QPushButton* button, const QColor& color, int points = 14);

// The size-mismatch card of the white-ink and knife-line panels.
void showDesignSizeMismatchDialog(QWidget* context, const QString& layerText);

} // namespace kavri
