#include "kavri_app/component/widgets/emoji_text.h"

#include "kavri_app/component/widgets/card_paint.h"

#include <QPainter>

namespace kavri {

EmojiText::EmojiText(QWidget* parent)
    : QWidget(parent), _colour(cards::bodyText()), _pictures(new cards::CardPictures(this)) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void EmojiText::setText(const QString& text, const QHash<QString, QString>& emoji) {
    if (text == _text && emoji == _emoji)
        return;
    _text = text;
    _emoji = emoji;
    _pictures->reset();
    updateGeometry();
    update();
}

void EmojiText::setColour(const QColor& colour) {
    _colour = colour;
    update();
}

void EmojiText::setMaxLines(int maxLines) {
    _maxLines = std::max(0, maxLines);
    updateGeometry();
    update();
}

QString EmojiText::shaped() const {
    return _maxLines == 1 ? QString(_text).replace(QLatin1Char('\n'), QLatin1Char(' ')) : _text;
}

QString EmojiText::shownText() const {
    bool cut = false;
    QStringList lines;
    for (const cards::InlineLine& line : cards::wrapInlineLines(
             shaped(), _emoji, font(), std::max(1, contentsRect().width()), _maxLines, &cut)) {
        QString l;
        for (const cards::InlineRun& run : line.runs)
            l += run.text;
        lines << l;
    }
    return lines.join(QLatin1Char('\n'));
}

int EmojiText::heightForWidth(int width) const {
    const QMargins m = contentsMargins();
    const int lines = _text.isEmpty()
                          ? 0
                          : cards::inlineLineCount(shaped(), _emoji, font(),
                                                   std::max(1, width - m.left() - m.right()), _maxLines);
    return std::max(1, lines) * QFontMetrics(font()).lineSpacing() + m.top() + m.bottom();
}

QSize EmojiText::sizeHint() const {
    const QMargins m = contentsMargins();
    const int w = QFontMetrics(font()).horizontalAdvance(shaped()) + m.left() + m.right();
    return {w, heightForWidth(width() > 0 ? width() : w)};
}

QSize EmojiText::minimumSizeHint() const {
    const QMargins m = contentsMargins();
    return {0, QFontMetrics(font()).lineSpacing() + m.top() + m.bottom()};
}

void EmojiText::paintEvent(QPaintEvent*) {
    if (_text.isEmpty())
        return;
    QPainter p(this);
    const QRect box = contentsRect();
    cards::paintInlineText(p, *_pictures, shaped(), _emoji, font(), _colour,
                           QRect(box.left(), box.top(), box.width(), QFontMetrics(font()).lineSpacing()),
                           _maxLines);
}

} // namespace kavri
