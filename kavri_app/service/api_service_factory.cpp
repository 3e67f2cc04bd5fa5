// Factory catalogue commands.
#include "kavri_app/service/api_service_factory.h"

#include "kavri_app/models/factory_category_entity.h"
#include "kavri_app/models/factory_home_data_entity.h"
#include "kavri_app/models/factory_products_details_entity.h"
#include "kavri_app/models/workshop_list_model.h"

namespace kavri {

// Maps the factory catalogue's actions to server commands through the ApiCore helpers and keeps no
// state between calls. Single answers are read into a model, and the two lists rely on the paging
// object they are given.
QCoro::Task<std::optional<FactoryHomeDataEntity>> FactoryApi::getFactoryHomeData() {
    return call<FactoryHomeDataEntity>(QStringLiteral("WKSHOME"));
}

QCoro::Task<std::optional<QList<FactoryCategoryEntity>>> FactoryApi::getFactoryCateGory() {
    return call<QList<FactoryCategoryEntity>>(QStringLiteral("GETWSCATE"));
}

QCoro::Task<std::optional<FactoryProductsDetailsEntity>>
FactoryApi::getFactoryProductsDetails(const QString& id) {
    return call<FactoryProductsDetailsEntity>(QStringLiteral("WKSDETAIL"), {{QStringLiteral("id"), id}});
}

QCoro::Task<std::optional<PagingData<WorkShopListModel>>>
FactoryApi::getFactoryGoodsList(const PagingParams& paging) {
    return callPage<WorkShopListModel>(paging);
}

// The body equals that of getFactoryGoodsList, so the paging object built by the caller decides
// which list comes back.
QCoro::Task<std::optional<PagingData<WorkShopListModel>>>
FactoryApi::getFavoriteByFactory(const PagingParams& paging) {
    return callPage<WorkShopListModel>(paging);
}

// Since each call flips the state, sending it twice undoes the first; do not repeat it
// automatically after a failure.
QCoro::Task<std::optional<QVariant>> FactoryApi::doFavoriteGoods(const QString& id) {
    return call<QVariant>(QStringLiteral("MBPRODUCTSWISH2"), {{QStringLiteral("id"), id}});
}

} // namespace kavri
