#pragma once
// The backers' orders of one campaign, ten at a time, narrowed by ship state ("all", "wait",
// "shiped"). The shipping management and the statistics pages each hold their own copy, tagged
// by page, campaign and time tag.
#include "kavri_app/base/paging_controller.h"
#include "kavri_app/models/crowd_fund_order_model.h"

namespace kavri {

class CrowdFundOrderState final : public PagingState<CrowdFundOrderModel> {};

class CrowdFundOrderLogic final : public PagingController<CrowdFundOrderModel, CrowdFundOrderState> {
    Q_OBJECT
public:
    explicit CrowdFundOrderLogic(QString cid = {}) : _cid(std::move(cid)) {}
    void onInit() override;
    const QString& cid() const { return _cid; }
    const QString& shipState() const { return _shipState; }
    // A new filter starts again from page 1; the same one does nothing.
    void setShipState(const QString& state);

protected:
    std::unique_ptr<CrowdFundOrderState> getState() override;
    QCoro::Task<std::optional<PagingData<CrowdFundOrderModel>>> loadData() override;

private:
    QString _cid;
    QString _shipState = QStringLiteral("all");
};

} // namespace kavri
