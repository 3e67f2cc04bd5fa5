#pragma once
// Top bars of the pages: the plain 56 px bar, the collapsing bars whose header picture scrolls
// away under a pinned toolbar, the pinned tab bar, the two tab indicators and the arc-topped
// shape of the voice-input sheet.
#include "kavri_app/theme/brand_palette.h"
#include <QColor>
#include <QPainterPath>
#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>

class QPainter;

namespace kavri {

// Closes the page the bar belongs to: a desktop column's page, or the route.
void closePanelPage();

struct ExAppBarOptions {
    QWidget* leading = nullptr; // the back arrow tinted in the primary text colour when none
    QWidget* action = nullptr;
    std::optional<QColor> backgroundColor{}; // the container colour when none
    std::function<void()> onTap{};           // tap on the action
};

class ExAppBar final : public QWidget {
    Q_OBJECT
public:
    explicit ExAppBar(const QString& title, ExAppBarOptions options = {}, QWidget* parent = nullptr);
    static constexpr int kHeight = 56;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<QColor> _background;
};

// f = (d + indentation) / (M - m), held in 0..1; 1 when M equals m.
double collapseFraction(double shrinkOffset, double minExtent, double maxExtent, double indentation = 0);

// The parts of a collapsing bar's toolbar in one of its two forms.
struct ToolbarParts {
    std::function<QWidget*()> leading{};
    std::function<QWidget*()> title{};
    std::function<QWidget*()> action{};
    bool centreTitle = false;
};

struct SliverAppBarSpec {
    QWidget* background = nullptr; // scrolls away; none: the bar is always collapsed
    ToolbarParts collapsed;
    ToolbarParts expanded;
    QColor collapsedColor;
    QColor expandedColor{Qt::transparent};
    double indentation = 0;
    double statusBar = 0; // the window's top inset (0 on the desktop)
};

// A pinned header: the background placed at -d, the toolbar (56 + status bar) over it in its
// expanded or collapsed form. The host scroll view sets the shrink offset as it scrolls.
class SliverAppBar final : public QWidget {
    Q_OBJECT
public:
    explicit SliverAppBar(SliverAppBarSpec spec, QWidget* parent = nullptr);

    int minExtent() const;
    int maxExtent() const;
    void setShrinkOffset(double offset);
    double shrinkOffset() const { return _shrink; }
    double fraction() const;
    bool isCollapsed() const { return fraction() >= 1; }
    QColor toolbarColor() const;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void buildToolbar();
    void place();
    SliverAppBarSpec _spec;
    QWidget* _toolbar = nullptr;
    double _shrink = 0;
    int _form = -1; // 0 expanded, 1 collapsed
};

// The content detail pages' bar.
SliverAppBar* exSliverAppBar(std::function<QWidget*()> title, std::optional<QColor> toolbarColor,
                             QWidget* background = nullptr, double indentation = 0, bool isShowAction = true,
                             std::function<void()> onMore = {});
// The membership mall's bar.
SliverAppBar* generalSliverAppBar(std::function<QWidget*()> action, QWidget* background,
                                  std::function<QWidget*()> title);
// The dress-up item page's bar with its "我的" box.
SliverAppBar* exDressSliverAppBar(QWidget* background, std::function<void()> onMine,
                                  std::function<QWidget*()> title);
// The ask and commission order detail bars.
SliverAppBar* myDressSliverAppBar(QWidget* background, std::function<QWidget*()> expandAction,
                                  std::optional<QColor> expandToolbarColor, const QString& expandTitle,
                                  std::function<QWidget*()> foldAction, std::function<void()> onAction,
                                  std::function<QWidget*()> foldTitle,
                                  std::function<QWidget*()> foldLeading = {},
                                  std::function<QWidget*()> expandLeading = {});

// Pins a tab bar under a scrolling header: both extents are the child's preferred height.
class StickyTabBarDelegate final : public QWidget {
    Q_OBJECT
public:
    explicit StickyTabBarDelegate(QWidget* child, QWidget* parent = nullptr);
    int minExtent() const;
    int maxExtent() const { return minExtent(); }
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* _child;
};

// A short rounded bar centred on the bottom edge of the selected tab.
struct CustomIndicator {
    double width = 16;
    double height = 4;
    double radius = 5;
    QColor color{brand::deepRed};
    QRectF rectFor(QPointF tabOffset, QSizeF tabSize) const;
    void paint(QPainter& p, QPointF tabOffset, QSizeF tabSize) const;
};

// A rounded box (with an optional border) around the selected tab.
struct ContainerTabIndicator {
    std::optional<double> width{};
    std::optional<double> height{};
    QColor color{Qt::transparent};
    std::array<double, 4> radius{0, 0, 0, 0}; // top-left, top-right, bottom-right, bottom-left
    double borderWidth = 0;
    QColor borderColor{Qt::transparent};
    // The stroked outline (empty without a border) and the filled box.
    std::pair<QRectF, QRectF> rectsFor(QPointF tabOffset, QSizeF tabSize) const;
    void paint(QPainter& p, QPointF tabOffset, QSizeF tabSize) const;
};

enum class BulgeDirection { up };

// A shape whose top edge is an arc of `radius` through both top corners.
struct ArcTopBorder {
    double radius = 1000;
    BulgeDirection direction = BulgeDirection::up;
    // How far the arc rises above the top edge for a rectangle `width` wide.
    double rise(double width) const;
    QPainterPath outerPath(const QRectF& rect) const;
    QPainterPath innerPath(const QRectF& rect) const { return outerPath(rect.adjusted(1, 1, -1, -1)); }
};

} // namespace kavri
