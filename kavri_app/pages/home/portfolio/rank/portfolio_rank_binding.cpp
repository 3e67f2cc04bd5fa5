// The ranking route: one controller by type, made when the page first asks for it; the reader
// column deletes it when it drops the page, so a later visit starts from today again.
#include "kavri_app/pages/home/portfolio/rank/portfolio_rank_logic.h"
#include "kavri_app/pages/home/portfolio/rank/portfolio_rank_view.h"
#include "kavri_app/route/page_registry.h"

namespace kavri {

namespace {

std::unique_ptr<PortfolioRankLogic> makePortfolioRank(const RouteInfo& route) {
    const auto it = route.parameters.constFind(QStringLiteral("tagId"));
    return std::make_unique<PortfolioRankLogic>(it == route.parameters.cend() ? std::nullopt
                                                                              : std::optional<QString>(*it));
}

const PageRegistered kPortfolioRank = registerPage<PortfolioRankView, PortfolioRankLogic>(
    PageName::PortfolioRankView, BindingName::PortfolioRankBinding, &makePortfolioRank);

} // namespace

} // namespace kavri
