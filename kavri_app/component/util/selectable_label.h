#pragma once
// A label whose text a member can select and copy: a drag selects, a double click a word, a triple
// click a line; Ctrl+C and Ctrl+A work while it has focus, and its context menu offers Copy and
// Select All as QLabel's does. What is copied is the text as written, emoji whole.
//
// QLabel lets a text be selected through its own text control, which lays the whole text out
// again in a document at each paint: a value of joined emoji had every colour emoji decoded by
// the font engine at each of them. This one lays its text out as every text of the program is
// (emoji as stand-ins of their advance, see emoji_glyphs.h), once per font and width, and keeps its
// own selection over that layout. Its sizes are the program's label's (label.h). The text is
// always plain: a value someone wrote is shown as typed.
#include "kavri_app/component/util/label.h"
#include "kavri_app/component/widgets/emoji_glyphs.h"

#include <QElapsedTimer>
#include <QList>
#include <QPoint>
#include <utility>

namespace kavri {

class SelectableLabel : public Label {
public:
    explicit SelectableLabel(QWidget* parent = nullptr);
    explicit SelectableLabel(const QString& text, QWidget* parent = nullptr);

    // The part of text() selected, as written, and whether there is one.
    QString selectedText() const;
    bool hasSelectedText() const;
    // Selects text() from `from` to `to` (the caret's end); the same two clear the selection.
    void select(int from, int to);
    void selectAllText();
    // Puts the selected text on the clipboard; nothing when none is selected.
    void copySelection() const;
    // The position of text() nearest `point` of the label, and where the caret before a position
    // of text() stands.
    int positionAt(const QPoint& point) const;
    QRect caretRect(int position) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool event(QEvent* event) override;

private:
    // What is laid out: text(), or, where it does not wrap, each line cut to a line's worth
    // (bounded::kLine) as the label's size counts it; a position there maps to one of text().
    struct Shown {
        QString text;
        QString lines;
        struct Paragraph {
            int shownStart = 0;
            int start = 0;
            int kept = 0; // how much of the paragraph `lines` shows as written
            int shownLength = 0;
            int length = 0;
        };
        QList<Paragraph> paragraphs; // empty when `lines` is text()
        QFont font;
        int flags = -1;
        int width = -1;
        emoji::LaidOutText laidOut;
    };
    const Shown& shown() const;
    int flags() const;
    int toText(const Shown& s, int position) const;
    int toShown(const Shown& s, int position, bool end) const;
    std::pair<int, int> wordAt(const QPoint& point) const;
    std::pair<int, int> paragraphAt(const QPoint& point) const;
    void keepSelectionFor() const;
    void extendTo(const QPoint& point);
    void offerSelection() const;

    mutable Shown _shown;
    // The selection, as positions of text(), and the text it was made in.
    mutable QString _selectedIn;
    mutable int _anchor = 0;
    mutable int _caret = 0;
    bool _dragging = false;
    // A drag that began with a double click selects whole words.
    bool _byWords = false;
    std::pair<int, int> _firstWord{0, 0};
    QElapsedTimer _sinceDoubleClick;
    QPoint _doubleClickedAt;
};

// A selectable label of a record's text (cut as textLabel cuts it) in a pixel size and a colour.
SelectableLabel* selectableTextLabel(const QString& text, int pixelSize, const QColor& color,
                                     bool bold = false, QWidget* parent = nullptr);

} // namespace kavri
