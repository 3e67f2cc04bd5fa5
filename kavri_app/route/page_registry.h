#pragma once
// Pages and bindings by class name, so the route table can stay plain data while the pages
// live in their own feature folders. A feature registers its page and binding with a static
// registration object in its own source file.
#include "kavri_app/framework/ui/route_table.h"

#include <QHash>
#include <QStringList>

namespace kavri {

class PageRegistry {
public:
    static PageRegistry& instance();

    void addPage(const QString& pageClass, PageFactory factory);
    void addBinding(const QString& bindingClass, Binding binding);

    // Null when the page has not been built yet.
    PageFactory page(const QString& pageClass) const { return _pages.value(pageClass); }
    Binding binding(const QString& bindingClass) const { return _bindings.value(bindingClass); }
    QStringList pageNames() const { return _pages.keys(); }
    QStringList bindingNames() const { return _bindings.keys(); }

private:
    QHash<QString, PageFactory> _pages;
    QHash<QString, Binding> _bindings;
};

struct PageRegistration {
    PageRegistration(const char* pageClass, PageFactory factory);
};

struct BindingRegistration {
    BindingRegistration(const char* bindingClass, Binding binding);
};

} // namespace kavri
