#pragma once
// Emoji drawn as pictures of a fixed advance: the one way every text of the program lays out and
// draws an emoji.
//
// A colour emoji font keeps each emoji as a compressed picture, and the font engine decodes that
// picture every time a layout asks an emoji's advance: a text of a thousand emoji held the UI
// thread for a fifth of a second at each layout, and a page lays its texts out several times. Here
// each emoji (a cluster: a base with its modifiers, joined sequences and flags) is measured once
// per font and drawn once per font, colour and pixel ratio into a bounded cache; a layout sees a
// stand-in character of the emoji's advance instead, and the picture is drawn where it stands.
// What a text holds is never changed: only its layout and its paint go through here.
#include <QBrush>
#include <QColor>
#include <QFont>
#include <QHash>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QTextLayout>

#include <memory>

class QPainter;
class QTextCursor;
class QTextDocument;
class QTextCharFormat;

namespace kavri::emoji {

struct Cluster {
    qsizetype start = 0;
    qsizetype length = 0;
};

// Whether `text` holds an emoji: a cheap look at its code points.
bool has(QStringView text);
// The emoji of `text`, in order.
QList<Cluster> clusters(QStringView text);

// How wide `emoji` stands in a line of `font`, as the font engine lays it out (measured once).
qreal advance(const QString& emoji, const QFont& font);
// How much of `text` a run of `width` pixels can hold at most, counted generously before any of it
// was laid out: each emoji as wide as it stands (a joined one is many characters to one glyph),
// any other character `narrowest` pixels. Never ends inside an emoji.
qsizetype reach(QStringView text, qreal width, const QFont& font, qreal narrowest = 4);
// Draws `emoji` as a line of `font` would, its baseline at `baseline.y()` and its advance from
// `baseline.x()`, in the painter's pen colour where the font has no colour of its own.
void draw(QPainter& p, const QPointF& baseline, const QString& emoji, const QFont& font);
// How many times in all an emoji was handed to the font engine here, to be measured or drawn into
// its picture: what a colour emoji costs, so what a text's layouts and paints may be held to.
qint64 glyphsDecoded();

// A text with every emoji standing as one character of that emoji's advance, for a QTextLayout.
struct StandIns {
    QString text;
    QList<QTextLayout::FormatRange> formats;
    // The position of each stand-in in `text`, and the emoji it stands for.
    QHash<int, QString> emoji;
    // Where each position of `text` (and its end) lies in the text it was made of.
    QList<int> origin;
    int toOriginal(int position) const;
    int fromOriginal(int position) const;
};
// `text` with stand-ins, in `font`; `formats` of the original text are carried over.
StandIns standIns(const QString& text, const QFont& font,
                  const QList<QTextLayout::FormatRange>& formats = {});
// Draws the emoji of the laid-out line `line` of `layout` (made from `s`), the layout drawn at `origin`.
void drawLineEmoji(QPainter& p, const QTextLayout& layout, const QTextLine& line, const QPointF& origin,
                   const StandIns& s);
// The same for every line of `layout`.
void drawLayoutEmoji(QPainter& p, const QTextLayout& layout, const QPointF& origin, const StandIns& s);

// As QFontMetricsF(font).horizontalAdvance(text), QFontMetricsF::elidedText and
// QPainter::drawText(box, flags, text), with emoji laid out as above; a text without emoji goes to
// Qt's own at once.
qreal horizontalAdvance(const QString& text, const QFont& font);
QString elidedText(const QString& text, const QFont& font, Qt::TextElideMode mode, qreal width);
// `fm.elidedText(text, mode, width)` where `fm` measures `font`, with emoji laid out as above: a
// text without emoji is elided by `fm` itself, to the pixel as it was.
template <typename Metrics, typename Width>
QString elidedText(const Metrics& fm, const QFont& font, const QString& text, Qt::TextElideMode mode,
                   Width width) {
    return has(text) ? elidedText(text, font, mode, qreal(width)) : fm.elidedText(text, mode, width);
}
// At most `lines` lines of `text` broken at `width` pixels of `font` (a line break of the text
// starts a line), the last one shown ending in an ellipsis when more of the text follows: a
// record's text folded to two lines. Only what the lines can hold, counted generously, is laid
// out, its emoji as above, so that a text of ten thousand emoji costs a line's worth; the lines
// keep the text as written. `cut` says whether some of the text was left out.
QStringList elidedLines(const QString& text, const QFont& font, qreal width, int lines, bool* cut = nullptr);
void drawText(QPainter& p, const QRectF& box, int flags, const QString& text);
// The size `text` takes drawn with `flags` (Qt::TextWordWrap breaks it at `width`), as
// QFontMetricsF::boundingRect gives it.
QSizeF textSize(const QString& text, const QFont& font, int flags, qreal width);

// A text with emoji laid out as drawText lays it out, kept to be measured and drawn again without
// laying it out anew (a label paints its text at every repaint).
class LaidOutText {
public:
    LaidOutText();
    LaidOutText(const QString& text, const QFont& font, int flags, qreal width);
    ~LaidOutText();
    LaidOutText(LaidOutText&&) noexcept;
    LaidOutText& operator=(LaidOutText&&) noexcept;
    QSizeF size() const { return _size; }
    // Whether it was laid out in `font` with `flags` as it would be at `width`.
    bool isFor(const QFont& font, int flags, qreal width) const;
    // In the painter's pen, as drawText(p, box, flags, text) draws it.
    void draw(QPainter& p, const QRectF& box, int flags) const;
    // A part of the text shown selected: positions of the text it was made of, on `background`
    // in `text`.
    struct Selection {
        int from = 0;
        int to = 0;
        QBrush background;
        QColor text;
    };
    // The same with `selected` drawn as a selection is.
    void draw(QPainter& p, const QRectF& box, int flags, const Selection& selected) const;
    // The position of the text it was made of nearest `point` (between characters, never inside
    // an emoji), the text drawn in `box` with `flags`; `onCharacter` gives the character the
    // point is over instead.
    int positionAt(const QRectF& box, int flags, const QPointF& point, bool onCharacter = false) const;
    // Where the caret before `position` of the text it was made of stands, drawn so.
    QRectF caretAt(const QRectF& box, int flags, int position) const;

private:
    qreal topIn(const QRectF& box, int flags) const;
    qreal lineLeft(const QTextLine& line, const QRectF& box, int flags) const;

    StandIns _s;
    std::unique_ptr<QTextLayout> _layout;
    QFont _font;
    int _flags = 0;
    qreal _width = 0;
    QSizeF _size;
};

// Inserts `text` at `cursor` in `format`, each emoji an inline picture of the emoji's advance as
// high as the line's text; the document must have `registerHandler` called on it.
void insertText(QTextCursor& cursor, const QString& text, const QTextCharFormat& format);
void registerHandler(QTextDocument* document);
// A document's text with its emoji as written (where toPlainText gives the object mark).
QString plainText(const QTextDocument& document);
// The same for the positions from `from` to `to` of the document (a selection).
QString plainText(const QTextDocument& document, int from, int to);

} // namespace kavri::emoji
