/*
 * Stacks a folding header, a tab bar, the pages and a bottom bar, and shares wheel movement
 * between the header and the current page's list. Wheel events come in through eventFilter or
 * wheelEvent and meet in routeWheel, which changes the fold through foldHeader or scrolls the
 * list. A changed fold leads to place, which sets the geometry of the parts from _fold. The
 * setters end in place too, so the parts can be given in whatever order.
 */
#include "kavri_app/component/widgets/folding_page.h"

#include "kavri_app/component/appbar/app_bars.h"
#include "kavri_app/component/list/virtual_list_view.h"
#include "kavri_app/component/util/layout_util.h"

#include <QLayout>
#include <QScrollBar>
#include <QStackedWidget>
#include <QWheelEvent>
#include <algorithm>

namespace kavri {

namespace {

constexpr double kWheelScrollPixels = 60; // pixels a wheel notch moves

double scrolledBy(QAbstractScrollArea* area) {
    if (auto* list = qobject_cast<VirtualListView*>(area))
        return list->scrollOffset();
    return area->verticalScrollBar()->value();
}

void scrollTo(QAbstractScrollArea* area, double offset) {
    if (auto* list = qobject_cast<VirtualListView*>(area))
        list->scrollToOffset(offset);
    else
        area->verticalScrollBar()->setValue(int(offset));
}

} // namespace

int HeaderColumn::fullHeight() const {
    const int w = width() > 0 ? width() : (parentWidget() ? parentWidget()->width() : 400);
    if (!layout())
        return 0;
    return heightAtWidth(layout(), w);
}

FoldingPage::FoldingPage(QWidget* parent) : QWidget(parent) {}

// The old header is deleted, and null leaves the page without one. The fold is put back before
// place, which hands it to the new header and keeps the offset that header reports.
void FoldingPage::setHeader(SliverAppBar* header) {
    const double fold = _fold;
    delete _header;
    _header = header;
    if (_header) {
        _header->setParent(this);
        _header->show();
        _header->installEventFilter(this);
    }
    _fold = fold;
    place();
}

void FoldingPage::setTabBar(QWidget* bar, int height) {
    _tabBar = bar;
    _tabBarHeight = height;
    bar->setParent(this);
    place();
}

void FoldingPage::setPages(QStackedWidget* pages) {
    _pages = pages;
    pages->setParent(this);
    pages->show();
    connect(pages, &QStackedWidget::currentChanged, this, [this] { place(); });
    place();
}

void FoldingPage::setBottomBar(QWidget* bar, int height) {
    _bottom = bar;
    _bottomHeight = height;
    bar->setParent(this);
    bar->show();
    place();
}

void FoldingPage::watchScrolling(QAbstractScrollArea* area) {
    if (area)
        area->viewport()->installEventFilter(this);
}

double FoldingPage::foldHeader(double delta) {
    if (!_header)
        return delta;
    // Extents of 200 and 56 give a range of 144; at fold 120 a delta of 60 uses 24 and answers 36.
    // The range is held at zero or more because std::clamp needs a low bound not above the high
    // one.
    const double range = std::max(0, _header->maxExtent() - _header->minExtent());
    const double next = std::clamp(_fold + delta, 0.0, range);
    const double used = next - _fold;
    if (used != 0) {
        _fold = next;
        place();
    }
    return delta - used;
}

QAbstractScrollArea* FoldingPage::currentScrollArea() const {
    QWidget* current = _pages ? _pages->currentWidget() : nullptr;
    if (!current)
        return nullptr;
    if (auto* area = qobject_cast<QAbstractScrollArea*>(current))
        return area;
    return current->findChild<QAbstractScrollArea*>();
}

bool FoldingPage::routeWheel(QObject* watched, QWheelEvent* wheel) {
    // Qt reports 120 for a wheel notch, negative when turned towards the user, so that notch
    // becomes 60 pixels down.
    const double delta = -wheel->angleDelta().y() / 120.0 * kWheelScrollPixels;
    QAbstractScrollArea* area = currentScrollArea();
    const bool overArea = area && watched == area->viewport();
    if (delta > 0) {
        const double rest = foldHeader(delta);
        if (rest == delta && overArea)
            return false; // folded already: the list scrolls by itself
        // The event is eaten below, so what the header left over has to be moved by hand.
        if (area && rest > 0)
            scrollTo(area, scrolledBy(area) + rest);
        return true;
    }
    if (delta < 0) {
        if (area && scrolledBy(area) > 0) {
            if (overArea)
                return false;
            // Off the list (over the header, say) nothing else would scroll it, so the page does.
            scrollTo(area, std::max(0.0, scrolledBy(area) + delta));
            return true;
        }
        foldHeader(delta);
        return true;
    }
    return false;
}

bool FoldingPage::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Wheel)
        return routeWheel(watched, static_cast<QWheelEvent*>(event));
    return QWidget::eventFilter(watched, event);
}

void FoldingPage::wheelEvent(QWheelEvent* event) {
    routeWheel(this, event);
}

void FoldingPage::place() {
    const int w = width();
    int y = 0;
    int pinned = 0;
    if (_header) {
        _header->setFixedWidth(w);
        _header->setShrinkOffset(_fold);
        _fold = _header->shrinkOffset();
        const int headerH = _header->height();
        _header->setGeometry(0, 0, w, headerH);
        y = headerH;
        pinned = _header->minExtent();
    }
    const bool tabs = _tabBar && !_tabBar->isHidden();
    if (tabs) {
        _tabBar->setGeometry(0, y, w, _tabBarHeight);
        _tabBar->raise();
        y += _tabBarHeight;
    }
    const int bottom = bottomBarHeight();
    // The pages are as high as what stays below the folded header, so they scroll by themselves
    // once it has folded away.
    if (_pages) {
        // The pinned height is taken off, not the header's present one, so folding moves the pages
        // without resizing them. At height 800 with bottom 50, pinned 56 and tabs 44 they get 650.
        const int pagesH = std::max(120, height() - bottom - pinned - (tabs ? _tabBarHeight : 0));
        _pages->setGeometry(0, y, w, pagesH);
    }
    // A header taller than the page lies under the bottom bar, never over it.
    if (_bottom) {
        _bottom->setGeometry(0, height() - bottom, w, bottom);
        _bottom->raise();
    }
    placeOverlays();
}

void FoldingPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

} // namespace kavri

#include "moc_folding_page.cpp"
