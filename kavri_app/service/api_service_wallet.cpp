// Wallet, payment, membership and tipping commands.
#include "kavri_app/service/api_service_wallet.h"

#include "kavri_app/models/base_member_model.h"
#include "kavri_app/models/cashout_list_model.h"
#include "kavri_app/models/center_tipping_model.h"
#include "kavri_app/models/dress_vip_mall_model.h"
#include "kavri_app/models/id_and_name.h"
#include "kavri_app/models/income_transaction_total_model.h"
#include "kavri_app/models/info_tipping_modify_model.h"
#include "kavri_app/models/kavri_balance_entity.h"
#include "kavri_app/models/member_contract_model.h"
#include "kavri_app/models/mine_trans_model.h"
#include "kavri_app/models/order_create_entity.h"
#include "kavri_app/models/page_get_me_tipping_model.h"
#include "kavri_app/models/page_manage_tipping_model.h"
#include "kavri_app/models/page_sent_ta_tipping_model.h"
#include "kavri_app/models/sponsorship_unlock_model.h"
#include "kavri_app/models/trade_logs_entity.h"
#include "kavri_app/models/vip_goods_model.h"
#include "kavri_app/models/vip_page_deposits_entity.h"
#include "kavri_app/models/wallet_entity.h"
#include "kavri_app/models/wechat_withdrawal.h"
#include "kavri_app/models/wxpay_entity.h"

namespace kavri {

// The empty map is needed only to reach the options argument. The info toast options are shared
// with the payment calls below, while most wallet reads use the defaults.
QCoro::Task<std::optional<KavriBalanceEntity>> WalletApi::getBalance() {
    return call<KavriBalanceEntity>(QStringLiteral("DOCHECK"), {}, CommandOptions::infoToast());
}

// The key "BookNumber" starts with a capital, unlike the other keys in these wallet commands.
// QVariantMap keys are case sensitive, so do not bring it into line with them.
QCoro::Task<std::optional<bool>> WalletApi::doKvpay(const QString& bookNumber) {
    return callFlag(QStringLiteral("DOPAY"), {{QStringLiteral("BookNumber"), bookNumber}},
                    CommandOptions::infoToast());
}

// Decodes into WxpayEntity even though the order is for Alipay, so that model serves both payment
// providers and a field changed for one affects the other.
QCoro::Task<std::optional<WxpayEntity>> WalletApi::doAlipay(const QVariantMap& params) {
    return call<WxpayEntity>(QStringLiteral("UNIFIEDORDERALIPAY"), params, CommandOptions::infoToast());
}

// Passes 3 to infoToast where doAlipay uses its default; doWxSignPay and deleteContractApp pass 3
// as well. Keep the argument when moving code between the providers.
QCoro::Task<std::optional<WxpayEntity>> WalletApi::doWxPay(const QVariantMap& params) {
    return call<WxpayEntity>(QStringLiteral("UNIFIEDORDERAPP"), params, CommandOptions::infoToast(3));
}

// Same parameters and result type as doWxPay, but under the contract order command. A caller can
// swap one for the other without a compile error, so the choice between a plain and a signing
// payment rests on the method called.
QCoro::Task<std::optional<WxpayEntity>> WalletApi::doWxSignPay(const QVariantMap& params) {
    return call<WxpayEntity>(QStringLiteral("CONTRACTORDERAPP"), params, CommandOptions::infoToast(3));
}

// Sends a remark and no contract id, so the request itself does not single out one contract.
QCoro::Task<std::optional<bool>> WalletApi::deleteContractApp(const QString& remark) {
    return callFlag(QStringLiteral("DELETECONTRACTAPP"), {{QStringLiteral("remark"), remark}},
                    CommandOptions::infoToast(3));
}

// Requests version 4 explicitly. The model has to match the reply of that version, so change the
// number and WalletEntity together.
QCoro::Task<std::optional<WalletEntity>> WalletApi::getWallet() {
    return call<WalletEntity>(QStringLiteral("INCOMEWALLET"), {}, CommandOptions::ofVersion(4));
}

// Leaves out both the parameters and the options, relying on the defaults of call.
QCoro::Task<std::optional<QList<IDAndName>>> WalletApi::incomeTransactionBars() {
    return call<QList<IDAndName>>(QStringLiteral("INCOMETRANSACTIONBARS"));
}

// The caller supplies the command, so one method can fetch totals for several kinds of transaction
// as long as the reply fits this model. The four keys are sent on each call: with month "5" and
// empty start and end, the map still has four entries, two of them with empty values. No rule
// between month and the start/end range is applied here.
QCoro::Task<std::optional<IncomeTransactionTotalModel>>
WalletApi::incomeTransactionTotal(const QString& groupId, const QString& month, const QString& start,
                                  const QString& end, const QString& command) {
    return call<IncomeTransactionTotalModel>(command, {{QStringLiteral("groupId"), groupId},
                                                       {QStringLiteral("month"), month},
                                                       {QStringLiteral("start"), start},
                                                       {QStringLiteral("end"), end}});
}

// The row type is fixed by the method and the request by paging. Passing the paging of mineTrans
// here would compile, yet its rows would be read as TradeLogsEntity.
QCoro::Task<std::optional<PagingData<TradeLogsEntity>>> WalletApi::pageTradeList(const PagingParams& paging) {
    return callPage<TradeLogsEntity>(paging);
}

QCoro::Task<std::optional<PagingData<MineTransModel>>> WalletApi::mineTrans(const PagingParams& paging) {
    return callPage<MineTransModel>(paging);
}

QCoro::Task<std::optional<PagingData<CashoutListModel>>>
WalletApi::pageCashoutList(const PagingParams& paging) {
    return callPage<CashoutListModel>(paging);
}

// The amount is text and goes out as given, with no parsing, rounding or range check. The remark
// is set here and is not open to the caller, unlike in deleteContractApp. The result is the
// created order, not a confirmation of payment.
QCoro::Task<std::optional<OrderCreateEntity>> WalletApi::kvDeposit(const QString& amount,
                                                                   const QString& payment) {
    return call<OrderCreateEntity>(QStringLiteral("KVDEPOSIT"),
                                   {{QStringLiteral("amount"), amount},
                                    {QStringLiteral("payment"), payment},
                                    {QStringLiteral("remark"), QString(QStringLiteral(""))}});
}

// Takes the same arguments as kvDeposit but sends no remark key, so the two maps differ by more
// than the command.
QCoro::Task<std::optional<OrderCreateEntity>> WalletApi::marginDeposit(const QString& amount,
                                                                       const QString& payment) {
    return call<OrderCreateEntity>(QStringLiteral("MARGINDEPOSIT"), {{QStringLiteral("payment"), payment},
                                                                     {QStringLiteral("amount"), amount}});
}

// The caller's map is forwarded whole; amounts and account fields are neither added nor checked
// here.
QCoro::Task<std::optional<bool>> WalletApi::doWithdrawalMargin(const QVariantMap& params) {
    return callFlag(QStringLiteral("DOWITHDRAWALMARGIN"), params);
}

// Asks for version 6 while getWallet asks for 4: versions are chosen per command, so raising one
// says nothing about the other.
QCoro::Task<std::optional<bool>> WalletApi::doSaveCashout(const QVariantMap& params) {
    return callFlag(QStringLiteral("DOWITHDRAWALINCOMEWALLET"), params, CommandOptions::ofVersion(6));
}

// Returns a model for the withdrawal, whereas doQueryTransfer returns just a flag for the same
// "wid" key. A caller that needs both keeps the wid, since nothing is remembered between the
// calls.
QCoro::Task<std::optional<WechatWithdrawal>> WalletApi::doWechatWithdrawal(const QString& wid) {
    return call<WechatWithdrawal>(QStringLiteral("DOWECHATWITHDRAWAL"), {{QStringLiteral("wid"), wid}});
}

QCoro::Task<std::optional<bool>> WalletApi::doQueryTransfer(const QString& wid) {
    return callFlag(QStringLiteral("DOQUERYTRANSFER"), {{QStringLiteral("wid"), wid}});
}

QCoro::Task<std::optional<VipGoodsModel>> WalletApi::vipGoods() {
    return call<VipGoodsModel>(QStringLiteral("VIPGOODS"), {}, CommandOptions::ofVersion(4));
}

// Creates an order for one membership item, chosen by gid. No price is sent, unlike
// orderTaTipping, so the request carries just the item, the payment method and a remark fixed
// here.
QCoro::Task<std::optional<OrderCreateEntity>> WalletApi::vipDeposit(const QString& gid,
                                                                    const QString& payment) {
    return call<OrderCreateEntity>(QStringLiteral("VIPDEPOSIT"),
                                   {{QStringLiteral("gid"), gid},
                                    {QStringLiteral("payment"), payment},
                                    {QStringLiteral("remark"), QString(QStringLiteral(""))}});
}

QCoro::Task<std::optional<DressVipMallModel>> WalletApi::vipIndex() {
    return call<DressVipMallModel>(QStringLiteral("VIPINDEX"));
}

// Passes on paging.withoutFilters() instead of paging itself, so filters set by a page are left
// out of this request. pageContracts does the same; a filter added to either page has no effect
// until this call changes.
QCoro::Task<std::optional<PagingData<VipPageDepositsEntity>>>
WalletApi::pageDeposits(const PagingParams& paging) {
    return callPage<VipPageDepositsEntity>(paging.withoutFilters());
}

QCoro::Task<std::optional<PagingData<MemberContractModel>>>
WalletApi::pageContracts(const PagingParams& paging) {
    return callPage<MemberContractModel>(paging.withoutFilters());
}

// Color and style are saved by separate commands, so changing both takes two requests and one can
// succeed while the other fails.
QCoro::Task<std::optional<bool>> WalletApi::saveVipColor(const QString& color) {
    return callFlag(QStringLiteral("SAVEVIPCOLOR"), {{QStringLiteral("color"), color}});
}

QCoro::Task<std::optional<bool>> WalletApi::saveVipStyle(const QString& style) {
    return callFlag(QStringLiteral("SAVEVIPSTYLE"), {{QStringLiteral("style"), style}});
}

QCoro::Task<std::optional<CenterTippingModel>> WalletApi::centerTipping() {
    return call<CenterTippingModel>(QStringLiteral("CENTERTIPPING"));
}

QCoro::Task<std::optional<PagingData<PageManageTippingModel>>>
WalletApi::pageManageTipping(const PagingParams& paging) {
    return callPage<PageManageTippingModel>(paging);
}

// InfoTippingModifyModel is also the row type of pageTaTipping, pageTaTippingById and
// allTaTipping, so a field changed for the edit form reaches those lists too.
QCoro::Task<std::optional<InfoTippingModifyModel>> WalletApi::infoTippingModify(const QString& tid) {
    return call<InfoTippingModifyModel>(QStringLiteral("INFOTIPPINGMODIFY"), {{QStringLiteral("tid"), tid}});
}

QCoro::Task<std::optional<bool>> WalletApi::saveTipping(const QVariantMap& params) {
    return callFlag(QStringLiteral("SAVETIPPING"), params);
}

// isHide is a string, so one method covers hiding and showing again. The value is not checked, and
// its text form must be the one the server expects.
QCoro::Task<std::optional<bool>> WalletApi::hideTipping(const QString& tid, const QString& isHide) {
    return callFlag(QStringLiteral("HIDETIPPING"),
                    {{QStringLiteral("tid"), tid}, {QStringLiteral("isHide"), isHide}});
}

QCoro::Task<std::optional<bool>> WalletApi::removeTipping(const QString& tid) {
    return callFlag(QStringLiteral("REMOVETIPPING"), {{QStringLiteral("tid"), tid}});
}

// Sends one tid and a type, not a complete order of ids, so the new position of the entry is not
// worked out here. A page that shows the list has to reload it or move the entry itself.
QCoro::Task<std::optional<bool>> WalletApi::sortTipping(const QString& tid, const QString& type) {
    return callFlag(QStringLiteral("SORTTIPPING"),
                    {{QStringLiteral("tid"), tid}, {QStringLiteral("type"), type}});
}

// Changes the title alone, while saveTipping takes an open field map.
QCoro::Task<std::optional<bool>> WalletApi::modifyDefaultTipping(const QString& tid, const QString& title) {
    return callFlag(QStringLiteral("MODIFYDEFAULTTIPPING"),
                    {{QStringLiteral("tid"), tid}, {QStringLiteral("title"), title}});
}

QCoro::Task<std::optional<PagingData<InfoTippingModifyModel>>>
WalletApi::pageTaTipping(const PagingParams& paging) {
    return callPage<InfoTippingModifyModel>(paging);
}

// Goes through call with a PagingData result instead of callPage, because there is no
// PagingParams: neither page number nor size is sent. The parameters are tipId then taId, the
// reverse of allTaTipping, and both are strings, so a mix-up compiles.
QCoro::Task<std::optional<PagingData<InfoTippingModifyModel>>>
WalletApi::pageTaTippingById(const QString& tipId, const QString& taId) {
    return call<PagingData<InfoTippingModifyModel>>(
        QStringLiteral("PAGETATIPPING"), {{QStringLiteral("taId"), taId}, {QStringLiteral("tipId"), tipId}});
}

// Sends the same two keys as pageTaTippingById but yields a plain list, so there is no paging data
// to read from the result. Note that taId comes first here.
QCoro::Task<std::optional<QList<InfoTippingModifyModel>>> WalletApi::allTaTipping(const QString& taId,
                                                                                  const QString& tipId) {
    return call<QList<InfoTippingModifyModel>>(
        QStringLiteral("ALLTATIPPING"), {{QStringLiteral("taId"), taId}, {QStringLiteral("tipId"), tipId}});
}

// Four strings in a row, in the order tid, price, month, payment. Price and month are sent as text
// without any calculation: price "10" and month "3" go out as those two values, not as a total of
// 30.
QCoro::Task<std::optional<OrderCreateEntity>> WalletApi::orderTaTipping(const QString& tid,
                                                                        const QString& price,
                                                                        const QString& month,
                                                                        const QString& payment) {
    return call<OrderCreateEntity>(QStringLiteral("ORDERTATIPPING"), {{QStringLiteral("tid"), tid},
                                                                      {QStringLiteral("price"), price},
                                                                      {QStringLiteral("month"), month},
                                                                      {QStringLiteral("payment"), payment}});
}

// Despite the similar names, this and pageSentTaTipping decode different row types, so a page
// showing both directions needs two models.
QCoro::Task<std::optional<PagingData<PageGetMeTippingModel>>>
WalletApi::pageGetTaTipping(const PagingParams& paging) {
    return callPage<PageGetMeTippingModel>(paging);
}

QCoro::Task<std::optional<PagingData<PageSentTaTippingModel>>>
WalletApi::pageSentTaTipping(const PagingParams& paging) {
    return callPage<PageSentTaTippingModel>(paging);
}

// Rows are BaseMemberModel, so a page gets member data here and not the tipping models of the
// neighbouring lists.
QCoro::Task<std::optional<PagingData<BaseMemberModel>>>
WalletApi::pageSponsorsTipping(const PagingParams& paging) {
    return callPage<BaseMemberModel>(paging);
}

// Returns the whole list in one reply, with no paging or id to narrow it.
QCoro::Task<std::optional<QList<SponsorshipUnlockModel>>> WalletApi::sponsorshipUnlock() {
    return call<QList<SponsorshipUnlockModel>>(QStringLiteral("SPONSORSHIPUNLOCK"));
}

} // namespace kavri
