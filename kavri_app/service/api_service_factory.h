#pragma once
// Server commands of factory catalogue (defined in api_service_factory.cpp). A page of this domain
// includes this header alone and reaches the service with factoryApi().
#include "kavri_app/service/api_core.h"

namespace kavri {

struct FactoryCategoryEntity;
struct FactoryHomeDataEntity;
struct FactoryProductsDetailsEntity;
struct WorkShopListModel;

class FactoryApi : public virtual ApiCore {
public:
    QCoro::Task<std::optional<FactoryHomeDataEntity>> getFactoryHomeData();

    QCoro::Task<std::optional<QList<FactoryCategoryEntity>>> getFactoryCateGory();

    QCoro::Task<std::optional<FactoryProductsDetailsEntity>> getFactoryProductsDetails(const QString& id);

    QCoro::Task<std::optional<PagingData<WorkShopListModel>>> getFactoryGoodsList(const PagingParams& paging);

    QCoro::Task<std::optional<PagingData<WorkShopListModel>>>
    getFavoriteByFactory(const PagingParams& paging);

    // A toggle: each call flips the favourite on the server; the answer goes to the caller as it came.
    QCoro::Task<std::optional<QVariant>> doFavoriteGoods(const QString& id);
};

// The application's service, as this domain's commands.
FactoryApi& factoryApi();

} // namespace kavri
