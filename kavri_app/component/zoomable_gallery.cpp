/*
 * Shows one picture of a numbered set at a time, with paging by drag or arrow keys and zooming by
 * wheel, pinch, keys or double click. Pages are loaded on demand through the provider:
 * ensureLoaded starts a fetch, whose result lands in _images or _failed and triggers a repaint.
 * Zoom changes go through zoomAt or resetZoom, which keep _zoom, _pan and _dragX consistent. At
 * zoom 1 a drag moves the page, above 1 it pans the picture. _generation ties each fetch to the
 * setPages call it belongs to.
 */
#include "kavri_app/component/zoomable_gallery.h"

#include "kavri_app/platform/scheduler.h"
#include "kavri_app/theme/viewer_theme.h"
#include "kavri_app/utils/image/background_worker.h"

#include <QContextMenuEvent>
#include <QGestureEvent>
#include <QGuiApplication>
#include <QImageReader>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPinchGesture>
#include <QStyleHints>
#include <QUrl>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace kavri {

namespace {
constexpr double kPageTurnShare = 0.2; // of the width, to turn a page by dragging
} // namespace

ZoomableGallery::ZoomableGallery(QWidget* parent) : QWidget(parent), _backdrop(viewer::background()) {
    setObjectName(QStringLiteral("zoomableGallery"));
    setFocusPolicy(Qt::StrongFocus);
    grabGesture(Qt::PinchGesture);
    _longPress.setSingleShot(true);
    _longPress.setInterval(kLongPressMs);
    connect(&_longPress, &QTimer::timeout, this, [this] {
        // Ends the press, so the release that follows is not taken as a page turn.
        _pressed = false;
        _dragX = 0;
        update();
        Q_EMIT longPressed();
    });
}

void ZoomableGallery::setPages(int count, Provider provider, int initialIndex) {
    // Fetches still running for the old pages see a different number when they finish and drop
    // their result. Without this an old picture could land under the same index of the new set.
    ++_generation;
    _count = std::max(0, count);
    _provider = std::move(provider);
    _images.clear();
    _loading.clear();
    _failed.clear();
    _index = _count == 0 ? 0 : std::clamp(initialIndex, 0, _count - 1);
    resetZoom();
    // The current page is requested before its neighbours. Indexes outside the set, as with an
    // empty one, are turned away by ensureLoaded.
    ensureLoaded(_index);
    ensureLoaded(_index + 1);
    ensureLoaded(_index - 1);
    update();
}

void ZoomableGallery::setCurrentIndex(int index) {
    if (_count == 0)
        return;
    // Callers may pass one step past either end: the clamp brings it back to the current page, and
    // the next check returns without resetting the zoom or emitting a signal.
    index = std::clamp(index, 0, _count - 1);
    if (index == _index)
        return;
    _index = index;
    resetZoom();
    ensureLoaded(_index);
    ensureLoaded(_index + 1);
    ensureLoaded(_index - 1);
    update();
    Q_EMIT currentChanged(_index);
}

QString ZoomableGallery::counterText() const {
    return QStringLiteral("%1/%2").arg(_index + 1).arg(_count);
}

// Starts at most one fetch per page. A page that failed is not tried again until setPages clears
// the sets, and loaded pictures also stay until then.
void ZoomableGallery::ensureLoaded(int index) {
    if (index < 0 || index >= _count || !_provider || _images.contains(index) || _loading.contains(index) ||
        _failed.contains(index))
        return;
    _loading.insert(index);
    ImageSource source = _provider(index);
    if (source.url.isEmpty()) {
        _loading.remove(index);
        _failed.insert(index);
        return;
    }
    fetch(QPointer<ZoomableGallery>(this), _generation, index, std::move(source));
}

void ZoomableGallery::setBackdrop(QColor colour) {
    _backdrop = colour;
    update();
}

// Works through self rather than this, as the widget may be destroyed while the load is awaited.
// Parameters are taken by value so that they live as long as the coroutine. A failed load leaves
// picture null, which marks the page as failed.
QCoro::Task<void> ZoomableGallery::fetch(QPointer<ZoomableGallery> self, int generation, int index,
                                         ImageSource source) {
    QImage picture;
    const QUrl url(source.url);
    if (url.isLocalFile()) {
        // A file on disk (a chat picture's cached copy) is read and decoded off the UI thread.
        auto reading = inWorker([path = url.toLocalFile()] {
            QImageReader reader(path);
            reader.setAutoTransform(true);
            return reader.read();
        });
        picture = co_await std::move(reading);
    } else {
        try {
            DecodedImage decoded = co_await ImageLoader::load(std::move(source));
            picture = decoded.image;
        } catch (const std::exception&) {
        }
    }
    // Must come before any use of the members: self may be null by now, or the pages may have been
    // replaced.
    if (!self || self->_generation != generation)
        co_return;
    self->_loading.remove(index);
    if (picture.isNull())
        self->_failed.insert(index);
    else
        self->_images.insert(index, picture);
    self->update();
}

// Fits the whole picture into the widget, enlarging small ones too, then applies zoom and pan. A
// 4000 x 3000 picture in an 800 x 800 widget becomes 800 x 600, and 1600 x 1200 at zoom 2. With no
// picture or no widget area the result is empty.
QRectF ZoomableGallery::pictureRect(int index, double zoom, QPointF pan) const {
    const QImage picture = _images.value(index);
    if (picture.isNull() || width() <= 0 || height() <= 0)
        return {};
    const QSizeF fitted = QSizeF(picture.size()).scaled(QSizeF(size()), Qt::KeepAspectRatio) * zoom;
    QRectF r(QPointF(), fitted);
    r.moveCenter(QRectF(rect()).center() + pan);
    return r;
}

// Lets the picture move just as far as it overhangs the widget. At 1600 x 1200 in 800 x 800 that
// is 400 sideways and 200 up or down. A side that fits has slack 0 and stays centred.
void ZoomableGallery::clampPan() {
    const QRectF r = pictureRect(_index, _zoom, QPointF());
    const double slackX = std::max(0.0, (r.width() - width()) / 2);
    const double slackY = std::max(0.0, (r.height() - height()) / 2);
    _pan.setX(std::clamp(_pan.x(), -slackX, slackX));
    _pan.setY(std::clamp(_pan.y(), -slackY, slackY));
}

void ZoomableGallery::resetZoom() {
    _zoom = 1;
    _pan = {};
    _dragX = 0;
}

void ZoomableGallery::zoomAt(double zoom, QPointF anchor) {
    zoom = std::clamp(zoom, 1.0, viewer::maxZoom);
    if (zoom == 1) {
        resetZoom();
        update();
        return;
    }
    // Keep the picture point under the anchor where it is.
    const QPointF centre = QRectF(rect()).center();
    const QPointF fromCentre = anchor - centre - _pan;
    // Needs the old _zoom, so it runs before the assignment below. With the centre at 400, the
    // anchor at 600 and no pan, going from 1 to 2 gives a pan of 200 - 200 * 2 = -200; the point
    // is then drawn at 400 - 200 + 400 = 600, where it was. clampPan may still shift it near the
    // picture's edges.
    _pan = anchor - centre - fromCentre * (zoom / _zoom);
    _zoom = zoom;
    clampPan();
    update();
}

void ZoomableGallery::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), _backdrop);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    for (int page = _index - 1; page <= _index + 1; ++page) {
        if (page < 0 || page >= _count)
            continue;
        // With a width of 800 and a drag of -120, the current page is drawn at -120 and the next
        // one at 680.
        const double shift = (page - _index) * width() + _dragX;
        if (page != _index && shift == (page - _index) * width())
            continue; // neighbours show only while dragging
        const QPointF pan = page == _index ? _pan : QPointF();
        const double zoom = page == _index ? _zoom : 1;
        const QImage picture = _images.value(page);
        if (!picture.isNull()) {
            p.drawImage(pictureRect(page, zoom, pan).translated(shift, 0), picture);
        } else if (_failed.contains(page)) {
            // A broken-picture glyph: a frame with a slash.
            QRectF glyph(0, 0, 48, 40);
            glyph.moveCenter(QRectF(rect()).center() + QPointF(shift, 0));
            p.setPen(QPen(viewer::failedGlyph(), 2));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(glyph, 4, 4);
            p.drawLine(glyph.bottomLeft(), glyph.topRight());
        }
    }
}

void ZoomableGallery::wheelEvent(QWheelEvent* event) {
    const double steps = event->angleDelta().y() / 120.0;
    // Without a vertical step or a loaded picture the event is ignored, which lets the parent have
    // it.
    if (steps == 0 || _images.value(_index).isNull()) {
        event->ignore();
        return;
    }
    // One wheel notch is 120 units, so two notches multiply the zoom by 1.25 * 1.25 = 1.5625.
    // Finer devices give fractional steps.
    zoomAt(_zoom * std::pow(1.25, steps), event->position());
    event->accept();
}

void ZoomableGallery::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    _pressed = true;
    _moved = false;
    _pressPos = _lastPos = event->position();
    _longPress.start();
}

void ZoomableGallery::mouseMoveEvent(QMouseEvent* event) {
    if (!_pressed)
        return;
    const QPointF delta = event->position() - _lastPos;
    // Updated even below the drag threshold, so the picture does not jump by the distance already
    // covered when the drag begins.
    _lastPos = event->position();
    if (!_moved && (event->position() - _pressPos).manhattanLength() <
                       QGuiApplication::styleHints()->startDragDistance())
        return;
    _moved = true;
    _longPress.stop();
    if (_zoom > 1) {
        _pan += delta;
        clampPan();
    } else {
        // Past an outer edge 70 percent of the step is taken back, so moving 10 shifts the page by
        // 3.
        _dragX += delta.x();
        // The first and last pages give only a little at their outer edges.
        if ((_index == 0 && _dragX > 0) || (_index >= _count - 1 && _dragX < 0))
            _dragX -= delta.x() * 0.7;
    }
    update();
}

void ZoomableGallery::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !_pressed)
        return QWidget::mouseReleaseEvent(event);
    _pressed = false;
    _longPress.stop();
    const double drag = _dragX;
    // Cleared before the page turn, so the new page is not drawn with the old offset. In a widget
    // 800 wide a drag must exceed 160 to turn the page; a shorter one snaps back.
    _dragX = 0;
    if (drag < -width() * kPageTurnShare)
        setCurrentIndex(_index + 1);
    else if (drag > width() * kPageTurnShare)
        setCurrentIndex(_index - 1);
    update();
}

void ZoomableGallery::mouseDoubleClickEvent(QMouseEvent* event) {
    // Ends any press in progress, so neither the long-press timer nor the coming release acts on
    // this click as well.
    _longPress.stop();
    _pressed = false;
    if (_images.value(_index).isNull())
        return;
    zoomAt(_zoom > 1 ? 1 : viewer::doubleClickZoom, event->position());
}

void ZoomableGallery::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Left:
        setCurrentIndex(_index - 1);
        break;
    case Qt::Key_Right:
        setCurrentIndex(_index + 1);
        break;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        zoomAt(_zoom * 1.25, QRectF(rect()).center());
        break;
    case Qt::Key_Minus:
        zoomAt(_zoom / 1.25, QRectF(rect()).center());
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

void ZoomableGallery::contextMenuEvent(QContextMenuEvent* event) {
    // A context menu request counts as a long press. Stopping the timer keeps the signal from
    // being sent a second time for the same press.
    _longPress.stop();
    _pressed = false;
    event->accept();
    Q_EMIT longPressed();
}

// Pinches arrive here because the constructor grabbed that gesture; trackpad zooms come as native
// gestures. Other events must reach QWidget::event, which dispatches to the handlers above.
bool ZoomableGallery::event(QEvent* event) {
    if (event->type() == QEvent::Gesture) {
        auto* gestures = static_cast<QGestureEvent*>(event);
        if (auto* pinch = static_cast<QPinchGesture*>(gestures->gesture(Qt::PinchGesture))) {
            if (pinch->changeFlags() & QPinchGesture::ScaleFactorChanged)
                zoomAt(_zoom * pinch->scaleFactor(), mapFromGlobal(pinch->centerPoint().toPoint()));
            gestures->accept(pinch);
            return true;
        }
    }
    if (event->type() == QEvent::NativeGesture) {
        auto* gesture = static_cast<QNativeGestureEvent*>(event);
        if (gesture->gestureType() == Qt::ZoomNativeGesture) {
            // The value is the change since the last event: 0.05 at zoom 2 gives 2.1.
            zoomAt(_zoom * (1 + gesture->value()), gesture->position());
            return true;
        }
    }
    return QWidget::event(event);
}

} // namespace kavri

#include "moc_zoomable_gallery.cpp"
