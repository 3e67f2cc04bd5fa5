#pragma once
// "关联商品": the member's goods on sale, one of which may be linked to a post. The caller's
// current choice comes with the route ("id", "name"); the choice is the page's until "确定".
#include "kavri_app/base/paging_controller.h"
#include "kavri_app/framework/core/route.h"
#include "kavri_app/models/market_goods.h"
#include "kavri_app/models/paging_request.h"

namespace kavri {

class SelectProductState final : public PagingState<MarketGoods> {};

class SelectProductLogic final : public PagingController<MarketGoods, SelectProductState> {
    Q_OBJECT
public:
    explicit SelectProductLogic(const RouteInfo& route);
    void onInit() override;

    const QString& chosenId() const { return _id; }
    const QString& chosenName() const { return _name; }
    // A tap on a row: the chosen row is let go, another one is chosen.
    void tapGoods(const MarketGoods& goods);
    void updateSelect(const QString& id, const QString& name);
    // What "确定" hands back: "id,name" ("," when nothing is chosen).
    QString answer() const;
    static PagingParams paramsFor(qint64 page);

protected:
    std::unique_ptr<SelectProductState> getState() override;
    QCoro::Task<std::optional<PagingData<MarketGoods>>> loadData() override;

private:
    QString _id;
    QString _name;
};

} // namespace kavri
