/*
 * Splits the height of a row into the space before the indicator, the indicator with its padding
 * and the space after it, then places and paints the row from that split.
 * calculateAxisPositioning() does the arithmetic and hands over to alignObject() when the
 * indicator would stick out. place() and paintEvent() each compute the split from the same
 * options, so they must stay in step or a custom mark and its lines drift apart.
 */
#include "kavri_app/component/timeline/timeline_tile.h"

#include "kavri_app/component/util/layout_util.h"

#include <QHash>
#include <QPainter>
#include <cmath>

namespace kavri {

namespace {
QString num(double v) {
    // The text form of a real always has a fraction ("10.0").
    QString s = QString::number(v, 'g', 15);
    // 'n' catches both "nan" and "inf", and 'e' catches exponents such as "1e+20"; none of these
    // may get a ".0" appended.
    if (!s.contains(QLatin1Char('.')) && !s.contains(QLatin1Char('e')) && !s.contains(QLatin1Char('n')))
        s += QStringLiteral(".0");
    return s;
}
} // namespace

QString toString(TimelineAxis axis) {
    return axis == TimelineAxis::vertical ? QStringLiteral("TimelineAxis.vertical")
                                          : QStringLiteral("TimelineAxis.horizontal");
}

QString toString(TimelineAlign align) {
    switch (align) {
    case TimelineAlign::start:
        return QStringLiteral("TimelineAlign.start");
    case TimelineAlign::end:
        return QStringLiteral("TimelineAlign.end");
    case TimelineAlign::center:
        return QStringLiteral("TimelineAlign.center");
    }
    return {};
}

QString AxisCoordinates::toString() const {
    return QStringLiteral("AxisCoordinates{start: ") + num(start) + QStringLiteral(", end: ") + num(end) +
           QStringLiteral(", size: ") + num(size) + QStringLiteral("}");
}

size_t qHash(const AxisCoordinates& c, size_t seed) {
    // The global overload has to be named with ::, because the qHash functions of this namespace
    // hide it for a plain double.
    return ::qHash(c.start, seed) ^ ::qHash(c.end, seed) ^ ::qHash(c.size, seed);
}

QString AxisPosition::toString() const {
    return QStringLiteral("AxisPosition{firstSpace: ") + firstSpace.toString() +
           QStringLiteral(", objectSpace: ") + objectSpace.toString() + QStringLiteral(", secondSpace: ") +
           secondSpace.toString() + QStringLiteral("}");
}

size_t qHash(const AxisPosition& p, size_t seed) {
    return qHash(p.firstSpace, seed) ^ qHash(p.objectSpace, seed) ^ qHash(p.secondSpace, seed);
}

// With o = 20 and t = 100, the start pin gives the object 0..20 and the end pin 80..100, with an
// empty space on the pinned side. With both flags the object takes all of 0..t, whatever o is.
AxisPosition alignObject(double o, double t, bool alignStart, bool alignEnd) {
    if (!alignStart && !alignEnd)
        throw AxisPositionError("Either alignTop or alignBottom must be true");
    if (alignStart && alignEnd)
        return {AxisCoordinates::of(0, 0), AxisCoordinates::of(0, t), AxisCoordinates::of(0, 0)};
    if (alignStart)
        return {AxisCoordinates::of(0, 0), AxisCoordinates::of(0, o), AxisCoordinates::of(o, t)};
    const double d = t - o;
    return {AxisCoordinates::of(0, d), AxisCoordinates::of(d, t), AxisCoordinates::of(t, t)};
}

AxisPosition calculateAxisPositioning(double p, double o, double t) {
    if (p < 0 || p > 1)
        throw AxisPositionError(
            "The axisPosition must be provided and must be a value between 0.0 and 1.0 inclusive");
    if (o >= t)
        return alignObject(o, t, true, true);
    // The object's centre goes to t * p. For o = 20 and t = 100, p = 0.5 gives 40..60, while p =
    // 0.05 gives -5 and pins to the start. As o < t here, the object can stick out at one end at
    // most, so the order of the two checks does not matter.
    const double firstEnd = t * p - o / 2;
    if (firstEnd < 0)
        return alignObject(o, t, true, false);
    if (t - t * p - o / 2 < 0)
        return alignObject(o, t, false, true);
    return {AxisCoordinates::of(0, firstEnd), AxisCoordinates::of(firstEnd, firstEnd + o),
            AxisCoordinates::of(firstEnd + o, t)};
}

TimelineTile::TimelineTile(QWidget* content, Options options, QWidget* parent)
    : QWidget(parent), _o(std::move(options)), _content(content) {
    // Reparenting makes the tile the owner of the content, and of the indicator below; either may
    // be null.
    if (_content)
        _content->setParent(this);
    if (_o.indicatorStyle.indicator)
        _o.indicatorStyle.indicator->setParent(this);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

int TimelineTile::heightForWidth(int width) const {
    if (!_content)
        return 0;
    const int w = std::max(0, width - int(_o.indicatorStyle.width));
    return heightAtWidth(_content, w);
}

QSize TimelineTile::sizeHint() const {
    const QSize c = _content ? _content->sizeHint() : QSize();
    // The indicator column is added to the width passed on because heightForWidth() takes it off
    // again before asking the content.
    return QSize(int(_o.indicatorStyle.width) + c.width(),
                 heightForWidth(int(_o.indicatorStyle.width) + c.width()));
}

void TimelineTile::resizeEvent(QResizeEvent*) {
    place();
}

void TimelineTile::place() {
    const IndicatorStyle& s = _o.indicatorStyle;
    if (_content)
        _content->setGeometry(int(s.width), 0, std::max(0, width() - int(s.width)), height());
    if (s.indicator) {
        const AxisPosition pos = calculateAxisPositioning(
            s.indicatorXY, s.height + s.padding.top() + s.padding.bottom(), height());
        // The split covers the mark together with its padding, so the top padding is added to
        // reach the mark itself.
        const double top = pos.firstSpace.size + s.padding.top();
        s.indicator->setGeometry(0, int(std::lround(top)), int(s.width), int(std::lround(s.height)));
    }
}

void TimelineTile::paintEvent(QPaintEvent*) {
    if (!_o.hasIndicator)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const IndicatorStyle& s = _o.indicatorStyle;
    const bool drawDot = !s.indicator;
    const double x = s.width / 2;
    // The dot is a circle as wide as the indicator column, so its extent along the row is the
    // width; a custom mark uses its own height.
    const double size = drawDot ? s.width : s.height;
    const double padTop = s.padding.top(), padBottom = s.padding.bottom();
    const AxisPosition pos = calculateAxisPositioning(s.indicatorXY, size + padTop + padBottom, height());
    auto line = [&p, x](const LineStyle& style, double from, double to) {
        QPen pen(style.color, style.thickness);
        // A flat cap ends the line exactly at its end point; other caps would run on into the
        // padding.
        pen.setCapStyle(Qt::FlatCap);
        p.setPen(pen);
        p.drawLine(QPointF(x, from), QPointF(x, to));
    };
    // Without padding the two lines meet at the indicator's centre and the dot, painted later,
    // covers the joint. With padding they stop at the edge of the padded space, and an empty
    // stretch is not drawn.
    if (padTop == 0 && padBottom == 0) {
        const double middle = (pos.objectSpace.start + pos.objectSpace.end) / 2;
        if (!_o.isFirst)
            line(_o.beforeLineStyle, 0, middle);
        if (!_o.isLast)
            line(_o.afterLineStyle, middle, pos.secondSpace.end);
    } else {
        if (!_o.isFirst && pos.firstSpace.end > 0)
            line(_o.beforeLineStyle, 0, pos.firstSpace.end);
        if (!_o.isLast && pos.secondSpace.size > 0)
            line(_o.afterLineStyle, pos.secondSpace.start, pos.secondSpace.end);
    }
    if (drawDot) {
        // Normally this is half the column width. Without padding, a 12 px dot in a row only 8 px
        // high is given the whole row, so its radius shrinks to 4.
        const double r = (pos.objectSpace.size - padTop - padBottom) / 2;
        p.setPen(Qt::NoPen);
        p.setBrush(s.color);
        p.drawEllipse(QPointF(x, pos.objectSpace.start + padTop + r), r, r);
    }
}

} // namespace kavri

#include "moc_timeline_tile.cpp"
