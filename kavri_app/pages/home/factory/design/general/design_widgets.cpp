/*
 * Supplies the working canvas, upload area, icons, buttons and size-mismatch dialog of the design
 * screens. The canvas derives one box from its widget size, proportions and height cap; painting,
 * the tap test and the size reported to the owner all use that box. Drags, touch pinches and
 * trackpad zooms arrive at the same callbacks, onStart, onUpdate and onEnd, so the owner handles
 * them alike. The canvas stores no offset or scale of the scene: the owner keeps those and the
 * paint callback draws with them.
 */
#include "kavri_app/pages/home/factory/design/general/design_widgets.h"

#include "kavri_app/component/dialogs/dialog_kit.h"
#include "kavri_app/component/util/label.h"
#include "kavri_app/pages/home/factory/design/general/design_scene.h"
#include "kavri_app/theme/design_style.h"
#include "kavri_app/theme/dialog_theme.h"

#include <QFile>
#include <QGestureEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPinchGesture>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace kavri {

namespace {

// In logical pixels: a pointer that strays further than this from the press makes a drag, and its
// release no longer counts as a tap.
constexpr double kCanvasTapSlop = 4;
constexpr double kCanvasWheelStep = 1.1;

// Outlined buttons take the highlight colour for their text, filled ones for their background. The
// disabled rule sets fill, border and ink itself, so both kinds look the same once disabled.
QString pillSheet(bool filled) {
    const QString fill = filled ? design_style::highlight.name() : QStringLiteral("transparent");
    const QString ink = filled ? design_style::buttonInk.name() : design_style::highlight.name();
    return QString(QStringLiteral("QPushButton{background:") + fill + QStringLiteral(";color:") + ink +
                   QStringLiteral(";border:1px solid ") + design_style::highlight.name() +
                   QStringLiteral(";border-radius:18px;font-size:14px;padding:0 18px;}") +
                   QStringLiteral("QPushButton:disabled{background:") + design_style::dim.name() +
                   QStringLiteral(";border-color:") + design_style::dim.name() + QStringLiteral(";color:") +
                   design_style::buttonInk.name() + QStringLiteral(";}"));
}

} // namespace

DesignCanvas::DesignCanvas(double aspectRatio, Paint paint, QWidget* parent)
    : QWidget(parent), _aspect(aspectRatio > 0 ? aspectRatio : 1), _paint(std::move(paint)) {
    setObjectName(QStringLiteral("designCanvas"));
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Without this flag in the policy a layout would not ask heightForWidth(), and the canvas
    // would get a height unrelated to the product's proportions.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    grabGesture(Qt::PinchGesture);
    setAttribute(Qt::WA_AcceptTouchEvents);
}

void DesignCanvas::setAspectRatio(double aspectRatio) {
    // Zero, negative and NaN ratios all fail the comparison and become 1, which keeps the
    // divisions by _aspect in box() and heightForWidth() valid. The geometry update is needed as
    // well as the repaint because the preferred height depends on the ratio.
    _aspect = aspectRatio > 0 ? aspectRatio : 1;
    updateGeometry();
    update();
}

// Zero or less means no cap. The cap limits the box, not the widget, so a taller widget keeps its
// height and centres a smaller box.
void DesignCanvas::setMaximumBoxHeight(double height) {
    _maxBoxHeight = height;
    updateGeometry();
    update();
}

// Fits the box to the width first, then to the height, then to the cap, and each later step
// recomputes the width to keep the ratio. With an inner area of 340 × 300, a ratio of 1.5 gives
// 340 × 226 after flooring; a ratio of 0.5 would need 680 of height, so it becomes 150 × 300, and
// a cap of 200 makes that 100 × 200. A widget with no room inside its margins gives an empty box,
// which paintEvent() leaves unpainted.
QRectF DesignCanvas::box() const {
    const QRectF area = QRectF(rect()).adjusted(design_style::sideMargin, 0, -design_style::sideMargin, 0);
    if (area.width() <= 0 || area.height() <= 0)
        return {};
    double w = area.width();
    double h = w / _aspect;
    if (h > area.height()) {
        h = area.height();
        w = h * _aspect;
    }
    if (_maxBoxHeight > 0 && h > _maxBoxHeight) {
        h = _maxBoxHeight;
        w = h * _aspect;
    }
    // Whole logical pixels, so a capture at pixel ratio 2 has an even size.
    w = std::floor(w);
    h = std::floor(h);
    return {std::round(area.center().x() - w / 2), std::round(area.center().y() - h / 2), w, h};
}

// Follows the same width and cap rules as box(). Rounding up matters: a height rounded down could
// make box() fit to height and lose a pixel of width.
int DesignCanvas::heightForWidth(int width) const {
    const double inner = std::max(0, width - 2 * design_style::sideMargin);
    double h = inner / _aspect;
    if (_maxBoxHeight > 0)
        h = std::min(h, _maxBoxHeight);
    return int(std::ceil(h));
}

QSize DesignCanvas::sizeHint() const {
    return {360, heightForWidth(360)};
}

void DesignCanvas::paintEvent(QPaintEvent*) {
    const QRectF b = box();
    if (b.isEmpty())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The background is filled before the callback is checked, so a canvas without a painter still
    // shows its empty box.
    p.fillRect(b, design_style::canvas);
    // Moves the origin to the box's corner and clips to the box, so the scene can be painted in
    // box coordinates and a picture dragged past the edge does not spill into the margins.
    p.translate(b.topLeft());
    p.setClipRect(QRectF(QPointF(0, 0), b.size()));
    if (!_paint)
        return;
    // In bands of rows: while the design's workers keep the processors busy a frame waited for
    // the raster engine's helper threads many times over.
    const Paint paint = _paint;
    paintInBands(p, b.size(), [&](QPainter& bp) { paint(bp, b.size()); });
}

void DesignCanvas::resizeEvent(QResizeEvent*) {
    const QSizeF size = box().size();
    // A resize that only moves the box, such as a widget growing taller while the width sets the
    // size, is not reported again. _reported is updated before the callback runs, so a nested
    // resize compares with the new size.
    if (size != _reported) {
        _reported = size;
        if (onBoxSize)
            onBoxSize(size);
    }
}

// Handles touch pinches and trackpad gestures here because neither has an event handler of its own
// in QWidget; everything else goes on to the base class, which dispatches the mouse, wheel and
// paint handlers.
bool DesignCanvas::event(QEvent* e) {
    if (e->type() == QEvent::Gesture) {
        auto* ge = static_cast<QGestureEvent*>(e);
        if (auto* pinch = static_cast<QPinchGesture*>(ge->gesture(Qt::PinchGesture))) {
            const QPointF focal = mapFromGlobal(pinch->centerPoint());
            if (pinch->state() == Qt::GestureStarted) {
                _pinching = true;
                // The first finger of a pinch may already have started a drag. Dropping the press
                // stops its later moves and release from reaching the callbacks, and onStart is
                // called afresh with the pinch's focal point.
                _pressed = false;
                if (onStart)
                    onStart(focal);
            } else if (pinch->state() == Qt::GestureUpdated) {
                if (onUpdate)
                    onUpdate(focal, pinch->totalScaleFactor());
            } else {
                // Finished and cancelled pinches both come here, so an interrupted pinch also
                // releases _pinching and lets mouse presses through again.
                _pinching = false;
                if (onEnd)
                    onEnd();
            }
            ge->accept(pinch);
            return true;
        }
    }
    if (e->type() == QEvent::NativeGesture) {
        auto* ne = static_cast<QNativeGestureEvent*>(e);
        const QPointF focal = ne->position();
        switch (ne->gestureType()) {
        case Qt::BeginNativeGesture:
            _nativeFactor = 1;
            if (onStart)
                onStart(focal);
            return true;
        case Qt::ZoomNativeGesture:
            // Each native zoom event carries only its own change, while onUpdate expects the
            // factor since the start, so the changes are multiplied up: two events of 0.1 give 1.1
            // and then 1.21. The begin event resets the product to 1.
            _nativeFactor *= 1 + ne->value();
            if (onUpdate)
                onUpdate(focal, _nativeFactor);
            return true;
        case Qt::EndNativeGesture:
            if (onEnd)
                onEnd();
            return true;
        default:
            break;
        }
    }
    return QWidget::event(e);
}

void DesignCanvas::mousePressEvent(QMouseEvent* e) {
    // While a pinch is running, mouse events made from its touches must not start a second drag.
    if (e->button() != Qt::LeftButton || _pinching)
        return;
    _pressed = true;
    _moved = false;
    _pressAt = e->position();
    if (onStart)
        onStart(e->position());
}

void DesignCanvas::mouseMoveEvent(QMouseEvent* e) {
    if (!_pressed)
        return;
    // Once set, _moved stays set until the next press, so dragging away and back to the start is
    // not a tap. Moves within the slop are still passed to onUpdate, and the drag follows the
    // pointer from the first pixel.
    if (QLineF(_pressAt, e->position()).length() > kCanvasTapSlop)
        _moved = true;
    if (onUpdate)
        onUpdate(e->position(), 1);
}

void DesignCanvas::mouseReleaseEvent(QMouseEvent* e) {
    if (!_pressed || e->button() != Qt::LeftButton)
        return;
    _pressed = false;
    if (onEnd)
        onEnd();
    // The tap comes after onEnd, so the owner has closed the drag by the time it reacts. A drag
    // may begin in the side margin, but a tap counts only inside the box.
    if (!_moved && onTap && box().contains(e->position()))
        onTap();
}

void DesignCanvas::wheelEvent(QWheelEvent* e) {
    // Without Ctrl or a zoom callback the event goes to QWidget, which ignores it, so a
    // surrounding scroll area can still scroll.
    if (!(e->modifiers() & Qt::ControlModifier) || !onZoomStep) {
        QWidget::wheelEvent(e);
        return;
    }
    // A wheel notch is 120 units. The power makes partial and multiple notches consistent: 240
    // units give 1.1² = 1.21, and 60 up followed by 60 down returns to the same scale.
    const double notches = e->angleDelta().y() / 120.0;
    if (notches != 0)
        onZoomStep(std::pow(kCanvasWheelStep, notches));
    e->accept();
}

// The title is kept as the button's own text and drawn by paintEvent(); clicks come from
// QAbstractButton.
DesignUploadArea::DesignUploadArea(QString title, QStringList hints, QString redHint, QWidget* parent)
    : QAbstractButton(parent), _hints(std::move(hints)), _redHint(std::move(redHint)) {
    setText(std::move(title));
    setObjectName(QStringLiteral("designUploadArea"));
    setCursor(Qt::PointingHandCursor);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void DesignUploadArea::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The largest square that fits between the side margins and within the height. The add mark is
    // placed in proportion to it: a side of 300 gives a mark of 48 centred 108 below the top, with
    // the title starting at 156 and the hints at 184.
    const double side = std::min(width() - 2.0 * design_style::sideMargin, double(height()));
    if (side <= 0)
        return;
    const QRectF square((width() - side) / 2, (height() - side) / 2, side, side);
    p.fillRect(square, design_style::canvas);
    const double mark = std::max(24.0, side * 0.16);
    const QPointF c(square.center().x(), square.top() + side * 0.36);
    p.setPen(QPen(design_style::dim, std::max(2.0, mark / 12), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(c.x() - mark / 2, c.y()), QPointF(c.x() + mark / 2, c.y()));
    p.drawLine(QPointF(c.x(), c.y() - mark / 2), QPointF(c.x(), c.y() + mark / 2));
    double y = c.y() + mark;
    QFont f = font();
    f.setPixelSize(16);
    p.setFont(f);
    p.setPen(design_style::ink());
    p.drawText(QRectF(square.left() + 8, y, side - 16, 24), Qt::AlignCenter, text());
    y += 28;
    f.setPixelSize(12);
    p.setFont(f);
    p.setPen(design_style::muted());
    for (const QString& hint : _hints) {
        const QRectF line(square.left() + 12, y, side - 24, 40);
        // The wrapped height is measured so that a hint of two lines pushes the next one down
        // instead of being overprinted.
        const QRectF used = p.boundingRect(line, Qt::AlignHCenter | Qt::TextWordWrap, hint);
        p.drawText(line, Qt::AlignHCenter | Qt::TextWordWrap, hint);
        y += used.height() + 4;
    }
    if (!_redHint.isEmpty()) {
        p.setPen(design_style::note);
        p.drawText(QRectF(square.left() + 12, y, side - 24, square.bottom() - y),
                   Qt::AlignHCenter | Qt::TextWordWrap, _redHint);
    }
}

QPixmap designIcon(const QString& assetPath, int side, qreal ratio) {
    // The pixmap has side × ratio device pixels, but setting its ratio lets the drawing below use
    // logical units: side 24 at ratio 2 gives 48 × 48 pixels. It must be cleared, as a new
    // pixmap's contents are undefined.
    QPixmap out(int(side * ratio), int(side * ratio));
    out.setDevicePixelRatio(ratio);
    out.fill(Qt::transparent);
    QPainter p(&out);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QString resource = QStringLiteral(":/") + assetPath;
    if (QFile::exists(resource)) {
        p.drawImage(QRectF(0, 0, side, side), QImage(resource));
        return out;
    }
    // Stand-ins by role: a tick for success, an arrow out of a box for exit, a frame for the rest.
    const QRectF r(side * 0.12, side * 0.12, side * 0.76, side * 0.76);
    // The tests look for words anywhere in the path and the first match wins, so their order
    // decides for a path that holds two of them.
    if (assetPath.contains(QStringLiteral("success"))) {
        p.setPen(Qt::NoPen);
        p.setBrush(design_style::success);
        p.drawEllipse(r);
        p.setPen(QPen(design_style::buttonInk, side / 10.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(side * 0.3, side * 0.52), QPointF(side * 0.45, side * 0.66),
                                  QPointF(side * 0.7, side * 0.38)}));
        return out;
    }
    p.setPen(
        QPen(design_style::ink(), std::max(1.5, side / 14.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (assetPath.contains(QStringLiteral("exit"))) {
        p.drawPolyline(QPolygonF({QPointF(r.center().x(), r.top()), r.topLeft(), r.bottomLeft(),
                                  QPointF(r.center().x(), r.bottom())}));
        p.drawLine(QPointF(r.left() + r.width() * 0.35, r.center().y()), QPointF(r.right(), r.center().y()));
        p.drawPolyline(QPolygonF({QPointF(r.right() - r.width() * 0.2, r.center().y() - r.height() * 0.2),
                                  QPointF(r.right(), r.center().y()),
                                  QPointF(r.right() - r.width() * 0.2, r.center().y() + r.height() * 0.2)}));
        return out;
    }
    p.drawRoundedRect(r, side * 0.12, side * 0.12);
    if (assetPath.contains(QStringLiteral("picture"))) {
        p.drawPolyline(QPolygonF({QPointF(r.left(), r.bottom() - r.height() * 0.2),
                                  QPointF(r.left() + r.width() * 0.4, r.center().y()),
                                  QPointF(r.right(), r.bottom() - r.height() * 0.1)}));
    } else if (assetPath.contains(QStringLiteral("white_ink"))) {
        // The brush is set only after the frame is drawn, so the frame stays an outline and just
        // the dot is filled.
        p.setBrush(design_style::ink());
        p.drawEllipse(QRectF(r.center().x() - r.width() * 0.2, r.center().y() - r.height() * 0.2,
                             r.width() * 0.4, r.height() * 0.4));
    } else if (assetPath.contains(QStringLiteral("knife"))) {
        QPen dashed = p.pen();
        dashed.setStyle(Qt::DashLine);
        p.setPen(dashed);
        p.drawEllipse(r.adjusted(r.width() * 0.18, r.height() * 0.18, -r.width() * 0.18, -r.height() * 0.18));
    } else {
        p.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
        p.drawLine(QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.bottom()));
    }
    return out;
}

// The minimum height of 36 is twice the sheet's corner radius of 18, which makes the ends half
// circles; change the two together.
QPushButton* designPillButton(const QString& text, bool filled, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setCursor(Qt::PointingHandCursor);
    b->setMinimumHeight(36);
    b->setStyleSheet(pillSheet(filled));
    return b;
}

// Replaces the button's whole style sheet, so it can be called again to recolour. The size is
// applied in pixels, and the colour is written with its alpha so translucent colours survive.
void setDesignTextButtonColor(QPushButton* button, const QColor& color, int points) {
    button->setStyleSheet(QString(QStringLiteral("QPushButton{background:transparent;border:none;color:") +
                                  color.name(QColor::HexArgb) + QStringLiteral(";font-size:") +
                                  QString::number(points) + QStringLiteral("px;padding:4px 6px;}")));
}

QPushButton* designTextButton(const QString& text, const QColor& color, int points, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setCursor(Qt::PointingHandCursor);
    b->setFlat(true);
    setDesignTextButtonColor(b, color, points);
    return b;
}

// The layer's name is captured by value, so the builder does not depend on the caller's string.
// The name is escaped because the label reads rich text, where a "<" in it would be taken as
// markup.
void showDesignSizeMismatchDialog(QWidget* context, const QString& layerText) {
    showDialogFor(context, [layerText](PanelClose close) -> QWidget* {
        auto* card = new DialogSurface(design_style::canvas, 12, 12);
        card->setObjectName(QStringLiteral("designSizeMismatch"));
        auto* column = new QVBoxLayout(card);
        column->setContentsMargins(24, 24, 24, 20);
        column->setSpacing(18);
        auto* message = new Label;
        message->setObjectName(QStringLiteral("designSizeMismatchText"));
        message->setTextFormat(Qt::RichText);
        message->setAlignment(Qt::AlignCenter);
        message->setText(QString(QStringLiteral("<b>") + layerText.toHtmlEscaped() +
                                 QStringLiteral("</b><b style=\"color:") + design_style::note.name() +
                                 QStringLiteral("\">尺寸不符</b>")));
        QFont f = message->font();
        f.setPixelSize(16);
        message->setFont(f);
        column->addWidget(message);
        auto* fix = new QPushButton(QStringLiteral("去修改"));
        fix->setObjectName(QStringLiteral("designSizeMismatchFix"));
        fix->setCursor(Qt::PointingHandCursor);
        fix->setMinimumHeight(38);
        fix->setStyleSheet(QString(QStringLiteral("QPushButton{background:") +
                                   design_style::darkButton.name() + QStringLiteral(";color:") +
                                   design_style::buttonInk.name() +
                                   QStringLiteral(";border:none;border-radius:19px;font-size:14px;}")));
        // The card is the connection's context, so the handler goes away with it.
        QObject::connect(fix, &QPushButton::clicked, card, [close] {
            if (close)
                close();
        });
        column->addWidget(fix);
        return desktopDialogWidthCap(card);
    });
}

} // namespace kavri

#include "moc_design_widgets.cpp"
