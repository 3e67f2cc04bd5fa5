/*
 * Shows the goods sorted by viewing history in a tile grid under a title bar. The controller
 * starts a refresh when it is initialised, and loadData answers the page at the index the paging
 * state holds. The page passes no data along itself: it builds a grid typed on the controller
 * class, and the grid finds the controller through that type.
 */
#include "kavri_app/pages/home/chowk/history/goods_history_page.h"

#include "kavri_app/component/list/paged_list.h"
#include "kavri_app/component/title_bar.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/pages/home/chowk/goods_tile.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/service/api_service_goods.h"
#include "kavri_app/theme/buying_style.h"

#include <QPointer>
#include <QVBoxLayout>

namespace kavri {

namespace {
const PageRegistered kGoodsHistoryPage = registerPage<GoodsHistoryPage, GoodsHistoryController>(
    PageName::GoodsHistoryPage, BindingName::GoodsHistoryBinding);
} // namespace

std::unique_ptr<GoodsHistoryState> GoodsHistoryController::getState() {
    return std::make_unique<GoodsHistoryState>();
}

void GoodsHistoryController::onInit() {
    PagingController::onInit();
    spawn(refreshData());
}

QCoro::Task<std::optional<PagingData<MarketGoods>>> GoodsHistoryController::loadData() {
    const QPointer<GoodsHistoryController> self(this);
    // The page index is read before the wait, so the request keeps it even if the paging state
    // moves on.
    const PagingParams params = PagingParams::create(QStringLiteral("ALLGOODS"), pagingState().pageIndex,
                                                     {{QStringLiteral("sort"), QStringLiteral("history")}});
    std::optional<PagingData<MarketGoods>> page = co_await goodsApi().getAllGoods(params);
    // The controller can be destroyed while the request runs, so its state is touched only through
    // the guarded pointer; the answer is returned either way.
    if (self)
        self->pagingState().isFirstLoad = false;
    co_return page;
}

GoodsHistoryPage::GoodsHistoryPage(GoodsHistoryController* controller, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("goodsHistoryPage"));
    fillBackground(this, buying_style::card());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new TitleBar(QStringLiteral("最近浏览过的"), this));
    // Without a controller the page stays a bare title bar.
    if (!controller)
        return;
    GoodsGridOptions o;
    o.isShowLoading = true;
    o.padding = {16, 6, 16, 6};
    QWidget* grid = buildGoodsTileGrid<GoodsHistoryController>(o);
    grid->setObjectName(QStringLiteral("historyGrid"));
    column->addWidget(grid, 1);
}

} // namespace kavri

#include "moc_goods_history_page.cpp"
