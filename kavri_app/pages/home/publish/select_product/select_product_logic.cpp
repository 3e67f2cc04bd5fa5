/*
 * Keeps the one goods item chosen on the page while the member's goods are loaded page by page.
 * The pair of id and name starts from the route, is changed by taps and is joined into one text
 * when the page answers.
 */
#include "kavri_app/pages/home/publish/select_product/select_product_logic.h"

#include "kavri_app/framework/core/errors.h"
#include "kavri_app/service/api_service_goods.h"
#include "kavri_app/utils/value_util.h"

#include <QPointer>

namespace kavri {

SelectProductLogic::SelectProductLogic(const RouteInfo& route)
    : _id(route.parameters.value(QStringLiteral("id"))),
      _name(route.parameters.value(QStringLiteral("name"))) {}

void SelectProductLogic::onInit() {
    PagingController::onInit();
    spawn(refreshData());
}

PagingParams SelectProductLogic::paramsFor(qint64 page) {
    QVariantMap filters;
    filters.insert(QStringLiteral("state"), 2);
    return PagingParams::create(QStringLiteral("MBSHOPPRODUCTSLIST"), page, filters);
}

// With "7" chosen, a tap on goods "7" clears the pair and the answer becomes ","; a tap on "9"
// titled "Cup" replaces it and gives "9,Cup".
void SelectProductLogic::tapGoods(const MarketGoods& goods) {
    const QString id = ValueUtil::orEmpty(goods.id);
    if (id == _id)
        updateSelect(QString(), QString());
    else
        updateSelect(id, ValueUtil::orEmpty(goods.Title));
}

void SelectProductLogic::updateSelect(const QString& id, const QString& name) {
    _id = id;
    _name = name;
    partialRefresh();
    update({QStringLiteral("choice")});
}

QString SelectProductLogic::answer() const {
    // The id stands first because a title may itself contain commas; a reader should split at the
    // first comma only.
    return _id + QStringLiteral(",") + _name;
}

std::unique_ptr<SelectProductState> SelectProductLogic::getState() {
    return std::make_unique<SelectProductState>();
}

QCoro::Task<std::optional<PagingData<MarketGoods>>> SelectProductLogic::loadData() {
    const QPointer<SelectProductLogic> self(this);
    std::optional<PagingData<MarketGoods>> page =
        co_await goodsApi().mbShopProductsList(paramsFor(pagingState().pageIndex));
    // The flag is dropped after a failed load too; the result goes to the caller even if the logic
    // is gone.
    if (self)
        self->pagingState().isFirstLoad = false;
    co_return page;
}

} // namespace kavri

#include "moc_select_product_logic.cpp"
