/*
 * Registers the edit route and builds its page, a title bar above the shared artwork form set to
 * editing. The factory takes proId from the route and gives it to the controller, and the page
 * then hands that controller to the form, which does the rest.
 */
#include "kavri_app/pages/home/publish/portfolio_edit/publish_portfolio_edit_page.h"

#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/form_widgets.h"
#include "kavri_app/pages/home/publish/common/work_form_view.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/theme/publish_style.h"

#include <QVBoxLayout>

namespace kavri {

namespace {

std::unique_ptr<PublishPortfolioEditController> makeEditController(const RouteInfo& route) {
    return std::make_unique<PublishPortfolioEditController>(routeParameter(route, QStringLiteral("proId")));
}

// Initialised at program start for its side effect: running registerPage is what makes the route
// known, and the constant itself is not read here.
const PageRegistered kPublishPortfolioEditPage =
    registerPage<PublishPortfolioEditPage, PublishPortfolioEditController>(
        PageName::PublishPortfolioEditPage, BindingName::PublishPortfolioEditBinding, &makeEditController);

} // namespace

PublishPortfolioEditPage::PublishPortfolioEditPage(PublishPortfolioEditController* controller,
                                                   QWidget* parent)
    : QWidget(parent), _controller(controller) {
    setObjectName(QStringLiteral("PublishPortfolioEditPage"));
    fillBackground(this, publish_style::page());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(publishTitleBar(QStringLiteral("作品")));
    WorkFormOptions options;
    options.editing = true;
    // Copied once while the page is built, so the controller must know the membership by then.
    options.member = controller->isVip();
    options.buttonText = QStringLiteral("修改");
    _form = new WorkFormView(controller, options);
    column->addWidget(_form, 1);
}

} // namespace kavri

#include "moc_publish_portfolio_edit_page.cpp"
