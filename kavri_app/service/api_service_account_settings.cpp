// The account's settings commands: bindings, verification, identity labels, addresses,
// automatic replies, privacy, black lists, the newcomer quiz, invitations, the version check and
// the deletion of the account.
#include "kavri_app/service/api_service_account_settings.h"
#include "kavri_app/json/json.h"
#include "kavri_app/models/address_model.h"
#include "kavri_app/models/app_version_entity.h"
#include "kavri_app/models/apply_member_sign_panel_model.h"
#include "kavri_app/models/black_list_model.h"
#include "kavri_app/models/black_room_model.h"
#include "kavri_app/models/cate_member_sign_model.h"
#include "kavri_app/models/invite_aaarrr_list_model.h"
#include "kavri_app/models/market_goods.h"
#include "kavri_app/models/panel_aaarrr_model.h"
#include "kavri_app/models/question_answer_model.h"
#include "kavri_app/utils/bounded_text.h"

namespace kavri {

namespace {

// Texts are built outside the coroutine bodies: g++ 12 cannot initialise them inside one.
QString chatReplyCommand() {
    return QStringLiteral("GETCHATREPLY");
}

// The member's own reply, read as the goods replies' texts are: cut as a body and without the
// marks that would reverse it in the field that edits it.
QString replyContent(const QVariant& data) {
    const QVariant reply = data.toMap().value(QStringLiteral("ReplyContent"));
    if (!reply.isValid() || json::isNull(reply))
        return {};
    return bounded::asRead(reply.toString(), bounded::Kind::Body).value_or(QString());
}

} // namespace

QCoro::Task<std::optional<QString>> AccountSettingsApi::getChatReply() {
    const std::optional<QVariant> data = co_await call<QVariant>(chatReplyCommand());
    if (!data)
        co_return std::nullopt;
    co_return replyContent(*data);
}

QCoro::Task<std::optional<bool>> AccountSettingsApi::settingPWD(const QString& password) {
    return callFlag(QStringLiteral("SETTINGPWD"), QVariantMap{{QStringLiteral("Password"), password}});
}

QCoro::Task<std::optional<bool>> AccountSettingsApi::doSaveProfileCover(const QVariantMap& fields) {
    return callFlag(QStringLiteral("MODIFYMEMBERCOVER"), fields);
}

QCoro::Task<std::optional<QVariant>> AccountSettingsApi::doBindWx(const QString& code) {
    return call<QVariant>(QStringLiteral("BINDWXOPENID"), QVariantMap{{QStringLiteral("code"), code}});
}

QCoro::Task<std::optional<bool>> AccountSettingsApi::cancelBindWx() {
    return callFlag(QStringLiteral("CANCELBINDWXPAY"), {});
}

QCoro::Task<std::optional<QVariant>> AccountSettingsApi::getAliAuthUrl() {
    return call<QVariant>(QStringLiteral("GETALIAUTHURL"), {});
}

QCoro::Task<std::optional<QVariant>> AccountSettingsApi::getAlipayInfo(const QString& authCode) {
    return call<QVariant>(QStringLiteral("GETALIPAYINFO"),
                          QVariantMap{{QStringLiteral("auth_code"), authCode}});
}

QCoro::Task<std::optional<bool>> AccountSettingsApi::cancelBindAlipay() {
    return callFlag(QStringLiteral("CANCELBINDALIPAY"), {});
}

QCoro::Task<std::optional<bool>> AccountSettingsApi::doVerifyCard(const QVariantMap& fields) {
    return callFlag(QStringLiteral("ID2METAVERIFY"), fields);
}

QCoro::Task<std::optional<bool>> AccountSettingsApi::passRealVerification() {
    return callFlag(QStringLiteral("PASSREALVERIFICATION"), {});
}

QCoro::Task<std::optional<QList<CateMemberSignModel>>> AccountSettingsApi::cateMemberSign() {
    return call<QList<CateMemberSignModel>>(QStringLiteral("CATEMEMBERSIGN"), {});
}

QCoro::Task<std::optional<QList<ApplyMemberSignPanelModel>>> AccountSettingsApi::applyMemberSignPanel() {
    return call<QList<ApplyMemberSignPanelModel>>(QStringLiteral("APPLYMEMBERSIGNPANEL"), {});
}

QCoro::Task<std::optional<bool>> AccountSettingsApi::applyMemberSign(const QString& proId,
                                                                     const QString& signId) {
    return callFlag(QStringLiteral("APPLYMEMBERSIGN"),
                    QVariantMap{{QStringLiteral("proId"), proId}, {QStringLiteral("signId"), signId}});
}

QCoro::Task<std::optional<QList<AddressModel>>> AccountSettingsApi::getShippingAddress() {
    return call<QList<AddressModel>>(QStringLiteral("SHIPPINGADDRESS"), {});
}

QCoro::Task<std::optional<QList<AddressModel>>> AccountSettingsApi::getReturnAddress() {
    return call<QList<AddressModel>>(QStringLiteral("RETURNADDRESS"), {});
}

QCoro::Task<std::optional<AddressModel>> AccountSettingsApi::getAddress(const QString& aid) {
    return call<AddressModel>(QStringLiteral("GETADDRESSINFO"), QVariantMap{{QStringLiteral("aid"), aid}});
}

QCoro::Task<std::optional<bool>> AccountSettingsApi::doSaveAddress(const QVariantMap& fields) {
    return callFlag(QStringLiteral("CREATEADDRESS"), fields);
}

QCoro::Task<std::optional<bool>> AccountSettingsApi::doDeleteAddress(const QString& aid) {
    return callFlag(QStringLiteral("DELETEADDRESS"), QVariantMap{{QStringLiteral("aid"), aid}});
}

QCoro::Task<std::optional<QList<MarketGoods>>> AccountSettingsApi::getGoodsReply() {
    return call<QList<MarketGoods>>(QStringLiteral("GETGOODSREPLY"), {});
}

QCoro::Task<std::optional<bool>> AccountSettingsApi::saveChatReply(const QString& content) {
    return callFlag(QStringLiteral("SAVECHATREPLY"), QVariantMap{{QStringLiteral("content"), content}});
}

QCoro::Task<std::optional<bool>> AccountSettingsApi::saveGoodsReply(const QString& gid,
                                                                    const QString& content) {
    return callFlag(QStringLiteral("SAVEGOODSREPLY"),
                    QVariantMap{{QStringLiteral("gid"), gid}, {QStringLiteral("content"), content}});
}

QCoro::Task<std::optional<bool>> AccountSettingsApi::setAutoReply(const QString& isAutoReply) {
    return callFlag(QStringLiteral("SETAUTOREPLY"),
                    QVariantMap{{QStringLiteral("isAutoReply"), isAutoReply}});
}

QCoro::Task<std::optional<bool>> AccountSettingsApi::setOffAutoReply(const QString& isOffAutoReply) {
    return callFlag(QStringLiteral("SETOFFAUTOREPLY"),
                    QVariantMap{{QStringLiteral("isOffAutoReply"), isOffAutoReply}});
}

QCoro::Task<std::optional<bool>> AccountSettingsApi::setOpenDown(const QString& isOpenDown) {
    return callFlag(QStringLiteral("SETOPENDOWN"), QVariantMap{{QStringLiteral("isOpenDown"), isOpenDown}});
}

QCoro::Task<std::optional<bool>> AccountSettingsApi::setOnline(const QString& isShowOnline) {
    return callFlag(QStringLiteral("SETONLINE"), QVariantMap{{QStringLiteral("isShowOnline"), isShowOnline}});
}

QCoro::Task<std::optional<PagingData<BlackListModel>>>
AccountSettingsApi::getBlackList(const PagingParams& paging) {
    return callPage<BlackListModel>(paging);
}

QCoro::Task<std::optional<bool>> AccountSettingsApi::doAddBlack(const QString& memberId,
                                                                const QString& type) {
    return callFlag(QStringLiteral("ADDBLACK"),
                    QVariantMap{{QStringLiteral("MemberId"), memberId}, {QStringLiteral("type"), type}});
}

QCoro::Task<std::optional<bool>> AccountSettingsApi::doRemoveBlack(const QString& memberId,
                                                                   const QString& type) {
    return callFlag(QStringLiteral("REMOVEBLACK"),
                    QVariantMap{{QStringLiteral("MemberId"), memberId}, {QStringLiteral("type"), type}});
}

QCoro::Task<std::optional<PagingData<BlackRoomModel>>>
AccountSettingsApi::blackRooms(const PagingParams& paging) {
    return callPage<BlackRoomModel>(paging);
}

QCoro::Task<std::optional<QList<QuestionAnswerModel>>> AccountSettingsApi::newerQuestions() {
    return call<QList<QuestionAnswerModel>>(QStringLiteral("NEWERQUESTIONS"), {});
}

QCoro::Task<std::optional<bool>> AccountSettingsApi::passNewer() {
    return callFlag(QStringLiteral("PASSNEWER"), {});
}

QCoro::Task<std::optional<QList<InviteAaarrrListModel>>> AccountSettingsApi::inviteAaarrrList() {
    return call<QList<InviteAaarrrListModel>>(QStringLiteral("INVITEAAARRRLIST"), {});
}

QCoro::Task<std::optional<PanelAaarrrModel>> AccountSettingsApi::panelAaarrr() {
    return call<PanelAaarrrModel>(QStringLiteral("PANELAAARRR"), {});
}

QCoro::Task<std::optional<bool>> AccountSettingsApi::receiveAaarrr(const QString& tsid) {
    return callFlag(QStringLiteral("RECEIVEAAARRR"), QVariantMap{{QStringLiteral("tsid"), tsid}});
}

QCoro::Task<std::optional<bool>> AccountSettingsApi::bindAaarrr(const QString& inviteCode) {
    return callFlag(QStringLiteral("BINDAAARRR"), QVariantMap{{QStringLiteral("inviteCode"), inviteCode}});
}

QCoro::Task<std::optional<AppVersionEntity>> AccountSettingsApi::getAppPackageConfig() {
    return call<AppVersionEntity>(QStringLiteral("CHECKVERSION"),
                                  QVariantMap{{QStringLiteral("System"), QStringLiteral("windows")}},
                                  CommandOptions::ofVersion(3));
}

QCoro::Task<std::optional<bool>> AccountSettingsApi::accountDeletion() {
    return callFlag(QStringLiteral("ACCOUNTDELETION"), {});
}

} // namespace kavri
