#pragma once
// Server commands of original characters (defined in api_service_oc.cpp). A page of this domain
// includes this header alone and reaches the service with ocApi().
#include "kavri_app/service/api_core.h"

namespace kavri {

struct Character;
struct ManageOcDesignModel;
struct OcAllReplyModel;
struct OcAskModel;
struct OcDesignCateModel;
struct OcDesignDetailModel;
struct OcDesignEditInfo;
struct OcFriendModel;
struct OcReplyModel;
struct OcRewardRecordModel;
struct OcRewardWallModel;
struct OcStoryDetailModel;
struct OcStoryModel;
struct OrderCreateEntity;
struct OwnerOcModel;
struct RewardBoardTopModel;
struct RewardBoardTopsModel;
struct RewardModel;
struct RewardPanelModel;
struct RewardRecordModel;

class OcApi : public virtual ApiCore {
public:
    QCoro::Task<std::optional<OcDesignCateModel>> ocDesignCate(const QString& ocid);

    QCoro::Task<std::optional<OwnerOcModel>> ownerOC(const QString& uid);

    // The caller's record is the whole parameter object: nothing is added, not even "platform".
    QCoro::Task<std::optional<bool>> saveOC(const QVariantMap& params);

    QCoro::Task<std::optional<bool>> removeOC(const QString& ocid);

    QCoro::Task<std::optional<bool>> hideOC(const QString& ocid, const QString& isHide);

    QCoro::Task<std::optional<bool>> topOC(const QString& ocid, const QString& isTop);

    QCoro::Task<std::optional<bool>> ocAddPortfolios(const QString& ocid, const QString& proids);

    QCoro::Task<std::optional<bool>> ocRemovePortfolios(const QString& ocid, const QString& proids);

    QCoro::Task<std::optional<PagingData<Character>>> searchOC(const PagingParams& paging);

    // The periods are "week", "monthly" and "total"; the reward wall's are "daily", "monthly", "total".
    QCoro::Task<std::optional<QList<OcFriendModel>>>
    ocFriends(const QString& ocid, const QString& topType = QStringLiteral("week"));

    QCoro::Task<std::optional<OcRewardWallModel>>
    ocRewardWall(const QString& ocid, const QString& topType = QStringLiteral("daily"));

    QCoro::Task<std::optional<QList<RewardBoardTopsModel>>> rewardBoardTops(const QString& topType,
                                                                            const QString& date);

    QCoro::Task<std::optional<QList<RewardBoardTopModel>>> mineOCBoardTops(const QString& topType,
                                                                           const QString& date);

    QCoro::Task<std::optional<QList<RewardBoardTopModel>>> mineFollowOCBoardTops(const QString& topType,
                                                                                 const QString& date);

    QCoro::Task<std::optional<PagingData<OcAskModel>>> pageOCAsks(const PagingParams& paging);

    QCoro::Task<std::optional<OcAskModel>> getAsksDetail(const QString& askId);

    QCoro::Task<std::optional<bool>> saveOCAsk(const QString& ocid, const QString& contents);

    QCoro::Task<std::optional<bool>> ocAsksDelete(const QString& askId);

    QCoro::Task<std::optional<PagingData<OcReplyModel>>> ocReply(const PagingParams& paging);

    QCoro::Task<std::optional<PagingData<OcAllReplyModel>>> ocAllReplies(const PagingParams& paging);

    QCoro::Task<std::optional<bool>> addOCReply(const QVariantMap& params);

    QCoro::Task<std::optional<bool>> ocReplyDelete(const QString& replyId);

    QCoro::Task<std::optional<bool>> ocReplyLiked(const QString& replyId);

    QCoro::Task<std::optional<PagingData<OcStoryModel>>> ocTagsStoryWall(const PagingParams& paging);

    QCoro::Task<std::optional<OcStoryDetailModel>> ocStoryDetail(const QString& id);

    QCoro::Task<std::optional<bool>> saveOCStory(const QVariantMap& params);

    QCoro::Task<std::optional<bool>> ocStoryDelete(const QString& ids);

    // A toggle; callers flip their own like state and ignore the answer.
    QCoro::Task<std::optional<QVariant>> ocStoryLike(const QString& id);

    QCoro::Task<std::optional<PagingData<ManageOcDesignModel>>> manageOcDesign(const PagingParams& paging);

    QCoro::Task<std::optional<OcDesignDetailModel>> ocDesignDetail(const QString& gid);

    QCoro::Task<std::optional<OcDesignEditInfo>> ocDesignEditInfo(const QString& gid);

    QCoro::Task<std::optional<bool>> saveOCDesign(const QVariantMap& params);

    QCoro::Task<std::optional<OrderCreateEntity>> ocDesignCreateOrder(const QString& gid,
                                                                      const QString& payment);

    QCoro::Task<std::optional<RewardPanelModel>> rewardPanel(const QString& ocid);

    QCoro::Task<std::optional<RewardModel>> doReward(const QString& gid, const QString& ocid);

    // Buys gifts ("wxpay", "alipay", "kvpay") or takes the free daily ticket with "vip". An absent
    // goods id travels as the empty text and an absent quantity as "1".
    QCoro::Task<std::optional<OrderCreateEntity>>
    rewardCreateOrder(const std::optional<QString>& gid, const QString& payment,
                      const std::optional<QString>& quantity = std::nullopt);

    QCoro::Task<std::optional<PagingData<RewardRecordModel>>> pageRewardLogs(const PagingParams& paging);

    QCoro::Task<std::optional<PagingData<OcRewardRecordModel>>> ocRewardLogs(const PagingParams& paging);

    QCoro::Task<std::optional<bool>> deleteRewardLogs(const QString& ids);
};

// The application's service, as this domain's commands.
OcApi& ocApi();

} // namespace kavri
