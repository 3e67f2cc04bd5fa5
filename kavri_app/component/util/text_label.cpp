#include "kavri_app/component/util/text_label.h"

#include "kavri_app/utils/bounded_text.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QTextDocument>
#include <algorithm>
#include <array>

namespace kavri {

namespace {

class TextLabel final : public QLabel {
public:
    TextLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {}

    qint64 measured() const { return _measured; }

    int heightForWidth(int width) const override {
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

    QSize sizeHint() const override {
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
    QSize minimumSizeHint() const override { return cutsLines() ? sizeHint() : QLabel::minimumSizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override {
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

    void changeEvent(QEvent* event) override {
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
            _kept.text = QString();
        QLabel::changeEvent(event);
    }

private:
    struct Kept {
        // The text the rest was worked out for: held, so that a new text (even an equal one)
        // never passes for it.
        QString text;
        QFont font;
        bool wrap = false;
        QMargins margins;
        int margin = 0;
        int indent = 0;
        Qt::TextFormat format = Qt::AutoText;
        std::array<std::pair<int, int>, 4> heights{{{-1, 0}, {-1, 0}, {-1, 0}, {-1, 0}}};
        std::size_t next = 0;
        QString lines;
        bool linesMade = false;
        QSize lineSize;
    };

    // Labels of text alone: a picture or a movie is QLabel's own business.
    bool isPlainOrRich() const { return pixmap().isNull() && !movie(); }
    bool isRich() const {
        return textFormat() == Qt::RichText ||
               (textFormat() == Qt::AutoText && Qt::mightBeRichText(text())) ||
               textFormat() == Qt::MarkdownText;
    }
    // A plain text shown as its own lines, and a line of it longer than a line's worth: drawn here
    // from its lines cut. Selectable text is QLabel's own (it draws through an editor).
    bool cutsLines() const {
        if (wordWrap() || !isPlainOrRich() || isRich() ||
            (textInteractionFlags() & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard)))
            return false;
        const QString t = text();
        return t.size() > bounded::kLine && shownLines(current()).size() != t.size();
    }
    int ownIndent() const {
        if (indent() >= 0)
            return indent();
        return frameWidth() > 0 ? fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - margin() : 0;
    }

    Kept& current() const {
        const QString t = text();
        if (t.constData() != _kept.text.constData() || t.size() != _kept.text.size() ||
            font() != _kept.font || wordWrap() != _kept.wrap || contentsMargins() != _kept.margins ||
            margin() != _kept.margin || indent() != _kept.indent || textFormat() != _kept.format) {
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
    // Each line cut to a line's worth, with "…".
    const QString& shownLines(Kept& kept) const {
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

    mutable Kept _kept;
    mutable qint64 _measured = 0;
};

} // namespace

qint64 charactersMeasured(const QLabel* label) {
    const auto* own = dynamic_cast<const TextLabel*>(label);
    return own ? own->measured() : 0;
}

QLabel* textLabel(const QString& text, int pixelSize, const QColor& color, QWidget* parent) {
    // The last guard for a record text that came this far uncut: no label lays out more than
    // many screens of text.
    auto* label = new TextLabel(bounded::cut(text, bounded::kBody), parent);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    label->setFont(font);
    setLabelColor(label, color);
    return label;
}

QLabel* textLabel(const QString& text, int pixelSize, const QColor& color, bool bold, QWidget* parent) {
    QLabel* label = textLabel(text, pixelSize, color, parent);
    QFont font = label->font();
    font.setBold(bold);
    label->setFont(font);
    return label;
}

QLabel* plainTextLabel(const QString& text, int pixelSize, const QColor& color, bool bold) {
    QLabel* label = textLabel(text, pixelSize, color, bold);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QWidget* fillBackground(QWidget* widget, const QColor& color) {
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
    return widget;
}

void setLabelColor(QLabel* label, const QColor& color) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

QFont pixelFont(int pixelSize, bool bold) {
    QFont f;
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

} // namespace kavri
