#pragma once
// What a widget paints, as a list of what it asked the painter for rather than the pixels it
// came to: every text with its box and colour, every fill with its colour, every picture and
// every stroke with its width. A test states what must hold of them (a text inside its widget,
// no text cut short, a text that reads on what lies under it) without a stored picture.
#include <QColor>
#include <QFont>
#include <QList>
#include <QPaintDevice>
#include <QRectF>
#include <QString>
#include <memory>
#include <optional>

class QWidget;

namespace kavri::testing {

struct PaintOp {
    enum Kind { text, fill, picture, stroke } kind = fill;
    QRectF box;   // in the recorded widget's coordinates (for a page: the page's)
    QColor color; // a text's pen, a fill's brush, a stroke's pen; invalid for a picture
    QString value;
    QFont font;
    double strokeWidth = 0;          // in device pixels, for strokes
    const QWidget* widget = nullptr; // the widget that painted it, for a page
    // The painter's clip when it was painted, in the same coordinates; none when it had none.
    std::optional<QRectF> clip;
    // For a page: the part of the page the painting widget shows, inside every widget above it
    // (a list's viewport); none for a widget recorded alone.
    std::optional<QRectF> shownArea;
};

// What one widget draws as a reader reads it: its text runs in reading order made one text.
struct ReadText {
    QString text;
    const QWidget* widget = nullptr;
    QRectF box; // around all its runs
};

// A paint device of the screen's resolution that keeps what is painted on it.
class PaintRecord : public QPaintDevice {
public:
    explicit PaintRecord(QSize size);
    ~PaintRecord() override;

    QPaintEngine* paintEngine() const override;
    const QList<PaintOp>& ops() const { return _ops; }
    QList<PaintOp> texts() const;

    // Everything `widget` paints itself, without its children, at `offset`.
    void recordWidget(QWidget* widget, QPointF offset = {});
    // What the ops from `first` on paint is limited to `area`: their shown area, and for fills
    // and pictures their box.
    void limitFrom(qsizetype first, const QRectF& area);
    // A whole widget tree as it is composed: each widget after its parent and the siblings
    // before it, every op tagged with the widget that painted it, in the top widget's coordinates.
    static QList<PaintOp> recordTree(QWidget* top);

    // The colour under `point` among ops[0, before): the topmost fill there (a translucent
    // one blended on what lies under it), or nothing when a picture or nothing is under it.
    // The texts of `ops` as a reader reads them, one for each widget that paints text (in the order
    // they paint): a figure drawn in parts ("￥", "0", ".00") reads as the one figure it shows.
    // Lines top to bottom, on a line the runs left to right; runs that touch are joined as they
    // stand, runs apart with a space, lines with a line break.
    static QList<ReadText> readTexts(const QList<PaintOp>& ops);

    static std::optional<QColor> colorUnder(const QList<PaintOp>& ops, qsizetype before, QPointF point);

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    friend class RecordingEngine;
    QSize _size;
    QList<PaintOp> _ops;
    std::unique_ptr<QPaintEngine> _engine;
    const QWidget* _current = nullptr;
    QPointF _offset;
};

// The contrast of two colours as the web's accessibility rules define it: 1 (the same) to 21.
double contrastRatio(const QColor& a, const QColor& b);

} // namespace kavri::testing
