/*
 * Repaints with the newest frame whenever the player it was given signals one: setPlayer() ties
 * that signal to update(), and paintEvent() fetches the frame again.
 */
#include "kavri_app/component/video_surface.h"

#include "kavri_app/platform/video_player.h"
#include "kavri_app/theme/viewer_theme.h"

#include <QPainter>

namespace kavri {

VideoSurface::VideoSurface(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("videoSurface"));
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void VideoSurface::setPlayer(VideoPlayer* player) {
    disconnect(_frames);
    _player = player;
    if (player)
        _frames = connect(player, &VideoPlayer::frameChanged, this, qOverload<>(&QWidget::update));
    update();
}

QRectF VideoSurface::pictureRect() const {
    if (!_player)
        return {};
    const QImage frame = _player->currentFrame();
    if (frame.isNull())
        return {};
    QSizeF size = frame.size();
    // A 1920×1080 frame in a 400×400 widget scales to 400×225 and, once centred, starts at y =
    // 87.5.
    size.scale(QSizeF(this->size()), Qt::KeepAspectRatio);
    QRectF r(QPointF(), size);
    r.moveCenter(QRectF(rect()).center());
    return r;
}

void VideoSurface::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The widget is declared opaque, so Qt erases nothing beforehand; this fill has to come before
    // the early returns.
    p.fillRect(rect(), viewer::background());
    if (!_player)
        return;
    const QImage frame = _player->currentFrame();
    if (frame.isNull())
        return;
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(pictureRect(), frame);
}

} // namespace kavri

#include "moc_video_surface.cpp"
