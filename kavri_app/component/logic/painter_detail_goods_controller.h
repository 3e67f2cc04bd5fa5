#pragma once
// A creator's goods, or the goods filed under a super topic: "ALLGOODS" newest first with the
// owner's filters ({"memberId"} or {"tid"}). Pinning one's own goods reloads it from page 1; its
// owner starts the first page.
#include "kavri_app/base/paging_controller.h"
#include "kavri_app/models/market_goods.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"

#include <QVariantMap>

namespace kavri {

class PainterDetailGoodsState final : public PagingState<MarketGoods> {};

class PainterDetailGoodsController final : public PagingController<MarketGoods, PainterDetailGoodsState> {
    Q_OBJECT
public:
    explicit PainterDetailGoodsController(QVariantMap filters = {});
    const QVariantMap& params() const { return _params; }

    void onInit() override;
    void onClose() override;
    QVariantMap filters() const;

protected:
    std::unique_ptr<PainterDetailGoodsState> getState() override;
    QCoro::Task<std::optional<PagingData<MarketGoods>>> loadData() override;

private:
    QVariantMap _params;

    EventSubscription _bus;
};

} // namespace kavri
