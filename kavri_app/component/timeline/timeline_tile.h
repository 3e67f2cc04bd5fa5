#pragma once
// One row of a vertical timeline: an indicator column (a dot or a small mark of the caller's)
// with a line through it that joins the rows above and below, and the row's content.
#include <QColor>
#include <QMarginsF>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <stdexcept>

namespace kavri {

enum class TimelineAxis { vertical, horizontal };
enum class TimelineAlign { start, end, center };
QString toString(TimelineAxis axis);
QString toString(TimelineAlign align);

struct AxisCoordinates {
    double start = 0;
    double end = 0;
    double size = 0;
    static AxisCoordinates of(double start, double end) { return {start, end, end - start}; }
    bool operator==(const AxisCoordinates&) const = default;
    QString toString() const;
};
size_t qHash(const AxisCoordinates& c, size_t seed = 0);

struct AxisPosition {
    AxisCoordinates firstSpace;
    AxisCoordinates objectSpace;
    AxisCoordinates secondSpace;
    bool operator==(const AxisPosition&) const = default;
    QString toString() const;
};
size_t qHash(const AxisPosition& p, size_t seed = 0);

// An axis position outside 0..1, or an alignment to neither end.
class AxisPositionError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// Places an object of `objectSize` at `axisPosition` (0..1) along `totalSize`, held inside it.
AxisPosition calculateAxisPositioning(double axisPosition, double objectSize, double totalSize);
// Pins the object to the start, the end, or both.
AxisPosition alignObject(double objectSize, double totalSize, bool alignStart = false, bool alignEnd = false);

struct LineStyle {
    QColor color{QRgb(0xFFFF4143)};
    double thickness = 2;
};

struct IndicatorStyle {
    double width = 12;
    double height = 20;
    QWidget* indicator = nullptr; // a mark drawn instead of the dot; the tile owns it
    QMarginsF padding{};          // along the axis: top and bottom
    QColor color{QRgb(0xFFFF4143)};
    double indicatorXY = 0.5; // where the indicator's centre sits along the row
};

class TimelineTile final : public QWidget {
    Q_OBJECT
public:
    struct Options {
        TimelineAxis axis = TimelineAxis::vertical;
        TimelineAlign alignment = TimelineAlign::start;
        bool hasIndicator = true;
        bool isFirst = false;
        bool isLast = false;
        IndicatorStyle indicatorStyle{};
        LineStyle beforeLineStyle{};
        LineStyle afterLineStyle{};
    };
    TimelineTile(QWidget* content, Options options, QWidget* parent = nullptr);

    const Options& options() const { return _o; }
    QWidget* content() const { return _content; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void place();
    Options _o;
    QWidget* _content;
};

} // namespace kavri
