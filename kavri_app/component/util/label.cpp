#include "kavri_app/component/util/label.h"

#include "kavri_app/component/widgets/emoji_glyphs.h"
#include "kavri_app/utils/bounded_text.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>
#include <QTextBoundaryFinder>
#include <QTextDocument>
#include <algorithm>
#include <cmath>
#include <functional>
#include <tuple>
#include <vector>

namespace kavri {

int Label::heightForWidth(int width) const {
    if (!isPlainOrRich())
        return QLabel::heightForWidth(width);
    if (measuresEmoji() && !wordWrap())
        return sizeHint().height();
    const bool estimates = hintsWrappedCheaply() && width > 0 && width != this->width();
    Kept& kept = current();
    for (const auto& [w, h] : kept.heights)
        if (w == width)
            return h;
    if (estimates) {
        // A layout asks a long text's height at widths the label may never have (those of its
        // siblings' hints among them): it gets the height of the nearest width measured, or of
        // the preferred size, in as many more lines as it is narrower, and the label measures
        // the width it is given and asks for a layout again if that differs.
        int from = 0;
        int height = 0;
        for (const auto& [w, h] : kept.heights)
            if (w > 0 && (from == 0 || std::abs(w - width) < std::abs(from - width)))
                std::tie(from, height) = std::pair(w, h);
        if (from == 0) {
            workOutWrappedHints(kept);
            from = kept.wrappedHint.width();
            height = kept.wrappedHint.height();
        }
        const int estimate = int(std::ceil(qreal(height) * qreal(std::max(from, 1)) / qreal(width)));
        kept.told[kept.nextTold++ % kept.told.size()] = {width, estimate};
        return estimate;
    }
    _measured += kept.text.size();
    const int h = kept.hasEmoji ? wrappedEmojiHeight(kept, width) : QLabel::heightForWidth(width);
    kept.heights[kept.next++ % kept.heights.size()] = {width, h};
    return h;
}

QSize Label::sizeHint() const {
    if (measuresEmoji() && wordWrap()) {
        Kept& kept = current();
        workOutWrappedHints(kept);
        return kept.wrappedHint;
    }
    if (measuresEmoji()) {
        Kept& kept = current();
        if (!kept.emojiHint.isValid()) {
            const QString& shown = shownLines(kept);
            _measured += shown.size();
            const QSize extra = size() - textArea().size();
            const QSizeF s = emoji::textSize(shown, font(), 0, 0);
            kept.emojiHint = (QSize(int(std::ceil(s.width())), int(std::ceil(s.height()))) + extra)
                                 .expandedTo(minimumSize());
        }
        return kept.emojiHint;
    }
    if (hintsWrappedCheaply()) {
        Kept& kept = current();
        workOutWrappedHints(kept);
        return kept.wrappedHint;
    }
    if (!cutsLines())
        return QLabel::sizeHint();
    Kept& kept = current();
    if (!kept.lineSize.isValid()) {
        // Qt's own measure of what is shown, so that the cut lines stand where QLabel puts them.
        QLabel scratch(shownLines(kept));
        _measured += scratch.text().size();
        scratch.setFont(font());
        scratch.setTextFormat(Qt::PlainText);
        scratch.setFrameStyle(frameStyle());
        scratch.setLineWidth(lineWidth());
        scratch.setMidLineWidth(midLineWidth());
        scratch.setAlignment(alignment());
        scratch.setMargin(margin());
        scratch.setIndent(indent());
        scratch.setContentsMargins(contentsMargins());
        scratch.setMinimumSize(minimumSize());
        kept.lineSize = scratch.sizeHint();
    }
    return kept.lineSize;
}

QRect Label::textArea() const {
    QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    const int align = int(QStyle::visualAlignment(layoutDirection(), alignment()));
    if (const int indent = ownIndent(); indent > 0) {
        if (align & Qt::AlignLeft)
            area.setLeft(area.left() + indent);
        else if (align & Qt::AlignRight)
            area.setRight(area.right() - indent);
        else if (align & Qt::AlignTop)
            area.setTop(area.top() + indent);
        else if (align & Qt::AlignBottom)
            area.setBottom(area.bottom() - indent);
    }
    return area;
}

// A plain label with emoji, wrapped or not, lays them out and draws them as every text of the
// program does (see emoji_glyphs.h); a selectable one and rich text stay QLabel's to draw.
bool Label::drawsEmoji() const {
    return !(textInteractionFlags() & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard)) &&
           measuresEmoji();
}

// A plain label with emoji is measured so, selectable or not: QLabel measured a selectable one by
// laying its whole text out at each question, with every colour emoji decoded each time, and
// only its paint (once per width) and its selection are left to QLabel.
bool Label::measuresEmoji() const {
    if (!isPlainOrRich() || isRich() || buddy())
        return false;
    Kept& kept = current();
    if (!kept.emojiChecked) {
        kept.emojiChecked = true;
        kept.hasEmoji = emoji::has(kept.text);
    }
    return kept.hasEmoji;
}

void Label::paintEvent(QPaintEvent* event) {
    const bool emojiDrawn = drawsEmoji();
    if (!emojiDrawn && !cutsLines()) {
        if (isPlainOrRich())
            _measured += text().size();
        return QLabel::paintEvent(event);
    }
    const QString& shown = wordWrap() ? current().text : shownLines(current());
    _measured += shown.size();
    QPainter painter(this);
    drawFrame(&painter);
    const QRect area = textArea();
    const int align = int(QStyle::visualAlignment(layoutDirection(), alignment()));
    if (emojiDrawn) {
        painter.setPen(palette().color(foregroundRole()));
        if (!wordWrap()) {
            emoji::drawText(painter, area, align, shown);
            return;
        }
        // Laid out once per width and drawn from that at every repaint.
        Kept& kept = current();
        const int flags = align | Qt::TextWordWrap;
        if (!kept.laidOut.isFor(font(), flags, area.width()))
            kept.laidOut = emoji::LaidOutText(kept.text, font(), flags, area.width());
        kept.laidOut.draw(painter, area, flags);
        return;
    }
    style()->drawItemText(&painter, area, align | Qt::TextExpandTabs, palette(), isEnabled(), shown,
                          foregroundRole());
}

void Label::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    if (!hintsWrappedCheaply())
        return;
    Kept& kept = current();
    for (auto& [w, h] : kept.told)
        if (w == width()) {
            w = -1;
            if (heightForWidth(width()) != h)
                updateGeometry();
        }
}

void Label::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        _kept.text = QString();
    QLabel::changeEvent(event);
}

bool Label::cutsLines() const {
    if (wordWrap() || !isPlainOrRich() || isRich() ||
        (textInteractionFlags() & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard)))
        return false;
    const QString t = text();
    return t.size() > bounded::kLine && shownLines(current()).size() != t.size();
}

int Label::ownIndent() const {
    if (indent() >= 0)
        return indent();
    return frameWidth() > 0 ? fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - margin() : 0;
}

Label::Kept& Label::current() const {
    const QString t = text();
    if (t.constData() != _kept.text.constData() || t.size() != _kept.text.size() || font() != _kept.font ||
        wordWrap() != _kept.wrap || contentsMargins() != _kept.margins || margin() != _kept.margin ||
        indent() != _kept.indent || textFormat() != _kept.format) {
        _kept = Kept{};
        _kept.text = t;
        _kept.font = font();
        _kept.wrap = wordWrap();
        _kept.margins = contentsMargins();
        _kept.margin = margin();
        _kept.indent = indent();
        _kept.format = textFormat();
    }
    return _kept;
}

const QString& Label::shownLines(Kept& kept) const {
    if (!kept.linesMade) {
        kept.linesMade = true;
        if (kept.text.size() <= bounded::kLine) {
            kept.lines = kept.text;
        } else {
            QStringList lines = kept.text.split(QLatin1Char('\n'));
            for (QString& line : lines)
                line = bounded::cut(line, bounded::kLine);
            kept.lines = lines.join(QLatin1Char('\n'));
        }
    }
    return kept.lines;
}

QSize Label::minimumSizeHint() const {
    if (measuresEmoji() && wordWrap()) {
        Kept& kept = current();
        workOutWrappedHints(kept);
        return kept.wrappedMinimum;
    }
    if (measuresEmoji())
        return sizeHint();
    if (hintsWrappedCheaply()) {
        Kept& kept = current();
        workOutWrappedHints(kept);
        return kept.wrappedMinimum;
    }
    return cutsLines() ? sizeHint() : QLabel::minimumSizeHint();
}

// A wrapped plain text longer than a line: a short one costs Qt little, and a shortcut's mnemonic
// or a selection is Qt's own to lay out.
bool Label::hintsWrappedCheaply() const {
    if (!wordWrap() || !isPlainOrRich() || isRich() || buddy() ||
        (textInteractionFlags() & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard)))
        return false;
    ensurePolished();
    return text().size() > bounded::kLine;
}

// The preferred size is worked out as QLabel works it out: the text laid out at about eighty
// average characters. The least width is that of the widest piece a line cannot break inside, and
// the least height a line per paragraph, where QLabel lays the whole text out a piece to a line,
// and once more unwrapped.
void Label::workOutWrappedHints(Kept& kept) const {
    const int align = int(QStyle::visualAlignment(
                          kept.text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight, alignment())) |
                      Qt::TextWordWrap;
    if (kept.wrappedHint.isValid() && kept.hintMinimumSize == minimumSize() &&
        kept.hintMaximumWidth == maximumWidth() && kept.hintAlignment == align &&
        kept.hintFrameWidth == frameWidth())
        return;
    kept.hintMinimumSize = minimumSize();
    kept.hintMaximumWidth = maximumWidth();
    kept.hintAlignment = align;
    kept.hintFrameWidth = frameWidth();

    const QFontMetrics fm = fontMetrics();
    const QMargins cm = contentsMargins();
    const QSize contentsMargin(cm.left() + cm.right(), cm.top() + cm.bottom());
    int hextra = 2 * margin();
    int vextra = hextra;
    int m = indent();
    if (m < 0 && frameWidth())
        m = fm.horizontalAdvance(QLatin1Char('x')) - margin() * 2;
    if (m > 0) {
        if (align & (Qt::AlignLeft | Qt::AlignRight))
            hextra += m;
        if (align & (Qt::AlignTop | Qt::AlignBottom))
            vextra += m;
    }
    const int flags = align & ~(Qt::AlignVCenter | Qt::AlignHCenter);

    int w = minimumWidth() > 0 ? minimumWidth() : -1;
    const bool tryWidth = w < 0;
    if (tryWidth)
        w = std::min(fm.averageCharWidth() * 80, maximumWidth());
    w -= hextra + contentsMargin.width();
    _measured += kept.text.size();
    QSize br = measure(kept, flags, w);
    // Qt tries narrower widths for a text of few lines, which one longer than a line seldom is.
    if (tryWidth && br.height() < 4 * fm.lineSpacing() && br.width() > w / 2) {
        _measured += kept.text.size();
        br = measure(kept, flags, w / 2);
        if (br.height() < 2 * fm.lineSpacing() && br.width() > w / 4) {
            _measured += kept.text.size();
            br = measure(kept, flags, w / 4);
        }
    }
    kept.wrappedHint =
        (QSize(br.width() + hextra, br.height() + vextra) + contentsMargin).expandedTo(minimumSize());

    int widest = 0;
    if (minimumWidth() <= 0) {
        QTextBoundaryFinder finder(QTextBoundaryFinder::Line, kept.text);
        std::vector<std::pair<qsizetype, qsizetype>> pieces; // length, start
        qsizetype start = 0;
        for (qsizetype end = finder.toNextBoundary(); end > 0; end = finder.toNextBoundary()) {
            qsizetype last = end;
            while (last > start && kept.text.at(last - 1).isSpace())
                --last;
            if (last > start)
                pieces.emplace_back(last - start, start);
            start = end;
        }
        // The widest piece is one of the longest: their number bounds what is measured.
        constexpr std::size_t kMeasured = 16;
        if (pieces.size() > kMeasured) {
            std::nth_element(pieces.begin(), pieces.begin() + kMeasured, pieces.end(), std::greater<>());
            pieces.resize(kMeasured);
        }
        // Whole pixels as Qt's bounding rectangles count them.
        const QFontMetricsF exact(font(), this);
        for (const auto& [length, from] : pieces) {
            _measured += length;
            const QString piece = kept.text.mid(from, length);
            const qreal advance =
                kept.hasEmoji ? emoji::horizontalAdvance(piece, font()) : exact.horizontalAdvance(piece);
            widest = std::max(widest, int(std::ceil(advance)));
        }
    }
    // A line's height is that of the fonts its text falls to: those of the text's start tell.
    const qsizetype paragraphEnd = kept.text.indexOf(QLatin1Char('\n'));
    const QString sample =
        kept.text.left(std::min<qsizetype>(paragraphEnd < 0 ? kept.text.size() : paragraphEnd, 256));
    _measured += sample.size();
    const int lineHeight =
        sample.isEmpty() ? fm.height()
        : kept.hasEmoji
            ? int(std::ceil(emoji::textSize(sample, font(), flags & ~Qt::TextWordWrap, 0).height()))
            : fm.boundingRect(0, 0, QWIDGETSIZE_MAX, 2000, flags & ~Qt::TextWordWrap, sample).height();
    const int paragraphs = int(kept.text.count(QLatin1Char('\n'))) + 1;
    const int oneLineEach = paragraphs * lineHeight + (paragraphs - 1) * std::max(0, fm.leading());
    kept.wrappedMinimum =
        (QSize(widest + hextra, oneLineEach + vextra) + contentsMargin).expandedTo(minimumSize());
    kept.wrappedMinimum.setHeight(std::min(kept.wrappedMinimum.height(), kept.wrappedHint.height()));
}

// The size of the text laid out at `width` with `flags`, as QFontMetrics::boundingRect gives it.
QSize Label::measure(const Kept& kept, int flags, int width) const {
    if (!kept.hasEmoji)
        return fontMetrics().boundingRect(0, 0, width, 2000, flags, kept.text).size();
    const QSizeF s = emoji::textSize(kept.text, font(), flags, width);
    return {int(std::ceil(s.width())), int(std::ceil(s.height()))};
}

// A wrapped label's height at `width`, worked out as QLabel works it out, with its emoji laid out
// as every text of the program lays them out.
int Label::wrappedEmojiHeight(const Kept& kept, int width) const {
    const int align = int(QStyle::visualAlignment(
                          kept.text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight, alignment())) |
                      Qt::TextWordWrap;
    const QMargins cm = contentsMargins();
    int hextra = 2 * margin();
    int vextra = hextra;
    int m = indent();
    if (m < 0 && frameWidth())
        m = fontMetrics().horizontalAdvance(QLatin1Char('x')) - margin() * 2;
    if (m > 0) {
        if (align & (Qt::AlignLeft | Qt::AlignRight))
            hextra += m;
        if (align & (Qt::AlignTop | Qt::AlignBottom))
            vextra += m;
    }
    const int w = std::max(width, minimumWidth()) - hextra - cm.left() - cm.right();
    const QSize br = measure(kept, align & ~(Qt::AlignVCenter | Qt::AlignHCenter), w);
    return std::max(br.height() + vextra + cm.top() + cm.bottom(), minimumHeight());
}

// Labels of text alone: a picture or a movie is QLabel's own business.
bool Label::isPlainOrRich() const {
    return pixmap().isNull() && !movie();
}

bool Label::isRich() const {
    return textFormat() == Qt::RichText || textFormat() == Qt::MarkdownText ||
           (textFormat() == Qt::AutoText && Qt::mightBeRichText(text()));
}

} // namespace kavri
