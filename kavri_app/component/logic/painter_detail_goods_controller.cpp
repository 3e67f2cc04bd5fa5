/*
 * Answers the paging base's requests for goods with a filter map fixed at construction. onInit
 * subscribes to the bus after the base has set up, and onClose cancels that subscription before
 * the base closes. loadData sends the merged filters with the current page index.
 */
#include "kavri_app/component/logic/painter_detail_goods_controller.h"

#include "kavri_app/framework/core/errors.h"
#include "kavri_app/service/api_service_goods.h"

#include <QPointer>

namespace kavri {

PainterDetailGoodsController::PainterDetailGoodsController(QVariantMap filters)
    : _params(std::move(filters)) {}

std::unique_ptr<PainterDetailGoodsState> PainterDetailGoodsController::getState() {
    return std::make_unique<PainterDetailGoodsState>();
}

void PainterDetailGoodsController::onInit() {
    PagingController::onInit();
    _bus = EventBusUtils::instance().on(this, [this](const EventbusEntity& e) {
        if (e.is(EventKind::myGoodsTopUp))
            spawn(refreshData());
    });
}

void PainterDetailGoodsController::onClose() {
    _bus.cancel();
    PagingController::onClose();
}

QVariantMap PainterDetailGoodsController::filters() const {
    QVariantMap f{{QStringLiteral("sort"), QStringLiteral("new")}};
    // Inserting a map overwrites equal keys, so the owner's filters win: {"tid": "7"} sends
    // sort=new and tid=7, while a "sort" of the owner's own replaces "new".
    f.insert(_params);
    return f;
}

QCoro::Task<std::optional<PagingData<MarketGoods>>> PainterDetailGoodsController::loadData() {
    const QPointer<PainterDetailGoodsController> self(this);
    const PagingParams paging =
        PagingParams::create(QStringLiteral("ALLGOODS"), pagingState().pageIndex, filters());
    std::optional<PagingData<MarketGoods>> page = co_await goodsApi().getAllGoods(paging);
    // The controller may have gone during the await; the page is still returned, but no state is
    // touched.
    if (self)
        self->pagingState().isFirstLoad = false;
    co_return page;
}

} // namespace kavri

#include "moc_painter_detail_goods_controller.cpp"
