/*
 * Lets pages query and change topics through one stateless interface over ApiCore. Reads return an
 * optional model, list or page, and most changes return an optional flag, each wrapped in a
 * QCoro::Task for the caller to co_await. Arguments go straight into the request without local
 * checks, so correct ids and values are the caller's duty. No result is cached in the class, so a
 * page that needs fresh data after a change has to ask for it again.
 */
#pragma once
// Server commands of topics (defined in api_service_topic.cpp). A page of this domain
// includes this header alone and reaches the service with topicApi().
#include "kavri_app/service/api_core.h"

namespace kavri {

// Forward declarations keep the model headers out of pages that merely pass tasks along. Reading a
// result's fields needs the complete type, so that code includes the matching model header.
struct ApplyCollaboratorPlaneModel;
struct HomeIllustrationModel;
struct RecommendedTag;
struct SignInTopicModel;
struct TopicDetailModel;
struct TopicListModel;
struct TopicManageMemberModel;
struct TopicStickersModel;

// ApiCore is a virtual base so that one service object can combine several domains over a single
// core.
class TopicApi : public virtual ApiCore {
public:
    QCoro::Task<std::optional<PagingData<TopicListModel>>> getTopicList(const PagingParams& paging);

    QCoro::Task<std::optional<QList<TopicListModel>>> getMyFollowTopics();

    QCoro::Task<std::optional<QList<TopicListModel>>> mineManagerTopics();

    QCoro::Task<std::optional<QList<TopicListModel>>> getRecommendTopics();

    QCoro::Task<std::optional<QList<TopicListModel>>> myUnFollowTalks();

    QCoro::Task<std::optional<QList<RecommendedTag>>> suggestionTopics();

    QCoro::Task<std::optional<TopicDetailModel>> getTopicDetail(const QString& id);

    // Follow, block and their cancels return a raw QVariant instead of a flag: test the optional
    // first, then the QVariant's content.
    QCoro::Task<std::optional<QVariant>> doFollowTopic(const QString& tid);

    QCoro::Task<std::optional<QVariant>> cancelFollowTopic(const QString& tid);

    QCoro::Task<std::optional<QVariant>> doBlackTopic(const QString& tid);

    QCoro::Task<std::optional<QVariant>> cancelBlackTopic(const QString& tid);

    // An optional with false inside counts as true in a condition, so dereference it or use
    // value_or(false) to get the answer itself.
    QCoro::Task<std::optional<bool>> saveTopic(const QVariantMap& fields);

    QCoro::Task<std::optional<PagingData<HomeIllustrationModel>>> topicPortfolios(const PagingParams& paging);

    QCoro::Task<std::optional<bool>> deleteTopicDynamic(const QString& tid, const QString& id);

    QCoro::Task<std::optional<TopicManageMemberModel>> managerMember(const QString& id);

    QCoro::Task<std::optional<ApplyCollaboratorPlaneModel>> applyCollaboratorPlane(const QString& id);

    QCoro::Task<std::optional<bool>> applyCollaboratorSave(const QString& id, const QString& remark);

    QCoro::Task<std::optional<bool>> manageAuditCollaborator(const QString& id, const QString& aid,
                                                             const QString& state);

    QCoro::Task<std::optional<bool>> manageAddCollaborator(const QString& id, const QString& uid);

    QCoro::Task<std::optional<bool>> manageRemoveCollaborator(const QString& id, const QString& uid);

    QCoro::Task<std::optional<SignInTopicModel>> signInTopic(const QString& tid);

    // Takes just the topic; doTopicSignIn below also takes a setting value, so the two are not
    // interchangeable.
    QCoro::Task<std::optional<bool>> doTagClockIn(const QString& tid);

    QCoro::Task<std::optional<bool>> doTopicSignIn(const QString& tid, const QString& isSignIn);

    QCoro::Task<std::optional<PagingData<TopicStickersModel>>> topicStickers(const PagingParams& paging);

    QCoro::Task<std::optional<bool>> saveTopicStickers(const QVariantMap& fields);

    QCoro::Task<std::optional<bool>> receiveTopicSticker(const QString& tid, const QString& id);

    QCoro::Task<std::optional<bool>> deleteTopicStickers(const QString& tid, const QString& id);

    QCoro::Task<std::optional<bool>> receiveSticker(const QString& id, const QString& channelId);

    QCoro::Task<std::optional<bool>> saveTopicGames(const QVariantMap& fields);

    QCoro::Task<std::optional<bool>> deleteTopicGames(const QString& tid, const QString& id);

    QCoro::Task<std::optional<bool>> addTopicGoods(const QString& tid, const QString& gids);

    // The last two strings are easy to swap: the list of ids comes before the state.
    QCoro::Task<std::optional<bool>> topicAuthGoods(const QString& tid, const QString& ids,
                                                    const QString& tState);

    QCoro::Task<std::optional<bool>> topicDeleteGoods(const QString& tid, const QString& gid);

    QCoro::Task<std::optional<bool>> addTopicOCDesign(const QString& tid, const QString& gid);

    QCoro::Task<std::optional<bool>> deleteTopicOCDesign(const QString& tid, const QString& id);

    QCoro::Task<std::optional<bool>> setNotFollowRaffle(const QString& isNotFollowRaffle);

    QCoro::Task<std::optional<bool>> setNotFollowGoods(const QString& isNotFollowGoods);
};

// The application's service, as this domain's commands.
TopicApi& topicApi();

} // namespace kavri
