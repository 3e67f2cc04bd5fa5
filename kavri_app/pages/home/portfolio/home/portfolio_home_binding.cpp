// The artworks section's binding (one of the home route's): the four controllers are made and
// started at once, so the illustrations and the comic section begin loading when the home
// route opens, before the user first picks "作品". The section is the home page's fifth tab.
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/pages/home/portfolio/home/portfolio_home_logic.h"
#include "kavri_app/pages/home/portfolio/home/portfolio_home_view.h"
#include "kavri_app/route/home_sections.h"
#include "kavri_app/route/page_registry.h"

namespace kavri {

namespace {

constexpr int kPortfolioSection = 4;

void bindPortfolioHome(const RouteInfo&) {
    di().put(std::make_unique<PortfolioHomeLogic>());
    di().put(std::make_unique<PortfolioHomeIllustrationLogic>());
    di().put(std::make_unique<PortfolioHomeComicLogic>());
    di().put(std::make_unique<ComicRecentlyLogic>());
}

bool registerPortfolioHome() {
    PageRegistry::instance().addBinding(BindingName::PortfolioHomeBinding, &bindPortfolioHome);
    registerHomeSection(kPortfolioSection, []() -> QWidget* {
        auto* logic = di().find<PortfolioHomeLogic>();
        return logic ? new PortfolioHomeView(logic) : nullptr;
    });
    return true;
}

const bool kPortfolioHomeRegistered = registerPortfolioHome();

} // namespace

} // namespace kavri
