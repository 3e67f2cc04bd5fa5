#pragma once
// The frame of the topic, activity and entry pages: a header that folds away under its bar as the
// page scrolls, a tab bar pinned under it, the tab pages and an optional bar at the bottom. The
// header folds first and unfolds last: scrolling down folds it before the page's list moves,
// scrolling up brings the list back to its top before the header unfolds.
#include <QPointer>
#include <QWidget>

class QAbstractScrollArea;
class QStackedWidget;

namespace kavri {

class SliverAppBar;

// A column whose preferred height is what its layout needs at its width (a folding header's
// background).
class HeaderColumn final : public QWidget {
public:
    using QWidget::QWidget;
    int fullHeight() const;
    QSize sizeHint() const override { return {width(), fullHeight()}; }
};

class FoldingPage : public QWidget {
    Q_OBJECT
public:
    explicit FoldingPage(QWidget* parent = nullptr);

    SliverAppBar* header() const { return _header; }
    // Replaces the header, keeping how far it was folded.
    void setHeader(SliverAppBar* header);
    void setTabBar(QWidget* bar, int height);
    void setPages(QStackedWidget* pages);
    void setBottomBar(QWidget* bar, int height);
    QStackedWidget* pages() const { return _pages; }
    // Folds the header by `delta` pixels (negative unfolds); answers the part it did not use.
    double foldHeader(double delta);
    double fold() const { return _fold; }
    // A scroll area inside the pages whose wheel the page sees first.
    void watchScrolling(QAbstractScrollArea* area);
    // Lays the parts out again (after one changed its height).
    void place();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    // Where the page puts what floats over its parts (buttons, snackbars); after every layout.
    virtual void placeOverlays() {}
    int bottomBarHeight() const { return _bottom && !_bottom->isHidden() ? _bottomHeight : 0; }

private:
    QAbstractScrollArea* currentScrollArea() const;
    bool routeWheel(QObject* watched, QWheelEvent* wheel);

    SliverAppBar* _header = nullptr;
    double _fold = 0;
    QWidget* _tabBar = nullptr;
    int _tabBarHeight = 0;
    QStackedWidget* _pages = nullptr;
    QWidget* _bottom = nullptr;
    int _bottomHeight = 0;
};

} // namespace kavri
