// Messaging commands: counters, conversations, the chat store's sync, the address book,
// notification lists and the member's emoji and stickers.
#include "kavri_app/service/api_service_chat.h"
#include "kavri_app/json/json.h"
#include "kavri_app/models/contact_model.h"
#include "kavri_app/models/emoji_list_model.h"
#include "kavri_app/models/emoji_setting_model.h"
#include "kavri_app/models/meandpart_entity.h"
#include "kavri_app/models/message_list_model.h"
#include "kavri_app/models/message_receivedup_model.h"
#include "kavri_app/models/mine_emoji_model.h"
#include "kavri_app/models/mine_sticker_model.h"
#include "kavri_app/models/oc_ask_model.h"
#include "kavri_app/models/office_push_model.h"
#include "kavri_app/models/share_friend_model.h"
#include "kavri_app/service/api_service.h"
#include "kavri_app/utils/bounded_text.h"

namespace kavri {

namespace {

QString textOf(const QVariantMap& object, const QString& key) {
    const QVariant v = object.value(key);
    if (!v.isValid() || json::isNull(v))
        return {};
    if (v.typeId() == QMetaType::QString)
        return v.toString();
    return QString::fromUtf8(json::write(v));
}

QHash<QString, ApiService::MemberAvatar> avatarsFrom(const QVariant& data) {
    QVariantList objects;
    if (data.typeId() == QMetaType::QVariantList)
        objects = data.toList();
    else if (data.typeId() == QMetaType::QVariantMap)
        objects.append(data);
    QHash<QString, ApiService::MemberAvatar> avatars;
    for (const QVariant& v : objects) {
        if (v.typeId() != QMetaType::QVariantMap)
            continue;
        const QVariantMap object = v.toMap();
        const QString id = textOf(object, QStringLiteral("MemberId"));
        // A member's name is shown beside others' in the chat record lists: read as a name, so a
        // direction mark in it cannot reorder what stands beside it.
        if (!id.isEmpty())
            avatars.insert(id,
                           {bounded::asRead(textOf(object, QStringLiteral("FirstName")), bounded::Kind::Name)
                                .value_or(QString()),
                            textOf(object, QStringLiteral("Face"))});
    }
    return avatars;
}

QString avatarsCommand() {
    return QStringLiteral("MSGCHATAVATARS");
}
QVariantMap avatarsParameters(const QString& ids) {
    return {{QStringLiteral("ids"), ids}};
}

} // namespace

QCoro::Task<QHash<QString, ApiService::MemberAvatar>> ChatApi::getChatAvatars(const QString& ids) {
    const std::optional<QVariant> data = co_await call<QVariant>(avatarsCommand(), avatarsParameters(ids));
    co_return data ? avatarsFrom(*data) : QHash<QString, MemberAvatar>();
}

QCoro::Task<std::optional<OfficePushModel>> ChatApi::pageOfficePush() {
    return call<OfficePushModel>(QStringLiteral("PAGEOFFICEPUSH"), {});
}

QCoro::Task<std::optional<PagingData<MessageListModel>>> ChatApi::getMessageList(const PagingParams& paging) {
    return callPage<MessageListModel>(paging, CommandOptions::ofVersion(4));
}

QCoro::Task<std::optional<MeAndPartEntity>> ChatApi::getMeAndPart(const QString& uid) {
    return call<MeAndPartEntity>(QStringLiteral("MEANDPART"), QVariantMap{{QStringLiteral("uid"), uid}});
}

QCoro::Task<std::optional<QVariant>> ChatApi::doSendChat(const QVariantMap& fields) {
    return call<QVariant>(QStringLiteral("SENDMSG"), fields, CommandOptions::ofVersion(5));
}

QCoro::Task<std::optional<QVariant>> ChatApi::doSendMultiChat(const QVariantMap& fields) {
    return call<QVariant>(QStringLiteral("SENDMULTIMSG"), fields, CommandOptions::ofVersion(5));
}

QCoro::Task<std::optional<bool>> ChatApi::undoChat(const QString& eid) {
    return callFlag(QStringLiteral("UNDOCHAT"), QVariantMap{{QStringLiteral("EId"), eid}});
}

QCoro::Task<std::optional<bool>> ChatApi::doReadChat(const QString& conversationId) {
    return callFlag(QStringLiteral("DOREADSOCKETCHAT"),
                    QVariantMap{{QStringLiteral("conversationId"), conversationId}},
                    CommandOptions::ofVersion(3));
}

QCoro::Task<std::optional<ChatSyncPage>> ChatApi::msgChatSync(const QString& conversationId,
                                                              qint64 afterEId) {
    return call<ChatSyncPage>(
        QStringLiteral("MSGCHATSYNC"),
        QVariantMap{{QStringLiteral("conversationId"), conversationId},
                    {QStringLiteral("afterEId"), QVariant::fromValue<qint64>(afterEId)}},
        CommandOptions::ofVersion(3));
}

QCoro::Task<std::optional<bool>> ChatApi::updateFullSync(const QString& conversationId, qint64 isFullSync) {
    return callFlag(QStringLiteral("UPDATEFULLSYNC"),
                    QVariantMap{{QStringLiteral("conversationId"), conversationId},
                                {QStringLiteral("IsFullSync"), QVariant::fromValue<qint64>(isFullSync)}},
                    CommandOptions::ofVersion(3));
}

QCoro::Task<std::optional<bool>> ChatApi::remarkMember(const QString& memberId, const QString& remark) {
    return callFlag(QStringLiteral("REMARKMEMBER"),
                    QVariantMap{{QStringLiteral("memberId"), memberId}, {QStringLiteral("remark"), remark}});
}

QCoro::Task<std::optional<bool>> ChatApi::doHideMsgList(const QString& memberId) {
    return callFlag(QStringLiteral("HIDEMSGLIST"), QVariantMap{{QStringLiteral("MemberId"), memberId}});
}

QCoro::Task<std::optional<bool>> ChatApi::topMsgList(const QString& memberId, const QString& isTop) {
    return callFlag(QStringLiteral("TOPMSGLIST"),
                    QVariantMap{{QStringLiteral("MemberId"), memberId}, {QStringLiteral("IsTop"), isTop}});
}

QCoro::Task<std::optional<QList<ContactGroup>>> ChatApi::msgContacts() {
    return call<QList<ContactGroup>>(QStringLiteral("MSGCONTACTGROUPS"), {});
}

QCoro::Task<std::optional<PagingData<ContactModel>>> ChatApi::msgPageContacts(qint64 page,
                                                                              const QString& groupId) {
    return call<PagingData<ContactModel>>(
        QStringLiteral("MSGPAGECONTACTS"),
        QVariantMap{{QStringLiteral("page"), QVariant::fromValue<qint64>(page)},
                    {QStringLiteral("page_count"), QVariant::fromValue<qint64>(20)},
                    {QStringLiteral("groupId"), groupId}});
}

QCoro::Task<std::optional<QVariant>> ChatApi::addMsgGroups(const QString& name) {
    return call<QVariant>(QStringLiteral("SAVEMSGGROUPS"), QVariantMap{{QStringLiteral("Name"), name}});
}

QCoro::Task<std::optional<bool>> ChatApi::saveMsgGroups(const QString& name, const QString& gid,
                                                        const QString& cid) {
    return callFlag(QStringLiteral("SAVEMSGGROUPS"), QVariantMap{{QStringLiteral("Name"), name},
                                                                 {QStringLiteral("gid"), gid},
                                                                 {QStringLiteral("cid"), cid}});
}

QCoro::Task<std::optional<bool>> ChatApi::deleteMsgGroups(const QString& gid) {
    return callFlag(QStringLiteral("DELETEMSGGROUPS"), QVariantMap{{QStringLiteral("gid"), gid}});
}

QCoro::Task<std::optional<bool>> ChatApi::sortMSGGroups(const QString& gids) {
    return callFlag(QStringLiteral("SORTMSGGROUPS"), QVariantMap{{QStringLiteral("gids"), gids}});
}

QCoro::Task<std::optional<PagingData<MessageReceivedUpModel>>>
ChatApi::getMessageReceivedUpList(const PagingParams& paging) {
    return callPage<MessageReceivedUpModel>(paging);
}

QCoro::Task<std::optional<PagingData<OcAskModel>>> ChatApi::messageAsk(const PagingParams& paging) {
    PagingParams p = paging;
    p.model.clear();
    return callPage<OcAskModel>(p);
}

QCoro::Task<std::optional<PagingData<ShareFriendModel>>> ChatApi::mineFenLists(const PagingParams& paging) {
    PagingParams p = paging;
    p.model.clear();
    return callPage<ShareFriendModel>(p);
}

QCoro::Task<std::optional<QList<ShareFriendModel>>> ChatApi::mineInteractLists() {
    return call<QList<ShareFriendModel>>(QStringLiteral("MINEINTERACTLISTS"), {});
}

QCoro::Task<std::optional<QList<EmojiListModel>>> ChatApi::chatEmojiMapUrl() {
    return call<QList<EmojiListModel>>(QStringLiteral("EMOJISMAPIMAGEURL"), {});
}

QCoro::Task<std::optional<QList<EmojiSettingModel>>> ChatApi::chatEmojiSetting() {
    return call<QList<EmojiSettingModel>>(QStringLiteral("MINEEMOJIS"), {});
}

QCoro::Task<std::optional<QList<MineEmojiModel>>> ChatApi::mineEmojiList() {
    return call<QList<MineEmojiModel>>(QStringLiteral("MINEEMOJISLIST"), {});
}

QCoro::Task<std::optional<QList<MineEmojiModel>>> ChatApi::mineBuyEmojiList() {
    return call<QList<MineEmojiModel>>(QStringLiteral("MINEBUYEMOJISLIST"), {});
}

QCoro::Task<std::optional<bool>> ChatApi::mineAddEmoji(const QString& id) {
    return callFlag(QStringLiteral("MINEADDEMOJI"), QVariantMap{{QStringLiteral("id"), id}});
}

QCoro::Task<std::optional<bool>> ChatApi::mineRemoveEmoji(const QString& id) {
    return callFlag(QStringLiteral("MINEREMOVEEMOJI"), QVariantMap{{QStringLiteral("id"), id}});
}

QCoro::Task<std::optional<bool>> ChatApi::sortEmoji(const QString& ids) {
    return callFlag(QStringLiteral("SORTMINEEMOJIS"), QVariantMap{{QStringLiteral("ids"), ids}});
}

QCoro::Task<std::optional<QList<MineStickerModel>>> ChatApi::mineStickers(const QString& type) {
    return call<QList<MineStickerModel>>(QStringLiteral("MINESTICKERS"),
                                         QVariantMap{{QStringLiteral("type"), type}});
}

QCoro::Task<std::optional<bool>> ChatApi::saveStickerFace(const QString& sid, const QString& isFace) {
    return callFlag(QStringLiteral("SAVESTICKERFACE"),
                    QVariantMap{{QStringLiteral("sid"), sid}, {QStringLiteral("isFace"), isFace}});
}

} // namespace kavri
