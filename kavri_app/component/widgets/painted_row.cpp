/*
 * Records, paints and hit-tests the layout of a painted card. StepWriter appends drawing steps and
 * asks for pictures while a card lays itself out; paintCardLayout later replays those steps in a
 * fixed stacking order. tapCardLayout searches the same layout for the region under a point.
 * Painting and tapping must use the same strip offset, which clampStripOffset keeps within the
 * strip's content, or taps would land on the wrong tile.
 */
#include "kavri_app/component/widgets/painted_row.h"

#include "kavri_app/framework/core/call_copy.h"

#include <QPainterPath>

using namespace Qt::StringLiterals;

namespace kavri::cards {

// The returned reference lets the caller adjust the step just added. It points into the vector, so
// it must not be used after another step is appended to the same vector.
Step& StepWriter::text(const QRectF& box, const QString& value, TextRole role, Ink ink, int align) {
    Step s{Step::text, box, value};
    s.role = role;
    s.ink = ink;
    s.align = align;
    steps.push_back(std::move(s));
    return steps.back();
}

Step& StepWriter::text(const QRectF& box, const QString& value, const QFont& font, const QColor& colour,
                       int align) {
    Step s{Step::text, box, value};
    s.font = font;
    s.fg = colour;
    s.align = align;
    steps.push_back(std::move(s));
    return steps.back();
}

// The step keeps the url and radius; decodeWidth goes to the request alone. Without a picture
// store the step is still recorded, but nothing is requested.
Step& StepWriter::picture(const QRectF& box, const QString& url, qreal radius,
                          std::optional<int> decodeWidth) {
    Step s{Step::picture, box, url};
    s.radius = radius;
    steps.push_back(std::move(s));
    if (pictures)
        pictures->request(url, decodeWidth);
    return steps.back();
}

Step& StepWriter::fill(const QRectF& box, const QColor& colour, qreal radius) {
    Step s{Step::fill, box};
    s.bg = colour;
    s.radius = radius;
    steps.push_back(std::move(s));
    return steps.back();
}

Step& StepWriter::pill(const QRectF& box, const QString& label, const QFont& font, const QColor& fg,
                       const QColor& bg, const QColor& border, qreal radius) {
    Step s{Step::outline, box, label};
    s.font = font;
    s.fg = fg;
    s.bg = bg;
    s.border = border;
    s.radius = radius;
    steps.push_back(std::move(s));
    return steps.back();
}

// Shapes are set mostly as fractions of the box, so a mark follows the size its card gives it. The
// save and restore keep its pen, brush and font from leaking into the steps painted afterwards.
void paintCardMark(QPainter& p, const QRectF& b, CardMark mark) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    switch (mark) {
    case CardMark::official:
        // A blue disc with a white tick at the avatar's lower right.
        p.setPen(QPen(Qt::white, 1.5));
        p.setBrush(linkBlue);
        p.drawEllipse(b);
        // In a 14 by 14 box at the origin the tick runs from (3.5, 7) through (6.3, 10.08) to
        // (10.92, 4.2).
        p.drawPolyline(QList<QPointF>{{b.left() + b.width() * 0.25, b.center().y()},
                                      {b.center().x() - b.width() * 0.05, b.bottom() - b.height() * 0.28},
                                      {b.right() - b.width() * 0.22, b.top() + b.height() * 0.3}});
        break;
    case CardMark::vipMedal: {
        // A gold shield with a ribbon notch: the membership medal.
        QPainterPath shield;
        shield.moveTo(b.left() + 1, b.top() + 1);
        shield.lineTo(b.right() - 1, b.top() + 1);
        shield.lineTo(b.right() - 1, b.top() + b.height() * 0.55);
        // The sides run straight down to 55% of the height; from there two curves meet in a point
        // at the bottom centre.
        shield.quadTo(b.right() - 1, b.bottom() - 2, b.center().x(), b.bottom());
        shield.quadTo(b.left() + 1, b.bottom() - 2, b.left() + 1, b.top() + b.height() * 0.55);
        shield.closeSubpath();
        p.setPen(QPen(QColor(QRgb(0xFF74460C)), 1));
        p.setBrush(QColor(QRgb(0xFFF4C14F)));
        p.drawPath(shield);
        p.setPen(QPen(QColor(QRgb(0xFF74460C)), 1.2));
        p.drawPolyline(QList<QPointF>{{b.left() + b.width() * 0.28, b.top() + b.height() * 0.3},
                                      {b.center().x(), b.top() + b.height() * 0.62},
                                      {b.right() - b.width() * 0.28, b.top() + b.height() * 0.3}});
        break;
    }
    case CardMark::selected:
        p.setPen(QPen(Qt::white, 1.5));
        p.setBrush(accentRed);
        // The 1 px inset leaves room for the outer half of the 1.5 px pen.
        p.drawEllipse(b.adjusted(1, 1, -1, -1));
        p.drawPolyline(QList<QPointF>{{b.left() + b.width() * 0.28, b.center().y()},
                                      {b.center().x() - 1, b.bottom() - b.height() * 0.3},
                                      {b.right() - b.width() * 0.26, b.top() + b.height() * 0.32}});
        break;
    case CardMark::activityCorner: {
        QPainterPath tag;
        tag.moveTo(b.topLeft());
        tag.lineTo(b.topRight());
        tag.lineTo(b.right(), b.bottom() - 8);
        tag.quadTo(b.right(), b.bottom(), b.right() - 8, b.bottom());
        tag.lineTo(b.bottomLeft());
        tag.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(QRgb(0xFFF1AE3C)));
        p.drawPath(tag);
        p.setFont(pixelFont(12));
        p.setPen(Qt::white);
        p.drawText(b, Qt::AlignCenter, QStringLiteral("活动"));
        break;
    }
    case CardMark::whiteRing:
        p.setPen(QPen(Qt::white, 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(b.adjusted(1, 1, -1, -1));
        break;
    case CardMark::thumbUp: {
        // A raised thumb: a palm block and the thumb leaning up and right.
        p.setPen(QPen(counterText(), 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        const QRectF palm(b.left() + b.width() * 0.3, b.top() + b.height() * 0.42, b.width() * 0.6,
                          b.height() * 0.5);
        p.drawRoundedRect(palm, 2, 2);
        p.drawRect(QRectF(b.left() + 1, palm.top() + 1, b.width() * 0.18, palm.height() - 1));
        QPainterPath thumb;
        thumb.moveTo(palm.left() + 1, palm.top());
        thumb.lineTo(b.center().x(), b.top() + 1);
        thumb.quadTo(b.center().x() + b.width() * 0.18, b.top() + 1, b.center().x() + b.width() * 0.1,
                     palm.top());
        p.drawPath(thumb);
        break;
    }
    case CardMark::unselected:
        p.setPen(QPen(Qt::white, 1.5));
        // Black at 0x4C of 0xFF, about 30% opaque, so the picture beneath shows through.
        p.setBrush(QColor(0, 0, 0, 0x4C));
        p.drawEllipse(b.adjusted(1, 1, -1, -1));
        break;
    }
    p.restore();
}

void paintCardLayout(QPainter& p, const QRect& rect, const CardLayout& l, double stripOffset,
                     const CardPictures& pictures) {
    // The row is an opaque-paint widget, so nothing clears it beforehand: the whole rect must be
    // filled, including the corners outside the rounded background.
    p.fillRect(rect, controls::containerBackground());
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(l.background.isValid() ? l.background : cardBackground());
    p.drawRoundedRect(QRectF(rect), l.radius, l.radius);
    paintSteps(p, l.steps, pictures);
    if (l.strip) {
        p.save();
        // The clip is set before the translation because the strip's box is in card coordinates.
        p.setClipRect(l.strip->box);
        // Shifts strip coordinates onto the card. With the box at x 16 and an offset of 30, a tile
        // at strip x 100 is painted at 100 + 16 - 30 = 86.
        p.translate(l.strip->box.left() - stripOffset, l.strip->box.top());
        paintSteps(p, l.strip->steps, pictures);
        p.restore();
    }
    // Marks come after the strip and can overlap it; the steps in over then cover both.
    for (const auto& [mark, box] : l.marks)
        paintCardMark(p, box, mark);
    paintSteps(p, l.over, pictures);
}

// The strip is asked first and keeps every tap inside its box, so a card region beneath it is not
// reached. Elsewhere a region goes before the card's own tap.
bool tapCardLayout(const CardLayout& l, QPointF at, double stripOffset) {
    if (l.strip && l.strip->box.contains(at)) {
        // The reverse of the painting shift: with the box at x 16 and an offset of 30, a tap at 86
        // gives 86 - 16 + 30 = 100.
        const QPointF inStrip(at.x() - l.strip->box.left() + stripOffset, at.y() - l.strip->box.top());
        // Searched from the back, so where regions overlap the one added last wins, just as later
        // steps are painted on top.
        for (auto it = l.strip->regions.rbegin(); it != l.strip->regions.rend(); ++it) {
            if (it->box.contains(inStrip)) {
                callCopy(it->act); // what it does may lay the card out anew
                return true;
            }
        }
        return true; // the gaps between tiles open nothing
    }
    for (auto it = l.regions.rbegin(); it != l.regions.rend(); ++it) {
        if (it->box.contains(at)) {
            // The action may replace the layout that l refers to, so l and the iterator must not
            // be touched after this call.
            callCopy(it->act);
            return true;
        }
    }
    return callCopy(l.tap);
}

double clampStripOffset(const CardLayout& l, double offset) {
    if (!l.strip)
        return 0;
    // Content of 500 in a box of 343 scrolls by up to 157. Content narrower than the box gives 0,
    // which pins the strip and keeps the upper bound from falling below the lower one, as
    // std::clamp requires.
    const double most = std::max(0.0, l.strip->contentWidth - l.strip->box.width());
    return std::clamp(offset, 0.0, most);
}

} // namespace kavri::cards
