#pragma once
// The program's label. A label here may hold a record's text, many screens long, and a layout asks
// a label's height again and again: QLabel measured its whole text at each question, and one that
// does not wrap measured and painted the whole of each line, of which no window shows more than a
// line's worth. This one measures a wrapped text once per width and text, and lays out a line's
// worth (bounded::kLine) of each line of a text that does not wrap. It works out a long wrapped
// text's size hints from one measure, where QLabel lays the whole text out three times (once of
// them a word to a line), and measures such a text only at the width it has: at any other its
// height is estimated from a width measured. Pictures and movies are QLabel's own, and so are
// the paint and the selection of selectable text, which is measured here when it holds emoji.
#include "kavri_app/component/widgets/emoji_glyphs.h"

#include <QLabel>
#include <QMargins>
#include <array>
#include <utility>

namespace kavri {

class Label : public QLabel {
public:
    explicit Label(QWidget* parent = nullptr) : QLabel(parent) {}
    explicit Label(const QString& text, QWidget* parent = nullptr) : QLabel(text, parent) {}

    // The characters this label handed to font layout in all, to measure or to paint.
    qint64 charactersMeasured() const { return _measured; }

    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Where the text stands: the contents less the margin and the indent.
    QRect textArea() const;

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
        // Heights a long text was estimated at, by width, until the label has that width.
        std::array<std::pair<int, int>, 4> told{{{-1, 0}, {-1, 0}, {-1, 0}, {-1, 0}}};
        std::size_t nextTold = 0;
        QString lines;
        bool linesMade = false;
        QSize lineSize;
        // A long wrapped text's size hints, and what else they were worked out for.
        QSize wrappedHint;
        QSize wrappedMinimum;
        QSize hintMinimumSize;
        int hintMaximumWidth = 0;
        int hintAlignment = 0;
        int hintFrameWidth = 0;
        // Whether the text holds emoji, which an unwrapped plain label lays out and draws itself,
        // and its preferred size then.
        bool emojiChecked = false;
        bool hasEmoji = false;
        QSize emojiHint;
        // A wrapped text with emoji as last painted.
        emoji::LaidOutText laidOut;
    };

    bool isPlainOrRich() const;
    bool drawsEmoji() const;
    bool measuresEmoji() const;
    bool isRich() const;
    bool cutsLines() const;
    bool hintsWrappedCheaply() const;
    void workOutWrappedHints(Kept& kept) const;
    int ownIndent() const;
    Kept& current() const;
    const QString& shownLines(Kept& kept) const;
    QSize measure(const Kept& kept, int flags, int width) const;
    int wrappedEmojiHeight(const Kept& kept, int width) const;

    mutable Kept _kept;
    mutable qint64 _measured = 0;
};

} // namespace kavri
