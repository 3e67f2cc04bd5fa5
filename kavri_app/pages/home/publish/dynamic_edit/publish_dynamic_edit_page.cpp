/*
 * Puts the edit page into the page registry during static initialisation, so the route can be
 * opened without other code naming this class. The factory hands the route to the controller's
 * constructor, and the page then shows that controller in a ComposerView filling its whole area.
 */
#include "kavri_app/pages/home/publish/dynamic_edit/publish_dynamic_edit_page.h"

#include "kavri_app/pages/home/publish/composer/composer_view.h"
#include "kavri_app/route/page_registry.h"

#include <QVBoxLayout>

namespace kavri {

namespace {

std::unique_ptr<PublishDynamicEditController> makePublishDynamicEditController(const RouteInfo& route) {
    return std::make_unique<PublishDynamicEditController>(route);
}

const PageRegistered kPublishDynamicEditPage =
    registerPage<PublishDynamicEditPage, PublishDynamicEditController>(PageName::PublishDynamicEditPage,
                                                                       BindingName::PublishDynamicEditBinding,
                                                                       &makePublishDynamicEditController);

} // namespace

// The member initialisers run in declaration order, and the composer is a child of the page, which
// therefore deletes it.
PublishDynamicEditPage::PublishDynamicEditPage(PublishDynamicEditController* controller, QWidget* parent)
    : QWidget(parent), _c(controller), _composer(controller ? new ComposerView(controller, this) : nullptr) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // Without its controller (a binding that made none) the page stays empty.
    if (_composer)
        column->addWidget(_composer);
}

} // namespace kavri

#include "moc_publish_dynamic_edit_page.cpp"
