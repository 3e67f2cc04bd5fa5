/*
 * Shows one remote picture by moving between loading, completed and failed, with showState as the
 * one place that changes what is visible. The constructor goes straight to failed for a blank
 * address and to completed for a picture in memory; otherwise it shows loading and spawns run,
 * which ends in one of the other two unless the view has gone. A custom placeholder or error
 * widget is a child laid over the box, while the default views are painted by ImageBox itself.
 */
#include "kavri_app/component/util/image/network_image_view.h"
#include "kavri_app/component/util/image/picture_placeholders.h"
#include "kavri_app/utils/image/image_url.h"

#include "kavri_app/framework/core/errors.h"

#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>

namespace kavri {

namespace {

// Both paths serve the prepare functions and showState alike, so what is prepared ahead is what a
// view later asks for.
const QString kLoadingAsset = QStringLiteral(":/assets/2024/loading.gif");
const QString kEmptyAsset = QStringLiteral(":/assets/empty.png");

// The broken-picture glyph on a 24-unit grid: a framed landscape torn along a zigzag.
void paintBrokenPicture(QPainter& p, const QRectF& box, QColor color, QColor background) {
    // Two fifths of the shorter edge, at most 48: a 100 x 60 box gives 24, a scale of 1. An edge
    // under 20 gives less than 8, and nothing is drawn.
    const qreal side = std::min<qreal>(std::min(box.width(), box.height()) * 0.4, 48);
    if (side < 8)
        return;
    p.save();
    p.translate(box.center().x() - side / 2, box.center().y() - side / 2);
    p.scale(side / 24, side / 24);
    p.setPen(QPen(color, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(3, 3, 18, 18), 2, 2);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPolygon(QPolygonF(
        {QPointF(5, 19), QPointF(10, 12.5), QPointF(13, 16), QPointF(15.5, 13.5), QPointF(19, 19)}));
    p.drawEllipse(QPointF(15.5, 8), 1.7, 1.7);
    // The tear is a stroke in the background colour, so it must come last. It runs from 1 to 23,
    // past both sides of the frame, to cut right through it.
    p.setPen(QPen(background, 2.6, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.drawPolyline(QPolygonF(
        {QPointF(1, 15), QPointF(7, 10.5), QPointF(11, 15.5), QPointF(15, 11.5), QPointF(23, 14.5)}));
    p.restore();
}

} // namespace

void prepareLoadingPlaceholder() {
    ImageBox::prepareAsset(kLoadingAsset);
}

void preparePicturePlaceholders() {
    prepareLoadingPlaceholder();
    ImageBox::prepareAsset(kEmptyAsset);
}

NetworkImageView::NetworkImageView(ImageSource source, LoadStateBuilder states, QWidget* parent)
    : ImageBox(parent), _source(std::move(source)), _states(std::move(states)) {
    setFit(_states.fit);
    // No picture to show (a member without an avatar): what a missing picture shows, with no
    // request and no failure in the log.
    if (isBlankPictureAddress(_source.url)) {
        // A stateChanged sent from the constructor finds no one connected yet; callers read
        // state() instead.
        showState(ImageLoadState::failed);
        return;
    }
    // A picture already in memory shows at once, without a placeholder frame in between.
    if (auto hit = imageMemoryCache().find(_source.cacheKey())) {
        showState(ImageLoadState::completed, &*hit);
        return;
    }
    showState(ImageLoadState::loading);
    spawn(run(QPointer<NetworkImageView>(this), _source));
}

// Other views with the same cache key share this entry, so the next one may have to load the
// picture again.
NetworkImageView::~NetworkImageView() {
    if (_clearOnDispose)
        imageMemoryCache().remove(_source.cacheKey());
}

// Static, with its arguments by value, because the view may be destroyed during the wait: the
// coroutine must use its own copies and touch the view through self, after the check.
QCoro::Task<void> NetworkImageView::run(QPointer<NetworkImageView> self, ImageSource source) {
    std::optional<DecodedImage> image;
    try {
        image = co_await ImageLoader::load(source);
    } catch (const std::exception& e) {
        qDebug().noquote() << e.what();
    }
    if (!self)
        co_return; // the view went away while the picture loaded
    if (image)
        self->showState(ImageLoadState::completed, &*image);
    else
        self->showState(ImageLoadState::failed);
}

void NetworkImageView::showState(ImageLoadState state, const DecodedImage* image) {
    _state = state;
    // The old child lives on until the event loop deletes it, so the pointer is cleared to keep
    // placeChild off it.
    if (_child)
        _child->deleteLater();
    _child = nullptr;
    _errorBox = false;
    setFill({});
    switch (state) {
    case ImageLoadState::loading:
        if (_states.customPlaceholder) {
            clearPicture();
            _child = _states.customPlaceholder();
        } else {
            setAsset(kLoadingAsset);
        }
        break;
    // This state needs a non-null image; the others ignore it.
    case ImageLoadState::completed:
        if (image->animated())
            setAnimation(image->animationBytes);
        else
            setImage(image->image);
        break;
    case ImageLoadState::failed:
        if (_states.customErrorWidget) {
            clearPicture();
            _child = _states.customErrorWidget();
        } else if (_states.width && _states.height) {
            // The test asks whether the sizes were given, not whether they are above zero.
            // loadWHImage gives them and gets the grey box; loadCirImage does not and gets the
            // asset.
            clearPicture();
            setFill(QColor::fromRgba(kErrorFill));
            _errorBox = true;
        } else {
            setAsset(kEmptyAsset);
        }
        break;
    }
    // A factory that returned null leaves the box bare. The explicit show is needed because a
    // child added to a visible parent stays hidden.
    if (_child) {
        _child->setParent(this);
        placeChild();
        _child->show();
    }
    Q_EMIT stateChanged(state);
}

void NetworkImageView::placeChild() {
    if (!_child)
        return;
    _child->setGeometry(rect());
    // The clip used in painting does not cut child widgets, so the corners are masked here, anew
    // at each resize because the path depends on the size.
    if (!radii().isZero())
        _child->setMask(QRegion(clipPath().toFillPolygon().toPolygon()));
}

void NetworkImageView::resizeEvent(QResizeEvent* event) {
    ImageBox::resizeEvent(event);
    placeChild();
}

void NetworkImageView::paintOverlay(QPainter& p, const QRectF& box) {
    if (_errorBox)
        paintBrokenPicture(p, box, QColor::fromRgba(kErrorGlyph), QColor::fromRgba(kErrorFill));
}

} // namespace kavri

#include "moc_network_image_view.cpp"
