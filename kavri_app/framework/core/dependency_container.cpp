#include "kavri_app/framework/core/dependency_container.h"

#include <QPointer>
#include <QTimer>

namespace kavri {

DependencyContainer& DependencyContainer::instance() {
    static DependencyContainer container;
    return container;
}

void DependencyContainer::insert(const Key& k, std::shared_ptr<void> instance, Controller* controller,
                                 std::function<Created()> factory, bool permanent) {
    removeKey(k);
    Entry e;
    e.instance = std::move(instance);
    e.controller = controller;
    e.factory = std::move(factory);
    e.permanent = permanent;
    e.scope = permanent ? 0 : _currentScope;
    _entries.insert(k, std::move(e));
    if (controller)
        started(controller);
}

void* DependencyContainer::resolve(const Key& k) {
    auto it = _entries.find(k);
    if (it == _entries.end())
        return nullptr;
    if (!it->instance && it->factory) {
        Created c = it->factory();
        it = _entries.find(k); // the factory may have registered other things
        it->instance = std::move(c.instance);
        it->controller = c.controller;
        if (c.controller)
            started(c.controller);
    }
    return it->instance.get();
}

void DependencyContainer::started(Controller* c) {
    c->onInit();
    QPointer<Controller> guard(c);
    QTimer::singleShot(0, c, [guard] {
        if (guard && !guard->isClosed())
            guard->onReady();
    });
}

void DependencyContainer::close(Entry& e) {
    if (e.controller && !e.controller->_closed) {
        e.controller->_closed = true;
        e.controller->onClose();
    }
}

bool DependencyContainer::removeKey(const Key& k) {
    auto it = _entries.find(k);
    if (it == _entries.end())
        return false;
    Entry e = std::move(*it);
    _entries.erase(it);
    close(e);
    return true; // e.instance is released here, after it left the table
}

void DependencyContainer::releaseScope(int scope) {
    if (scope == 0)
        return;
    QList<Key> keys;
    for (auto it = _entries.cbegin(); it != _entries.cend(); ++it)
        if (it->scope == scope && !it->permanent)
            keys.append(it.key());
    for (const Key& k : keys)
        removeKey(k);
}

void DependencyContainer::reset() {
    const QList<Key> keys = _entries.keys();
    for (const Key& k : keys)
        removeKey(k);
    _currentScope = 0;
}

} // namespace kavri
