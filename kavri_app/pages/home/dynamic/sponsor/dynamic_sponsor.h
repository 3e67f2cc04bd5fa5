#pragma once
// The sponsors of one sponsorship tier, page by page; a tap opens the sponsor's creator page.
#include "kavri_app/base/paging_controller.h"
#include "kavri_app/framework/core/route.h"
#include "kavri_app/models/base_member_model.h"

#include <QWidget>

namespace kavri {

class DynamicSponsorState final : public PagingState<BaseMemberModel> {};

class DynamicSponsorLogic final : public PagingController<BaseMemberModel, DynamicSponsorState> {
    Q_OBJECT
public:
    explicit DynamicSponsorLogic(QString tierId = {});
    const QString& tid() const { return _tid; }
    void onInit() override;

protected:
    std::unique_ptr<DynamicSponsorState> getState() override;
    QCoro::Task<std::optional<PagingData<BaseMemberModel>>> loadData() override;

private:
    QString _tid;
};

class DynamicSponsorView final : public QWidget {
    Q_OBJECT
public:
    explicit DynamicSponsorView(DynamicSponsorLogic* logic, QWidget* parent = nullptr);
};

} // namespace kavri
