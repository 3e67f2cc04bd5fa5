/*
 * Asks the container for the registered web view factory on each call and moves the page's
 * callbacks into it.
 */
#include "kavri_app/component/embedded_web_view.h"

#include "kavri_app/framework/core/dependency_container.h"

namespace kavri {

QWidget* createEmbeddedWebView(const QString& url, QWidget* parent, WebViewEvents events) {
    auto* factory = di().find<WebViewFactory>();
    return factory ? factory->create(url, parent, std::move(events)) : nullptr;
}

} // namespace kavri
