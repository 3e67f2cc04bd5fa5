#pragma once
// Takes one page's factory out of the registry for a test's length, so that its route shows the
// placeholder a page that is not built yet shows, whichever pages are built by then.
#include "kavri_app/route/page_registry.h"

namespace kavri::testing {

class UnbuiltPageScope {
public:
    explicit UnbuiltPageScope(PageName page) : _page(page) {
        PageRegistry::instance().overridePage(page, {});
    }
    ~UnbuiltPageScope() { PageRegistry::instance().restorePage(_page); }
    UnbuiltPageScope(const UnbuiltPageScope&) = delete;
    UnbuiltPageScope& operator=(const UnbuiltPageScope&) = delete;

private:
    PageName _page;
};

} // namespace kavri::testing
