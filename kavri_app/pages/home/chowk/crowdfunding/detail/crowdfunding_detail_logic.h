#pragma once
// One crowdfunding campaign as anyone sees it. Each open copy of the detail has its own
// controller, tagged by campaign id and time tag; every successful backing anywhere ("crowd",
// "checkout") reloads it.
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/framework/core/route.h"
#include "kavri_app/models/detail_crowds_model.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"

#include <QCoro/QCoroTask>
#include <memory>
#include <optional>

namespace kavri {

class CrowdfundingDetailLogic final : public Controller {
    Q_OBJECT
public:
    explicit CrowdfundingDetailLogic(QString campaignId = {});
    static std::unique_ptr<CrowdfundingDetailLogic> fromRoute(const RouteInfo& route);

    void onInit() override;
    void onClose() override;

    QCoro::Task<void> loadData();
    // Follows or unfollows; the flag changes only when the server agreed.
    QCoro::Task<void> doFollowCrowds();
    void setCoverIndex(int index);
    // "购买支持": refused for one's own campaign, else the checkout sheet with the tiers.
    void support();

    // The bottom bar offers following and backing only while the campaign runs.
    bool canSupport() const;
    bool isOwn() const;
    bool followBusy() const { return _following; }
    const QString& id() const { return _id; }
    const std::optional<DetailCrowdsModel>& detailModel() const { return _detailModel; }
    // The last load gave no record: the page shows the failure and a retry, no made-up fields.
    bool failed() const { return _failed; }
    int coverIndex() const { return _coverIndex; }

Q_SIGNALS:
    // The campaign of a load is in place (or its absence, when the service refused).
    void loaded();

private:
    QString _id;
    std::optional<DetailCrowdsModel> _detailModel;
    bool _failed = false;
    int _coverIndex = 0;
    EventSubscription _events;
    bool _following = false;
};

} // namespace kavri
