#pragma once
// "/mine/wallet/tradelist" ("交易记录"): the member's money movements for a period, all, income
// or expense, with the period's totals (MINETRANTOTAL) above the paged list (MINETRANS). It
// opens on the first of this month up to today; the picker chooses a month.
#include "kavri_app/models/mine_trans_model.h"
#include "kavri_app/pages/home/mine/wallet/common/wallet_records.h"

#include <QPointer>
#include <QWidget>

namespace kavri {

class MineWalletTradeListController final : public WalletRecordsList<MineTransModel> {
    Q_OBJECT
public:
    MineWalletTradeListController();

protected:
    QCoro::Task<std::optional<PagingData<MineTransModel>>> sendPage(PagingParams params) override;
};

class MineWalletTradeListLogic final : public WalletRecordsHeaderLogic {
    Q_OBJECT
public:
    MineWalletTradeListLogic();
    bool offersRange() const override { return false; }

protected:
    WalletRecordsListBase* list() const override;
};

class MineWalletTradeListPage final : public QWidget {
    Q_OBJECT
public:
    MineWalletTradeListPage(MineWalletTradeListLogic* logic, MineWalletTradeListController* list,
                            QWidget* parent = nullptr);
};

// "+" and the amount for income ("InType" "in"), else "-" and the amount.
QString tradeAmountText(const MineTransModel& record);

} // namespace kavri
