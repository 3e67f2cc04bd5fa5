/*
 * Shows the slots of an upload model as a strip or grid of tiles, and turns presses on them into
 * removal, retry, reordering or signals. The model owns the list; the strip keeps only indexes
 * into it for the pressed and dragged tile and drops both whenever the model reports a change.
 * Painting and hit testing both go through cell(), so what is drawn is what can be pressed. A
 * press arms a timer that may start a drag, and the release decides between drop, add, remove,
 * retry and tap.
 */
#include "kavri_app/component/widgets/upload_strip.h"

#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/platform/scheduler.h"
#include "kavri_app/theme/publish_style.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace kavri {

namespace {

// Finds the centred part of the picture that fills the box without distortion. A 400 by 300
// picture in a 100 by 100 box scales by 1/3, so 300 by 300 is taken from x = 50. It divides by the
// picture's sides, so an empty picture must be kept out by the caller.
QRectF stripCoverSource(const QSizeF& picture, const QSizeF& box) {
    const double scale = std::max(box.width() / picture.width(), box.height() / picture.height());
    const QSizeF shown(box.width() / scale, box.height() / scale);
    return QRectF(QPointF((picture.width() - shown.width()) / 2, (picture.height() - shown.height()) / 2),
                  shown);
}

void drawStripCover(QPainter& p, const QImage& image, const QRectF& box) {
    p.drawImage(box, image, stripCoverSource(image.size(), box.size()));
}

QFont stripFont(const QWidget* w, int pixels, bool bold = false) {
    QFont f = w->font();
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

} // namespace

UploadStrip::UploadStrip(UploadSlots* model, UploadStripOptions options, QWidget* parent)
    : QWidget(parent), _slots(model), _options(std::move(options)), _pictures(new cards::CardPictures(this)) {
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setMouseTracking(false);
    connect(model, &UploadSlots::changed, this, [this] {
        // Both hold indexes, which may name another slot after the change, so a drag under way
        // ends here.
        _drag.reset();
        _pressed.reset();
        // A slot changing state keeps the strip's size; laying the page out again for it would
        // slow every key typed beside a running batch.
        const int tiles = tileCount() + (hasAddTile() ? 1 : 0);
        if (tiles != _laidOutTiles)
            relayout();
        update();
    });
    connect(model, &UploadSlots::progressed, this, [this](quint64 id) {
        // The slot is looked up by id because its index may have moved since the upload began, and
        // only its tile is repainted.
        const int i = _slots ? _slots->indexOf(id) : -1;
        if (i >= 0)
            update(tileRect(i));
    });
    relayout();
}

// The add tile goes away once the strip is full: with addTileBelow 9 it shows beside 8 tiles but
// not beside 9. A limit of 0 turns it off.
bool UploadStrip::hasAddTile() const {
    return _options.addTileBelow > 0 && tileCount() < _options.addTileBelow;
}

int UploadStrip::tileCount() const {
    return _slots ? _slots->count() : 0;
}

int UploadStrip::side() const {
    if (_options.columns <= 0)
        return _options.tile;
    // Three columns with spacing 8 in a width of 320 give (320 - 16) / 3 = 101. The floor of 1
    // keeps the tile size positive before the widget has a real width.
    return std::max(1, (width() - (_options.columns - 1) * _options.spacing) / _options.columns);
}

QRect UploadStrip::cell(int position) const {
    const int s = side();
    if (_options.columns <= 0)
        return QRect(position * (s + _options.spacing), 0, s, s);
    // With three columns of 101 and spacing 8, position 4 is row 1, column 1, and lands at 109,
    // 109.
    const int row = position / _options.columns;
    const int column = position % _options.columns;
    return QRect(column * (s + _options.spacing), row * (s + _options.spacing), s, s);
}

QRect UploadStrip::tileRect(int index) const {
    return cell(index);
}

QRect UploadStrip::addTileRect() const {
    // The add tile takes the position right after the last slot, so it follows the grid's wrapping
    // like any tile.
    return hasAddTile() ? tileRect(tileCount()) : QRect();
}

bool UploadStrip::hasRemoveMark(int index) const {
    if (!_options.canRemove || !_slots || index < 0 || index >= _slots->count())
        return false;
    return _options.removeWhileUploading || _slots->items().at(index).state != SlotState::uploading;
}

QRect UploadStrip::removeRect(int index) const {
    // The empty rectangle contains no point, so the mouse handlers can test a position against it
    // without asking first whether there is a mark.
    if (!hasRemoveMark(index))
        return {};
    const QRect box = tileRect(index);
    const int side = publish_style::badge;
    // QRect::right() is the last pixel inside, not the edge after it, hence the + 1.
    return QRect(box.right() - side + 1, box.top(), side, side);
}

int UploadStrip::dropPositionAt(int x) const {
    const int step = side() + _options.spacing;
    // Past a tile's middle the drop lands after it.
    const int position = (x + step / 2) / std::max(1, step);
    return std::clamp(position, 0, tileCount());
}

QSize UploadStrip::sizeHint() const {
    const int tiles = tileCount() + (hasAddTile() ? 1 : 0);
    if (_options.columns > 0)
        return QSize(width(), heightForWidth(width()));
    const int width = tiles > 0 ? tiles * _options.tile + (tiles - 1) * _options.spacing : 0;
    return QSize(width, _options.tile);
}

QSize UploadStrip::minimumSizeHint() const {
    return _options.columns > 0 ? QSize(0, 0) : sizeHint();
}

int UploadStrip::heightForWidth(int w) const {
    const int tiles = tileCount() + (hasAddTile() ? 1 : 0);
    if (_options.columns <= 0 || tiles == 0)
        return _options.columns > 0 ? 0 : _options.tile;
    // The same formula as side(), but for the width asked about rather than the current one; the
    // two must stay alike or the height will not fit the tiles.
    const int s = std::max(1, (w - (_options.columns - 1) * _options.spacing) / _options.columns);
    // Rounds up: 7 tiles in 3 columns make (7 + 2) / 3 = 3 rows, which at 101 with spacing 8 are
    // 319 high.
    const int rows = (tiles + _options.columns - 1) / _options.columns;
    return rows * s + (rows - 1) * _options.spacing;
}

void UploadStrip::relayout() {
    // Remembered so that the change handler can tell whether the number of tiles moved and a new
    // layout is due.
    _laidOutTiles = tileCount() + (hasAddTile() ? 1 : 0);
    if (_options.columns > 0) {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        updateGeometry();
        return;
    }
    setFixedSize(sizeHint());
    updateGeometry();
}

int UploadStrip::tileAt(QPoint pos) const {
    for (int i = 0; i < tileCount(); ++i)
        if (tileRect(i).contains(pos))
            return i;
    // The spacing between tiles belongs to none of them, so a press there finds no tile.
    return -1;
}

void UploadStrip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!_slots)
        return;
    const QList<UploadSlot>& all = _slots->items();
    for (int i = 0; i < all.size(); ++i) {
        // The dragged tile is left out of its place here and painted last, so it lies over its
        // neighbours.
        if (_drag && *_drag == i)
            continue;
        paintTile(p, all.at(i), tileRect(i));
    }
    if (hasAddTile())
        paintAdd(p, addTileRect());
    if (_drag && *_drag < all.size()) {
        // The drop place, then the dragged tile under the pointer.
        const int drop = dropPositionAt(_dragAt.x());
        // The marker stands in the middle of the gap: for drop 2, step 88 and spacing 8 it is at
        // 172, between a tile ending at 168 and one starting at 176.
        const int x = drop * (side() + _options.spacing) - _options.spacing / 2;
        p.fillRect(QRect(x - 1, 4, 3, side() - 8), publish_style::accent);
        p.setOpacity(0.85);
        QRect moved = tileRect(*_drag);
        // Only the left edge moves, so the tile stays in its row with its middle under the
        // pointer.
        moved.moveLeft(_dragAt.x() - side() / 2);
        paintTile(p, all.at(*_drag), moved);
        p.setOpacity(1);
    }
}

void UploadStrip::paintTile(QPainter& p, const UploadSlot& slot, const QRect& box) const {
    QPainterPath clip;
    clip.addRoundedRect(QRectF(box), _options.radius, _options.radius);
    p.save();
    // The clip rounds everything up to restore(), veils and banner included, so none of them needs
    // corners of its own.
    p.setClipPath(clip);
    p.fillRect(box, publish_style::fill());
    // A local thumbnail wins, and the uploaded picture is requested only without one. Until that
    // picture is there the plain fill shows.
    const QImage* picture = !slot.thumbnail.isNull() ? &slot.thumbnail : nullptr;
    if (!picture && !slot.paths.shownUrl.isEmpty()) {
        _pictures->requestCovering(slot.paths.shownUrl, box.size());
        picture = _pictures->picture(slot.paths.shownUrl);
    }
    if (picture && !picture->isNull())
        drawStripCover(p, *picture, QRectF(box));

    const QRectF inner = QRectF(box).adjusted(8, 0, -8, 0);
    if (slot.state == SlotState::uploading) {
        p.fillRect(box, publish_style::uploadVeil);
        p.setPen(publish_style::veilText);
        p.setFont(stripFont(this, publish_style::smallFontSize));
        // The percentage is cut, not rounded, so 0.999 shows 99% and 100% waits for the full
        // amount. A slot that uploads but is not yet sending shows the processing text over an
        // empty track.
        const QString label =
            slot.sending ? QStringLiteral("%1%").arg(int(slot.progress() * 100)) : QStringLiteral("处理中");
        p.drawText(QRectF(box).adjusted(0, 0, 0, -12), Qt::AlignCenter, label);
        const QRectF track(inner.left(), box.bottom() - 18, inner.width(), 4);
        p.setPen(Qt::NoPen);
        p.setBrush(publish_style::progressTrack);
        p.drawRoundedRect(track, 2, 2);
        if (slot.sending) {
            p.setBrush(publish_style::progressBar);
            p.drawRoundedRect(
                QRectF(track.topLeft(), QSizeF(track.width() * slot.progress(), track.height())), 2, 2);
        }
    } else if (slot.state == SlotState::failed) {
        p.fillRect(box, publish_style::failedVeil);
        p.setPen(publish_style::failedMark);
        p.setFont(stripFont(this, publish_style::smallFontSize, true));
        p.drawText(QRectF(box.left(), box.top() + box.height() * 0.28, box.width(), 18), Qt::AlignCenter,
                   QStringLiteral("上传失败"));
        p.setPen(publish_style::veilText);
        p.setFont(stripFont(this, publish_style::smallFontSize - 1));
        p.drawText(QRectF(box.left(), box.top() + box.height() * 0.52, box.width(), 16), Qt::AlignCenter,
                   QStringLiteral("点击重试"));
    } else if (!_options.banner.isEmpty()) {
        // bottom() is the last pixel row, so starting 19 above it makes the 20 high band end
        // exactly at the tile's edge.
        const QRectF band(box.left(), box.bottom() - 19, box.width(), 20);
        p.fillRect(band, publish_style::bannerFill);
        p.setPen(publish_style::veilText);
        p.setFont(stripFont(this, 10));
        p.drawText(band, Qt::AlignCenter, _options.banner);
    }
    p.restore();

    // Drawn after restore(), so the round corner does not clip the mark. The condition is that of
    // hasRemoveMark(); if they differ, a mark could show that does not react, or react without
    // showing.
    if (_options.canRemove && (_options.removeWhileUploading || slot.state != SlotState::uploading)) {
        const QRectF mark = QRectF(box.right() - publish_style::badge + 1, box.top(), publish_style::badge,
                                   publish_style::badge)
                                .adjusted(2, 2, -2, -2);
        p.setPen(Qt::NoPen);
        p.setBrush(publish_style::badgeFill);
        p.drawEllipse(mark);
        QPen cross(publish_style::badgeCross, 1.4);
        cross.setCapStyle(Qt::RoundCap);
        p.setPen(cross);
        const QRectF x = mark.adjusted(5, 5, -5, -5);
        p.drawLine(x.topLeft(), x.bottomRight());
        p.drawLine(x.topRight(), x.bottomLeft());
    }
}

void paintDashedAddTile(QPainter& p, const QRectF& box, const QString& caption, qreal radius) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(publish_style::dashedBorder, 1, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    // The half pixel inset puts the one pixel line fully on whole pixels and inside the box.
    p.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    const QFont font = pixelFont(publish_style::smallFontSize - 1);
    const int lines = caption.isEmpty() ? 0 : int(caption.count(QLatin1Char('\n'))) + 1;
    const double lineHeight = QFontMetricsF(font).lineSpacing();
    // The plus and the caption sit together in the middle.
    const QPointF c(box.center().x(), box.center().y() - (lines == 0 ? 0 : (lines * lineHeight + 3) / 2));
    QPen plus(publish_style::hint(), 1.6);
    plus.setCapStyle(Qt::RoundCap);
    p.setPen(plus);
    p.drawLine(QPointF(c.x() - 7, c.y()), QPointF(c.x() + 7, c.y()));
    p.drawLine(QPointF(c.x(), c.y() - 7), QPointF(c.x(), c.y() + 7));
    if (lines > 0) {
        p.setPen(publish_style::hint());
        p.setFont(font);
        p.drawText(QRectF(box.left(), c.y() + 10, box.width(), lines * lineHeight + 2),
                   Qt::AlignHCenter | Qt::AlignTop, caption);
    }
    p.restore();
}

void UploadStrip::paintAdd(QPainter& p, const QRect& box) const {
    if (!_options.addCaption.isEmpty()) {
        paintDashedAddTile(p, QRectF(box), _options.addCaption, _options.radius);
        return;
    }
    p.setPen(Qt::NoPen);
    p.setBrush(publish_style::fill());
    p.drawRoundedRect(QRectF(box), 8, 8);
    QPen plus(publish_style::hint(), 2);
    plus.setCapStyle(Qt::RoundCap);
    p.setPen(plus);
    const QPointF c = QRectF(box).center();
    const double arm = 17;
    p.drawLine(QPointF(c.x() - arm / 2, c.y()), QPointF(c.x() + arm / 2, c.y()));
    p.drawLine(QPointF(c.x(), c.y() - arm / 2), QPointF(c.x(), c.y() + arm / 2));
}

void UploadStrip::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    // Kept even when the press hits no slot, because the release compares it with the add tile.
    _pressAt = event->position().toPoint();
    const int i = tileAt(_pressAt);
    _pressed = i >= 0 ? std::optional<int>(i) : std::nullopt;
    // Only finished slots can be dragged, and a press on the remove mark never arms the timer, so
    // holding the mark does not pick the tile up.
    if (_pressed && _options.canDrag && _slots && _slots->items().at(i).isDone() &&
        !removeRect(i).contains(_pressAt)) {
        // Cancels a timer left from an earlier press, so only one can be waiting.
        scheduler().cancel(_longPress);
        _longPress = scheduler().singleShot(kLongPressMs / 2, this, [this] { startDrag(); });
    }
}

void UploadStrip::startDrag() {
    // Time has passed since the press, so the tile is checked again; a model change in between has
    // cleared _pressed.
    if (!_pressed || !_slots || *_pressed >= _slots->count() || !_slots->items().at(*_pressed).isDone())
        return;
    _drag = _pressed;
    // The pointer may not move again before the first paint, so the drag starts from the place of
    // the press.
    _dragAt = _pressAt;
    update();
}

void UploadStrip::mouseMoveEvent(QMouseEvent* event) {
    if (!_drag)
        return;
    _dragAt = event->position().toPoint();
    update();
}

void UploadStrip::mouseReleaseEvent(QMouseEvent* event) {
    // Comes before the button test, so the release of whichever button ends a waiting long press.
    scheduler().cancel(_longPress);
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint at = event->position().toPoint();
    if (_drag) {
        const int from = *_drag;
        // The index is copied and the drag cleared before move(), so a change reported from inside
        // it finds no drag left over.
        _drag.reset();
        _pressed.reset();
        update();
        if (_slots)
            _slots->move(from, dropPositionAt(at.x()));
        return;
    }
    // Takes the pressed tile and clears it in one step, so every return below leaves nothing
    // pressed.
    const std::optional<int> pressed = std::exchange(_pressed, std::nullopt);
    // Press and release must both be on the add tile; sliding onto it from elsewhere does not ask
    // for a file.
    if (hasAddTile() && addTileRect().contains(at) && addTileRect().contains(_pressAt)) {
        Q_EMIT addRequested();
        return;
    }
    if (!pressed || tileAt(at) != *pressed || !_slots)
        return;
    const int i = *pressed;
    if (removeRect(i).contains(at)) {
        _slots->remove(i);
        return;
    }
    const UploadSlot& slot = _slots->items().at(i);
    // When retry() declines, the tap goes on and is reported as unfinished, as it is for a slot
    // still uploading.
    if (slot.state == SlotState::failed && _slots->retry(i))
        return;
    if (slot.isDone())
        Q_EMIT tileTapped(i);
    else
        Q_EMIT unfinishedTapped(i);
}

} // namespace kavri

#include "moc_upload_strip.cpp"
