/*
 * Paints two tappable controls straight onto their widgets and reports taps only by signal. A row
 * keeps the state its setters give it and does not change it when tapped, so the listener has to
 * call setChosen itself. The chip flow stores no rectangles: painting, hit testing and height all
 * ask layOut again with a width, which keeps what is drawn and what is tapped in step.
 */
#include "kavri_app/component/widgets/choice_rows.h"
#include "kavri_app/component/widgets/emoji_glyphs.h"

#include "kavri_app/component/icons/line_icons.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/theme/publish_style.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace kavri {

namespace pstyle = publish_style;

namespace {

// Pixel sizes. The two text bands in paintEvent, 12 to 36 and 38 to 60, are placed for the taller
// row, so change them together with 72.
constexpr int kChoiceRowHeight = 56;
constexpr int kChoiceSubtitleHeight = 72;
constexpr int kTagChipHeight = 30;
constexpr int kTagChipGap = 10;
constexpr int kTagChipPad = 12;
constexpr int kTagChipClose = 14;

// The points are fractions of the box, so the mark scales with it: in a 20 pixel box it runs (3,
// 10.4), (8.4, 15.6), (17.6, 5). The painter's pen and brush are left changed.
void paintChoiceTick(QPainter& p, const QRectF& box, const QColor& colour) {
    QPainterPath tick;
    tick.moveTo(box.left() + box.width() * 0.15, box.top() + box.height() * 0.52);
    tick.lineTo(box.left() + box.width() * 0.42, box.top() + box.height() * 0.78);
    tick.lineTo(box.left() + box.width() * 0.88, box.top() + box.height() * 0.25);
    p.setPen(QPen(colour, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(tick);
}

} // namespace

ChoiceRow::ChoiceRow(const QString& text, Mark mark, QWidget* parent)
    : QWidget(parent), _text(text), _mark(mark) {
    setCursor(Qt::PointingHandCursor);
    // Focus comes by Tab and not by a click; without it keyPressEvent would get no keys.
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(kChoiceRowHeight);
}

void ChoiceRow::setGlyph(LineIcon glyph) {
    _glyph = glyph;
    update();
}

void ChoiceRow::setSubtitle(const QString& text) {
    _subtitle = text;
    // An empty subtitle takes the row back to the one-line height.
    setFixedHeight(text.isEmpty() ? kChoiceRowHeight : kChoiceSubtitleHeight);
    update();
}

void ChoiceRow::setChosen(bool chosen) {
    if (_chosen == chosen)
        return;
    _chosen = chosen;
    update();
}

QSize ChoiceRow::sizeHint() const {
    return {320, height()};
}

void ChoiceRow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel inwards, so that the one pixel outline falls on whole pixels and is not cut at
    // the edge.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const bool filled = _mark == Mark::fill && _chosen;
    p.setPen(Qt::NoPen);
    p.setBrush(filled ? QColor(pstyle::accent.red(), pstyle::accent.green(), pstyle::accent.blue(), 28)
                      : pstyle::divider());
    p.drawRoundedRect(box, 10, 10);
    if (filled) {
        p.setPen(QPen(pstyle::accent, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(box, 10, 10);
    }
    // x is the running left edge: a radio ring moves it by 28 and a glyph by 30, so with both the
    // text starts 58 past the inset.
    double x = pstyle::inset;
    if (_mark == Mark::radio) {
        const QRectF ring(x, (height() - 18) / 2.0, 18, 18);
        p.setPen(QPen(_chosen ? pstyle::accent : pstyle::hint(), 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(ring);
        if (_chosen) {
            p.setPen(Qt::NoPen);
            p.setBrush(pstyle::accent);
            // 4.5 off each side of the 18 pixel ring leaves a dot 9 across.
            p.drawEllipse(ring.adjusted(4.5, 4.5, -4.5, -4.5));
        }
        x += 18 + 10;
    }
    if (_glyph) {
        paintIcon(p, *_glyph, QRectF(x, (height() - 20) / 2.0, 20, 20), pstyle::ink());
        x += 20 + 10;
    }
    // Room for the 20 pixel tick and a gap of 8 is kept even while the row is not chosen, so the
    // text does not shift or re-elide when the tick appears.
    const double right = width() - pstyle::inset - (_mark == Mark::tick ? 28 : 0);
    p.setPen(filled ? pstyle::accent : pstyle::ink());
    // Set before eliding, because the metrics below are read from the painter's current font.
    p.setFont(pixelFont(pstyle::titleFontSize - 1, !_subtitle.isEmpty()));
    if (_subtitle.isEmpty()) {
        emoji::drawText(p, QRectF(x, 0, right - x, height()), Qt::AlignLeft | Qt::AlignVCenter,
                        emoji::elidedText(p.fontMetrics(), p.font(), _text, Qt::ElideRight, int(right - x)));
    } else {
        emoji::drawText(p, QRectF(x, 12, right - x, 24), Qt::AlignLeft | Qt::AlignVCenter, _text);
        p.setPen(pstyle::secondary());
        p.setFont(pixelFont(pstyle::smallFontSize));
        emoji::drawText(
            p, QRectF(x, 38, right - x, 22), Qt::AlignLeft | Qt::AlignVCenter,
            emoji::elidedText(p.fontMetrics(), p.font(), _subtitle, Qt::ElideRight, int(right - x)));
    }
    if (_mark == Mark::tick && _chosen)
        paintChoiceTick(p, QRectF(width() - pstyle::inset - 20, (height() - 20) / 2.0, 20, 20),
                        pstyle::accent);
}

void ChoiceRow::mouseReleaseEvent(QMouseEvent* event) {
    // Releasing outside the row cancels the tap.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT tapped();
}

void ChoiceRow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Q_EMIT tapped();
        return;
    }
    QWidget::keyPressEvent(event);
}

TagFlow::TagFlow(QWidget* parent) : QWidget(parent) {
    setCursor(Qt::PointingHandCursor);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Lets a parent layout ask heightForWidth, since the number of lines depends on the width.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void TagFlow::setChips(QList<Chip> chips) {
    _chips = std::move(chips);
    // New chips may need another number of lines, so the parent layout has to ask for the height
    // again; update() covers the case where the size stays the same.
    updateGeometry();
    update();
}

QStringList TagFlow::texts() const {
    QStringList out;
    for (const Chip& c : _chips)
        out.append(c.text);
    return out;
}

// Fills each line from the left and wraps when the next chip would pass the width. At width 200,
// chips 90, 90 and 60 wide land at x 0, x 100 (ending at 190), and on a second line at y 40. The
// font must be the one paintEvent uses, or the texts would not fit their chips.
QList<QRect> TagFlow::layOut(int width) const {
    QList<QRect> out;
    const QFontMetrics fm(pixelFont(pstyle::chipFontSize));
    int x = 0;
    int y = 0;
    for (const Chip& c : _chips) {
        // Two pixels of slack keep a whole text clear of the ellipsis that a chip wider than the
        // row needs.
        const int w = std::min(std::max(1, width), fm.horizontalAdvance(c.text) + 2 + 2 * kTagChipPad +
                                                       (c.closable ? kTagChipClose + 4 : 0));
        // The first chip of a line never wraps, so a chip as wide as the flow leaves no empty line
        // above it.
        if (x > 0 && x + w > width) {
            x = 0;
            y += kTagChipHeight + kTagChipGap;
        }
        out.append(QRect(x, y, w, kTagChipHeight));
        x += w + kTagChipGap;
    }
    return out;
}

QRect TagFlow::chipRect(int index) const {
    const QList<QRect> rects = layOut(width());
    // An index out of range gives a null rectangle.
    return index >= 0 && index < rects.size() ? rects.at(index) : QRect();
}

void TagFlow::tapChip(int index) {
    // A stale index emits nothing.
    if (index >= 0 && index < _chips.size())
        Q_EMIT tapped(index);
}

int TagFlow::heightForWidth(int width) const {
    const QList<QRect> rects = layOut(width);
    // QRect::bottom() is the last pixel row inside, hence the 1: two lines end at 69 and need 70.
    // The last chip is on the lowest line and chips share one height, so it alone decides.
    return rects.isEmpty() ? 0 : rects.last().bottom() + 1;
}

QSize TagFlow::sizeHint() const {
    // 343 stands in while the widget has no width.
    const int w = width() > 0 ? width() : 343;
    return {w, heightForWidth(w)};
}

void TagFlow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setFont(pixelFont(pstyle::chipFontSize));
    const QList<QRect> rects = layOut(width());
    for (int i = 0; i < _chips.size(); ++i) {
        const Chip& c = _chips.at(i);
        const QRectF box = QRectF(rects.at(i)).adjusted(0.5, 0.5, -0.5, -0.5);
        QColor fill = pstyle::fill();
        QColor ink = pstyle::ink();
        if (c.look == Look::accent)
            ink = pstyle::accent;
        else if (c.look == Look::pale)
            fill = pstyle::paleYellow;
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawRoundedRect(box, kTagChipHeight / 2.0, kTagChipHeight / 2.0);
        // The text ends here; a closable chip gives up 18 more pixels for the cross and its gap.
        const double right = box.right() - kTagChipPad - (c.closable ? kTagChipClose + 4 : 0);
        p.setPen(c.look == Look::pale ? pstyle::paleYellowInk : ink);
        const QRectF textBox(box.left() + kTagChipPad, box.top(), right - box.left() - kTagChipPad,
                             box.height());
        // The added 1 makes up for the half pixels taken off both sides of the box: a text 40 wide
        // gets a 66 pixel chip, a 41 pixel text box and a limit of 42.
        emoji::drawText(
            p, textBox, Qt::AlignLeft | Qt::AlignVCenter,
            emoji::elidedText(p.fontMetrics(), p.font(), c.text, Qt::ElideRight, int(textBox.width()) + 1));
        if (c.closable) {
            // The square ends at the chip's right padding, and the strokes start 3 pixels inside
            // it, leaving a cross 8 wide.
            const QRectF x(right + 4, box.center().y() - kTagChipClose / 2.0, kTagChipClose, kTagChipClose);
            p.setPen(QPen(pstyle::secondary(), 1.4, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(x.topLeft() + QPointF(3, 3), x.bottomRight() - QPointF(3, 3));
            p.drawLine(x.topRight() + QPointF(-3, 3), x.bottomLeft() + QPointF(3, -3));
        }
    }
}

void TagFlow::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    const QList<QRect> rects = layOut(width());
    for (int i = 0; i < rects.size(); ++i)
        if (rects.at(i).contains(event->position().toPoint())) {
            // A tap on the cross counts as a tap on the whole chip, while one in a gap between
            // chips does nothing.
            tapChip(i);
            return;
        }
}

} // namespace kavri

#include "moc_choice_rows.cpp"
