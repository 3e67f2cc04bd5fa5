#pragma once
// "/chowk/index" and the shell's marketplace section: the search row, then a header that scrolls
// away (carousel, factory, curated goods, commission plans, crowdfunding and the two preview
// blocks) above the tab bar, which stays pinned over the three goods feeds.
#include "kavri_app/models/market_goods.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class QStackedWidget;
class QVBoxLayout;

namespace kavri {

class Carousel;
class ChowkIndexController;
class VirtualListView;

// One preview block: its title with "查看更多", then its goods as a grid of cards.
class MarketShowGoodPage final : public QWidget {
    Q_OBJECT
public:
    MarketShowGoodPage(const QString& title, const QList<MarketGoods>& goods, std::function<void()> more,
                       QWidget* parent = nullptr);
    int heightForWidth(int width) const override;
    bool hasHeightForWidth() const override { return true; }
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeCards(int width);
    QWidget* _titleRow;
    QList<QWidget*> _cards;
};

class ChowkIndexPage final : public QWidget {
    Q_OBJECT
public:
    explicit ChowkIndexPage(ChowkIndexController* controller, QWidget* parent = nullptr);

    QWidget* searchBox() const { return _searchBox; }
    QWidget* header() const { return _header; }
    QWidget* tabBar() const { return _tabBar; }
    QStackedWidget* feeds() const { return _feeds; }
    Carousel* carousel() const { return _carousel; }
    // How far the header has scrolled away (0 to its height).
    int headerOffset() const { return _offset; }
    // Scrolls the header and then the visible feed by `dy` pixels (positive: further down).
    void scrollBy(int dy);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildSearchRow(QVBoxLayout* column);
    void buildHeader();
    void buildFactoryEntry();
    void buildMarketEntries();
    void buildTabBar();
    void showBanners();
    void showHeader();
    void placeBody();
    // Makes the grid of a feed the first time its tab shows.
    void ensureFeed(int tab);
    VirtualListView* listOf(int tab) const;

    QPointer<ChowkIndexController> _controller;
    std::function<void()> _searchAction;
    QWidget* _searchBox;
    QWidget* _body;
    QWidget* _header;
    QVBoxLayout* _headerColumn;
    QWidget* _carouselHolder;
    Carousel* _carousel = nullptr;
    QWidget* _factory;
    QWidget* _newBadge;
    QWidget* _blocks;
    QWidget* _tabBar;
    QList<QWidget*> _tabButtons;
    QStackedWidget* _feeds;
    int _offset = 0;
    int _placedHeaderHeight = 0;
};

} // namespace kavri
