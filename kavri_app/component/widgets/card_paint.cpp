#include "kavri_app/component/widgets/card_paint.h"

#include "kavri_app/component/widgets/emoji_glyphs.h"
#include "kavri_app/utils/bounded_text.h"
#include "kavri_app/utils/chat/rich_text_split.h"
#include "kavri_app/utils/value_util.h"

#include <QPainter>
#include <QPainterPath>
#include <QTextCharFormat>
#include <QTextLayout>

#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;

namespace kavri::cards {

// A step keeps the role and not the colour, so a theme change shows on the next paint without the
// steps being rebuilt.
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
    // Reached only by a value that no case above handles.
    return Qt::black;
}

// Pictures and emoji are left out because their value is the key of a picture and not words; a
// fill shows no value at all.
QStringList shownTexts(const std::vector<Step>& steps) {
    QStringList out;
    for (const Step& s : steps)
        if (s.kind != Step::picture && s.kind != Step::fill && s.kind != Step::emoji && !s.value.isEmpty())
            out << s.value;
    return out;
}

// Takes six hex digits without "#" and makes them opaque: "FF8800" becomes "#FFFF8800". Text that
// gives no valid colour, such as one that brings its own "#", yields the fallback. The fallback
// itself is not checked, so it must be six hex digits.
QColor hexColor(const std::optional<QString>& s, const QString& fallback) {
    const QString t = ValueUtil::shownOr(s, fallback);
    QColor c(u"#FF"_s + t);
    return c.isValid() ? c : QColor(u"#FF"_s + fallback);
}

// Errs towards painting: a step counts as reached when it comes within the margin. With a box
// ending at y 100 and an exposed area starting at 123 it is painted; starting at 124 it is
// skipped.
bool stepReaches(const Step& s, const QRectF& exposed) {
    constexpr qreal margin = 24;
    // A badge's box is only its corner: the badge grows from there to fit its text.
    const qreal below = s.kind == Step::badge ? margin + 32 : margin;
    if (s.box.top() - margin >= exposed.bottom() || s.box.bottom() + below <= exposed.top())
        return false;
    // Text is drawn on a single line that may run past its box sideways, and a badge grows to the
    // right, so for these two the vertical test alone decides.
    if (s.kind == Step::text || s.kind == Step::badge)
        return true;
    return s.box.left() - margin < exposed.right() && s.box.right() + margin > exposed.left();
}

void paintSteps(QPainter& p, const std::vector<Step>& steps, const CardPictures& pictures,
                const QRectF& exposed) {
    // A rectangle without width or height is not valid in Qt, so an empty one means no limit and
    // paints every step.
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
            // A step's own font or colour wins over its role or ink.
            p.setFont(s.font ? *s.font : roleFont(s.role));
            p.setPen(s.fg.isValid() ? s.fg : inkColor(s.ink));
            emoji::drawText(p, s.box, s.align | Qt::TextSingleLine, s.value);
            break;
        case Step::picture: {
            const QImage* image = pictures.picture(s.value);
            // Declared outside the branch because image is pointed at it below and must stay valid
            // until paintPicture has run.
            QImage veiled;
            if (s.blur && image) {
                // A paid cover shows blurred or not at all: until its blur is made it looks as
                // before the picture came.
                veiled =
                    BlurredCovers::shared().find(s.value, *image, int(s.box.width()), 5, pictures.owner());
                // A null image makes paintPicture draw the placeholder, so the sharp picture never
                // reaches the screen while its blur is missing.
                image = veiled.isNull() ? nullptr : &veiled;
            }
            // Tested first, so a circle without a picture still gets its placeholder, whatever its
            // height.
            if (s.circle)
                paintPicture(p, s.box, image, s.box.width() / 2);
            else if (!image && s.radius == 0 && s.box.height() == 38)
                break; // a decoration that has not arrived shows nothing
            else
                paintPicture(p, s.box, image, s.radius);
            break;
        }
        case Step::emoji:
            if (const QImage* image = pictures.picture(s.value); image && !image->isNull()) {
                // Fitted whole and centred, not cropped: a 40 by 20 picture in a 20 px square is
                // drawn 20 by 10, 5 px below the top. One that has not arrived draws nothing.
                QRectF target(QPointF(), QSizeF(image->size()).scaled(s.box.size(), Qt::KeepAspectRatio));
                target.moveCenter(s.box.center());
                p.save();
                p.setRenderHint(QPainter::SmoothPixmapTransform);
                p.drawImage(target, *image);
                p.restore();
            }
            break;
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
                // The clip lasts until the restore below; without that pair every later step would
                // be cut to this tile.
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
            // Border, fill and text colours are used as given, with no ink to fall back on, so the
            // step must set all three.
            p.save();
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(QPen(s.border, 1));
            p.setBrush(s.bg);
            // A 1 px pen is centred on the path, so moving in by half a pixel puts the border on
            // whole pixels inside the box: for a left edge at 0 it covers 0 to 1.
            p.drawRoundedRect(s.box.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
            p.setFont(s.font ? *s.font : roleFont(TextRole::badge));
            p.setPen(s.fg);
            emoji::drawText(p, s.box, Qt::AlignCenter, s.value);
            p.restore();
            break;
        case Step::outline:
            // A button or pill with its own corner radius: border, optional fill, centred text.
            p.save();
            p.setRenderHint(QPainter::Antialiasing);
            // Unset colours must become no pen and no brush, because Qt would paint an invalid
            // colour as black.
            p.setPen(s.border.isValid() ? QPen(s.border, 1) : QPen(Qt::NoPen));
            p.setBrush(s.bg.isValid() ? QBrush(s.bg) : QBrush(Qt::NoBrush));
            p.drawRoundedRect(s.box.adjusted(0.5, 0.5, -0.5, -0.5), s.radius, s.radius);
            p.setFont(s.font ? *s.font : roleFont(s.role));
            p.setPen(s.fg.isValid() ? s.fg : inkColor(s.ink));
            emoji::drawText(p, s.box, Qt::AlignCenter, s.value);
            p.restore();
            break;
        }
    }
}

// A maxLines of 0 or less means every line. `cut` is written without a check, so it must point to
// a bool.
QStringList wrapLines(const QString& body, const QFont& font, double width, int maxLines, bool* cut) {
    // Folded: no more than the kept lines can hold is laid out.
    if (maxLines > 0)
        return emoji::elidedLines(body, font, width, maxLines, cut);
    // Caps the cost of laying out a very long text when there is no line limit.
    QString t = bounded::cut(body, bounded::kBody);
    // QTextLayout breaks at a line separator but not at "\n". One character replaces one, so
    // positions stay the same.
    t.replace(u'\n', QChar::LineSeparator);
    // Emoji are laid out as stand-ins of their advance; the lines keep the text as written.
    const emoji::StandIns s = emoji::standIns(t, font);
    QTextLayout layout(s.text, font);
    layout.setFormats(s.formats);
    QStringList lines;
    *cut = false;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width must be set before the length is read and before the next line is made: it
        // decides where this line ends.
        line.setLineWidth(width);
        const int start = s.toOriginal(line.textStart());
        lines << t.mid(start, s.toOriginal(line.textStart() + line.textLength()) - start);
    }
    layout.endLayout();
    // A blank line is left as an empty string and stays in the list, so it keeps its height on the
    // card.
    for (QString& l : lines)
        l.remove(QChar::LineSeparator);
    return lines;
}

namespace {

// What an emoji stands as while the text is broken into lines: an ideographic character, so lines
// break around it as around a picture, widened to the emoji's side.
constexpr QChar kEmojiStandIn(0x3007);

// Holds both stages of the replacement. If "[x]" in "a[x]b" is a custom emoji, the shown text is
// "a〇b" with its picture at position 1; the laid-out text then also replaces the ordinary emoji,
// which can shift that position.
struct StandIns {
    // What the runs show: each custom emoji a stand-in, the rest as written; and the pictures
    // and formats of those stand-ins there.
    QString shown;
    // Keyed by positions in `shown`, not in the body.
    QHash<int, QString> shownPictures;
    QList<QTextLayout::FormatRange> shownFormats;
    // What is laid out: every emoji a stand-in, the pictures and formats by its positions.
    emoji::StandIns laid;
    // The same pictures keyed by positions in `laid.text`, which is what runsOf walks over.
    QHash<int, QString> pictures;
};

// The layout's text made of `shown`, with its custom emoji's pictures and formats.
void layOutStandIns(StandIns& out, const QFont& font) {
    // The shown text and its formats must be final before this call, as every position is derived
    // from them here.
    out.laid = emoji::standIns(out.shown, font, out.shownFormats);
    out.pictures.clear();
    for (auto it = out.shownPictures.cbegin(); it != out.shownPictures.cend(); ++it)
        out.pictures.insert(out.laid.fromOriginal(it.key()), it.value());
}

StandIns standIns(const QString& body, const QVector<EmojiCode>& codes, const QFont& font, double side,
                  int limit) {
    StandIns out;
    QTextCharFormat wide;
    wide.setFontLetterSpacingType(QFont::AbsoluteSpacing);
    wide.setFontLetterSpacing(side - QFontMetricsF(font).horizontalAdvance(kEmojiStandIn));
    qsizetype from = 0;
    for (const EmojiCode& code : codes) {
        // Relies on the codes coming in text order without overlap.
        out.shown += body.mid(from, code.start - from);
        if (out.shown.size() >= limit)
            break;
        out.shownPictures.insert(int(out.shown.size()), code.imageUrl);
        out.shownFormats.append({int(out.shown.size()), 1, wide});
        out.shown += kEmojiStandIn;
        from = code.start + code.length;
    }
    // After an early break the text is already at the limit, so the rest is not added.
    if (out.shown.size() < limit)
        out.shown += body.mid(from);
    out.shown = bounded::cut(out.shown, limit);
    out.shown.replace(u'\n', QChar::LineSeparator);
    layOutStandIns(out, font);
    return out;
}

// The runs of [from, to) (positions of the layout's text) of a laid-out line.
InlineLine runsOf(const QTextLine& line, const StandIns& s, int from, int to, double side) {
    InlineLine out;
    // Run positions are relative to the line's start, so the caller can place the line anywhere.
    const double left = line.cursorToX(from);
    int start = from;
    // Emits the text between the last picture and `end`, or nothing when two pictures touch. For
    // "ab" 16 px wide, a 20 px emoji and "c", the runs start at 0, 16 and 36.
    auto flush = [&](int end) {
        const int a = s.laid.toOriginal(start);
        QString t = s.shown.mid(a, s.laid.toOriginal(end) - a);
        t.remove(QChar::LineSeparator);
        if (!t.isEmpty()) {
            const double x = line.cursorToX(start) - left;
            out.runs.push_back({x, line.cursorToX(end) - left - x, std::move(t), {}});
        }
    };
    for (int i = from; i < to; ++i) {
        const auto it = s.pictures.constFind(i);
        if (it == s.pictures.cend())
            continue;
        flush(i);
        out.runs.push_back({line.cursorToX(i) - left, side, {}, *it});
        start = i + 1;
    }
    flush(to);
    out.width = out.runs.empty() ? 0 : out.runs.back().x + out.runs.back().width;
    return out;
}

// The rest of the text from `from` (a position of the layout's text) on one line, cut where it
// and an ellipsis fill `width`.
InlineLine elidedRest(const StandIns& whole, int from, const QFont& font, double width, double side) {
    // Lays out all the remaining text again rather than cutting the wrapped line, so the last line
    // fills up to the ellipsis instead of stopping at a word break.
    const int shownFrom = whole.laid.toOriginal(from);
    StandIns s;
    s.shown = whole.shown.mid(shownFrom);
    // A line break inside the rest would end the single line early, so it becomes a space.
    s.shown.replace(QChar::LineSeparator, u' ');
    for (const QTextLayout::FormatRange& f : whole.shownFormats)
        if (f.start >= shownFrom) {
            // Positions are shifted to the new start: an emoji at 12 in a rest that begins at 10
            // moves to 2.
            s.shownPictures.insert(f.start - shownFrom, whole.shownPictures.value(f.start));
            s.shownFormats.append({f.start - shownFrom, f.length, f.format});
        }
    layOutStandIns(s, font);
    QTextLayout layout(s.laid.text, font);
    layout.setFormats(s.laid.formats);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    // Wide enough that the text does not wrap; where to cut is found by measuring below.
    line.setLineWidth(std::numeric_limits<int>::max() / 4);
    layout.endLayout();
    const QString ellipsis = QStringLiteral("…");
    const double room = width - QFontMetricsF(font).horizontalAdvance(ellipsis);
    int cut = 0;
    // Moves by whole cursor positions, so a character made of several code units is not split. At
    // the end of the text the position stops growing and the loop ends; if nothing fits, cut stays
    // 0 and only the ellipsis shows.
    for (int next = layout.nextCursorPosition(0);
         next > cut && next <= s.laid.text.size() && line.cursorToX(next) <= room;
         next = layout.nextCursorPosition(next))
        cut = next;
    InlineLine out = runsOf(line, s, 0, cut, side);
    const double x = line.cursorToX(cut);
    // The ellipsis joins a text run, but after a picture, or with no run at all, it needs a run of
    // its own.
    if (!out.runs.empty() && out.runs.back().picture.isEmpty())
        out.runs.back().text += ellipsis;
    else
        out.runs.push_back({x, 0, ellipsis, {}});
    // The last run takes all the space left, and the line counts as full width, so centring or
    // right alignment does not move it.
    out.runs.back().width = width - out.runs.back().x;
    out.width = width;
    return out;
}

} // namespace

// True only for custom emoji with a picture; ordinary emoji stay in the text and are drawn by
// emoji::drawText.
bool InlineLine::hasEmoji() const {
    return std::any_of(runs.begin(), runs.end(), [](const InlineRun& r) { return !r.picture.isEmpty(); });
}

std::vector<InlineLine> wrapInlineLines(const QString& body, const QHash<QString, QString>& emoji,
                                        const QFont& font, double width, int maxLines, bool* cut) {
    std::vector<InlineLine> out;
    const QVector<EmojiCode> codes = findEmojiCodes(body, emoji);
    // The line width is left at 0 here: without a picture, addInlineLine places the text by the
    // box and the alignment flags and does not read it.
    if (codes.isEmpty()) {
        // Most texts have none: their lines are exactly the plain ones, at the plain cost.
        for (QString& l : wrapLines(body, font, width, maxLines, cut))
            out.push_back({0, {{0, width, std::move(l), {}}}});
        return out;
    }
    const double side = QFontMetricsF(font).height();
    const StandIns s =
        standIns(body, codes, font, side, maxLines > 0 ? maxLines * bounded::kLine : bounded::kBody);
    QTextLayout layout(s.laid.text, font);
    layout.setFormats(s.laid.formats);
    *cut = false;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid();) {
        line.setLineWidth(width);
        // The following line is made first to learn whether text remains. With maxLines 3, the
        // third line is elided only if a fourth exists; otherwise it is kept as it is.
        const QTextLine next = layout.createLine();
        if (maxLines > 0 && int(out.size()) == maxLines - 1 && next.isValid()) {
            *cut = true;
            out.push_back(elidedRest(s, line.textStart(), font, width, side));
            break;
        }
        out.push_back(runsOf(line, s, line.textStart(), line.textStart() + line.textLength(), side));
        if (maxLines > 0 && int(out.size()) == maxLines)
            break;
        line = next;
    }
    layout.endLayout();
    return out;
}

// Without `pictures` the emoji steps are still added but nothing is requested, so the caller has
// to load them.
void addInlineLine(std::vector<Step>& steps, CardPictures* pictures, const InlineLine& line,
                   const QRectF& box, TextRole role, Ink ink, int align, std::optional<QFont> font) {
    auto text = [&](QRectF at, QString value, int flags) {
        Step s{Step::text, at, std::move(value)};
        s.role = role;
        s.ink = ink;
        s.align = flags;
        s.font = font;
        steps.push_back(std::move(s));
    };
    if (!line.hasEmoji()) {
        // A line without pictures has at most one run, so the whole box and the caller's alignment
        // can be used.
        text(box, line.runs.empty() ? QString() : line.runs.front().text, align);
        return;
    }
    // Runs are placed one by one, so the alignment is worked out here: a 120 px line centred in a
    // 200 px box starts 40 px in.
    double left = box.left();
    if (align & Qt::AlignHCenter)
        left += (box.width() - line.width) / 2;
    else if (align & Qt::AlignRight)
        left += box.width() - line.width;
    for (const InlineRun& run : line.runs) {
        if (run.picture.isEmpty()) {
            // A run's own width and a little more: the glyphs of a run alone may round wider.
            text(QRectF(left + run.x, box.top(), run.width + 2, box.height()), run.text,
                 Qt::AlignLeft | (align & Qt::AlignVertical_Mask));
            continue;
        }
        const QRectF square(left + run.x, box.center().y() - run.width / 2, run.width, run.width);
        steps.push_back(Step{Step::emoji, square, run.picture});
        if (pictures)
            pictures->requestCovering(run.picture, square.size());
    }
}

int paintInlineText(QPainter& p, CardPictures& pictures, const QString& text,
                    const QHash<QString, QString>& emoji, const QFont& font, const QColor& colour,
                    const QRect& firstLine, int maxLines) {
    bool cut = false;
    return int(paintInlineLines(p, pictures,
                                wrapInlineLines(text, emoji, font, firstLine.width(), maxLines, &cut), font,
                                colour, firstLine));
}

// Returns the y just below the last line, counting skipped ones: three lines of 20 px from y 10
// give 70. Each line is as high as firstLine.
double paintInlineLines(QPainter& p, CardPictures& pictures, const std::vector<InlineLine>& lines,
                        const QFont& font, const QColor& colour, const QRectF& firstLine,
                        const QRectF& exposed) {
    std::vector<Step> steps;
    QRectF line(firstLine);
    for (const InlineLine& l : lines) {
        // A line out of view still moves the position on, and its pictures are not requested until
        // it is painted.
        if (exposed.isValid() && !stepReaches(Step{Step::text, line}, exposed)) {
            line.translate(0, firstLine.height());
            continue;
        }
        addInlineLine(steps, &pictures, l, line, TextRole::body, Ink::body, Qt::AlignLeft | Qt::AlignVCenter,
                      font);
        line.translate(0, firstLine.height());
    }
    // The body role and ink above have no effect when `font` is given and the colour is valid, as
    // both override them. Emoji steps ignore the colour.
    for (Step& s : steps)
        s.fg = colour;
    paintSteps(p, steps, pictures, exposed);
    return line.top();
}

// Wraps exactly as paintInlineText does, so a height measured with it fits what is painted, given
// the same font, width and maxLines. Nothing is kept between calls.
int inlineLineCount(const QString& text, const QHash<QString, QString>& emoji, const QFont& font, int width,
                    int maxLines) {
    bool cut = false;
    return int(wrapInlineLines(text, emoji, font, width, maxLines, &cut).size());
}

// Kept lines are found by width alone, so one object must serve a single text with the same emoji,
// font and maxLines; with others it would return the earlier lines.
const std::vector<InlineLine>& LinesByWidth::at(const QString& text, const QHash<QString, QString>& emoji,
                                                const QFont& font, int width, int maxLines,
                                                int ownWidth) const {
    if (const Lines* kept = _kept.find(width))
        return kept->lines;
    auto made = std::make_unique<Lines>();
    made->width = width;
    // Grows only when lines are really made, by the length of the text; a kept width adds nothing.
    _handed += text.size();
    bool cut = false;
    made->lines = wrapInlineLines(text, emoji, font, width, maxLines, &cut);
    return _kept.keep(std::move(made), ownWidth).lines;
}

} // namespace kavri::cards
