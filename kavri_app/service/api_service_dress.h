#pragma once
// Server commands of dress-up, cards and job titles (defined in api_service_dress.cpp). A page of this domain
// includes this header alone and reaches the service with dressApi().
#include "kavri_app/service/api_core.h"

namespace kavri {

struct DressCollectionDetailModel;
struct DressFrameModel;
struct DressHomeModel;
struct DressJobTitleModel;
struct DressMineKitModel;
struct DressMineOwnModel;
struct DressProductModel;
struct DressSkinCartsModel;
struct DressSkinDetailModel;
struct FrameModelItem;
struct MineSkinModel;
struct OrderCreateEntity;
struct PageMineCardsEntity;
struct PageMineGetCardsEntity;
struct PageMineShareCardsEntity;
struct PageMineUsedCardsEntity;

class DressApi : public virtual ApiCore {
public:
    QCoro::Task<std::optional<DressHomeModel>> skinIndex();

    QCoro::Task<std::optional<PagingData<DressProductModel>>> skinSearch(const PagingParams& paging);

    QCoro::Task<std::optional<QList<DressProductModel>>> skinRecom(const QString& cate);

    // The item page leaves with its own dialog on failure, so it hands its callback through.
    QCoro::Task<std::optional<DressSkinDetailModel>> skinDetail(const QString& sid, OnError onError = {});

    QCoro::Task<std::optional<DressSkinCartsModel>> skinCarts();

    QCoro::Task<std::optional<bool>> skinaddcart(const QString& sid, const QString& quantity);

    QCoro::Task<std::optional<bool>> skinModCart(const QString& sid, const QString& quantity);

    QCoro::Task<std::optional<bool>> skinDelCart(const QString& ids);

    QCoro::Task<std::optional<OrderCreateEntity>> skinCreateOrder(const QString& ids, const QString& payment);

    QCoro::Task<std::optional<MineSkinModel>> mineSkin();

    QCoro::Task<std::optional<QList<DressMineOwnModel>>> mineCateSkins(const QString& cate);

    // After a checkout the bought items are worn at once, without a kind ("cate" travels as null).
    QCoro::Task<std::optional<bool>> usedSkin(const QString& pid, const std::optional<QString>& cate);

    QCoro::Task<std::optional<QList<DressFrameModel>>> mineSidebars();

    QCoro::Task<std::optional<QList<FrameModelItem>>> mineKitSidebars(const QString& pid);

    QCoro::Task<std::optional<DressMineKitModel>> mineKits();

    QCoro::Task<std::optional<DressCollectionDetailModel>> kitDetail(const QString& kid);

    QCoro::Task<std::optional<bool>> saveKits(const QVariantList& kits);

    QCoro::Task<std::optional<bool>> saveTopKits(const QString& ids);

    // The four card lists are served whole: filters are not sent.
    QCoro::Task<std::optional<PagingData<PageMineCardsEntity>>> pageMineCards(const PagingParams& paging);

    QCoro::Task<std::optional<PagingData<PageMineGetCardsEntity>>>
    pageMineGetCards(const PagingParams& paging);

    QCoro::Task<std::optional<PagingData<PageMineShareCardsEntity>>>
    pageMineShareCards(const PagingParams& paging);

    QCoro::Task<std::optional<PagingData<PageMineUsedCardsEntity>>>
    pageMineUsedCards(const PagingParams& paging);

    QCoro::Task<std::optional<bool>> usedCards(const QVariantMap& params);

    QCoro::Task<std::optional<bool>> shareCards(const QString& memberId, const QString& cardIds);

    QCoro::Task<std::optional<QList<DressJobTitleModel>>> jobTitleSetting();

    QCoro::Task<std::optional<QList<DressJobTitleModel>>> jobTitleRemaining();

    QCoro::Task<std::optional<bool>> saveJobTitle(const QString& jid);

    QCoro::Task<std::optional<bool>> receiveJobTitle(const QString& jid);
};

// The application's service, as this domain's commands.
DressApi& dressApi();

} // namespace kavri
