#include "kavri_app/component/util/selectable_label.h"

#include "kavri_app/component/util/text_label.h"
#include "kavri_app/utils/bounded_text.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <iterator>
#include <tuple>

namespace kavri {

namespace {

bool isCopy(QKeyEvent* event) {
    return event->matches(QKeySequence::Copy);
}

bool isSelectAll(QKeyEvent* event) {
    return event->matches(QKeySequence::SelectAll);
}

// An action's text as Qt's own text control words it, with its shortcut.
QString actionText(const char* text, QKeySequence::StandardKey key) {
    const QString shortcut = QKeySequence(key).toString(QKeySequence::NativeText);
    const QString words = QCoreApplication::translate("QWidgetTextControl", text);
    return shortcut.isEmpty() ? words : words + QLatin1Char('\t') + shortcut;
}

} // namespace

SelectableLabel::SelectableLabel(QWidget* parent) : SelectableLabel(QString(), parent) {}

SelectableLabel::SelectableLabel(const QString& text, QWidget* parent) : Label(text, parent) {
    setTextFormat(Qt::PlainText);
    // The text's caret for a pointer, as over QLabel's selectable text. The label takes focus
    // when pressed (for the copy keys) but keeps QLabel's focus policy of none: QLabel makes its
    // text control for any label that takes focus.
    setCursor(Qt::IBeamCursor);
}

int SelectableLabel::flags() const {
    const int align = int(QStyle::visualAlignment(layoutDirection(), alignment()));
    return wordWrap() ? align | Qt::TextWordWrap : align;
}

const SelectableLabel::Shown& SelectableLabel::shown() const {
    const QString t = text();
    const int f = flags();
    const int width = textArea().width();
    Shown& s = _shown;
    if (t.constData() == s.text.constData() && t.size() == s.text.size() && font() == s.font &&
        f == s.flags && (!(f & Qt::TextWordWrap) || width == s.width))
        return s;
    s.text = t;
    s.font = font();
    s.flags = f;
    s.width = width;
    s.lines = t;
    s.paragraphs.clear();
    // A line that does not wrap shows a line's worth of itself, as the label's size counts it:
    // no window shows more, and a paint lays out only what it shows.
    if (!(f & Qt::TextWordWrap) && t.size() > bounded::kLine) {
        QString lines;
        int start = 0;
        bool cutOne = false;
        for (const QString& paragraph : t.split(QLatin1Char('\n'))) {
            if (start > 0)
                lines += QLatin1Char('\n');
            const QString cut = bounded::cut(paragraph, bounded::kLine);
            Shown::Paragraph p;
            p.shownStart = int(lines.size());
            p.start = start;
            p.length = int(paragraph.size());
            p.shownLength = int(cut.size());
            p.kept = cut.size() == paragraph.size() ? p.length : p.shownLength - 1;
            cutOne = cutOne || p.kept < p.length;
            s.paragraphs.append(p);
            lines += cut;
            start += p.length + 1;
        }
        if (cutOne)
            s.lines = lines;
        else
            s.paragraphs.clear();
    }
    s.laidOut = emoji::LaidOutText(s.lines, font(), f, width);
    return s;
}

// A position of what is shown as one of text(): one on a cut line's "…" stands for the line's end.
int SelectableLabel::toText(const Shown& s, int position) const {
    if (s.paragraphs.isEmpty())
        return std::clamp(position, 0, int(s.text.size()));
    auto it = std::upper_bound(s.paragraphs.cbegin(), s.paragraphs.cend(), position,
                               [](int at, const Shown::Paragraph& p) { return at < p.shownStart; });
    const Shown::Paragraph& p = *std::prev(it == s.paragraphs.cbegin() ? std::next(it) : it);
    const int into = std::clamp(position - p.shownStart, 0, p.shownLength);
    return p.start + (into <= p.kept ? into : p.length);
}

// A position of text() as one of what is shown: inside a cut line's hidden rest, before its "…"
// for a selection's start and after it for its end.
int SelectableLabel::toShown(const Shown& s, int position, bool end) const {
    if (s.paragraphs.isEmpty())
        return position;
    auto it = std::upper_bound(s.paragraphs.cbegin(), s.paragraphs.cend(), position,
                               [](int at, const Shown::Paragraph& p) { return at < p.start; });
    const Shown::Paragraph& p = *std::prev(it == s.paragraphs.cbegin() ? std::next(it) : it);
    const int into = std::clamp(position - p.start, 0, p.length);
    if (into <= p.kept)
        return p.shownStart + into;
    return p.shownStart + (end ? p.shownLength : p.kept);
}

void SelectableLabel::keepSelectionFor() const {
    const QString t = text();
    if (t.constData() != _selectedIn.constData() || t.size() != _selectedIn.size()) {
        _selectedIn = t;
        _anchor = _caret = 0;
    }
}

QString SelectableLabel::selectedText() const {
    keepSelectionFor();
    const int from = std::min(_anchor, _caret);
    return _selectedIn.mid(from, std::max(_anchor, _caret) - from);
}

bool SelectableLabel::hasSelectedText() const {
    keepSelectionFor();
    return _anchor != _caret;
}

void SelectableLabel::select(int from, int to) {
    keepSelectionFor();
    const int size = int(_selectedIn.size());
    _anchor = std::clamp(from, 0, size);
    _caret = std::clamp(to, 0, size);
    update();
}

void SelectableLabel::selectAllText() {
    keepSelectionFor();
    select(0, int(_selectedIn.size()));
}

void SelectableLabel::copySelection() const {
    if (hasSelectedText())
        QApplication::clipboard()->setText(selectedText());
}

// Where the system keeps a selection of its own (X11's), it holds the latest one made.
void SelectableLabel::offerSelection() const {
    QClipboard* clipboard = QApplication::clipboard();
    if (hasSelectedText() && clipboard->supportsSelection())
        clipboard->setText(selectedText(), QClipboard::Selection);
}

int SelectableLabel::positionAt(const QPoint& point) const {
    const Shown& s = shown();
    return toText(s, s.laidOut.positionAt(QRectF(textArea()), s.flags, QPointF(point)));
}

QRect SelectableLabel::caretRect(int position) const {
    const Shown& s = shown();
    return s.laidOut.caretAt(QRectF(textArea()), s.flags, toShown(s, position, false)).toAlignedRect();
}

// The word under `point` as positions of text(); an emoji is a word of its own.
std::pair<int, int> SelectableLabel::wordAt(const QPoint& point) const {
    const Shown& s = shown();
    const QString& t = s.lines;
    if (t.isEmpty())
        return {0, 0};
    const int at = std::clamp(s.laidOut.positionAt(QRectF(textArea()), s.flags, QPointF(point), true), 0,
                              int(t.size()) - 1);
    int start = at;
    int end = at + 1;
    bool inEmoji = false;
    for (const emoji::Cluster& c : emoji::clusters(t))
        if (c.start <= at && at < c.start + c.length) {
            start = int(c.start);
            end = int(c.start + c.length);
            inEmoji = true;
            break;
        }
    if (!inEmoji) {
        QTextBoundaryFinder finder(QTextBoundaryFinder::Word, t);
        finder.setPosition(at);
        if (!finder.isAtBoundary())
            start = std::max<int>(0, int(finder.toPreviousBoundary()));
        finder.setPosition(at);
        const qsizetype next = finder.toNextBoundary();
        end = next < 0 ? int(t.size()) : int(next);
    }
    return {toText(s, start), toText(s, end)};
}

// The line of text() (up to a line break) `point` is on.
std::pair<int, int> SelectableLabel::paragraphAt(const QPoint& point) const {
    const QString t = text();
    const int at = positionAt(point);
    const qsizetype before = at > 0 ? t.lastIndexOf(QLatin1Char('\n'), at - 1) : -1;
    const qsizetype after = t.indexOf(QLatin1Char('\n'), at);
    return {int(before + 1), int(after < 0 ? t.size() : after)};
}

void SelectableLabel::extendTo(const QPoint& point) {
    keepSelectionFor();
    if (!_byWords) {
        _caret = positionAt(point);
    } else {
        // Whole words from the one double-clicked, on whichever side the pointer is.
        const auto [start, end] = wordAt(point);
        if (start < _firstWord.first) {
            _anchor = _firstWord.second;
            _caret = start;
        } else {
            _anchor = _firstWord.first;
            _caret = std::max(end, _firstWord.second);
        }
    }
    update();
}

void SelectableLabel::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    if (event->button() != Qt::LeftButton)
        return Label::mousePressEvent(event);
    keepSelectionFor();
    const QPoint at = event->position().toPoint();
    _byWords = false;
    if (_sinceDoubleClick.isValid() && _sinceDoubleClick.elapsed() < QApplication::doubleClickInterval() &&
        (at - _doubleClickedAt).manhattanLength() < QApplication::startDragDistance()) {
        // A third click: the whole line.
        _sinceDoubleClick.invalidate();
        std::tie(_anchor, _caret) = paragraphAt(at);
        _dragging = false;
        update();
        event->accept();
        return;
    }
    const int position = positionAt(at);
    if (!(event->modifiers() & Qt::ShiftModifier))
        _anchor = position;
    _caret = position;
    _dragging = true;
    update();
    event->accept();
}

void SelectableLabel::mouseMoveEvent(QMouseEvent* event) {
    if (!_dragging || !(event->buttons() & Qt::LeftButton))
        return Label::mouseMoveEvent(event);
    extendTo(event->position().toPoint());
    event->accept();
}

void SelectableLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return Label::mouseReleaseEvent(event);
    if (_dragging)
        extendTo(event->position().toPoint());
    _dragging = false;
    offerSelection();
    event->accept();
}

void SelectableLabel::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return Label::mouseDoubleClickEvent(event);
    keepSelectionFor();
    const QPoint at = event->position().toPoint();
    _firstWord = wordAt(at);
    std::tie(_anchor, _caret) = _firstWord;
    _byWords = true;
    _dragging = true;
    _sinceDoubleClick.start();
    _doubleClickedAt = at;
    offerSelection();
    update();
    event->accept();
}

void SelectableLabel::keyPressEvent(QKeyEvent* event) {
    if (isCopy(event)) {
        copySelection();
        event->accept();
        return;
    }
    if (isSelectAll(event)) {
        selectAllText();
        offerSelection();
        event->accept();
        return;
    }
    Label::keyPressEvent(event);
}

bool SelectableLabel::event(QEvent* event) {
    // The copy keys are the label's own while it has focus, before any shortcut of the window.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (isCopy(key) || isSelectAll(key)) {
            key->accept();
            return true;
        }
    }
    return Label::event(event);
}

void SelectableLabel::contextMenuEvent(QContextMenuEvent* event) {
    // As QLabel's own menu for a selectable text: Copy while something is selected, Select All
    // while there is text.
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* copy = menu->addAction(actionText("&Copy", QKeySequence::Copy));
    copy->setObjectName(QStringLiteral("edit-copy"));
    copy->setEnabled(hasSelectedText());
    connect(copy, &QAction::triggered, this, [this] { copySelection(); });
    menu->addSeparator();
    QAction* all = menu->addAction(actionText("Select All", QKeySequence::SelectAll));
    all->setObjectName(QStringLiteral("select-all"));
    all->setEnabled(!text().isEmpty());
    connect(all, &QAction::triggered, this, [this] {
        selectAllText();
        offerSelection();
    });
    menu->popup(event->globalPos());
    event->accept();
}

void SelectableLabel::focusOutEvent(QFocusEvent* event) {
    // As a text control lets go of its selection, but for its own menu or another window.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason &&
        hasSelectedText()) {
        _anchor = _caret;
        update();
    }
    Label::focusOutEvent(event);
}

void SelectableLabel::paintEvent(QPaintEvent*) {
    const Shown& s = shown();
    QPainter painter(this);
    drawFrame(&painter);
    painter.setPen(palette().color(foregroundRole()));
    emoji::LaidOutText::Selection selected;
    if (hasSelectedText()) {
        const QPalette::ColorGroup group = hasFocus() ? QPalette::Active : QPalette::Inactive;
        selected.from = toShown(s, std::min(_anchor, _caret), false);
        selected.to = toShown(s, std::max(_anchor, _caret), true);
        selected.background = palette().brush(group, QPalette::Highlight);
        selected.text = palette().color(group, QPalette::HighlightedText);
    }
    s.laidOut.draw(painter, QRectF(textArea()), s.flags, selected);
}

SelectableLabel* selectableTextLabel(const QString& text, int pixelSize, const QColor& color, bool bold,
                                     QWidget* parent) {
    auto* label = new SelectableLabel(bounded::cut(text, bounded::kBody), parent);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    label->setFont(font);
    setLabelColor(label, color);
    return label;
}

} // namespace kavri
