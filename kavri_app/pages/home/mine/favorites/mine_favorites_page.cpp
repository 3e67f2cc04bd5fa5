// The favourites page's views: the bar with its add button, the four tabs, the folder lists of
// posts, works and goods and the factory list.
#include "kavri_app/component/list/paged_list.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/util/utils_helper.h"
#include "kavri_app/component/widgets/block_widgets.h"
#include "kavri_app/component/widgets/commerce/goods_column.h"
#include "kavri_app/component/widgets/commerce/orders_column.h"
#include "kavri_app/component/widgets/dynamic_card.h"
#include "kavri_app/component/widgets/form_widgets.h"
#include "kavri_app/component/widgets/waterfall_item.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/pages/home/mine/common/folder_list_view.h"
#include "kavri_app/pages/home/mine/common/swipe_row.h"
#include "kavri_app/pages/home/mine/common/works_waterfall.h"
#include "kavri_app/pages/home/mine/favorites/mine_favorites.h"
#include "kavri_app/theme/mine_style.h"
#include "kavri_app/utils/route_builder.h"

#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace kavri {

namespace {

// A free function rather than a coroutine lambda: the controller pointer and the id are copied
// into the coroutine's frame and so outlive the card's callback, even if the card is destroyed
// during the wait. A controller that is already gone counts as a like that wasn't taken.
QCoro::Task<bool> likeInFolder(QPointer<MineFavoritesDynamicController> c, QString id) {
    if (!c)
        co_return false;
    co_return co_await c->doLike(std::move(id));
}

QCoro::Task<void> deleteInFolder(QPointer<MineFavoritesDynamicController> c, QString id) {
    if (c)
        co_await c->doDeleteDynamic(std::move(id));
}

QCoro::Task<void> pinInFolder(QPointer<MineFavoritesDynamicController> c, QString id, QString pin) {
    if (c)
        co_await c->doTop(std::move(id), std::move(pin));
}

// The posts of an open folder, one card each, not scrolling by themselves.
QWidget* favouritePosts(QPointer<MineFavoritesDynamicController> c, const QString& gid) {
    auto* box = new QWidget;
    box->setObjectName(QString(QStringLiteral("folderPosts_") + gid));
    QVBoxLayout* l = blocks::columnOf(box, 6, QMargins(0, 0, 0, 6));
    int index = 0;
    // The pointer is used without a check here, so callers must test it first, as tabView's
    // builder does. The callbacks below run later and go through the helpers above, which test it
    // again.
    for (const DynamicListModel& post : c->items(gid)) {
        DynamicCardOptions o;
        o.onLike = [c](QString id) { return likeInFolder(c, std::move(id)); };
        o.onDelete = [c](QString id) { return deleteInFolder(c, std::move(id)); };
        // This callback is handed only the pin value, so the post's id is captured while the card
        // is built; a post without an id gives an empty string.
        o.onTop = [c, id = post.ProId.value_or(QString())](QString pin) {
            return pinInFolder(c, id, std::move(pin));
        };
        auto* card = new DynamicCard(std::move(o), box);
        card->bind(post, index++);
        l->addWidget(card);
    }
    return box;
}

void openFavouriteWork(const PortfolioFlowModel& w) {
    // The time of the tap goes into the route, so opening the same work again later gives a
    // different route text.
    const QString timeTag = UtilsHelper::currentTimeMillis();
    // Works of the "games" group open the activity page, which also needs the game's state and the
    // activity id. Other works need only their own id. Missing values are sent as empty strings.
    if (w.GroupId == QStringLiteral("games"))
        navigation().toNamed(routeText(QStringLiteral("/activities/portfolio"),
                                       {{QStringLiteral("pid"), w.ProId.value_or(QString())},
                                        {QStringLiteral("state"), w.gameState.value_or(QString())},
                                        {QStringLiteral("aid"), w.Aid.value_or(QString())},
                                        {QStringLiteral("timeTag"), timeTag}}));
    else
        navigation().toNamed(routeText(
            QStringLiteral("/portfolio/detail"),
            {{QStringLiteral("id"), w.ProId.value_or(QString())}, {QStringLiteral("timeTag"), timeTag}}));
}

// The goods of an open folder, each row swiped open to its "删除".
QWidget* favouriteGoods(QPointer<MineFavoritesGoodsController> c, const QString& gid, SwipeGroup* group) {
    auto* box = new QWidget;
    box->setObjectName(QString(QStringLiteral("folderGoods_") + gid));
    QVBoxLayout* l = blocks::columnOf(box, 0);
    int index = 0;
    for (const MarketGoods& goods : c->items(gid)) {
        GoodsColumnOptions look;
        look.widePadding = true;
        auto* row = new GoodsColumn(look);
        row->bind(goods);
        const QString wid = goods.wid.value_or(QString());
        // The position is fixed when the row is built and may be out of date by the time "删除" is
        // tapped. That is why the wid goes along with it: the controller uses the position only if
        // the goods there still have that wid.
        const int at = index++;
        l->addWidget(new SwipeRow(
            row, mine_style::swipeDelete, mine_style::white,
            [c, wid, gid, at] {
                if (c)
                    spawn(c->doDeleteFavGood(wid, gid, at));
            },
            group, box));
    }
    return box;
}

// A factory favourite: the product card, swiped open to "删除".
class FactoryFavouriteRow final : public BoundRow<WorkShopListModel> {
public:
    // The callbacks read _id and _wid at the moment of the tap, not when the row is made, because
    // the row gets its product only later through bind.
    FactoryFavouriteRow(QPointer<MineFavoritesFactoryController> c, SwipeGroup* group) {
        _card = new FactoryGoodsCard(FactoryCardKind::favourite, [this] {
            navigation().toNamed(
                routeText(QStringLiteral("/factory/products/details"), {{QStringLiteral("id"), _id}}));
        });
        _swipe = new SwipeRow(
            _card, mine_style::page(), mine_style::ink(),
            [this, c] {
                // doDeleteFavGood takes the wid by value, so binding this row to another product
                // during the request doesn't change which favourite is removed.
                if (c)
                    spawn(c->doDeleteFavGood(_wid));
            },
            group, this);
        QVBoxLayout* l = blocks::columnOf(this, 0, QMargins(16, 6, 16, 6));
        l->addWidget(_swipe);
    }
    void bind(const WorkShopListModel& product, int) override {
        _id = product.id.value_or(QString());
        _wid = product.wid.value_or(QString());
        // A row can be bound again to another product; closing it keeps a pane left open for the
        // former one from showing "删除" on the new one.
        _swipe->setOpen(false);
        _card->bind(product);
    }

private:
    FactoryGoodsCard* _card;
    SwipeRow* _swipe;
    QString _id;
    QString _wid;
};

} // namespace

MineFavoritesPage::MineFavoritesPage(MineFavoritesController* controller, QWidget* parent)
    : QWidget(parent), _c(controller) {
    setObjectName(QStringLiteral("mineFavoritesPage"));
    fillBackground(this, mine_style::page());
    QVBoxLayout* l = blocks::columnOf(this);
    // The add button's callback holds this guarded pointer, and checks the controller separately,
    // since either can be gone when the tap arrives.
    const QPointer<MineFavoritesPage> self(this);
    auto* addBox = new QWidget;
    addBox->setFixedSize(28, 28);
    _add = blocks::tapBox(
        [self] {
            // The new folder gets the kind of the tab in view: on the goods tab the route is
            // "/mine/groups/goods-wish". The factory tab has no folders, so the tap does nothing
            // there.
            if (self && self->_c && !self->_c->isFactory())
                navigation().toNamed(QString(QStringLiteral("/mine/groups/") + self->_c->groupType()));
        },
        addBox);
    _add->setObjectName(QStringLiteral("favoritesAdd"));
    _add->setGeometry(0, 0, 28, 28);
    QWidget* plus = UtilsHelper::buildNavAdd(mine_style::ink(), _add);
    // Lets clicks pass through the icon to the tap box under it. The icon of 24 sits centred in
    // the box of 28, 2 from each edge.
    plus->setAttribute(Qt::WA_TransparentForMouseEvents);
    plus->setGeometry(2, 2, 24, 24);
    l->addWidget(publishTitleBar(QStringLiteral("我的收藏"), addBox));
    // Without a controller the page is only its title bar. _tabs and _stack then stay null, so
    // rebuildBar must not be called.
    if (!_c)
        return;
    auto* stripBox = new QWidget(this);
    fillBackground(stripBox, mine_style::card());
    auto* strip = new TabStrip(_c->titles, stripBox);
    strip->setObjectName(QStringLiteral("favoritesTabs"));
    blocks::rowOf(stripBox, 0, QMargins(mine_style::contentInset, 0, mine_style::contentInset, 0))
        ->addWidget(strip);
    _tabs = strip;
    l->addWidget(stripBox);
    _stack = new QStackedWidget(this);
    // One empty holder per title makes the stack's index equal to the tab's index from the start,
    // though the views are added later and in whatever order the tabs are opened.
    for (int i = 0; i < _c->titles.size(); ++i) {
        auto* holder = new QWidget;
        blocks::columnOf(holder);
        _stack->addWidget(holder);
    }
    l->addWidget(_stack, 1);
    // A tap only changes the controller; the strip's mark and the visible view follow from its
    // update through rebuildBar.
    connect(strip, &TabStrip::tapped, this, [this](int index) { selectTab(index); });
    // Comes last because rebuildBar uses the strip, the stack and the add button without checking
    // them.
    follow(_c, this, [this] { rebuildBar(); });
}

void MineFavoritesPage::rebuildBar() {
    // The constructor stores nothing but a TabStrip in _tabs, and this cast relies on that.
    auto* strip = static_cast<TabStrip*>(_tabs);
    strip->setCurrent(_c->currentIndex());
    _add->setVisible(!_c->isFactory());
    // Each tab's view and controller are made the first time the tab shows.
    QWidget* holder = _stack->widget(_c->currentIndex());
    // An empty layout is the sign that a tab hasn't been built. Going from goods to posts and back
    // finds one widget in the goods holder and keeps it, along with its state.
    if (holder && holder->layout() && holder->layout()->count() == 0)
        holder->layout()->addWidget(tabView(_c->currentIndex()));
    _stack->setCurrentIndex(_c->currentIndex());
}

void MineFavoritesPage::selectTab(int index) {
    if (_c)
        _c->setTab(index);
}

QWidget* MineFavoritesPage::tabView(int index) {
    // Belongs to the page, so it lasts as long as the rows made later by the builders below. On
    // the goods tab the rows of all folders share it, so opening a row in one folder closes an
    // open row in another.
    auto* group = new SwipeGroup(this);
    switch (index) {
    case 0: {
        const QPointer<MineFavoritesDynamicController> c = di().find<MineFavoritesDynamicController>();
        // An empty widget stands in for the view when the controller isn't found, as rebuildBar
        // puts the result into a layout without checking it.
        if (!c)
            return new QWidget;
        // The builder runs each time the view needs a folder's content, possibly long after this
        // method has returned. It therefore holds a guarded pointer and gives null once the
        // controller is gone.
        return new FolderListView(c, {c->cate(), [c](const QString& gid) -> QWidget* {
                                          return c ? favouritePosts(c, gid) : nullptr;
                                      }});
    }
    case 1: {
        const QPointer<MineFavoritesPortfolioController> c = di().find<MineFavoritesPortfolioController>();
        if (!c)
            return new QWidget;
        return new FolderListView(c, {c->cate(), [c](const QString& gid) -> QWidget* {
                                          if (!c)
                                              return nullptr;
                                          // The waterfall keeps its own list of the works, so it
                                          // can be laid out again at any width without asking the
                                          // controller. With no choiceIndexOf given, its tiles
                                          // aren't in choice mode.
                                          auto* w = new WorksWaterfall(c->items(gid), &openFavouriteWork);
                                          w->setObjectName(QString(QStringLiteral("folderWorks_") + gid));
                                          return w;
                                      }});
    }
    case 2: {
        const QPointer<MineFavoritesGoodsController> c = di().find<MineFavoritesGoodsController>();
        if (!c)
            return new QWidget;
        return new FolderListView(c, {c->cate(), [c, group](const QString& gid) -> QWidget* {
                                          return c ? favouriteGoods(c, gid, group) : nullptr;
                                      }});
    }
    // Tab 3, the factory products: a single paged list without folders, whose rows are made by the
    // factory below and filled through bind.
    default: {
        const QPointer<MineFavoritesFactoryController> c = di().find<MineFavoritesFactoryController>();
        RowSpec<WorkShopListModel> rows{
            [c, group](int) -> BoundRow<WorkShopListModel>* { return new FactoryFavouriteRow(c, group); }};
        QWidget* list = buildRefreshList<WorkShopListModel, MineFavoritesFactoryController>(std::move(rows));
        list->setObjectName(QStringLiteral("favoritesFactoryList"));
        return list;
    }
    }
}

} // namespace kavri
