#include "kavri_app/route/unbuilt_pages.h"

namespace kavri {

namespace {

using B = BindingName;
using P = PageName;

// In route table order, one route a line. A page or binding leaves this list in the same
// commit that registers it.
// clang-format off
const NotBuilt kNotBuiltYet[] = {
    {P::MineOrdersReviewPage, {B::MineOrdersReviewBinding}},
    {P::MineOrdersShipPage, {B::MineOrdersShipBinding}},
    {P::MineOrdersSnapshotPage, {B::MineOrdersSnapshotBinding}},
    {P::ExtendShipmentView, {B::ExtendShipmentBinding}},
};
// clang-format on

} // namespace

const QList<NotBuilt>& notBuiltYet() {
    static const QList<NotBuilt> list(std::begin(kNotBuiltYet), std::end(kNotBuiltYet));
    return list;
}

} // namespace kavri
