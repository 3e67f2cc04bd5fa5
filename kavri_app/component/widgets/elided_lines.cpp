#include "kavri_app/component/widgets/elided_lines.h"

#include "kavri_app/component/widgets/emoji_glyphs.h"
#include "kavri_app/utils/bounded_text.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>

namespace kavri {

namespace {

// What `lines` lines of `text` and the start of one more can hold at most, counted generously,
// before any line of it was laid out: the line past them is what tells that the text goes on.
qsizetype lineReach(QStringView text, int lines, int width, const QFont& font) {
    const qreal more = QFontMetricsF(font).height();
    return std::max<qsizetype>(16 * qsizetype(lines + 1),
                               emoji::reach(text, qreal(lines) * width + more, font));
}

// Where a slice of `text` from `start` that is about `reach` long ends: never inside a surrogate pair.
qsizetype sliceEnd(const QString& text, qsizetype start, qsizetype reach) {
    const qsizetype end = start + reach;
    if (end >= text.size())
        return text.size();
    return end > start + 1 && text.at(end - 1).isHighSurrogate() ? end - 1 : end;
}

// The first `n` characters of `text`, not parting a surrogate pair.
qsizetype headLength(const QString& text, qsizetype n) {
    return sliceEnd(text, 0, n);
}

} // namespace

ElidedLines::ElidedLines(const QString& text, int lines, Flow flow, const QColor& color, QWidget* parent)
    : QWidget(parent), _text(text), _lines(std::max(1, lines)), _flow(flow), _color(color) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void ElidedLines::setText(const QString& text) {
    if (text == _text)
        return;
    _text = text;
    forget();
    showHand();
}

void ElidedLines::setColor(const QColor& color) {
    _color = color;
    update();
}

void ElidedLines::setAlignment(Qt::Alignment alignment) {
    _alignment = alignment;
    update();
}

void ElidedLines::forget() {
    _shown.clear();
    _tapWidth = -1;
    updateGeometry();
    update();
}

// The text is laid out a slice at a time, each slice starting where a line starts: a line that
// reaches the end of its slice may go on past it, so the next slice starts with that line. The
// first slice is as long as the lines could be; the next ones as long as the lines laid out so far
// were, for the lines still to come. (Text is shaped a run at a time, and a run of joined emoji is
// as long as the slice: laying out the head of the text again for every slice costs as much as
// the lines it holds, many times over.)
bool ElidedLines::layOutPart(const QString& part, int width, int room, bool runOn, QStringList* out) const {
    QStringList lines;
    qsizetype start = 0;
    qsizetype lastStart = 0;
    qsizetype reach = lineReach(part, room, width, font());
    bool more = false;
    for (;;) {
        const qsizetype end = sliceEnd(part, start, reach);
        const bool whole = end == part.size();
        const QString laid = start == 0 && whole ? part : part.mid(start, end - start);
        _handed += laid.size();
        // Where the line cut by the slice's end starts, while there is one.
        qsizetype cut = -1;
        // Emoji stand in at their advance (see emoji_glyphs.h); the lines are cut from the text.
        const emoji::StandIns s = emoji::standIns(laid, font());
        QTextLayout layout(s.text, font());
        layout.setFormats(s.formats);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            if (lines.size() == room) {
                more = true;
                break;
            }
            const int from = s.toOriginal(line.textStart());
            const int to = s.toOriginal(line.textStart() + line.textLength());
            if (!whole && to >= laid.size()) {
                cut = start + from;
                break;
            }
            lastStart = start + from;
            const QString shown = laid.mid(from, to - from);
            lines << (runOn ? shown.trimmed() : shown);
        }
        layout.endLayout();
        if (more || whole || cut < 0)
            break;
        const qsizetype linesSoFar = lines.size();
        if (linesSoFar == 0) {
            reach *= 4; // one line longer than the slice: a longer one
            continue;
        }
        // As long as the lines so far were, a quarter more, for the lines still to come and one past.
        const qsizetype perLine = (cut + linesSoFar - 1) / linesSoFar;
        const qsizetype toCome = qsizetype(room) - linesSoFar + 1;
        reach = std::max<qsizetype>(16, toCome * perLine + toCome * perLine / 4);
        if (cut == start)
            reach = std::max(reach, 4 * (end - start));
        start = cut;
    }
    if (runOn && lines.size() == room && out) {
        // The last line holds the rest: as much of it as a line can show, and more only while
        // what was taken still fits whole, as then the ellipsis would not tell that it goes on.
        const qsizetype restSize = std::min(part.size() - lastStart, bounded::kLine);
        for (qsizetype restReach = lineReach(QStringView(part).mid(lastStart), 2, width, font());;
             restReach *= 4) {
            const qsizetype n = headLength(part.mid(lastStart), std::min(restReach, restSize));
            const bool all = n >= restSize;
            const QString rest =
                all ? bounded::cut(part.mid(lastStart), bounded::kLine) : part.mid(lastStart, n);
            _handed += rest.size();
            const QString simple = rest.simplified();
            const QString elided = emoji::elidedText(simple, font(), Qt::ElideRight, width);
            if (all || elided != simple) {
                lines.last() = elided;
                break;
            }
        }
    }
    if (out)
        *out += lines;
    return more;
}

QStringList ElidedLines::layOut(int width, bool* goesOn) const {
    QStringList out;
    *goesOn = false;
    if (_flow == Flow::RunOn) {
        *goesOn = layOutPart(_text, width, _lines, true, &out);
        if (out.isEmpty())
            out << QString();
        return out;
    }
    for (const QString& paragraph : _text.split(QLatin1Char('\n'))) {
        if (layOutPart(paragraph, width, _lines - int(out.size()), false, &out)) {
            out.last() = emoji::elidedText(out.last() + QStringLiteral("……"), font(), Qt::ElideRight, width);
            *goesOn = true;
            return out;
        }
        if (paragraph.isEmpty() && out.size() < _lines)
            out << QString();
    }
    return out;
}

const ElidedLines::Shown& ElidedLines::shownAt(int width) const {
    width = std::max(1, width);
    if (const Shown* kept = _shown.find(width))
        return *kept;
    auto made = std::make_unique<Shown>();
    made->width = width;
    made->lines = layOut(width, &made->goesOn);
    return _shown.keep(std::move(made), std::max(1, this->width()));
}

const QStringList& ElidedLines::shownLines(int width) const {
    return shownAt(width).lines;
}

bool ElidedLines::goesOn(int width) const {
    return shownAt(width).goesOn;
}

// Each line a whole number of pixels high, so that every line's glyphs sit on the pixel grid alike.
int ElidedLines::heightForWidth(int width) const {
    return int(shownLines(width).size()) * QFontMetrics(font()).lineSpacing();
}

QSize ElidedLines::sizeHint() const {
    const int w = width() > 0 ? width() : 260;
    return {w, heightForWidth(w)};
}

void ElidedLines::setFoldedLines(int folded) {
    _folded = folded;
    _tapWidth = -1;
    showHand();
}

bool ElidedLines::takesTap() const {
    if (_folded < 0)
        return false;
    const int w = std::max(1, width());
    if (w == _tapWidth)
        return _takesTap;
    _tapWidth = w;
    _takesTap = layOutPart(_text, w, _folded, false, nullptr);
    return _takesTap;
}

// A text that fits its folded lines has nothing to unfold: it shows no hand.
void ElidedLines::showHand() {
    if (takesTap())
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}

bool ElidedLines::event(QEvent* event) {
    if (event->type() == QEvent::FontChange)
        forget();
    return QWidget::event(event);
}

void ElidedLines::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    showHand();
}

void ElidedLines::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setFont(font());
    p.setPen(_color);
    const int step = QFontMetrics(font()).lineSpacing();
    int y = 0;
    for (const QString& line : shownLines(width())) {
        emoji::drawText(p, QRect(0, y, width(), step), int(_alignment | Qt::AlignVCenter), line);
        y += step;
    }
}

void ElidedLines::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && takesTap())
        Q_EMIT tapped();
    else
        QWidget::mouseReleaseEvent(e);
}

} // namespace kavri

#include "moc_elided_lines.cpp"
