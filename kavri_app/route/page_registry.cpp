#include "kavri_app/route/page_registry.h"

namespace kavri {

PageRegistry& PageRegistry::instance() {
    static PageRegistry registry;
    return registry;
}

void PageRegistry::addPage(const QString& pageName, PageFactory factory) {
    _pages.insert(pageName, std::move(factory));
}

void PageRegistry::addBinding(const QString& bindingName, Binding binding) {
    _bindings.insert(bindingName, std::move(binding));
}

PageRegistered registerPage(const char* pageName, PageFactory factory) {
    PageRegistry::instance().addPage(QString::fromLatin1(pageName), std::move(factory));
    return {};
}

} // namespace kavri
