#pragma once
// Server commands of chat, messages and emoji (defined in api_service_chat.cpp). A page of this domain
// includes this header alone and reaches the service with chatApi().
#include "kavri_app/models/chat_sync_page.h"
#include "kavri_app/service/api_core.h"

namespace kavri {

struct ContactGroup;
struct ContactModel;
struct EmojiListModel;
struct EmojiSettingModel;
struct MeAndPartEntity;
struct MessageListModel;
struct MessageReceivedUpModel;
struct MineEmojiModel;
struct MineStickerModel;
struct OcAskModel;
struct OfficePushModel;
struct ShareFriendModel;

class ChatApi : public virtual ApiCore {
public:
    struct MemberAvatar {
        QString name;
        QString face;
    };

    // Names and faces of the given members (ids joined with ","), by member id. Never fails:
    // a failed call or an answer of another shape gives an empty map.
    QCoro::Task<QHash<QString, MemberAvatar>> getChatAvatars(const QString& ids);

    QCoro::Task<std::optional<OfficePushModel>> pageOfficePush();

    QCoro::Task<std::optional<PagingData<MessageListModel>>> getMessageList(const PagingParams& paging);

    QCoro::Task<std::optional<MeAndPartEntity>> getMeAndPart(const QString& uid);

    QCoro::Task<std::optional<QVariant>> doSendChat(const QVariantMap& fields);

    QCoro::Task<std::optional<QVariant>> doSendMultiChat(const QVariantMap& fields);

    QCoro::Task<std::optional<bool>> undoChat(const QString& eid);

    QCoro::Task<std::optional<bool>> doReadChat(const QString& conversationId);

    QCoro::Task<std::optional<ChatSyncPage>> msgChatSync(const QString& conversationId, qint64 afterEId);

    QCoro::Task<std::optional<bool>> updateFullSync(const QString& conversationId, qint64 isFullSync);

    QCoro::Task<std::optional<bool>> remarkMember(const QString& memberId, const QString& remark);

    QCoro::Task<std::optional<bool>> doHideMsgList(const QString& memberId);

    QCoro::Task<std::optional<bool>> topMsgList(const QString& memberId, const QString& isTop);

    QCoro::Task<std::optional<QList<ContactGroup>>> msgContacts();

    QCoro::Task<std::optional<PagingData<ContactModel>>> msgPageContacts(qint64 page, const QString& groupId);

    QCoro::Task<std::optional<QVariant>> addMsgGroups(const QString& name);

    QCoro::Task<std::optional<bool>> saveMsgGroups(const QString& name, const QString& gid = {},
                                                   const QString& cid = {});

    QCoro::Task<std::optional<bool>> deleteMsgGroups(const QString& gid);

    QCoro::Task<std::optional<bool>> sortMSGGroups(const QString& gids);

    QCoro::Task<std::optional<PagingData<MessageReceivedUpModel>>>
    getMessageReceivedUpList(const PagingParams& paging);

    QCoro::Task<std::optional<PagingData<OcAskModel>>> messageAsk(const PagingParams& paging);

    QCoro::Task<std::optional<PagingData<ShareFriendModel>>> mineFenLists(const PagingParams& paging);

    QCoro::Task<std::optional<QList<ShareFriendModel>>> mineInteractLists();

    QCoro::Task<std::optional<QList<EmojiListModel>>> chatEmojiMapUrl();

    QCoro::Task<std::optional<QList<EmojiSettingModel>>> chatEmojiSetting();

    QCoro::Task<std::optional<QList<MineEmojiModel>>> mineEmojiList();

    QCoro::Task<std::optional<QList<MineEmojiModel>>> mineBuyEmojiList();

    QCoro::Task<std::optional<bool>> mineAddEmoji(const QString& id);

    QCoro::Task<std::optional<bool>> mineRemoveEmoji(const QString& id);

    QCoro::Task<std::optional<bool>> sortEmoji(const QString& ids);

    QCoro::Task<std::optional<QList<MineStickerModel>>> mineStickers(const QString& type);

    QCoro::Task<std::optional<bool>> saveStickerFace(const QString& sid, const QString& isFace);
};

// The application's service, as this domain's commands.
ChatApi& chatApi();

} // namespace kavri
