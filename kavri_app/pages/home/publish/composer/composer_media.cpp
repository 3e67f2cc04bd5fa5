/*
 * Draws the composer's video tile and voice block, custom-painted widgets whose buttons are
 * rectangles rather than child widgets. The rectangle methods are shared by painting and mouse
 * handling, so what is drawn and what reacts move together. The setters store the state, renew the
 * geometry and repaint; a left-button release is matched against the rectangles and ends in a
 * signal. The video cover is measured from its header at once and decoded in a worker, and a
 * generation counter discards results that belong to an earlier cover.
 */
#include "kavri_app/pages/home/publish/composer/composer_media.h"

#include "kavri_app/component/icons/line_icons.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/component/widgets/comment_audio.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/theme/publish_style.h"
#include "kavri_app/utils/image/background_worker.h"

#include <QBuffer>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace kavri {

namespace {

namespace pstyle = publish_style;

constexpr int kComposerAddTile = 80;
constexpr int kComposerAddRadius = 8;
constexpr int kComposerBandHeight = 52;
// Height caps of the shown video cover, one for each shape. A cover that would be taller keeps its
// width and is cropped when painted.
constexpr int kComposerLandscapeMax = 275;
constexpr int kComposerPortraitMax = 320;
constexpr int kComposerVoiceWidth = 114;
// The block's height with a clip but no cover, then with one. The play pill hangs from the bottom
// edge, so these values also place it.
constexpr int kComposerVoiceBare = 116;
constexpr int kComposerVoiceCovered = 134;
constexpr int kComposerMicButton = 52;

// Lets the reader report the size without decoding the pixels, which is cheap enough for the UI
// thread. Bytes it can't read give an invalid size, and coverRectAt() then falls back to a fixed
// ratio.
QSize composerHeaderSize(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return QImageReader(&buffer).size();
}

// The cover decoded at the size it shows, off the UI thread.
QCoro::Task<void> decodeComposerCover(QPointer<ComposerVideoTile> tile, QByteArray bytes, QSize box,
                                      quint64 generation, std::function<void(QImage, quint64)> done) {
    // The bytes and the box are captured by value, so the worker touches nothing of the widget.
    auto decoding = inWorker([bytes, box] {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        const QSize size = reader.size();
        if (size.isValid() && box.width() > 0 && box.height() > 0) {
            // The larger of the two ratios makes the result fill the box on both sides, and ceil
            // keeps rounding from leaving it a pixel short. A 1600x900 frame for a 600x275 box
            // gives max(0.375, 0.306) = 0.375, so it is decoded at 600x338. At a scale of 1 or
            // more it is read at its own size, as enlarging here would add no detail.
            const double scale =
                std::max(double(box.width()) / size.width(), double(box.height()) / size.height());
            if (scale < 1.0)
                reader.setScaledSize(QSize(std::max(1, int(std::ceil(size.width() * scale))),
                                           std::max(1, int(std::ceil(size.height() * scale)))));
        }
        return reader.read();
    });
    // The tile may be destroyed during this wait, so the pointer is tested again before the result
    // is handed over.
    QImage image = co_await decoding;
    if (tile)
        done(std::move(image), generation);
}

// The arm is half the length of a stroke: 12 draws a plus 24 wide.
void paintComposerPlus(QPainter& p, const QRectF& box, const QColor& color, double arm, double width) {
    p.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap));
    const QPointF c = box.center();
    p.drawLine(c + QPointF(-arm, 0), c + QPointF(arm, 0));
    p.drawLine(c + QPointF(0, -arm), c + QPointF(0, arm));
}

// The cross is inset by 30% on each side, so a 20 px disc carries an 8 px cross.
void paintComposerRemoveMark(QPainter& p, const QRectF& mark, const QColor& fill) {
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawEllipse(mark);
    p.setPen(QPen(pstyle::badgeCross, 1.4, Qt::SolidLine, Qt::RoundCap));
    const QRectF x =
        mark.adjusted(mark.width() * 0.3, mark.height() * 0.3, -mark.width() * 0.3, -mark.height() * 0.3);
    p.drawLine(x.topLeft(), x.bottomRight());
    p.drawLine(x.topRight(), x.bottomLeft());
}

// Fills the box and crops the overflow evenly, by choosing the centred part of the image with the
// box's proportions. A 400x200 image in a 100x100 box has scale 0.5, so the source is 200x200
// starting at x = 100. The image must not be null, since its size is a divisor.
void paintComposerCovered(QPainter& p, const QRectF& box, const QImage& image) {
    const double scale = std::max(box.width() / image.width(), box.height() / image.height());
    const QSizeF shown(box.width() / scale, box.height() / scale);
    p.drawImage(
        box, image,
        QRectF(QPointF((image.width() - shown.width()) / 2, (image.height() - shown.height()) / 2), shown));
}

} // namespace

// ---- the video tile --------------------------------------------------------------------------

ComposerVideoTile::ComposerVideoTile(QWidget* parent) : QWidget(parent) {
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setCursor(Qt::PointingHandCursor);
}

void ComposerVideoTile::setVideo(const std::optional<QByteArray>& cover, bool landscape) {
    // Repeated calls with the same cover keep the decoded picture and start no new decode.
    if (cover == _cover && landscape == _landscape)
        return;
    _cover = cover;
    _landscape = landscape;
    _picture = QImage();
    // The size must be known before updateGeometry() and decode(), because both depend on
    // coverRectAt().
    _pictureSize = cover ? composerHeaderSize(*cover) : QSize();
    // Makes any decode still running stale, also when the cover was removed and no new decode
    // follows.
    ++_generation;
    updateGeometry();
    decode();
    update();
}

// The cover's place for a given width, which need not be the current one, so the layout can ask
// ahead. The flag picks the shape and the header's ratio the height. At width 388 a 1600x900 cover
// gives 388x218; a 900x1600 one takes 70% of the width, 272, and its height of 484 is capped to
// 320. The height never falls below the button band.
QRect ComposerVideoTile::coverRectAt(int width) const {
    if (!_cover)
        return QRect(0, 0, kComposerAddTile, kComposerAddTile);
    const double ratio = _pictureSize.isValid() && _pictureSize.width() > 0
                             ? double(_pictureSize.height()) / _pictureSize.width()
                             : (_landscape ? 9.0 / 16.0 : 16.0 / 9.0);
    if (_landscape) {
        const int h = std::min(kComposerLandscapeMax, int(std::lround(width * ratio)));
        return QRect(0, 0, width, std::max(kComposerBandHeight, h));
    }
    const int w = int(std::lround(width * 0.7));
    const int h = std::min(kComposerPortraitMax, int(std::lround(w * ratio)));
    return QRect(0, 0, w, std::max(kComposerBandHeight, h));
}

QRect ComposerVideoTile::coverRect() const {
    return coverRectAt(width());
}

QRect ComposerVideoTile::editRect() const {
    const QRect c = coverRect();
    // QRect::bottom() is the last row inside the rectangle, hence the + 1: in a cover 218 high the
    // band starts at 166 and ends at row 217.
    return QRect(c.left(), c.bottom() - kComposerBandHeight + 1, c.width() / 2, kComposerBandHeight);
}

QRect ComposerVideoTile::deleteRect() const {
    const QRect c = coverRect();
    // Takes what the halving left over, so an odd width has no dead column: 271 splits into 135
    // and 136.
    return QRect(c.left() + c.width() / 2, c.bottom() - kComposerBandHeight + 1, c.width() - c.width() / 2,
                 kComposerBandHeight);
}

int ComposerVideoTile::heightForWidth(int width) const {
    return coverRectAt(width).height();
}

QSize ComposerVideoTile::sizeHint() const {
    const int w = width() > 0 ? width() : 388;
    return QSize(w, heightForWidth(w));
}

void ComposerVideoTile::resizeEvent(QResizeEvent*) {
    // Decodes again when there is no picture yet or it has become too coarse. The 0.9 tolerates
    // slight growth: a picture 400 px wide serves until the cover needs more than 444 device
    // pixels.
    if (_cover && (_picture.isNull() || _picture.width() < coverRect().width() * devicePixelRatioF() * 0.9))
        decode();
}

void ComposerVideoTile::decode() {
    // Without a width there is no box to decode for; the first resize finds the picture still null
    // and calls this again.
    if (!_cover || width() <= 0)
        return;
    // In device pixels, so that the picture stays sharp on a scaled display.
    const QSize box = coverRect().size() * devicePixelRatioF();
    const quint64 generation = _generation;
    const QPointer<ComposerVideoTile> self(this);
    spawn(decodeComposerCover(self, *_cover, box, generation, [self](QImage image, quint64 made) {
        // If setVideo() ran during the decode, the numbers differ and the old picture is dropped
        // instead of appearing under the new cover.
        if (!self || made != self->_generation)
            return;
        self->_picture = std::move(image);
        self->update();
    }));
}

void ComposerVideoTile::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (!_cover) {
        const QRectF box(0.5, 0.5, kComposerAddTile - 1, kComposerAddTile - 1);
        p.setPen(Qt::NoPen);
        p.setBrush(pstyle::fill());
        p.drawRoundedRect(box, kComposerAddRadius, kComposerAddRadius);
        paintComposerPlus(p, box, pstyle::hint(), 12, 2);
        return;
    }
    const QRect box = coverRect();
    QPainterPath clip;
    clip.addRoundedRect(QRectF(box), kComposerAddRadius, kComposerAddRadius);
    // The clip stays on to the end of the painting, so the button band gets the cover's rounded
    // bottom corners too.
    p.setClipPath(clip);
    // Shows until the decode delivers, and stays if the bytes could not be read.
    p.fillRect(box, pstyle::fill());
    if (!_picture.isNull())
        paintComposerCovered(p, QRectF(box), _picture);
    const QRect band(box.left(), box.bottom() - kComposerBandHeight + 1, box.width(), kComposerBandHeight);
    p.fillRect(band, pstyle::uploadVeil);
    p.setPen(QPen(pstyle::veilText, 1));
    p.drawLine(QPointF(band.center().x() + 0.5, band.top() + 14),
               QPointF(band.center().x() + 0.5, band.bottom() - 14));
    p.setFont(pixelFont(pstyle::bodyFontSize));
    p.drawText(editRect(), Qt::AlignCenter, QStringLiteral("编辑"));
    p.drawText(deleteRect(), Qt::AlignCenter, QStringLiteral("删除"));
}

void ComposerVideoTile::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton)
        return;
    const QPoint at = e->position().toPoint();
    if (!_cover) {
        // The widget can be wider than the add tile; a release beside the tile does nothing.
        if (QRect(0, 0, kComposerAddTile, kComposerAddTile).contains(at))
            Q_EMIT addRequested();
        return;
    }
    if (editRect().contains(at))
        Q_EMIT editRequested();
    else if (deleteRect().contains(at))
        Q_EMIT deleteRequested();
}

// ---- the voice block -------------------------------------------------------------------------

ComposerVoiceBlock::ComposerVoiceBlock(QWidget* parent)
    : QWidget(parent), _wave(new CenterWave(this)), _pictures(new cards::CardPictures(this)) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    _wave->setColour(pstyle::veilText);
    // Lets presses on the wave reach the block, where they count as presses on the play pill.
    _wave->setAttribute(Qt::WA_TransparentForMouseEvents);
    _wave->hide();
}

void ComposerVoiceBlock::setClip(bool hasClip, const QString& coverUrl, bool playing,
                                 const QString& seconds) {
    // Only the presence of a clip and of a cover decides the size; a change of play state or
    // seconds just repaints.
    const bool resized = hasClip != _hasClip || coverUrl.isEmpty() != _coverUrl.isEmpty();
    _hasClip = hasClip;
    _coverUrl = coverUrl;
    _playing = playing;
    _seconds = seconds;
    _wave->setPlaying(playing);
    _wave->setVisible(hasClip);
    if (resized) {
        setFixedSize(sizeHint());
        updateGeometry();
    }
    // Must follow the resize, because playRect() is measured from the current height.
    placeWave();
    update();
}

QSize ComposerVoiceBlock::sizeHint() const {
    // Only the button and its caption: a press anywhere on the block without a clip adds one.
    if (!_hasClip)
        return QSize(kComposerMicButton, kComposerMicButton + 24);
    return QSize(kComposerVoiceWidth, _coverUrl.isEmpty() ? kComposerVoiceBare : kComposerVoiceCovered);
}

QRect ComposerVoiceBlock::addRect() const {
    return QRect(0, 0, kComposerMicButton, kComposerMicButton + 24);
}

QRect ComposerVoiceBlock::coverRect() const {
    if (_coverUrl.isEmpty())
        return QRect((kComposerVoiceWidth - 72) / 2, 24, 72, 24); // the "添加封面" pill
    return QRect(0, 0, kComposerVoiceWidth, kComposerVoiceWidth);
}

// Empty without a cover, and an empty rectangle contains no point, so the mouse handler needs no
// separate test.
QRect ComposerVoiceBlock::coverRemoveRect() const {
    return _coverUrl.isEmpty() ? QRect() : QRect(kComposerVoiceWidth - 24, 4, 20, 20);
}

// Measured from the bottom: it starts at y = 72 in the bare block of 116, and at y = 90 in the
// covered one of 134, where it overlaps the lower edge of the 114 px cover.
QRect ComposerVoiceBlock::playRect() const {
    return QRect(0, height() - 12 - 32, kComposerVoiceWidth, 32);
}

// Exists only while there is no cover. With one, the block offers the cover's remove mark instead,
// so the cover has to go before the clip can be removed here.
QRect ComposerVoiceBlock::clipRemoveRect() const {
    if (!_hasClip || !_coverUrl.isEmpty())
        return QRect();
    const QRect pill = playRect();
    return QRect(pill.right() - 16 - 4, pill.center().y() - 8, 16, 16);
}

void ComposerVoiceBlock::placeWave() {
    const QRect pill = playRect();
    // Fits between the play mark, which ends 28 px into the pill, and the seconds, which start at
    // 66.
    _wave->setGeometry(pill.left() + 34, pill.top() + 7, 30, 18);
}

void ComposerVoiceBlock::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (!_hasClip) {
        // The microphone button over its caption.
        const QRectF button(0.5, 0.5, kComposerMicButton - 1, kComposerMicButton - 1);
        p.setPen(Qt::NoPen);
        p.setBrush(pstyle::fill());
        p.drawRoundedRect(button, 8, 8);
        p.setPen(QPen(pstyle::secondary(), 1.6, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        const QPointF c = button.center();
        p.drawRoundedRect(QRectF(c.x() - 5, c.y() - 13, 10, 16), 5, 5);
        // QPainter counts angles in sixteenths of a degree, counter-clockwise: from 200° over 140°
        // draws the cup below the microphone.
        p.drawArc(QRectF(c.x() - 9, c.y() - 8, 18, 16), 200 * 16, 140 * 16);
        p.drawLine(c + QPointF(0, 8), c + QPointF(0, 13));
        p.setPen(pstyle::secondary());
        p.setFont(pixelFont(pstyle::smallFontSize));
        p.drawText(QRect(0, kComposerMicButton + 4, kComposerMicButton, 18), Qt::AlignCenter,
                   QStringLiteral("添加音频"));
        return;
    }
    const QRectF block(0, 0, kComposerVoiceWidth, height());
    p.setPen(Qt::NoPen);
    p.setBrush(pstyle::fill());
    p.drawRoundedRect(block, 6, 6);
    if (_coverUrl.isEmpty()) {
        const QRectF pill = QRectF(coverRect());
        p.setBrush(pstyle::page());
        p.drawRoundedRect(pill, 12, 12);
        p.setPen(pstyle::secondary());
        p.setFont(pixelFont(pstyle::smallFontSize));
        p.drawText(pill, Qt::AlignCenter, QStringLiteral("添加封面"));
    } else {
        const QRectF cover = QRectF(coverRect());
        QPainterPath clip;
        clip.addRoundedRect(cover, 6, 6);
        // The clip has to end with the picture, or the part of the play pill below the cover would
        // be cut off.
        p.save();
        p.setClipPath(clip);
        // Asked for on each paint; as long as picture() returns null, the block's fill shows in
        // the cover's place.
        _pictures->requestCovering(_coverUrl, cover.size());
        if (const QImage* picture = _pictures->picture(_coverUrl))
            paintComposerCovered(p, cover, *picture);
        p.restore();
        paintComposerRemoveMark(p, QRectF(coverRemoveRect()), pstyle::uploadVeil);
    }
    // The play pill.
    const QRectF pill = QRectF(playRect());
    p.setPen(Qt::NoPen);
    p.setBrush(pstyle::accent);
    p.drawRoundedRect(pill, 16, 16);
    const QRectF mark(pill.left() + 12, pill.top() + 8, 16, 16);
    if (_playing) {
        p.setBrush(pstyle::veilText);
        p.drawRoundedRect(QRectF(mark.left() + 3, mark.top() + 2, 3.5, 12), 1, 1);
        p.drawRoundedRect(QRectF(mark.right() - 6.5, mark.top() + 2, 3.5, 12), 1, 1);
    } else {
        paintIcon(p, LineIcon::play, mark, pstyle::veilText, true);
    }
    p.setPen(pstyle::veilText);
    p.setFont(pixelFont(pstyle::smallFontSize));
    // Without a cover the clip's remove mark sits at the right end of the pill, so the seconds
    // stop earlier, at 90 instead of 104.
    const double textRight = _coverUrl.isEmpty() ? pill.right() - 24 : pill.right() - 10;
    p.drawText(QRectF(pill.left() + 66, pill.top(), textRight - pill.left() - 66, pill.height()),
               Qt::AlignVCenter | Qt::AlignRight, _seconds + QStringLiteral("″"));
    if (_coverUrl.isEmpty())
        paintComposerRemoveMark(p, QRectF(clipRemoveRect()), pstyle::badgeFill);
}

void ComposerVoiceBlock::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton)
        return;
    const QPoint at = e->position().toPoint();
    if (!_hasClip) {
        if (addRect().contains(at))
            Q_EMIT addRequested();
        return;
    }
    // The remove mark lies inside the play pill and must be tested first, or pressing it would
    // play the clip. The cover pill accepts 8 px around it, which still ends above the play pill.
    // Once a cover is set, a press on the picture itself does nothing.
    if (clipRemoveRect().contains(at))
        Q_EMIT clipRemoveRequested();
    else if (coverRemoveRect().contains(at))
        Q_EMIT coverRemoveRequested();
    else if (playRect().contains(at))
        Q_EMIT playRequested();
    else if (_coverUrl.isEmpty() && coverRect().adjusted(-8, -8, 8, 8).contains(at))
        Q_EMIT coverRequested();
}

} // namespace kavri

#include "moc_composer_media.cpp"
