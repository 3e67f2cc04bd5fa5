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

QString unqualifiedClassName(const QMetaObject& meta) {
    const QString name = QString::fromLatin1(meta.className());
    return name.mid(name.lastIndexOf(QLatin1Char(':')) + 1);
}

PageRegistered registerPage(const char* pageName, PageFactory factory) {
    PageRegistry::instance().addPage(QString::fromLatin1(pageName), std::move(factory));
    return {};
}

} // namespace kavri
