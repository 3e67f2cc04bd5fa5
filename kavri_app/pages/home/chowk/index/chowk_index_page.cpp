/*
 * Builds the marketplace home: a search row, then a body where a header scrolls away, a tab bar
 * stays pinned and one of three feeds fills the rest. The body has no layout; placeBody positions
 * its three parts from one scroll offset. Wheel events are caught by an event filter and divided
 * between that offset and the scroll bar of the shown feed. Controller updates rebuild the
 * carousel or the header blocks and end in placeBody, since both can change the header's height. A
 * tab click takes the same path: it changes the controller, whose update restyles the tabs and
 * switches the feed.
 */
#include "kavri_app/pages/home/chowk/index/chowk_index_page.h"

#include "kavri_app/component/list/paged_list.h"
#include "kavri_app/component/list/paged_list_view.h"
#include "kavri_app/component/list/virtual_list_view.h"
#include "kavri_app/component/util/image/image_helper.h"
#include "kavri_app/component/util/layout_util.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/util/utils_helper.h"
#include "kavri_app/component/widgets/banners.h"
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/component/widgets/commerce/goods_card.h"
#include "kavri_app/component/widgets/tap_area.h"
#include "kavri_app/framework/core/call_copy.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/pages/home/chowk/goods_tile.h"
#include "kavri_app/pages/home/chowk/index/chowk_index_controller.h"
#include "kavri_app/route/content_embed.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/theme/brand_palette.h"
#include "kavri_app/theme/buying_style.h"
#include "kavri_app/utils/other_utils.h"
#include "kavri_app/utils/route_builder.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QWheelEvent>

namespace kavri {

namespace {

namespace bst = buying_style;

const PageRegistered kChowkIndexPage = registerPage<ChowkIndexPage, ChowkIndexController>(
    PageName::ChowkIndexPage, BindingName::ChowkIndexBinding);

constexpr int kTabBarHeight = 40;
constexpr int kCarouselHeight = 167;
constexpr int kSideInset = 16;

// A painted entry: a rounded plate of the entry's colour with its name and a line under it.
class MarketEntry final : public TapArea {
public:
    MarketEntry(QString title, QString line, QColor fill, std::function<void()> onTap, double heightPerWidth,
                QWidget* parent = nullptr)
        : TapArea(std::move(onTap), parent), _title(std::move(title)), _line(std::move(line)),
          _fill(std::move(fill)), _ratio(heightPerWidth) {
        setCursor(Qt::PointingHandCursor);
        QSizePolicy p(QSizePolicy::Expanding, QSizePolicy::Preferred);
        p.setHeightForWidth(true);
        setSizePolicy(p);
    }
    // The height follows the width by a fixed ratio: an entry with ratio 0.42 that is 167 wide is
    // 70 high.
    int heightForWidth(int width) const override { return int(width * _ratio); }
    bool hasHeightForWidth() const override { return true; }
    QSize sizeHint() const override { return {343, heightForWidth(343)}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), 6, 6);
        QLinearGradient g(0, 0, width(), height());
        g.setColorAt(0, _fill);
        g.setColorAt(1, _fill.lighter(130));
        p.fillPath(path, g);
        p.setPen(bst::white);
        // The font follows the plate's height, so the low entries get the small pair: a plate 70
        // high draws its title at 15 and its line at 11, one over 80 high at 22 and 13.
        p.setFont(pixelFont(height() > 80 ? 22 : 15, true));
        // The title's box ends at the middle of the plate and the text sits on its bottom edge.
        // The second line starts 4 below the middle, so the pair stays centred at any height.
        const QRectF text = QRectF(rect()).adjusted(14, 0, -14, -height() / 2.0);
        p.drawText(text, Qt::AlignLeft | Qt::AlignBottom, _title);
        p.setFont(pixelFont(height() > 80 ? 13 : 11));
        p.drawText(QRectF(rect()).adjusted(14, height() / 2.0 + 4, -14, 0), Qt::AlignLeft | Qt::AlignTop,
                   _line);
    }

private:
    QString _title;
    QString _line;
    QColor _fill;
    double _ratio;
};

void openNamed(const QString& route) {
    navigation().toNamed(route);
}

QString listRoute(const QString& type) {
    return routeText(QStringLiteral("/chowk/goods/list"), {{QStringLiteral("type"), type}});
}

QWidget* bannerSlide(const AdwordsInfo& info) {
    // The tap handler holds its own copy of the record, because the controller may clear its
    // banner list while this slide is still shown.
    auto* slide = new TapArea([info] {
        OtherUtils::jumpAdvertisement(info.Url.value_or(QString()),
                                      QString(info.Title.value_or(QString()) + QStringLiteral("(集市轮播)")));
    });
    // A slide whose link opens nothing here (a scheme never handed to the system) is a picture.
    if (OtherUtils::opensAdvertisement(info.Url.value_or(QString())))
        slide->setCursor(Qt::PointingHandCursor);
    else
        slide->unsetCursor();
    slide->setObjectName(QStringLiteral("bannerSlide"));
    auto* box = new QVBoxLayout(slide);
    box->setContentsMargins(0, 0, 0, 0);
    const QString image = info.Image.value_or(QString());
    // An empty address goes to the loader unchanged; only a real one is turned into a picture
    // address.
    box->addWidget(ImageHelper::loadCirImage(image.isEmpty() ? image : cards::pictureAddress(image), 10,
                                             {.targetWidth = 720}));
    return slide;
}

} // namespace

// ---- preview block

MarketShowGoodPage::MarketShowGoodPage(const QString& title, const QList<MarketGoods>& goods,
                                       std::function<void()> more, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("marketShowGood"));
    QSizePolicy p(QSizePolicy::Expanding, QSizePolicy::Preferred);
    p.setHeightForWidth(true);
    setSizePolicy(p);
    // The title row and the cards are in no layout: placeCards sets their geometry on each resize,
    // and heightForWidth must answer the height that placement needs.
    auto* row = new TapArea(std::move(more), this);
    row->setObjectName(QStringLiteral("moreRow"));
    row->setCursor(Qt::PointingHandCursor);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(textLabel(title, 16, bst::ink(), true, row));
    line->addStretch(1);
    line->addWidget(textLabel(QStringLiteral("查看更多 ›"), 12, bst::muted(), row));
    _titleRow = row;
    for (const MarketGoods& g : goods) {
        auto* card = new GoodsCard({}, this);
        card->bind(g);
        _cards << card;
    }
}

namespace {
// Two cards a row at most 220 wide each, 8 apart, as the goods grids lay them out.
int previewColumns(int width) {
    // Each column counts as 220 plus a gap of 8, and the added 8 makes up for the gap the last
    // column lacks. A width of 343 gives 351 / 228 = 1, raised to 2; a width of 676 gives 684 /
    // 228 = 3.
    return std::max(2, (width + 8) / 228);
}
} // namespace

// Lays the cards out row by row, each row as tall as its tallest card. The column count, the cell
// width and the gaps must stay the same as in heightForWidth, or the block is given a height that
// cuts off cards or leaves a hole.
void MarketShowGoodPage::placeCards(int width) {
    const int inner = width - 2 * kSideInset;
    _titleRow->setGeometry(kSideInset, 0, inner, 30);
    const int columns = previewColumns(inner);
    // At a page width of 375 the inner width is 343, so two columns give (343 - 8) / 2 = 167; the
    // odd pixel is left at the right.
    const int cell = (inner - (columns - 1) * 8) / columns;
    // The title row is 30 high and has a gap of 8 under it.
    int y = 38;
    int rowHeight = 0;
    for (int i = 0; i < _cards.size(); ++i) {
        const int column = i % columns;
        if (column == 0 && i > 0) {
            // A new row starts below the tallest card of the row before, so the height is added
            // first and then reset for the new row.
            y += rowHeight + 8;
            rowHeight = 0;
        }
        const int h = _cards[i]->heightForWidth(cell);
        _cards[i]->setGeometry(kSideInset + column * (cell + 8), y, cell, h);
        rowHeight = std::max(rowHeight, h);
    }
}

// Measures what placeCards would use without moving anything, so a layout may ask for any width.
// Three cards in two columns make 38, plus the taller of the first two and 8, plus the third and
// 8, plus 2.
int MarketShowGoodPage::heightForWidth(int width) const {
    const int inner = width - 2 * kSideInset;
    const int columns = previewColumns(inner);
    const int cell = (inner - (columns - 1) * 8) / columns;
    int total = 38;
    for (int i = 0; i < _cards.size(); i += columns) {
        int rowHeight = 0;
        // The last row may be short, so the end is held to the number of cards.
        for (int j = i; j < std::min<int>(i + columns, int(_cards.size())); ++j)
            rowHeight = std::max(rowHeight, _cards[j]->heightForWidth(cell));
        total += rowHeight + 8;
    }
    // Each row has already added its gap of 8, the last one too, so the block ends 10 below its
    // last card.
    return total + 2;
}

QSize MarketShowGoodPage::sizeHint() const {
    return {375, heightForWidth(375)};
}

void MarketShowGoodPage::resizeEvent(QResizeEvent*) {
    placeCards(width());
}

// ---- page

ChowkIndexPage::ChowkIndexPage(ChowkIndexController* controller, QWidget* parent)
    : QWidget(parent), _controller(controller) {
    setObjectName(QStringLiteral("chowkIndexPage"));
    fillBackground(this, bst::card());
    // When an embedding host has registered a search action, the search box uses a copy of it,
    // started with an empty text. Otherwise the action stays empty and the box opens the search
    // route.
    if (auto* actions = di().find<EmbeddedActions>(nameOf(PageName::ChowkIndexPage));
        actions && actions->search)
        _searchAction = [search = actions->search] { search(QString()); };

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    buildSearchRow(column);

    // The body: a header that scrolls away, the pinned tab bar and the feeds.
    _body = new QWidget(this);
    // The body's own resize and the wheel events that reach it are handled in eventFilter, because
    // it is a plain QWidget with no handlers for them.
    _body->installEventFilter(this);
    column->addWidget(_body, 1);

    buildHeader();

    // The tab bar: the three feeds on the left, "全部商品" on the right.
    buildTabBar();

    // A feed's grid is made when its tab first shows: its controller loads with the others, but
    // the rows of a feed nobody looks at are not built.
    _feeds = new QStackedWidget(_body);
    _feeds->setObjectName(QStringLiteral("chowkFeeds"));
    // One placeholder per tab keeps the stack's indices equal to the tab indices before any grid
    // exists.
    for (int i = 0; i < ChowkIndexController::kTabTitles.size(); ++i) {
        auto* waiting = new QWidget(_feeds);
        waiting->setObjectName(QStringLiteral("feedNotShownYet"));
        _feeds->addWidget(waiting);
    }

    if (controller) {
        follow(
            controller, this, [this] { showBanners(); }, ChowkIndexController::kBanners);
        follow(
            controller, this, [this] { showHeader(); }, ChowkIndexController::kHeader);
    }
    // Updates sent before the page followed the controller are not seen, so both parts are drawn
    // once from its present state. This has to come last: the calls use the header, the tab bar
    // and the stack built above.
    showBanners();
    showHeader();
}

// The order in which the parts are added here is their order from top to bottom. The helper calls
// need the header widget and its column, so these are made first.
void ChowkIndexPage::buildHeader() {
    _header = new QWidget(_body);
    _header->setObjectName(QStringLiteral("chowkHeader"));
    _headerColumn = new QVBoxLayout(_header);
    _headerColumn->setContentsMargins(0, 0, 0, 0);
    _headerColumn->setSpacing(0);
    _carouselHolder = new QWidget(_header);
    _carouselHolder->setObjectName(QStringLiteral("carouselHolder"));
    auto* holderBox = new QVBoxLayout(_carouselHolder);
    holderBox->setContentsMargins(0, 0, 0, 0);
    // Hidden until there are banners, so an empty carousel takes no room in the header.
    _carouselHolder->hide();
    _headerColumn->addWidget(_carouselHolder);

    buildFactoryEntry();
    buildMarketEntries();
    _blocks = new QWidget(_header);
    _blocks->setObjectName(QStringLiteral("previewBlocks"));
    auto* blocksColumn = new QVBoxLayout(_blocks);
    blocksColumn->setContentsMargins(0, 0, 0, 0);
    blocksColumn->setSpacing(10);
    _headerColumn->addWidget(_blocks);
}

void ChowkIndexPage::buildSearchRow(QVBoxLayout* column) {
    auto* bar = new QWidget(this);
    bar->setFixedHeight(50);
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(kSideInset, 10, kSideInset, 10);
    barRow->setSpacing(12);
    _searchBox = new TapArea(
        [this] {
            // The route is opened only when callCopy answers false for the host's search action.
            if (!callCopy(_searchAction))
                openNamed(QStringLiteral("/chowk/search"));
        },
        bar);
    _searchBox->setObjectName(QStringLiteral("searchBox"));
    _searchBox->setFixedHeight(30);
    _searchBox->setCursor(Qt::PointingHandCursor);
    // A QWidget subclass does not paint a style sheet background by itself; without this attribute
    // the rounded fill would be missing.
    _searchBox->setAttribute(Qt::WA_StyledBackground);
    _searchBox->setStyleSheet(QString(QStringLiteral("#searchBox{border-radius:15px;background:") +
                                      controls::searchBoxFill().name() + QStringLiteral(";}")));
    auto* boxRow = new QHBoxLayout(_searchBox);
    boxRow->setContentsMargins(12, 0, 12, 0);
    boxRow->setSpacing(6);
    boxRow->addWidget(textLabel(QStringLiteral("⌕"), 16, bst::secondary(), _searchBox));
    boxRow->addWidget(textLabel(QStringLiteral("请输入搜索关键词"), 13, bst::muted(), _searchBox), 1);
    barRow->addWidget(_searchBox, 1);
    auto* history = new TapArea([] { openNamed(QStringLiteral("/chowk/goods/history")); }, bar);
    history->setObjectName(QStringLiteral("historyButton"));
    history->setToolTip(QStringLiteral("最近浏览过的"));
    history->setCursor(Qt::PointingHandCursor);
    auto* historyBox = new QHBoxLayout(history);
    historyBox->setContentsMargins(0, 0, 0, 0);
    historyBox->addWidget(UtilsHelper::buildNavHistory(history));
    barRow->addWidget(history);
    column->addWidget(bar);
}

void ChowkIndexPage::buildFactoryEntry() {
    auto* factoryBox = new QWidget(_header);
    auto* factoryMargins = new QVBoxLayout(factoryBox);
    factoryMargins->setContentsMargins(kSideInset, 16, kSideInset, 12);
    _factory = new MarketEntry(
        QStringLiteral("墨舟工厂"), QStringLiteral("周边定制 · 上传图案即可下单"), QColor(brand::red),
        [] { openNamed(QStringLiteral("/factory")); }, 115.0 / 343.0, factoryBox);
    _factory->setObjectName(QStringLiteral("factoryEntry"));
    factoryMargins->addWidget(_factory);
    // The badge is a child of the painted plate and lies in no layout. It starts hidden,
    // showHeader shows it for a new notice, and placeBody keeps it in the top right corner.
    QLabel* badge = textLabel(QStringLiteral("新品"), 14, bst::white, true, _factory);
    badge->setAlignment(Qt::AlignCenter);
    _newBadge = badge;
    _newBadge->setObjectName(QStringLiteral("newBadge"));
    _newBadge->setFixedSize(44, 24);
    _newBadge->setStyleSheet(QString(QStringLiteral("QLabel{border-radius:6px;color:white;background:") +
                                     bst::payRed.name() + QStringLiteral(";}")));
    _newBadge->hide();
    // The layout may change the plate's width after the header was placed, and the badge has to
    // move with its right edge.
    _factory->installEventFilter(this);
    _headerColumn->addWidget(factoryBox);
}

void ChowkIndexPage::buildMarketEntries() {
    auto* entries = new QWidget(_header);
    auto* entriesRow = new QHBoxLayout(entries);
    entriesRow->setContentsMargins(kSideInset, 0, kSideInset, 0);
    entriesRow->setSpacing(9);
    auto* sift = new MarketEntry(
        QStringLiteral("墨舟精选"), QStringLiteral("创作者的用心之作"), bst::payEnabled,
        [] { openNamed(listRoute(QStringLiteral("4"))); }, 0.42, entries);
    sift->setObjectName(QStringLiteral("curatedEntry"));
    auto* plan = new MarketEntry(
        QStringLiteral("约稿计划"), QStringLiteral("找到合适的画师"), bst::physicalTagFill,
        [] { openNamed(QStringLiteral("/chowk/plan")); }, 0.42, entries);
    plan->setObjectName(QStringLiteral("planEntry"));
    entriesRow->addWidget(sift, 1);
    entriesRow->addWidget(plan, 1);
    _headerColumn->addWidget(entries);

    auto* crowdBox = new QWidget(_header);
    auto* crowdMargins = new QVBoxLayout(crowdBox);
    crowdMargins->setContentsMargins(kSideInset, 6, kSideInset, 10);
    auto* crowd = new MarketEntry(
        QStringLiteral("众筹"), QStringLiteral("支持喜欢的创作计划"), bst::customTagFill,
        [] { openNamed(QStringLiteral("/chowk/crowdfunding/home")); }, 0.2, crowdBox);
    crowd->setObjectName(QStringLiteral("crowdfundingEntry"));
    crowdMargins->addWidget(crowd);
    _headerColumn->addWidget(crowdBox);
}

void ChowkIndexPage::buildTabBar() {
    _tabBar = new QWidget(_body);
    _tabBar->setObjectName(QStringLiteral("chowkTabBar"));
    fillBackground(_tabBar, bst::card());
    auto* tabs = new QHBoxLayout(_tabBar);
    tabs->setContentsMargins(kSideInset, 0, 0, 0);
    tabs->setSpacing(20);
    for (int i = 0; i < ChowkIndexController::kTabTitles.size(); ++i) {
        auto* b = new QPushButton(ChowkIndexController::kTabTitles[i], _tabBar);
        b->setObjectName(QStringLiteral("feedTab%1").arg(i));
        b->setFlat(true);
        b->setFixedHeight(25);
        b->setCursor(Qt::PointingHandCursor);
        // A click only tells the controller. The tab is drawn as selected when the header update
        // comes back through showHeader, so the buttons and the feed cannot disagree.
        connect(b, &QPushButton::clicked, this, [this, i] {
            if (_controller)
                _controller->jumpToPage(i);
        });
        _tabButtons << b;
        tabs->addWidget(b);
    }
    tabs->addStretch(1);
    auto* all = new QPushButton(QStringLiteral("全部商品 ›"), _tabBar);
    all->setObjectName(QStringLiteral("allGoodsButton"));
    all->setFixedHeight(25);
    all->setCursor(Qt::PointingHandCursor);
    all->setFont(pixelFont(14));
    all->setStyleSheet(QString(QStringLiteral("QPushButton{color:white;border:none;padding:0 12px;"
                                              "border-top-left-radius:12px;border-bottom-left-radius:12px;"
                                              "background:") +
                               bst::payEnabled.name() + QStringLiteral(";}")));
    connect(all, &QPushButton::clicked, this, [] { openNamed(QStringLiteral("/chowk/goods/list")); });
    tabs->addWidget(all);
}

// Replaces the placeholder of a tab with its real grid the first time that tab is shown. The
// object name marks a placeholder, so calling this again for a built tab does nothing, and an
// index outside the stack returns as well.
void ChowkIndexPage::ensureFeed(int tab) {
    QWidget* waiting = _feeds->widget(tab);
    if (!waiting || waiting->objectName() != u"feedNotShownYet")
        return;
    GoodsGridOptions o;
    // The tag picks one of the three controllers, which share a class and differ only in it; it
    // must be the tag they were registered under.
    o.tag = ChowkIndexController::tabTag(tab);
    o.isShowLoading = tab == 0;
    o.padding = {kSideInset, 10, kSideInset, 10};
    if (tab == 2) {
        o.emptyTitle = QStringLiteral("去关注中意的卖家\n了解他们的商品动态吧");
        o.emptyImageWidth = 149;
        o.emptyImageHeight = 149;
    }
    QWidget* grid = buildGoodsTileGrid<ChowkIndexTabPageController>(o);
    grid->setObjectName(QStringLiteral("feedGrid%1").arg(tab));
    // The grid goes in before the placeholder comes out, which keeps the other tabs in place: for
    // tab 1 the placeholder moves to 2 and the third tab to 3, and the removal below brings the
    // third tab back to 2. The caller sets the current index afterwards, as these steps can shift
    // it.
    _feeds->insertWidget(tab, grid);
    // Its rows are bound at the width they show at, not at a new widget's default size.
    grid->setGeometry(_feeds->contentsRect());
    _feeds->removeWidget(waiting);
    waiting->deleteLater();
    // Wheel events over a feed arrive at its list's viewport. The filter there sees them before
    // the list scrolls, which lets the header take them first.
    if (VirtualListView* list = listOf(tab))
        list->viewport()->installEventFilter(this);
}

// The stack's widget may be the paged view itself or contain it. A placeholder or an index outside
// the stack gives null, which callers must expect.
VirtualListView* ChowkIndexPage::listOf(int tab) const {
    auto* view = qobject_cast<PagedListView*>(_feeds->widget(tab));
    if (!view)
        view = _feeds->widget(tab) ? _feeds->widget(tab)->findChild<PagedListView*>() : nullptr;
    return view ? view->list() : nullptr;
}

void ChowkIndexPage::showBanners() {
    if (!_controller)
        return;
    // The old carousel is deleted at once rather than later, so the holder's layout never contains
    // two of them.
    delete _carousel;
    _carousel = nullptr;
    const QList<AdwordsInfo>& banners = _controller->banners();
    _carouselHolder->setVisible(!banners.isEmpty());
    if (!banners.isEmpty()) {
        QList<QWidget*> slides;
        for (const AdwordsInfo& info : banners)
            slides << bannerSlide(info);
        _carousel = new Carousel(Qt::Horizontal, slides, _carouselHolder);
        _carousel->setObjectName(QStringLiteral("chowkCarousel"));
        _carousel->setViewportFraction(0.8);
        _carousel->setFixedHeight(kCarouselHeight);
        _carouselHolder->layout()->addWidget(_carousel);
    }
    // Showing or hiding the carousel changes the header's height, and everything below it has to
    // move.
    placeBody();
}

// Redraws everything under the header id: the badge, the preview blocks and the selected tab. A
// tab switch therefore rebuilds the preview blocks too, and repeated calls must leave no old ones
// behind.
void ChowkIndexPage::showHeader() {
    if (!_controller)
        return;
    _newBadge->setVisible(_controller->hasNewNotice());
    // Only direct children are deleted here; their cards go with them as children of each block.
    qDeleteAll(_blocks->findChildren<MarketShowGoodPage*>(Qt::FindDirectChildrenOnly));
    const std::optional<MarketShowGood>& rows = _controller->twoRowGoods();
    // Absent rows and an absent list both become an empty list, which simply adds no block.
    const QList<MarketGoods> real =
        rows ? rows->realGoods.value_or(QList<MarketGoods>()) : QList<MarketGoods>();
    const QList<MarketGoods> virt =
        rows ? rows->virtualGoods.value_or(QList<MarketGoods>()) : QList<MarketGoods>();
    if (!real.isEmpty())
        _blocks->layout()->addWidget(new MarketShowGoodPage(
            QStringLiteral("实体商品"), real, [] { openNamed(listRoute(QStringLiteral("1"))); }, _blocks));
    if (!virt.isEmpty())
        _blocks->layout()->addWidget(new MarketShowGoodPage(
            QStringLiteral("虚拟商品"), virt, [] { openNamed(listRoute(QStringLiteral("2"))); }, _blocks));
    // With both lists empty the container is hidden, so it adds no height to the header.
    _blocks->setVisible(!real.isEmpty() || !virt.isEmpty());
    const int tab = _controller->currentTab();
    for (int i = 0; i < _tabButtons.size(); ++i) {
        const bool on = i == tab;
        _tabButtons[i]->setFont(pixelFont(on ? 16 : 14, on));
        _tabButtons[i]->setStyleSheet(
            QString(QStringLiteral("QPushButton{border:none;padding:0 10px;color:") +
                    (on ? bst::ink() : bst::secondary()).name() + QStringLiteral(";}")));
    }
    // The grid must exist before the stack switches, or the empty placeholder would be shown.
    ensureFeed(tab);
    _feeds->setCurrentIndex(tab);
    placeBody();
}

// The header, the tab bar under it and the feeds under that, moved up by the offset; the
// feeds are always as tall as the body less the pinned bar, so once the header is gone they
// fill what is left.
void ChowkIndexPage::placeBody() {
    const int w = _body->width();
    // The height is worked out anew for the current width, since the plates and preview blocks
    // grow with it.
    const int headerHeight = heightAtWidth(_header, w);
    // A header scrolled all the way away stays away at the height another width gives it: the
    // feed under it is what is being read.
    if (_placedHeaderHeight > 0 && _offset >= _placedHeaderHeight)
        _offset = headerHeight;
    // A header that is only partly scrolled keeps its offset if it still fits: 300 stays 300 when
    // the height drops from 600 to 500, but becomes 200 at a height of 200.
    _offset = std::clamp(_offset, 0, headerHeight);
    // Kept for the next call, whose check needs the height of this placement; storing it before
    // the check above would compare the offset with the new height instead.
    _placedHeaderHeight = headerHeight;
    // With a header of 600 and an offset of 250, the header starts at -250, the tab bar at 350 and
    // the feed at 390. At the full offset of 600 the tab bar is at 0 and the feed at 40.
    _header->setGeometry(0, -_offset, w, headerHeight);
    _tabBar->setGeometry(0, headerHeight - _offset, w, kTabBarHeight);
    _feeds->setGeometry(0, headerHeight - _offset + kTabBarHeight, w,
                        std::max(0, _body->height() - kTabBarHeight));
    // The badge keeps 16 from the plate's right edge: on a plate 343 wide its x is 343 - 16 - 44 =
    // 283.
    if (_factory && _newBadge)
        _newBadge->move(_factory->width() - 16 - _newBadge->width(), 16);
}

// Moves the body by dy, positive for down, and passes on what one part cannot use to the other.
// Downwards the header goes first; upwards the feed returns to its top before the header comes
// back.
void ChowkIndexPage::scrollBy(int dy) {
    const int headerHeight = _header->height();
    QScrollBar* inner =
        listOf(_feeds->currentIndex()) ? listOf(_feeds->currentIndex())->verticalScrollBar() : nullptr;
    if (dy > 0) {
        // With a header of 600, an offset of 580 and dy 50, the header takes 20 and the feed gets
        // the other 30.
        const int take = std::min(dy, headerHeight - _offset);
        _offset += take;
        dy -= take;
        if (dy > 0 && inner)
            inner->setValue(inner->value() + dy);
    } else if (dy < 0) {
        if (inner && inner->value() > 0) {
            // Here dy is negative. With the feed at 30 and dy -50, the feed goes back 30 and dy
            // becomes -20, which then lowers an offset of 600 to 580.
            const int back = std::min(-dy, inner->value());
            inner->setValue(inner->value() - back);
            dy += back;
        }
        _offset = std::max(0, _offset + dy);
    }
    placeBody();
}

void ChowkIndexPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeBody();
}

bool ChowkIndexPage::eventFilter(QObject* watched, QEvent* event) {
    // The page's own resize runs before its layout has given the body the new size, so the parts
    // are placed again once the body has it.
    if (watched == _body && event->type() == QEvent::Resize)
        placeBody();
    if (watched == _factory && event->type() == QEvent::Resize)
        placeBody();
    if (event->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        // Qt reports a turn away from the user as positive, so the sign is flipped to make dy
        // positive for down: an angle delta of 120 becomes -120. The pixel delta is preferred when
        // the device supplies one.
        const int dy = wheel->pixelDelta().isNull() ? -wheel->angleDelta().y() : -wheel->pixelDelta().y();
        QScrollBar* inner =
            listOf(_feeds->currentIndex()) ? listOf(_feeds->currentIndex())->verticalScrollBar() : nullptr;
        const bool overFeed = watched != _body;
        // Over a feed the header goes first on the way down, and comes back only once the feed
        // is at its top; over the header the whole body scrolls.
        const bool headerTakes =
            dy > 0 ? _offset < _header->height() : (!inner || inner->value() == 0) && _offset > 0;
        if (!overFeed || headerTakes) {
            scrollBy(dy);
            // The event ends here, or the list would scroll by the same turn a second time. When
            // the header has no use for it, it goes on to the feed's own scrolling.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace kavri

#include "moc_chowk_index_page.cpp"
