#pragma once
// The dependency container: one per process, objects looked up by type and tag.
//
// Registrations made while a route is being built belong to that route (its scope) and are
// deleted when the route is removed; permanent ones live until the process ends or
// reset(). A page that is no route (a page inside a desktop column) has a scope of its own
// (OwnScope), and its registrations never serve another such page: each gets its own
// controllers. Controllers (subclasses of kavri::Controller) get their lifecycle calls here.
#include "kavri_app/framework/core/controller.h"

#include <QHash>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <typeindex>

namespace kavri {

class DependencyContainer {
public:
    static DependencyContainer& instance();

    // Registers obj (replacing an earlier one under the same type and tag) and returns it.
    // Null when the object's onInit removed or replaced its own registration (it is deleted then).
    template <class T> T* put(std::unique_ptr<T> obj, const QString& tag = {}, bool permanent = false) {
        T* raw = obj.get();
        const bool kept = insert(
            key<T>(tag), std::shared_ptr<void>(obj.release(), [](void* p) { delete static_cast<T*>(p); }),
            controllerOf(raw), nullptr, permanent);
        return kept ? raw : nullptr;
    }

    // Registers an object owned elsewhere; the container never deletes it. The owner removes
    // the registration before the object goes away.
    template <class T> T* putRef(T* obj, const QString& tag = {}, bool permanent = false) {
        insert(key<T>(tag), std::shared_ptr<void>(obj, [](void*) {}), controllerOf(obj), nullptr, permanent);
        return obj;
    }

    // Registers a factory that runs on the first find(). An existing registration is kept, unless
    // it belongs to another page's own scope while a page's own scope is current.
    template <class T>
    void lazyPut(std::function<std::unique_ptr<T>()> factory, const QString& tag = {},
                 bool permanent = false) {
        const Key k = key<T>(tag);
        if (keeps(k))
            return;
        insert(
            k, nullptr, nullptr,
            [factory]() -> Created {
                std::unique_ptr<T> obj = factory();
                T* raw = obj.get();
                return {std::shared_ptr<void>(obj.release(), [](void* p) { delete static_cast<T*>(p); }),
                        controllerOf(raw)};
            },
            permanent);
    }

    // The registered object, created now if it was put lazily; null when none is registered.
    template <class T> T* find(const QString& tag = {}) { return static_cast<T*>(resolve(key<T>(tag))); }

    template <class T> bool isRegistered(const QString& tag = {}) const {
        return _entries.contains(key<T>(tag));
    }

    // Closes and deletes the object; false when nothing was registered.
    template <class T> bool remove(const QString& tag = {}) { return removeKey(key<T>(tag)); }

    // Route scopes. Registrations made while a scope is current belong to it.
    int currentScope() const { return _currentScope; }
    void setCurrentScope(int scope) { _currentScope = scope; }
    void releaseScope(int scope);
    // A page's own scope: negative, so it never meets a route's id, and new on every call.
    int newPageScope() { return --_lastPageScope; }
    static bool isPageScope(int scope) { return scope < 0; }
    // Takes the scope's registrations out of the table at once and closes its controllers, so
    // nothing finds them any more; the objects stay until releaseScope (their page may still
    // hold them while it is taken down).
    void detachScope(int scope);

    // Deletes everything, permanent registrations included (tests, shut-down).
    void reset();

    int size() const { return int(_entries.size()); }

private:
    struct Key {
        std::type_index type;
        QString tag;
        bool operator==(const Key& o) const { return type == o.type && tag == o.tag; }
    };
    friend size_t qHash(const Key& k, size_t seed) { return qHashMulti(seed, k.type.hash_code(), k.tag); }

    struct Created {
        std::shared_ptr<void> instance;
        Controller* controller = nullptr;
    };
    struct Entry {
        std::shared_ptr<void> instance;
        Controller* controller = nullptr;
        std::function<Created()> factory;
        int scope = 0;
        bool permanent = false;
    };

    template <class T> static Key key(const QString& tag) { return Key{std::type_index(typeid(T)), tag}; }
    template <class T> static Controller* controllerOf(T* p) {
        if constexpr (std::is_base_of_v<Controller, T>)
            return p;
        else
            return nullptr;
    }

    // False when the object's onInit took its own entry out of the table again.
    bool insert(const Key& k, std::shared_ptr<void> instance, Controller* controller,
                std::function<Created()> factory, bool permanent);
    void* resolve(const Key& k);
    bool removeKey(const Key& k);
    bool keeps(const Key& k) const;
    bool belongsToOtherPage(const Entry& e) const;
    void detach(const Key& k);
    // Every key of the scope (all keys without one).
    QList<Key> keysOf(std::optional<int> scope) const;
    template <class Take> void drain(std::optional<int> scope, Take take);
    static void started(Controller* c);
    static void close(Entry& e);

    QHash<Key, Entry> _entries;
    // Objects of page scopes taken out of the table, kept until their scope is released.
    QHash<int, QList<std::shared_ptr<void>>> _detached;
    int _currentScope = 0;
    int _lastPageScope = 0;
};

inline DependencyContainer& di() {
    return DependencyContainer::instance();
}

// Sets the container's current scope for as long as it lives.
class ScopeGuard {
public:
    explicit ScopeGuard(int scope) : _previous(di().currentScope()) { di().setCurrentScope(scope); }
    ~ScopeGuard() { di().setCurrentScope(_previous); }
    ScopeGuard(const ScopeGuard&) = delete;
    ScopeGuard& operator=(const ScopeGuard&) = delete;

private:
    int _previous;
};

// A page's own dependency scope, owned by what shows the page: released when the owner goes, or
// detached first when the page leaves the screen before it is deleted.
class OwnScope {
public:
    OwnScope() : _id(di().newPageScope()) {}
    ~OwnScope() { release(); }
    OwnScope(const OwnScope&) = delete;
    OwnScope& operator=(const OwnScope&) = delete;

    int id() const { return _id; }
    void detach() { di().detachScope(_id); }
    void release() { di().releaseScope(_id); }

private:
    int _id;
};

} // namespace kavri
