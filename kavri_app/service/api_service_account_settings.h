#pragma once
// Server commands of account settings (defined in api_service_account_settings.cpp). A page of this domain
// includes this header alone and reaches the service with accountSettingsApi().
#include "kavri_app/service/api_core.h"

namespace kavri {

struct AddressModel;
struct AppVersionEntity;
struct ApplyMemberSignPanelModel;
struct BlackListModel;
struct BlackRoomModel;
struct CateMemberSignModel;
struct InviteAaarrrListModel;
struct MarketGoods;
struct PanelAaarrrModel;
struct QuestionAnswerModel;

class AccountSettingsApi : public virtual ApiCore {
public:
    // The general automatic chat reply: "ReplyContent" of the answer ("" when the answer holds
    // no such text); nothing when the call failed or brought no data.
    QCoro::Task<std::optional<QString>> getChatReply();

    QCoro::Task<std::optional<bool>> settingPWD(const QString& password);

    QCoro::Task<std::optional<bool>> doSaveProfileCover(const QVariantMap& fields);

    QCoro::Task<std::optional<QVariant>> doBindWx(const QString& code);

    QCoro::Task<std::optional<bool>> cancelBindWx();

    QCoro::Task<std::optional<QVariant>> getAliAuthUrl();

    QCoro::Task<std::optional<QVariant>> getAlipayInfo(const QString& authCode);

    QCoro::Task<std::optional<bool>> cancelBindAlipay();

    QCoro::Task<std::optional<bool>> doVerifyCard(const QVariantMap& fields);

    QCoro::Task<std::optional<bool>> passRealVerification();

    QCoro::Task<std::optional<QList<CateMemberSignModel>>> cateMemberSign();

    QCoro::Task<std::optional<QList<ApplyMemberSignPanelModel>>> applyMemberSignPanel();

    QCoro::Task<std::optional<bool>> applyMemberSign(const QString& proId, const QString& signId);

    QCoro::Task<std::optional<QList<AddressModel>>> getShippingAddress();

    QCoro::Task<std::optional<QList<AddressModel>>> getReturnAddress();

    QCoro::Task<std::optional<AddressModel>> getAddress(const QString& aid);

    QCoro::Task<std::optional<bool>> doSaveAddress(const QVariantMap& fields);

    QCoro::Task<std::optional<bool>> doDeleteAddress(const QString& aid);

    QCoro::Task<std::optional<QList<MarketGoods>>> getGoodsReply();

    QCoro::Task<std::optional<bool>> saveChatReply(const QString& content);

    QCoro::Task<std::optional<bool>> saveGoodsReply(const QString& gid, const QString& content);

    QCoro::Task<std::optional<bool>> setAutoReply(const QString& isAutoReply);

    QCoro::Task<std::optional<bool>> setOffAutoReply(const QString& isOffAutoReply);

    QCoro::Task<std::optional<bool>> setOpenDown(const QString& isOpenDown);

    QCoro::Task<std::optional<bool>> setOnline(const QString& isShowOnline);

    QCoro::Task<std::optional<PagingData<BlackListModel>>> getBlackList(const PagingParams& paging);

    QCoro::Task<std::optional<bool>> doAddBlack(const QString& memberId, const QString& type);

    QCoro::Task<std::optional<bool>> doRemoveBlack(const QString& memberId, const QString& type);

    QCoro::Task<std::optional<PagingData<BlackRoomModel>>> blackRooms(const PagingParams& paging);

    QCoro::Task<std::optional<QList<QuestionAnswerModel>>> newerQuestions();

    QCoro::Task<std::optional<bool>> passNewer();

    QCoro::Task<std::optional<QList<InviteAaarrrListModel>>> inviteAaarrrList();

    QCoro::Task<std::optional<PanelAaarrrModel>> panelAaarrr();

    QCoro::Task<std::optional<bool>> receiveAaarrr(const QString& tsid);

    QCoro::Task<std::optional<bool>> bindAaarrr(const QString& inviteCode);

    QCoro::Task<std::optional<AppVersionEntity>> getAppPackageConfig();

    QCoro::Task<std::optional<bool>> accountDeletion();
};

// The application's service, as this domain's commands.
AccountSettingsApi& accountSettingsApi();

} // namespace kavri
