#pragma once
// "/mine/wallet/outlist" ("提现记录"): the member's withdrawals by month (INCOMECASHOUTBYMONTH).
// A WeChat withdrawal is paid by a transfer the member accepts inside WeChat: "确认" asks the
// server for the transfer (DOWECHATWITHDRAWAL; while WeChat is still accepting it, asked again a
// few times after a pause), opens WeChat's transfer view, and when WeChat answers asks the
// server to check the transfer (DOQUERYTRANSFER) and reloads.
#include "kavri_app/base/paging_controller.h"
#include "kavri_app/models/cashout_list_model.h"
#include "kavri_app/models/wechat_withdrawal.h"

#include <QPointer>
#include <QWidget>

namespace kavri {

class WeChatTransferBridge;

class MineWalletOutlistController final : public PagingController<CashoutListModel> {
    Q_OBJECT
public:
    // How often a transfer still "ACCEPTED" is asked for again, and the pause before each.
    static constexpr int acceptedRetries = 3;
    static constexpr int acceptedPauseMs = 1500;

    void onInit() override;

    // The row's "确认": one confirmation at a time, under the loading overlay.
    QCoro::Task<void> toWeChatPage(QString wid);
    // The transfer when it waits for the member ("WAIT_USER_CONFIRM"), else nothing.
    QCoro::Task<std::optional<WechatWithdrawal>> doWechatWithdrawal(QString wid);
    // DOQUERYTRANSFER, whatever it answers, then the list from page 1.
    QCoro::Task<void> doQueryTransfer(QString wid);

    bool businessViewSupported() const { return _businessViewSupported; }
    bool confirming() const { return _confirming; }
    const QString& pendingWid() const { return _pendingWid; }

    // "mchId=…&appId=…&package=…", each value percent-encoded as a URI component.
    static QString transferQuery(const WechatWithdrawal& transfer);

Q_SIGNALS:
    // WeChat is too old for the transfer view: the page shows the upgrade dialog.
    void upgradeNeeded();

protected:
    std::unique_ptr<PagingState<CashoutListModel>> getState() override;
    QCoro::Task<std::optional<PagingData<CashoutListModel>>> loadData() override;

private:
    void watchBridge();
    void onBusinessView(int errCode, const QString& extMsg);

    bool _businessViewSupported = true;
    bool _confirming = false;
    QString _pendingWid;
    QPointer<WeChatTransferBridge> _watched;
};

class MineWalletOutlistPage final : public QWidget {
    Q_OBJECT
public:
    explicit MineWalletOutlistPage(MineWalletOutlistController* controller, QWidget* parent = nullptr);
    // A row's "确认".
    void confirm(const QString& wid);
    void showUpgradeDialog();

private:
    QPointer<MineWalletOutlistController> _controller;
};

} // namespace kavri
