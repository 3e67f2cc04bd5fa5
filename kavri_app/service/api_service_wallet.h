#pragma once
// Server commands of wallet, payment, membership and tipping (defined in api_service_wallet.cpp). A page of
// this domain includes this header alone and reaches the service with walletApi().
#include "kavri_app/service/api_core.h"

namespace kavri {

struct BaseMemberModel;
struct CashoutListModel;
struct CenterTippingModel;
struct DressVipMallModel;
struct IDAndName;
struct IncomeTransactionTotalModel;
struct InfoTippingModifyModel;
struct KavriBalanceEntity;
struct MemberContractModel;
struct MineTransModel;
struct OrderCreateEntity;
struct PageGetMeTippingModel;
struct PageManageTippingModel;
struct PageSentTaTippingModel;
struct SponsorshipUnlockModel;
struct TradeLogsEntity;
struct VipGoodsModel;
struct VipPageDepositsEntity;
struct WalletEntity;
struct WechatWithdrawal;
struct WxpayEntity;

class WalletApi : public virtual ApiCore {
public:
    // The payment commands show every failure as an info toast and claim it; none of them is
    // ever resent by the client, so one call is one payment attempt at the server.
    QCoro::Task<std::optional<KavriBalanceEntity>> getBalance();

    QCoro::Task<std::optional<bool>> doKvpay(const QString& bookNumber);

    QCoro::Task<std::optional<WxpayEntity>> doAlipay(const QVariantMap& params);

    QCoro::Task<std::optional<WxpayEntity>> doWxPay(const QVariantMap& params);

    QCoro::Task<std::optional<WxpayEntity>> doWxSignPay(const QVariantMap& params);

    // Ends the auto-renewal contract in force (the server knows which one) for the chosen reason.
    QCoro::Task<std::optional<bool>> deleteContractApp(const QString& remark);

    QCoro::Task<std::optional<WalletEntity>> getWallet();

    QCoro::Task<std::optional<QList<IDAndName>>> incomeTransactionBars();

    // The balance page and the trade list ask the same totals under their own command names.
    QCoro::Task<std::optional<IncomeTransactionTotalModel>>
    incomeTransactionTotal(const QString& groupId, const QString& month, const QString& start,
                           const QString& end, const QString& command);

    QCoro::Task<std::optional<PagingData<TradeLogsEntity>>> pageTradeList(const PagingParams& paging);

    QCoro::Task<std::optional<PagingData<MineTransModel>>> mineTrans(const PagingParams& paging);

    QCoro::Task<std::optional<PagingData<CashoutListModel>>> pageCashoutList(const PagingParams& paging);

    QCoro::Task<std::optional<OrderCreateEntity>> kvDeposit(const QString& amount, const QString& payment);

    // Takes the amount first; the server's parameters name the channel first.
    QCoro::Task<std::optional<OrderCreateEntity>> marginDeposit(const QString& amount,
                                                                const QString& payment);

    QCoro::Task<std::optional<bool>> doWithdrawalMargin(const QVariantMap& params);

    QCoro::Task<std::optional<bool>> doSaveCashout(const QVariantMap& params);

    QCoro::Task<std::optional<WechatWithdrawal>> doWechatWithdrawal(const QString& wid);

    QCoro::Task<std::optional<bool>> doQueryTransfer(const QString& wid);

    QCoro::Task<std::optional<VipGoodsModel>> vipGoods();

    QCoro::Task<std::optional<OrderCreateEntity>> vipDeposit(const QString& gid, const QString& payment);

    QCoro::Task<std::optional<DressVipMallModel>> vipIndex();

    // The membership records and contracts are served whole: filters are not sent.
    QCoro::Task<std::optional<PagingData<VipPageDepositsEntity>>> pageDeposits(const PagingParams& paging);

    QCoro::Task<std::optional<PagingData<MemberContractModel>>> pageContracts(const PagingParams& paging);

    QCoro::Task<std::optional<bool>> saveVipColor(const QString& color);

    QCoro::Task<std::optional<bool>> saveVipStyle(const QString& style);

    QCoro::Task<std::optional<CenterTippingModel>> centerTipping();

    QCoro::Task<std::optional<PagingData<PageManageTippingModel>>>
    pageManageTipping(const PagingParams& paging);

    QCoro::Task<std::optional<InfoTippingModifyModel>> infoTippingModify(const QString& tid);

    QCoro::Task<std::optional<bool>> saveTipping(const QVariantMap& params);

    QCoro::Task<std::optional<bool>> hideTipping(const QString& tid, const QString& isHide);

    QCoro::Task<std::optional<bool>> removeTipping(const QString& tid);

    QCoro::Task<std::optional<bool>> sortTipping(const QString& tid, const QString& type);

    QCoro::Task<std::optional<bool>> modifyDefaultTipping(const QString& tid, const QString& title);

    QCoro::Task<std::optional<PagingData<InfoTippingModifyModel>>> pageTaTipping(const PagingParams& paging);

    // One scheme of a creator, asked without page keys; the answer is still a page.
    QCoro::Task<std::optional<PagingData<InfoTippingModifyModel>>> pageTaTippingById(const QString& tipId,
                                                                                     const QString& taId);

    QCoro::Task<std::optional<QList<InfoTippingModifyModel>>> allTaTipping(const QString& taId,
                                                                           const QString& tipId);

    QCoro::Task<std::optional<OrderCreateEntity>>
    orderTaTipping(const QString& tid, const QString& price, const QString& month, const QString& payment);

    QCoro::Task<std::optional<PagingData<PageGetMeTippingModel>>>
    pageGetTaTipping(const PagingParams& paging);

    QCoro::Task<std::optional<PagingData<PageSentTaTippingModel>>>
    pageSentTaTipping(const PagingParams& paging);

    QCoro::Task<std::optional<PagingData<BaseMemberModel>>> pageSponsorsTipping(const PagingParams& paging);

    QCoro::Task<std::optional<QList<SponsorshipUnlockModel>>> sponsorshipUnlock();
};

// The application's service, as this domain's commands.
WalletApi& walletApi();

} // namespace kavri
