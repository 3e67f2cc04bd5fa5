#include "kavri_app/component/widgets/card_paint.h"

#include "kavri_app/utils/bounded_text.h"
#include "kavri_app/utils/value_util.h"

#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

using namespace Qt::StringLiterals;

namespace kavri::cards {

QColor inkColor(Ink ink) {
    switch (ink) {
    case Ink::name:
        return nameText();
    case Ink::body:
        return bodyText();
    case Ink::time:
        return timeText();
    case Ink::counter:
        return counterText();
    case Ink::link:
        return linkBlue;
    case Ink::vip:
        return vipRed;
    case Ink::red:
        return accentRed;
    case Ink::white:
        return Qt::white;
    case Ink::price:
        return priceRed;
    case Ink::panel:
        return panelFill();
    case Ink::chip:
        return controls::chipFill();
    case Ink::green:
        return unlockGreen;
    case Ink::voice:
        return voiceLockRed;
    case Ink::videoLock:
        return videoLockBlue;
    case Ink::muted:
        return controls::textMuted();
    case Ink::topicChip:
        return topicChipFill();
    case Ink::topicHighlight:
        return topicHighlight;
    }
    return Qt::black;
}

QStringList shownTexts(const std::vector<Step>& steps) {
    QStringList out;
    for (const Step& s : steps)
        if (s.kind != Step::picture && s.kind != Step::fill && !s.value.isEmpty())
            out << s.value;
    return out;
}

QColor hexColor(const std::optional<QString>& s, const QString& fallback) {
    const QString t = ValueUtil::shownOr(s, fallback);
    QColor c(u"#FF"_s + t);
    return c.isValid() ? c : QColor(u"#FF"_s + fallback);
}

bool stepReaches(const Step& s, const QRectF& exposed) {
    constexpr qreal margin = 24;
    // A badge's box is only its corner: the badge grows from there to fit its text.
    const qreal below = s.kind == Step::badge ? margin + 32 : margin;
    if (s.box.top() - margin >= exposed.bottom() || s.box.bottom() + below <= exposed.top())
        return false;
    if (s.kind == Step::text || s.kind == Step::badge)
        return true;
    return s.box.left() - margin < exposed.right() && s.box.right() + margin > exposed.left();
}

void paintSteps(QPainter& p, const std::vector<Step>& steps, const CardPictures& pictures,
                const QRectF& exposed) {
    const bool everything = !exposed.isValid();
    for (const Step& s : steps) {
        if (!everything && !stepReaches(s, exposed)) {
            // Its blur is asked for all the same, so it is ready by the time the cover shows.
            if (s.kind == Step::picture && s.blur)
                if (const QImage* image = pictures.picture(s.value))
                    BlurredCovers::shared().find(s.value, *image, int(s.box.width()), 5, pictures.owner());
            continue;
        }
        switch (s.kind) {
        case Step::text:
            p.setFont(s.font ? *s.font : roleFont(s.role));
            p.setPen(s.fg.isValid() ? s.fg : inkColor(s.ink));
            p.drawText(s.box, s.align | Qt::TextSingleLine, s.value);
            break;
        case Step::picture: {
            const QImage* image = pictures.picture(s.value);
            QImage veiled;
            if (s.blur && image) {
                // A paid cover shows blurred or not at all: until its blur is made it looks as
                // before the picture came.
                veiled =
                    BlurredCovers::shared().find(s.value, *image, int(s.box.width()), 5, pictures.owner());
                image = veiled.isNull() ? nullptr : &veiled;
            }
            if (s.circle)
                paintPicture(p, s.box, image, s.box.width() / 2);
            else if (!image && s.radius == 0 && s.box.height() == 38)
                break; // a decoration that has not arrived shows nothing
            else
                paintPicture(p, s.box, image, s.radius);
            break;
        }
        case Step::fill:
            p.save();
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(s.bg.isValid() ? s.bg : inkColor(s.ink));
            p.drawRoundedRect(s.box, s.radius, s.radius);
            p.restore();
            break;
        case Step::count:
            paintCountLabel(p, s.box, s.value);
            break;
        case Step::plus:
            p.save();
            {
                QPainterPath clip;
                clip.addRoundedRect(s.box, pictureRadius, pictureRadius);
                p.setClipPath(clip);
                p.fillRect(s.box, overlayFill);
                QFont f = roleFont(TextRole::title);
                f.setPixelSize(24);
                p.setFont(f);
                p.setPen(Qt::white);
                p.drawText(s.box, Qt::AlignCenter, s.value);
            }
            p.restore();
            break;
        case Step::mark:
            paintIcon(p, s.glyph, s.box, inkColor(s.ink));
            break;
        case Step::badge:
            paintBadge(p, s.box.topLeft(), s.value, badgePink);
            break;
        case Step::button:
            paintButton(p, s.box, s.value, inkColor(s.ink));
            break;
        case Step::colourLabel:
            p.save();
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(QPen(s.border, 1));
            p.setBrush(s.bg);
            p.drawRoundedRect(s.box.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
            p.setFont(s.font ? *s.font : roleFont(TextRole::badge));
            p.setPen(s.fg);
            p.drawText(s.box, Qt::AlignCenter, s.value);
            p.restore();
            break;
        case Step::outline:
            // A button or pill with its own corner radius: border, optional fill, centred text.
            p.save();
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(s.border.isValid() ? QPen(s.border, 1) : QPen(Qt::NoPen));
            p.setBrush(s.bg.isValid() ? QBrush(s.bg) : QBrush(Qt::NoBrush));
            p.drawRoundedRect(s.box.adjusted(0.5, 0.5, -0.5, -0.5), s.radius, s.radius);
            p.setFont(s.font ? *s.font : roleFont(s.role));
            p.setPen(s.fg.isValid() ? s.fg : inkColor(s.ink));
            p.drawText(s.box, Qt::AlignCenter, s.value);
            p.restore();
            break;
        }
    }
}

QStringList wrapLines(const QString& body, const QFont& font, double width, int maxLines, bool* cut) {
    // No more than the kept lines can hold is laid out.
    QString t = bounded::cut(body, maxLines > 0 ? maxLines * bounded::kLine : bounded::kBody);
    t.replace(u'\n', QChar::LineSeparator);
    QTextLayout layout(t, font);
    QStringList lines;
    *cut = false;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid();) {
        line.setLineWidth(width);
        const QTextLine next = layout.createLine();
        if (maxLines > 0 && lines.size() == maxLines - 1 && next.isValid()) {
            *cut = true;
            QString flat = t.mid(line.textStart());
            flat.replace(QChar::LineSeparator, u' ');
            lines << QFontMetrics(font).elidedText(flat, Qt::ElideRight, int(width));
            break;
        }
        lines << t.mid(line.textStart(), line.textLength());
        if (maxLines > 0 && lines.size() == maxLines)
            break;
        line = next;
    }
    layout.endLayout();
    for (QString& l : lines)
        l.remove(QChar::LineSeparator);
    return lines;
}

} // namespace kavri::cards
