#pragma once
// The drawing steps a painted card lays out once per record and width and replays on every
// paint, and the small pieces they are made of.
#include "kavri_app/component/widgets/card_kit.h"

#include <QHash>
#include <QImage>
#include <QRectF>
#include <QStringList>
#include <functional>
#include <memory>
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

enum class Glyph { eye, eyeClosed, comment, more, play, arrow, pin, onlyMe, lockImage, lockText, wave };

struct ShapedText;

// What a step keeps from one paint to the next while its card's layout stays: its text shaped.
// A copied step starts without it; a changed text, font or box width shapes again.
class StepMemo {
public:
    StepMemo();
    StepMemo(const StepMemo&) noexcept;
    StepMemo& operator=(const StepMemo&) noexcept;
    StepMemo(StepMemo&&) noexcept;
    StepMemo& operator=(StepMemo&&) noexcept;
    ~StepMemo();
    mutable std::unique_ptr<ShapedText> text;
};

struct Step {
    enum Kind { text, picture, fill, count, plus, mark, badge, button, colourLabel, outline } kind;
    QRectF box;
    QString value; // text or picture address
    TextRole role = TextRole::body;
    Ink ink = Ink::body;
    qreal radius = 0;
    bool circle = false;
    bool blur = false;
    Glyph glyph = Glyph::play;
    QColor fg, bg, border; // labels with server colours; a valid fg or bg also overrides ink
    int align = Qt::AlignLeft | Qt::AlignVCenter;
    std::optional<QFont> font; // overrides role where a card names its own size
    StepMemo memo;
};

struct Region {
    QString name;
    QRectF box;
    std::function<void()> act; // empty: absorbs the tap
};

// A server colour text ("FF5555", no "#") at full opacity, else the fallback's.
QColor hexColor(const std::optional<QString>& s, const QString& fallback);

void paintGlyph(QPainter& p, const QRectF& box, Glyph glyph, const QColor& colour);
// Replays the steps; blurred covers come from BlurredCovers::shared(). With `exposed` (the paint
// event's rectangle, in the steps' coordinates, no transform on the painter) the steps that cannot
// reach it are left out: a scrolled list repaints a strip of a card, and shaping text or stroking
// glyphs that the clip throws away cost most of such a paint.
void paintSteps(QPainter& p, const std::vector<Step>& steps, const CardPictures& pictures,
                const QRectF& exposed = QRectF());

// Values of the cards' painting kept per key (wrapped lines, label sizes, corner clips, glyph
// pictures): a few screens' worth, and when full it starts afresh, which costs less than ageing
// entries. UI thread only.
template <typename Key, typename Value> class PaintMemo {
public:
    explicit PaintMemo(qsizetype bound) : _bound(bound) {}
    // The value kept for the key, made by make() the first time; valid until the next call.
    template <typename Make> const Value& get(const Key& key, Make&& make) {
        auto it = _values.constFind(key);
        if (it == _values.constEnd()) {
            if (_values.size() >= _bound)
                _values.clear();
            it = _values.insert(key, make());
        }
        return *it;
    }
    void clear() { _values.clear(); }

private:
    QHash<Key, Value> _values;
    qsizetype _bound;
};

// The step's text as p.drawText(box, flags, text) draws it, from the text the step shaped at an
// earlier paint where the flags allow (one line, no tabs, no word wrap).
void drawStepText(QPainter& p, const Step& step, const QRectF& box, int flags);

// The painting shortcuts: text drawn from the shaping an earlier paint kept, a picture's rounded
// clip only where its corners show, glyphs copied from pictures of them. Tests compare them with
// the plain paint; all are on unless switched off here.
enum PaintShortcut : int { keptText = 1, cornerClips = 2, glyphPictures = 4, everyShortcut = 7 };
void setPaintShortcuts(int which);
bool paintShortcut(PaintShortcut shortcut);

// QFontMetrics(font).horizontalAdvance(text) and .height(), kept per font and text: the sizes
// of the short labels (picture counts, badges) painted on every strip.
QSize labelMetrics(const QFont& font, const QString& text);

// Whether a step may put pixels inside `exposed`: its box with a margin (antialiasing, glyph
// strokes outside their box, text taller than its box); text and badges may run past their box
// sideways, so only their rows count.
bool stepReaches(const Step& step, const QRectF& exposed);

// Lines of a text broken to `width`, at most maxLines (0: all); the last kept line is elided
// when more text follows, and *cut says so.
QStringList wrapLines(const QString& body, const QFont& font, double width, int maxLines, bool* cut);

} // namespace kavri::cards
