/*
 * Lays out the goods list page and ties its filter bar to the controller in both directions. A
 * choice in the bar calls a setter on GoodsAllLogic, which stores the menu model and announces
 * kFilters; showFilters then reads the state again and hands fresh models to the bar. The grid is
 * not touched on that path: it finds the same controller by its tag and follows the paging itself.
 * The controller is held weakly, and the page can be built without one.
 */
#include "kavri_app/pages/home/chowk/list/goods_all_view.h"

#include "kavri_app/component/list/paged_list.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/drop_down_menu/drop_down_menu.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/framework/ui/panel_scope.h"
#include "kavri_app/pages/home/chowk/goods_tile.h"
#include "kavri_app/pages/home/chowk/list/goods_all_logic.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/theme/buying_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavri {

namespace {

namespace bst = buying_style;

const PageRegistered kGoodsAllPage = registerTaggedPage<GoodsAllView, GoodsAllLogic>(
    PageName::GoodsAllView, BindingName::GoodsAllBinding, [](const RouteInfo& route) {
        // The route is captured by value because the factory is lazy and may run after this call
        // has returned. The tag must equal the one the controller reports, since the grid looks it
        // up by that.
        di().lazyPut<GoodsAllLogic>([route] { return GoodsAllLogic::fromRoute(route); },
                                    GoodsAllLogic::tagOf(route));
    });

} // namespace

GoodsAllView::GoodsAllView(GoodsAllLogic* logic, QWidget* parent) : QWidget(parent), _logic(logic) {
    setObjectName(QStringLiteral("goodsAllView"));
    fillBackground(this, bst::card());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* bar = new QWidget(this);
    bar->setFixedHeight(52);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(12, 8, 16, 8);
    auto* back = new QPushButton(QStringLiteral("‹"), bar);
    back->setObjectName(QStringLiteral("backButton"));
    back->setFixedSize(30, 30);
    back->setFlat(true);
    back->setFont(pixelFont(22, true));
    back->setCursor(Qt::PointingHandCursor);
    connect(back, &QPushButton::clicked, this, [this] { closePanelPage(this); });
    row->addWidget(back);
    _title = textLabel(QString(), 17, bst::ink(), true, bar);
    _title->setObjectName(QStringLiteral("listTitle"));
    _title->setAlignment(Qt::AlignCenter);
    row->addWidget(_title, 1);
    auto* search = new QPushButton(QStringLiteral("⌕"), bar);
    search->setObjectName(QStringLiteral("searchButton"));
    search->setToolTip(QStringLiteral("搜索商品"));
    search->setFixedSize(30, 30);
    search->setFlat(true);
    search->setFont(pixelFont(18));
    search->setCursor(Qt::PointingHandCursor);
    connect(search, &QPushButton::clicked, this,
            [] { navigation().toNamed(QStringLiteral("/chowk/search")); });
    row->addWidget(search);
    column->addWidget(bar);

    // Starts with no menus; showFilters supplies them once the title and the bar both exist.
    _filters = new DropDownMenu({}, true, std::nullopt, this);
    _filters->setObjectName(QStringLiteral("goodsFilters"));
    column->addWidget(_filters);

    if (logic) {
        GoodsGridOptions o;
        o.isShowLoading = true;
        o.padding = {16, 6, 16, 6};
        // Several goods lists can be open at once, so the grid needs the tag to bind to this
        // page's controller and not to another list's.
        o.tag = logic->tag();
        QWidget* grid = buildGoodsTileGrid<GoodsAllLogic>(o);
        grid->setObjectName(QStringLiteral("goodsGrid"));
        column->addWidget(grid, 1);
        follow(
            logic, this, [this] { showFilters(); }, GoodsAllLogic::kFilters);
    }
    // Fills in the title and menus from the state as it stands now; later changes arrive through
    // the kFilters subscription.
    showFilters();
}

void GoodsAllView::showFilters() {
    if (!_logic)
        return;
    const GoodsAllState& s = _logic->pagingState();
    _title->setText(s.title);
    // The callbacks live in the filter bar, so they hold the controller weakly and do nothing once
    // it is gone.
    const QPointer<GoodsAllLogic> c(_logic);
    // The callbacks go on copies, which leaves the menus in the state free of them. A model that
    // comes back from the bar is stored by its setter and gets a new callback here on the next
    // pass.
    DropDownMenuModel sort = s.sortMenu;
    sort.onChanged = [c](DropDownMenuModel m, QString name, QString, std::optional<QString>) {
        if (c)
            c->setSortCategory(m, name);
    };
    DropDownMenuModel type = s.typeMenu;
    // A choice without a mode is passed on as an empty string, which the controller turns into no
    // goodModel filter.
    type.onChanged = [c](DropDownMenuModel m, QString group, QString value, std::optional<QString> mode) {
        if (c)
            c->setLabelCategory(m, group, value, mode.value_or(QString()));
    };
    DropDownMenuModel price = s.priceMenu;
    price.onChanged = [c](DropDownMenuModel m, QString, QString value, std::optional<QString>) {
        if (c)
            c->setPriceCategory(m, value);
    };
    // The order here is the order of the menus in the bar: sort, type, price.
    _filters->setModels({sort, type, price});
}

} // namespace kavri

#include "moc_goods_all_view.cpp"
