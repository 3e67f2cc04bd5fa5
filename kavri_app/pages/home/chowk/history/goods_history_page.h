#pragma once
// "/chowk/goods/history": the goods the member looked at lately, newest first, as the server
// keeps them, in the goods grid.
#include "kavri_app/base/paging_controller.h"
#include "kavri_app/models/market_goods.h"

#include <QWidget>

namespace kavri {

class GoodsHistoryState final : public PagingState<MarketGoods> {};

class GoodsHistoryController final : public PagingController<MarketGoods, GoodsHistoryState> {
    Q_OBJECT
public:
    void onInit() override;

protected:
    std::unique_ptr<GoodsHistoryState> getState() override;
    QCoro::Task<std::optional<PagingData<MarketGoods>>> loadData() override;
};

class GoodsHistoryPage final : public QWidget {
    Q_OBJECT
public:
    explicit GoodsHistoryPage(GoodsHistoryController* controller, QWidget* parent = nullptr);
};

} // namespace kavri
