#include "kavri_app/route/unbuilt_pages.h"

namespace kavri {

namespace {

using B = BindingName;
using P = PageName;

// In route table order, one route a line. A page or binding leaves this list in the same
// commit that registers it.
// clang-format off
const NotBuilt kNotBuiltYet[] = {
    {P::DressMainView, {B::DressMainBinding}},
    {P::DressMinePropView, {B::DressMinePropBinding}},
    {P::ShareFriendListView, {B::ShareFriendListBinding}},
    {P::DressDetailsView, {B::DressDetailsBinding}},
    {P::DressSearchView, {B::DressSearchBinding}},
    {P::DressMineView, {B::DressMineBinding}},
    {P::DressMineCollectionView, {B::DressMineCollectionBinding}},
    {P::DressCollectionTopDisplaySettingView, {B::DressCollectionTopDisplaySettingBinding}},
    {P::DressMineCollectionDetailsView, {B::DressMineCollectionDetailsBinding}},
    {P::DressCollectionSortSettingView, {B::DressCollectionSortSettingBinding}},
    {P::DressMineJobTitleView, {B::DressMineJobTitleBinding}},
    {P::DressMineOwnView, {B::DressMineOwnBinding}},
    {P::DressMineEmojiView, {B::DressMineEmojiBinding}},
    {P::MineEmojiAddView, {B::MineEmojiAddBinding}},
    {P::DressMineOwnSideBars, {B::DressMineOwnSideBinding}},
    {P::SideNumberChangeView, {B::SideNumberChangeBinding}},
    {P::VIPMallView, {B::VIPMallBinding}},
    {P::VipMallSearchView, {B::VipMallSearchBinding}},
    {P::DressMineStickerView, {B::DressMineStickerBinding}},
    {P::DressMineStickerFaceView, {B::DressMineStickerFaceBinding}},
    {P::CrowdProjectCommunicationView, {B::CrowdProjectCommunicationBinding}},
};
// clang-format on

} // namespace

const QList<NotBuilt>& notBuiltYet() {
    static const QList<NotBuilt> list(std::begin(kNotBuiltYet), std::end(kNotBuiltYet));
    return list;
}

} // namespace kavri
