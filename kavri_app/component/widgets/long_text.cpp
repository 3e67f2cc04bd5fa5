#include "kavri_app/component/widgets/long_text.h"

#include "kavri_app/component/widgets/emoji_glyphs.h"
#include "kavri_app/utils/bounded_text.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace kavri {

namespace {

// The most characters one layout is handed: many lines at any width a window has, and little
// laid out in vain when the slice's last line, which may run on past it, is laid out again.
constexpr qsizetype kSlice = 1000;
// What a turn of the event loop lays out of what no paint asked for yet.
constexpr qsizetype kTurn = 3000;
// The start of a long text whose advance tells how many lines the text fills before any is laid out.
constexpr qsizetype kSample = 200;

} // namespace

struct LongText::Lines {
    // One layout of a run of a paragraph; its first `lines` lines are the text's.
    struct Slice {
        std::unique_ptr<QTextLayout> layout;
        // Its text with each emoji a stand-in, drawn over.
        emoji::StandIns text;
        int lines = 0;
        qreal top = 0;
        qreal bottom = 0;
    };
    int width = 0;
    std::vector<Slice> slices;
    // Where the text not laid out yet starts.
    qsizetype next = 0;
    bool done = false;
    // The bottom of the last line, counted as a label counts it: a line starts at the whole
    // pixel after the leading below the line above.
    qreal height = 0;
};

LongText::LongText(const QString& text, QWidget* parent) : QWidget(parent) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    _more.setSingleShot(true);
    _more.setInterval(0);
    connect(&_more, &QTimer::timeout, this, [this] { layOutMore(); });
    setText(text);
}

LongText::~LongText() = default;

void LongText::setText(const QString& text) {
    // The last guard for a text that came this far uncut, as a label's.
    const QString kept = bounded::cut(text, bounded::kBody);
    if (kept == _text && !_widths.empty())
        return;
    _text = kept;
    forget();
}

void LongText::forget() {
    _widths.clear();
    _told.clear();
    _more.stop();
    updateGeometry();
    update();
}

qsizetype LongText::laidOutLength() const {
    if (const Lines* l = _widths.find(width()))
        return l->done ? _text.size() : l->next;
    return 0;
}

LongText::Lines& LongText::linesAt(int width) const {
    width = std::max(width, 1);
    Lines* lines = _widths.find(width);
    if (!lines) {
        auto made = std::make_unique<Lines>();
        made->width = width;
        made->height = -QFontMetricsF(font(), this).leading();
        // As far as a screen at first (and a window that is the text alone is as tall as it is
        // counted).
        layOutUntil(*made, firstLayoutHeight(*this));
        lines = &_widths.keep(std::move(made), this->width());
    }
    // The rest of the widget's own width follows on the next turns.
    if (!lines->done && width == this->width() && !_more.isActive())
        const_cast<QTimer&>(_more).start();
    return *lines;
}

bool LongText::layOutSlice(Lines& lines) const {
    if (lines.done)
        return false;
    const qsizetype start = lines.next;
    qsizetype paragraphEnd = _text.indexOf(QLatin1Char('\n'), start);
    if (paragraphEnd < 0)
        paragraphEnd = _text.size();
    qsizetype end = std::min(paragraphEnd, start + kSlice);
    const bool cut = end < paragraphEnd;
    if (cut && _text.at(end - 1).isHighSurrogate())
        --end;
    if (cut) {
        // Never inside an emoji: one cut in two would be laid out as two pieces of text.
        const qsizetype from = std::max(start, end - 64);
        for (const emoji::Cluster& c : emoji::clusters(QStringView(_text).mid(from, end + 64 - from)))
            if (from + c.start < end && from + c.start + c.length > end && from + c.start > start)
                end = from + c.start;
    }
    Lines::Slice slice;
    slice.text = emoji::standIns(_text.mid(start, end - start), font());
    slice.layout = std::make_unique<QTextLayout>(slice.text.text, font(), this);
    slice.layout->setFormats(slice.text.formats);
    // As a label lays out plain text, except that a word wider than the line breaks instead of
    // running out of sight.
    QTextOption option(QStyle::visualAlignment(layoutDirection(), Qt::AlignLeft));
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTextDirection(layoutDirection());
    slice.layout->setTextOption(option);
    slice.layout->setCacheEnabled(true);
    const qreal leading = QFontMetricsF(font(), this).leading();
    qreal height = lines.height;
    qsizetype reached = 0;
    slice.layout->beginLayout();
    for (;;) {
        QTextLine line = slice.layout->createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(lines.width);
        const qsizetype lineEnd = slice.text.toOriginal(line.textStart() + line.textLength());
        // A line that reaches the slice's end may go on past it: the next slice starts with it.
        if (cut && lineEnd >= end - start && slice.lines > 0)
            break;
        height = std::ceil(height + leading);
        if (slice.lines == 0)
            slice.top = height;
        line.setPosition(QPointF(0, height));
        height += line.ascent() + line.descent();
        ++slice.lines;
        reached = lineEnd;
    }
    slice.layout->endLayout();
    _handed += end - start;
    slice.bottom = height;
    lines.height = height;
    if (cut) {
        lines.next = start + reached;
    } else {
        // A line break at the text's end starts an empty last line, as in a label.
        lines.done = paragraphEnd == _text.size();
        lines.next = std::min(paragraphEnd + 1, _text.size());
    }
    lines.slices.push_back(std::move(slice));
    return !lines.done;
}

void LongText::layOutUntil(Lines& lines, qreal bottom) const {
    while (!lines.done && lines.height < bottom)
        layOutSlice(lines);
}

void LongText::layOutMore() {
    Lines& lines = linesAt(width());
    const qint64 from = _handed;
    while (_handed - from < kTurn && layOutSlice(lines)) {
    }
    followHeight();
    update();
    if (!lines.done)
        _more.start();
}

int LongText::heightOf(const Lines& lines) const {
    if (lines.done)
        return int(std::ceil(std::max<qreal>(lines.height, 0)));
    // The rest at the rate of the lines laid out so far.
    const qreal rate = lines.next > 0 ? std::max<qreal>(lines.height, 0) / qreal(lines.next) : 0;
    return int(std::ceil(lines.height + rate * qreal(_text.size() - lines.next)));
}

int LongText::heightForWidth(int width) const {
    width = std::max(width, 1);
    const int height = countHeight(width);
    _told.insert(width, height);
    return height;
}

int LongText::countHeight(int width) const {
    if (const Lines* lines = _widths.find(width))
        return heightOf(*lines);
    // A short text is laid out at every width asked, as a label's, in a fraction of a millisecond.
    if (_text.size() <= kSlice)
        return heightOf(linesAt(width));
    // A long one only at the widget's own width: at the widths its layouts try on their way to
    // it, the nearest width laid out tells, with as many more lines as the width is narrower.
    if (const Lines* nearest = _widths.nearest(width))
        return int(std::ceil(qreal(heightOf(*nearest)) * nearest->width / width));
    // None yet: the lines that the advance of its start, at the rate of the whole, fills.
    const QFontMetricsF fm(font(), this);
    const QString start = _text.left(kSample);
    const qreal advance = emoji::horizontalAdvance(start, font()) * qreal(_text.size()) / qreal(start.size());
    const qreal lines = std::ceil(advance / width) + qreal(_text.count(QLatin1Char('\n')));
    return int(std::ceil(lines * fm.lineSpacing()));
}

QSize LongText::sizeHint() const {
    // Lays out at no width of its own: its layouts ask for its height at the widths they give it.
    if (const Lines* lines = _widths.find(width()))
        return {width(), heightOf(*lines)};
    const QFontMetrics fm(font(), this);
    return {fm.averageCharWidth() * 30, fm.height()};
}

QSize LongText::minimumSizeHint() const {
    const QFontMetrics fm(font(), this);
    return {fm.averageCharWidth(), fm.height()};
}

bool LongText::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::LayoutDirectionChange:
        forget();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void LongText::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    followHeight();
}

void LongText::followHeight() {
    // Laid out further at its own width, its height may not be what its layouts were told: they
    // are asked again only then, as a layout asked for nothing new may take another width (a
    // scroll area showing its bar) on the way.
    const int now = heightOf(linesAt(width()));
    const auto told = _told.constFind(width());
    if (told != _told.cend() ? *told != now : now != height())
        updateGeometry();
}

void LongText::paintEvent(QPaintEvent* event) {
    Lines& lines = linesAt(width());
    const QRect r = event->rect();
    // What the paint shows is laid out now, however far the user has scrolled meanwhile.
    if (!lines.done && lines.height < r.bottom() + 1) {
        layOutUntil(lines, r.bottom() + 1);
        followHeight();
    }
    QPainter p(this);
    p.setPen(palette().color(foregroundRole()));
    for (const Lines::Slice& s : lines.slices) {
        if (s.bottom < r.top())
            continue;
        if (s.top > r.bottom() + 1)
            break;
        for (int i = 0; i < s.lines; ++i) {
            const QTextLine line = s.layout->lineAt(i);
            const QRectF at = line.rect();
            if (at.bottom() < r.top() || at.top() > r.bottom() + 1)
                continue;
            line.draw(&p, QPointF(0, 0));
            emoji::drawLineEmoji(p, *s.layout, line, QPointF(0, 0), s.text);
        }
    }
}

} // namespace kavri

#include "moc_long_text.cpp"
