/*
 * Loads one campaign, holds it for the page and carries out its follow and support actions.
 * Loading and following both suspend on the service, then check that the controller still exists
 * before touching its fields. Each finished load replaces the record, or clears it when there is
 * no answer, and update() then lets the page redraw.
 */
#include "kavri_app/pages/home/chowk/crowdfunding/detail/crowdfunding_detail_logic.h"

#include "kavri_app/component/util/dialog_util.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/service/api_service_crowds.h"
#include "kavri_app/utils/value_util.h"

#include <QPointer>

namespace kavri {

CrowdfundingDetailLogic::CrowdfundingDetailLogic(QString campaignId) : _id(std::move(campaignId)) {}

std::unique_ptr<CrowdfundingDetailLogic> CrowdfundingDetailLogic::fromRoute(const RouteInfo& route) {
    return std::make_unique<CrowdfundingDetailLogic>(routeParameter(route, QStringLiteral("id")));
}

void CrowdfundingDetailLogic::onInit() {
    _events = EventBusUtils::instance().on(this, [this](const EventbusEntity& e) {
        if (e.is(EventKind::crowdCheckout))
            spawn(loadData());
    });
    spawn(loadData());
}

void CrowdfundingDetailLogic::onClose() {
    EventBusUtils::instance().off(_events);
}

QCoro::Task<void> CrowdfundingDetailLogic::loadData() {
    const QPointer<CrowdfundingDetailLogic> self(this);
    // The id is copied into the coroutine, so the request does not depend on the controller during
    // the wait.
    const QString cid = _id;
    std::optional<DetailCrowdsModel> answer = co_await crowdsApi().detailCrowds(cid);
    if (!self)
        co_return;
    // A failed reload also drops the record shown before, so failed() and an empty detailModel()
    // go together after each load.
    self->_detailModel = std::move(answer);
    self->_failed = !self->_detailModel;
    self->update();
    Q_EMIT self->loaded();
}

QCoro::Task<void> CrowdfundingDetailLogic::doFollowCrowds() {
    if (_following || !_detailModel)
        co_return;
    // Set before the wait, so a second tap during the request returns at once.
    _following = true;
    const QPointer<CrowdfundingDetailLogic> self(this);
    const QString cid = _id;
    const std::optional<bool> done = co_await crowdsApi().doFollowCrowds(cid);
    if (!self)
        co_return;
    self->_following = false;
    // A reload may have cleared the record during the wait, hence the second check. Without a
    // positive answer the flag stays as it was.
    if (done && *done && self->_detailModel) {
        const bool was = self->_detailModel->IsFollow == QStringLiteral("1");
        feedback().toast(was ? QStringLiteral("关注已取消") : QStringLiteral("已关注"));
        self->_detailModel->IsFollow = was ? QStringLiteral("0") : QStringLiteral("1");
    }
    self->update();
}

void CrowdfundingDetailLogic::setCoverIndex(int index) {
    // Stored without a range check; the page clamps it against the covers it has when it draws.
    _coverIndex = index;
    update();
}

bool CrowdfundingDetailLogic::canSupport() const {
    return _detailModel && _detailModel->canSupport();
}

bool CrowdfundingDetailLogic::isOwn() const {
    const std::optional<QString> uid = ZorvConfig::profileUid();
    // An empty user id is ruled out first, or it would equal an empty MemberId.
    return _detailModel && uid && !uid->isEmpty() && ValueUtil::orEmpty(_detailModel->MemberId) == *uid;
}

void CrowdfundingDetailLogic::support(const QWidget* context) {
    if (!canSupport())
        return;
    if (isOwn()) {
        feedback().toast(QStringLiteral("不能购买自己的众筹"));
        return;
    }
    QVariantList tiers;
    for (const CrowdTier& t : _detailModel->tiers.value_or(QList<CrowdTier>()))
        tiers << t.toJson();
    DialogUtil::showCrowdCheckoutBottomSheet(tiers, _detailModel->refundEndTime(), context);
}

} // namespace kavri

#include "moc_crowdfunding_detail_logic.cpp"
