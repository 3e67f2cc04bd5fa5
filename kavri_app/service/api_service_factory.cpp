// Factory catalogue commands.
#include "kavri_app/service/api_service.h"

#include "kavri_app/models/factory_category_entity.h"
#include "kavri_app/models/factory_home_data_entity.h"
#include "kavri_app/models/factory_products_details_entity.h"
#include "kavri_app/models/workshop_list_model.h"

namespace kavri {

QCoro::Task<std::optional<FactoryHomeDataEntity>> ApiService::getFactoryHomeData() {
    return call<FactoryHomeDataEntity>(QStringLiteral("WKSHOME"));
}

QCoro::Task<std::optional<QList<FactoryCategoryEntity>>> ApiService::getFactoryCateGory() {
    return call<QList<FactoryCategoryEntity>>(QStringLiteral("GETWSCATE"));
}

QCoro::Task<std::optional<FactoryProductsDetailsEntity>>
ApiService::getFactoryProductsDetails(const QString& id) {
    return call<FactoryProductsDetailsEntity>(QStringLiteral("WKSDETAIL"), {{QStringLiteral("id"), id}});
}

QCoro::Task<std::optional<PagingData<WorkShopListModel>>>
ApiService::getFactoryGoodsList(const PagingParams& paging) {
    return callPage<WorkShopListModel>(paging);
}

QCoro::Task<std::optional<PagingData<WorkShopListModel>>>
ApiService::getFavoriteByFactory(const PagingParams& paging) {
    return callPage<WorkShopListModel>(paging);
}

QCoro::Task<std::optional<QVariant>> ApiService::doFavoriteGoods(const QString& id) {
    return call<QVariant>(QStringLiteral("MBPRODUCTSWISH2"), {{QStringLiteral("id"), id}});
}

} // namespace kavri
