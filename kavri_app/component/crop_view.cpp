/*
 * Lets the user choose a part of a picture with a frame, by dragging and by the wheel. Two
 * rectangles in view coordinates carry the state: _imageRect is where the zoomed picture lies,
 * _frame is the chosen part, and cropRect maps the second through the first into picture pixels.
 * layoutImage must run before resetFrame, because the frame's limits come from _imageRect. Mouse
 * handlers and dragFrom share the same path: edgeAt names what was grabbed, then panBy moves the
 * picture or moveEdges the frame.
 */
#include "kavri_app/component/crop_view.h"

#include "kavri_app/theme/viewer_theme.h"

#include <QBuffer>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace kavri {

namespace {

constexpr double kCornerLength = 30;
constexpr double kCornerWidth = 5;
constexpr double kLineWidth = 0.6;

// Tries the full width first and falls back to the full height. A 300x200 box with ratio 1 gives
// 300x300, too tall, so the result is 200x200, centred. A ratio of zero, below zero or NaN returns
// the box itself.
QRectF largestOfRatio(const QRectF& box, double ratio) {
    if (box.isEmpty() || !(ratio > 0))
        return box;
    QSizeF size(box.width(), box.width() / ratio);
    if (size.height() > box.height())
        size = QSizeF(box.height() * ratio, box.height());
    QRectF r(QPointF(), size);
    r.moveCenter(box.center());
    return r;
}

} // namespace

CropView::CropView(QWidget* parent) : QWidget(parent), _frameColour(viewer::cropFrame()) {
    setObjectName(QStringLiteral("cropView"));
    // Without tracking, moves arrive only while a button is held, and the hover cursor would not
    // change.
    setMouseTracking(true);
    setMinimumSize(120, 120);
}

void CropView::setImageBytes(QByteArray bytes) {
    _bytes = std::move(bytes);
    QBuffer buffer(&_bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true); // shown, and cut, upright
    // Bytes that cannot be decoded give a null image; layoutImage then empties _imageRect and
    // cropRect answers with an empty rectangle.
    _image = reader.read();
    // Reset before the layout, which multiplies the fitted size by it.
    _zoom = 1;
    layoutImage();
    resetFrame();
    update();
}

// The old frame is dropped, while zoom and pan stay as they are.
void CropView::setRatio(std::optional<double> ratio) {
    _ratio = ratio;
    resetFrame();
    update();
}

void CropView::setFrameColour(QColor colour) {
    _frameColour = colour;
    update();
}

// At zoom 1 the picture is the limit, further in the inset box is. In a 440x340 view the box is
// 400x300: a picture shown at 400x200 limits the frame to itself, at 800x400 the box does.
QRectF CropView::bounds() const {
    return _imageRect.intersected(QRectF(rect()).adjusted(kInset, kInset, -kInset, -kInset));
}

// Fits the picture into the inset box, small ones enlarged, then applies the zoom. 1000x500 in a
// 400x300 box becomes 400x200, or 800x400 at zoom 2. It centres the result, so a pan is lost.
void CropView::layoutImage() {
    if (_image.isNull()) {
        _imageRect = {};
        return;
    }
    const QRectF box = QRectF(rect()).adjusted(kInset, kInset, -kInset, -kInset);
    QSizeF fitted = QSizeF(_image.size()).scaled(box.size(), Qt::KeepAspectRatio) * _zoom;
    QRectF r(QPointF(), fitted);
    r.moveCenter(box.center());
    _imageRect = r;
}

void CropView::resetFrame() {
    const QRectF area = bounds();
    _frame = _ratio ? largestOfRatio(area, *_ratio) : area;
}

// With 1000x500 shown as 400x200 at (20, 70), the scale is 2.5, so a 200x100 frame at (60, 90)
// gives 500x250 at (100, 50). The values are not rounded to whole pixels.
QRectF CropView::cropRect() const {
    if (_image.isNull() || _imageRect.isEmpty())
        return {};
    const double sx = _image.width() / _imageRect.width();
    const double sy = _image.height() / _imageRect.height();
    QRectF r((_frame.left() - _imageRect.left()) * sx, (_frame.top() - _imageRect.top()) * sy,
             _frame.width() * sx, _frame.height() * sy);
    return r.intersected(QRectF(QPointF(), QSizeF(_image.size())));
}

bool CropView::needsCrop() const {
    const QRectF r = cropRect();
    if (r.isEmpty())
        return false;
    // Half a pixel of slack keeps floating-point error in the scaling from counting as a crop.
    return std::abs(r.left()) > 0.5 || std::abs(r.top()) > 0.5 ||
           std::abs(r.width() - _image.width()) > 0.5 || std::abs(r.height() - _image.height()) > 0.5;
}

// Returns edge bits that can be combined: near the left and the top gives Left | Top, which is 5.
// Left is tested before right and top before bottom, so in a frame too small to tell them apart
// the first one wins.
int CropView::edgeAt(QPointF pos) const {
    if (_frame.isEmpty())
        return None;
    int edges = None;
    // Needed because the tests below measure one axis at a time: a point far under the frame but
    // in line with its left side would otherwise count as Left.
    const QRectF grab = _frame.adjusted(-kGrabDistance, -kGrabDistance, kGrabDistance, kGrabDistance);
    if (!grab.contains(pos))
        return None;
    if (std::abs(pos.x() - _frame.left()) <= kGrabDistance)
        edges |= Left;
    else if (std::abs(pos.x() - _frame.right()) <= kGrabDistance)
        edges |= Right;
    if (std::abs(pos.y() - _frame.top()) <= kGrabDistance)
        edges |= Top;
    else if (std::abs(pos.y() - _frame.bottom()) <= kGrabDistance)
        edges |= Bottom;
    if (edges == None && _frame.contains(pos))
        edges = Inside;
    return edges;
}

// Each dragged side stops at the bounds on one hand and kMinFrame short of the opposite side on
// the other.
void CropView::moveEdges(int edges, QPointF delta) {
    const QRectF area = bounds();
    QRectF f = _frame;
    if (edges & Left)
        f.setLeft(std::clamp(f.left() + delta.x(), area.left(), f.right() - kMinFrame));
    if (edges & Right)
        f.setRight(std::clamp(f.right() + delta.x(), f.left() + kMinFrame, area.right()));
    if (edges & Top)
        f.setTop(std::clamp(f.top() + delta.y(), area.top(), f.bottom() - kMinFrame));
    if (edges & Bottom)
        f.setBottom(std::clamp(f.bottom() + delta.y(), f.top() + kMinFrame, area.bottom()));
    if (_ratio) {
        // A fixed frame follows the dragged side and stays anchored at the opposite corner.
        const bool horizontal = (edges & (Left | Right)) != 0;
        // Width leads whenever a left or right side is held, corners included; height leads for
        // top or bottom alone. At ratio 2, pulling the right side of a 200x100 frame by 40 gives
        // 240x120.
        QSizeF size =
            horizontal ? QSizeF(f.width(), f.width() / *_ratio) : QSizeF(f.height() * *_ratio, f.height());
        const QPointF anchor((edges & Left) ? _frame.right() : _frame.left(),
                             (edges & Top) ? _frame.bottom() : _frame.top());
        const double roomX = (edges & Left) ? anchor.x() - area.left() : area.right() - anchor.x();
        const double roomY = (edges & Top) ? anchor.y() - area.top() : area.bottom() - anchor.y();
        // The side that follows was not clamped above and may leave the bounds, so both shrink
        // together: 240x120 with room for 300x110 becomes 220x110.
        if (size.width() > roomX || size.height() > roomY)
            size.scale(QSizeF(roomX, roomY), Qt::KeepAspectRatio);
        f = QRectF(QPointF((edges & Left) ? anchor.x() - size.width() : anchor.x(),
                           (edges & Top) ? anchor.y() - size.height() : anchor.y()),
                   size);
    }
    _frame = f;
}

// Each test pulls back a picture side that has moved inside the frame. This relies on the picture
// being at least as large as the frame.
void CropView::panBy(QPointF delta) {
    // The picture moves under the frame but always covers it.
    QRectF r = _imageRect.translated(delta);
    if (r.left() > _frame.left())
        r.moveLeft(_frame.left());
    if (r.right() < _frame.right())
        r.moveRight(_frame.right());
    if (r.top() > _frame.top())
        r.moveTop(_frame.top());
    if (r.bottom() < _frame.bottom())
        r.moveBottom(_frame.bottom());
    _imageRect = r;
}

// Performs a whole drag in one step; the grabbed part is decided by the start point alone.
void CropView::dragFrom(QPointF from, QPointF to) {
    const int edges = edgeAt(from);
    if (edges == Inside)
        panBy(to - from);
    else if (edges != None)
        moveEdges(edges, to - from);
    update();
}

void CropView::zoomAt(double zoom, QPointF anchor) {
    if (_image.isNull())
        return;
    zoom = std::clamp(zoom, 1.0, kMaxZoom);
    // Taken after the clamp, so at a limit the factor is 1 and the picture stays put.
    const double factor = zoom / _zoom;
    _zoom = zoom;
    // Keeps the picture point under the anchor in place. With the anchor at x 200, the left side
    // at 100 and factor 2, the left side moves to 0: the distance to the anchor doubles from 100
    // to 200.
    QRectF r(anchor + (_imageRect.topLeft() - anchor) * factor, _imageRect.size() * factor);
    _imageRect = r;
    // The clamp returns exactly 1 at the lower limit, so the comparison is reliable. The picture
    // is centred again and the frame trimmed to what it now covers.
    if (_zoom == 1) {
        layoutImage();
        _frame = _frame.intersected(bounds());
    }
    // A zero pan moves nothing by itself but runs the cover checks, as zooming out can pull a
    // picture side inside the frame.
    panBy({});
    update();
}

// A new size keeps the zoom but gives up the pan and the user's frame.
void CropView::resizeEvent(QResizeEvent*) {
    layoutImage();
    resetFrame();
}

void CropView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    // Decided once per press, so the drag keeps its side even when the pointer crosses another.
    _dragEdges = edgeAt(event->position());
    _lastPos = event->position();
}

void CropView::mouseMoveEvent(QMouseEvent* event) {
    // Also taken when the button is held but the press grabbed nothing.
    if (!(event->buttons() & Qt::LeftButton) || _dragEdges == None) {
        const int edges = edgeAt(event->position());
        setCursor(edges == Inside                                        ? Qt::OpenHandCursor
                  : (edges & (Left | Right)) && (edges & (Top | Bottom)) ? Qt::SizeAllCursor
                  : (edges & (Left | Right))                             ? Qt::SizeHorCursor
                  : (edges & (Top | Bottom))                             ? Qt::SizeVerCursor
                                                                         : Qt::ArrowCursor);
        return;
    }
    // Measured from the last move, not from the press, because the frame and picture already
    // contain the earlier steps.
    const QPointF delta = event->position() - _lastPos;
    _lastPos = event->position();
    if (_dragEdges == Inside)
        panBy(delta);
    else
        moveEdges(_dragEdges, delta);
    update();
}

void CropView::mouseReleaseEvent(QMouseEvent*) {
    _dragEdges = None;
}

void CropView::wheelEvent(QWheelEvent* event) {
    // A usual wheel notch is 120 units, so one notch up zooms by 1.15, two by about 1.32, and a
    // finer device sends fractions.
    const double steps = event->angleDelta().y() / 120.0;
    if (steps != 0)
        zoomAt(_zoom * std::pow(1.15, steps), event->position());
    event->accept();
}

void CropView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), viewer::background());
    if (_image.isNull())
        return;
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(_imageRect, _image);
    // The path's default odd-even fill leaves the overlap of the two rectangles empty, so the
    // shade covers only what lies outside the frame.
    QPainterPath shade;
    shade.addRect(QRectF(rect()));
    shade.addRect(_frame);
    p.fillPath(shade, viewer::cropShade());
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(_frameColour, kLineWidth));
    p.drawRect(_frame);
    // Thirds, as a guide.
    for (int i = 1; i < 3; ++i) {
        const double x = _frame.left() + _frame.width() * i / 3;
        const double y = _frame.top() + _frame.height() * i / 3;
        p.drawLine(QPointF(x, _frame.top()), QPointF(x, _frame.bottom()));
        p.drawLine(QPointF(_frame.left(), y), QPointF(_frame.right(), y));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(_frameColour);
    const QRectF f = _frame;
    // Capped at half a side, so the arms of neighbouring corners do not overlap along an edge: a
    // 24x24 frame gets arms of 12.
    const double l = std::min({kCornerLength, f.width() / 2, f.height() / 2});
    const double w = kCornerWidth;
    for (const QPointF corner : {f.topLeft(), f.topRight(), f.bottomLeft(), f.bottomRight()}) {
        // The signs make both arms point into the frame; going left or up gives a negative size,
        // which normalized() turns round before drawing.
        const double sx = corner.x() == f.left() ? 1 : -1;
        const double sy = corner.y() == f.top() ? 1 : -1;
        p.drawRect(QRectF(corner, corner + QPointF(sx * l, sy * w)).normalized());
        p.drawRect(QRectF(corner, corner + QPointF(sx * w, sy * l)).normalized());
    }
}

CropperGlyphButton::CropperGlyphButton(Glyph glyph, QWidget* parent)
    : QAbstractButton(parent), _glyph(glyph) {
    setObjectName(glyph == Glyph::check ? QStringLiteral("cropDone") : QStringLiteral("cropClose"));
    setCursor(Qt::PointingHandCursor);
    setFixedSize(sizeHint());
}

void CropperGlyphButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(viewer::editorText(), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The 40x40 button leaves a 16x16 field, where the check runs from (12, 20) through about (18,
    // 26) to (28, 14).
    const QRectF r = QRectF(rect()).adjusted(12, 12, -12, -12);
    if (_glyph == Glyph::check) {
        const QPointF points[] = {{r.left(), r.center().y()},
                                  {r.left() + r.width() * 0.38, r.bottom() - r.height() * 0.12},
                                  {r.right(), r.top() + r.height() * 0.12}};
        p.drawPolyline(points, 3);
    } else {
        p.drawLine(r.topLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomLeft());
    }
}

} // namespace kavri

#include "moc_crop_view.cpp"
