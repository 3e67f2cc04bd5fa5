#pragma once
// Pages and bindings by the names the route table uses, so the table stays plain data
// while the pages live in their own feature folders.
//
// A feature registers in its own source file, at namespace scope:
//
//   const PageRegistered kSplash =
//       registerPage<SplashPage, SplashLogic>(PageName::SplashPage, BindingName::SplashBinding);
//
// The binding creates the controller when the route opens (it belongs to the route and is
// deleted with it); the page is built with that controller. Controllers find their services
// (ApiService::instance() and the like) themselves when they need them.
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/ui/route_table.h"
#include "kavri_app/route/route_names.h"

#include <QHash>
#include <QMetaObject>
#include <QStringList>
#include <memory>

namespace kavri {

class PageRegistry {
public:
    static PageRegistry& instance();

    void addPage(PageName page, PageFactory factory);
    void addBinding(BindingName binding, Binding run);

    // Null when the page has not been built yet.
    PageFactory page(PageName page) const { return _pages.value(int(page)); }
    Binding binding(BindingName binding) const { return _bindings.value(int(binding)); }
    QList<PageName> pageNames() const;
    QList<BindingName> bindingNames() const;

private:
    QHash<int, PageFactory> _pages;
    QHash<int, Binding> _bindings;
};

// What a registration at namespace scope keeps; it only marks that the registration ran.
struct PageRegistered {};

// Whether each open copy of the route has its own controller (detail pages, which can be
// open several times at once) or the route has one.
enum class ControllerScope { Route, PerDetail };

// "PortfolioDetailController" for kavri::PortfolioDetailController.
QString unqualifiedClassName(const QMetaObject& meta);

template <class Controller>
using ControllerMaker = std::function<std::unique_ptr<Controller>(const RouteInfo&)>;

template <class Controller> std::unique_ptr<Controller> makeDefault(const RouteInfo&) {
    return std::make_unique<Controller>();
}

// A page whose view takes its controller: `Page(Controller*)`.
template <class Page, class Controller>
PageRegistered registerPage(PageName page, BindingName binding,
                            ControllerMaker<Controller> make = &makeDefault<Controller>,
                            ControllerScope scope = ControllerScope::Route) {
    // Detail controllers are tagged by their own class name, the id and the time tag.
    const QString className = unqualifiedClassName(Controller::staticMetaObject);
    const auto tagOf = [className, scope](const RouteInfo& route) {
        return scope == ControllerScope::PerDetail ? detailTagOf(className, route) : QString();
    };
    PageRegistry::instance().addBinding(binding, [make, tagOf](const RouteInfo& route) {
        di().lazyPut<Controller>([make, route] { return make(route); }, tagOf(route));
    });
    PageRegistry::instance().addPage(page, [tagOf](const RouteInfo& route) -> QWidget* {
        return new Page(di().find<Controller>(tagOf(route)));
    });
    return {};
}

// A page without a controller of its own: `Page()`.
template <class Page> PageRegistered registerPage(PageName page) {
    PageRegistry::instance().addPage(page, [](const RouteInfo&) -> QWidget* { return new Page; });
    return {};
}

// A page built by hand (one that wires more than its controller).
PageRegistered registerPage(PageName page, PageFactory factory);

// A detail page whose binding `bind` registers its controller under `Controller::tagFor(route)`.
// The page binds again when it finds no controller under that tag: a route opened without a
// time tag is given one from the clock each time it is read, so the tags may differ by a tick.
template <class Page, class Controller>
PageRegistered registerTaggedPage(PageName page, BindingName binding, Binding bind) {
    PageRegistry::instance().addBinding(binding, bind);
    PageRegistry::instance().addPage(page, [bind](const RouteInfo& route) -> QWidget* {
        auto* c = di().find<Controller>(Controller::tagFor(route));
        if (!c) {
            bind(route);
            c = di().find<Controller>(Controller::tagFor(route));
        }
        return new Page(c);
    });
    return {};
}

// A binding that only registers controllers (the route's page is someone else's).
template <class Controller>
PageRegistered registerBinding(BindingName binding,
                               ControllerMaker<Controller> make = &makeDefault<Controller>) {
    PageRegistry::instance().addBinding(binding, [make](const RouteInfo& route) {
        di().lazyPut<Controller>([make, route] { return make(route); });
    });
    return {};
}

} // namespace kavri
