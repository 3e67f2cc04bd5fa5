#pragma once
// "续费管理和开通记录" ("/member_recharge/renewal_record?index=&isSign="): the member's card and
// two tabs, the auto-renewal contracts (PAGECONTRACTS), each in force with "解约" after a reason
// is chosen (DELETECONTRACTAPP with that reason), and the opening records (PAGEDEPOSITS).
#include "kavri_app/base/paging_controller.h"
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/framework/core/route.h"
#include "kavri_app/framework/ui/panel_scope.h"
#include "kavri_app/models/member_contract_model.h"
#include "kavri_app/models/vip_page_deposits_entity.h"

#include <QPointer>
#include <QWidget>

class QButtonGroup;
class QStackedWidget;

namespace kavri {

class VipTabStrip;

class MemberRenewalManagementOpenRecordLogic final : public Controller {
    Q_OBJECT
public:
    explicit MemberRenewalManagementOpenRecordLogic(const RouteInfo& route);

    int tab() const { return _tab; }
    void setTab(int index);
    bool isSigned() const { return _signed; }
    // Called when the contracts no longer hold one in force: the card stops saying
    // "自动续费中".
    void contractsEnded();
    // "未开通", "自动续费中", "有效期至…" or "…已过期" by the stored profile.
    QString stateText() const;

private:
    int _tab = 0;
    bool _signed = false;
};

class VipRenewalManagementLogic final : public PagingController<MemberContractModel> {
    Q_OBJECT
public:
    void onInit() override;
    // "解约成功!" and the list from page 1; false when the server refused (it said why).
    QCoro::Task<bool> deleteContractApp(QString reason);
    bool hasContractInForce() const;

signals:
    void contractsReloaded(bool anyInForce);

protected:
    std::unique_ptr<PagingState<MemberContractModel>> getState() override;
    QCoro::Task<std::optional<PagingData<MemberContractModel>>> loadData() override;
};

class VipOpenRecordLogic final : public PagingController<VipPageDepositsEntity> {
    Q_OBJECT
public:
    void onInit() override;

protected:
    std::unique_ptr<PagingState<VipPageDepositsEntity>> getState() override;
    QCoro::Task<std::optional<PagingData<VipPageDepositsEntity>>> loadData() override;
};

// The reason dialog: "不好用不想用了" chosen at first, or "误触自动续费了"; "确认" closes, then
// hands the reason over; "取消" and a tap outside send nothing.
class TerminateContractDialog final : public QWidget {
    Q_OBJECT
public:
    TerminateContractDialog(std::function<void(const QString&)> onConfirm, PanelClose close,
                            QWidget* parent = nullptr);
    QString reason() const;
    void choose(int index);
    void confirm();
    void cancel();

private:
    std::function<void(const QString&)> _onConfirm;
    PanelClose _close;
    QButtonGroup* _choices;
    bool _done = false;
};

class MemberRenewalManagementOpenRecord final : public QWidget {
    Q_OBJECT
public:
    MemberRenewalManagementOpenRecord(MemberRenewalManagementOpenRecordLogic* logic,
                                      VipRenewalManagementLogic* contracts, VipOpenRecordLogic* records,
                                      QWidget* parent = nullptr);
    VipTabStrip* tabs() const { return _tabs; }
    QStackedWidget* pages() const { return _pages; }

private:
    void rebuildCard();

    QPointer<MemberRenewalManagementOpenRecordLogic> _logic;
    QWidget* _card = nullptr;
    VipTabStrip* _tabs;
    QStackedWidget* _pages;
};

// Opens the reason dialog over the window; `onConfirm` gets the chosen reason.
void showTerminateContractDialog(QWidget* context, std::function<void(const QString&)> onConfirm);

} // namespace kavri
