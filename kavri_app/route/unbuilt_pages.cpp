#include "kavri_app/route/unbuilt_pages.h"

namespace kavri {

namespace {

using B = BindingName;
using P = PageName;

// In route table order, one route a line. A page or binding leaves this list in the same
// commit that registers it.
// clang-format off
const NotBuilt kNotBuiltYet[] = {
    {std::nullopt, {B::MineOrdersBuyBinding}},
    {P::MineOrdersBuyPage, {}},
    {P::MineOrdersSellPage, {B::MineOrdersSellBinding}},
    {P::MineOrdersDetailPage, {B::MineOrdersDetailBinding}},
    {P::MineOrdersRefundPage, {B::MineOrdersRefundBinding}},
    {P::MineOrdersRefundDetailPage, {B::MineOrdersRefundDetailBinding}},
    {P::MineOrdersReviewPage, {B::MineOrdersReviewBinding}},
    {P::MineOrdersShipPage, {B::MineOrdersShipBinding}},
    {P::MineOrdersSnapshotPage, {B::MineOrdersSnapshotBinding}},
    {P::DesignGeneralView, {B::DesignGeneralBinding}},
    {P::DesignOutlineView, {B::DesignOutlineBinding}},
    {P::MineOrdersExchangeGoodsPage, {B::MineOrdersExchangeGoodsBinding}},
    {P::DressMainView, {B::DressMainBinding}},
    {P::DressDetailsView, {B::DressDetailsBinding}},
    {P::DressSearchView, {B::DressSearchBinding}},
    {P::VIPMallView, {B::VIPMallBinding}},
    {P::VipMallSearchView, {B::VipMallSearchBinding}},
    {P::ExtendShipmentView, {B::ExtendShipmentBinding}},
    {P::TopicClockInView, {B::TopicClockInBinding}},
    {P::OCTopicRewardView, {B::OCTopicRewardBinding}},
    {P::SuperTopicRewardView, {B::SuperTopicRewardBinding}},
    {P::TopicActivityManagementView, {B::TopicActivityManagementBinding}},
    {P::TopicCreateActivityView, {B::TopicCreateActivityBinding}},
    {P::TopicProductReviewView, {B::TopicProductReviewBinding}},
    {P::TopicRelatedProductView, {B::TopicRelatedProductBinding}},
    {P::ManagementStoryView, {B::ManagementStoryBinding}},
    {P::PublishPlanView, {B::PublishPlanBinding}},
    {P::PlanOrderDetailView, {B::PlanOrderDetailBinding}},
    {P::PlanEndApplyView, {B::PlanEndApplyBinding}},
    {P::PlanEndApplyDetailView, {B::PlanEndApplyDetailBinding}},
    {P::PlanAmountApplyView, {B::PlanAmountApplyBinding}},
    {P::PublishCrowdfundingView, {B::PublishCrowdfundingBinding}},
    {P::CrowdProjectCommunicationView, {B::CrowdProjectCommunicationBinding}},
};
// clang-format on

} // namespace

const QList<NotBuilt>& notBuiltYet() {
    static const QList<NotBuilt> list(std::begin(kNotBuiltYet), std::end(kNotBuiltYet));
    return list;
}

} // namespace kavri
