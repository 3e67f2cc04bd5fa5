#pragma once
// Named-route navigation as core code sees it. The widget navigator implements it; core
// code (the request layer, controllers) reaches it through navigation().
#include "kavri_app/framework/core/route.h"

#include <QCoro/QCoroTask>
#include <QStringList>

class QWidget;

namespace kavri {

using RouteResult = std::function<void(const QVariant& result)>;
// Makes a page that is opened without a named route. Runs while the page's scope is current.
using PageMaker = std::function<QWidget*()>;

class Navigation {
public:
    virtual ~Navigation() = default;
    // Opens a route on top. onResult gets what back() hands over when it closes (an invalid
    // QVariant when it closes without one). False when the route is not known.
    virtual bool toNamed(const QString& name, const QVariantMap& arguments = {},
                         RouteResult onResult = {}) = 0;
    // Replaces the top route.
    virtual bool offNamed(const QString& name, const QVariantMap& arguments = {}) = 0;
    // Replaces the whole stack.
    virtual bool offAllNamed(const QString& name, const QVariantMap& arguments = {}) = 0;
    // Closes the top route, handing result to whoever opened it.
    virtual void back(const QVariant& result = {}) = 0;
    // Closes routes until `name` is on top (or the stack is empty).
    virtual void until(const QString& name) = 0;
    // Opens a page of its own on top, without a named route: a viewer or an editor that a page
    // opens with values it holds (pictures, bytes to crop) rather than with an argument map. It
    // covers the window, goes back and hands its result like a route, and what it registers
    // while it is made is released with it; `name` is what the observers and the stack see.
    // False where nothing can show pages.
    virtual bool toPage(const QString& name, PageMaker make, RouteResult onResult = {});
    virtual QString currentRoute() const = 0;
    virtual QStringList stack() const = 0;
};

// The registered navigation; a stand-in that logs and refuses when none is registered.
Navigation& navigation();

// Opens a route and waits until it closes; yields what back() handed over.
QCoro::Task<QVariant> toNamedForResult(const QString& name, const QVariantMap& arguments = {});
// The same for a page opened with toPage.
QCoro::Task<QVariant> toPageForResult(const QString& name, PageMaker make);

} // namespace kavri
