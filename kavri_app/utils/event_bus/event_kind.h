#pragma once
// What an app event is about and what happened to it, as one name. Events never leave the
// process, so they need no text: a misspelt kind does not build, and a listener can switch on
// the kinds it knows. A new kind joins its subject's line; its name is the subject and then what
// happened ("dynamic" that was liked: dynamicLike).
#include <QObject>
#include <QString>

namespace kavri::events {
Q_NAMESPACE

// clang-format off
enum class EventKind {
    // Posts. A like, comment or deletion reaches every open list and detail of the post.
    dynamicLike, dynamicDelete, dynamicPublish, dynamicComment, dynamicRefresh, dynamicTopDynamic,
    // A like of a record that is not a post of the feeds (a portfolio work, say).
    notDynamicLike,
    commentLike, commentDelete, commentTop,
    // A creator followed or blocked, or a post of theirs shown to fewer people.
    painterFollow, painterAddBlack, painterRemoveBlack, painterTopDynamic,
    // A topic followed; its other changes follow.
    topicFollow, topicEditInfo, topicFollowGoods, topicFollowRaffle,
    activityManagement, manageTeamManage, publishActivities, publishPlan, tippingPaySuccess,
    readerDeleteChapter,
    ocAdd, ocEdit, ocCreation, ocFollow, ocRemove, ocHide, ocTop, ocRankReward, ocRewardVote,
    askPublish, askReply, askLiked, askDelete, askReplyDelete,
    storyManagementAdd, storyManagementDelete, storyDetailLike, publishOcDesign,
    // The counters of the message tab, the conversation list and the personal tab's badge.
    messageTopRefresh, messageBottomRefresh, messageListRefresh, mineBottomRefresh,
    chatNewMessage, chatUndo,
    orderRefresh, orderBuyRemove, orderSellRemove, refundOverTime, goodsRefresh, myGoodsTopUp,
    productReview, addressRefresh, crowdCheckout, crowdfundPublish, onSell,
    mineRefresh, mineGroup, memberState, walletSend, recharge, rewardOrder, rewardSignIn,
    dressTheme, dressHead, dressCartDelete, dressPropShare, dressPropUsage,
    identityAuthLabel, faceAuthSuccess, blackRoomPassed,
};
// clang-format on
Q_ENUM_NS(EventKind)

} // namespace kavri::events

namespace kavri {

using events::EventKind;

// "dynamicLike" for EventKind::dynamicLike, for the log and test messages.
QString nameOf(EventKind kind);

} // namespace kavri
