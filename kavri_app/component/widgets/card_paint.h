#pragma once
// The drawing steps a painted card lays out once per record and width and replays on every
// paint, and the small pieces they are made of.
#include "kavri_app/component/icons/line_icons.h"
#include "kavri_app/component/widgets/card_kit.h"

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
    enum Kind { text, picture, fill, count, plus, mark, badge, button, colourLabel, outline } kind;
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

// Lines of a text broken to `width` as QTextLayout breaks them, at most maxLines (0: all); the
// last kept line is elided when more text follows, and *cut says so.
QStringList wrapLines(const QString& body, const QFont& font, double width, int maxLines, bool* cut);

} // namespace kavri::cards
