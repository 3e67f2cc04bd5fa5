#include "kavri_app/route/page_registry.h"

namespace kavri {

PageRegistry& PageRegistry::instance() {
    static PageRegistry registry;
    return registry;
}

void PageRegistry::addPage(const QString& pageClass, PageFactory factory) {
    _pages.insert(pageClass, std::move(factory));
}

void PageRegistry::addBinding(const QString& bindingClass, Binding binding) {
    _bindings.insert(bindingClass, std::move(binding));
}

PageRegistration::PageRegistration(const char* pageClass, PageFactory factory) {
    PageRegistry::instance().addPage(QString::fromLatin1(pageClass), std::move(factory));
}

BindingRegistration::BindingRegistration(const char* bindingClass, Binding binding) {
    PageRegistry::instance().addBinding(QString::fromLatin1(bindingClass), std::move(binding));
}

} // namespace kavri
