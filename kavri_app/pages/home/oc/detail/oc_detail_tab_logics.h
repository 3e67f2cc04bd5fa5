#pragma once
// The controllers behind the tabs of an OC's detail page (the OC's answers, its works, its designs,
// the members closest to it and its cheering rank), the page that links works to the OC or takes
// them off, and the page of all its gift logs by month.
#include "kavri_app/base/paging_controller.h"
#include "kavri_app/framework/core/route.h"
#include "kavri_app/manager/payment/payment_flow.h"
#include "kavri_app/models/manage_oc_design_model.h"
#include "kavri_app/models/oc_all_reply_model.h"
#include "kavri_app/models/oc_friend_model.h"
#include "kavri_app/models/oc_reward_record_model.h"
#include "kavri_app/models/oc_reward_wall_model.h"
#include "kavri_app/models/portfolio_flow_model.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"
#include "kavri_app/utils/money.h"

#include <QCoro/QCoroTask>
#include <QDateTime>

namespace kavri {

// Measures the first picture of every work, all at once, and waits for them all: the tiles of a
// page take their shapes before the page shows.
QCoro::Task<void> resolveAspectRatios(std::shared_ptr<QList<PortfolioFlowModel>> works);

// The OC's answers to asks ("活动"), newest first.
class OCDetailAskLogic final : public PagingController<OcAllReplyModel> {
    Q_OBJECT
public:
    explicit OCDetailAskLogic(QString ocId = {}) : _ocId(std::move(ocId)) {}
    const QString& ocId() const { return _ocId; }

protected:
    std::unique_ptr<PagingState<OcAllReplyModel>> getState() override {
        return std::make_unique<PagingState<OcAllReplyModel>>();
    }
    QCoro::Task<std::optional<PagingData<OcAllReplyModel>>> loadData() override;

private:
    QString _ocId;
};

// The works linked to the OC ("作品"); a link or unlink anywhere reloads them.
class OCDetailCreationLogic final : public PagingController<PortfolioFlowModel> {
    Q_OBJECT
public:
    explicit OCDetailCreationLogic(QVariantMap filters = {}) : _filters(std::move(filters)) {}
    void onInit() override;
    const QVariantMap& filters() const { return _filters; }

protected:
    std::unique_ptr<PagingState<PortfolioFlowModel>> getState() override {
        return std::make_unique<PagingState<PortfolioFlowModel>>();
    }
    QCoro::Task<std::optional<PagingData<PortfolioFlowModel>>> loadData() override;

private:
    QVariantMap _filters;
    EventSubscription _events;
};

// The OC's designs ("装扮") with the wallet balance its purchases use. A design is bought through
// the program's payment flow under the design pages' label, so a WeChat result counts only for
// its own order; a purchase says "购买成功" and reloads nothing, a claim reloads the list.
class OCDetailDressLogic final : public PagingController<ManageOcDesignModel> {
    Q_OBJECT
public:
    explicit OCDetailDressLogic(QString ocId = {}) : _ocId(std::move(ocId)) {}
    void onInit() override;
    const QString& ocId() const { return _ocId; }
    Money balance() const { return _balance; }
    const QString& payment() const { return _payment; }
    void setPayment(const QString& payment) { _payment = payment; }
    QCoro::Task<void> getBalance();
    bool payBusy() const { return _guard.busy(); }
    bool claimBusy() const { return _claiming; }
    // Orders and pays the design `id` at its list `price` through "wxpay", "alipay" or "kvpay".
    QCoro::Task<PaymentOutcome> createOrder(QString channel, QString id, std::optional<Money> price);
    // Claims the free design `id`; a yes refreshes the list from its first page.
    QCoro::Task<bool> claim(QString id);

protected:
    std::unique_ptr<PagingState<ManageOcDesignModel>> getState() override {
        return std::make_unique<PagingState<ManageOcDesignModel>>();
    }
    QCoro::Task<std::optional<PagingData<ManageOcDesignModel>>> loadData() override;

private:
    QString _ocId;
    QString _payment = QStringLiteral("wxpay");
    Money _balance;
    EventSubscription _events;
    PaymentGuard _guard;
    bool _claiming = false;
};

// The members closest to the OC ("舟友团") for a period: "week", "monthly" or "total".
class OCDetailEntourageLogic final : public Controller {
    Q_OBJECT
public:
    explicit OCDetailEntourageLogic(QString ocId = {}) : _ocId(std::move(ocId)) {}
    void onInit() override;
    const QString& ocId() const { return _ocId; }
    const QString& topType() const { return _topType; }
    const QList<OcFriendModel>& members() const { return _members; }
    QCoro::Task<void> loadData();
    void setTopType(const QString& topType);

private:
    QString _ocId;
    QString _topType = QStringLiteral("week");
    QList<OcFriendModel> _members;
    quint64 _loads = 0;
};

// The cheering rank ("打榜"): the reward wall of a period ("daily", "monthly", "total") and the
// first page of gift logs.
class OCDetailRankLogic final : public Controller {
    Q_OBJECT
public:
    explicit OCDetailRankLogic(QString ocId = {}) : _ocId(std::move(ocId)) {}
    void onInit() override;
    const QString& ocId() const { return _ocId; }
    const QString& topType() const { return _topType; }
    const std::optional<OcRewardWallModel>& wall() const { return _wall; }
    const QList<OcRewardRecordModel>& records() const { return _records; }
    QCoro::Task<void> ocRewardWall();
    QCoro::Task<void> ocRewardLogs();
    void setTopType(const QString& topType);
    // 日榜, 月榜, else 总榜.
    static QString topTypeName(const QString& topType);
    // The route of the page of all logs, with a fresh time tag.
    QString allLogsRoute() const;

private:
    QString _ocId;
    QString _topType = QStringLiteral("daily");
    std::optional<OcRewardWallModel> _wall;
    QList<OcRewardRecordModel> _records;
    quint64 _wallLoads = 0;
};

// The all-logs page's month: taken from the local time when the state is made.
struct OCRewardLogsAllState : PagingState<OcRewardRecordModel> {
    explicit OCRewardLogsAllState(const QDateTime& now);
    QString filterMonth; // "yyyyMM"
    QDateTime openedAt;
    QString month; // "MM"
    QString year;  // "yyyy"
};

class OCRewardLogsAllLogic final : public PagingController<OcRewardRecordModel, OCRewardLogsAllState> {
    Q_OBJECT
public:
    explicit OCRewardLogsAllLogic(const RouteInfo& route = {});
    static QString tagFor(const RouteInfo& route);
    void onInit() override;
    const QString& ocId() const { return _ocId; }
    // The tag it is registered under, for its list.
    const QString& tag() const { return _tag; }
    // The month picker's choice: the filter becomes year and month joined, and the list reloads.
    void setTime(int year, int month);

protected:
    std::unique_ptr<OCRewardLogsAllState> getState() override;
    QCoro::Task<std::optional<PagingData<OcRewardRecordModel>>> loadData() override;

private:
    QString _ocId;
    QString _tag;
};

struct OCDetailAssociationCreationState : PagingState<PortfolioFlowModel> {
    QStringList selection; // work ids in the order chosen
    // The chosen ids joined by ",", "" for none.
    QString proIds() const { return selection.join(QLatin1Char(',')); }
};

// "/oc/detail/oc_detail_association_creation": type "1" lists the member's works to link, any
// other the OC's linked works to take off.
class OCDetailAssociationCreationLogic final
    : public PagingController<PortfolioFlowModel, OCDetailAssociationCreationState> {
    Q_OBJECT
public:
    explicit OCDetailAssociationCreationLogic(const RouteInfo& route = {});
    void onInit() override;
    const QString& associationType() const { return _associationType; }
    const QString& command() const { return _command; }
    const QString& title() const { return _title; }
    const QString& ocid() const { return _ocid; }
    bool isAdding() const { return _associationType == QLatin1String("1"); }
    bool isSelected(const QString& proId) const;
    // A tap on a work: in the selection it leaves it, else it joins at the end.
    void toggle(const QString& proId);
    bool isSending() const { return _sending; }
    // "确认添加" / "确认移除": sends the selection; ("oc", "creation") follows only a yes.
    QCoro::Task<bool> confirm();
    QCoro::Task<bool> ocAddPortfolios();
    QCoro::Task<bool> ocRemovePortfolios();

protected:
    std::unique_ptr<OCDetailAssociationCreationState> getState() override {
        return std::make_unique<OCDetailAssociationCreationState>();
    }
    QCoro::Task<std::optional<PagingData<PortfolioFlowModel>>> loadData() override;

private:
    QString _associationType;
    QString _command;
    QString _title;
    QString _ocid;
    bool _sending = false;
};

} // namespace kavri
