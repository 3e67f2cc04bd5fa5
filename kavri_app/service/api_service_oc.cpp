// Original characters commands.
#include "kavri_app/service/api_service_oc.h"

#include "kavri_app/models/manage_oc_design_model.h"
#include "kavri_app/models/oc_all_reply_model.h"
#include "kavri_app/models/oc_ask_model.h"
#include "kavri_app/models/oc_design_cate_model.h"
#include "kavri_app/models/oc_design_detail_model.h"
#include "kavri_app/models/oc_design_edit_info.h"
#include "kavri_app/models/oc_friend_model.h"
#include "kavri_app/models/oc_reply_model.h"
#include "kavri_app/models/oc_reward_record_model.h"
#include "kavri_app/models/oc_reward_wall_model.h"
#include "kavri_app/models/oc_story_detail_model.h"
#include "kavri_app/models/oc_story_model.h"
#include "kavri_app/models/order_create_entity.h"
#include "kavri_app/models/owner_oc_model.h"
#include "kavri_app/models/reward_board_top_model.h"
#include "kavri_app/models/reward_board_tops_model.h"
#include "kavri_app/models/reward_model.h"
#include "kavri_app/models/reward_panel_model.h"
#include "kavri_app/models/reward_record_model.h"

namespace kavri {

// The command ends in S although the method name does not; the text sent is the command, so the
// two should not be aligned.
QCoro::Task<std::optional<OcDesignCateModel>> OcApi::ocDesignCate(const QString& ocid) {
    return call<OcDesignCateModel>(QStringLiteral("OCDESIGNCATES"), {{QStringLiteral("ocid"), ocid}});
}

// The key is "Uid" with a capital, unlike the lower-case "ocid" used by the neighbouring commands,
// and must keep that case.
QCoro::Task<std::optional<OwnerOcModel>> OcApi::ownerOC(const QString& uid) {
    return call<OwnerOcModel>(QStringLiteral("OWNEROC"), {{QStringLiteral("Uid"), uid}});
}

// Because the map travels bare, the caller has to fill in everything the command needs.
// saveOCStory has the same version number but is not bare, so the two option calls are not
// interchangeable.
QCoro::Task<std::optional<bool>> OcApi::saveOC(const QVariantMap& params) {
    return callFlag(QStringLiteral("SAVEOC"), params, CommandOptions::bare(3));
}

QCoro::Task<std::optional<bool>> OcApi::removeOC(const QString& ocid) {
    return callFlag(QStringLiteral("REMOVEOC"), {{QStringLiteral("ocid"), ocid}});
}

// The wanted state is an argument and is sent as text, so repeating a call asks for the same state
// again. topOC works the same way, whereas ocStoryLike flips the state on every call.
QCoro::Task<std::optional<bool>> OcApi::hideOC(const QString& ocid, const QString& isHide) {
    return callFlag(QStringLiteral("HIDEOC"),
                    {{QStringLiteral("ocid"), ocid}, {QStringLiteral("isHide"), isHide}});
}

QCoro::Task<std::optional<bool>> OcApi::topOC(const QString& ocid, const QString& isTop) {
    return callFlag(QStringLiteral("TOPOC"),
                    {{QStringLiteral("ocid"), ocid}, {QStringLiteral("isTop"), isTop}});
}

// All the ids travel in one text. Nothing here splits, joins or checks it, so the caller must
// build it in the form the command expects.
QCoro::Task<std::optional<bool>> OcApi::ocAddPortfolios(const QString& ocid, const QString& proids) {
    return callFlag(QStringLiteral("OCADDPORTFOLIOS"),
                    {{QStringLiteral("ocid"), ocid}, {QStringLiteral("proids"), proids}});
}

// The counterpart of ocAddPortfolios: the parameters are identical and only the command decides
// between adding and removing.
QCoro::Task<std::optional<bool>> OcApi::ocRemovePortfolios(const QString& ocid, const QString& proids) {
    return callFlag(QStringLiteral("OCREMOVEPORTFOLIOS"),
                    {{QStringLiteral("ocid"), ocid}, {QStringLiteral("proids"), proids}});
}

// The paging object must already carry the command, as with every paged method of this class; the
// method itself fixes only the type of the rows.
QCoro::Task<std::optional<PagingData<Character>>> OcApi::searchOC(const PagingParams& paging) {
    return callPage<Character>(paging);
}

// The default period in the declaration covers only an omitted argument. An empty topType passed
// on purpose is sent as an empty text.
QCoro::Task<std::optional<QList<OcFriendModel>>> OcApi::ocFriends(const QString& ocid,
                                                                  const QString& topType) {
    return call<QList<OcFriendModel>>(QStringLiteral("OCFRIENDS"),
                                      {{QStringLiteral("ocid"), ocid}, {QStringLiteral("topType"), topType}});
}

// Called without a period, this asks for "daily" while ocFriends asks for "week", so code that
// shows both for the same span has to pass topType explicitly.
QCoro::Task<std::optional<OcRewardWallModel>> OcApi::ocRewardWall(const QString& ocid,
                                                                  const QString& topType) {
    return call<OcRewardWallModel>(QStringLiteral("OCREWARDWALL"),
                                   {{QStringLiteral("ocid"), ocid}, {QStringLiteral("topType"), topType}});
}

// The rows are RewardBoardTopsModel, one letter away from the RewardBoardTopModel of the next two
// methods. The date is sent as given, so its format is the caller's responsibility.
QCoro::Task<std::optional<QList<RewardBoardTopsModel>>> OcApi::rewardBoardTops(const QString& topType,
                                                                               const QString& date) {
    return call<QList<RewardBoardTopsModel>>(
        QStringLiteral("REWARDBOARDTOPS"),
        {{QStringLiteral("topType"), topType}, {QStringLiteral("date"), date}});
}

// Shares parameters and row type with mineFollowOCBoardTops; only the command separates the two
// boards, so one view can show either result.
QCoro::Task<std::optional<QList<RewardBoardTopModel>>> OcApi::mineOCBoardTops(const QString& topType,
                                                                              const QString& date) {
    return call<QList<RewardBoardTopModel>>(
        QStringLiteral("MINEOCBOARDTOPS"),
        {{QStringLiteral("topType"), topType}, {QStringLiteral("date"), date}});
}

QCoro::Task<std::optional<QList<RewardBoardTopModel>>> OcApi::mineFollowOCBoardTops(const QString& topType,
                                                                                    const QString& date) {
    return call<QList<RewardBoardTopModel>>(
        QStringLiteral("MINEFOLLOWOCBOARDTOPS"),
        {{QStringLiteral("topType"), topType}, {QStringLiteral("date"), date}});
}

QCoro::Task<std::optional<PagingData<OcAskModel>>> OcApi::pageOCAsks(const PagingParams& paging) {
    return callPage<OcAskModel>(paging);
}

// Gives a single record of the same type that pageOCAsks lists, so code that shows a row can also
// show the detail.
QCoro::Task<std::optional<OcAskModel>> OcApi::getAsksDetail(const QString& askId) {
    return call<OcAskModel>(QStringLiteral("GETASKSDETAIL"), {{QStringLiteral("askId"), askId}});
}

// Sends the character's id and no ask id, so it cannot address an existing ask. ocAsksDelete and
// getAsksDetail are the ones that take askId.
QCoro::Task<std::optional<bool>> OcApi::saveOCAsk(const QString& ocid, const QString& contents) {
    return callFlag(QStringLiteral("SAVEOCASKS"),
                    {{QStringLiteral("ocid"), ocid}, {QStringLiteral("contents"), contents}});
}

QCoro::Task<std::optional<bool>> OcApi::ocAsksDelete(const QString& askId) {
    return callFlag(QStringLiteral("OCASKSDELETE"), {{QStringLiteral("askId"), askId}});
}

// The caller's command and the row type fixed here must belong together. Paging meant for
// ocAllReplies would compile here too, but its rows would be read as OcReplyModel.
QCoro::Task<std::optional<PagingData<OcReplyModel>>> OcApi::ocReply(const PagingParams& paging) {
    return callPage<OcReplyModel>(paging);
}

QCoro::Task<std::optional<PagingData<OcAllReplyModel>>> OcApi::ocAllReplies(const PagingParams& paging) {
    return callPage<OcAllReplyModel>(paging);
}

// The map goes out with the ordinary options, not bare as in saveOC, and its keys are not checked
// here.
QCoro::Task<std::optional<bool>> OcApi::addOCReply(const QVariantMap& params) {
    return callFlag(QStringLiteral("ADDOCREPLYS"), params);
}

// The command has REPLYS in it while the one for ocReplyLiked has REPLY. Each text must stay as it
// is spelled.
QCoro::Task<std::optional<bool>> OcApi::ocReplyDelete(const QString& replyId) {
    return callFlag(QStringLiteral("OCREPLYSDELETE"), {{QStringLiteral("replyId"), replyId}});
}

QCoro::Task<std::optional<bool>> OcApi::ocReplyLiked(const QString& replyId) {
    return callFlag(QStringLiteral("OCREPLYLIKED"), {{QStringLiteral("replyId"), replyId}});
}

QCoro::Task<std::optional<PagingData<OcStoryModel>>> OcApi::ocTagsStoryWall(const PagingParams& paging) {
    return callPage<OcStoryModel>(paging);
}

// The story is addressed by "id", not by the "ocid" of the character it belongs to.
QCoro::Task<std::optional<OcStoryDetailModel>> OcApi::ocStoryDetail(const QString& id) {
    return call<OcStoryDetailModel>(QStringLiteral("OCSTORYDETAIL"), {{QStringLiteral("id"), id}});
}

QCoro::Task<std::optional<bool>> OcApi::saveOCStory(const QVariantMap& params) {
    return callFlag(QStringLiteral("SAVEOCSTORY"), params, CommandOptions::ofVersion(3));
}

// Takes "ids" as one text, while ocStoryLike and ocStoryDetail take a single "id"; the key names
// differ accordingly.
QCoro::Task<std::optional<bool>> OcApi::ocStoryDelete(const QString& ids) {
    return callFlag(QStringLiteral("OCSTORYDELETE"), {{QStringLiteral("ids"), ids}});
}

// The answer stays an untyped QVariant since no model is read from it. As each call flips the
// state, repeating a call after an unclear result may undo the like.
QCoro::Task<std::optional<QVariant>> OcApi::ocStoryLike(const QString& id) {
    return call<QVariant>(QStringLiteral("OCSTORYLIKE"), {{QStringLiteral("id"), id}});
}

QCoro::Task<std::optional<PagingData<ManageOcDesignModel>>>
OcApi::manageOcDesign(const PagingParams& paging) {
    return callPage<ManageOcDesignModel>(paging);
}

// Shares its gid parameter with ocDesignEditInfo, but the commands and models differ, so one
// result cannot stand in for the other.
QCoro::Task<std::optional<OcDesignDetailModel>> OcApi::ocDesignDetail(const QString& gid) {
    return call<OcDesignDetailModel>(QStringLiteral("OCDESIGNDETAIL"), {{QStringLiteral("gid"), gid}});
}

QCoro::Task<std::optional<OcDesignEditInfo>> OcApi::ocDesignEditInfo(const QString& gid) {
    return call<OcDesignEditInfo>(QStringLiteral("OCDESIGNEDITINFO"), {{QStringLiteral("gid"), gid}});
}

QCoro::Task<std::optional<bool>> OcApi::saveOCDesign(const QVariantMap& params) {
    return callFlag(QStringLiteral("SAVEOCDESIGN"), params);
}

// Both arguments are required here, in contrast to rewardCreateOrder, which fills in defaults. No
// quantity is sent.
QCoro::Task<std::optional<OrderCreateEntity>> OcApi::ocDesignCreateOrder(const QString& gid,
                                                                         const QString& payment) {
    return call<OrderCreateEntity>(QStringLiteral("OCDESIGNCREATEORDER"),
                                   {{QStringLiteral("gid"), gid}, {QStringLiteral("payment"), payment}});
}

QCoro::Task<std::optional<RewardPanelModel>> OcApi::rewardPanel(const QString& ocid) {
    return call<RewardPanelModel>(QStringLiteral("REWARDPANEL"), {{QStringLiteral("ocid"), ocid}});
}

// Both ids are plain texts, so swapped arguments would compile. The goods id comes first here,
// while most methods of this class that take an ocid put it first.
QCoro::Task<std::optional<RewardModel>> OcApi::doReward(const QString& gid, const QString& ocid) {
    return call<RewardModel>(QStringLiteral("DOREWARD"),
                             {{QStringLiteral("gid"), gid}, {QStringLiteral("ocid"), ocid}});
}

// The rows are RewardRecordModel; ocRewardLogs below reads OcRewardRecordModel. The command in
// paging has to match the method chosen.
QCoro::Task<std::optional<PagingData<RewardRecordModel>>> OcApi::pageRewardLogs(const PagingParams& paging) {
    return callPage<RewardRecordModel>(paging);
}

QCoro::Task<std::optional<PagingData<OcRewardRecordModel>>> OcApi::ocRewardLogs(const PagingParams& paging) {
    return callPage<OcRewardRecordModel>(paging);
}

QCoro::Task<std::optional<bool>> OcApi::deleteRewardLogs(const QString& ids) {
    return callFlag(QStringLiteral("DELETEREWARDLOGS"), {{QStringLiteral("ids"), ids}});
}

// All three keys are present in every request. With no goods id, payment "vip" and no quantity,
// the map holds gid "", quantity "1" and payment "vip"; a quantity of "3" is sent as "3".
QCoro::Task<std::optional<OrderCreateEntity>>
OcApi::rewardCreateOrder(const std::optional<QString>& gid, const QString& payment,
                         const std::optional<QString>& quantity) {
    // value_or replaces only an absent optional. A quantity that is present but empty is sent as
    // the empty text and does not become "1".
    return call<OrderCreateEntity>(QStringLiteral("REWARDCREATEORDER"),
                                   {{QStringLiteral("gid"), gid.value_or(QString(QStringLiteral("")))},
                                    {QStringLiteral("quantity"), quantity.value_or(QStringLiteral("1"))},
                                    {QStringLiteral("payment"), payment}});
}

} // namespace kavri
