/*
 * Stores page and binding entries in vectors indexed by the enum value of their name, with
 * overrides in separate hashes that lookups consult first. Registering a name again replaces its
 * entry but leaves an override in force. Lookups return a callable holding its own copy, so one
 * already handed out is unaffected by later registrations, overrides or restores.
 */
#include "kavri_app/route/page_registry.h"

namespace kavri {

namespace {

// Grows the vector to reach the index: index 5 in an empty one makes six entries, 0 to 4 blank.
// The reference holds only until the next growth, and the index must not be negative.
template <class Entry> Entry& slot(std::vector<Entry>& entries, int index) {
    if (index >= int(entries.size()))
        entries.resize(index + 1);
    return entries[index];
}

template <class Entry> const Entry* find(const std::vector<Entry>& entries, int index) {
    if (index < 0 || index >= int(entries.size()))
        return nullptr;
    const Entry& e = entries[index];
    // Blank entries left by growth count as unregistered.
    return e.plain || e.typed ? &e : nullptr;
}

} // namespace

PageRegistry& PageRegistry::instance() {
    static PageRegistry registry;
    return registry;
}

void PageRegistry::addPage(PageName page, PageFn factory) {
    slot(_pages, int(page)) = PageEntry{factory, nullptr, {}};
}

void PageRegistry::addBinding(BindingName binding, BindingFn run) {
    slot(_bindings, int(binding)) = BindingEntry{run, nullptr, {}};
}

void PageRegistry::addPage(PageName page, const PageEntry& entry) {
    slot(_pages, int(page)) = entry;
}

void PageRegistry::addBinding(BindingName binding, const BindingEntry& entry) {
    slot(_bindings, int(binding)) = entry;
}

void PageRegistry::overridePage(PageName page, PageFactory factory) {
    _pageOverrides.insert(int(page), std::move(factory));
}

void PageRegistry::overrideBinding(BindingName binding, Binding run) {
    _bindingOverrides.insert(int(binding), std::move(run));
}

void PageRegistry::restorePage(PageName page) {
    _pageOverrides.remove(int(page));
}

void PageRegistry::restoreBinding(BindingName binding) {
    _bindingOverrides.remove(int(binding));
}

PageFactory PageRegistry::page(PageName page) const {
    // Tests for presence, not content: an empty override is returned as it is and hides the
    // registered page.
    if (const auto o = _pageOverrides.constFind(int(page)); o != _pageOverrides.cend())
        return *o;
    const PageEntry* e = find(_pages, int(page));
    if (!e)
        return {};
    if (e->plain)
        return e->plain;
    // A copy: a later registration may move the entries.
    return [entry = *e](const RouteInfo& route) { return entry.typed(route, entry.data); };
}

Binding PageRegistry::binding(BindingName binding) const {
    if (const auto o = _bindingOverrides.constFind(int(binding)); o != _bindingOverrides.cend())
        return *o;
    const BindingEntry* e = find(_bindings, int(binding));
    if (!e)
        return {};
    if (e->plain)
        return e->plain;
    return [entry = *e](const RouteInfo& route) { entry.typed(route, entry.data); };
}

QList<PageName> PageRegistry::pageNames() const {
    QList<PageName> names;
    for (int i = 0; i < int(_pages.size()); ++i)
        if (page(PageName(i)))
            names.append(PageName(i));
    // The loop above already covers overrides within the vector's range through page(); this adds
    // those beyond its end, in hash order.
    for (auto it = _pageOverrides.cbegin(); it != _pageOverrides.cend(); ++it)
        if (it.key() >= int(_pages.size()) && *it)
            names.append(PageName(it.key()));
    return names;
}

QList<BindingName> PageRegistry::bindingNames() const {
    QList<BindingName> names;
    for (int i = 0; i < int(_bindings.size()); ++i)
        if (binding(BindingName(i)))
            names.append(BindingName(i));
    for (auto it = _bindingOverrides.cbegin(); it != _bindingOverrides.cend(); ++it)
        if (it.key() >= int(_bindings.size()) && *it)
            names.append(BindingName(it.key()));
    return names;
}

QString unqualifiedClassName(const QMetaObject& meta) {
    const QString name = QString::fromLatin1(meta.className());
    // For "kavri::A" the last colon is at 6, so the name starts at 7; without a colon, -1 + 1 = 0
    // keeps it whole.
    return name.mid(name.lastIndexOf(QLatin1Char(':')) + 1);
}

PageRegistered registerPage(PageName page, PageRegistry::PageFn factory) {
    PageRegistry::instance().addPage(page, factory);
    return {};
}

} // namespace kavri
