#pragma once
// Line breaking and measuring for the painted cards. Most posts are Chinese with a little Latin,
// digits and punctuation: for such text the lines come from advances cached per font, which
// gives exactly the lines QTextLayout gives without shaping the text again for every record.
// Anything else (emoji, combining marks, surrogates, right-to-left or complex scripts, tabs,
// soft hyphens) is laid out by QTextLayout itself.
#include <QFont>
#include <QList>
#include <QString>
#include <optional>

namespace kavri::cards {

// One laid-out line: where it starts and how many characters it holds, trailing spaces and a
// closing line separator included, as QTextLine::textStart() and textLength() give them.
struct LineSpan {
    int start = 0;
    int length = 0;
    bool operator==(const LineSpan&) const = default;
};

// The lines of `text` (line breaks as QChar::LineSeparator) at `width` by QTextLayout.
QList<LineSpan> layoutLines(const QString& text, const QFont& font, double width);

// The same lines from cached advances; nullopt when the text holds anything the cache does not
// know how QTextLayout would treat.
std::optional<QList<LineSpan>> quickLines(const QString& text, const QFont& font, double width);

// The lines by whichever of the two applies.
QList<LineSpan> textLines(const QString& text, const QFont& font, double width);

// QFontMetricsF(font).horizontalAdvance(text), from the cache where the text allows it.
double textAdvance(const QString& text, const QFont& font);

// QFontMetricsF(font).elidedText(text, Qt::ElideRight, width); a text that fits is not shaped.
QString elideRight(const QString& text, const QFont& font, double width);

// QFontMetricsF(font).lineSpacing(), kept with the font's other measures.
double lineSpacing(const QFont& font);

// A number naming the font's measures, never given to another font's: a cheap key for what
// is laid out in that font.
quint64 fontSerial(const QFont& font);

// Tests compare both paths; the cache is on unless switched off here.
void setQuickTextEnabled(bool on);

} // namespace kavri::cards
