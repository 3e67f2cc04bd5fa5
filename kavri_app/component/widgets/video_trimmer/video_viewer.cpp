/*
 * Paints the player's current picture, or a still from the start of the file while there is none,
 * and a turning arc until the trimmer reports that it is initialized. That signal sets _ready,
 * which ends the spinner, ties repaints to new frames and starts the asynchronous read of the
 * still. paintEvent chooses what to draw from this state each time.
 */
#include "kavri_app/component/widgets/video_trimmer/video_viewer.h"

#include "kavri_app/component/widgets/video_trimmer/trimmer.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/theme/media_theme.h"
#include "kavri_app/utils/media/media_jobs.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

namespace kavri {

namespace {

// Tall enough for the area on a large screen at 2x; the picture is fitted into the area anyway.
constexpr int kFirstFrameHeight = 1440;

} // namespace

struct VideoViewerFirstFrame {
    // Both arguments are taken by value so they survive the suspension; the QPointer turns null if
    // the widget goes meanwhile.
    static QCoro::Task<void> read(QPointer<VideoViewer> viewer, QString file) {
        auto job = videoThumbnail(file, 0, kFirstFrameHeight, 90);
        const MediaResult<QByteArray> jpeg = co_await std::move(job);
        if (!viewer || !jpeg)
            co_return;
        viewer->showFirstFrame(QImage::fromData(*jpeg.value));
    }
};

VideoViewer::VideoViewer(Trimmer* trimmer, QWidget* parent) : QWidget(parent), _trimmer(trimmer) {
    connect(trimmer, &Trimmer::initialized, this, &VideoViewer::onInitialized);
    auto* spinner = new QTimer(this);
    connect(spinner, &QTimer::timeout, this, [this, spinner] {
        if (_ready) {
            spinner->stop();
            return;
        }
        // 30 degrees every 50 ms makes a full turn in 600 ms.
        _spin = (_spin + 30) % 360;
        if (_trimmer && _trimmer->videoPlayerController())
            update();
    });
    spinner->start(50);
}

VideoViewer::~VideoViewer() {
    // Silences a pending initialized() even if the trimmer outlives this widget.
    if (_trimmer)
        _trimmer->dispose();
}

void VideoViewer::onInitialized() {
    _ready = true;
    if (VideoPlayer* player = _trimmer->videoPlayerController())
        connect(player, &VideoPlayer::frameChanged, this, qOverload<>(&QWidget::update));
    if (_trimmer && !_trimmer->currentVideoFile().isEmpty())
        spawn(VideoViewerFirstFrame::read(QPointer<VideoViewer>(this), _trimmer->currentVideoFile()));
    update();
}

void VideoViewer::showFirstFrame(const QImage& frame) {
    _first = frame;
    update();
}

void VideoViewer::mouseReleaseEvent(QMouseEvent* e) {
    // A press released outside the widget is not a tap.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        Q_EMIT tapped();
}

void VideoViewer::paintEvent(QPaintEvent*) {
    VideoPlayer* player = _trimmer ? _trimmer->videoPlayerController() : nullptr;
    if (!player)
        return; // an empty box
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QImage frame = _ready ? player->currentFrame() : QImage();
    if (frame.isNull() && _ready)
        frame = _first;
    if (!frame.isNull()) {
        // A 1920x1080 frame in a 400x400 widget becomes 400x225, drawn 87 pixels from the top.
        const QSize fitted = frame.size().scaled(size(), Qt::KeepAspectRatio);
        const QRect target(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(target, frame);
        return;
    }
    if (_ready)
        return; // ready, no picture yet: the black of the page
    // The waiting look: a spinner in the middle of a centred square.
    const int side = std::min(width(), height());
    const QRectF square((width() - side) / 2.0, (height() - side) / 2.0, side, side);
    const QRectF ring(square.center() - QPointF(18, 18), QSizeF(36, 36));
    p.setPen(QPen(media_theme::spinnerTrack(), 4));
    p.drawEllipse(ring);
    p.setPen(QPen(media_theme::spinnerArc(), 4, Qt::SolidLine, Qt::RoundCap));
    // Qt counts arc angles in sixteenths of a degree, counterclockwise, so the negated start turns
    // the quarter arc clockwise: _spin 30 starts at -480.
    p.drawArc(ring, -_spin * 16, 90 * 16);
}

} // namespace kavri

#include "moc_video_viewer.cpp"
