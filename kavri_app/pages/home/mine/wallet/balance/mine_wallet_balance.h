#pragma once
// "/mine/wallet/balance" ("余额明细"): the entries of the balance log for a period, filtered by
// the server's own groups (INCOMETRANSACTIONBARS), with the period's totals
// (INCOMETRANSACTIONTOTAL) above the paged list (INCOMETRANSACTIONS). It opens on this month;
// the picker chooses a month or a range of days.
#include "kavri_app/models/trade_logs_entity.h"
#include "kavri_app/pages/home/mine/wallet/common/wallet_records.h"

#include <QWidget>

namespace kavri {

class MineWalletBalanceController final : public WalletRecordsList<TradeLogsEntity> {
    Q_OBJECT
public:
    MineWalletBalanceController();

protected:
    QCoro::Task<std::optional<PagingData<TradeLogsEntity>>> sendPage(PagingParams params) override;
};

class MineWalletBalanceLogic final : public WalletRecordsHeaderLogic {
    Q_OBJECT
public:
    MineWalletBalanceLogic();
    void onInit() override;
    bool offersRange() const override { return true; }
    // The server's groups replace the starting chips; a failure keeps them.
    QCoro::Task<void> loadGroupIdList();

protected:
    WalletRecordsListBase* list() const override;
};

class MineWalletBalancePage final : public QWidget {
    Q_OBJECT
public:
    MineWalletBalancePage(MineWalletBalanceLogic* logic, MineWalletBalanceController* list,
                          QWidget* parent = nullptr);
};

} // namespace kavri
