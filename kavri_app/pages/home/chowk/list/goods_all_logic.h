#pragma once
// "/chowk/goods/list": every goods item, or one kind of them, ten at a time under the sort, type
// and price filters. The curated list ("type" 4) is narrowed by the kind of creator instead of
// by goods type. Each list (by type and keyword) has its own controller, so several can be open.
#include "kavri_app/base/paging_controller.h"
#include "kavri_app/component/widgets/drop_down_menu/drop_down_menu_model.h"
#include "kavri_app/framework/core/route.h"
#include "kavri_app/models/market_goods.h"

namespace kavri {

class GoodsAllState final : public PagingState<MarketGoods> {
public:
    GoodsAllState();
    QString title = QStringLiteral("全部商品");
    bool curated = false;
    QString sort = QStringLiteral("hot");
    QString priceDesc;
    QString goodTag;
    QString goodCate = QStringLiteral("all");
    QString goodPrice;
    QString goodModel;
    QString memberSign;
    QString hasTemplate;
    QString isOnSell;
    DropDownMenuModel sortMenu;
    DropDownMenuModel typeMenu;
    DropDownMenuModel priceMenu;
};

class GoodsAllLogic final : public PagingController<MarketGoods, GoodsAllState> {
    Q_OBJECT
public:
    // The update id the title and the filter bar follow.
    static inline const QString kFilters = QStringLiteral("filters");

    explicit GoodsAllLogic(QString type = {}, QString tag = {})
        : _type(std::move(type)), _tag(std::move(tag)) {}
    static QString tagOf(const RouteInfo& route);
    static QString tagFor(const RouteInfo& route) { return tagOf(route); }
    static std::unique_ptr<GoodsAllLogic> fromRoute(const RouteInfo& route);

    void onInit() override;
    void setSortCategory(const DropDownMenuModel& model, const QString& name);
    void setLabelCategory(const DropDownMenuModel& model, const QString& group, const QString& value,
                          const QString& mode);
    void setPriceCategory(const DropDownMenuModel& model, const QString& value);

    // "模版" chosen among the tags asks for template goods: the tag itself is no tag to filter by.
    // The tag it is registered under: the route's "type" and "keyword".
    const QString& tag() const { return _tag; }
    static QString withoutTemplateTag(const QString& tags);

protected:
    std::unique_ptr<GoodsAllState> getState() override;
    QCoro::Task<std::optional<PagingData<MarketGoods>>> loadData() override;

private:
    QCoro::Task<void> initData(QString type);
    void initDataLabelCategory();
    void restart();
    QString _type;
    QString _tag;
};

} // namespace kavri
