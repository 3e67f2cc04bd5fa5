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
#include <vector>

namespace kavri {

// What a registration at namespace scope keeps; it only marks that the registration ran.
struct PageRegistered {};

// Whether each open copy of the route has its own controller (detail pages, which can be
// open several times at once) or the route has one.
enum class ControllerScope { Route, PerDetail };

// What a registration keeps is plain data: function pointers and the controller's meta-object,
// no closures. Registrations run at load, one per page across the program, and a closure stored
// in a std::function ran its own code to be copied and destroyed: that code lies spread over the
// whole library, so the load read in most of the library's pages before the first screen.
class PageRegistry {
public:
    using PageFn = QWidget* (*)(const RouteInfo&);
    using BindingFn = void (*)(const RouteInfo&);
    // A maker of any controller class, kept as this and called back as its own type.
    using AnyFn = void (*)();

    // What a page or binding of one controller class is made from.
    struct Typed {
        const QMetaObject* meta = nullptr; // the controller's
        AnyFn make = nullptr;              // its maker, or the tagged page's binding
        ControllerScope scope = ControllerScope::Route;
    };
    struct PageEntry {
        PageFn plain = nullptr;
        QWidget* (*typed)(const RouteInfo&, const Typed&) = nullptr;
        Typed data;
    };
    struct BindingEntry {
        BindingFn plain = nullptr;
        void (*typed)(const RouteInfo&, const Typed&) = nullptr;
        Typed data;
    };

    static PageRegistry& instance();

    void addPage(PageName page, PageFn factory);
    void addBinding(BindingName binding, BindingFn run);
    void addPage(PageName page, const PageEntry& entry);
    void addBinding(BindingName binding, const BindingEntry& entry);
    // Tests: a page or binding that may hold state of its own (or none: an empty one) in place
    // of the registered one, until restored.
    void overridePage(PageName page, PageFactory factory);
    void overrideBinding(BindingName binding, Binding run);
    void restorePage(PageName page);
    void restoreBinding(BindingName binding);

    // Null when the page has not been built yet.
    PageFactory page(PageName page) const;
    Binding binding(BindingName binding) const;
    QList<PageName> pageNames() const;
    QList<BindingName> bindingNames() const;

private:
    std::vector<PageEntry> _pages;       // by PageName
    std::vector<BindingEntry> _bindings; // by BindingName
    QHash<int, PageFactory> _pageOverrides;
    QHash<int, Binding> _bindingOverrides;
};

// "PortfolioDetailController" for kavri::PortfolioDetailController.
QString unqualifiedClassName(const QMetaObject& meta);

template <class Controller> using ControllerMaker = std::unique_ptr<Controller> (*)(const RouteInfo&);

template <class Controller> std::unique_ptr<Controller> makeDefault(const RouteInfo&) {
    return std::make_unique<Controller>();
}

namespace registry_detail {

// Detail controllers are tagged by their own class name, the id and the time tag.
inline QString tagOf(const PageRegistry::Typed& t, const RouteInfo& route) {
    return t.scope == ControllerScope::PerDetail ? detailTagOf(unqualifiedClassName(*t.meta), route)
                                                 : QString();
}

template <class Controller> void bindController(const RouteInfo& route, const PageRegistry::Typed& t) {
    const auto make = reinterpret_cast<ControllerMaker<Controller>>(t.make);
    di().lazyPut<Controller>([make, route] { return make(route); }, tagOf(t, route));
}

template <class Page, class Controller>
QWidget* buildPage(const RouteInfo& route, const PageRegistry::Typed& t) {
    return new Page(di().find<Controller>(tagOf(t, route)));
}

template <class Page, class Controller>
QWidget* buildTaggedPage(const RouteInfo& route, const PageRegistry::Typed& t) {
    auto* c = di().find<Controller>(Controller::tagFor(route));
    if (!c) {
        reinterpret_cast<PageRegistry::BindingFn>(t.make)(route);
        c = di().find<Controller>(Controller::tagFor(route));
    }
    return new Page(c);
}

template <class Page> QWidget* buildPlain(const RouteInfo&) {
    return new Page;
}

} // namespace registry_detail

// A page whose view takes its controller: `Page(Controller*)`.
template <class Page, class Controller>
PageRegistered registerPage(PageName page, BindingName binding,
                            ControllerMaker<Controller> make = &makeDefault<Controller>,
                            ControllerScope scope = ControllerScope::Route) {
    const PageRegistry::Typed t{&Controller::staticMetaObject, reinterpret_cast<PageRegistry::AnyFn>(make),
                                scope};
    PageRegistry::instance().addBinding(binding, {nullptr, &registry_detail::bindController<Controller>, t});
    PageRegistry::instance().addPage(page, {nullptr, &registry_detail::buildPage<Page, Controller>, t});
    return {};
}

// A page without a controller of its own: `Page()`.
template <class Page> PageRegistered registerPage(PageName page) {
    PageRegistry::instance().addPage(page, &registry_detail::buildPlain<Page>);
    return {};
}

// A page built by hand (one that wires more than its controller).
PageRegistered registerPage(PageName page, PageRegistry::PageFn factory);

// A detail page whose binding `bind` registers its controller under `Controller::tagFor(route)`.
// The page binds again when it finds no controller under that tag: a route opened without a
// time tag is given one from the clock each time it is read, so the tags may differ by a tick.
template <class Page, class Controller>
PageRegistered registerTaggedPage(PageName page, BindingName binding, PageRegistry::BindingFn bind) {
    PageRegistry::instance().addBinding(binding, bind);
    const PageRegistry::Typed t{&Controller::staticMetaObject, reinterpret_cast<PageRegistry::AnyFn>(bind)};
    PageRegistry::instance().addPage(page, {nullptr, &registry_detail::buildTaggedPage<Page, Controller>, t});
    return {};
}

// A binding that only registers controllers (the route's page is someone else's).
template <class Controller>
PageRegistered registerBinding(BindingName binding,
                               ControllerMaker<Controller> make = &makeDefault<Controller>) {
    const PageRegistry::Typed t{&Controller::staticMetaObject, reinterpret_cast<PageRegistry::AnyFn>(make)};
    PageRegistry::instance().addBinding(binding, {nullptr, &registry_detail::bindController<Controller>, t});
    return {};
}

} // namespace kavri
