// Topic commands: lists, detail, following and blocking, the team, clock-in and sticker
// rewards, and the activities, goods and designs linked to a topic.
#include "kavri_app/models/apply_collaborator_plane_model.h"
#include "kavri_app/models/home_illustration_model.h"
#include "kavri_app/models/recommended_tag.h"
#include "kavri_app/models/signin_topic_model.h"
#include "kavri_app/models/topic_detail_model.h"
#include "kavri_app/models/topic_list_model.h"
#include "kavri_app/models/topic_manage_member_model.h"
#include "kavri_app/models/topic_stickers_model.h"
#include "kavri_app/service/api_service.h"

namespace kavri {

QCoro::Task<std::optional<PagingData<TopicListModel>>> ApiService::getTopicList(const PagingParams& paging) {
    return callPage<TopicListModel>(paging);
}

QCoro::Task<std::optional<QList<TopicListModel>>> ApiService::getMyFollowTopics() {
    CommandOptions o;
    o.version = 3;
    return call<QList<TopicListModel>>(QStringLiteral("MINEFOLLOWTOPICS"), {}, std::move(o));
}

QCoro::Task<std::optional<QList<TopicListModel>>> ApiService::mineManagerTopics() {
    return call<QList<TopicListModel>>(QStringLiteral("MINEMANAGERTOPICS"), {});
}

QCoro::Task<std::optional<QList<TopicListModel>>> ApiService::getRecommendTopics() {
    return call<QList<TopicListModel>>(QStringLiteral("RECOMMENDTOPICS"), {});
}

QCoro::Task<std::optional<QList<TopicListModel>>> ApiService::myUnFollowTalks() {
    return call<QList<TopicListModel>>(QStringLiteral("MYUNFOLLOWTALKS"), {});
}

QCoro::Task<std::optional<QList<RecommendedTag>>> ApiService::suggestionTopics() {
    return call<QList<RecommendedTag>>(QStringLiteral("SUGGESTIONTOPICS"), {});
}

QCoro::Task<std::optional<TopicDetailModel>> ApiService::getTopicDetail(const QString& id) {
    return call<TopicDetailModel>(QStringLiteral("TALKHEADER"), QVariantMap{{QStringLiteral("id"), id}});
}

QCoro::Task<std::optional<QVariant>> ApiService::doFollowTopic(const QString& tid) {
    return call<QVariant>(QStringLiteral("DOFOLLOWTIPIC"), QVariantMap{{QStringLiteral("tid"), tid}});
}

QCoro::Task<std::optional<QVariant>> ApiService::cancelFollowTopic(const QString& tid) {
    return call<QVariant>(QStringLiteral("CANCELFOLLOWTIPIC"), QVariantMap{{QStringLiteral("tid"), tid}});
}

QCoro::Task<std::optional<QVariant>> ApiService::doBlackTopic(const QString& tid) {
    return call<QVariant>(QStringLiteral("DOBLACKTIPIC"), QVariantMap{{QStringLiteral("tid"), tid}});
}

QCoro::Task<std::optional<QVariant>> ApiService::cancelBlackTopic(const QString& tid) {
    return call<QVariant>(QStringLiteral("CANCELBLACKTIPIC"), QVariantMap{{QStringLiteral("tid"), tid}});
}

QCoro::Task<std::optional<bool>> ApiService::saveTopic(const QVariantMap& fields) {
    return callFlag(QStringLiteral("SAVETIPIC"), fields);
}

QCoro::Task<std::optional<PagingData<HomeIllustrationModel>>>
ApiService::topicPortfolios(const PagingParams& paging) {
    return callPage<HomeIllustrationModel>(paging);
}

QCoro::Task<std::optional<bool>> ApiService::deleteTopicDynamic(const QString& tid, const QString& id) {
    return callFlag(QStringLiteral("DELETETIPICDYNAMIC"),
                    QVariantMap{{QStringLiteral("tid"), tid}, {QStringLiteral("id"), id}});
}

QCoro::Task<std::optional<TopicManageMemberModel>> ApiService::managerMember(const QString& id) {
    return call<TopicManageMemberModel>(QStringLiteral("MANAGERMEMBERS"),
                                        QVariantMap{{QStringLiteral("id"), id}});
}

QCoro::Task<std::optional<ApplyCollaboratorPlaneModel>>
ApiService::applyCollaboratorPlane(const QString& id) {
    return call<ApplyCollaboratorPlaneModel>(QStringLiteral("APPLYCOLLABORATORPLANE"),
                                             QVariantMap{{QStringLiteral("id"), id}});
}

QCoro::Task<std::optional<bool>> ApiService::applyCollaboratorSave(const QString& id, const QString& remark) {
    return callFlag(QStringLiteral("APPLYCOLLABORATORSAVE"),
                    QVariantMap{{QStringLiteral("id"), id}, {QStringLiteral("remark"), remark}});
}

QCoro::Task<std::optional<bool>> ApiService::manageAuditCollaborator(const QString& id, const QString& aid,
                                                                     const QString& state) {
    return callFlag(QStringLiteral("MANAGEAUDITCOLLABORATOR"), QVariantMap{{QStringLiteral("id"), id},
                                                                           {QStringLiteral("aid"), aid},
                                                                           {QStringLiteral("state"), state}});
}

QCoro::Task<std::optional<bool>> ApiService::manageAddCollaborator(const QString& id, const QString& uid) {
    return callFlag(QStringLiteral("MANAGERADDCOLLABORATOR"),
                    QVariantMap{{QStringLiteral("id"), id}, {QStringLiteral("uid"), uid}});
}

QCoro::Task<std::optional<bool>> ApiService::manageRemoveCollaborator(const QString& id, const QString& uid) {
    return callFlag(QStringLiteral("MANAGEREMOVECOLLABORATOR"),
                    QVariantMap{{QStringLiteral("id"), id}, {QStringLiteral("uid"), uid}});
}

QCoro::Task<std::optional<SignInTopicModel>> ApiService::signInTopic(const QString& tid) {
    return call<SignInTopicModel>(QStringLiteral("SIGNINTIPIC"), QVariantMap{{QStringLiteral("tid"), tid}});
}

QCoro::Task<std::optional<bool>> ApiService::doTagClockIn(const QString& tid) {
    return callFlag(QStringLiteral("DOTIPICSIGNIN"), QVariantMap{{QStringLiteral("tid"), tid}});
}

QCoro::Task<std::optional<bool>> ApiService::doTopicSignIn(const QString& tid, const QString& isSignIn) {
    return callFlag(QStringLiteral("SETTIPICSIGNIN"),
                    QVariantMap{{QStringLiteral("tid"), tid}, {QStringLiteral("isSignIn"), isSignIn}});
}

QCoro::Task<std::optional<PagingData<TopicStickersModel>>>
ApiService::topicStickers(const PagingParams& paging) {
    return callPage<TopicStickersModel>(paging);
}

QCoro::Task<std::optional<bool>> ApiService::saveTopicStickers(const QVariantMap& fields) {
    return callFlag(QStringLiteral("SAVETIPICSTICKERS"), fields);
}

QCoro::Task<std::optional<bool>> ApiService::receiveTopicSticker(const QString& tid, const QString& id) {
    return callFlag(QStringLiteral("RECEIVETIPICSTICKER"),
                    QVariantMap{{QStringLiteral("tid"), tid}, {QStringLiteral("id"), id}});
}

QCoro::Task<std::optional<bool>> ApiService::deleteTopicStickers(const QString& tid, const QString& id) {
    return callFlag(QStringLiteral("DELETETIPICSTICKERS"),
                    QVariantMap{{QStringLiteral("tid"), tid}, {QStringLiteral("id"), id}});
}

QCoro::Task<std::optional<bool>> ApiService::receiveSticker(const QString& id, const QString& channelId) {
    return callFlag(QStringLiteral("RECEIVESTICKER"),
                    QVariantMap{{QStringLiteral("id"), id},
                                {QStringLiteral("channel"), QStringLiteral("games")},
                                {QStringLiteral("channelId"), channelId}});
}

QCoro::Task<std::optional<bool>> ApiService::saveTopicGames(const QVariantMap& fields) {
    return callFlag(QStringLiteral("SAVETIPICGAMES"), fields);
}

QCoro::Task<std::optional<bool>> ApiService::deleteTopicGames(const QString& tid, const QString& id) {
    return callFlag(QStringLiteral("DELETETIPICGAMES"),
                    QVariantMap{{QStringLiteral("tid"), tid}, {QStringLiteral("id"), id}});
}

QCoro::Task<std::optional<bool>> ApiService::addTopicGoods(const QString& tid, const QString& gids) {
    return callFlag(QStringLiteral("ADDTIPICGOODS"),
                    QVariantMap{{QStringLiteral("tid"), tid}, {QStringLiteral("gids"), gids}});
}

QCoro::Task<std::optional<bool>> ApiService::topicAuthGoods(const QString& tid, const QString& ids,
                                                            const QString& tState) {
    return callFlag(QStringLiteral("TIPICAUTHGOODS"), QVariantMap{{QStringLiteral("tid"), tid},
                                                                  {QStringLiteral("ids"), ids},
                                                                  {QStringLiteral("tState"), tState}});
}

QCoro::Task<std::optional<bool>> ApiService::topicDeleteGoods(const QString& tid, const QString& gid) {
    return callFlag(QStringLiteral("TIPICDELETEGOODS"),
                    QVariantMap{{QStringLiteral("gid"), gid}, {QStringLiteral("tid"), tid}});
}

QCoro::Task<std::optional<bool>> ApiService::addTopicOCDesign(const QString& tid, const QString& gid) {
    return callFlag(QStringLiteral("ADDTIPICOCDESIGN"),
                    QVariantMap{{QStringLiteral("tid"), tid}, {QStringLiteral("gid"), gid}});
}

QCoro::Task<std::optional<bool>> ApiService::deleteTopicOCDesign(const QString& tid, const QString& id) {
    return callFlag(QStringLiteral("DELETETIPICOCDESIGN"),
                    QVariantMap{{QStringLiteral("tid"), tid}, {QStringLiteral("id"), id}});
}

QCoro::Task<std::optional<bool>> ApiService::setNotFollowRaffle(const QString& isNotFollowRaffle) {
    return callFlag(QStringLiteral("SETNOTFOLLOWRAFFLE"),
                    QVariantMap{{QStringLiteral("isNotFollowRaffle"), isNotFollowRaffle}});
}

QCoro::Task<std::optional<bool>> ApiService::setNotFollowGoods(const QString& isNotFollowGoods) {
    return callFlag(QStringLiteral("SETNOTFOLLOWGOODS"),
                    QVariantMap{{QStringLiteral("isNotFollowGoods"), isNotFollowGoods}});
}

} // namespace kavri
