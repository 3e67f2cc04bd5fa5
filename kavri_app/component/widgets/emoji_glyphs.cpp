#include "kavri_app/component/widgets/emoji_glyphs.h"

#include <QAbstractTextDocumentLayout>
#include <QCache>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QRawFont>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextObjectInterface>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>

namespace kavri::emoji {

namespace {

// The symbols of the first plane an emoji font draws in colour without a selector after them.
bool presentsAsEmoji(char32_t c) {
    static constexpr char32_t kSymbols[] = {
        0x231A, 0x231B, 0x23E9, 0x23EA, 0x23EB, 0x23EC, 0x23F0, 0x23F3, 0x25FD, 0x25FE, 0x2614, 0x2615,
        0x267F, 0x2693, 0x26A1, 0x26AA, 0x26AB, 0x26BD, 0x26BE, 0x26C4, 0x26C5, 0x26CE, 0x26D4, 0x26EA,
        0x26F2, 0x26F3, 0x26F5, 0x26FA, 0x26FD, 0x2705, 0x270A, 0x270B, 0x2728, 0x274C, 0x274E, 0x2753,
        0x2754, 0x2755, 0x2757, 0x2795, 0x2796, 0x2797, 0x27B0, 0x27BF, 0x2B1B, 0x2B1C, 0x2B50, 0x2B55};
    if (c >= 0x1F000 && c <= 0x1FAFF)
        return true;
    return (c >= 0x2648 && c <= 0x2653) || std::binary_search(std::begin(kSymbols), std::end(kSymbols), c);
}

constexpr char32_t kSelector = 0xFE0F;
constexpr char32_t kTextSelector = 0xFE0E;
constexpr char32_t kJoiner = 0x200D;
constexpr char32_t kKeycap = 0x20E3;

bool isRegional(char32_t c) {
    return c >= 0x1F1E6 && c <= 0x1F1FF;
}

// What continues an emoji: selectors, skin tones, a keycap's frame and a flag's tags.
bool extends(char32_t c) {
    return c == kSelector || c == kKeycap || (c >= 0x1F3FB && c <= 0x1F3FF) || (c >= 0xE0020 && c <= 0xE007F);
}

char32_t at(QStringView text, qsizetype i, int* units) {
    const QChar c = text[i];
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
        *units = 2;
        return QChar::surrogateToUcs4(c, text[i + 1]);
    }
    *units = 1;
    return c.unicode();
}

// The length of the emoji starting at `i`, or 0.
qsizetype emojiAt(QStringView text, qsizetype i) {
    int n = 0;
    const char32_t first = at(text, i, &n);
    qsizetype end = i + n;
    char32_t next = end < text.size() ? at(text, end, &n) : 0;
    const bool keycapBase = (first >= u'0' && first <= u'9') || first == u'#' || first == u'*';
    if (keycapBase) {
        // Only "1️⃣": a digit with a selector alone stays a digit.
        if (next != kSelector || end + 1 >= text.size() || text[end + 1].unicode() != kKeycap)
            return 0;
        return end + 2 - i;
    }
    const bool base = presentsAsEmoji(first) || (first >= 0x00A9 && next == kSelector);
    if (!base || next == kTextSelector)
        return 0;
    if (isRegional(first)) {
        if (end < text.size() && isRegional(next))
            end += n;
        return end - i;
    }
    while (end < text.size()) {
        next = at(text, end, &n);
        if (extends(next)) {
            end += n;
            continue;
        }
        if (next == kJoiner && end + 1 < text.size()) {
            int m = 0;
            const char32_t joined = at(text, end + 1, &m);
            if (joined >= 0x2000) {
                end += 1 + m;
                continue;
            }
        }
        break;
    }
    return end - i;
}

// The stand-in an emoji takes in a layout: an ideograph, so lines break around it as around a
// picture, widened or narrowed to the emoji's advance and never seen.
constexpr QChar kStandIn(0x3007);

// The last font asked about, with its key and its line's height and ascent: a font's key is spelt
// out anew each time it is asked, and a layout asks for each emoji's; a document asks for every
// emoji picture's size at each layout, and a font's metrics look its engine up anew each time they
// are made.
struct LineMetrics {
    qreal height = 0;
    qreal ascent = 0;
};

struct LastFont {
    QFont font;
    QString key = font.key();
    std::optional<LineMetrics> line;
};

LastFont& lastFont(const QFont& font) {
    // Never destroyed: a font outlives no application, and this one would be destroyed after it.
    static auto* last = new LastFont;
    if (font != last->font || font.resolveMask() != last->font.resolveMask()) {
        last->font = font;
        last->key = font.key();
        last->line.reset();
    }
    return *last;
}

QString keyOf(const QString& emoji, const QFont& font) {
    return lastFont(font).key + QChar(0x1F) + emoji;
}

// An emoji drawn once: its picture, and where the picture stands from the glyph's baseline start.
struct Drawn {
    QImage image;
    QPointF offset; // from the baseline's start to the picture's top left, in logical pixels
};

QCache<QString, Drawn>& pictures() {
    // About two thousand emoji at a text's size.
    static QCache<QString, Drawn> cache(16 << 20);
    return cache;
}

// What an emoji is in a font: its advance, and whether the font engine draws it from a colour
// picture (a colour emoji font), which is what costs; an outline glyph is drawn in place.
struct Measure {
    qreal advance = 0;
    bool picture = false;
    // The glyphs the font engine shaped it into, from the baseline's start: its picture is drawn
    // from them, where drawing the text would shape it again and have the font engine decode the
    // colour glyph once more only to learn its advance.
    QList<QGlyphRun> glyphs;
};

qint64 decoded = 0;

QHash<QString, Measure>& measures() {
    static QHash<QString, Measure> kept;
    return kept;
}

const Measure& measure(const QString& emoji, const QFont& font) {
    QHash<QString, Measure>& kept = measures();
    const QString key = keyOf(emoji, font);
    if (const auto it = kept.constFind(key); it != kept.cend())
        return *it;
    // Bounded: a hostile text brings many emoji, a user a few hundred.
    if (kept.size() > 8192)
        kept.clear();
    Measure m;
    ++decoded;
    QTextLayout layout(emoji, font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(qreal(std::numeric_limits<int>::max() / 4));
    layout.endLayout();
    m.advance = line.horizontalAdvance();
    m.glyphs = layout.glyphRuns();
    for (QGlyphRun& run : m.glyphs) {
        if (run.rawFont().familyName().contains(QLatin1String("Emoji"), Qt::CaseInsensitive))
            m.picture = true;
        QList<QPointF> positions = run.positions();
        for (QPointF& at : positions)
            at.ry() -= line.ascent();
        run.setPositions(positions);
    }
    if (!m.picture)
        m.glyphs.clear();
    return *kept.insert(key, m);
}

// The height and ascent of a line of `font`.
LineMetrics lineMetrics(const QFont& font) {
    LastFont& last = lastFont(font);
    if (!last.line) {
        const QFontMetricsF fm(font);
        last.line = LineMetrics{fm.height(), fm.ascent()};
    }
    return *last.line;
}

QFont fontOf(const QTextDocument* document, const QTextFormat& format) {
    QFont font = format.toCharFormat().font();
    return document ? font.resolve(document->defaultFont()) : font;
}

constexpr int kObject = QTextFormat::UserObject + 31;
constexpr int kObjectText = QTextFormat::UserProperty + 310;

class GlyphObject final : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)
public:
    using QObject::QObject;
    QSizeF intrinsicSize(QTextDocument* document, int, const QTextFormat& format) override {
        const QFont font = fontOf(document, format);
        return {advance(format.stringProperty(kObjectText), font), lineMetrics(font).height};
    }
    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* document, int,
                    const QTextFormat& format) override {
        const QFont font = fontOf(document, format);
        painter->save();
        if (format.hasProperty(QTextFormat::ForegroundBrush))
            painter->setPen(format.toCharFormat().foreground().color());
        draw(*painter, QPointF(rect.left(), rect.top() + lineMetrics(font).ascent),
             format.stringProperty(kObjectText), font);
        painter->restore();
    }
};

} // namespace

bool has(QStringView text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x2000)
            continue;
        if (QChar::isHighSurrogate(c) || c == kSelector || presentsAsEmoji(c))
            if (emojiAt(text, i > 0 && c == kSelector ? i - 1 : i) > 0)
                return true;
    }
    return false;
}

QList<Cluster> clusters(QStringView text) {
    QList<Cluster> out;
    for (qsizetype i = 0; i < text.size();) {
        const char16_t c = text[i].unicode();
        // Most of a text is below the symbols: a selector looks back at its base.
        const bool maybe = c >= 0x2000 || (i + 1 < text.size() && text[i + 1].unicode() >= 0x20E3);
        const qsizetype n = maybe ? emojiAt(text, i) : 0;
        if (n > 0) {
            out.append({i, n});
            i += n;
        } else {
            i += QChar::isHighSurrogate(c) && i + 1 < text.size() ? 2 : 1;
        }
    }
    return out;
}

qreal advance(const QString& emoji, const QFont& font) {
    return measure(emoji, font).advance;
}

qsizetype reach(QStringView text, qreal width, const QFont& font, qreal narrowest) {
    qsizetype i = 0;
    while (i < text.size() && width > 0) {
        const char16_t c = text[i].unicode();
        const bool maybe = c >= 0x2000 || (i + 1 < text.size() && text[i + 1].unicode() >= 0x20E3);
        const qsizetype n = maybe ? emojiAt(text, i) : 0;
        if (n > 0) {
            width -= std::max<qreal>(1, advance(text.mid(i, n).toString(), font));
            i += n;
        } else {
            width -= narrowest;
            ++i;
        }
    }
    return i;
}

void draw(QPainter& p, const QPointF& baseline, const QString& emoji, const QFont& font) {
    const Measure& measured = measure(emoji, font);
    if (!measured.picture) {
        // An outline glyph costs what any character does: drawn in place, as the text around it.
        const QFont kept = p.font();
        p.setFont(font);
        p.drawText(baseline, emoji);
        p.setFont(kept);
        return;
    }
    const qreal ratio = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    const QColor pen = p.pen().color();
    // Where the glyph's start falls inside a device pixel, to a quarter as the font engine places
    // glyphs: the picture is drawn there, and lands on the pixel the glyph drawn in place would.
    const QPointF at = p.transform().map(baseline);
    const qreal phase = std::floor((at.x() - std::floor(at.x())) * 4) / 4;
    const QString key = keyOf(emoji, font) + QChar(0x1F) + QString::number(ratio) + QChar(0x1F) +
                        QString::number(pen.rgba(), 16) + QChar(0x1F) + QString::number(phase);
    Drawn* drawn = pictures().object(key);
    if (!drawn) {
        const QFontMetricsF fm(font);
        // Room around the advance and the line for what a picture's glyph draws past them; the
        // baseline on a whole pixel.
        const qreal margin = std::ceil(fm.height() / 4);
        const qreal ascent = std::ceil(fm.ascent());
        const QSizeF size(std::ceil(advance(emoji, font)) + 2 * margin + 1,
                          std::ceil(fm.height()) + 2 * margin);
        ++decoded;
        auto made = std::make_unique<Drawn>();
        made->image = QImage((size * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        made->image.setDevicePixelRatio(ratio);
        made->image.fill(Qt::transparent);
        made->offset = QPointF(-margin, -margin - ascent);
        {
            QPainter ip(&made->image);
            ip.setRenderHint(QPainter::TextAntialiasing);
            ip.setFont(font);
            ip.setPen(pen);
            for (const QGlyphRun& run : measured.glyphs)
                ip.drawGlyphRun(QPointF(margin + phase / ratio, margin + ascent), run);
        }
        const qsizetype cost = made->image.sizeInBytes();
        drawn = made.get();
        if (!pictures().insert(key, made.release(), cost))
            return; // larger than the cache: nothing kept, nothing drawn
    }
    const QPointF snapped = p.transform().inverted().map(QPointF(std::floor(at.x()), std::round(at.y())));
    p.drawImage(snapped + drawn->offset, drawn->image);
}

qint64 glyphsDecoded() {
    return decoded;
}

int StandIns::toOriginal(int position) const {
    return origin.isEmpty() ? position : origin.value(std::clamp(position, 0, int(origin.size()) - 1));
}

int StandIns::fromOriginal(int position) const {
    if (origin.isEmpty())
        return position;
    const auto it = std::lower_bound(origin.cbegin(), origin.cend(), position);
    return int(it - origin.cbegin());
}

StandIns standIns(const QString& text, const QFont& font, const QList<QTextLayout::FormatRange>& formats) {
    StandIns out;
    const QList<Cluster> found = clusters(text);
    if (found.isEmpty()) {
        out.text = text;
        out.formats = formats;
        return out;
    }
    // In the text's own font alone: a line of emoji then stands as high as the font engine makes
    // it, which counts the text's own font and an emoji font no taller than it.
    QFont own = font;
    own.setFamilies({QFontInfo(font).family()});
    own.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::NoFontMerging));
    const qreal standInAdvance = QFontMetricsF(own).horizontalAdvance(kStandIn);
    out.text.reserve(text.size());
    out.origin.reserve(text.size() + 1);
    qsizetype from = 0;
    qreal lastSpacing = 0;
    for (const Cluster& c : found) {
        for (qsizetype i = from; i < c.start; ++i)
            out.origin.append(int(i));
        out.text += QStringView(text).mid(from, c.start - from);
        const QString emoji = text.mid(c.start, c.length);
        const qreal spacing = advance(emoji, font) - standInAdvance;
        const int at = int(out.text.size());
        // Stand-ins side by side of one advance (a font draws most emoji equally wide) share one
        // format: a layout shapes a run of them at once, where a format each made each one a run
        // of its own (a thousand runs for a text of a thousand emoji).
        if (!out.formats.isEmpty() && spacing == lastSpacing &&
            out.formats.last().start + out.formats.last().length == at) {
            ++out.formats.last().length;
        } else {
            QTextCharFormat wide;
            wide.setFontLetterSpacingType(QFont::AbsoluteSpacing);
            wide.setFontLetterSpacing(spacing);
            wide.setFontFamilies(own.families());
            wide.setFontStyleStrategy(own.styleStrategy());
            wide.setForeground(Qt::transparent);
            out.formats.append({at, 1, wide});
            lastSpacing = spacing;
        }
        out.emoji.insert(at, emoji);
        out.origin.append(int(c.start));
        out.text += kStandIn;
        from = c.start + c.length;
    }
    for (qsizetype i = from; i <= text.size(); ++i)
        out.origin.append(int(i));
    out.text += QStringView(text).mid(from);
    QList<QTextLayout::FormatRange> carried;
    for (const QTextLayout::FormatRange& f : formats) {
        const int start = out.fromOriginal(f.start);
        const int end = out.fromOriginal(f.start + f.length);
        if (end > start)
            carried.append({start, end - start, f.format});
    }
    // The stand-ins' own formats last, so that theirs hold where a carried one covers them too.
    out.formats = carried + out.formats;
    return out;
}

void drawLineEmoji(QPainter& p, const QTextLayout& layout, const QTextLine& line, const QPointF& origin,
                   const StandIns& s) {
    if (s.emoji.isEmpty())
        return;
    const int from = line.textStart();
    const int to = from + line.textLength();
    const QPointF at = origin + layout.position();
    for (auto it = s.emoji.cbegin(); it != s.emoji.cend(); ++it) {
        if (it.key() < from || it.key() >= to)
            continue;
        const qreal x = line.cursorToX(it.key());
        draw(p, at + QPointF(x, line.y() + line.ascent()), it.value(), layout.font());
    }
}

void drawLayoutEmoji(QPainter& p, const QTextLayout& layout, const QPointF& origin, const StandIns& s) {
    if (s.emoji.isEmpty())
        return;
    for (int i = 0; i < layout.lineCount(); ++i)
        drawLineEmoji(p, layout, layout.lineAt(i), origin, s);
}

LaidOutText::LaidOutText() = default;
LaidOutText::~LaidOutText() = default;
LaidOutText::LaidOutText(LaidOutText&&) noexcept = default;
LaidOutText& LaidOutText::operator=(LaidOutText&&) noexcept = default;

LaidOutText::LaidOutText(const QString& text, const QFont& font, int flags, qreal width)
    : _font(font), _flags(flags), _width(width) {
    const bool single = flags & Qt::TextSingleLine;
    QString t = text;
    t.replace(QLatin1Char('\n'), single ? QChar(u' ') : QChar::LineSeparator);
    _s = standIns(t, font);
    _layout = std::make_unique<QTextLayout>(_s.text, font);
    _layout->setFormats(_s.formats);
    const bool wraps = (flags & Qt::TextWordWrap) && !single;
    QTextOption option;
    option.setWrapMode(wraps ? QTextOption::WordWrap : QTextOption::ManualWrap);
    _layout->setTextOption(option);
    const qreal leading = QFontMetricsF(font).leading();
    qreal y = 0;
    qreal widest = 0;
    _layout->beginLayout();
    for (QTextLine line = _layout->createLine(); line.isValid(); line = _layout->createLine()) {
        line.setLineWidth(wraps ? std::max<qreal>(width, 0) : qreal(std::numeric_limits<int>::max() / 4));
        if (y > 0)
            y += std::max<qreal>(leading, 0);
        line.setPosition(QPointF(0, y));
        y += line.height();
        widest = std::max(widest, line.naturalTextWidth());
    }
    _layout->endLayout();
    _size = QSizeF(widest, y);
}

bool LaidOutText::isFor(const QFont& font, int flags, qreal width) const {
    if (!_layout || font != _font || flags != _flags)
        return false;
    const bool wraps = (flags & Qt::TextWordWrap) && !(flags & Qt::TextSingleLine);
    return !wraps || width == _width;
}

void LaidOutText::draw(QPainter& p, const QRectF& box, int flags) const {
    draw(p, box, flags, Selection{});
}

qreal LaidOutText::topIn(const QRectF& box, int flags) const {
    if (flags & Qt::AlignVCenter)
        return box.top() + (box.height() - _size.height()) / 2;
    if (flags & Qt::AlignBottom)
        return box.top() + box.height() - _size.height();
    return box.top();
}

qreal LaidOutText::lineLeft(const QTextLine& line, const QRectF& box, int flags) const {
    const qreal w = line.naturalTextWidth();
    if (flags & Qt::AlignHCenter)
        return box.left() + (box.width() - w) / 2;
    if (flags & Qt::AlignRight)
        return box.left() + box.width() - w;
    return box.left();
}

void LaidOutText::draw(QPainter& p, const QRectF& box, int flags, const Selection& selected) const {
    if (!_layout)
        return;
    const qreal top = topIn(box, flags);
    const bool clip = !(flags & Qt::TextDontClip) && !box.contains(QRectF(QPointF(box.left(), top), _size));
    // The selection in positions of the laid-out text, where each emoji is one.
    const int from = _s.fromOriginal(std::min(selected.from, selected.to));
    const int to = _s.fromOriginal(std::max(selected.from, selected.to));
    p.save();
    if (clip)
        p.setClipRect(box, Qt::IntersectClip);
    // Only the lines the painter's clip reaches: a long wrapped text shows a strip of itself.
    const QRectF reached = p.hasClipping() ? p.clipBoundingRect() : QRectF();
    for (int i = 0; i < _layout->lineCount(); ++i) {
        const QTextLine line = _layout->lineAt(i);
        if (!reached.isEmpty() &&
            (top + line.y() > reached.bottom() || top + line.y() + line.height() < reached.top()))
            continue;
        const QPointF origin(lineLeft(line, box, flags), top);
        line.draw(&p, origin);
        drawLineEmoji(p, *_layout, line, origin, _s);
        const int start = line.textStart();
        const int end = start + line.textLength();
        if (to <= start || from >= end || from == to)
            continue;
        // The selected part drawn again over its background, in the selection's colour: the
        // stand-ins stay unseen, and the emoji are drawn over the background as they are.
        const qreal x1 = line.cursorToX(std::max(from, start));
        // A selection going on past the line's end covers its break too, as a space's width.
        qreal x2 = line.cursorToX(std::min(to, end));
        if (to > end && end > start && end < _s.text.size())
            x2 = std::max(x2,
                          line.naturalTextWidth() + QFontMetricsF(_font).horizontalAdvance(QChar(u' ')) / 2);
        const QRectF part(origin.x() + std::min(x1, x2), origin.y() + line.y(), std::abs(x2 - x1),
                          line.height());
        p.save();
        p.setClipRect(part, Qt::IntersectClip);
        p.fillRect(part, selected.background);
        p.setPen(selected.text);
        line.draw(&p, origin);
        drawLineEmoji(p, *_layout, line, origin, _s);
        p.restore();
    }
    p.restore();
}

int LaidOutText::positionAt(const QRectF& box, int flags, const QPointF& point, bool onCharacter) const {
    if (!_layout || _layout->lineCount() == 0)
        return 0;
    const qreal top = topIn(box, flags);
    // The line at the point's height: above the first, the first; below the last, the last.
    int at = 0;
    while (at + 1 < _layout->lineCount() && point.y() >= top + _layout->lineAt(at + 1).y())
        ++at;
    const QTextLine line = _layout->lineAt(at);
    const int position =
        line.xToCursor(point.x() - lineLeft(line, box, flags),
                       onCharacter ? QTextLine::CursorOnCharacter : QTextLine::CursorBetweenCharacters);
    return _s.toOriginal(position);
}

QRectF LaidOutText::caretAt(const QRectF& box, int flags, int position) const {
    if (!_layout || _layout->lineCount() == 0)
        return QRectF(box.topLeft(), QSizeF(1, QFontMetricsF(_font).height()));
    const int own = _s.fromOriginal(position);
    QTextLine line = _layout->lineForTextPosition(own);
    if (!line.isValid())
        line = _layout->lineAt(_layout->lineCount() - 1);
    const qreal x = lineLeft(line, box, flags) + line.cursorToX(own);
    return QRectF(x, topIn(box, flags) + line.y(), 1, line.height());
}

namespace {

// The stand-ins laid out as one line as long as they run.
QTextLine layOutOneLine(QTextLayout& layout, const StandIns& s) {
    layout.setFormats(s.formats);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(qreal(std::numeric_limits<int>::max() / 4));
    layout.endLayout();
    return line;
}

} // namespace

qreal horizontalAdvance(const QString& text, const QFont& font) {
    if (!has(text))
        return QFontMetricsF(font).horizontalAdvance(text);
    const StandIns s = standIns(text, font);
    QTextLayout layout(s.text, font);
    return layOutOneLine(layout, s).horizontalAdvance();
}

QString elidedText(const QString& text, const QFont& font, Qt::TextElideMode mode, qreal width) {
    if (mode == Qt::ElideNone || !has(text))
        return QFontMetricsF(font).elidedText(text, mode, width);
    QString flat = text;
    flat.replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (mode == Qt::ElideRight) {
        // Only as much as the width can show, counted generously, is laid out: the rest is cut
        // anyway (a text of ten thousand emoji was shaped whole for a line's worth).
        const QString ellipsis = QStringLiteral("…");
        const qsizetype most = reach(flat, width + QFontMetricsF(font).horizontalAdvance(ellipsis), font, 2);
        if (most < flat.size()) {
            const QString head = elidedText(flat.left(most), font, mode, width);
            if (head.endsWith(ellipsis))
                return head;
        }
    }
    const StandIns s = standIns(flat, font);
    QTextLayout layout(s.text, font);
    const QTextLine line = layOutOneLine(layout, s);
    if (line.horizontalAdvance() <= width)
        return text;
    const QString ellipsis = QStringLiteral("…");
    const qreal room = width - QFontMetricsF(font).horizontalAdvance(ellipsis);
    const qreal whole = line.horizontalAdvance();
    // The last cursor position whose start fits `room` from the left, and the first whose rest
    // fits from the right.
    auto leftCut = [&](qreal fits) {
        int cut = 0;
        for (int next = layout.nextCursorPosition(0);
             next > cut && next <= s.text.size() && line.cursorToX(next) <= fits;
             next = layout.nextCursorPosition(next))
            cut = next;
        return cut;
    };
    auto rightCut = [&](qreal fits) {
        int cut = int(s.text.size());
        for (int previous = layout.previousCursorPosition(cut);
             previous < cut && previous >= 0 && whole - line.cursorToX(previous) <= fits;
             previous = layout.previousCursorPosition(previous))
            cut = previous;
        return cut;
    };
    if (room <= 0)
        return ellipsis;
    switch (mode) {
    case Qt::ElideLeft:
        return ellipsis + flat.mid(s.toOriginal(rightCut(room)));
    case Qt::ElideMiddle: {
        const int left = leftCut(room / 2);
        const int right = rightCut(room - line.cursorToX(left));
        return flat.left(s.toOriginal(left)) + ellipsis + flat.mid(s.toOriginal(right));
    }
    default:
        return flat.left(s.toOriginal(leftCut(room))) + ellipsis;
    }
}

QStringList elidedLines(const QString& text, const QFont& font, qreal width, int lines, bool* cut) {
    QStringList out;
    bool more = false;
    if (lines <= 0 || text.isEmpty()) {
        if (cut)
            *cut = lines <= 0 && !text.isEmpty();
        return out;
    }
    // A line past the kept ones is counted in, to know whether more follows.
    const qsizetype most = reach(text, qreal(lines + 1) * std::max<qreal>(width, 1), font, 2);
    const bool left = most < text.size();
    QString t = text.left(most);
    t.replace(QLatin1Char('\n'), QChar::LineSeparator);
    const StandIns s = standIns(t, font);
    QTextLayout layout(s.text, font);
    layout.setFormats(s.formats);
    QTextOption option;
    // A word wider than the line (a link, a run of digits) is broken, never drawn past the width.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    const auto flat = [](QString part) {
        part.replace(QChar::LineSeparator, QLatin1Char(' '));
        return part;
    };
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid();) {
        line.setLineWidth(std::max<qreal>(width, 0));
        const int from = s.toOriginal(line.textStart());
        const int to = s.toOriginal(line.textStart() + line.textLength());
        const QTextLine next = layout.createLine();
        if (int(out.size()) == lines - 1 && (next.isValid() || left)) {
            // The last line shown takes the rest of the text, cut where the width ends.
            const QString rest = flat(t.mid(from));
            out << elidedText(left ? rest + QStringLiteral("…") : rest, font, Qt::ElideRight, width);
            more = left || out.last() != rest;
            break;
        }
        out << t.mid(from, to - from);
        line = next;
    }
    layout.endLayout();
    for (QString& l : out)
        l.remove(QChar::LineSeparator);
    if (left && !more && !out.isEmpty()) {
        // Fewer lines than counted (characters narrower than reckoned): the last still says more follows.
        more = true;
        out.last() = elidedText(out.last() + QStringLiteral("…"), font, Qt::ElideRight, width);
    }
    if (cut)
        *cut = more;
    return out;
}

void drawText(QPainter& p, const QRectF& box, int flags, const QString& text) {
    if (!has(text)) {
        p.drawText(box, flags, text);
        return;
    }
    // One line from the box's left, clipped to it, shows no more than the box's width holds
    // (counted generously): the rest is not laid out (a record's line of a thousand characters
    // was laid out whole at each paint for the start a row shows).
    const bool oneLine = (flags & Qt::TextSingleLine) ||
                         (!text.contains(QLatin1Char('\n')) && !text.contains(QChar::LineSeparator));
    const int horizontal = flags & Qt::AlignHorizontal_Mask;
    if (oneLine && !(flags & (Qt::TextWordWrap | Qt::TextDontClip)) &&
        (horizontal == 0 || horizontal == Qt::AlignLeft)) {
        const qsizetype most = reach(text, box.width() + 1, p.font());
        if (most < text.size()) {
            LaidOutText(text.left(most), p.font(), flags, box.width()).draw(p, box, flags);
            return;
        }
    }
    LaidOutText(text, p.font(), flags, box.width()).draw(p, box, flags);
}

QSizeF textSize(const QString& text, const QFont& font, int flags, qreal width) {
    if (!has(text))
        return QFontMetricsF(font)
            .boundingRect(QRectF(0, 0, width, qreal(std::numeric_limits<int>::max() / 4)), flags, text)
            .size();
    return LaidOutText(text, font, flags, width).size();
}

void insertText(QTextCursor& cursor, const QString& text, const QTextCharFormat& format) {
    // Text goes in as text even in the format of an emoji's picture (the caret's after one).
    QTextCharFormat plain(format);
    plain.clearProperty(QTextFormat::ObjectType);
    plain.clearProperty(kObjectText);
    const QList<Cluster> found = clusters(text);
    if (found.isEmpty()) {
        cursor.insertText(text, plain);
        return;
    }
    // One change of the document, laid out once, however many emoji the text holds.
    cursor.beginEditBlock();
    qsizetype from = 0;
    for (const Cluster& c : found) {
        if (c.start > from)
            cursor.insertText(text.mid(from, c.start - from), plain);
        QTextCharFormat object(plain);
        object.setObjectType(kObject);
        object.setProperty(kObjectText, text.mid(c.start, c.length));
        object.setVerticalAlignment(QTextCharFormat::AlignBaseline);
        cursor.insertText(QString(QChar::ObjectReplacementCharacter), object);
        from = c.start + c.length;
    }
    if (from < text.size())
        cursor.insertText(text.mid(from), plain);
    cursor.endEditBlock();
}

void registerHandler(QTextDocument* document) {
    if (document && !document->documentLayout()->handlerForObject(kObject))
        document->documentLayout()->registerHandler(kObject, new GlyphObject(document));
}

QString plainText(const QTextDocument& document) {
    return plainText(document, 0, std::numeric_limits<int>::max());
}

QString plainText(const QTextDocument& document, int from, int to) {
    QString out;
    for (QTextBlock b = document.findBlock(std::max(from, 0)); b.isValid() && b.position() <= to;
         b = b.next()) {
        if (b.position() > from)
            out += QLatin1Char('\n');
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            // The part of the fragment inside [from, to).
            const int start = std::max(f.position(), from);
            const int end = std::min(f.position() + f.length(), to);
            if (end <= start)
                continue;
            if (f.charFormat().objectType() == kObject)
                out += f.charFormat().stringProperty(kObjectText).repeated(end - start);
            else
                out += f.text().mid(start - f.position(), end - start);
        }
    }
    // As QTextDocument::toPlainText gives them.
    for (QChar& c : out)
        if (c == QChar::Nbsp)
            c = QLatin1Char(' ');
        else if (c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = QLatin1Char('\n');
    return out;
}

} // namespace kavri::emoji

#include "emoji_glyphs.moc"
