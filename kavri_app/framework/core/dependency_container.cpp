#include "kavri_app/framework/core/dependency_container.h"

#include "kavri_app/framework/core/request_owner.h"

#include <QDebug>
#include <QPointer>
#include <QTimer>
#include <utility>

namespace kavri {

DependencyContainer& DependencyContainer::instance() {
    static DependencyContainer container;
    return container;
}

bool DependencyContainer::insert(const Key& k, std::shared_ptr<void> instance, Controller* controller,
                                 std::function<Created()> factory, bool permanent) {
    const auto old = _entries.constFind(k);
    if (old != _entries.cend() && belongsToOtherPage(*old))
        detach(k); // that page keeps what it holds until it goes
    else
        removeKey(k);
    Entry e;
    e.instance = instance;
    e.controller = controller;
    e.factory = std::move(factory);
    e.permanent = permanent;
    e.scope = permanent ? 0 : _currentScope;
    _entries.insert(k, std::move(e));
    if (controller)
        started(controller); // holds `instance`: onInit may remove or replace its own entry
    if (!instance)
        return true;
    const auto now = _entries.constFind(k);
    return now != _entries.cend() && now->instance == instance;
}

void* DependencyContainer::resolve(const Key& k) {
    auto it = _entries.find(k);
    if (it == _entries.end())
        return nullptr;
    if (it->instance || !it->factory)
        return it->instance.get();
    // What the factory and onInit register belongs where this entry does, however late it is
    // first asked for.
    struct RestoreScope {
        int& current;
        int previous;
        ~RestoreScope() { current = previous; }
    } restore{_currentScope, std::exchange(_currentScope, it->scope)};
    Created c = it->factory();
    // The factory may have registered other things (the table may have grown and moved its
    // entries), or replaced or removed this entry: it is looked up again.
    it = _entries.find(k);
    if (it == _entries.end())
        return nullptr; // what it made is deleted unused
    if (it->instance)
        return it->instance.get();
    it->instance = std::move(c.instance);
    it->controller = c.controller;
    // onInit may register more, so nothing of the table is held across it: only the object, which
    // is handed out while its entry still holds it.
    const std::shared_ptr<void> made = it->instance;
    if (c.controller)
        started(c.controller);
    const auto now = _entries.constFind(k);
    return now != _entries.cend() && now->instance == made ? made.get() : nullptr;
}

void DependencyContainer::started(Controller* c) {
    {
        const RequestOwnerScope owner(c);
        c->onInit();
    }
    QPointer<Controller> guard(c);
    QTimer::singleShot(0, c, [guard] {
        if (guard && !guard->isClosed()) {
            const RequestOwnerScope owner(guard);
            guard->onReady();
        }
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

bool DependencyContainer::belongsToOtherPage(const Entry& e) const {
    return isPageScope(_currentScope) && isPageScope(e.scope) && e.scope != _currentScope && !e.permanent;
}

bool DependencyContainer::keeps(const Key& k) const {
    const auto it = _entries.constFind(k);
    return it != _entries.cend() && !belongsToOtherPage(*it);
}

void DependencyContainer::detach(const Key& k) {
    auto it = _entries.find(k);
    if (it == _entries.end())
        return;
    Entry e = std::move(*it);
    _entries.erase(it);
    close(e);
    if (e.instance)
        _detached[e.scope].append(std::move(e.instance));
}

QList<DependencyContainer::Key> DependencyContainer::keysOf(std::optional<int> scope) const {
    QList<Key> keys;
    for (auto it = _entries.cbegin(); it != _entries.cend(); ++it)
        if (!scope || (it->scope == *scope && !it->permanent))
            keys.append(it.key());
    return keys;
}

// One entry at a time, from a list of keys taken first: closing a controller may register or
// remove others. What a closing controller makes in the same scope (a sibling it asks for, made
// then, and what that one registers as it starts) is taken in the next round, so nothing of the
// scope stays behind to be handed to the next page.
template <class Take> void DependencyContainer::drain(std::optional<int> scope, Take take) {
    constexpr int kRounds = 16; // a controller that registers anew on every close ends the walk
    for (int round = 0; round < kRounds; ++round) {
        const QList<Key> keys = keysOf(scope);
        if (keys.isEmpty())
            return;
        for (const Key& k : keys)
            take(k);
    }
    qWarning().noquote() << QStringLiteral("[di] 作用域关闭时仍在注册，剩余 ") +
                                QString::number(keysOf(scope).size());
}

void DependencyContainer::detachScope(int scope) {
    if (scope == 0)
        return;
    drain(scope, [this](const Key& k) { detach(k); });
}

void DependencyContainer::releaseScope(int scope) {
    if (scope == 0)
        return;
    drain(scope, [this](const Key& k) { removeKey(k); });
    // Taken out of the table before they are deleted, like removeKey's own.
    const QList<std::shared_ptr<void>> detached = _detached.take(scope);
}

void DependencyContainer::reset() {
    drain(std::nullopt, [this](const Key& k) { removeKey(k); });
    const QHash<int, QList<std::shared_ptr<void>>> detached = std::exchange(_detached, {});
    _currentScope = 0;
}

} // namespace kavri
