#include "kavri_app/component/widgets/elided_lines.h"

#include "kavri_app/utils/bounded_text.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>

namespace kavri {

namespace {

// What a line can hold at most, counted generously; a text is laid out that far times its lines,
// and further only when its lines ran out before the shown ones did.
qsizetype lineReach(int width) {
    return std::max<qsizetype>(16, width / 4);
}

// The first `n` characters of `text`, not parting a surrogate pair.
qsizetype headLength(const QString& text, qsizetype n) {
    if (n >= text.size())
        return text.size();
    return n > 0 && text.at(n - 1).isHighSurrogate() ? n - 1 : n;
}

} // namespace

ElidedLines::ElidedLines(const QString& text, int lines, Flow flow, const QColor& color, QWidget* parent)
    : QWidget(parent), _text(text), _lines(std::max(1, lines)), _flow(flow), _color(color) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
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

bool ElidedLines::layOutPart(const QString& part, int width, int room, bool runOn, QStringList* out) const {
    for (qsizetype reach = qsizetype(room + 1) * lineReach(width);; reach *= 4) {
        const qsizetype taken = headLength(part, reach);
        const bool whole = taken == part.size();
        const QString laid = whole ? part : part.left(taken);
        _handed += laid.size();
        QStringList lines;
        qsizetype lastStart = 0;
        bool more = false;
        QTextLayout layout(laid, font());
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            if (lines.size() == room) {
                more = true;
                break;
            }
            lastStart = line.textStart();
            const QString shown = laid.mid(line.textStart(), line.textLength());
            lines << (runOn ? shown.trimmed() : shown);
        }
        layout.endLayout();
        if (!whole && !more)
            continue; // the lines of this much end before the shown ones do
        if (runOn && lines.size() == room && out) {
            // The last line holds the rest: as much of it as a line can show, and more only while
            // what was taken still fits whole, as then the ellipsis would not tell that it goes on.
            const QFontMetricsF fm(font());
            const qsizetype restSize = std::min(part.size() - lastStart, bounded::kLine);
            for (qsizetype restReach = 2 * lineReach(width);; restReach *= 4) {
                const qsizetype n = headLength(part.mid(lastStart), std::min(restReach, restSize));
                const bool all = n >= restSize;
                const QString rest =
                    all ? bounded::cut(part.mid(lastStart), bounded::kLine) : part.mid(lastStart, n);
                _handed += rest.size();
                const QString simple = rest.simplified();
                const QString elided = fm.elidedText(simple, Qt::ElideRight, width);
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
}

QStringList ElidedLines::layOut(int width) const {
    QStringList out;
    if (_flow == Flow::RunOn) {
        layOutPart(_text, width, _lines, true, &out);
        if (out.isEmpty())
            out << QString();
        return out;
    }
    const QFontMetricsF fm(font());
    for (const QString& paragraph : _text.split(QLatin1Char('\n'))) {
        if (layOutPart(paragraph, width, _lines - int(out.size()), false, &out)) {
            out.last() = fm.elidedText(out.last() + QStringLiteral("……"), Qt::ElideRight, width);
            return out;
        }
        if (paragraph.isEmpty() && out.size() < _lines)
            out << QString();
    }
    return out;
}

const QStringList& ElidedLines::shownLines(int width) const {
    width = std::max(1, width);
    if (const Shown* kept = _shown.find(width))
        return kept->lines;
    auto made = std::make_unique<Shown>();
    made->width = width;
    made->lines = layOut(width);
    return _shown.keep(std::move(made), std::max(1, this->width())).lines;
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
        p.drawText(QRect(0, y, width(), step), int(_alignment | Qt::AlignVCenter), line);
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
