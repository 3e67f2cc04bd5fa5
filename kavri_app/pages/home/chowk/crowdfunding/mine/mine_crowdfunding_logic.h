#pragma once
// "我的众筹": the campaigns the member started ("我发起的", with the initiator's steps) and the
// orders of campaigns they backed ("我支持的"). Removals go by id, so a refresh that moved the
// rows in between removes the right one.
#include "kavri_app/base/paging_controller.h"
#include "kavri_app/models/page_manage_crowd_model.h"
#include "kavri_app/models/page_support_crowds_model.h"
#include "kavri_app/models/tier_model.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"

#include <QDate>

namespace kavri {

class InitiatedCrowdfundingState final : public PagingState<PageManageCrowdModel> {};
class ParticipatedCrowdfundingState final : public PagingState<PageSupportCrowdsModel> {};

class InitiatedCrowdfundingLogic final
    : public PagingController<PageManageCrowdModel, InitiatedCrowdfundingState> {
    Q_OBJECT
public:
    void onInit() override;
    void onClose() override;
    // Removes a failed campaign once the server agreed.
    QCoro::Task<void> sellerRemoveCrowds(QString cid);
    // Adds a tier to a running campaign; the list starts again from page 1 once it is saved.
    QCoro::Task<void> saveCrowdGoods(QString cid, TierModel tier);
    bool saving() const { return _saving; }

    // The earliest ship date of a new tier: the campaign's end, as a local date.
    static QDate shopInitTime(const std::optional<QString>& endTime);

Q_SIGNALS:
    void tierSaved(bool ok);

protected:
    std::unique_ptr<InitiatedCrowdfundingState> getState() override;
    QCoro::Task<std::optional<PagingData<PageManageCrowdModel>>> loadData() override;

private:
    EventSubscription _events;
    bool _saving = false;
};

class ParticipatedCrowdfundingLogic final
    : public PagingController<PageSupportCrowdsModel, ParticipatedCrowdfundingState> {
    Q_OBJECT
public:
    void onInit() override;
    // Removes a finished order (refunded, or of a failed campaign) once the server agreed.
    QCoro::Task<void> remove(QString bookNumber);

protected:
    std::unique_ptr<ParticipatedCrowdfundingState> getState() override;
    QCoro::Task<std::optional<PagingData<PageSupportCrowdsModel>>> loadData() override;
};

} // namespace kavri
