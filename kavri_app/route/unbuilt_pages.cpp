#include "kavri_app/route/unbuilt_pages.h"

namespace kavri {

// In route table order, one route a line, e.g. {P::SomeView, {B::SomeBinding}} (with `using
// B = BindingName; using P = PageName;`). A page or binding leaves this list in the same commit
// that registers it. Every page of the route table is built now.
const QList<NotBuilt>& notBuiltYet() {
    static const QList<NotBuilt> list;
    return list;
}

} // namespace kavri
