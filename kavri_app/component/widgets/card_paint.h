#pragma once
// The drawing steps a painted card lays out once per record and width and replays on every
// paint, and the small pieces they are made of.
#include "kavri_app/component/icons/line_icons.h"
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/component/widgets/layouts_by_width.h"

#include <QHash>
#include <QImage>
#include <QRectF>
#include <QStringList>
#include <functional>
#include <vector>

namespace kavri::cards {

enum class Ink {
    name,
    body,
    time,
    counter,
    link,
    vip,
    red,
    white,
    price,
    panel,
    chip,
    green,
    voice,
    videoLock,
    muted,         // tertiary text
    topicChip,     // the fill of topic chips
    topicHighlight // the highlighted topic's chip
};

QColor inkColor(Ink ink);

struct Step {
    // An emoji is a picture drawn whole inside its box once it has arrived, and nothing before.
    enum Kind { text, picture, fill, count, plus, mark, badge, button, colourLabel, outline, emoji } kind;
    QRectF box;
    QString value; // text or picture address
    TextRole role = TextRole::body;
    Ink ink = Ink::body;
    qreal radius = 0;
    bool circle = false;
    bool blur = false;
    LineIcon glyph = LineIcon::play;
    QColor fg, bg, border; // labels with server colours; a valid fg or bg also overrides ink
    int align = Qt::AlignLeft | Qt::AlignVCenter;
    std::optional<QFont> font; // overrides role where a card names its own size
};

struct Region {
    QString name;
    QRectF box;
    std::function<void()> act; // empty: absorbs the tap
};

// The texts the steps show, in order (what a reader of the card sees; tests read it).
QStringList shownTexts(const std::vector<Step>& steps);

// A server colour text ("FF5555", no "#") at full opacity, else the fallback's.
QColor hexColor(const std::optional<QString>& s, const QString& fallback);

// Replays the steps; blurred covers come from BlurredCovers::shared(). With `exposed` (the paint
// event's rectangle, in the steps' coordinates, no transform on the painter) the steps that cannot
// reach it are left out: a scrolled list repaints a strip of a card, and shaping text or stroking
// glyphs that the clip throws away cost most of such a paint.
void paintSteps(QPainter& p, const std::vector<Step>& steps, const CardPictures& pictures,
                const QRectF& exposed = QRectF());

// Whether a step may put pixels inside `exposed`: its box with a margin (antialiasing, glyph
// strokes outside their box, text taller than its box); text and badges may run past their box
// sideways, so only their rows count.
bool stepReaches(const Step& step, const QRectF& exposed);

// Lines of a text broken to `width` as QTextLayout breaks them, at most maxLines (0: all); folded,
// they are emoji::elidedLines: the last kept line is elided when more text follows, *cut says so.
QStringList wrapLines(const QString& body, const QFont& font, double width, int maxLines, bool* cut);

// A line of member text with its custom emoji: runs of text and emoji pictures from its left edge.
struct InlineRun {
    double x = 0;
    double width = 0;
    QString text;    // a run of text, or
    QString picture; // the picture address of an emoji
};
struct InlineLine {
    double width = 0; // how wide it is drawn
    std::vector<InlineRun> runs;
    bool hasEmoji() const;
};
// As wrapLines, with every code of `emoji` (":name:") drawn as its picture, a square as high as
// the font's line, and broken and cut as a character of that width would be. A text without such
// a code gives one text run per line, the lines wrapLines gives.
std::vector<InlineLine> wrapInlineLines(const QString& body, const QHash<QString, QString>& emoji,
                                        const QFont& font, double width, int maxLines, bool* cut);
// A text's lines (up to a body's length) at the few widths its widget is asked about, broken once
// each: a layout asks a height again and again, and each paint draws from them.
class LinesByWidth {
public:
    const std::vector<InlineLine>* find(int width) const {
        const Lines* kept = _kept.find(width);
        return kept ? &kept->lines : nullptr;
    }
    // `text` broken at `width`, as wrapInlineLines breaks it; the lines at `ownWidth` are kept
    // while those of other widths come and go.
    const std::vector<InlineLine>& at(const QString& text, const QHash<QString, QString>& emoji,
                                      const QFont& font, int width, int maxLines, int ownWidth) const;
    void clear() { _kept.clear(); }
    // The characters handed to layout in all, at every width.
    qint64 charactersLaidOut() const { return _handed; }

private:
    struct Lines {
        int width = 0;
        std::vector<InlineLine> lines;
    };
    mutable LayoutsByWidth<Lines, 8> _kept;
    mutable qint64 _handed = 0;
};
// The steps of one such line in `box` (one line high), its emoji pictures asked of `pictures`: a
// line without emoji is one text step, as before.
void addInlineLine(std::vector<Step>& steps, CardPictures* pictures, const InlineLine& line,
                   const QRectF& box, TextRole role, Ink ink, int align = Qt::AlignLeft | Qt::AlignVCenter,
                   std::optional<QFont> font = {});
// For cards that paint as they go: `text` broken to `firstLine`'s width with its custom emoji, a
// line every firstLine.height() down from it; answers the top of the line under the last.
int paintInlineText(QPainter& p, CardPictures& pictures, const QString& text,
                    const QHash<QString, QString>& emoji, const QFont& font, const QColor& colour,
                    const QRect& firstLine, int maxLines = 0);
// The same for lines broken before; with `exposed` (as paintSteps takes it) only the lines that
// reach it are drawn.
double paintInlineLines(QPainter& p, CardPictures& pictures, const std::vector<InlineLine>& lines,
                        const QFont& font, const QColor& colour, const QRectF& firstLine,
                        const QRectF& exposed = QRectF());
int inlineLineCount(const QString& text, const QHash<QString, QString>& emoji, const QFont& font, int width,
                    int maxLines = 0);

} // namespace kavri::cards
