/*
 * Turns a widget's painting into a list of operations by giving QPainter an engine that draws no
 * pixels. recordTree walks the visible widgets, and recordWidget renders each one alone into the
 * record. Painter state reaches updateState, and the draw calls turn it into ops that add()
 * shifts, tags with the current widget and appends. List order is therefore paint order, which
 * colorUnder relies on to find what lies beneath a point and readTexts to order widgets. limitFrom
 * must run straight after a widget is recorded, since it treats the ops from an index to the end
 * of the list as that widget's.
 */
#include "paint_record.h"

#include <QGuiApplication>
#include <QHash>
#include <QPaintEngine>
#include <QPainterPath>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <numeric>

namespace kavri::testing {

class RecordingEngine final : public QPaintEngine {
public:
    RecordingEngine(PaintRecord* record, int dpi)
        : QPaintEngine(QPaintEngine::AllFeatures), _record(record), _dpi(dpi) {}

    // One engine serves each render into the same record, so a pen, transform or clip left by the
    // previous widget must not carry over into the next.
    bool begin(QPaintDevice*) override {
        _pen = QPen();
        _brush = QBrush();
        _transform = QTransform();
        _clip.reset();
        _clipOn = false;
        return true;
    }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    void updateState(const QPaintEngineState& s) override {
        const QPaintEngine::DirtyFlags dirty = s.state();
        if (dirty & DirtyPen)
            _pen = s.pen();
        if (dirty & DirtyBrush)
            _brush = s.brush();
        // Taken before the clip below, because the clip arrives in logical coordinates and is
        // mapped with the transform stored here.
        if (dirty & DirtyTransform)
            _transform = s.transform();
        if (dirty & DirtyFont)
            _font = s.font();
        if (dirty & (DirtyClipRegion | DirtyClipPath)) {
            const QRectF area = _transform.mapRect(
                dirty & DirtyClipPath ? s.clipPath().boundingRect() : QRectF(s.clipRegion().boundingRect()));
            switch (s.clipOperation()) {
            case Qt::NoClip:
                _clip.reset();
                break;
            case Qt::ReplaceClip:
                _clip = area;
                break;
            // An intersection with no clip set yet starts from the new area, as if the clip had
            // been unlimited.
            case Qt::IntersectClip:
                _clip = _clip ? _clip->intersected(area) : area;
                break;
            }
        }
        // Disabling clipping clears only this flag and keeps _clip, so the same area applies again
        // when clipping is turned back on.
        if (dirty & (DirtyClipEnabled | DirtyClipRegion | DirtyClipPath))
            _clipOn = s.isClipEnabled() && _clip.has_value();
    }

    // Shapes are reduced to their mapped bounding box. The fill is added before the stroke, so the
    // outline stands above it in the list.
    void drawPath(const QPainterPath& path) override {
        const QRectF box = _transform.mapRect(path.boundingRect());
        addFill(box);
        addStroke(box);
    }

    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
        const QRectF box =
            _transform.mapRect(QPolygonF(QList<QPointF>(points, points + count)).boundingRect());
        // A polyline is open and has no interior, so a brush that happens to be set paints
        // nothing.
        if (mode != PolylineMode)
            addFill(box);
        addStroke(box);
    }

    void drawTextItem(const QPointF& p, const QTextItem& item) override {
        PaintOp op;
        op.kind = PaintOp::text;
        // The em box, where a font's glyphs lie (an ideograph fills it: 0.88 em above the
        // baseline, 0.12 below), rather than the line's ascent and descent with their leading.
        const QFont font = item.font();
        // pixelSize() is -1 for a font set in points, which is then converted: 12 pt at 96 dpi
        // gives 16 pixels.
        const double em = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * _dpi / 72.0;
        // With the baseline at y = 100 and an em of 20, the box runs from 82.4 to 102.4 before the
        // transform.
        op.box = _transform.mapRect(QRectF(p.x(), p.y() - 0.88 * em, item.width(), em));
        op.color = _pen.color();
        op.value = item.text();
        op.font = item.font();
        add(op);
    }

    void drawPixmap(const QRectF& r, const QPixmap&, const QRectF&) override { addPicture(r); }
    void drawImage(const QRectF& r, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {
        addPicture(r);
    }
    void drawTiledPixmap(const QRectF& r, const QPixmap&, const QPointF&) override { addPicture(r); }

private:
    void add(PaintOp op) {
        // The box and clip are already in the widget's device coordinates; the offset moves both
        // to the page's. An op painted with clipping off carries no clip.
        if (_clipOn && _clip)
            op.clip = _clip->translated(_record->_offset);
        op.box.translate(_record->_offset);
        op.widget = _record->_current;
        _record->_ops.append(op);
    }
    void addFill(const QRectF& box) {
        if (_brush.style() == Qt::NoBrush)
            return;
        PaintOp op;
        op.box = box;
        if (_brush.style() == Qt::SolidPattern) {
            op.kind = PaintOp::fill;
            op.color = _brush.color();
        } else {
            op.kind = PaintOp::picture; // a gradient or a texture: no one colour
        }
        add(op);
    }
    void addStroke(const QRectF& box) {
        if (_pen.style() == Qt::NoPen || _pen.brush().style() == Qt::NoBrush)
            return;
        PaintOp op;
        op.kind = PaintOp::stroke;
        op.box = box;
        op.color = _pen.color();
        // The square root of the determinant is the mean scale of both axes: scaling by 2 and 8
        // gives 4, a plain rotation gives 1. The absolute value covers mirroring, whose
        // determinant is negative.
        const double scale = std::sqrt(std::abs(_transform.determinant()));
        // Qt draws a pen of width 0 one pixel wide. A cosmetic pen keeps its width whatever the
        // transform.
        const double width = _pen.widthF() > 0 ? _pen.widthF() : 1.0;
        op.strokeWidth = _pen.isCosmetic() ? width : width * scale;
        add(op);
    }
    void addPicture(const QRectF& r) {
        PaintOp op;
        op.kind = PaintOp::picture;
        op.box = _transform.mapRect(r);
        add(op);
    }

    PaintRecord* _record;
    int _dpi;
    QPen _pen;
    QBrush _brush;
    QTransform _transform;
    QFont _font;
    std::optional<QRectF> _clip;
    bool _clipOn = false;
};

namespace {

int screenDpi() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? qRound(screen->logicalDotsPerInch()) : 96;
}

} // namespace

// The engine only stores the pointer here, so handing it a record still under construction does no
// harm.
PaintRecord::PaintRecord(QSize size)
    : _size(size), _engine(std::make_unique<RecordingEngine>(this, screenDpi())) {}

PaintRecord::~PaintRecord() = default;

QPaintEngine* PaintRecord::paintEngine() const {
    return _engine.get();
}

QList<PaintOp> PaintRecord::texts() const {
    QList<PaintOp> out;
    for (const PaintOp& op : _ops)
        if (op.kind == PaintOp::text)
            out << op;
    return out;
}

int PaintRecord::metric(PaintDeviceMetric metric) const {
    const int dpi = screenDpi();
    switch (metric) {
    case PdmWidth:
        return _size.width();
    case PdmHeight:
        return _size.height();
    case PdmWidthMM:
        // For example, 960 pixels at 96 dpi are 254 mm.
        return qRound(_size.width() * 25.4 / dpi);
    case PdmHeightMM:
        return qRound(_size.height() * 25.4 / dpi);
    case PdmNumColors:
        return INT_MAX;
    case PdmDepth:
        return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return dpi;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        // The ratio 1 in Qt's fixed-point form, matching the plain ratio above, so one logical
        // unit is one recorded pixel.
        return int(devicePixelRatioFScale());
    }
    return 0;
}

// add() reads _current and _offset while render() runs, so both are set first. Empty render flags
// leave out DrawChildren; recordInto visits the children itself so that each op names its own
// painter.
void PaintRecord::recordWidget(QWidget* widget, QPointF offset) {
    _current = widget;
    _offset = offset;
    widget->render(this, QPoint(), QRegion(), QWidget::RenderFlags());
    _current = nullptr;
    _offset = {};
}

// Text keeps its full box so that a caller can compare it with shownArea and see a cut. Other ops,
// strokes included, shrink to the area; one wholly outside stays in the list with an empty box, so
// indexes do not shift.
void PaintRecord::limitFrom(qsizetype first, const QRectF& area) {
    for (qsizetype i = first; i < _ops.size(); ++i) {
        PaintOp& op = _ops[i];
        op.shownArea = area;
        if (op.kind != PaintOp::text)
            op.box = op.box.intersected(area);
    }
}

namespace {

// Each widget shows only what lies inside it and inside every widget above it: a row a list
// keeps beyond its viewport paints nothing on the page.
void recordInto(PaintRecord& record, QWidget* top, QWidget* widget, const QRectF& shownArea) {
    const QRectF own(QPointF(widget->mapTo(top, QPoint(0, 0))), QSizeF(widget->size()));
    const QRectF area = own.intersected(shownArea);
    // Children are confined to this area too, so an empty one ends the whole branch.
    if (area.isEmpty())
        return;
    const qsizetype first = record.ops().size();
    record.recordWidget(widget, own.topLeft());
    record.limitFrom(first, area);
    // Qt keeps children in stacking order, so later siblings record above earlier ones. Child
    // windows have their own surface and are left out. isVisible() needs shown ancestors: under a
    // top widget never shown, only the top itself is recorded.
    for (QObject* child : widget->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (w && !w->isWindow() && w->isVisible())
            recordInto(record, top, w, area);
    }
}

} // namespace

QList<PaintOp> PaintRecord::recordTree(QWidget* top) {
    PaintRecord record(top->size());
    recordInto(record, top, top, QRectF(QPointF(), QSizeF(top->size())));
    // The list outlives the local record, but each op's widget pointer is good only while that
    // widget lives.
    return record.ops();
}

QList<ReadText> PaintRecord::readTexts(const QList<PaintOp>& ops) {
    // Keeps the order in which widgets first paint text, which the hash does not. The hash holds
    // pointers into `ops`, which stays unchanged throughout.
    QList<const QWidget*> widgets;
    QHash<const QWidget*, QList<const PaintOp*>> runs;
    for (const PaintOp& op : ops) {
        if (op.kind != PaintOp::text || op.value.isEmpty())
            continue;
        if (!runs.contains(op.widget))
            widgets << op.widget;
        runs[op.widget] << &op;
    }
    // Two runs stand on one line when they share at least half the height of the lower one: a
    // small ".00" beside a large "0" on one baseline does.
    const auto sameLine = [](const QRectF& a, const QRectF& b) {
        const double shared = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top());
        return shared >= 0.5 * std::min(a.height(), b.height());
    };
    QList<ReadText> out;
    for (const QWidget* w : widgets) {
        QList<QList<const PaintOp*>> lines;
        QList<QRectF> lineBoxes;
        // Each run joins the first line it fits, and that line's box grows to include it, so later
        // runs are compared with the whole line so far.
        for (const PaintOp* op : runs.value(w)) {
            qsizetype at = 0;
            while (at < lines.size() && !sameLine(lineBoxes[at], op->box))
                ++at;
            if (at == lines.size()) {
                lines.append(QList<const PaintOp*>());
                lineBoxes.append(op->box);
            }
            lines[at] << op;
            lineBoxes[at] |= op->box;
        }
        QList<qsizetype> order(lines.size());
        std::iota(order.begin(), order.end(), 0);
        // Sorts indexes, so lines and lineBoxes stay paired; lines with equal tops keep their
        // paint order.
        std::stable_sort(order.begin(), order.end(),
                         [&](qsizetype a, qsizetype b) { return lineBoxes[a].top() < lineBoxes[b].top(); });
        ReadText read{{}, w, {}};
        for (qsizetype l : order) {
            QList<const PaintOp*>& line = lines[l];
            std::stable_sort(line.begin(), line.end(), [](const PaintOp* a, const PaintOp* b) {
                return a->box.left() < b->box.left();
            });
            if (!read.text.isEmpty())
                read.text += QLatin1Char('\n');
            // With runs 20 and 12 high the limit is 3: a gap of 4 adds a space, a gap of 2 or an
            // overlap joins them.
            for (qsizetype i = 0; i < line.size(); ++i) {
                // Apart: more than a quarter of the smaller run's height between them.
                if (i > 0 && line[i]->box.left() - line[i - 1]->box.right() >
                                 0.25 * std::min(line[i]->box.height(), line[i - 1]->box.height()))
                    read.text += QLatin1Char(' ');
                read.text += line[i]->value;
            }
            read.box |= lineBoxes[l];
        }
        out << read;
    }
    return out;
}

std::optional<QColor> PaintRecord::colorUnder(const QList<PaintOp>& ops, qsizetype before, QPointF point) {
    // Goes from the topmost op down, skipping texts, strokes and fully transparent fills. A
    // `before` past the end is clamped to the list's size.
    for (qsizetype i = std::min(before, ops.size()) - 1; i >= 0; --i) {
        const PaintOp& op = ops[i];
        if (!op.box.contains(point))
            continue;
        if (op.kind == PaintOp::picture)
            return std::nullopt;
        if (op.kind != PaintOp::fill || op.color.alpha() == 0)
            continue;
        if (op.color.alpha() == 255)
            return op.color;
        // The recursion sees only ops below i and resolves further translucent fills itself.
        // Without an opaque fill at the bottom there is no answer. Black at alpha 51 (0.2) over
        // white gives 0.8 per channel, or 204.
        const std::optional<QColor> below = colorUnder(ops, i, point);
        if (!below)
            return std::nullopt;
        const double a = op.color.alphaF();
        return QColor::fromRgbF(float(op.color.redF() * a + below->redF() * (1 - a)),
                                float(op.color.greenF() * a + below->greenF() * (1 - a)),
                                float(op.color.blueF() * a + below->blueF() * (1 - a)));
    }
    return std::nullopt;
}

// Alpha is ignored, so translucent colours need blending first. The order of arguments does not
// matter: black and white give 1.05 / 0.05 = 21 either way.
double contrastRatio(const QColor& a, const QColor& b) {
    const auto luminance = [](const QColor& c) {
        const auto channel = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace kavri::testing
