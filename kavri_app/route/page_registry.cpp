#include "kavri_app/route/page_registry.h"

namespace kavri {

PageRegistry& PageRegistry::instance() {
    static PageRegistry registry;
    return registry;
}

void PageRegistry::addPage(PageName page, PageFactory factory) {
    _pages.insert(int(page), std::move(factory));
}

void PageRegistry::addBinding(BindingName binding, Binding run) {
    _bindings.insert(int(binding), std::move(run));
}

QList<PageName> PageRegistry::pageNames() const {
    QList<PageName> names;
    for (int key : _pages.keys())
        names.append(PageName(key));
    return names;
}

QList<BindingName> PageRegistry::bindingNames() const {
    QList<BindingName> names;
    for (int key : _bindings.keys())
        names.append(BindingName(key));
    return names;
}

QString unqualifiedClassName(const QMetaObject& meta) {
    const QString name = QString::fromLatin1(meta.className());
    return name.mid(name.lastIndexOf(QLatin1Char(':')) + 1);
}

PageRegistered registerPage(PageName page, PageFactory factory) {
    PageRegistry::instance().addPage(page, std::move(factory));
    return {};
}

} // namespace kavri
