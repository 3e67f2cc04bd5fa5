/*
 * Maps tab numbers to page factories; a second registration for a tab replaces the first.
 */
#include "kavri_app/route/home_sections.h"

#include <QHash>

namespace kavri {

namespace {
// Built on first use, so load-time registrations find it ready.
QHash<int, HomeSectionFactory>& sections() {
    static QHash<int, HomeSectionFactory> s;
    return s;
}
} // namespace

void registerHomeSection(int tab, HomeSectionFactory factory) {
    sections().insert(tab, std::move(factory));
}

QWidget* buildHomeSection(int tab) {
    const HomeSectionFactory f = sections().value(tab);
    return f ? f() : nullptr;
}

} // namespace kavri
