/*
 * Wraps several illustrations into one group entry and picks the tipping to show.
 */
#include "kavri_app/models/home_illustration_model.h"

namespace kavri {

HomeIllustrationModel HomeIllustrationModel::group(std::vector<HomeIllustrationModel> items) {
    HomeIllustrationModel g;
    g.isGroup = true;
    g.groupItems = std::move(items);
    return g;
}

// The first tipping counts; an unset or empty list gives nothing.
std::optional<DynamicTipping> HomeIllustrationModel::tipping() const {
    if (!Tippings || Tippings->isEmpty())
        return std::nullopt;
    return Tippings->first();
}

} // namespace kavri
