/*
 * Shows a text with emoji broken into lines at the widget's width, its height following from that
 * width. Size questions, painting and shownText() all take their lines from linesAt(), which
 * breaks the text once per width and keeps the result. Whatever alters the lines (text, emoji map,
 * font, line limit) must call forget() before updateGeometry(), or the layout would be answered
 * from stale lines.
 */
#include "kavri_app/component/widgets/emoji_text.h"

#include "kavri_app/component/widgets/emoji_glyphs.h"
#include "kavri_app/config/emoji_map_changes.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/utils/bounded_text.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>

namespace kavri {

EmojiText::EmojiText(QWidget* parent)
    : QWidget(parent), _colour(cards::bodyText()), _pictures(new cards::CardPictures(this)) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // A text given the program's custom emoji follows them when they change.
    connect(&EmojiMapChanges::instance(), &EmojiMapChanges::changed, this, [this] {
        if (!_followsMap)
            return;
        _emoji = ZorvConfig::localEmojiUrls();
        _pictures->reset();
        forget();
        updateGeometry();
        update();
    });
}

void EmojiText::setText(const QString& text, const QHash<QString, QString>& emoji) {
    // Compared by address, not content: an equal copy of the program's map is not followed. Set
    // before the early return, since the same text may arrive again with a map from elsewhere.
    _followsMap = &emoji == &ZorvConfig::localEmojiUrls();
    if (text == _text && emoji == _emoji)
        return;
    _text = text;
    _emoji = emoji;
    _pictures->reset();
    forget();
    updateGeometry();
    update();
}

// Colour has no part in how lines break, so the kept lines stay good and a repaint is enough.
void EmojiText::setColour(const QColor& colour) {
    _colour = colour;
    update();
}

void EmojiText::setMaxLines(int maxLines) {
    _maxLines = std::max(0, maxLines);
    forget();
    updateGeometry();
    update();
}

// A limit of one line turns line breaks into spaces, so "a\nb" shows as "a b"; any other limit
// keeps them.
QString EmojiText::shaped() const {
    return _maxLines == 1 ? QString(_text).replace(QLatin1Char('\n'), QLatin1Char(' ')) : _text;
}

void EmojiText::forget() {
    _lines.clear();
    _wanted.reset();
}

void EmojiText::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) {
        forget();
        updateGeometry();
    }
    QWidget::changeEvent(event);
}

const std::vector<cards::InlineLine>& EmojiText::linesAt(int width) const {
    static const std::vector<cards::InlineLine> none;
    if (_text.isEmpty())
        return none;
    // Margins wider than the widget give a negative width: 10 less 8 on each side is -6, broken as
    // 1.
    width = std::max(1, width);
    // The text as shown is made only for a width not broken yet.
    if (const auto* kept = _lines.find(width))
        return *kept;
    return _lines.at(shaped(), _emoji, font(), width, _maxLines, std::max(1, contentsRect().width()));
}

// Lines broken only for lack of width are joined by a line break too, so the result changes with
// the widget's width.
QString EmojiText::shownText() const {
    QStringList lines;
    for (const cards::InlineLine& line : linesAt(contentsRect().width())) {
        QString l;
        for (const cards::InlineRun& run : line.runs)
            l += run.text;
        lines << l;
    }
    return lines.join(QLatin1Char('\n'));
}

int EmojiText::heightForWidth(int width) const {
    const QMargins m = contentsMargins();
    const int lines = int(linesAt(width - m.left() - m.right()).size());
    // With a line spacing of 20 and margins of 4 above and below, three lines take 68; an empty
    // text still takes one line, 28.
    return std::max(1, lines) * QFontMetrics(font()).lineSpacing() + m.top() + m.bottom();
}

QSize EmojiText::sizeHint() const {
    const QMargins m = contentsMargins();
    // A line's worth of the text is wider than any window: the rest would only make it wider. Its
    // emoji are measured as stand-ins (the font engine would decode each one at every question).
    if (!_wanted)
        _wanted = qRound(emoji::horizontalAdvance(bounded::cut(shaped(), bounded::kLine), font()));
    const int w = *_wanted + m.left() + m.right();
    return {w, heightForWidth(width() > 0 ? width() : w)};
}

QSize EmojiText::minimumSizeHint() const {
    const QMargins m = contentsMargins();
    // No least width, so a layout may squeeze the text, but one line's height is always kept.
    return {0, QFontMetrics(font()).lineSpacing() + m.top() + m.bottom()};
}

void EmojiText::paintEvent(QPaintEvent* event) {
    if (_text.isEmpty())
        return;
    QPainter p(this);
    const QRect box = contentsRect();
    // Broken at the same contents width that heightForWidth() reckons with, so the painted lines
    // match the height asked for.
    cards::paintInlineLines(p, *_pictures, linesAt(box.width()), font(), _colour,
                            QRect(box.left(), box.top(), box.width(), QFontMetrics(font()).lineSpacing()),
                            event->rect());
}

} // namespace kavri

#include "moc_emoji_text.cpp"
