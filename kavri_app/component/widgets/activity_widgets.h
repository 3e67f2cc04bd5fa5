#pragma once
// Small pieces the activity and topic pages share: a painted pill button, the hot/new sort row,
// and the routes that open an activity, an entry and a topic.
#include "kavri_app/component/widgets/flow_row.h"
#include "kavri_app/component/widgets/glyph_icon.h"
#include "kavri_app/component/widgets/tap_area.h"
#include "kavri_app/theme/theme_carry.h"

#include <QColor>
#include <QString>
#include <functional>

class QLabel;

namespace kavri {

// A rounded button drawn with its fill, border and text colours (an invalid fill leaves it open).
class PillButton final : public TapArea, public ThemeCarried {
    Q_OBJECT
public:
    void carryTheme(const ThemeCarry& carry) override {
        _fill = carry.background(_fill);
        _ink = carry.text(_ink);
        _border = carry.background(_border);
    }
    PillButton(const QString& text, std::function<void()> onTap, QWidget* parent = nullptr);
    void setText(const QString& text);
    QString text() const { return _text; }
    void setColors(const QColor& fill, const QColor& text, const QColor& border = {});
    void setPixelSize(int size);
    void setBold(bool bold);
    void setSecondLine(const QString& line);
    void setRadius(double radius) { _radius = radius; }
    QColor fillColor() const { return _fill; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString _text;
    QString _second;
    QColor _fill;
    QColor _ink;
    QColor _border;
    int _size = 13;
    bool _bold = false;
    double _radius = -1; // half the height
};

class NetworkImageView;

// A picture at its holder's width, as tall as its own proportions (square until it has loaded);
// `onSized` hears when its height changed.
class FullWidthPicture final : public TapArea {
    Q_OBJECT
public:
    FullWidthPicture(const QString& url, std::function<void()> onTap, std::function<void()> onSized = {},
                     QWidget* parent = nullptr);
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override;
    QSize sizeHint() const override { return {400, heightForWidth(400)}; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    NetworkImageView* _view;
    std::function<void()> _onSized;
    double _aspect = 1;
};

// The row over a sorted list: the caption on the left, the switch to the other order on the right
// ("按时间" while sorting by "hot", "按热度" while by "new").
struct SortRow {
    QWidget* row = nullptr;
    QLabel* caption = nullptr;
    QLabel* toggle = nullptr;
    GlyphIcon* icon = nullptr;
};
SortRow sortRow(std::function<void()> onToggle, QWidget* parent = nullptr);
void showSort(const SortRow& row, const QString& caption, const QString& sort);

// The route texts, each with a fresh time tag.
QString activityDetailRoute(const QString& activityId);
QString activityEntryRoute(const QString& entryId, const QString& activityId);
QString topicDetailRoute(const QString& topicId);

} // namespace kavri
