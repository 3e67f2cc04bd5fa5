/*
 * Shows a trim strip under a video and turns drags of its frame into start and end times.
 * TrimViewer waits for the trimmer's initialized signal, picks the fixed or the scrollable strip,
 * and replaces it when the width changes. A strip sets itself up one turn of the event loop after
 * its construction. From then on the mouse handlers move _frame, which is in pixels, and
 * onStartDragged and onEndDragged bring _start and _end, in milliseconds, into line with it. The
 * thumbnail row is a child widget, and an overlay above it paints the frame.
 */
#include "kavri_app/component/widgets/video_trimmer/trim_viewer.h"

#include "kavri_app/component/widgets/video_trimmer/thumbnail_strip.h"
#include "kavri_app/component/widgets/video_trimmer/trimmer.h"
#include "kavri_app/platform/scheduler.h"
#include "kavri_app/theme/media_theme.h"

#include <QDebug>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVariantAnimation>
#include <algorithm>
#include <cmath>

namespace kavri {

void TrimEditorPainter::paint(QPainter& p) const {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    if (drawsScrubber()) {
        p.setPen(QPen(scrubberColor, scrubberWidth, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(scrubberX, 0), QPointF(scrubberX, endPos.y()));
    }
    p.setPen(QPen(borderColor, borderWidth, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(startPos, endPos), borderRadius, borderRadius);
    p.setPen(Qt::NoPen);
    p.setBrush(circleColor);
    // startPos lies at y 0 and endPos at the tile's height, so both circles sit halfway down their
    // edge: for a height of 48 both centres are at y 24.
    p.drawEllipse(startPos + QPointF(0, endPos.y() / 2), startCircleSize, startCircleSize);
    p.drawEllipse(endPos - QPointF(0, endPos.y() / 2), endCircleSize, endCircleSize);
    p.restore();
}

// ---- TrimStripBase ------------------------------------------------------------------------

TrimStripBase::TrimStripBase(Trimmer* trimmer, TrimViewerSettings settings, QWidget* parent)
    : QWidget(parent), _trimmer(trimmer), _settings(std::move(settings)) {
    _tileSize = _settings.viewerHeight;
    _startCircleSize = _endCircleSize = _settings.editorProperties.circleSize;
    _frame.reach = _settings.editorProperties.sideTapSize;
    _scrub = new QVariantAnimation(this);
    connect(_scrub, &QVariantAnimation::valueChanged, this, [this] { update(); });
    setFixedSize(int(_settings.viewerWidth), int(std::ceil(labelsHeight() + _tileSize)));
    qDebug().noquote() << QStringLiteral("thumbnailViewerW: %1").arg(_width);
    // Set up once the first frame has been laid out.
    QTimer::singleShot(0, this, [this] {
        // The wait also lets the derived constructor finish, since setUp is supplied by the
        // derived strips and could not be reached from this constructor. With the strip as the
        // timer's context, a strip deleted before then is not set up.
        if (!_setUp)
            setUp();
    });
}

TrimStripBase::~TrimStripBase() {
    if (_handsOverPlayer)
        return; // the strip that replaces this one plays on with it
    // A strip that goes for good pauses the player and, if the trimmer has a current file,
    // releases it. The page then hears false after each of the two steps.
    VideoPlayer* player = _trimmer ? _trimmer->videoPlayerController() : nullptr;
    if (player)
        player->pause();
    auto report = _settings.onChangePlaybackState;
    if (report)
        report(false);
    if (_trimmer && !_trimmer->currentVideoFile().isEmpty()) {
        _trimmer->releasePlayer();
        if (report)
            report(false);
    }
}

double TrimStripBase::stripWidth() const {
    return _width;
}

// The tiles start right below this height, and the constructor, placeRow, placeOverlay and
// paintEvent all count on the same value. The font has to match the one paintEvent sets, or the
// labels would not fit their band.
double TrimStripBase::labelsHeight() const {
    if (!_settings.showDuration)
        return 0;
    QFont font;
    font.setPixelSize(media_theme::stripLabelFontSize);
    return QFontMetrics(font).height() + media_theme::stripLabelSpace;
}

// The strip can be narrower than the widget because the fixed one is cut to whole tiles: 336
// pixels in a widget of 350 leave 7 on either side. Until _width is known the configured width
// stands in for it.
double TrimStripBase::stripLeft() const {
    const double w = _width > 0 ? _width : _settings.viewerWidth;
    return (width() - w) / 2;
}

void TrimStripBase::placeRow() {
    if (_row)
        _row->setGeometry(int(stripLeft()), int(labelsHeight()), int(_width), int(_tileSize));
}

void TrimStripBase::resizeEvent(QResizeEvent*) {
    placeRow();
    if (_overlay)
        placeOverlay();
}

TrimEditorPainter TrimStripBase::painter() const {
    TrimEditorPainter p;
    p.startPos = QPointF(_frame.startX, 0);
    p.endPos = QPointF(_frame.endX, _tileSize);
    // An animation that has been given no values yet has no valid current value; the scrubber then
    // stands at 0.
    p.scrubberX = _scrub->state() == QAbstractAnimation::Stopped && !_scrub->currentValue().isValid()
                      ? 0
                      : _scrub->currentValue().toDouble();
    p.borderRadius = _settings.editorProperties.borderRadius;
    p.startCircleSize = _startCircleSize;
    p.endCircleSize = _endCircleSize;
    p.borderWidth = _settings.editorProperties.borderWidth;
    p.scrubberWidth = _settings.editorProperties.scrubberWidth;
    p.circleColor = p.borderColor = p.scrubberColor = media_theme::trimFrame();
    return p;
}

bool TrimStripBase::initializeVideoController() {
    if (!_trimmer || _trimmer->currentVideoFile().isEmpty())
        return false;
    VideoPlayer* player = _trimmer->videoPlayerController();
    if (!player)
        return false;
    // The unique connection keeps a repeated call from making onPlayerChanged run twice for one
    // change.
    connect(player, &VideoPlayer::valueChanged, this, &TrimStripBase::onPlayerChanged, Qt::UniqueConnection);
    player->setVolume(1.0);
    _videoLength = player->value().durationMs;
    return true;
}

// Follows the player while it plays, and ignores changes that arrive when it does not. It stops
// playback at the end of the selection and starts the scrubber's animation when playback has
// begun.
void TrimStripBase::onPlayerChanged() {
    VideoPlayer* player = _trimmer ? _trimmer->videoPlayerController() : nullptr;
    if (!player || !player->value().playing)
        return;
    auto report = _settings.onChangePlaybackState;
    if (report)
        report(true);
    _position = player->value().positionMs;
    // The end is cut to whole milliseconds and the position has to pass it: with _end at 60000.7
    // playback goes on at 60000 and stops at 60001.
    if (_position > qint64(_end)) {
        player->pause();
        if (report)
            report(false);
        _scrub->stop();
    } else if (_scrub->state() != QAbstractAnimation::Running) {
        if (report)
            report(true);
        _scrub->start();
    }
    update();
}

// Needs _width and _videoLength to be set: the first places the row, the second gives the
// thumbnail times. Both objects are children of the strip, so deleting the strip also ends the
// generation.
void TrimStripBase::startThumbnails(int count, double rowWidth) {
    _thumbnailCount = count;
    delete _row;
    _row = new ThumbnailRow(_tileSize, count, this);
    _row->show();
    placeRow();
    _generator = new ThumbnailGenerator(this);
    ThumbnailRow* row = _row;
    // Connected before start, so that the row misses no list.
    connect(_generator, &ThumbnailGenerator::listChanged, row, &ThumbnailRow::setThumbnails);
    _generator->start(_trimmer->currentVideoFile(), _videoLength, _tileSize, count,
                      _settings.onThumbnailLoadingComplete);
    Q_UNUSED(rowWidth);
}

// The fixed strip has its own version that puts the kept selection back; this one drops the kept
// times and reports the start that setUp left.
void TrimStripBase::restoreKept() {
    // A strip that shows a window over the video starts over: its earlier selection may lie
    // outside the window it opens with. The page hears where the selection starts now.
    if (!_kept)
        return;
    _kept.reset();
    if (_settings.onChangeStart)
        _settings.onChangeStart(_start);
}

// Makes the scrubber cross the selection in exactly the time the selection plays: 240 pixels for
// 60000 ms is 4 pixels a second. It has to run after each change of the frame or the times, or the
// scrubber would travel between the old handles.
void TrimStripBase::resetAnimation() {
    _scrub->stop();
    _scrub->setStartValue(_frame.startX);
    _scrub->setEndValue(_frame.endX);
    // An animation does not accept a negative duration.
    _scrub->setDuration(std::max(0, int(_end - _start)));
    update();
}

// On the fixed strip the width stands for the whole video: a handle at 84 of 336 pixels in a video
// of 120000 ms gives 30000.
void TrimStripBase::onStartDragged() {
    const double ratio = _frame.startX / _width;
    _start = double(_videoLength) * ratio;
    if (_settings.onChangeStart)
        _settings.onChangeStart(_start);
    resetAnimation();
}

void TrimStripBase::onEndDragged() {
    const double ratio = _frame.endX / _width;
    _end = double(_videoLength) * ratio;
    if (_settings.onChangeEnd)
        _settings.onChangeEnd(_end);
    resetAnimation();
}

void TrimStripBase::dragStart(double x) {
    if (!_frame.dragStart(x))
        qDebug() << "Dragging is outside of frame, ignoring gesture...";
    // Recorded for a press off the frame too, since the next move measures its distance from here.
    _lastMouseX = x;
}

void TrimStripBase::dragUpdate(double x, double dx) {
    if (!_setUp || !_frame.allowed)
        return;
    // Moves on even when the frame refuses the step below. That part of the movement is lost, and
    // the handle does not jump to catch up later.
    _lastMouseX = x;
    const double circle = _settings.editorProperties.circleSizeOnDrag;
    switch (_frame.kind) {
    case EditorDragType::left:
        // The circle grows before the frame is asked, so it also shows a drag that is held at a
        // limit.
        _startCircleSize = circle;
        if (_frame.dragUpdate(dx))
            onStartDragged();
        break;
    case EditorDragType::center:
        _startCircleSize = _endCircleSize = circle;
        // Both times are recomputed, as the whole frame has shifted.
        if (_frame.dragUpdate(dx)) {
            onStartDragged();
            onEndDragged();
        }
        break;
    case EditorDragType::right:
        _endCircleSize = circle;
        if (_frame.dragUpdate(dx))
            onEndDragged();
        break;
    }
    // Called for refused steps as well: a handle pushed against the edge can move no further, yet
    // that is where the scrollable strip has to begin scrolling.
    afterDragUpdate();
    update();
    if (_overlay)
        _overlay->update();
}

void TrimStripBase::dragEnd() {
    // Comes first so that the scrollable strip's timers are stopped and cannot change the times
    // after the seek below.
    beforeDragEnd();
    _startCircleSize = _endCircleSize = _settings.editorProperties.circleSize;
    if (_overlay)
        _overlay->update();
    if (VideoPlayer* player = _trimmer ? _trimmer->videoPlayerController() : nullptr)
        player->seekTo(qint64(_frame.kind == EditorDragType::right ? _end : _start));
    update();
}

void TrimStripBase::mousePressEvent(QMouseEvent* e) {
    // The frame counts from the strip's left edge, not the widget's, so the margin is taken off
    // here and in the move handler.
    dragStart(e->position().x() - stripLeft());
}

void TrimStripBase::mouseMoveEvent(QMouseEvent* e) {
    const double x = e->position().x() - stripLeft();
    dragUpdate(x, x - _lastMouseX);
}

void TrimStripBase::mouseReleaseEvent(QMouseEvent*) {
    dragEnd();
}

void TrimStripBase::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const double left = stripLeft();
    const double w = _width > 0 ? _width : _settings.viewerWidth;
    if (_settings.showDuration) {
        QFont font;
        font.setPixelSize(media_theme::stripLabelFontSize);
        p.setFont(font);
        p.setPen(_settings.durationColor);
        const QRectF row(left, 0, w, labelsHeight() - media_theme::stripLabelSpace);
        const auto text = [&](double ms) { return formatDuration(qint64(ms), _settings.durationStyle); };
        p.drawText(row, Qt::AlignLeft | Qt::AlignVCenter, text(_start));
        VideoPlayer* player = _trimmer ? _trimmer->videoPlayerController() : nullptr;
        // The position in the middle is drawn just while the video plays; start and end are drawn
        // whenever the labels are on.
        if (player && player->value().playing)
            p.drawText(row, Qt::AlignHCenter | Qt::AlignVCenter, text(double(_position)));
        p.drawText(row, Qt::AlignRight | Qt::AlignVCenter, text(_end));
    }
    const QRectF box(left, labelsHeight(), w, _tileSize);
    QPainterPath clip;
    clip.addRoundedRect(box, _settings.areaProperties.borderRadius, _settings.areaProperties.borderRadius);
    // Once the row exists it covers this box and paints a placeholder of its own until its first
    // list arrives.
    if (!_row) {
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        p.fillPath(clip, media_theme::stripPlaceholder());
        p.restore();
    }
}

// The frame lies over the thumbnail row, which is a child: an overlay child paints it.
class TrimFrameOverlay final : public QWidget {
public:
    explicit TrimFrameOverlay(TrimStripBase* strip) : QWidget(strip), _strip(strip) {
        // Lets presses through to the strip below, which handles the drags.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (!_strip->isSetUp())
            return;
        QPainter p(this);
        // Undoes the margins placeOverlay adds at the left and the top, so the painter can use the
        // frame's own coordinates. The 2 has to match the one used there.
        p.translate(_strip->overlayPad(), 2);
        _strip->painter().paint(p);
    }

private:
    TrimStripBase* _strip;
};

// Creates the overlay on the first call and afterwards just moves it. The first call comes at the
// end of setUp, later ones from resizeEvent.
void TrimStripBase::placeOverlay() {
    if (!_overlay) {
        _overlay = new TrimFrameOverlay(this);
        // The constructor's connection repaints the strip, but the scrubber is painted by the
        // overlay, which needs a repaint of its own.
        connect(_scrub, &QVariantAnimation::valueChanged, _overlay, qOverload<>(&QWidget::update));
    }
    // Room for the handles' circles beyond the frame.
    const int pad = int(std::ceil(_settings.editorProperties.circleSizeOnDrag)) + 2;
    // With a circle of 8 the margin is 10, so a strip of 336 pixels gets an overlay of 356 and
    // circles at the outer edges are not cut off.
    _overlay->setGeometry(int(stripLeft()) - pad, int(labelsHeight()) - 2, int(_width) + 2 * pad,
                          int(_tileSize) + 4);
    _overlayPad = pad;
    // Keeps the frame above the thumbnail row, which is a child of the same strip.
    _overlay->raise();
    _overlay->show();
}

// ---- Fixed strip ------------------------------------------------------------------------------

FixedTrimViewer::FixedTrimViewer(Trimmer* trimmer, TrimViewerSettings settings, QWidget* parent)
    : TrimStripBase(trimmer, std::move(settings), parent) {}

void FixedTrimViewer::setUp() {
    const double w = _settings.viewerWidth;
    qDebug().noquote() << QStringLiteral("RENDER BOX: %1").arg(w);
    // Leaving here keeps the strip not set up: drags do nothing and no frame is painted.
    if (w <= 0 || !_trimmer || !_trimmer->videoPlayerController())
        return;
    _width = w;
    initializeVideoController();
    _trimmer->videoPlayerController()->seekTo(0);
    const int n = int(w / _tileSize);
    qDebug().noquote() << QStringLiteral("numberOfThumbnails: %1 thumbnailViewerW: %2").arg(n).arg(w);
    // The strip ends with its last whole tile: 350 pixels with tiles of 48 hold 7, so the width
    // becomes 336. This comes before startThumbnails, which places the row by _width.
    _width = n * _tileSize;
    startThumbnails(n, _width);
    _frame.limit = _width;
    // The fixed strip sets no limit of its own, so the selection may cover the whole video.
    _frame.maxSelectionWidth = _width;
    _end = double(_videoLength);
    if (_settings.onChangeEnd)
        _settings.onChangeEnd(_end);
    _frame.endX = _frame.maxSelectionWidth;
    _setUp = true;
    // Must follow the default selection, which it overwrites, and precede resetAnimation, which
    // reads the final handles.
    restoreKept();
    resetAnimation();
    placeOverlay();
    update();
}

// Puts the selection of the replaced strip back. Times are carried over rather than pixels because
// the new strip has another width: 30000 to 90000 ms of 120000 on 336 pixels puts the handles at
// 84 and 252.
void FixedTrimViewer::restoreKept() {
    if (!_kept || _videoLength <= 0 || _width <= 0)
        return;
    // This copies the pair, so the reset on the next line does not touch the values used below.
    const auto [start, end] = *_kept;
    _kept.reset();
    const double length = double(_videoLength);
    _start = std::clamp(start, 0.0, length);
    // The lower bound is the start, which keeps the two in order.
    _end = std::clamp(end, _start, length);
    _frame.startX = _start / length * _width;
    _frame.endX = _end / length * _width;
    if (_settings.onChangeStart)
        _settings.onChangeStart(_start);
    if (_settings.onChangeEnd)
        _settings.onChangeEnd(_end);
    if (_trimmer && _trimmer->videoPlayerController())
        _trimmer->videoPlayerController()->seekTo(qint64(_start));
}

// ---- Scrollable strip -------------------------------------------------------------------------

ScrollableTrimViewer::ScrollableTrimViewer(Trimmer* trimmer, TrimViewerSettings settings, QWidget* parent)
    : TrimStripBase(trimmer, std::move(settings), parent) {
    _scroll = new QVariantAnimation(this);
    // Shorter than the 300 ms between two scroll ticks, so a step normally comes to rest before
    // the next one.
    _scroll->setDuration(100);
    _scroll->setEasingCurve(QEasingCurve::OutCubic);
    connect(_scroll, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        if (_row)
            _row->setOffset(v.toDouble());
    });
}

ScrollableTrimViewer::~ScrollableTrimViewer() {
    // The repeating jobs use this strip and must not outlive it.
    cancelTimers();
}

double ScrollableTrimViewer::scrollOffset() const {
    return _row ? _row->offset() : 0;
}

double ScrollableTrimViewer::maxOffset() const {
    // 0 when the row is no longer than the area; scrollableTimeAt then adds nothing for scrolling.
    return std::max(0.0, _layout.preciseTotalLength - _width);
}

bool ScrollableTrimViewer::countingDown() const {
    // An id of 0 means that no timer was started or that it has been cancelled.
    return _delayTimer && scheduler().isActive(_delayTimer);
}

bool ScrollableTrimViewer::scrolling() const {
    return _scrollTimer && scheduler().isActive(_scrollTimer);
}

void ScrollableTrimViewer::setUp() {
    const double w = _settings.viewerWidth;
    qDebug().noquote() << QStringLiteral("RENDER BOX: %1").arg(w);
    if (w <= 0 || !_trimmer || !_trimmer->videoPlayerController())
        return;
    _width = w;
    initializeVideoController();
    _trimmer->videoPlayerController()->seekTo(0);
    const qint64 d = _trimmer->videoPlayerController()->value().durationMs;
    // The layout has to exist before the thumbnails are started, as it sets their number.
    _layout = scrollableTrimLayout(d, _settings.maxVideoLengthMs, _settings.paddingFraction, w, _tileSize);
    qDebug().noquote() << QStringLiteral("Total Video Length: %1 Max Video Length: %2 Padding Fraction: %3")
                              .arg(d)
                              .arg(_settings.maxVideoLengthMs)
                              .arg(_settings.paddingFraction);
    qDebug().noquote() << QStringLiteral("Trim Area Duration: %1 Remaining Duration: %2 TRIM AREA LENGTH: %3")
                              .arg(_layout.trimAreaDuration)
                              .arg(_layout.remainingDuration)
                              .arg(w);
    qDebug().noquote() << QStringLiteral("THUMBNAILS: in area=%1, total=%2")
                              .arg(w / _tileSize)
                              .arg(_layout.numberOfThumbnails);
    // The row widget stays as wide as the area, while its tiles run on for the full length; the
    // scroll offset decides which of them fall inside.
    startThumbnails(_layout.numberOfThumbnails, _layout.preciseTotalLength);
    qDebug().noquote() << QStringLiteral("preciseAreaDuration: %1 trimmerFraction: %2")
                              .arg(_layout.preciseAreaDuration)
                              .arg(_layout.trimmerFraction);
    _frame.limit = w;
    // This width stands for the maximum video length, so the frame itself enforces that limit
    // during a drag.
    _frame.maxSelectionWidth = _layout.maxSelectionWidth;
    _frame.endX = _layout.maxSelectionWidth;
    _end = _layout.selectionEnd;
    if (_settings.onChangeEnd)
        _settings.onChangeEnd(_end);
    _setUp = true;
    restoreKept();
    resetAnimation();
    placeOverlay();
    update();
}

void ScrollableTrimViewer::onStartDragged() {
    // While the row scrolls by itself, scrollTick computes the times from the row's offset. The
    // handle still moves, and the page hears the new time at the first move after the scrolling
    // has ended.
    if (scrolling())
        return;
    const double ratio = _frame.startX / _width;
    _start = scrollableTimeAt(_layout, ratio, scrollOffset(), maxOffset());
    if (_settings.onChangeStart)
        _settings.onChangeStart(_start);
    resetAnimation();
}

void ScrollableTrimViewer::onEndDragged() {
    if (scrolling())
        return;
    const double ratio = _frame.endX / _width;
    // With 87500 ms in an area of 350 pixels and 210000 ms beyond it, a handle at 240 and a row
    // scrolled 425 of 850 gives 60000 + 105000 = 165000.
    _end = scrollableTimeAt(_layout, ratio, scrollOffset(), maxOffset());
    if (_settings.onChangeEnd)
        _settings.onChangeEnd(_end);
    resetAnimation();
}

void ScrollableTrimViewer::afterDragUpdate() {
    // Each move drops the pending countdown and starts a new one if a handle is still at the edge,
    // so scrolling begins once the pointer rests. Scrolling already under way is not stopped here;
    // its own tick checks the handles.
    if (_delayTimer) {
        scheduler().cancel(_delayTimer);
        _delayTimer = 0;
    }
    // The edge zones are 2 % of the width: at 350 pixels the right one starts at 343 and the left
    // one ends at 7. If both handles lie in their zones, forward is tried first.
    if (_frame.endX >= _layout.autoEndScrollPos && _scrollTarget <= _layout.totalVideoLengthInPixels)
        startTimer(Direction::forward);
    else if (_frame.startX <= _layout.autoStartScrollPos && _scrollTarget != 0)
        startTimer(Direction::backward);
}

void ScrollableTrimViewer::beforeDragEnd() {
    qDebug() << "onDragEnd";
    cancelTimers();
}

void ScrollableTrimViewer::cancelTimers() {
    if (_delayTimer)
        scheduler().cancel(_delayTimer);
    if (_scrollTimer)
        scheduler().cancel(_scrollTimer);
    _delayTimer = _scrollTimer = 0;
}

void ScrollableTrimViewer::startTimer(Direction d) {
    // Three calls count 300 down to 0 and the fourth one starts the scrolling.
    _countdown = 300;
    _delayTimer = scheduler().periodic(100, this, [this, d] {
        if (_countdown != 0) {
            _countdown -= 100;
            return;
        }
        scheduler().cancel(_delayTimer);
        _delayTimer = 0;
        qDebug() << "ANIMATE";
        // A scroll that is still running is left alone; a second one would overwrite _scrollTimer,
        // and the first could no longer be cancelled.
        if (!scrolling())
            startScrolling(d);
    });
}

void ScrollableTrimViewer::startScrolling(Direction d) {
    _scrollTimer = scheduler().periodic(300, this, [this, d] { scrollTick(d); });
    update();
}

// One step of the automatic scrolling: picks a speed from the pointer's place, moves the target by
// 10 pixels times that speed, animates the row towards it and recomputes both times. It ends the
// scrolling itself once the handle has left the edge zone or the row's end is reached.
void ScrollableTrimViewer::scrollTick(Direction d) {
    const double h = (_frame.endX - _frame.startX) / 2;
    const double t = _lastMouseX;
    int speed = 1;
    if (d == Direction::forward) {
        speed = t >= _frame.endX ? 5 : t > h + 2 * h / 3 ? 4 : t > h + h / 3 ? 2 : 1;
        qDebug().noquote() << QStringLiteral("End scroll speed: %1x").arg(speed);
        if (_frame.endX >= _layout.autoEndScrollPos && _scrollTarget <= _layout.totalVideoLengthInPixels) {
            // The target may overshoot: with 850 pixels to scroll, 840 at speed 5 becomes 890. The
            // row stops at 850, and the next tick finds the target past the limit and ends the
            // scrolling.
            _scrollTarget = std::min(_scrollTarget + 10 * speed, _layout.numberOfThumbnails * _tileSize);
        } else {
            // The rest of the tick still runs, which brings _start and _end up to the place the
            // row reached after the tick before.
            scheduler().cancel(_scrollTimer);
            _scrollTimer = 0;
        }
    } else {
        // For a frame from 0 to 240, h is 120: a pointer at 0 or further left gives 5, below 40
        // gives 4, below 80 gives 2, and anything else 1.
        speed = t <= _frame.startX ? 5 : t < h - 2 * h / 3 ? 4 : t < h - h / 3 ? 2 : 1;
        qDebug().noquote() << QStringLiteral("Start scroll speed: %1x").arg(speed);
        if (_frame.startX <= _layout.autoStartScrollPos && _scrollTarget != 0) {
            _scrollTarget = std::max(_scrollTarget - 10 * speed, 0.0);
        } else {
            scheduler().cancel(_scrollTimer);
            _scrollTimer = 0;
        }
    }
    const double omax = maxOffset();
    qDebug().noquote() << QStringLiteral("SCROLL: %1, (%2%)")
                              .arg(_scrollTarget)
                              .arg(omax > 0 ? scrollOffset() / omax * 100 : 0, 0, 'f', 2);
    // The row cannot scroll past its end, whatever the target.
    _scroll->stop();
    // Starts from where the row is now, so a step cut short by the stop above goes on without a
    // jump.
    _scroll->setStartValue(scrollOffset());
    _scroll->setEndValue(std::clamp(_scrollTarget, 0.0, omax));
    _scroll->start();
    // The labels and the seek at the drag's end follow; the page hears at the next move.
    _start = scrollableTimeAt(_layout, _frame.startX / _width, scrollOffset(), omax);
    _end = scrollableTimeAt(_layout, _frame.endX / _width, scrollOffset(), omax);
    update();
}

// ---- Entry view ------------------------------------------------------------------------------

TrimViewer::TrimViewer(Trimmer* trimmer, TrimViewerSettings settings, QWidget* parent)
    : QWidget(parent), _trimmer(trimmer), _settings(std::move(settings)) {
    // Any width the page gives: the strip is made to fit it, never the page to fit the strip.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    // There is no strip until the trimmer reports that a video is ready, since the kind of strip
    // depends on its length.
    connect(trimmer, &Trimmer::initialized, this, &TrimViewer::onInitialized);
}

QSize TrimViewer::sizeHint() const {
    return QSize(int(_settings.viewerWidth), _strip ? _strip->height() : 0);
}

QSize TrimViewer::minimumSizeHint() const {
    return QSize(0, _strip ? _strip->height() : 0);
}

void TrimViewer::resizeEvent(QResizeEvent*) {
    // The new width is stored even before a strip exists, so the first one is made to fit.
    if (width() > 0 && width() != int(_settings.viewerWidth)) {
        _settings.viewerWidth = width();
        // A drag of the window's edge resizes many times a second: one new strip per turn.
        if (_strip && !_remakePending) {
            _remakePending = true;
            QTimer::singleShot(0, this, [this] {
                _remakePending = false;
                remakeStrip();
            });
        }
    }
    placeStrip();
}

void TrimViewer::onInitialized() {
    // A strip that already exists is kept when the signal comes again.
    if (_strip || !_trimmer || !_trimmer->videoPlayerController())
        return;
    const qint64 d = _trimmer->videoPlayerController()->value().durationMs;
    _scrollable = scrollableStripAllowed(d, _settings.maxVideoLengthMs, _settings.paddingFraction);
    // Before the widget is shown its width may be just Qt's default, so the configured one is used
    // until then.
    if (isVisible() && width() > 0)
        _settings.viewerWidth = width();
    makeStrip();
}

// Reads _scrollable, which onInitialized has to set first. A remake uses the same value, so a new
// width never changes the kind of strip.
void TrimViewer::makeStrip() {
    if (*_scrollable)
        _strip = new ScrollableTrimViewer(_trimmer, _settings, this);
    else
        _strip = new FixedTrimViewer(_trimmer, _settings, this);
    placeStrip();
    _strip->show();
    // The size hints take their height from the strip and gave 0 until now, so the layout has to
    // ask again.
    updateGeometry();
}

void TrimViewer::remakeStrip() {
    // A resize that ended at the strip's own width needs no new one.
    if (!_strip || !_trimmer || _strip->width() == int(_settings.viewerWidth))
        return;
    // Before its set-up a strip has no real selection to carry over.
    const bool keep = _strip->isSetUp();
    const double start = _strip->selectionStart();
    const double end = _strip->selectionEnd();
    // Has to come before the delete: otherwise the destructor would pause and release the player
    // the new strip needs.
    _strip->handOverPlayer();
    delete _strip;
    _strip = nullptr;
    makeStrip();
    // Still in time, because the new strip's set-up, which reads the kept times, waits for the
    // next turn of the event loop.
    if (keep)
        _strip->keepSelection(start, end);
}

void TrimViewer::placeStrip() {
    if (_strip)
        _strip->move((width() - _strip->width()) / 2, 0);
}

} // namespace kavri

#include "moc_trim_viewer.cpp"
