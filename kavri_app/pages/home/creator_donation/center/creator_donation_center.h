#pragma once
// The sponsorship centre ("/creatorDonation/center", "发电中心"): this month's and the total
// income, the latest incomes, and the ways into the own schemes (only for a real-name verified
// creator with an identity label; otherwise the identity prompt), the sponsorships received and
// the member's own subscriptions. An identity-label application reloads the summary.
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/models/center_tipping_model.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

namespace kavri {

class CreatorDonationCenterLogic final : public Controller {
    Q_OBJECT
public:
    void onInit() override;
    void onClose() override;
    QCoro::Task<void> loadData();
    const std::optional<CenterTippingModel>& summary() const { return _summary; }
    // Whether "发电方案 " opens the schemes: verified member and an identity label.
    bool mayManageSchemes() const;

private:
    std::optional<CenterTippingModel> _summary;
    EventSubscription _events;
};

class CreatorDonationCenterView final : public QWidget {
    Q_OBJECT
public:
    explicit CreatorDonationCenterView(CreatorDonationCenterLogic* logic, QWidget* parent = nullptr);
    // The "发电方案 " tile: the schemes, or the identity prompt.
    void openSchemes();

private:
    void rebuild();
    QPointer<CreatorDonationCenterLogic> _logic;
    QWidget* _body = nullptr;
    QWidget* _holder = nullptr;
};

} // namespace kavri
