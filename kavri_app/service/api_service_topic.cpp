// Topic commands: lists, detail, following and blocking, the team, clock-in and sticker
// rewards, and the activities, goods and designs linked to a topic.
#include "kavri_app/service/api_service_topic.h"
#include "kavri_app/models/apply_collaborator_plane_model.h"
#include "kavri_app/models/home_illustration_model.h"
#include "kavri_app/models/recommended_tag.h"
#include "kavri_app/models/signin_topic_model.h"
#include "kavri_app/models/topic_detail_model.h"
#include "kavri_app/models/topic_list_model.h"
#include "kavri_app/models/topic_manage_member_model.h"
#include "kavri_app/models/topic_stickers_model.h"

namespace kavri {

// No command is named here: paging is the sole input, so the caller's object decides what is
// requested while this method fixes the row type. Paging built for another list would have its
// rows read as TopicListModel.
QCoro::Task<std::optional<PagingData<TopicListModel>>> TopicApi::getTopicList(const PagingParams& paging) {
    return callPage<TopicListModel>(paging);
}

// Sends no parameters; the empty map is there so that the options can follow it. This is the one
// request in these topic commands that asks for a specific version, 3, so keep that when copying
// or merging the list methods.
QCoro::Task<std::optional<QList<TopicListModel>>> TopicApi::getMyFollowTopics() {
    return call<QList<TopicListModel>>(QStringLiteral("MINEFOLLOWTOPICS"), {}, CommandOptions::ofVersion(3));
}

// Same row type as getMyFollowTopics but with default options. The command string alone separates
// it from the two list methods that follow.
QCoro::Task<std::optional<QList<TopicListModel>>> TopicApi::mineManagerTopics() {
    return call<QList<TopicListModel>>(QStringLiteral("MINEMANAGERTOPICS"), {});
}

QCoro::Task<std::optional<QList<TopicListModel>>> TopicApi::getRecommendTopics() {
    return call<QList<TopicListModel>>(QStringLiteral("RECOMMENDTOPICS"), {});
}

QCoro::Task<std::optional<QList<TopicListModel>>> TopicApi::myUnFollowTalks() {
    return call<QList<TopicListModel>>(QStringLiteral("MYUNFOLLOWTALKS"), {});
}

// Yields RecommendedTag rows, not TopicListModel, so its result cannot be fed to code written for
// getRecommendTopics.
QCoro::Task<std::optional<QList<RecommendedTag>>> TopicApi::suggestionTopics() {
    return call<QList<RecommendedTag>>(QStringLiteral("SUGGESTIONTOPICS"), {});
}

// A plain function, not a coroutine: id is copied into the map before the function returns. Adding
// a co_await would make it a coroutine that keeps a reference to id, which dangles if the caller
// stores the task and the string is destroyed first. The argument goes under the key "id", while
// following and blocking use "tid".
QCoro::Task<std::optional<TopicDetailModel>> TopicApi::getTopicDetail(const QString& id) {
    return call<TopicDetailModel>(QStringLiteral("TALKHEADER"), QVariantMap{{QStringLiteral("id"), id}});
}

// What goes out is the command literal, not the method name, so renaming the method leaves the
// request unchanged while editing the literal changes it. The reply stays a QVariant for the
// caller to interpret.
QCoro::Task<std::optional<QVariant>> TopicApi::doFollowTopic(const QString& tid) {
    return call<QVariant>(QStringLiteral("DOFOLLOWTIPIC"), QVariantMap{{QStringLiteral("tid"), tid}});
}

QCoro::Task<std::optional<QVariant>> TopicApi::cancelFollowTopic(const QString& tid) {
    return call<QVariant>(QStringLiteral("CANCELFOLLOWTIPIC"), QVariantMap{{QStringLiteral("tid"), tid}});
}

// Blocking and following are separate commands with the same "tid" parameter. Nothing here cancels
// a follow when a topic is blocked, and no local state is updated.
QCoro::Task<std::optional<QVariant>> TopicApi::doBlackTopic(const QString& tid) {
    return call<QVariant>(QStringLiteral("DOBLACKTIPIC"), QVariantMap{{QStringLiteral("tid"), tid}});
}

QCoro::Task<std::optional<QVariant>> TopicApi::cancelBlackTopic(const QString& tid) {
    return call<QVariant>(QStringLiteral("CANCELBLACKTIPIC"), QVariantMap{{QStringLiteral("tid"), tid}});
}

// The map is forwarded as it stands: no key is added, renamed or checked, so the caller must
// supply each field, including any id that tells an edit from a new topic.
QCoro::Task<std::optional<bool>> TopicApi::saveTopic(const QVariantMap& fields) {
    return callFlag(QStringLiteral("SAVETIPIC"), fields);
}

// Rows are HomeIllustrationModel, the type that portfolioTops in PortfolioApi also returns, so a
// change to that model affects both.
QCoro::Task<std::optional<PagingData<HomeIllustrationModel>>>
TopicApi::topicPortfolios(const PagingParams& paging) {
    return callPage<HomeIllustrationModel>(paging);
}

// Needs two ids, the topic under "tid" and the entry under "id". Both are strings, so a swapped
// pair compiles and sends a request with the wrong meaning.
QCoro::Task<std::optional<bool>> TopicApi::deleteTopicDynamic(const QString& tid, const QString& id) {
    return callFlag(QStringLiteral("DELETETIPICDYNAMIC"),
                    QVariantMap{{QStringLiteral("tid"), tid}, {QStringLiteral("id"), id}});
}

QCoro::Task<std::optional<TopicManageMemberModel>> TopicApi::managerMember(const QString& id) {
    return call<TopicManageMemberModel>(QStringLiteral("MANAGERMEMBERS"),
                                        QVariantMap{{QStringLiteral("id"), id}});
}

// Reads a model for the given id, whereas applyCollaboratorSave sends the application with its
// remark. Both use the key "id", so the same value can be carried from one to the other.
QCoro::Task<std::optional<ApplyCollaboratorPlaneModel>> TopicApi::applyCollaboratorPlane(const QString& id) {
    return call<ApplyCollaboratorPlaneModel>(QStringLiteral("APPLYCOLLABORATORPLANE"),
                                             QVariantMap{{QStringLiteral("id"), id}});
}

QCoro::Task<std::optional<bool>> TopicApi::applyCollaboratorSave(const QString& id, const QString& remark) {
    return callFlag(QStringLiteral("APPLYCOLLABORATORSAVE"),
                    QVariantMap{{QStringLiteral("id"), id}, {QStringLiteral("remark"), remark}});
}

// Two ids are sent, "id" and "aid", plus the decision in "state". That state is a free string
// passed through unchecked, so the accepted values are up to the caller to know.
QCoro::Task<std::optional<bool>> TopicApi::manageAuditCollaborator(const QString& id, const QString& aid,
                                                                   const QString& state) {
    return callFlag(QStringLiteral("MANAGEAUDITCOLLABORATOR"), QVariantMap{{QStringLiteral("id"), id},
                                                                           {QStringLiteral("aid"), aid},
                                                                           {QStringLiteral("state"), state}});
}

// Adding and removing take the same pair, "id" and "uid", and differ just in the command, so a
// caller can undo an addition with the arguments it already has.
QCoro::Task<std::optional<bool>> TopicApi::manageAddCollaborator(const QString& id, const QString& uid) {
    return callFlag(QStringLiteral("MANAGERADDCOLLABORATOR"),
                    QVariantMap{{QStringLiteral("id"), id}, {QStringLiteral("uid"), uid}});
}

QCoro::Task<std::optional<bool>> TopicApi::manageRemoveCollaborator(const QString& id, const QString& uid) {
    return callFlag(QStringLiteral("MANAGEREMOVECOLLABORATOR"),
                    QVariantMap{{QStringLiteral("id"), id}, {QStringLiteral("uid"), uid}});
}

// Returns a whole SignInTopicModel, unlike the two flag methods below, so use this one when a page
// needs data to show.
QCoro::Task<std::optional<SignInTopicModel>> TopicApi::signInTopic(const QString& tid) {
    return call<SignInTopicModel>(QStringLiteral("SIGNINTIPIC"), QVariantMap{{QStringLiteral("tid"), tid}});
}

// The names cross over here: this method sends the DO command with the topic id alone, while
// doTopicSignIn sends the SET command with an extra isSignIn value. Check the command, not the
// method name, before choosing between them.
QCoro::Task<std::optional<bool>> TopicApi::doTagClockIn(const QString& tid) {
    return callFlag(QStringLiteral("DOTIPICSIGNIN"), QVariantMap{{QStringLiteral("tid"), tid}});
}

// isSignIn is text, not a bool, and is sent exactly as given; an empty string is still sent under
// its key.
QCoro::Task<std::optional<bool>> TopicApi::doTopicSignIn(const QString& tid, const QString& isSignIn) {
    return callFlag(QStringLiteral("SETTIPICSIGNIN"),
                    QVariantMap{{QStringLiteral("tid"), tid}, {QStringLiteral("isSignIn"), isSignIn}});
}

QCoro::Task<std::optional<PagingData<TopicStickersModel>>>
TopicApi::topicStickers(const PagingParams& paging) {
    return callPage<TopicStickersModel>(paging);
}

// Like saveTopic, passes the caller's map through untouched, so a topic id is sent just when the
// map already has one.
QCoro::Task<std::optional<bool>> TopicApi::saveTopicStickers(const QVariantMap& fields) {
    return callFlag(QStringLiteral("SAVETIPICSTICKERS"), fields);
}

// Identifies the sticker by topic and id together, whereas receiveSticker names a channel instead
// of a topic.
QCoro::Task<std::optional<bool>> TopicApi::receiveTopicSticker(const QString& tid, const QString& id) {
    return callFlag(QStringLiteral("RECEIVETIPICSTICKER"),
                    QVariantMap{{QStringLiteral("tid"), tid}, {QStringLiteral("id"), id}});
}

QCoro::Task<std::optional<bool>> TopicApi::deleteTopicStickers(const QString& tid, const QString& id) {
    return callFlag(QStringLiteral("DELETETIPICSTICKERS"),
                    QVariantMap{{QStringLiteral("tid"), tid}, {QStringLiteral("id"), id}});
}

// The channel is fixed to "games" and channelId says which one within it. With id "7" and
// channelId "42" the map holds id=7, channel=games, channelId=42. Another channel would need its
// own method or a new parameter.
QCoro::Task<std::optional<bool>> TopicApi::receiveSticker(const QString& id, const QString& channelId) {
    return callFlag(QStringLiteral("RECEIVESTICKER"),
                    QVariantMap{{QStringLiteral("id"), id},
                                {QStringLiteral("channel"), QStringLiteral("games")},
                                {QStringLiteral("channelId"), channelId}});
}

QCoro::Task<std::optional<bool>> TopicApi::saveTopicGames(const QVariantMap& fields) {
    return callFlag(QStringLiteral("SAVETIPICGAMES"), fields);
}

// Takes the topic and the linked entry separately, while saveTopicGames leaves both to the
// caller's map.
QCoro::Task<std::optional<bool>> TopicApi::deleteTopicGames(const QString& tid, const QString& id) {
    return callFlag(QStringLiteral("DELETETIPICGAMES"),
                    QVariantMap{{QStringLiteral("tid"), tid}, {QStringLiteral("id"), id}});
}

// Several goods go in one string under "gids". It is not split or checked here, so the caller
// builds the list in the form the server expects.
QCoro::Task<std::optional<bool>> TopicApi::addTopicGoods(const QString& tid, const QString& gids) {
    return callFlag(QStringLiteral("ADDTIPICGOODS"),
                    QVariantMap{{QStringLiteral("tid"), tid}, {QStringLiteral("gids"), gids}});
}

// The list key is "ids" here, not "gids" as in addTopicGoods, and the state key is "tState" with a
// capital S. Map keys are case sensitive, so the spelling matters.
QCoro::Task<std::optional<bool>> TopicApi::topicAuthGoods(const QString& tid, const QString& ids,
                                                          const QString& tState) {
    return callFlag(QStringLiteral("TIPICAUTHGOODS"), QVariantMap{{QStringLiteral("tid"), tid},
                                                                  {QStringLiteral("ids"), ids},
                                                                  {QStringLiteral("tState"), tState}});
}

// Removes by a single "gid". The pairs are written in another order than the parameters, which has
// no effect because QVariantMap sorts by key.
QCoro::Task<std::optional<bool>> TopicApi::topicDeleteGoods(const QString& tid, const QString& gid) {
    return callFlag(QStringLiteral("TIPICDELETEGOODS"),
                    QVariantMap{{QStringLiteral("gid"), gid}, {QStringLiteral("tid"), tid}});
}

QCoro::Task<std::optional<bool>> TopicApi::addTopicOCDesign(const QString& tid, const QString& gid) {
    return callFlag(QStringLiteral("ADDTIPICOCDESIGN"),
                    QVariantMap{{QStringLiteral("tid"), tid}, {QStringLiteral("gid"), gid}});
}

// Deletes by "id" where addTopicOCDesign adds by "gid". Both are plain strings, so the compiler
// will not notice if the value used for adding is reused here.
QCoro::Task<std::optional<bool>> TopicApi::deleteTopicOCDesign(const QString& tid, const QString& id) {
    return callFlag(QStringLiteral("DELETETIPICOCDESIGN"),
                    QVariantMap{{QStringLiteral("tid"), tid}, {QStringLiteral("id"), id}});
}

// No topic id is sent, so the request itself does not say which topic it concerns. The value is
// text and its sense is already negated by the name, so take care when binding it to a switch. The
// same applies to setNotFollowGoods.
QCoro::Task<std::optional<bool>> TopicApi::setNotFollowRaffle(const QString& isNotFollowRaffle) {
    return callFlag(QStringLiteral("SETNOTFOLLOWRAFFLE"),
                    QVariantMap{{QStringLiteral("isNotFollowRaffle"), isNotFollowRaffle}});
}

QCoro::Task<std::optional<bool>> TopicApi::setNotFollowGoods(const QString& isNotFollowGoods) {
    return callFlag(QStringLiteral("SETNOTFOLLOWGOODS"),
                    QVariantMap{{QStringLiteral("isNotFollowGoods"), isNotFollowGoods}});
}

} // namespace kavri
