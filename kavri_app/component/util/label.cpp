#include "kavri_app/component/util/label.h"

#include "kavri_app/utils/bounded_text.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QTextDocument>
#include <algorithm>

namespace kavri {

int Label::heightForWidth(int width) const {
    if (!isPlainOrRich())
        return QLabel::heightForWidth(width);
    Kept& kept = current();
    for (const auto& [w, h] : kept.heights)
        if (w == width)
            return h;
    _measured += kept.text.size();
    const int h = QLabel::heightForWidth(width);
    kept.heights[kept.next++ % kept.heights.size()] = {width, h};
    return h;
}

QSize Label::sizeHint() const {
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

void Label::paintEvent(QPaintEvent* event) {
    if (!cutsLines()) {
        if (isPlainOrRich())
            _measured += text().size();
        return QLabel::paintEvent(event);
    }
    const QString& shown = shownLines(current());
    _measured += shown.size();
    QPainter painter(this);
    drawFrame(&painter);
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
    style()->drawItemText(&painter, area, align | Qt::TextExpandTabs, palette(), isEnabled(), shown,
                          foregroundRole());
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
    return cutsLines() ? sizeHint() : QLabel::minimumSizeHint();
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
