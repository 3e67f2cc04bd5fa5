/*
 * Registers the page for an activity's entry and fills it with a ComposerView bound to the page's
 * controller. The registry builds the controller from the route through the factory below and
 * passes it to the view, which adds only a margin-free layout.
 */
#include "kavri_app/pages/home/publish/activities/dynamic/publish_activity_dynamic_view.h"

#include "kavri_app/pages/home/publish/composer/composer_view.h"
#include "kavri_app/route/page_registry.h"

#include <QVBoxLayout>

namespace kavri {

namespace {

std::unique_ptr<PublishActivityDynamicController>
makePublishActivityDynamicController(const RouteInfo& route) {
    // Passes the route on because the controller reads the activity's id from its arguments in
    // onInit().
    return std::make_unique<PublishActivityDynamicController>(route);
}

// Being a namespace-level constant, it registers the page during static initialization.
const PageRegistered kPublishActivityDynamicView =
    registerPage<PublishActivityDynamicView, PublishActivityDynamicController>(
        PageName::PublishActivityDynamicView, BindingName::PublishActivityDynamicBinding,
        &makePublishActivityDynamicController);

} // namespace

PublishActivityDynamicView::PublishActivityDynamicView(PublishActivityDynamicController* controller,
                                                       QWidget* parent)
    : QWidget(parent), _c(controller), _composer(controller ? new ComposerView(controller, this) : nullptr) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // Without its controller (a binding that made none) the page stays empty.
    if (_composer)
        column->addWidget(_composer);
}

} // namespace kavri

#include "moc_publish_activity_dynamic_view.cpp"
