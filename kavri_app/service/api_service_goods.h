#pragma once
// Server commands of marketplace goods (defined in api_service_goods.cpp). A page of this domain
// includes this header alone and reaches the service with goodsApi().
#include "kavri_app/service/api_core.h"

namespace kavri {

struct ChowkCheckoutInfoEntity;
struct ChowkDetailEntity;
struct DesignSellByMemberModel;
struct GoodsModifyEntity;
struct GoodsReviewListModel;
struct KeywordEntity;
struct MarketGoods;
struct MarketShowGood;
struct SellLastEntity;

class GoodsApi : public virtual ApiCore {
public:
    // The new-goods notice flag as text ("1", "0"); "0" whenever the answer has none or the
    // call failed.
    QCoro::Task<QString> getNewNotice();

    // The three category tag groups; an empty list when the call failed or the answer holds
    // fewer than three groups.
    QCoro::Task<QList<QStringList>> getCateTags();

    // Schedules the sale of a reviewed goods item at `releaseAt` (whole seconds since the epoch).
    QCoro::Task<std::optional<bool>> setTimingGoods(const QString& id, const QDateTime& releaseAt);

    QCoro::Task<std::optional<PagingData<MarketGoods>>> getAllGoods(const PagingParams& paging);

    QCoro::Task<std::optional<PagingData<MarketGoods>>> mbShopProductsList(const PagingParams& paging);

    QCoro::Task<std::optional<QList<MarketGoods>>> getSellGoods();

    QCoro::Task<std::optional<MarketShowGood>> twoRowGoods(const QString& isOnSell);

    QCoro::Task<std::optional<QList<KeywordEntity>>> hotShopKeyWords();

    QCoro::Task<std::optional<ChowkDetailEntity>> chowkDetail(const QString& id, OnError onError = {});

    QCoro::Task<std::optional<SellLastEntity>> getGoodsSell(const QString& id);

    QCoro::Task<std::optional<DesignSellByMemberModel>> designSellByMember(const QString& gid);

    QCoro::Task<std::optional<PagingData<GoodsReviewListModel>>> getGoodsReviews(const PagingParams& paging);

    QCoro::Task<std::optional<ChowkCheckoutInfoEntity>> getChowkCheckoutInfo(const QString& id);

    QCoro::Task<std::optional<MarketGoods>> goodsInfoByColumn(const QString& id);

    QCoro::Task<std::optional<bool>> doLikeGoods(const QString& id);

    QCoro::Task<std::optional<bool>> restockNotice(const QString& gid);

    QCoro::Task<std::optional<bool>> shareGoodsDynamic(const QString& id);

    QCoro::Task<std::optional<bool>> topMeGoods(const QString& id);

    QCoro::Task<std::optional<bool>> hideGoodsDynamic();

    QCoro::Task<std::optional<bool>> publishGoods(const QVariantMap& fields);

    QCoro::Task<std::optional<bool>> saveQuickGoods(const QVariantMap& fields);

    QCoro::Task<std::optional<GoodsModifyEntity>> goodsModifyInfo(const QString& id);

    QCoro::Task<std::optional<bool>> doSellGoods(const QString& id, const QString& pubmod);

    QCoro::Task<std::optional<bool>> cancelUpSell(const QString& id);

    QCoro::Task<std::optional<bool>> pubGoods(const QString& id);

    QCoro::Task<std::optional<bool>> doDownGoods(const QString& id);

    QCoro::Task<std::optional<bool>> doDeleteGoods(const QString& id);
};

// The application's service, as this domain's commands.
GoodsApi& goodsApi();

} // namespace kavri
