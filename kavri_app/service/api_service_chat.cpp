// Messaging commands: counters, conversations, the chat store's sync, the address book,
// notification lists and the member's emoji and stickers.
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
#include "kavri_app/utils/json/json.h"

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
        if (!id.isEmpty())
            avatars.insert(
                id, {textOf(object, QStringLiteral("FirstName")), textOf(object, QStringLiteral("Face"))});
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

QCoro::Task<QHash<QString, ApiService::MemberAvatar>> ApiService::getChatAvatars(const QString& ids) {
    const std::optional<QVariant> data = co_await call<QVariant>(avatarsCommand(), avatarsParameters(ids));
    co_return data ? avatarsFrom(*data) : QHash<QString, MemberAvatar>();
}

QCoro::Task<std::optional<OfficePushModel>> ApiService::pageOfficePush() {
    return call<OfficePushModel>(QStringLiteral("PAGEOFFICEPUSH"), {});
}

QCoro::Task<std::optional<PagingData<MessageListModel>>>
ApiService::getMessageList(const PagingParams& paging) {
    CommandOptions o;
    o.version = 4;
    return callPage<MessageListModel>(paging, std::move(o));
}

QCoro::Task<std::optional<MeAndPartEntity>> ApiService::getMeAndPart(const QString& uid) {
    return call<MeAndPartEntity>(QStringLiteral("MEANDPART"), QVariantMap{{QStringLiteral("uid"), uid}});
}

QCoro::Task<std::optional<QVariant>> ApiService::doSendChat(const QVariantMap& fields) {
    CommandOptions o;
    o.version = 5;
    return call<QVariant>(QStringLiteral("SENDMSG"), fields, std::move(o));
}

QCoro::Task<std::optional<QVariant>> ApiService::doSendMultiChat(const QVariantMap& fields) {
    CommandOptions o;
    o.version = 5;
    return call<QVariant>(QStringLiteral("SENDMULTIMSG"), fields, std::move(o));
}

QCoro::Task<std::optional<bool>> ApiService::undoChat(const QString& eid) {
    return callFlag(QStringLiteral("UNDOCHAT"), QVariantMap{{QStringLiteral("EId"), eid}});
}

QCoro::Task<std::optional<bool>> ApiService::doReadChat(const QString& conversationId) {
    CommandOptions o;
    o.version = 3;
    return callFlag(QStringLiteral("DOREADSOCKETCHAT"),
                    QVariantMap{{QStringLiteral("conversationId"), conversationId}}, std::move(o));
}

QCoro::Task<std::optional<QVariant>> ApiService::msgChatSync(const QString& conversationId, qint64 afterEId) {
    CommandOptions o;
    o.version = 3;
    return call<QVariant>(QStringLiteral("MSGCHATSYNC"),
                          QVariantMap{{QStringLiteral("conversationId"), conversationId},
                                      {QStringLiteral("afterEId"), QVariant::fromValue<qint64>(afterEId)}},
                          std::move(o));
}

QCoro::Task<std::optional<bool>> ApiService::updateFullSync(const QString& conversationId,
                                                            qint64 isFullSync) {
    CommandOptions o;
    o.version = 3;
    return callFlag(QStringLiteral("UPDATEFULLSYNC"),
                    QVariantMap{{QStringLiteral("conversationId"), conversationId},
                                {QStringLiteral("IsFullSync"), QVariant::fromValue<qint64>(isFullSync)}},
                    std::move(o));
}

QCoro::Task<std::optional<bool>> ApiService::remarkMember(const QString& memberId, const QString& remark) {
    return callFlag(QStringLiteral("REMARKMEMBER"),
                    QVariantMap{{QStringLiteral("memberId"), memberId}, {QStringLiteral("remark"), remark}});
}

QCoro::Task<std::optional<bool>> ApiService::doHideMsgList(const QString& memberId) {
    return callFlag(QStringLiteral("HIDEMSGLIST"), QVariantMap{{QStringLiteral("MemberId"), memberId}});
}

QCoro::Task<std::optional<bool>> ApiService::topMsgList(const QString& memberId, const QString& isTop) {
    return callFlag(QStringLiteral("TOPMSGLIST"),
                    QVariantMap{{QStringLiteral("MemberId"), memberId}, {QStringLiteral("IsTop"), isTop}});
}

QCoro::Task<std::optional<QList<ContactGroup>>> ApiService::msgContacts() {
    return call<QList<ContactGroup>>(QStringLiteral("MSGCONTACTGROUPS"), {});
}

QCoro::Task<std::optional<PagingData<ContactModel>>> ApiService::msgPageContacts(qint64 page,
                                                                                 const QString& groupId) {
    return call<PagingData<ContactModel>>(
        QStringLiteral("MSGPAGECONTACTS"),
        QVariantMap{{QStringLiteral("page"), QVariant::fromValue<qint64>(page)},
                    {QStringLiteral("page_count"), QVariant::fromValue<qint64>(20)},
                    {QStringLiteral("groupId"), groupId}});
}

QCoro::Task<std::optional<QVariant>> ApiService::addMsgGroups(const QString& name) {
    return call<QVariant>(QStringLiteral("SAVEMSGGROUPS"), QVariantMap{{QStringLiteral("Name"), name}});
}

QCoro::Task<std::optional<bool>> ApiService::saveMsgGroups(const QString& name, const QString& gid,
                                                           const QString& cid) {
    return callFlag(QStringLiteral("SAVEMSGGROUPS"), QVariantMap{{QStringLiteral("Name"), name},
                                                                 {QStringLiteral("gid"), gid},
                                                                 {QStringLiteral("cid"), cid}});
}

QCoro::Task<std::optional<bool>> ApiService::deleteMsgGroups(const QString& gid) {
    return callFlag(QStringLiteral("DELETEMSGGROUPS"), QVariantMap{{QStringLiteral("gid"), gid}});
}

QCoro::Task<std::optional<bool>> ApiService::sortMSGGroups(const QString& gids) {
    return callFlag(QStringLiteral("SORTMSGGROUPS"), QVariantMap{{QStringLiteral("gids"), gids}});
}

QCoro::Task<std::optional<PagingData<MessageReceivedUpModel>>>
ApiService::getMessageReceivedUpList(const PagingParams& paging) {
    return callPage<MessageReceivedUpModel>(paging);
}

QCoro::Task<std::optional<PagingData<OcAskModel>>> ApiService::messageAsk(const PagingParams& paging) {
    PagingParams p = paging;
    p.model.clear();
    return callPage<OcAskModel>(p);
}

QCoro::Task<std::optional<PagingData<ShareFriendModel>>>
ApiService::mineFenLists(const PagingParams& paging) {
    PagingParams p = paging;
    p.model.clear();
    return callPage<ShareFriendModel>(p);
}

QCoro::Task<std::optional<QList<ShareFriendModel>>> ApiService::mineInteractLists() {
    return call<QList<ShareFriendModel>>(QStringLiteral("MINEINTERACTLISTS"), {});
}

QCoro::Task<std::optional<QList<EmojiListModel>>> ApiService::chatEmojiMapUrl() {
    return call<QList<EmojiListModel>>(QStringLiteral("EMOJISMAPIMAGEURL"), {});
}

QCoro::Task<std::optional<QList<EmojiSettingModel>>> ApiService::chatEmojiSetting() {
    return call<QList<EmojiSettingModel>>(QStringLiteral("MINEEMOJIS"), {});
}

QCoro::Task<std::optional<QList<MineEmojiModel>>> ApiService::mineEmojiList() {
    return call<QList<MineEmojiModel>>(QStringLiteral("MINEEMOJISLIST"), {});
}

QCoro::Task<std::optional<QList<MineEmojiModel>>> ApiService::mineBuyEmojiList() {
    return call<QList<MineEmojiModel>>(QStringLiteral("MINEBUYEMOJISLIST"), {});
}

QCoro::Task<std::optional<bool>> ApiService::mineAddEmoji(const QString& id) {
    return callFlag(QStringLiteral("MINEADDEMOJI"), QVariantMap{{QStringLiteral("id"), id}});
}

QCoro::Task<std::optional<bool>> ApiService::mineRemoveEmoji(const QString& id) {
    return callFlag(QStringLiteral("MINEREMOVEEMOJI"), QVariantMap{{QStringLiteral("id"), id}});
}

QCoro::Task<std::optional<bool>> ApiService::sortEmoji(const QString& ids) {
    return callFlag(QStringLiteral("SORTMINEEMOJIS"), QVariantMap{{QStringLiteral("ids"), ids}});
}

QCoro::Task<std::optional<QList<MineStickerModel>>> ApiService::mineStickers(const QString& type) {
    return call<QList<MineStickerModel>>(QStringLiteral("MINESTICKERS"),
                                         QVariantMap{{QStringLiteral("type"), type}});
}

QCoro::Task<std::optional<bool>> ApiService::saveStickerFace(const QString& sid, const QString& isFace) {
    return callFlag(QStringLiteral("SAVESTICKERFACE"),
                    QVariantMap{{QStringLiteral("sid"), sid}, {QStringLiteral("isFace"), isFace}});
}

} // namespace kavri
